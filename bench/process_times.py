#!/usr/bin/env python3
"""Times whole processes of the console program against each other.

First one chart as a whole process against swetest for the same bodies
and houses: the default chart (19 Nov 1971, 19:01 UT, 122°20'W 47°36'N, Placidus) is
printed by `orrerium` with its default objects; swetest is asked for the same
library bodies (Sun to Pluto, Chiron, the four asteroids, the mean node and
the mean lunar apogee) and the same houses.  Each pair runs both programs
`--runs` times, alternating, and takes the ratio of the medians of their wall
times and of their CPU times (user + system, from the child's own rusage, so
the timer's process costs nothing); the script prints each pair and then the
median ratio over the pairs.

Then, in the same way, a 1000 x 1000 wheel of the same chart in the classic
style (`_YXS 1`: the 16-colour palette PNG) written to standard output
against the text chart's whole process (the position list of the same
chart), both with their output thrown away.

    bench/process_times.py build/orrerium [--pairs 20] [--runs 20]
"""
import argparse
import os
import shutil
import statistics
import sys
import time

SWETEST_ARGS = ["-b19.11.1971", "-ut19:01", "-p0123456789DFGHImA",
                "-house-122.3333,47.6,P", "-fPls", "-head"]


def run_once(argv):
    """Wall and CPU seconds of one run of argv, its output thrown away."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    finally:
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed (status %d)" % (argv[0], status))
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("orrerium")
    parser.add_argument("--swetest", default=shutil.which("swetest") or "/usr/bin/swetest")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    ours = [os.path.abspath(args.orrerium)]
    theirs = [args.swetest] + SWETEST_ARGS
    if not os.access(theirs[0], os.X_OK):
        sys.exit("swetest not found (Debian package swetest)")
    compare("orrerium", ours, "swetest", theirs, args)
    wheel = ours + ["_YXS", "1", "=Xw", "1000", "1000", "=XbP", "=Xo", "/dev/stdout"]
    compare("wheel PNG", wheel, "text chart", ours, args)


def compare(name_a, a, name_b, b, args):
    # Run both once so that the page cache holds them.
    run_once(a)
    run_once(b)
    wall_ratios, cpu_ratios = [], []
    for pair in range(args.pairs):
        a_wall, a_cpu, b_wall, b_cpu = [], [], [], []
        for _ in range(args.runs):
            w, c = run_once(a)
            a_wall.append(w)
            a_cpu.append(c)
            w, c = run_once(b)
            b_wall.append(w)
            b_cpu.append(c)
        wr = statistics.median(a_wall) / statistics.median(b_wall)
        cr = statistics.median(a_cpu) / max(statistics.median(b_cpu), 1e-6)
        wall_ratios.append(wr)
        cpu_ratios.append(cr)
        print("pair %2d: %s %.2f ms, %s %.2f ms wall (%.2fx); cpu %.2fx"
              % (pair + 1, name_a, 1000 * statistics.median(a_wall), name_b,
                 1000 * statistics.median(b_wall), wr, cr))
    print("median ratio %s/%s: wall %.2fx, cpu %.2fx"
          % (name_a, name_b, statistics.median(wall_ratios), statistics.median(cpu_ratios)))


if __name__ == "__main__":
    main()
