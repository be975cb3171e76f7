#!/usr/bin/env python3
"""Checks the JSON Lines of a search's events against their schema and
against the text listing printed by the same run.

usage: check_search_events.py EVENTS.jsonl SCHEMA.json LISTING.txt

Every line must be a JSON object valid under the schema; the records'
"text" members must be the listing's lines, one for one and in order; and
each record's own values must say what its line says: the date and minute
on the clock (from the Julian day and the offset, worked out here), the
names and signs of its objects, the azimuth or altitude of a horizon event.
UT, local time and Julian day must agree with each other to the second.
A line of a list by influence (=T, =D) has no moment of its own: its rank,
orb and power must be the line's, its orb the arc of its two longitudes
from the aspect's angle, and the moment the one its header shows. With =I
the lines printed under an event's line, their wrapping undone, must be
the record's interpretation. The listing must be in the default layout
(American dates, 12-hour clock).
"""
import datetime
import json
import math
import re
import sys

import jsonschema

MOMENT = re.compile(r"(\d+)/ ?(\d+)/(-?\d+) +(\d+):(\d\d)(?::\d\d)?(am|pm)")
UNIX_EPOCH_JD = 2440587.5
# The angles of the aspects by number, worked out by hand (a circle divided).
ASPECT_ANGLE = {1: 0.0, 2: 180.0, 3: 90.0, 4: 120.0, 5: 60.0, 6: 150.0, 7: 30.0, 8: 45.0,
                9: 135.0, 10: 72.0, 11: 144.0, 12: 36.0, 13: 360.0 / 7, 14: 40.0, 15: 80.0,
                16: 720.0 / 7, 17: 1080.0 / 7, 18: 160.0}


def parse_time(text):
    text = text.replace("Z", "+00:00")
    return datetime.datetime.fromisoformat(text)


def clock_of(julian_day, offset_text):
    sign = 1 if offset_text[0] == "+" else -1
    hours, minutes = int(offset_text[1:3]), int(offset_text[4:6])
    offset = sign * (hours * 60 + minutes)
    local_minutes = (julian_day - UNIX_EPOCH_JD) * 1440.0 + offset
    whole = math.floor(local_minutes + 1e-7)
    day = datetime.datetime(1970, 1, 1) + datetime.timedelta(minutes=whole)
    return day


def angle_minutes(value):
    whole = int(value)
    return "%3d:%02d'" % (whole, int(60.0 * (value - whole)))


INFLUENCE = ("transit_influence", "aspect_influence")
RANKED = re.compile(r"^ *(\d+): ")
MONTH_ABBREVIATION = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                      "Nov", "Dec"]


def unwrapped(lines):
    """The running text of wrapped lines: lines joined by a blank, the
    paragraphs (parted by empty lines) by a newline."""
    paragraphs, words = [], []
    for line in lines:
        if line.strip():
            words.append(line.strip())
        elif words:
            paragraphs.append(" ".join(words))
            words = []
    if words:
        paragraphs.append(" ".join(words))
    return "\n".join(paragraphs)


def header_moment(at):
    """The local moment as the chart header shows it: "Jan  1, 2026 11:59pm"."""
    hour = at.hour % 12 or 12
    return "%s %2d, %d %2d:%02d%s" % (MONTH_ABBREVIATION[at.month - 1], at.day, at.year, hour,
                                      at.minute, "pm" if at.hour >= 12 else "am")


def separation(a, b):
    return abs((a - b + 180) % 360 - 180)


def check_influence(record, line, problems, where):
    m = RANKED.match(line)
    if not m or int(m.group(1)) != record["rank"]:
        problems.append("%s: rank %r is not the line's %r" % (where, record["rank"], line))
        return
    orb = abs(record["orb"]) + 1.0 / 7200.0
    shown = "- %s%2d:%02d' - power:%6.2f" % ("app" if record["applying"] else "sep", int(orb),
                                              int((orb - int(orb)) * 60), record["power"])
    if shown not in line:
        problems.append("%s: %r not in %r" % (where, shown, line))
    if (record["orb"] < 0) != record["applying"]:
        problems.append("%s: a negative orb is an applying one" % where)
    first = record["objects"][0]
    second = record["natal"] if record["event"] == "transit_influence" else record["objects"][1]
    if not settings_parallel(record):
        arc = abs(separation(first["longitude"], second["longitude"]) - ASPECT_ANGLE[record["aspect"]])
        if abs(arc - abs(record["orb"])) > 1.0 / 60.0 + 1e-6:
            problems.append("%s: the longitudes are %.4f from the aspect, the orb %r" % (where, arc, record["orb"]))


def settings_parallel(record):
    return record["aspect_name"] in ("Parallel", "Contraparallel")


