#!/usr/bin/env bash
# Saves a drawing in every version and both formats, and has programs other than ours read the files.
# usage: scripts/check-saved.sh [DRAWING...]      (needs the release build; default: the example)
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
"$root/scripts/setup.sh" readers
(($#)) || set -- "$root/examples/bracket.dxf"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for drawing; do
    for version in 1 2 3 4 5 6 7; do
        for format in dxf dwg; do
            "$root/build/vexal-convert" --version $version "$drawing" "$scratch/$version.$format"
        done
    done
    /usr/bin/python3 "$root/scripts/check_saved.py" "$scratch" "$root/../shared/tools/dwg-to-dxf"
    echo "$drawing: other programs read it in every version"
done
