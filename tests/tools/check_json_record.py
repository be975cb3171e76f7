#!/usr/bin/env python3
"""Checks a chart written as JSON against its schema, and every chart record
in it (the top-level chart and each of "charts") against itself: the ISO
8601 times, the offset and the decimal coordinates must say what the record
as stored says (packed values, zone west positive), and the UT time what
the Julian day says.

usage: check_json_record.py CHART.json SCHEMA.json [ORRERIUM]

With ORRERIUM (the program), the top-level chart is cast again from its own
record with _qb, and every object must come back at the same longitude and
in the same house.
"""
import datetime
import json
import subprocess
import sys

import jsonschema

MOMENT = ["month", "day", "year", "time", "daylight", "zone", "longitude", "latitude", "julian_day",
          "local_time", "utc_time", "utc_offset", "utc_offset_hours", "zone_name",
          "latitude_degrees", "longitude_degrees"]
UNIX_EPOCH_JD = 2440587.5


def unpacked(x):
    """Packed hours.minutes or degrees.minutes as decimal."""
    a = abs(x)
    whole = int(a)
    return (1 if x >= 0 else -1) * (whole + (a - whole) * 100.0 / 60.0)


def offset_text(hours):
    seconds = round(hours * 3600)
    a = abs(seconds)
    text = "%s%02d:%02d" % ("-" if seconds < 0 else "+", a // 3600, a // 60 % 60)
    return text + (":%02d" % (a % 60) if a % 60 else "")


def check_record(where, c, failures):
    def fail(text):
        failures.append("%s: %s" % (where, text))

    if not c["has_moment"]:
        for k in MOMENT:
            if c[k] is not None:
                fail("%s is %r in a chart without a moment" % (k, c[k]))
        return
    if abs(c["latitude_degrees"] - unpacked(c["latitude"])) > 1e-7:
        fail("latitude_degrees %r is not the record's %r" % (c["latitude_degrees"], c["latitude"]))
    if abs(c["longitude_degrees"] + unpacked(c["longitude"])) > 1e-7:
        fail("longitude_degrees %r is not the record's %r (west positive)" % (c["longitude_degrees"], c["longitude"]))
    offset = unpacked(c["daylight"]) - unpacked(c["zone"])
    if abs(c["utc_offset_hours"] - offset) > 1e-6:
        fail("utc_offset_hours %r is not daylight - zone = %r" % (c["utc_offset_hours"], offset))
    if c["utc_offset"] != offset_text(offset):
        fail("utc_offset %r is not %r" % (c["utc_offset"], offset_text(offset)))
    if not c["local_time"].endswith(c["utc_offset"]) or not c["utc_time"].endswith("Z"):
        fail("the times %r, %r do not carry their offsets" % (c["local_time"], c["utc_time"]))
        return
    if not 1 <= c["year"] <= 9999:
        return  # Python's datetime reads years 1 to 9999 only
    local = datetime.datetime.fromisoformat(c["local_time"])
    utc = datetime.datetime.fromisoformat(c["utc_time"].replace("Z", "+00:00"))
    if local != utc:
        fail("local %s and UT %s are not one moment" % (c["local_time"], c["utc_time"]))
    jd = (utc - datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)).total_seconds() / 86400 + UNIX_EPOCH_JD
    if abs(jd - c["julian_day"]) * 86400 > 1.0:
        fail("UT %s is Julian day %.6f, the record's is %.6f" % (c["utc_time"], jd, c["julian_day"]))
    # After the Gregorian reform the record's own date and clock time.
    if (c["year"], c["month"], c["day"]) >= (1582, 10, 15):
        hours = unpacked(c["time"])
        seconds = round(hours * 3600)
        record = datetime.datetime(c["year"], c["month"], c["day"]) + datetime.timedelta(seconds=seconds)
        if local.replace(tzinfo=None) != record:
            fail("local time %s is not the record's %s" % (c["local_time"], record.isoformat()))


def packed_argument(x, positive, negative):
    return "%.9f%s" % (abs(x), positive if x >= 0 else negative)


def check_recast(chart, orrerium, failures):
    c = chart["chart"]
    if not c["has_moment"]:
        failures.append("recast: the chart has no moment")
        return
    args = [orrerium, "_qb", str(c["month"]), str(c["day"]), str(c["year"]), "%.9f" % c["time"],
            "%.9f" % c["daylight"], "%.9f" % c["zone"], packed_argument(c["longitude"], "W", "E"),
            packed_argument(c["latitude"], "N", "S"), "=oj", "-"]
    again = json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)
    if abs(again["chart"]["julian_day"] - c["julian_day"]) * 86400 > 0.01:
        failures.append("recast: Julian day %r, the record gave %r" % (again["chart"]["julian_day"], c["julian_day"]))
    mine = {o["number"]: o for o in chart["objects"]}
    for o in again["objects"]:
        m = mine.get(o["number"])
        if m is None:
            continue
        d = abs((o["longitude"] - m["longitude"] + 180.0) % 360.0 - 180.0)
        if d > 1e-5 or o["house"] != m["house"]:
            failures.append("recast: %s at %r in house %d, the JSON has %r in house %d" %
                            (o["name"], o["longitude"], o["house"], m["longitude"], m["house"]))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        chart = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.validate(chart, schema)
    failures = []
    check_record("chart", chart["chart"], failures)
    for member in chart.get("charts", []):
        check_record(member["role"], member["chart"], failures)
    if len(sys.argv) > 3:
        check_recast(chart, sys.argv[3], failures)
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
