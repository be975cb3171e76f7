#!/usr/bin/env python3
"""Writes tests/data/swetest_events.txt: exact moments of search events found
by bisection on the positions of swetest (the Swiss Ephemeris command-line
program, AGPL, from Debian's libswe packages, with the Debian data files of
1800-2399).  Run once; the tests read the file and never run swetest.

Each line: GROUP ISO-UT DETAIL.  The groups are the searches the tests run:
  ingress    Sun entering each sign in 1850, 2026 and 2250
  quarter    Moon-Sun elongation 0, 90, 180, 270 degrees in 2026
  station    Mercury, Mars, Jupiter and Saturn stations in 2026
  aspect     Venus, Mars, Jupiter, Saturn aspects to each other in 2026
  transit    Jupiter..Pluto aspects to the natal Sun..Pluto in 2026
  return     Sun and Moon returns to their natal places in 2026
  parallel   parallels and contraparallels among Mars..Pluto in 2026
The natal chart is 11/19/1971 19:01 UT.
"""
import datetime
import os
import subprocess
import sys

EPHE = "/usr/share/libswe/ephe"
NATAL_JD = 2441274.5 + 19.0 / 24 + 1.0 / 1440  # 11/19/1971 19:01 UT
ASPECTS = [0.0, 180.0, 90.0, 120.0, 60.0]
BODY = {1: "0", 2: "1", 3: "2", 4: "3", 5: "4", 6: "5", 7: "6", 8: "7", 9: "8", 10: "9"}


def swe(jd, bodies, fmt, n=1, step=1.0):
    """Rows of numbers: for each moment, for each body, the columns of fmt."""
    out = subprocess.run(
        ["swetest", "-bj%.9f" % jd, "-ut", "-p" + "".join(BODY[b] for b in bodies), "-f" + fmt,
         "-head", "-n%d" % n, "-s%.9f" % step, "-edir" + EPHE],
        capture_output=True, text=True, check=True).stdout.split("\n")
    values = [[float(x) for x in line.split()] for line in out if line.strip()]
    return [values[i:i + len(bodies)] for i in range(0, len(values), len(bodies))]


def wht(x):
    x = (x + 180.0) % 360.0 - 180.0
    return x


def jd_of(year, month=1, day=1):
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


def iso(jd):
    t = datetime.datetime(2000, 1, 1, 12) + datetime.timedelta(days=jd - 2451545.0)
    return t.strftime("%Y-%m-%dT%H:%M:%S.") + "%02dZ" % (t.microsecond // 10000)


def crossings(start, days, step, bodies, fmt, value):
    """Moments where value(rows) crosses zero from a scan and bisection;
    value returns None where it is not defined (a jump)."""
    rows = swe(start, bodies, fmt, int(days / step) + 1, step)
    found = []
    for i in range(len(rows) - 1):
        a, b = value(rows[i]), value(rows[i + 1])
        if a is None or b is None or (a < 0) == (b < 0):
            continue
        lo, hi, flo = start + i * step, start + (i + 1) * step, a
        while hi - lo > 0.01 / 86400:
            mid = (lo + hi) / 2
            fm = value(swe(mid, bodies, fmt)[0])
            if (fm < 0) == (flo < 0):
                lo, flo = mid, fm
            else:
                hi = mid
        found.append((lo + hi) / 2)
    return found


def near(f, limit=20.0):
    """value(rows) defined only near its zero, so that wraps are no crossings."""
    def g(rows):
        v = f(rows)
        return v if abs(v) < limit else None
    return g


def main():
    lines = []
    for year in (1850, 2026, 2250):
        start = jd_of(year)
        days = jd_of(year + 1) - start
        for s in range(12):
            for t in crossings(start, days, 1.0, [1], "l", near(lambda r, s=s: wht(r[0][0] - 30 * s))):
                lines.append("ingress %s Sun %d" % (iso(t), s + 1))
    start, days = jd_of(2026), 365.0
    for angle in (0.0, 90.0, 180.0, 270.0):
        for t in crossings(start, days, 0.25, [1, 2], "l",
                           near(lambda r, a=angle: wht(r[1][0] - r[0][0] - a))):
            lines.append("quarter %s %d" % (iso(t), angle))
    for body in (3, 5, 6, 7):
        for t in crossings(start, days, 1.0, [body], "s", lambda r: r[0][0]):
            lines.append("station %s %d" % (iso(t), body))
    planets = [4, 5, 6, 7]
    for i, a in enumerate(planets):
        for b in planets[i + 1:]:
            for angle in ASPECTS:
                for sign in ((1,) if angle in (0.0, 180.0) else (1, -1)):
                    f = near(lambda r, x=angle * sign: wht(r[1][0] - r[0][0] - x), 10.0)
                    for t in crossings(start, days, 1.0, [a, b], "l", f):
                        lines.append("aspect %s %d %d %d" % (iso(t), a, b, angle))
    natal = swe(NATAL_JD, list(range(1, 11)), "l")[0]
    for q in range(1, 11):
        for e in (6, 7, 8, 9, 10):
            for angle in ASPECTS:
                for sign in ((1,) if angle in (0.0, 180.0) else (1, -1)):
                    f = near(lambda r, x=natal[q - 1][0] + angle * sign: wht(r[0][0] - x), 10.0)
                    for t in crossings(start, days, 1.0, [e], "l", f):
                        lines.append("transit %s %d %d %d" % (iso(t), e, q, angle))
    for q, step in ((1, 1.0), (2, 0.25)):
        f = near(lambda r, x=natal[q - 1][0]: wht(r[0][0] - x), 30.0)
        for t in crossings(start, days, step, [q], "l", f):
            lines.append("return %s %d" % (iso(t), q))
    slow = [5, 6, 7, 8, 9, 10]
    for i, a in enumerate(slow):
        for b in slow[i + 1:]:
            for kind, sign in ((1, -1.0), (2, 1.0)):
                f = lambda r, s=sign: r[1][0] + s * r[0][0]
                for t in crossings(start, days, 1.0, [a, b], "d", f):
                    lines.append("parallel %s %d %d %d" % (iso(t), a, b, kind))
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "tests", "data", "swetest_events.txt")
    with open(path, "w") as out:
        out.write("# Written by scripts/capture_swetest_events.py from swetest; see there.\n")
        out.write("\n".join(lines) + "\n")
    print("%d events written to %s" % (len(lines), path), file=sys.stderr)


if __name__ == "__main__":
    main()
