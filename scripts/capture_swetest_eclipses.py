#!/usr/bin/env python3
"""Writes tests/data/swetest_eclipses.txt: every solar and lunar eclipse of
1990-2030 as swetest lists it (swetest -solecl / -lunecl, the Swiss
Ephemeris command-line program, AGPL, from Debian's libswe packages and
data files), and those seen from London (0.1W 51.5N) with swetest's local
circumstances (-local -geopos).  Run once; the tests never run swetest.

Each line: SCOPE SOLAR|LUNAR KIND ISO-UT-OF-GREATEST MAGNITUDE SAROS
(SCOPE global or london; for london the moment and magnitude are those of
the greatest phase seen there).
"""
import os
import re
import subprocess

EPHE = "-edir/usr/share/libswe/ephe"
KINDS = {"total": "total", "annular": "annular", "ann-tot": "hybrid", "partial": "partial",
         "penumb.": "penumbral"}


def listing(switch, local):
    args = ["swetest", switch, "-b1.1.1990", "-n150", EPHE]
    if local:
        args += ["-local", "-geopos-0.1,51.5,0"]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.split("\n"):
        m = re.match(r"^(\S+)(?: non-central)?\s+(?:solar|lunar eclipse)?\s*(\d+)\.(\d+)\.(\d+)\s+(\d+):\s*(\d+):\s*([\d.]+)"
                     r"\s+(?:\S+ km\s+)?([\d.]+)/([\d.]+)\S*\s+saros (\d+/\d+)", line)
        if not m:
            continue
        kind, day, month, year, hour, minute, second, mag1, mag2, saros = m.groups()
        if int(year) > 2030:
            break
        kind = KINDS[kind]
        magnitude = mag2 if (switch == "-lunecl" and kind == "penumbral") else mag1
        moment = "%s-%02d-%02dT%02d:%02d:%04.1fZ" % (year, int(month), int(day), int(hour),
                                                    int(minute), float(second))
        rows.append((kind, moment, magnitude, saros))
    return rows


root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
with open(os.path.join(root, "tests", "data", "swetest_eclipses.txt"), "w") as out:
    out.write("# Written by scripts/capture_swetest_eclipses.py from swetest; see there.\n")
    for scope, local in (("global", False), ("london", True)):
        for switch, body in (("-solecl", "solar"), ("-lunecl", "lunar")):
            for kind, moment, magnitude, saros in listing(switch, local):
                out.write("%s %s %s %s %s %s\n" % (scope, body, kind, moment, magnitude, saros))
