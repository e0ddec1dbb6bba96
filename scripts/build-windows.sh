#!/usr/bin/env bash
# Cross-compiles Vexal.dll and vexal-convert.exe into build/win32/ and build/win64/.
# usage: scripts/build-windows.sh [win32|win64]...      (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- win32 win64

scripts/setup.sh windows
for preset; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" --target vexal-convert
done
