#!/usr/bin/env bash
# Formats the sources, or with --check only says which are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

action=(-i)
[[ ${1:-} != --check ]] || action=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard -- '*.h' '*.c' '*.cpp' |
    xargs -0 -r -n 32 -P "$(nproc)" clang-format "${action[@]}"
