#!/usr/bin/python3
"""The batch mode against one process per chart, and against the in-process
cast, in one run.

    bench/batch_processes.py build [--charts 10000] [--processes 300]

Writes --charts requests (the default chart's moment and place on successive
days), times one `orrerium --batch` of all of them (wall and CPU time of the
child), then --processes single-chart processes of the same requests
(`orrerium _q ... _zL ... =oj -`, output thrown away), and runs
orrerium_bench for the batch request and the in-process cast of the same
charts (ten repetitions of each, in random order).  Prints the cost per
chart of each and the ratios.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time


def run(argv, stdin=None):
    """Wall and CPU seconds of one run of argv, its output thrown away."""
    start = time.perf_counter()
    with open(os.devnull, "wb") as devnull:
        child = subprocess.Popen(argv, stdin=stdin, stdout=devnull, stderr=devnull)
        _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % argv[0])
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--charts", type=int, default=10000)
    parser.add_argument("--processes", type=int, default=300)
    args = parser.parse_args()
    os.environ["ORRERIUM_NO_USER_DIRS"] = "1"
    binary = os.path.join(os.path.abspath(args.build), "orrerium")

    def date(n):
        return 1971 + n // 336, 1 + n // 28 % 12, 1 + n % 28

    with tempfile.TemporaryDirectory() as work:
        requests = os.path.join(work, "requests.jsonl")
        with open(requests, "w") as f:
            for n in range(args.charts):
                y, m, d = date(n)
                f.write(json.dumps({"id": n, "date": "%d-%02d-%02d" % (y, m, d), "time": "11:01",
                                    "place": "Seattle, WA, US"}) + "\n")
        with open(requests) as f:
            batch_wall, batch_cpu = run([binary, "--batch", "-"], stdin=f)
    single_wall = single_cpu = 0.0
    for n in range(args.processes):
        y, m, d = date(n)
        w, c = run([binary, "_q", str(m), str(d), str(y), "11:01", "_zL", "Seattle, WA, US", "=oj", "-"])
        single_wall += w
        single_cpu += c
    out = subprocess.run([os.path.join(args.build, "orrerium_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=10", "--benchmark_report_aggregates_only=true",
                          "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.2",
                          "--benchmark_filter=BM_BatchRequest$|BM_CastOfRequestJob"],
                         capture_output=True, check=True).stdout
    times = {b["run_name"]: b["real_time"] * 1e-9 for b in json.loads(out)["benchmarks"]
             if b.get("aggregate_name") == "median"}
    per_batch, per_single = batch_wall / args.charts, single_wall / args.processes
    print("%d charts in one batch process: %.2f s wall, %.2f s CPU (%.0f us a chart)"
          % (args.charts, batch_wall, batch_cpu, per_batch * 1e6))
    print("one process a chart (%d runs): %.0f us wall, %.0f us CPU a chart"
          % (args.processes, per_single * 1e6, single_cpu / args.processes * 1e6))
    print("C++ batch request %.1f us, in-process cast of the same chart %.1f us (medians of 10, interleaved)"
          % (times["BM_BatchRequest"] * 1e6, times["BM_CastOfRequestJob"] * 1e6))
    print("batch / in-process cast: %.2fx;  one process a chart / batch: %.1fx wall, %.1fx CPU"
          % (times["BM_BatchRequest"] / times["BM_CastOfRequestJob"], per_single / per_batch,
             single_cpu / args.processes / (batch_cpu / args.charts)))


if __name__ == "__main__":
    main()
