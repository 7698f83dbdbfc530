#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as the tree's .clang-format says, and prints
# the command that lays it out. The layout is that of Debian 12's clang-format (version 14), the
# one scripts/setup.sh installs; another version may lay out a few lines otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "format-check: $format is missing (bash scripts/setup.sh)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list() { git ls-files -z -- '*.cpp' '*.h'; }
else
    list() { find app batch bench engine fuzz report storage tests ui -name '*.cpp' -print0 -o -name '*.h' -print0; }
fi
mapfile -t unformatted < <(list | xargs -0 -n 1 -P "$(nproc)" sh -c \
    '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' "$format" | sort)

if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "format-check: ${#unformatted[@]} file(s) not laid out as .clang-format says:" >&2
    printf '    %s\n' "${unformatted[@]}" >&2
    echo "Lay them out with:" >&2
    echo "    $format -i ${unformatted[*]}" >&2
    exit 1
fi
echo "format-check: every C++ file is laid out as .clang-format says"
