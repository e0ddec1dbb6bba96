#!/usr/bin/env bash
# Builds and runs the tests.
# usage: scripts/test.sh [PRESET]      (release, the default, or sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

scripts/setup.sh build test
cmake --preset "$preset" -DVEXAL_BUILD_TESTS=ON
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
