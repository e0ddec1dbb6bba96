#!/usr/bin/env bash
# Installs the Debian packages that are missing for a purpose.
# usage: scripts/setup.sh [build|test|readers|pictures|windows|wine|fuzz]...      (default: build)
set -euo pipefail

declare -A needs=(
    [build]="g++ cmake ninja-build pkg-config zlib1g-dev libgd-dev libfreeimage-dev
             libfreetype-dev libfontconfig-dev"
    [test]="libgtest-dev libgmock-dev clang-format fonts-dejavu-core fonts-liberation
            hershey-fonts-data python3-ezdxf locales"
    [readers]="python3-ezdxf gdal-bin"
    [pictures]="python3-ezdxf python3-matplotlib python3-pil"  # to draw what another reader sees, and compare
    [windows]="cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
               libz-mingw-w64-dev"
    [wine]="wine wine64 xvfb xauth fonts-dejavu-core fonts-liberation"
    [fuzz]="clang libclang-rt-dev llvm python3"
)

missing=()
for purpose in "${@:-build}"; do
    for package in ${needs[$purpose]:?is not a purpose that this script knows}; do
        status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
        [[ $status == installed ]] || missing+=("$package")
    done
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --no-install-recommends "${missing[@]}"
