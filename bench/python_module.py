#!/usr/bin/python3
"""The Python module's cost per chart next to the C++ costs, in one run.

    bench/python_module.py build [--charts 2000] [--repetitions 5]

Times orrerium.cast one request at a time and orrerium.batch of all of them
(the default chart's moment and place on successive days), then the same
batch split among 2 and 4 Python threads (the casts release the interpreter
lock, so the threads' casts overlap), then runs orrerium_bench for the
batch request (BM_BatchRequest, the same work in C++) and the in-process
cast of the same charts (BM_CastOfRequestJob), and prints the ratios.
"""
import argparse
import json
import os
import subprocess
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--charts", type=int, default=2000)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    os.environ["ORRERIUM_NO_USER_DIRS"] = "1"
    sys.path.insert(0, os.path.join(os.path.abspath(args.build), "python"))
    import orrerium

    requests = [{"id": n, "date": "1971-%02d-%02d" % (1 + n // 28 % 12, 1 + n % 28), "time": "11:01",
                 "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6} for n in range(args.charts)]
    orrerium.cast(requests[0])

    # Each figure is the median of --repetitions runs, as the C++ figures
    # are the median of five: the machine may be shared.
    def median_of(run):
        times = sorted(run() for _ in range(args.repetitions))
        return times[len(times) // 2]

    def casts():
        start = time.perf_counter()
        for r in requests:
            orrerium.cast(r)
        return (time.perf_counter() - start) / len(requests)

    def batch():
        start = time.perf_counter()
        orrerium.batch(requests)
        return (time.perf_counter() - start) / len(requests)

    def threaded(count):
        parts = [requests[k::count] for k in range(count)]
        threads = [threading.Thread(target=orrerium.batch, args=(part,)) for part in parts]
        start = time.perf_counter()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        return (time.perf_counter() - start) / len(requests)
    per_cast = median_of(casts)
    per_batch = median_of(batch)
    per_threaded = {count: median_of(lambda: threaded(count)) for count in (1, 2, 4)}

    out = subprocess.run([os.path.join(args.build, "orrerium_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_filter=BM_BatchRequest|BM_CastOfRequestJob"],
                         capture_output=True, check=True).stdout
    times = {b["run_name"]: b["real_time"] * 1e-9 for b in json.loads(out)["benchmarks"]
             if b.get("aggregate_name") == "median"}
    batch_cpp, cast_cpp = times["BM_BatchRequest"], times["BM_CastOfRequestJob"]
    print("orrerium.cast per chart   %8.1f us" % (per_cast * 1e6))
    print("orrerium.batch per chart  %8.1f us" % (per_batch * 1e6))
    print("C++ batch request         %8.1f us" % (batch_cpp * 1e6))
    for count, per in per_threaded.items():
        print("orrerium.batch, %d threads %8.1f us a chart (speed-up %.2fx)"
              % (count, per * 1e6, per_threaded[1] / per))
    print("C++ pure cast             %8.1f us" % (cast_cpp * 1e6))
    print("Python cast / C++ batch request: %.2fx;  Python cast / C++ pure cast: %.2fx"
          % (per_cast / batch_cpp, per_cast / cast_cpp))


if __name__ == "__main__":
    main()
