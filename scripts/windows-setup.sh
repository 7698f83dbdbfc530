#!/usr/bin/env bash
# Installs the Debian packages of the Windows build: the mingw-w64 cross compilers, the
# source packages of Qt, libcsv and GoogleTest, Wine, NSIS and a virtual display.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev mingw-w64-tools
    cmake ninja-build dpkg-dev pkg-config perl
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n  # the host tools Qt for Windows is built with
    nlohmann-json3-dev libcli11-dev
    wine wine64 nsis zip unzip
    xvfb xauth xdotool x11-apps imagemagick librsvg2-bin fonts-dejavu-core python3
)

sources_file=/etc/apt/sources.list.d/heatload-deb-src.sources
need_update=0
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "windows-setup: no deb-src entry (run as root to add one)" >&2
        exit 1
    fi
    # The source packages come from the same archive as the binary ones.
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    cat >"$sources_file" <<SRC
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    need_update=1
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0 || need_update)); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "windows-setup: missing packages (run as root to install): ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    if ((${#missing[@]} > 0)); then
        echo "windows-setup: installing ${missing[*]}"
        apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
fi
