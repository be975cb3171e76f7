#!/usr/bin/python3
"""The Python module against the batch mode.

usage: check_python_module.py BUILD_DIR ORRERIUM

Installs the build into a temporary prefix with cmake --install, imports
the module from the Python directory there, and checks that orrerium.cast
and orrerium.batch give the data of the batch mode's JSON lines for the
same requests (bad ones included), also from four Python threads at once.
"""
import glob
import json
import os
import random
import subprocess
import sys
import tempfile
import threading

BUILD, BINARY = sys.argv[1], sys.argv[2]
os.environ["ORRERIUM_NO_USER_DIRS"] = "1"
prefix = tempfile.mkdtemp()
subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
found = glob.glob(os.path.join(prefix, "lib", "python3*", "dist-packages", "orrerium*.so"))
assert len(found) == 1, "the module is installed once under lib/python3*/dist-packages: %s" % found
sys.path.insert(0, os.path.dirname(found[0]))
import orrerium  # noqa: E402

assert orrerium.__file__ == found[0], orrerium.__file__

rng = random.Random(3)
requests = []
for n in range(200):
    r = {"id": n, "date": "%d-%02d-%02d" % (rng.randint(1800, 2200), rng.randint(1, 12), rng.randint(1, 28)),
         "time": "%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59))}
    if n % 4 == 0:
        r["place"] = rng.choice(["Paris, FR", "Tokyo, JP", "Seattle, WA, US"])
    else:
        r.update(longitude=rng.uniform(-180, 180), latitude=rng.uniform(-66, 66),
                 zone=rng.choice(["UT", "+05:30", "America/Chicago", "Asia/Tokyo"]))
    if n % 5 == 0:
        r["house_system"] = rng.choice(["Koch", "Equal", "3"])
    if n % 7 == 0:
        r["zodiac"] = "sidereal"
    if n % 11 == 0:
        r["objects"] = ["Sun", "Moon", "Venus"]
    if n % 25 == 0:
        r["switches"] = "_os nope.txt"  # refused: an error object
    requests.append(r)

text = "".join(json.dumps(r) + "\n" for r in requests)
done = subprocess.run([BINARY, "--batch", "-"], input=text.encode(), capture_output=True)
expected = [json.loads(line) for line in done.stdout.decode().splitlines()]
assert len(expected) == len(requests)
assert sum("error" in e for e in expected) == 8

assert orrerium.batch(requests) == expected
assert orrerium.batch([json.dumps(r) for r in requests[:20]]) == expected[:20]
for r, e in zip(requests, expected):
    if "error" in e:
        try:
            orrerium.cast(r)
            raise AssertionError("a bad request raises ValueError")
        except ValueError as error:
            assert str(error) == e["error"], (str(error), e)
    else:
        assert orrerium.cast(r) == e, r

results = [None] * len(requests)


def work(first):
    for k in range(first, len(requests), 4):
        results[k] = orrerium.batch([requests[k]])[0]


threads = [threading.Thread(target=work, args=(t,)) for t in range(4)]
for t in threads:
    t.start()
for t in threads:
    t.join()
# A batch of one request numbers it line 1.
assert results == [dict(e, line=1) if "error" in e else e for e in expected]
for bad in (42, ["date"]):
    try:
        orrerium.cast(bad)
        raise AssertionError("a request that is neither a dict nor a text is refused")
    except TypeError:
        pass
print("the Python module's %d charts equal the batch mode's JSON" % len(requests))
