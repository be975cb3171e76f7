#!/usr/bin/env bash
# Builds another revision beside the working tree and runs a corpus of
# command lines through both programs, comparing every output byte for
# byte: standard output, standard error, the exit status and every file a
# command writes.  Used to show that a restructuring changes no output.
#
#   scripts/compare_revisions.sh [REVISION] [WORK_DIR]
#
# REVISION (default main) is exported with git archive into WORK_DIR/base
# and built there; the working tree is built in WORK_DIR/current.  The
# corpus is scripts/compare_corpus.sh; the window's commands run through
# the window program on Qt's offscreen platform when it is built.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
REVISION="${1:-main}"
WORK="${2:-${TMPDIR:-/tmp}/orrerium-compare}"
JOBS="${JOBS:-6}"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"

mkdir -p "$WORK"
build() {  # source directory, build directory
    # A fresh build directory: the exported files carry the commit's time,
    # which may be older than objects left from another revision.
    rm -rf "$2"
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DORRERIUM_TESTS=OFF -DORRERIUM_BENCH=OFF \
        >"$2.configure.log" 2>&1
    cmake --build "$2" -j"$JOBS" >"$2.build.log" 2>&1 || { tail -30 "$2.build.log"; exit 1; }
}

rm -rf "$WORK/base-src"
mkdir -p "$WORK/base-src"
git -C "$ROOT" archive "$REVISION" | tar -x -C "$WORK/base-src"
build "$WORK/base-src" "$WORK/base"
build "$ROOT" "$WORK/current"

# The window program of a build, where the revision puts it.
window_program() {
    if [ -x "$1/orrerium-gui" ]; then echo "$1/orrerium-gui"; else echo "$1/shell/orrerium-gui"; fi
}

# Runs one command line in a fresh directory holding the test data; the
# output files are those the command leaves there.
run_case() {  # program build dir, result dir, command line
    local bin="$1" out="$2" line="$3"
    rm -rf "$out"
    mkdir -p "$out/run"
    cp "$ROOT"/tests/data/*.dat "$out/run/"
    (
        cd "$out/run"
        export ORRERIUM_NO_USER_DIRS=1 QT_QPA_PLATFORM=offscreen TZ=UTC
        case "$line" in
            # The window runs until it is closed: six seconds are enough
            # for it to draw and write its files.
            gui:*) eval "timeout 6 \"$(window_program "$bin")\" ${line#gui:}" ;;
            *) eval "timeout 60 \"$bin/orrerium\" $line" ;;
        esac
    ) >"$out/stdout" 2>"$out/stderr" </dev/null && echo 0 >"$out/status" || echo $? >"$out/status"
    # The data files copied in are inputs, not outputs.
    for f in "$ROOT"/tests/data/*.dat; do
        cmp -s "$f" "$out/run/$(basename "$f")" && rm -f "$out/run/$(basename "$f")"
    done
    # A path of the build directory in a message is not a difference.
    sed -i "s#$bin#BUILD#g" "$out/stdout" "$out/stderr"
}

mapfile -t CORPUS < <(bash "$ROOT/scripts/compare_corpus.sh")
total=0 same=0 skipped=0
report="$WORK/report.txt"
: >"$report"
for line in "${CORPUS[@]}"; do
    [ -z "$line" ] && continue
    if [[ "$line" == gui:* ]] && { [ ! -x "$(window_program "$WORK/current")" ] ||
                                  [ ! -x "$(window_program "$WORK/base")" ]; }; then
        skipped=$((skipped + 1))
        continue
    fi
    total=$((total + 1))
    run_case "$WORK/base" "$WORK/out-base" "$line"
    run_case "$WORK/current" "$WORK/out-current" "$line"
    if diff -r "$WORK/out-base" "$WORK/out-current" >/dev/null; then
        same=$((same + 1))
    else
        echo "DIFFERENT: $line" | tee -a "$report"
        diff -r "$WORK/out-base" "$WORK/out-current" | head -20 >>"$report" || true
    fi
done
rev="$(git -C "$ROOT" rev-parse --short "$REVISION")"
echo "$same of $total command lines identical to $REVISION ($rev); $skipped window lines skipped" \
    | tee -a "$report"
[ "$same" -eq "$total" ]
