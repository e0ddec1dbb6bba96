#!/usr/bin/env bash
# Builds the library and converts a drawing with it: by default our example, to build/bracket.png.
# usage: scripts/convert.sh [[OPTION]... DRAWING OUTPUT]      (--help lists the options)
set -euo pipefail
root=$(dirname "$0")/..

(
    cd "$root"
    scripts/setup.sh build
    [[ -f build/build.ninja ]] || cmake --preset release -DVEXAL_BUILD_TESTS=OFF
    cmake --build --preset release --target vexal-convert
) >&2

(($#)) && exec "$root/build/vexal-convert" "$@"
picture=$(realpath "$root/build")/bracket.png
"$root/build/vexal-convert" "$root/examples/bracket.dxf" "$picture"
echo "Wrote $picture"
