#!/usr/bin/env bash
# Builds for Windows, checks the tables of both DLLs, and runs the 64-bit one under Wine against
# what the portable build makes. The pictures of both stay in build/win64/run/files/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh wine
scripts/build-windows.sh
cmake --build --preset win64 --target test-host FreeImage
tests/windows/check_tables.sh

run=$PWD/build/win64/run
rm -rf "$run"
mkdir -p "$run/programs" "$run/files"
cp build/win64/{Vexal.dll,vexal-convert.exe,tests/windows/test-host.exe} "$run/programs"
cp build/win64/tests/windows/FreeImage.dll examples/bracket.dxf tests/windows/truetype.dxf "$run/files"

scripts/convert.sh --size 800x600 "$run"/files/{truetype.dxf,portable-truetype.bmp}
for type in bmp emf wmf kvt; do
    build/vexal-convert --size 800x600 "$run"/files/{bracket.dxf,portable.$type}
done

# A prefix of our own, and none of the dialogs that would wait for somebody to click.
export WINEPREFIX=$PWD/build/win64/wine WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
cd "$run/files"
xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' timeout 600 bash -ec '
    trap "/usr/lib/wine/wineserver --kill || true" EXIT
    /usr/lib/wine/wine64 ../programs/vexal-convert.exe --size 800x600 bracket.dxf converted.kvt
    cmp converted.kvt portable.kvt
    /usr/lib/wine/wine64 ../programs/test-host.exe'
