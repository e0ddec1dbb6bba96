#!/usr/bin/env bash
# Checks what the Windows builds export and import. This needs no Windows, so it is also all that
# is tested of the 32-bit build.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Each function, with the bytes that its arguments take on the stack of a 32-bit host.
declare -A functions=(
    [resetcolors]=0 [setcolormode]=4 [setbackcolor]=4 [setzoomfactor]=8
    [saveasdxf]=12 [saveasdwg]=12 [rendertifext]=20 [renderwmf]=20
    [renderwnd]=16 [renderdc]=16 [renderbmp]=16 [rendergif]=16 [renderpng]=16
    [rendertif]=16 [renderjpg]=16 [rendertga]=16 [renderemf]=16 [renderkvt]=16
)

expected_win32() {
    for name in "${!functions[@]}"; do
        printf '%s\n' "$name" "${name}2" "_${name}2@${functions[$name]}"
    done
    printf '%s\n' '?setpenwidth@@YAXH@Z' '?setpenwidth2@@YGXH@Z'
}

expected_win64() {
    for name in "${!functions[@]}" setpenwidth; do
        printf '%s\n' "$name" "${name}2"
    done
}

tables() { x86_64-w64-mingw32-objdump --private-headers "$@"; }
exports() { tables "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p'; }
imports() { tables "$@" | sed -n 's/^\tDLL Name: //p'; }

for target in win32 win64; do
    # The order counts too: the loader finds a name by bisection.
    diff <("expected_$target" | LC_ALL=C sort) <(exports "build/$target/Vexal.dll")

    imported=$(imports "build/$target/Vexal.dll" "build/$target/vexal-convert.exe")
    if grep -viE '^(advapi32|gdi32|kernel32|msvcrt|user32|vexal)\.dll$' <<<"$imported"; then
        echo "The $target build needs the DLLs above, which Windows does not come with" >&2
        exit 1
    fi
    echo "The $target build exports and imports what it should"
done
