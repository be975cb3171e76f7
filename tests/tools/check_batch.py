#!/usr/bin/python3
"""The batch mode against single-chart runs.

usage: check_batch.py ORRERIUM WORKDIR

Makes 1,000 requests (varied places, zones, options; 20 of them bad; 50 of
them with the text of chosen text charts), runs
them through one `orrerium --batch` and one `orrerium --batch-csv`, then
casts every good request in a process of its own from a command line this
script writes itself (times as H:MM, coordinates as 74W15, zone offsets in
the switch language's west-positive hours) and compares the results field
by field, and each text with the standard output of the single run with the
text's switches in place of the JSON.  A bad request must give an error object with its id and line,
and a request trying to write a file must leave the working directory as
it was.
"""
import csv
import io
import json
import os
import random
import subprocess
import sys

BINARY, WORK = sys.argv[1], sys.argv[2]
SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                      "batch_request.schema.json")
os.makedirs(WORK, exist_ok=True)
os.chdir(WORK)
for name in os.listdir("."):
    os.remove(name)
ENV = dict(os.environ, ORRERIUM_NO_USER_DIRS="1", HOME=WORK)

PLACES = ["Seattle, WA, US", "London, GB", "Paris, FR", "Tokyo, JP", "Sydney, AU",
          "Cape Town, ZA", "Kathmandu, NP", "Buenos Aires, AR", "Honolulu, HI, US", "Mumbai, IN"]
ZONES = ["America/New_York", "Europe/Berlin", "Asia/Kolkata", "Australia/Adelaide",
         "Pacific/Chatham", "America/St_Johns", "Africa/Cairo", "UT"]
OFFSETS = ["+05:30", "-03:00", "+09", "-09:30", "+12:45", "+00:00"]
HOUSES = ["0", "1", "2", "3", "4", "5", "6", "7", "Koch", "Equal", "Campanus"]
OBJECTS = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Pluto", "Chiron"]
BAD = [  # (request, the start of the error it must give)
    ({"date": "2000-13-01", "place": "Paris, FR"}, "Value 13"),
    ({"date": "2000-01-01", "time": "25:00", "place": "Paris, FR"}, "The time"),
    ({"date": "01/02/2000", "place": "Paris, FR"}, "The date"),
    ({"date": "2000-01-01", "place": "Nowhere Town, XX"}, ""),
    ({"date": "2000-01-01", "zone": "Mars/Olympus", "longitude": 1, "latitude": 2}, ""),
    ({"date": "2000-01-01", "longitude": 1, "latitude": 2}, "A request with longitude"),
    ({"date": "2000-01-01"}, "A request needs a place"),
    ({"date": "2000-01-01", "place": "Paris, FR", "colour": "red"}, "Unknown request field"),
    ({"date": "2000-01-01", "place": "Paris, FR", "zodiac": "draconic"}, "The zodiac"),
    ({"date": "2000-01-01", "place": "Paris, FR", "switches": "_i /etc/passwd"}, "The switch /i"),
]
WRITERS = ["_os out.txt", "> out.txt", "_Xo out.png", "_od out.dat", "_o out.dat", "_W 1", ".",
           "=X _Xo out.svg", "_M0 1 _os_x.txt", "_o0 out.dat"]
for w in WRITERS:
    BAD.append(({"date": "2000-01-01", "place": "Paris, FR", "switches": w},
                "The switch /" + w.split()[0].lstrip("_=-")[:2].rstrip()))
BAD = BAD[:20]
TEXTS = ["=a", "=w", "=m", "=g", "=j", "=v =a", "=Z", "=S", "=a0", "=l"]


def packed(degrees, minutes, letter):
    return "%d%s%02d" % (degrees, letter, minutes)


