#!/usr/bin/env bash
# Installs what is missing on a Debian machine and builds Orrerium into $BUILD_DIR
# (default: build).  Sourced by orrerium.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
PACKAGES=(g++ cmake make libgtest-dev libbenchmark-dev libswe-dev swe-basic-data
  libpng-dev zlib1g-dev imagemagick ghostscript libwmf-bin librsvg2-bin python3-pil
  qt6-base-dev fonts-noto-cjk xvfb xauth tzdata python3-jsonschema poppler-utils
  ccache qt6-l10n-tools man-db desktop-file-utils appstream shared-mime-info dpkg-dev bash-completion
  libcairo2-dev pkg-config fonts-dejavu-core fonts-symbola pybind11-dev python3-dev python3-distributed)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "Orrerium needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

# Both README commands build the same way (warnings are errors for the
# project's own sources), so the test command reuses what the run command
# built; ccache keeps objects across build directories.
CMAKE_ARGS="-DORRERIUM_WERROR=ON ${CMAKE_ARGS:-}"
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

# The build log is shown only when the build fails.
log="$(mktemp)"
if ! { cmake -S "$ROOT" -B "$BUILD_DIR" ${CMAKE_ARGS:-} && cmake --build "$BUILD_DIR" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "Orrerium: the build failed." >&2
  exit 1
fi
rm -f "$log"
