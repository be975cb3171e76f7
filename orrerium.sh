#!/usr/bin/env bash
# Install what is missing, build, and run orrerium with the switches given.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
exec "$BUILD_DIR/orrerium" "$@"
