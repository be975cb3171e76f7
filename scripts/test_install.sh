#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the installed tree to
# another directory and checks, from an empty working directory, that the
# programs find their data beside themselves and that the files installed
# with them are valid.  Usage: scripts/test_install.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$TMP/first" >/dev/null
mv "$TMP/first" "$TMP/moved"
P="$TMP/moved"
mkdir "$TMP/cwd" "$TMP/home"
cd "$TMP/cwd"
# No user directories and no environment directories: only what is installed.
export HOME="$TMP/home" ORRERIUM_NO_USER_DIRS=1
unset ORRERIUM ORRE XDG_CONFIG_HOME SE_EPHE_PATH
run() { "$P/bin/orrerium" "$@"; }

# --help and --version: standard output, status 0.
run --help >out 2>err || fail "--help exited $?"
grep -q '^Usage: orrerium ' out && grep -q 'heliocentric' out && [ ! -s err ] || fail "--help text"
run --version >out 2>err || fail "--version exited $?"
grep -q '^orrerium Orrerium 5.41F$' out || fail "--version: name and version"
grep -q '^Ephemeris library: Swiss Ephemeris [0-9]' out || fail "--version: library version"
grep -q 'AGPL-3.0-or-later' out || fail "--version: licence"

# The atlas and the report texts come from the moved tree.
run _q 11 19 1971 11:01am _zL Seattle =v >out 2>err || fail "atlas chart: $(cat err)"
grep -q 'Seattle, WA, US 122:20W 47:36N' out || fail "atlas place"
run _i sample_chart.dat _Ib >out 2>err || fail "report: $(cat err)"
grep -q 'centre of the self' out || fail "report texts not found"
# A missing file names every directory searched, the moved data directory
# among them, and not the source tree.
if run _i no-such-chart.dat >out 2>err; then fail "missing chart file accepted"; fi
grep -qF "Looked in: the current directory, $P/share/orrerium, " err || fail "searched directories: $(cat err)"
if grep -qF "$ROOT/data" err; then fail "the moved program reads the source tree"; fi

# Documents, manual pages and completion.
for f in LICENSE README.md NOTICES.md; do
  [ -s "$P/share/doc/orrerium/$f" ] || fail "$f not installed"
done
for page in orrerium orrerium-gui; do
  page_file="$P/share/man/man1/$page.1.gz"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page_file" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man page $page: $warnings"
  source="$(zcat "$page_file")"
  for section in NAME SYNOPSIS DESCRIPTION "SWITCH GROUPS" FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^\.SH \"*$section" <<<"$source" || fail "man page $page lacks $section"
  done
done
complete_words() {  # the completions of the words given, the last one being completed
  PATH="$P/bin:$PATH" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _orrerium; printf "%s\n" "${COMPREPLY[@]}"' _ "$P/share/bash-completion/completions/orrerium" "$@"
}
[ "$(complete_words orrerium _c Ko)" = Koch ] || fail "completion of house systems"
[ "$(complete_words orrerium =F Sun Sco)" = Scorpio ] || fail "completion of sign names"
[ "$(complete_words orrerium _Yr Cap)" = Capricorn ] || fail "completion of a ruled sign"
# The completions are taken whole before they are searched: with pipefail, a
# grep -q that stops at its first match would fail the writer it left behind.
grep -qx '=Hc' <<<"$(complete_words orrerium =H)" || fail "completion of switches"
grep -qx -- '-zL' <<<"$(complete_words orrerium -zL)" || fail "completion of the toggle prefix"
touch chart-one.dat
[ "$(complete_words orrerium _i chart-)" = chart-one.dat ] || fail "completion of file names"
[ "$(complete_words orrerium --ver)" = --version ] || fail "completion of --version"

# The window program, when it is built.
if [ -x "$P/bin/orrerium-gui" ]; then
  QT_QPA_PLATFORM=offscreen "$P/bin/orrerium-gui" --version >out 2>err || fail "orrerium-gui --version"
  grep -q '^orrerium-gui Orrerium 5.41F$' out || fail "orrerium-gui --version text"
  QT_QPA_PLATFORM=offscreen "$P/bin/orrerium-gui" --help >out 2>err || fail "orrerium-gui --help"
  grep -q '^Usage: orrerium-gui ' out || fail "orrerium-gui --help text"
  desktop-file-validate "$P/share/applications/org.orrerium.Orrerium.desktop" || fail "desktop entry"
  appstreamcli validate --no-net "$P/share/metainfo/org.orrerium.Orrerium.metainfo.xml" >out 2>&1 ||
    fail "AppStream metadata: $(cat out)"
  [ -s "$P/share/icons/hicolor/scalable/apps/org.orrerium.Orrerium.svg" ] || fail "icon"
  # The chart-file type the desktop entry opens, as the desktop's MIME
  # database reads it.
  mkdir -p "$TMP/mime/packages"
  cp "$P/share/mime/packages/org.orrerium.Orrerium.xml" "$TMP/mime/packages/"
  update-mime-database "$TMP/mime" >/dev/null 2>&1 || fail "MIME type file"
  grep -qx 'application/x-orrerium-chart' "$TMP/mime/types" || fail "MIME type not registered"
  grep -q '^MimeType=application/x-orrerium-chart;$' "$P/share/applications/org.orrerium.Orrerium.desktop" ||
    fail "the desktop entry opens no chart files"
fi
echo "The installed tree works after a move."
