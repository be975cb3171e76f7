#!/usr/bin/env python3
"""Writes tests/data/swetest_sidereal.txt: the Sun's sidereal longitude under
named sidereal modes of the Swiss Ephemeris (swetest -sidN, AGPL, Debian's
libswe packages and data files of 1800-2399) at a few moments.  Run once;
the tests read the file and never run swetest.

Each line: MODE-NUMBER MODE-NAME-AS-TYPED DAY.MONTH.YEAR HH:MM(UT) LONGITUDE
"""
import os
import subprocess

MODES = [(0, "Fagan-Bradley"), (1, "lahiri"), (3, "Raman"), (5, "KRISHNAMURTI"),
         (17, "Galact. Center = 0 Sag"), (27, "true citra")]
MOMENTS = [("20.3.2026", "12:00"), ("1.1.1900", "06:30"), ("15.8.2150", "23:15")]

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
with open(os.path.join(root, "tests", "data", "swetest_sidereal.txt"), "w") as out:
    out.write("# Written by scripts/capture_swetest_sidereal.py from swetest; see there.\n")
    for number, name in MODES:
        for date, clock in MOMENTS:
            value = subprocess.run(
                ["swetest", "-b" + date, "-ut" + clock, "-p0", "-sid%d" % number, "-fl", "-head",
                 "-edir/usr/share/libswe/ephe"], capture_output=True, text=True,
                check=True).stdout.split()[0]
            out.write("%d|%s|%s|%s|%s\n" % (number, name, date, clock, value))
