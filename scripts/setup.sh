#!/usr/bin/env bash
# Installs what is missing on a Debian machine and builds Orrerium into $BUILD_DIR
# (default: build).  Sourced by orrerium.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
PACKAGES=(g++ cmake make libgtest-dev libbenchmark-dev libswe-dev swe-basic-data
  libpng-dev imagemagick ghostscript libwmf-bin librsvg2-bin python3-pil
  qt6-base-dev fonts-noto-cjk xvfb xauth tzdata python3-jsonschema poppler-utils
  libcairo2-dev pkg-config fonts-dejavu-core fonts-symbola)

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

# The modern pictures take the astrological glyphs from Symbola, which has
# every planet, asteroid, sign and aspect glyph they draw (DejaVu Sans lacks
# the sextile, quincunx, semisextile and sesquiquadrate; Noto Sans Symbols
# the Sun, the square and the trine); text is DejaVu Sans, CJK names Noto
# Sans CJK.  fontconfig must find them with those characters.
for check in "Symbola:2609 263d 2647 26b3 26b7 2648 2653 260c 260d 25a1 25b3 26b9 26ba 26bb 26bc 2220" \
             "DejaVu Sans:41 e9 b0" "Noto Sans CJK SC:6771 4eac"; do
  family="${check%%:*}"
  if ! fc-list ":family=$family:charset=${check#*:}" family | grep -q "$family"; then
    echo "Orrerium: fontconfig finds no $family with the characters the pictures need." >&2
  fi
done

# The build log is shown only when the build fails.
log="$(mktemp)"
if ! { cmake -S "$ROOT" -B "$BUILD_DIR" ${CMAKE_ARGS:-} && cmake --build "$BUILD_DIR" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "Orrerium: the build failed." >&2
  exit 1
fi
rm -f "$log"
