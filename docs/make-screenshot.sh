#!/bin/sh
# Makes the README's picture of the window: shows the program on a virtual display with the Xvfb
# check's display mode, cuts the window out of its screenshot and stores it as a small PNG beside
# this script. The settings go to a temporary folder; the home folder shown is a made-up one.
# Usage: docs/make-screenshot.sh <inkwright executable>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=/home/you XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" INKWRIGHT_NO_VENDOR_PAGE=1
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" "$here/../tests/app/xvfb_check.sh" --on-display \
    "$program" "$work/screen.png" >"$work/window.txt"
value() { sed -n "s/.*$1: *\([0-9-]*\).*/\1/p" "$work/window.txt" | head -n 1; }
geometry="$(value Width)x$(value Height)+$(value 'Absolute upper-left X')+$(value 'Absolute upper-left Y')"
convert "$work/screen.png" -crop "$geometry" +repage -strip -colors 64 \
    -define png:compression-level=9 "$here/inkwright.png"
echo "$here/inkwright.png: $geometry"
