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



def same(got, want, path="$"):
    """Equal values of the same types (bool, int, float, str, None, list,
    dict), dict keys in the same order, floats bit for bit."""
    assert type(got) is type(want), "%s: %s %r against %s %r" % (path, type(got).__name__, got,
                                                                  type(want).__name__, want)
    if isinstance(want, dict):
        assert list(got) == list(want), "%s: keys %s against %s" % (path, list(got), list(want))
        for k in want:
            same(got[k], want[k], "%s.%s" % (path, k))
    elif isinstance(want, list):
        assert len(got) == len(want), "%s: %d entries against %d" % (path, len(got), len(want))
        for k, (g, w) in enumerate(zip(got, want)):
            same(g, w, "%s[%d]" % (path, k))
    elif isinstance(want, float):
        assert got.hex() == want.hex(), "%s: %r against %r" % (path, got, want)
    else:
        assert got == want, "%s: %r against %r" % (path, got, want)


# Requests of every kind, as JSON texts (ids json.dumps would not write):
# places, zones and offsets, house systems, zodiacs, objects, orbs,
# switches, a progressed chart, charts that warn, texts, names with
# escapes, bad requests and a line that is not JSON.
varied = [
    '{"id": 1, "date": "1971-11-19", "time": "11:01", "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6}',
    '{"id": "s\\u00e9 \\"2\\"", "date": "2000-01-01", "zone": "UT", "place": "Paris, FR", '
    '"name": "Zo\\u00eb \\u0001 tab\\tend", "location": "\\ud83d\\ude00 \\\\"}',
    '{"id": 2.50, "date": "1850-06-01", "time": "12:00", "zone": "Europe/Rome", "longitude": 12.5, '
    '"latitude": 41.9, "house_system": "Koch", "zodiac": "sidereal"}',
    '{"id": {"a": [1, "x", null, true, 2.0]}, "date": "1790-01-01", "zone": "UT", "longitude": 0, "latitude": 51.5}',
    '{"id": -7, "date": "1971-11-19", "time": "11:01", "place": "Seattle, WA, US", "text": "=a"}',
    '{"id": 1e3, "date": "2021-03-15", "time": "09:30:00", "zone": "America/New_York", "longitude": -74, '
    '"latitude": 40.7167, "objects": ["Sun", "Moon"], "orbs": {"Con": 7}, "aspects": 5}',
    '{"id": 123456789012345678901234567890, "date": "1990-12-21", "time": "6:00", "zone": "+01:00", '
    '"longitude": 18.07, "latitude": 59.33, "switches": "=p 1 1 2000 =pd 365.25 =sr =C =u"}',
    '{"id": true, "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 89.9, '
    '"house_system": "Placidus", "switches": "=h"}',
    '{"id": null, "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 0, "switches": "=YSp =b0 =3"}',
    '{"id": [], "date": "-0500-03-01", "zone": "UT", "longitude": 23.7, "latitude": 38}',
    '{"id": -0, "date": "2399-12-31", "time": "23:59:59", "zone": "Asia/Kathmandu", "longitude": 85.3, '
    '"latitude": 27.7, "house_system": "Equal", "zodiac": "sidereal", "switches": "=s 1.5"}',
    '{"id": 1E400, "date": "1941-07-01", "time": "12:00", "zone": "Europe/Rome", "longitude": 12.5, "latitude": 41.9, '
    '"switches": "=c 3 =U =x 3"}',
    '{"id": "obj", "date": "2011-12-30", "zone": "Pacific/Apia", "longitude": -171.75, "latitude": -13.83, '
    '"objects": [1, 2, 3, "Chiron", "Node"], "switches": "=A 3"}',
    '{"id": 11, "date": "2020-02-30", "zone": "UT", "longitude": 0, "latitude": 0}',
    '{"id": 12, "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 0, "switches": "_os nope.txt"}',
    '{"id": 13, "date": "2000-01-01", "nope": 1}',
    '[1, 2]',
    'not JSON',
]
done = subprocess.run([BINARY, "--batch", "-"], input="".join(v + "\n" for v in varied).encode(),
                      capture_output=True)
varied_expected = [json.loads(line) for line in done.stdout.decode().splitlines()]
assert len(varied_expected) == len(varied)
assert sum("error" in e for e in varied_expected) == 5, [e.get("error") for e in varied_expected]
assert sum("warnings" in e for e in varied_expected) >= 2
assert any("text" in e for e in varied_expected)
same(orrerium.batch(varied), varied_expected)
for line, (v, e) in enumerate(zip(varied, varied_expected)):
    if "error" not in e:
        same(orrerium.cast(v), e)
    # Alone, each is line 1 of its batch.
    same(orrerium.batch([v])[0], dict(e, line=1) if "error" in e else e)
# The random requests too, types and all, and from dicts.
same(orrerium.batch(requests), expected)
for r, e in zip(requests[:40], expected):
    if "error" not in e:
        same(orrerium.cast(r), e)
# More than one stretch of a batch (the casts run in stretches of 64).
same(orrerium.batch(requests + requests[:30]), expected + [dict(e, line=e["line"] + 200) if "error" in e else e
                                                          for e in expected[:30]])

# A dict request means what its json.dumps text means, whatever it holds:
# strings with escapes and characters beyond ASCII, floats of every size,
# big ints, nested values, and values json.dumps writes its own way or
# refuses (a tuple, a key that is not a str, NaN, a subclass of int, a
# lone surrogate, a cycle).
class Number(int):
    pass


base = {"date": "1971-11-19", "time": "11:01", "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6}
cycle = []
cycle.append(cycle)
dict_requests = [
    dict(base, id="\u00e9\U0001f600 \"q\" \\ \x01\x7f", name="Zo\u00eb\ttab", location="\u6771\u4eac"),
    dict(base, id=2 ** 70, longitude=-122.33330000000001, latitude=4.76e1),
    dict(base, id=-0.0, longitude=1e-7, latitude=5e-324),
    dict(base, id=1e22, orbs={"Con": 7.5, "Opp": 6}, objects=["Sun", 2, "Venus"], aspects=5),
    dict(base, id=[None, True, False, {"k": [1.5, "x"]}], house_system=3, zodiac="sidereal"),
    dict(base, id=(1, 2)),
    dict(base, id={1: "a"}),
    dict(base, id=float("nan")),
    dict(base, id=Number(5)),
    dict(base, id="\ud800"),
    dict(base, id=cycle),
    dict(base, zodiac=True),
    dict(base, latitude=None),
    dict(base, time=1101),
]
for d in dict_requests:
    try:
        text = json.dumps(d)
    except (ValueError, TypeError) as error:
        # json.dumps refuses it: so does the module, with the same error.
        try:
            orrerium.cast(d)
            raise AssertionError("json.dumps refused %r" % d)
        except type(error) as refused:
            assert str(refused) == str(error), (refused, error)
        continue
    try:
        text.encode()
    except UnicodeEncodeError:
        continue  # a lone surrogate: no request text to compare with
    same(orrerium.batch([d]), orrerium.batch([text]))
    same(orrerium.batch([d]), [json.loads(subprocess.run([BINARY, "--batch", "-"], input=(text + "\n").encode(),
                                                         capture_output=True).stdout)])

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
