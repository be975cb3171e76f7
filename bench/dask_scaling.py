#!/usr/bin/python3
"""Times examples/dask_charts.py on local clusters of 1, 2, 4 and 8 workers.

    bench/dask_scaling.py build [--charts 100000] [--workers 1 2 4 8]

Writes a JSON Lines file of --charts requests (varied dates, places and
zones) into a temporary directory, runs the example once per worker count
(the module from build/python) and prints each wall time, the charts per
second and the speed-up over one worker.  The cluster's start-up is part
of each time, as it is for a user.
"""
import argparse
import json
import os
import random
import subprocess
import tempfile
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--charts", type=int, default=100000)
    parser.add_argument("--workers", type=int, nargs="+", default=[1, 2, 4, 8])
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    example = os.path.join(build, "examples", "dask_charts.py")
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"), ORRERIUM_NO_USER_DIRS="1")
    rng = random.Random(100000)
    with tempfile.TemporaryDirectory() as work:
        births = os.path.join(work, "births.jsonl")
        with open(births, "w") as f:
            for n in range(args.charts):
                f.write(json.dumps({
                    "id": n, "date": "%d-%02d-%02d" % (rng.randint(1850, 2150), rng.randint(1, 12), rng.randint(1, 28)),
                    "time": "%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59)),
                    "zone": rng.choice(["UT", "Europe/Paris", "America/Chicago", "+05:30"]),
                    "longitude": round(rng.uniform(-180, 180), 4), "latitude": round(rng.uniform(-60, 60), 4)}) + "\n")
        first = None
        for workers in args.workers:
            start = time.perf_counter()
            subprocess.run(["/usr/bin/python3", example, births, os.path.join(work, "out.jsonl"),
                            "--workers", str(workers)], check=True, env=env, stderr=subprocess.DEVNULL)
            seconds = time.perf_counter() - start
            first = first or seconds
            print("%2d workers: %8.1f s  %8.0f charts/s  speed-up %.2fx"
                  % (workers, seconds, args.charts / seconds, first / seconds))


if __name__ == "__main__":
    main()
