#!/usr/bin/env bash
# Fails when a folder of the program includes a header of a folder above it.
# The order is the link order of the libraries in CMakeLists.txt; a folder
# may include itself and the folders below it.  The window shell is above
# every folder and may include any of them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
LAYERS=(core astro interpret search charts switches output graphics app shell)

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

bad=0
for dir in "${LAYERS[@]}"; do
  [ -d "$ROOT/$dir" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*$/\1/' <<<"$text")"
    [ -n "${rank[$target]+x}" ] || continue
    if (( rank[$target] > rank[$dir] )); then
      echo "${file#"$ROOT"/}:$line: $dir/ includes $target/, which is above it" >&2
      bad=1
    fi
  done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' \
             "$ROOT/$dir"/*.cpp "$ROOT/$dir"/*.h 2>/dev/null || true)
done
if ((bad)); then
  echo "Layer order (lowest first): ${LAYERS[*]}" >&2
  exit 1
fi
