#!/usr/bin/env bash
# Installs every Debian package that heatload's build and tests need; skips what is there.
# `setup.sh bench` adds the tools of the batch throughput measurement.
set -euo pipefail

packages=(
    cmake make g++ clang libclang-rt-14-dev   # compilers; clang for the sanitizer and fuzz build
    clang-format                              # the layout of the sources, checked by the tests
    libgtest-dev libbenchmark-dev             # GoogleTest and Google Benchmark
    qt6-base-dev qt6-base-dev-tools libgl-dev # Qt 6 Widgets, Qt Test and moc
    qt6-translations-l10n                     # Qt's own texts in Russian
    nlohmann-json3-dev libcli11-dev           # JSON output and argument parsing of heatload-cli
    libcsv-dev                                # the spreadsheet files of the batch mode
    xvfb xauth fonts-dejavu-core              # a virtual display and a Cyrillic font
    xdotool                                   # keys typed into the program killed and recovered
    poppler-utils unzip                       # the report tests read the PDF and ODT back
    libreoffice-writer-nogui                  # the ODT reports opened and paged in a word processor
    dpkg-dev file                             # the Debian package and its dependencies
    desktop-file-utils appstream              # validating the desktop file and metainfo
)

if [[ "${1:-}" == "bench" ]]; then
    packages+=(time bc)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "setup: missing packages (run as root to install): ${missing[*]}" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
