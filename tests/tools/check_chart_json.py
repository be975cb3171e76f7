#!/usr/bin/env python3
"""Checks a chart written as JSON against its schema and against the
position list and aspect list printed by the same run.

usage: check_chart_json.py CHART.json SCHEMA.json CHARTS.txt

Every object row, house cusp and aspect line of the text must match the
JSON value formatted the way the text shows it (nearest minute, speeds to
three decimals), and the JSON must hold no object the list does not show (but for the house
cusp objects, for which the list has too few rows).  The text must be in
the default layout (minutes, no stars).
"""
import json
import re
import sys

import jsonschema

SIGNS = ["Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"]
ORDINAL = {1: "st", 2: "nd", 3: "rd"}


def position_text(longitude):
    x = (longitude + 1.0 / 120.0) % 360.0
    sign = int(x // 30)
    degrees = x - 30 * sign
    return "%2d%s%02d" % (int(degrees), SIGNS[sign], int((degrees - int(degrees)) * 60))


def angle_text(value):
    a = abs(value) + 1.0 / 120.0
    return "%s%2d:%02d'" % ("-" if value < 0 else "+", int(a), int((a - int(a)) * 60))


def speed_text(speed):
    d = abs(speed)
    return ("%c%5.3f" if d < 9.9995 else "%c%5.2f") % ("+" if speed >= 0 else "-", d)


def house_text(house):
    return "[%2d%s]" % (house, ORDINAL.get(house if house < 4 else 0, "th"))


def orb_text(orb_degrees):
    minutes = round(orb_degrees * 60)
    return "%c%d:%02d'" % ("-" if minutes < 0 else "+", abs(minutes) // 60, abs(minutes) % 60)


ROW = re.compile(r"^(.{10}): (.{7}) ([R ]) (.{7}) .{4}(\[..(?:st|nd|rd|th)\]) .{5}(.{6})")
CUSP = re.compile(r"House cusp +(\d+): (.{7})")
ASPECT = re.compile(r"^ *\d+: +(.+?) [\[(<]...[\])>] (\w+) [\[(<]...[\])>] (.+?) +- orb: (\S+) - power: +(\S+)$")


def main():
    chart_path, schema_path, text_path = sys.argv[1:4]
    chart = json.load(open(chart_path, encoding="utf-8"))
    jsonschema.Draft7Validator(json.load(open(schema_path, encoding="utf-8"))).validate(chart)
    lines = open(text_path, encoding="utf-8").read().splitlines()
    problems = []
    by_name = {o["name"]: o for o in chart["objects"]}
    seen = set()
    cusps = {}
    aspects = []
    for line in lines:
        m = ROW.match(line)
        if m:
            name = m.group(1).strip()
            o = by_name.get(name)
            if o is None:
                problems.append("%s is listed but not in the JSON" % name)
                continue
            seen.add(name)
            want = [position_text(o["longitude"]), "R" if o["retrograde"] else " ",
                    "_______" if o["latitude"] is None else angle_text(o["latitude"]),
                    house_text(o["house"]),
                    "______" if o["speed"] is None else speed_text(o["speed"])]
            got = [m.group(2), m.group(3), m.group(4), m.group(5), m.group(6)]
            if want != got:
                problems.append("%s: list %s, JSON %s" % (name, got, want))
        for c in CUSP.finditer(line):
            cusps[int(c.group(1))] = c.group(2)
        a = ASPECT.match(line)
        if a:
            aspects.append(a.groups())
    # The list has room for only some of the house cusp objects (21..32).
    unlisted = [o["name"] for o in chart["objects"]
                if o["name"] not in seen and not 21 <= o["number"] <= 32]
    if unlisted:
        problems.append("in the JSON but not listed: %s" % unlisted)
    for h in chart["houses"]:
        if cusps.get(h["number"]) != position_text(h["longitude"]):
            problems.append("cusp %d: list %s, JSON %s" % (h["number"], cusps.get(h["number"]),
                                                           position_text(h["longitude"])))
    if len(aspects) != len(chart["aspects"]):
        problems.append("%d aspects listed, %d in the JSON" % (len(aspects), len(chart["aspects"])))
    for got, a in zip(aspects, chart["aspects"]):
        want = (a["name1"], a["abbreviation"], a["name2"], orb_text(a["orb"]), "%.2f" % a["power"])
        if tuple(got) != want:
            problems.append("aspect: list %s, JSON %s" % (got, want))
    if not seen or not aspects or len(cusps) != 12:
        problems.append("the text holds no position list or no aspect list")
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ok: %d objects, 12 cusps, %d aspects" % (len(seen), len(aspects)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