def check(record, line, problems, where):
    if record["text"] != line:
        problems.append("%s: text %r is not the listing's line %r" % (where, record["text"], line))
        return
    if record["event"] in INFLUENCE:
        check_influence(record, line, problems, where)
    utc = parse_time(record["utc_time"])
    local = parse_time(record["local_time"])
    if abs((utc - local).total_seconds()) > 0.5:
        problems.append("%s: UT and local time are not the same moment" % where)
    if local.utcoffset() != parse_time("2000-01-01T00:00:00" + record["utc_offset"]).utcoffset():
        problems.append("%s: local time not at the stated offset" % where)
    unix = (record["julian_day"] - UNIX_EPOCH_JD) * 86400.0
    if abs(utc.timestamp() - unix) > 0.51:
        problems.append("%s: Julian day %r is not %s" % (where, record["julian_day"], record["utc_time"]))
    if record["event"] in INFLUENCE:
        rest = line[RANKED.match(line).end():]
    else:
        m = MOMENT.search(line)
        if not m:
            problems.append("%s: no date and time in %r" % (where, line))
            return
        month, day, year, hour, minute = (int(m.group(i)) for i in range(1, 6))
        hour = hour % 12 + (12 if m.group(6) == "pm" else 0)
        shown = (year, month, day, hour, minute)
        at = clock_of(record["julian_day"], record["utc_offset"])
        if shown != (at.year, at.month, at.day, at.hour, at.minute):
            problems.append("%s: the line shows %r, the record's moment is %s" % (where, shown, at))
        # Names and signs in the order the line shows them.
        rest = line[m.end():]
    wanted = []
    objects = record.get("objects", [])
    natal = record.get("natal")
    for o in objects:
        wanted.append(o["name"])
        if o["sign"] is not None:
            wanted.append(o["sign_name"][:3])
            # The sign is the listing's, which takes a straight line within
            # the step: at a boundary (a sign change shows the sign left)
            # the exact longitude may lie just beyond it.
            boundary = o["longitude"] is not None and min(
                abs((o["longitude"] - 30 * (o["sign"] - 1 + edge) + 180) % 360 - 180)
                for edge in (0, 1)) < 0.1
            if o["longitude"] is not None and not boundary and \
                    int(o["longitude"] // 30) + 1 != o["sign"]:
                problems.append("%s: longitude %r is not in sign %r" % (where, o["longitude"], o["sign"]))
    if record["event"] in ("aspect", "parallel", "contraparallel", "aspect_influence") and len(objects) == 2:
        # "Moon (Pis) Con (Pis) Pallas": the second object's sign before its name.
        wanted = [objects[0]["name"], objects[0]["sign_name"][:3], objects[1]["sign_name"][:3],
                  objects[1]["name"]]
    if record["event"] == "aspect" and len(objects) == 2:
        # At the exact moment the two longitudes are the aspect's angle apart.
        separation = abs((objects[0]["longitude"] - objects[1]["longitude"] + 180) % 360 - 180)
        if abs(separation - ASPECT_ANGLE[record["aspect"]]) > 0.01:
            problems.append("%s: separation %.5f is not the aspect's angle" % (where, separation))
    if natal:
        wanted += ["natal", natal["sign_name"][:3], natal["name"]]
    if record["event"] == "sign_change":
        wanted.append(record["new_sign_name"][:3])
    if "azimuth" in record:
        wanted.append(angle_minutes(record["azimuth"]))
    if "altitude" in record:
        a = abs(record["altitude"]) + 1.0 / 120.0
        wanted.append("%s%2d:%02d'" % ("-" if record["altitude"] < 0 else "+", int(a), int((a - int(a)) * 60)))
    position = 0
    for w in wanted:
        found = rest.find(w, position)
        if found < 0:
            problems.append("%s: %r not found in order in %r" % (where, w, line))
            return
        position = found + len(w)


def main():
    events_path, schema_path, text_path = sys.argv[1:4]
    validator = jsonschema.Draft7Validator(json.load(open(schema_path, encoding="utf-8")))
    records = []
    for number, line in enumerate(open(events_path, encoding="utf-8").read().splitlines(), 1):
        record = json.loads(line)
        validator.validate(record)
        records.append(record)
    listing = [l for l in open(text_path, encoding="utf-8").read().splitlines() if l.strip()]
    problems = []
    if records and records[0]["event"] in INFLUENCE:
        # The list's header (the charts and the moment looked at) comes
        # before its first ranked line.
        header = []
        while listing and not RANKED.match(listing[0]):
            header.append(listing.pop(0))
        at = parse_time(records[0]["local_time"])
        if records[0]["event"] == "transit_influence" and \
                not any(header_moment(at) in h for h in header):
            problems.append("header %r does not show the moment %s" % (header, header_moment(at)))
        if any(r["julian_day"] != records[0]["julian_day"] for r in records):
            problems.append("the lines of one list have different moments")
    at = 0
    for n, record in enumerate(records, 1):
        where = "record %d" % n
        if at >= len(listing):
            problems.append("%s: beyond the listing's %d lines" % (where, len(listing)))
            break
        check(record, listing[at], problems, where)
        at += 1
        # The interpretation printed under the line (=I): the following
        # lines up to the next record's line.
        following = []
        while at < len(listing) and (n == len(records) or listing[at] != records[n]["text"]):
            following.append(listing[at])
            at += 1
        if unwrapped(following) != record.get("interpretation", ""):
            problems.append("%s: the lines under it %r are not its interpretation %r" %
                            (where, following[:3], record.get("interpretation")))
    for p in problems[:20]:
        print(p)
    if not records:
        print("no records")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
