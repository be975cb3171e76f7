#!/usr/bin/env bash
# The atlas and the folding table are reproduced byte for byte by their
# generators: the fold table from the Unicode database of Debian's python3,
# the atlas from the committed excerpt of its two sources
# (tests/data/atlas_excerpt) — and, when the full sources are given as
# ORRERIUM_ATLAS_CITIES and ORRERIUM_ATLAS_REGIONS, data/atlas.bin itself.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PYTHON=/usr/bin/python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$PYTHON" "$ROOT/scripts/make_fold_table.py" "$work/text_fold_table.cpp" >/dev/null
cmp "$work/text_fold_table.cpp" "$ROOT/core/text_fold_table.cpp"
excerpt="$ROOT/tests/data/atlas_excerpt"
"$PYTHON" "$ROOT/scripts/make_atlas.py" "$excerpt/cities1000.txt" "$excerpt/regions.tsv" "$work/atlas.bin" >/dev/null
cmp "$work/atlas.bin" "$excerpt/atlas.bin"
if [ -n "${ORRERIUM_ATLAS_CITIES:-}" ] && [ -n "${ORRERIUM_ATLAS_REGIONS:-}" ]; then
  "$PYTHON" "$ROOT/scripts/make_atlas.py" "$ORRERIUM_ATLAS_CITIES" "$ORRERIUM_ATLAS_REGIONS" "$work/full.bin" >/dev/null
  cmp "$work/full.bin" "$ROOT/data/atlas.bin"
  echo "data/atlas.bin reproduced"
fi
echo "generators reproduce their output"
