#!/usr/bin/env bash
# Install what is missing, build, and run every test.  Exits non-zero on any failure.
set -euo pipefail
# Warnings are errors here and in CI, not in a build made by hand.
export CMAKE_ARGS="-DORRERIUM_WERROR=ON ${CMAKE_ARGS:-}"
source "$(dirname "$0")/scripts/setup.sh"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
