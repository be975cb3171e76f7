#!/usr/bin/env bash
# Installs a build into a temporary prefix and builds the README's library
# program against it twice, with pkg-config and with find_package(Orrerium);
# each must print the default chart's Sun (19 Nov 1971 19:01 UT: 236.7917513
# by swetest).  Usage: scripts/test_library.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$TMP/prefix" >/dev/null
cd "$TMP"
# The program as the README gives it: the here-document of sun.cpp.
sed -n "/^    cat > sun.cpp <<'EOF'\$/,/^    EOF\$/p" "$ROOT/README.md" | sed '1d;$d;s/^    //' > sun.cpp
grep -q 'orrerium::default_chart' sun.cpp || fail "the README's program was not found"
export HOME="$TMP" ORRERIUM_NO_USER_DIRS=1

PC="$(find "$TMP/prefix" -name orrerium.pc)"
[ -n "$PC" ] || fail "no orrerium.pc installed"
export PKG_CONFIG_PATH="$(dirname "$PC")"
g++ -std=c++20 sun.cpp $(pkg-config --cflags --libs orrerium) -o sun-pc || fail "pkg-config build"

mkdir cmake-app
cp sun.cpp cmake-app/
cat > cmake-app/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(sun CXX)
find_package(Orrerium REQUIRED)
add_executable(sun sun.cpp)
target_link_libraries(sun PRIVATE Orrerium::orrerium)
CMAKE
cmake -S cmake-app -B cmake-build -DCMAKE_PREFIX_PATH="$TMP/prefix" >/dev/null || fail "find_package"
cmake --build cmake-build >/dev/null || fail "CMake build"

for program in ./sun-pc ./cmake-build/sun; do
  out="$("$program")" || fail "$program exited $?"
  python3 - "$out" <<'PY' || fail "$program printed: $out"
import sys
name, longitude = sys.argv[1].split()
assert name == "Sun" and abs(float(longitude) - 236.7917513) < 0.0001
PY
done
echo "the installed library casts the default chart's Sun"
