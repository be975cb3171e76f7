#!/usr/bin/env bash
# The tests of the chart engine and of the searches call their functions
# directly: their folders never start from reset_all() nor include a header
# of a folder above the one they test, and their executables link no
# library above it.  Each argument is FOLDER:LAYER:LIBRARIES, the libraries
# a test executable of tests/FOLDER links, separated by commas (CTest passes
# them); LAYER is the folder of the program it tests.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
LAYERS=(core astro interpret search charts switches output graphics app shell)
declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

bad=0
complain() {
  echo "$1" >&2
  bad=1
}
[ $# -gt 0 ] || complain "no test folders given"
for arg in "$@"; do
  IFS=: read -r folder layer libraries <<<"$arg"
  [ -n "${rank[$layer]+x}" ] || { complain "$arg: unknown folder $layer"; continue; }
  dir="$ROOT/tests/$folder"
  [ -d "$dir" ] || { complain "tests/$folder: no such folder"; continue; }
  while IFS= read -r hit; do
    where="${hit#"$ROOT"/}"
    where="${where%%:*}:$(cut -d: -f2 <<<"$where")"
    complain "$where: names reset_all(); tests of $layer/ call its functions directly"
  done < <(grep -nHw 'reset_all' "$dir"/*.cpp "$dir"/*.h 2>/dev/null || true)
  while IFS= read -r hit; do
    target="$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*$/\1/' <<<"$hit")"
    [ -n "${rank[$target]+x}" ] || continue
    if (( rank[$target] > rank[$layer] )); then
      where="${hit#"$ROOT"/}"
      complain "${where%%:*}: tests of $layer/ include $target/, which is above it"
    fi
  done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$dir"/*.cpp "$dir"/*.h 2>/dev/null || true)
  IFS=, read -ra libs <<<"$libraries"
  [ ${#libs[@]} -gt 0 ] || complain "tests/$folder: no libraries given"
  for lib in "${libs[@]}"; do
    case "$lib" in
      orrerium_library) complain "tests/$folder links $lib, the whole program's library" ;;
      orrerium_*)
        name="${lib#orrerium_}"
        if [ -z "${rank[$name]+x}" ] || (( rank[$name] > rank[$layer] )); then
          complain "tests/$folder links $lib, above $layer/"
        fi
        ;;
    esac
  done
done
exit $bad
