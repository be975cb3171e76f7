#!/usr/bin/python3
"""The Dask example against the batch mode.

usage: check_dask_example.py MODULE_DIR ORRERIUM EXAMPLE WORKDIR

Casts 2,000 requests (some bad, one line not JSON) with examples/dask_charts.py
on a two-worker local cluster, and 200 of them again from a CSV file, and
checks that every result equals the batch mode's for the same file.
"""
import csv
import json
import os
import random
import subprocess
import sys

MODULE_DIR, BINARY, EXAMPLE, WORK = (os.path.abspath(a) for a in sys.argv[1:5])
os.makedirs(WORK, exist_ok=True)
env = dict(os.environ, PYTHONPATH=MODULE_DIR, ORRERIUM_NO_USER_DIRS="1")

rng = random.Random(2000)
lines = []
for n in range(2000):
    r = {"id": "c%d" % n, "date": "%d-%02d-%02d" % (rng.randint(1800, 2300), rng.randint(1, 12), rng.randint(1, 28)),
         "time": "%02d:%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59))}
    if n % 3 == 0:
        r["place"] = rng.choice(["London, GB", "Mumbai, IN", "Sydney, AU", "Honolulu, HI, US"])
    else:
        r.update(longitude=round(rng.uniform(-180, 180), 4), latitude=round(rng.uniform(-66, 66), 4),
                 zone=rng.choice(["UT", "-03:00", "Europe/Berlin", "Pacific/Auckland"]))
    if n % 4 == 0:
        r["house_system"] = rng.choice(["Koch", "Campanus", "Whole", "1"])
    if n % 9 == 0:
        r["zodiac"] = "sidereal"
    if n % 13 == 0:
        r["objects"] = "Sun Moon Mars"
    if n % 97 == 0:
        r["switches"] = "_Xo chart.png"  # refused
    lines.append(json.dumps(r))
lines[500] = "{not json"
lines.insert(700, "")
with open(os.path.join(WORK, "births.jsonl"), "w") as f:
    f.write("\n".join(lines) + "\n")
with open(os.path.join(WORK, "births.csv"), "w", newline="") as f:
    fields = ["id", "date", "time", "zone", "place", "longitude", "latitude", "house_system", "zodiac",
              "objects", "switches"]
    writer = csv.DictWriter(f, fieldnames=fields)
    writer.writeheader()
    for text in lines[:200]:
        if text.startswith("{\"id\""):
            writer.writerow(json.loads(text))


def batch(name, option):
    done = subprocess.run([BINARY, option, os.path.join(WORK, name)], capture_output=True, env=env)
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


def dask(name):
    out = os.path.join(WORK, name + ".out")
    subprocess.run(["/usr/bin/python3", EXAMPLE, os.path.join(WORK, name), out, "--workers", "2",
                    "--chunk", "100"], check=True, env=env, stderr=subprocess.DEVNULL, cwd=WORK)
    with open(out) as f:
        return [json.loads(line) for line in f]


for name, option, count in (("births.jsonl", "--batch", 2000), ("births.csv", "--batch-csv", 200)):
    expected = batch(name, option)
    got = dask(name)
    assert len(expected) == count, (name, len(expected))
    assert got == expected, name
    assert any("error" in e for e in expected)
assert not os.path.exists(os.path.join(WORK, "chart.png"))
print("the Dask example's charts equal the batch mode's")
