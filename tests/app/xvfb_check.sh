#!/bin/sh
# Starts the real program on a virtual X display with a private home and settings folder, takes a
# screenshot, and checks that the window "Inkwright" shows and that the first start stored the
# rename mode and the destination folder.
# Usage: xvfb_check.sh <inkwright executable> <folder for the screenshot>
set -eu

if [ "${1:-}" = "--on-display" ]; then
    program=$2
    screenshot=$3
    "$program" &
    pid=$!
    found=""
    for _ in $(seq 1 300); do
        if xwininfo -root -tree | grep -q '"Inkwright"'; then
            found=yes
            break
        fi
        sleep 0.1
    done
    sleep 1
    import -window root "$screenshot"
    if [ -z "$found" ]; then
        echo "no window captioned Inkwright" >&2
        kill "$pid"
        exit 1
    fi
    shown=""
    for window in $(xwininfo -root -tree | grep '"Inkwright"' | awk '{print $1}'); do
        if xwininfo -id "$window" | grep -q 'IsViewable'; then
            shown=$window
        fi
    done
    if [ -z "$shown" ]; then
        echo "the window Inkwright is not shown" >&2
        kill "$pid"
        exit 1
    fi
    xprop -id "$shown" WM_NAME
    xwininfo -id "$shown" | grep -E 'Absolute|Width|Height'
    kill "$pid"
    exit 0
fi

program=$(readlink -f "$1")
screenshot="$(readlink -f "$2")/inkwright-xvfb.png"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" INKWRIGHT_NO_VENDOR_PAGE=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --on-display "$program" "$screenshot"

conf="$XDG_CONFIG_HOME/Halvorine/Inkwright.conf"
cat "$conf"
grep -qx '\[Inkwright\]' "$conf"
grep -qx 'Combo1Index=0' "$conf"
grep -qx "Text1=$HOME/" "$conf"
echo "screenshot: $screenshot"
