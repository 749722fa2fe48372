#!/bin/sh
# Installs every Debian package that building, running and testing Inkwright needs.
# Installs only what is missing, so a second call costs almost nothing.
set -eu

PACKAGES="
cmake ninja-build g++ pkg-config ccache
qt6-base-dev qt6-base-dev-tools libgl-dev
libzip-dev libssl-dev libpoppler-cpp-dev
libgtest-dev libgmock-dev googletest libbenchmark-dev
xvfb xauth x11-utils imagemagick librsvg2-bin
fonts-liberation fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
libreoffice-writer-nogui libreoffice-dev poppler-utils python3-uno
clang-14 libclang-rt-14-dev clang-format-16
desktop-file-utils appstream man-db dpkg-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
