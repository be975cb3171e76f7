#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and tries it from a clean working
# directory: installed with apt when run as root (as in CI), otherwise
# unpacked into a temporary directory, where the programs find their data
# beside themselves.  Usage: scripts/test_package.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build-package}"
JOBS="${JOBS:-$(nproc)}"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Only the programs: no tests or benchmarks in the package build.
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release \
  -DORRERIUM_TESTS=OFF -DORRERIUM_BENCH=OFF -DORRERIUM_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" >/dev/null
rm -f "$BUILD"/orrerium_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb="$(ls "$BUILD"/orrerium_*.deb)"
echo "Package: $deb"

# The dependencies: the shared libraries found by dpkg-shlibdeps, the
# ephemeris data, and what the modern pictures load when they are drawn.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libswe swe-basic-data tzdata libpng libc6 libqt6widgets6 libcairo2 libfontconfig1 \
    fonts-dejavu-core fonts-symbola; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/orrerium ./usr/bin/orrerium-gui ./usr/share/orrerium/atlas.bin \
    ./usr/share/man/man1/orrerium.1.gz ./usr/share/doc/orrerium/NOTICES.md \
    ./usr/share/applications/org.orrerium.Orrerium.desktop; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done

TMP="$(mktemp -d)"
installed_here=0
cleanup() {
  rm -rf "$TMP"
  if [ "$installed_here" = 1 ]; then apt-get remove -y -qq orrerium >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ] && [ -z "${ORRERIUM_PACKAGE_UNPACK_ONLY:-}" ]; then
  dpkg-query -W -f='${Status}' orrerium 2>/dev/null | grep -q "install ok installed" || installed_here=1
  cp "$deb" "$TMP/"
  (cd "$TMP" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")" >/dev/null)
  BIN=/usr/bin
  SHARE=/usr/share
else
  dpkg-deb -x "$deb" "$TMP/root"
  BIN="$TMP/root/usr/bin"
  SHARE="$TMP/root/usr/share"
fi

mkdir "$TMP/cwd" "$TMP/home"
cd "$TMP/cwd"
export HOME="$TMP/home"
unset ORRERIUM ORRE XDG_CONFIG_HOME SE_EPHE_PATH ORRERIUM_NO_USER_DIRS
# (Outputs go to files: grep -q would end a pipe early.)
"$BIN/orrerium" --version >out && grep -q '^orrerium Orrerium 5.41F$' out || fail "orrerium --version"
"$BIN/orrerium" _q 11 19 1971 11:01am _zL Seattle =v >out || fail "a chart from the atlas"
grep -q 'Seattle, WA, US 122:20W 47:36N' out || fail "the atlas place"
"$BIN/orrerium" _i sample_chart.dat _Ib >out && grep -q 'centre of the self' out || fail "the report texts"
"$BIN/orrerium" _i sample_chart.dat =Xo chart.png || fail "a graphic chart"
[ "$(head -c 8 chart.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "chart.png is no PNG"
# Colour type 2 (RGB) or 6 (RGBA): the modern style, drawn by the Cairo the
# package depends on (the classic style writes a palette, type 3).
case "$(od -An -tu1 -j25 -N1 chart.png | tr -d ' ')" in 2 | 6) ;; *) fail "chart.png is not a modern picture" ;; esac
man --warnings -l "$SHARE/man/man1/orrerium.1.gz" >/dev/null || fail "man page"
desktop-file-validate "$SHARE/applications/org.orrerium.Orrerium.desktop" || fail "desktop entry"
# The window program starts with a chart file as a file manager passes it
# and keeps running until it is stopped.
QT_QPA_PLATFORM=offscreen "$BIN/orrerium-gui" --version >out && grep -q '^orrerium-gui ' out ||
  fail "orrerium-gui --version"
cp "$SHARE/orrerium/sample_chart.dat" chart.dat
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$BIN/orrerium-gui" -- chart.dat >out 2>err || status=$?
[ "$status" = 124 ] || fail "orrerium-gui ended with status $status: $(cat err)"
if grep -q 'Orrerium Error' err; then fail "orrerium-gui: $(cat err)"; fi
echo "The package installs and runs."
