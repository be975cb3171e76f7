#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs each for a bounded time
# (FUZZ_SECONDS, default 60) from the seed corpora in fuzz/corpus/.
# Fails on a crash, a hang, a leak or any sanitizer report; skips with a
# message when clang++ or its fuzzing runtime is not installed.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
CXX_FUZZ="${CXX_FUZZ:-clang++}"
TARGETS=(fuzz_switches fuzz_chart_file fuzz_batch fuzz_zone_file)

if ! command -v "$CXX_FUZZ" >/dev/null 2>&1; then
  echo "fuzz: $CXX_FUZZ not found; skipping the fuzz targets." >&2
  exit 0
fi

mkdir -p "$FUZZ_BUILD_DIR/obj" "$FUZZ_BUILD_DIR/artifacts"
probe="$FUZZ_BUILD_DIR/probe.cpp"
cat >"$probe" <<'EOF'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
EOF
if ! "$CXX_FUZZ" -fsanitize=fuzzer,address,undefined "$probe" -o "$FUZZ_BUILD_DIR/probe" >/dev/null 2>&1; then
  echo "fuzz: $CXX_FUZZ cannot build libFuzzer targets (is libclang-rt-dev installed?); skipping." >&2
  exit 0
fi

SANITIZE=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# The modern pictures' headers (Cairo, fontconfig); the libraries themselves
# are loaded when a picture is drawn, so nothing more is linked.
read -r -a CAIRO_CFLAGS <<<"$(pkg-config --cflags cairo fontconfig)"
CXXFLAGS=(-std=c++20 -O1 -g -Wall -Wextra "${SANITIZE[@]}" -I"$ROOT" -I"$ROOT/include" "${CAIRO_CFLAGS[@]}"
  "-DORRERIUM_DATA_DIR=\"$ROOT/data\"" "-DORRERIUM_SOURCE_DATA_DIR=\"$ROOT/data\"")

# The library: every source of the directories the program is built from
# (the console entry point aside), compiled once with coverage instrumentation.
sources=()
for dir in core astro interpret search charts switches output graphics app; do
  [ -d "$ROOT/$dir" ] || continue
  for f in "$ROOT/$dir"/*.cpp; do
    [ "$f" = "$ROOT/app/main.cpp" ] && continue
    [ -e "$f" ] && sources+=("$f")
  done
done
objects=()
for f in "${sources[@]}"; do
  rel="${f#"$ROOT"/}"
  objects+=("$FUZZ_BUILD_DIR/obj/${rel//\//_}.o")
done
echo "fuzz: compiling ${#sources[@]} library sources with $CXX_FUZZ" >&2
# A changed header or a changed script rebuilds everything.
stamp="$FUZZ_BUILD_DIR/obj/.stamp"
if [ ! -e "$stamp" ] || [ "$0" -nt "$stamp" ] ||
   find "$ROOT" -path "$FUZZ_BUILD_DIR" -prune -o -path "$ROOT/build*" -prune -o -name '*.h' \
     -newer "$stamp" -print | grep -q .; then
  rm -f "$FUZZ_BUILD_DIR"/obj/*.o
fi
touch "$stamp.new"
compile_one() {
  local src="$1" obj="$2"
  shift 2
  if [ ! -e "$obj" ] || [ "$src" -nt "$obj" ]; then
    "$CXX_FUZZ" "$@" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi
}
pids=()
for i in "${!sources[@]}"; do
  compile_one "${sources[$i]}" "${objects[$i]}" "${CXXFLAGS[@]}" &
  pids+=($!)
  if (( ${#pids[@]} >= $(nproc) )); then
    wait "${pids[0]}" || { echo "fuzz: compiling the library failed." >&2; exit 1; }
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || { echo "fuzz: compiling the library failed." >&2; exit 1; }
done
mv "$stamp.new" "$stamp"

for t in "${TARGETS[@]}"; do
  "$CXX_FUZZ" "${CXXFLAGS[@]}" -fsanitize=fuzzer "$ROOT/fuzz/$t.cpp" "${objects[@]}" \
    -lswe -lpng -lz -lm -o "$FUZZ_BUILD_DIR/$t"
done

# Each target runs in a directory of its own, removed afterwards.
work="$(mktemp -d /tmp/orrerium-fuzz-run.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1"
declare -A run_pid
for t in "${TARGETS[@]}"; do
  seeds="$ROOT/fuzz/corpus/${t#fuzz_}"
  mkdir -p "$work/$t/dir" "$work/$t/corpus"
  echo "fuzz: running $t for $FUZZ_SECONDS s" >&2
  # Standard input is empty ("_i -" reads it).  The outer timeout catches a
  # fuzzer that stops making progress as a whole; -timeout catches a single
  # slow input.
  ORRERIUM_FUZZ_DIR="$work/$t/dir" timeout -k 10 "$((FUZZ_SECONDS + 120))" \
    "$FUZZ_BUILD_DIR/$t" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD_DIR/artifacts/$t-" \
    "$work/$t/corpus" "$seeds" </dev/null >"$FUZZ_BUILD_DIR/$t.log" 2>&1 &
  run_pid[$t]=$!
done

failed=0
for t in "${TARGETS[@]}"; do
  if wait "${run_pid[$t]}"; then
    echo "fuzz: $t passed ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$FUZZ_BUILD_DIR/$t.log" | grep -o '[0-9]*$' || echo '?') runs)" >&2
  else
    echo "fuzz: $t FAILED; the end of $FUZZ_BUILD_DIR/$t.log:" >&2
    tail -n 60 "$FUZZ_BUILD_DIR/$t.log" >&2
    failed=1
  fi
done
exit "$failed"
