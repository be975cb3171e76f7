#!/usr/bin/env python3
"""Writes tests/data/swetest_sun_rise.txt: the Sun's rising and setting by the
almanac's definition (upper limb, standard refraction) from swetest -rise
(the Swiss Ephemeris command-line program, AGPL, from Debian's libswe
packages and data files) for one local day at four places.  Run once; the
tests never run swetest.

Each line: EAST-LONGITUDE LATITUDE ZONE(hours west) MONTH DAY YEAR RISE-UT SET-UT
"""
import datetime
import os
import subprocess

PLACES = [(-122.33, 47.6, 8, 6, 21, 2026), (-78.47, -0.18, 5, 3, 20, 2026),
          (10.75, 60.0, -1, 12, 21, 2026), (18.4, -33.9, -2, 9, 22, 2026)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "tests", "data", "swetest_sun_rise.txt"), "w") as out:
        out.write("# Written by scripts/capture_swetest_sun_rise.py from swetest; see there.\n")
        for lon, lat, zone, month, day, year in PLACES:
            start = datetime.datetime(year, month, day) + datetime.timedelta(hours=zone)
            line = subprocess.run(
                ["swetest", "-rise", "-p0", start.strftime("-b%d.%m.%Y"), start.strftime("-ut%H:%M"),
                 "-geopos%s,%s,0" % (lon, lat), "-n1", "-edir/usr/share/libswe/ephe"],
                capture_output=True, text=True, check=True).stdout.strip().split("\n")[-1].split()
            # rise DD.MM.YYYY HH:MM:SS.s set DD.MM.YYYY HH:MM:SS.s dt = ...
            def iso(date, clock):
                d, m, y = date.split(".")
                return "%s-%s-%sT%sZ" % (y, m, d, clock)
            out.write("%s %s %d %d %d %d %s %s\n" % (lon, lat, zone, month, day, year,
                                                     iso(line[1], line[2]), iso(line[4], line[5])))


if __name__ == "__main__":
    main()
