#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop and a user find there: the
# two programs and the PDF helper, the samples and pictures where the installed program looks for
# them, the icon in the icon theme, a valid desktop entry and AppStream file, the copyright file,
# and a manual page that covers every option of inkwright-rename --help.
# Usage: install_check.sh <cmake> <build folder> <source folder> <project version>
set -eu

cmake=$1
build=$2
source=$3
version=$4

work=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix=$(cd "$work" && mkdir prefix && cd prefix && pwd -P)

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

# Layout.
for exe in inkwright inkwright-rename; do
    [ -x "$prefix/bin/$exe" ] || fail "bin/$exe is missing or not executable"
done
data=$prefix/share/inkwright
for picture in HAND-M.CUR drag.ico; do
    cmp -s "$source/resources/$picture" "$data/$picture" || fail "share/inkwright/$picture differs"
done
shipped=$(cd "$source/Samples/documents" && ls)
installed=$(cd "$data/Samples" && ls)
[ "$shipped" = "$installed" ] || fail "share/inkwright/Samples holds [$installed], not [$shipped]"
for name in $shipped; do
    cmp -s "$source/Samples/documents/$name" "$data/Samples/$name" || fail "sample $name differs"
done

# Icons: a PNG of each usual size whose header says that size, and the SVG.
icons=$prefix/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
    png=$icons/${size}x$size/apps/org.inkwright.Inkwright.png
    dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [ "$dimensions" = "${size}x$size" ] || fail "icon ${size}x$size is missing or ${dimensions:-unreadable}"
done
grep -q '<svg' "$icons/scalable/apps/org.inkwright.Inkwright.svg" || fail "scalable icon missing"

# Desktop entry: valid, starting an installed program with an installed icon.
desktop=$prefix/share/applications/org.inkwright.Inkwright.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$icons/48x48/apps/$icon.png" ] || fail "Icon=$icon names no installed icon"
grep -qx 'Name=Inkwright' "$desktop" || fail "the desktop entry is not named Inkwright"

# AppStream metadata: valid, launching the desktop entry, naming this version.
metainfo=$prefix/share/metainfo/org.inkwright.Inkwright.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$prefix/share/applications/$launchable" ] || fail "launchable $launchable is not installed"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo names no project licence"

# The copyright file where Debian looks for it, naming the licence the program is under.
grep -q '^License: GPL-3+$' "$prefix/share/doc/inkwright/copyright" ||
    fail "share/doc/inkwright/copyright is missing or names another licence"

# The command-line program runs from the prefix and renames an installed sample.
help=$("$prefix/bin/inkwright-rename" --help) || fail "inkwright-rename --help failed"
case $help in
Usage:\ inkwright-rename*) ;;
*) fail "inkwright-rename --help printed: $help" ;;
esac
mkdir "$work/out"
XDG_STATE_HOME="$work/state" "$prefix/bin/inkwright-rename" --mode body --words 3 --to "$work/out" \
    "$data/Samples/garden-plot-rules.docx" >"$work/rename.log" || fail "inkwright-rename failed"
cat "$work/rename.log"
copy=$(ls "$work/out")
[ "${copy##*.}" = docx ] && [ "$copy" != garden-plot-rules.docx ] || fail "no renamed copy: [$copy]"
cmp -s "$data/Samples/garden-plot-rules.docx" "$work/out/$copy" || fail "the copy is not byte-identical"

# The installed program reads a PDF through its helper in libexec/inkwright.
[ -x "$prefix/libexec/inkwright/inkwright-pdftext" ] || fail "libexec/inkwright/inkwright-pdftext is missing"
mkdir "$work/pdf"
XDG_STATE_HOME="$work/state" "$prefix/bin/inkwright-rename" --mode body --words 3 --to "$work/pdf" \
    "$source/tests/fixtures/pdf/handwritten.pdf" >"$work/pdf.log" || fail "inkwright-rename failed on a PDF"
[ -f "$work/pdf/Minutes of the.pdf" ] || fail "the PDF was not named by its first words: [$(ls "$work/pdf")]"

# Manual page: found by man under the prefix, naming every option of --help, the exit statuses
# and this version.
manual=$(MANPATH="$prefix/share/man" man -w inkwright-rename) || fail "man does not find inkwright-rename"
[ "$manual" = "$prefix/share/man/man1/inkwright-rename.1.gz" ] || fail "man finds $manual"
page=$(MANWIDTH=200 man -l -P cat "$manual" 2>"$work/man.err") || fail "man -l fails"
[ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$page" | grep -q -- "$option" || fail "the manual page misses $option"
done
exit_statuses=$(printf '%s\n' "$page" | sed -n '/^EXIT STATUS/,/^[A-Z]/s/^ *\([0-9]\) .*/\1/p' | tr -d '\n')
[ "$exit_statuses" = 012 ] || fail "the manual page lists exit statuses [$exit_statuses], not 0 1 2"
printf '%s\n' "$page" | grep -q '^EXAMPLES' || fail "the manual page has no examples"
printf '%s\n' "$page" | grep -q "Inkwright $version" || fail "the manual page is not of version $version"

# The installed window program finds its samples in share/inkwright: its first start records them.
QT_QPA_PLATFORM=offscreen INKWRIGHT_NO_VENDOR_PAGE=1 "$prefix/bin/inkwright" &
program=$!
conf=$XDG_CONFIG_HOME/Halvorine/Inkwright.conf
for _ in $(seq 1 150); do
    grep -q '^Text1=' "$conf" 2>/dev/null && break
    sleep 0.1
done
kill "$program" 2>/dev/null || true
program=""
expected=$(for name in $shipped; do printf '%s|' "$data/Samples/$name"; done)
recorded=$(perl "$(dirname "$0")/read_snapshot.pl" "$conf") || fail "no sample list in $conf"
[ "$recorded" = "${expected%|}" ] || fail "the installed program recorded [$recorded], not [${expected%|}]"

[ "$status" -eq 0 ] && echo "install layout in $prefix: all checks passed"
exit "$status"
