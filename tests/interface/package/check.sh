#!/usr/bin/env bash
# Installs a build, and uses what was installed as a host would.
# usage: check.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

cmake --install "$build" --prefix prefix
library=$(realpath "$(find prefix -name libvexal.so)")
printf '%s\n' 0 SECTION 2 ENTITIES 0 CIRCLE 8 0 10 0 20 0 40 5 0 ENDSEC 0 EOF >a.dxf

echo "The library exports its functions, their twins and the surface calls, and nothing else"
diff <(nm --dynamic --defined-only --format=just-symbols "$library" | sort) <(
    printf '%s\n' {render{wnd,dc,bmp,gif,png,jpg,tga,tif,tifext,emf,wmf,kvt},saveas{dxf,dwg}}{,2} \
        {set{colormode,backcolor,penwidth,zoomfactor},resetcolors}{,2} vexal_surface_{dc,window} |
        sort
)

echo "A C host finds it through CMake and through pkg-config"
cmake -S "$here" -B host -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix"
cmake --build host
host/host a.dxf
read -ra flags < <(PKG_CONFIG_PATH=${library%/*}/pkgconfig pkg-config --cflags --libs vexal)
cc -std=c99 -pedantic -Wall -Wextra -Werror "$here/host.c" "${flags[@]}" -o plain
LD_LIBRARY_PATH=${library%/*} ./plain a.dxf

echo "The example host passes its options on, and fails with one line"
prefix/bin/vexal-convert --size 2x1 --zoom 9 --background 0A0B0C a.dxf a.BMP
[[ $(od -An -tx1 -j54 a.BMP) == " 0c 0b 0a 0c 0b 0a 00 00" ]]
for arguments in "missing.dxf b.bmp" "a.dxf b.xyz" "--size 5 a.dxf b.bmp" "a.dxf b.bmp --zoom" ""; do
    # shellcheck disable=SC2086
    prefix/bin/vexal-convert $arguments 2>errors && exit 1
    [[ $(wc -l <errors) == 1 ]]
done