def make_requests():
    rng = random.Random(29)
    requests, bad_at = [], {}
    bad_lines = set(rng.sample(range(1000), len(BAD)))
    bad_iter = iter(BAD)
    text_rng = random.Random(2929)
    for n in range(1000):
        rid = "r%d" % n if n % 3 else n
        if n in bad_lines:
            request, expect = next(bad_iter)
            request = dict(request, id=rid)
            bad_at[n] = expect
            requests.append(request)
            continue
        year = rng.randint(1850, 2150)
        request = {"id": rid, "date": "%04d-%02d-%02d" % (year, rng.randint(1, 12), rng.randint(1, 28)),
                   "time": "%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59))}
        kind = rng.random()
        if kind < 0.35:
            request["place"] = rng.choice(PLACES)
            if rng.random() < 0.2:
                request["zone"] = rng.choice(ZONES + OFFSETS)
        else:
            lon_d, lon_m = rng.randint(0, 179), rng.randint(0, 59)
            lat_d, lat_m = rng.randint(0, 65), rng.randint(0, 59)
            request["longitude"] = rng.choice([1, -1]) * (lon_d + lon_m / 60.0)
            request["latitude"] = rng.choice([1, -1]) * (lat_d + lat_m / 60.0)
            request["zone"] = rng.choice(ZONES + OFFSETS)
        if rng.random() < 0.4:
            request["house_system"] = rng.choice(HOUSES)
        if rng.random() < 0.2:
            request["zodiac"] = "sidereal"
        if rng.random() < 0.3:
            request["objects"] = rng.sample(OBJECTS, rng.randint(1, 6))
        if rng.random() < 0.2:
            request["aspects"] = str(rng.randint(1, 18))
        if rng.random() < 0.2:
            request["orbs"] = {"Con": rng.randint(1, 9), "Opp": rng.randint(1, 9)}
        if rng.random() < 0.15:
            request["switches"] = rng.choice(["_C", "=u", "_U", "-h", "_A 3"])
        if rng.random() < 0.1:
            request["name"] = "Pupil %d" % n
            request["location"] = "Class \"%d\"" % (n % 7)
        if n % 20 == 7:
            request["text"] = text_rng.choice(TEXTS)
        requests.append(request)
    return requests, bad_at


def command_line(r, json_out=True):
    """The single-chart command line of a good request, written here: with
    the JSON to standard output, or else with the text field's switches."""
    year, month, day = r["date"].split("-")
    hour, minute = r["time"].split(":")
    items = [BINARY, "_q", str(int(month)), str(int(day)), str(int(year)), "%d:%s" % (int(hour), minute)]
    if "place" in r:
        items += ["_zL", r["place"]]
    else:
        def split(x):
            a = abs(x)
            d = int(a)
            return d, int(round((a - d) * 60))
        lon, lat = r["longitude"], r["latitude"]
        items += ["_zl", packed(*split(lon), "E" if lon >= 0 else "W"),
                  packed(*split(lat), "N" if lat >= 0 else "S")]
    zone = r.get("zone")
    if zone in ("UT",):
        items += ["_z", "0", "_z0", "0"]
    elif zone and zone[0] in "+-":
        sign = "-" if zone[0] == "+" else ""
        hours, _, minutes = zone[1:].partition(":")
        items += ["_z", "%s%d:%s" % (sign, int(hours), minutes or "00"), "_z0", "0"]
    elif zone:
        items += ["_zZ", zone]
    if "house_system" in r:
        items += ["=c", r["house_system"]]
    if r.get("zodiac") == "sidereal":
        items += ["=s"]
    if "aspects" in r:
        items += ["_A", r["aspects"]]
    if "objects" in r:
        items += ["_R0"] + r["objects"]
    for aspect, orb in r.get("orbs", {}).items():
        items += ["_Ao", aspect, str(orb)]
    if "switches" in r:
        items += r["switches"].split()
    if "name" in r:
        items += ["_zi", r["name"], r["location"]]
    return items + (["=oj", "-"] if json_out else r["text"].split())


def compare(a, b, where):
    if isinstance(a, dict) and isinstance(b, dict):
        assert a.keys() == b.keys(), "%s: keys %s != %s" % (where, sorted(a), sorted(b))
        for k in a:
            compare(a[k], b[k], where + "." + k)
    elif isinstance(a, list) and isinstance(b, list):
        assert len(a) == len(b), "%s: %d items != %d" % (where, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            compare(x, y, "%s[%d]" % (where, i))
    else:
        assert a == b, "%s: %r != %r" % (where, a, b)


def run_batch(option, text):
    done = subprocess.run([BINARY, option, "-"], input=text.encode(), capture_output=True, env=ENV)
    assert done.returncode == 1, "a batch with bad requests exits 1"
    lines = done.stdout.decode().splitlines()
    return [json.loads(line) for line in lines]


def main():
    requests, bad_at = make_requests()
    results = run_batch("--batch", "".join(json.dumps(r) + "\n" for r in requests))
    assert len(results) == len(requests), (len(results), len(requests))

    # The same requests as CSV: orbs have no cell form, so those give their
    # orbs as switches.
    fields = ["id", "date", "time", "zone", "place", "longitude", "latitude", "name", "location",
              "house_system", "zodiac", "objects", "aspects", "switches", "text", "colour"]
    buffer = io.StringIO()
    writer = csv.DictWriter(buffer, fieldnames=fields, lineterminator="\n")
    writer.writeheader()
    for r in requests:
        row = {k: v for k, v in r.items() if k != "orbs"}
        if "objects" in row:
            row["objects"] = " ".join(row["objects"])
        if "orbs" in r:
            row["switches"] = " ".join(["_Ao %s %s" % kv for kv in r["orbs"].items()] +
                                       [r.get("switches", "")]).strip()
        writer.writerow(row)
    csv_results = run_batch("--batch-csv", buffer.getvalue())
    assert len(csv_results) == len(requests)

    try:
        import jsonschema
        with open(SCHEMA) as f:
            validator = jsonschema.Draft7Validator(json.load(f))
        assert not validator.is_valid(BAD[7][0]), "an unknown field breaks the schema"
    except ImportError:
        validator = None
    compared = texts = 0
    for n, (request, result, csv_result) in enumerate(zip(requests, results, csv_results)):
        assert result["id"] == request["id"], (n, result)
        assert str(csv_result["id"]) == str(request["id"]), (n, csv_result)
        if n in bad_at:
            for got in (result, csv_result):
                assert "program" not in got, (n, got)
                assert got["line"] == n + 1 + (got is csv_result), (n, got)
                assert got["error"].startswith(bad_at[n]), (n, got["error"], bad_at[n])
            continue
        assert "error" not in result, (n, request, result)
        if validator:
            validator.validate(request)
        single = subprocess.run(command_line(request), capture_output=True, env=ENV)
        assert single.returncode == 0, (n, command_line(request), single.stderr)
        expected = json.loads(single.stdout)
        for got in (result, csv_result):
            assert ("text" in got) == ("text" in request), (n, request)
            if "text" in request:
                text_run = subprocess.run(command_line(request, False), capture_output=True, env=ENV)
                assert text_run.returncode == 0, (n, text_run.stderr)
                assert got["text"] == text_run.stdout.decode(), (n, request["text"])
                texts += 1
            got = {k: v for k, v in got.items() if k not in ("id", "warnings", "text")}
            compare(got, expected, "request %d" % n)
        compared += 1
    assert compared == 1000 - len(BAD)
    assert texts >= 2 * 40, texts
    assert os.listdir(".") == [], "a request wrote %s" % os.listdir(".")
    print("%d requests agree with their single runs (%d texts); %d bad ones gave errors" %
          (compared, texts // 2, len(BAD)))


main()
