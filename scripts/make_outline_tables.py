#!/usr/bin/env python3
"""Writes graphics/outline_tables.cpp: the coastline walks of the world map
and the boundary walks of the 88 constellations, both on the maps' grid of
whole degrees.

Sources (both public data):
  - Coastlines: Natural Earth 1:10m land, version 4.1.0 (public domain),
    as TopoJSON in the npm package world-atlas 2.0.2 (ISC licence,
    Copyright 2013-2019 Michael Bostock).  Installed with npm into a
    temporary directory unless --world-atlas names an unpacked copy.
  - Constellation boundaries: Roman, N. G. 1987, "Identification of a
    constellation from a position", PASP 99, 695 (the IAU boundaries of
    Delporte 1930 for the equinox B1875), catalogue VI/42 of the CDS, as the
    file constellation_data_roman87.dat shipped by Debian's python3-astropy
    (BSD-3-Clause).  --roman87 names another copy of the same file.

Run it by hand when the tables are to be made again (never in the build):
    python3 scripts/make_outline_tables.py [--world-atlas DIR] [--roman87 FILE]
It prints the figures of the tables (steps, closed walks) on standard error.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "graphics", "outline_tables.cpp")

# The regions of the world map in table order: label (colour digit and
# name), start (longitude west positive, latitude north positive).  The
# eastern half of Antarctica starts where the land's coast meets the date
# line, at the grounding line behind the Ross Ice Shelf (the data hold no
# ice shelves).
REGIONS = [
    ("5EUROPE", -31, 70), ("5ENGLAND", 6, 50), ("5IRELAND", 8, 55), ("5ICELAND", 23, 64),
    ("5SVALBARD", -11, 80), ("5MIDDLE EAST", -14, 45), ("5SARDINIA", -9, 41), ("5CRETE", -24, 35),
    ("5CYPRUS", -32, 35), ("0CASPAIN SEA", -52, 37), ("0ARAL SEA", -60, 44), ("6ASIA S", -68, 24),
    ("6JAPAN", -140, 36), ("6TAIWAN", -121, 25), ("6SRI LANKA", -80, 10), ("2PHILIPPINES", -121, 18),
    ("6SIBERIA", -131, 43), ("6RUSSIA", -145, 71), ("6SAKHALIN", -143, 54), ("6WRANGEL I.", -180, 72),
    ("6SIBERIAN I.", -137, 76), ("6SEVERNAYA", -91, 80), ("6ZEMLYA", -101, 79), ("6NOVAYA", -68, 77),
    ("4NORTH AMERICA S", 123, 49), ("0SALT LAKE", 113, 42), ("4HAWAII", 156, 20), ("4CUBA", 85, 22),
    ("4HAITI", 70, 18), ("4JAMAICA", 78, 18), ("4PUERTO RICO", 66, 18), ("4NASSAU", 78, 24),
    ("4CANADA", 67, 45), ("0GREAT LAKES", 88, 49), ("0SLAVE LAKE", 117, 61), ("0BEAR LAKE", 125, 66),
    ("0LAKE WINNIPEG", 97, 50), ("4BAFFIN I.", 90, 72), ("4VICTORIA I.", 125, 72), ("4ALASKA", 141, 70),
    ("4GREENLAND", 45, 60), ("3SOUTH AMERICA", 80, 10), ("3FALKLAND ISLANDS", 60, -51),
    ("3GALAPAGOS I.", 92, 0), ("1AFRICA", -32, 32), ("1MADAGASCAR", -49, -12),
    ("0LAKE VICTORIA", -32, 0), ("0LAKE CHAD", -14, 14), ("2AUSTRALIA", -124, -16),
    ("2NEW ZEALAND N", -173, -35), ("2NEW ZEALAND S", -174, -41), ("2TASMANIA", -145, -41),
    ("2FIJI", -178, -17), ("2NEW GUINEA", -130, 0), ("2BORNEO", -115, -4), ("2SUMATRA", -95, 6),
    ("2JAVA", -106, -6), ("2CELEBES", -120, 0), ("7ANTARCTICA W", 0, -70), ("7ANTARCTICA E", 180, -85),
]

# Two coasts belong to a larger land mass but are regions of their own:
# the walk runs from the region's start to the end given here in the stated
# direction along the land mass (1 with the land on the left, -1 against),
# and the region that owns the rest of the coast steps across the gap.
CUT_OUT = {
    "1AFRICA": ((-32.5, 29.9), 1),        # to Suez
    "3SOUTH AMERICA": ((79.5, 8.9), -1),  # to the Pacific side of Panama
}

# Inland waters the land data hold (as holes in the land); the others have
# no outline there and keep an empty path.
LAKES_FROM_HOLES = {"0CASPAIN SEA"}

# The constellations in the program's order (their IAU abbreviations).
CONSTELLATIONS = (
    "And Ant Aps Aqr Aql Ara Ari Aur Boo Cae Cam Cnc CVn CMa CMi Cap Car Cas Cen Cep Cet Cha "
    "Cir Col Com CrA CrB Crv Crt Cru Cyg Del Dor Dra Equ Eri For Gem Gru Her Hor Hya Hyi Ind "
    "Lac Leo LMi Lep Lib Lup Lyn Lyr Men Mic Mon Mus Nor Oct Oph Ori Pav Peg Per Phe Pic Psc "
    "PsA Pup Pyx Ret Sge Sgr Sco Scl Sct Ser Sex Tau Tel Tri TrA Tuc UMa UMi Vel Vir Vol Vul"
).split()

# The land data's scale and the hysteresis of the walk (degrees).
SCALE = "10m"
HYSTERESIS = 0.25

# The size (cells) of the outline of a region whose start lies as near to a
# smaller island or a larger coast as to its own.
OUTLINE_SIZE = {"2NEW GUINEA": (20, 10 ** 9), "6SRI LANKA": (0, 100), "5CYPRUS": (0, 100)}

# How near (degrees) an outline must come to a region's start to be its coast.
NEAR_DEFAULT = 2.5
NEAR = {}

# Step letters of the world map by (west, north) change.
STEP_LETTER = {(0, 1): "U", (0, -1): "D", (1, 0): "L", (-1, 0): "R",
               (1, 1): "H", (-1, 1): "E", (1, -1): "G", (-1, -1): "F"}


def install_world_atlas(directory):
    subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", "--prefix", directory,
                    "world-atlas@2.0.2"], check=True, stdout=sys.stderr)
    return os.path.join(directory, "node_modules", "world-atlas")


def find_roman87(given):
    if given:
        return given
    name = os.path.join("astropy", "coordinates", "data", "constellation_data_roman87.dat")
    for directory in sys.path + ["/usr/lib/python3/dist-packages"]:
        if os.path.isfile(os.path.join(directory, name)):
            return os.path.join(directory, name)
    sys.exit("The constellation boundaries come from python3-astropy: apt-get install python3-astropy")


# --- Coastlines --------------------------------------------------------------

def topojson_rings(path):
    """The rings of every land polygon as lists of (longitude, latitude)."""
    with open(path) as f:
        topo = json.load(f)
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)

    def ring(indexes):
        points = []
        for i in indexes:
            part = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
            points.extend(part if not points else part[1:])
        return points

    polygons = []
    for geometry in topo["objects"]["land"]["geometries"]:
        if geometry["type"] == "Polygon":
            polygons.append(geometry["arcs"])
        elif geometry["type"] == "MultiPolygon":
            polygons.extend(geometry["arcs"])
    outer, holes = [], []
    for polygon in polygons:
        outer.append(ring(polygon[0]))
        holes.extend(ring(r) for r in polygon[1:])
    return outer, holes


def on_seam(p):
    return abs(abs(p[0]) - 180.0) < 1e-6


def artificial(p, q):
    """An edge the data add where a polygon is cut at the date line or closed at the pole."""
    return (on_seam(p) and on_seam(q)) or (p[1] < -89.9 and q[1] < -89.9)


def coast_chains(rings):
    """Rings cut at their artificial edges and joined again across the date line."""
    chains = []
    for r in rings:
        pts = r[:-1] if r[0] == r[-1] else r[:]
        n = len(pts)
        cuts = [i for i in range(n) if artificial(pts[i], pts[(i + 1) % n])]
        if not cuts:
            chains.append((pts + [pts[0]], True))
            continue
        for k, c in enumerate(cuts):
            nxt = cuts[(k + 1) % len(cuts)]
            piece, i = [], (c + 1) % n
            while True:
                piece.append(pts[i])
                if i == nxt:
                    break
                i = (i + 1) % n
            if len(piece) > 1:
                chains.append((piece, False))
    closed = [c for c, is_closed in chains if is_closed]
    open_chains = [c for c, is_closed in chains if not is_closed]

    def same_across(a, b):
        return on_seam(a) and on_seam(b) and abs(a[1] - b[1]) < 1e-3

    while open_chains:
        chain = open_chains.pop(0)
        joined = True
        while joined:
            joined = False
            if same_across(chain[-1], chain[0]) and len(chain) > 2:
                break
            for k, other in enumerate(open_chains):
                if same_across(chain[-1], other[0]):
                    chain = chain + other
                    open_chains.pop(k)
                    joined = True
                    break
        closed.append(chain + [chain[0]])
    return closed


def signed_area(points):
    a = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        a += x1 * y2 - x2 * y1
    return a / 2


def unwrap(points):
    out = [points[0]]
    for x, y in points[1:]:
        px = out[-1][0]
        while x - px > 180:
            x -= 360
        while x - px < -180:
            x += 360
        out.append((x, y))
    return out


def cells_of_chain(points, hysteresis):
    """The one-degree cells (west, north) a closed chain passes, in order.

    A coordinate of the cell changes only when the coast has moved further
    than half a degree and the hysteresis from the cell's centre, so that a
    coast running along the middle between two grid lines does not jitter;
    a step across and a step up in a row become one diagonal step."""
    pts = unwrap(points)
    if abs(pts[-1][0] - pts[0][0]) > 180:
        # A coast all around a pole: the land on the left means walking
        # west around the south pole.
        south = sum(y for _, y in pts) < 0
        if (pts[-1][0] > pts[0][0]) == south:
            pts = list(reversed(pts))
    elif signed_area(pts) < 0:
        pts = list(reversed(pts))
    x0, y0 = pts[0]
    cx, cy = math.floor(x0 + 0.5), math.floor(y0 + 0.5)
    cells = [(wrap_west(-cx), cy)]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        n = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) / 0.05))
        for k in range(1, n + 1):
            x = x1 + (x2 - x1) * k / n
            y = y1 + (y2 - y1) * k / n
            if abs(x - cx) > 0.5 + hysteresis:
                cx = math.floor(x + 0.5)
            if abs(y - cy) > 0.5 + hysteresis:
                cy = math.floor(y + 0.5)
            cell = (wrap_west(-cx), cy)
            if cells[-1] != cell:
                cells.extend(connect(cells[-1], cell)[1:])
    while len(cells) > 1 and cells[-1] == cells[0]:
        cells.pop()
    return diagonals(cells)


def diagonals(cells):
    out = []
    for cell in cells:
        if len(out) >= 2:
            a, b = out[-2], out[-1]
            if (abs(west_difference(a[0], cell[0])) == 1 and abs(cell[1] - a[1]) == 1 and
                    (a[0] == b[0]) != (a[1] == b[1])):
                out[-1] = cell
                continue
        out.append(cell)
    return out


def connect(a, b):
    """Cells from a to b (both included): diagonal steps first, then straight."""
    b = (wrap_west(b[0]), b[1])
    out = [a]
    w, n = wrap_west(a[0]), a[1]
    while (w, n) != b:
        d = west_difference(w, b[0])
        dw = (d > 0) - (d < 0)
        dn = (b[1] > n) - (b[1] < n)
        w, n = wrap_west(w + dw), n + dn
        out.append((w, n))
    return out


def wrap_west(w):
    """A longitude (degrees west) brought into -179..180."""
    return 180 - (180 - w) % 360


def west_difference(a, b):
    d = (b - a) % 360
    return d - 360 if d > 180 else d


def cell_distance(c, w, n):
    return math.hypot(west_difference(c[0], w), c[1] - n)


def step_letters(cells):
    out = []
    for a, b in zip(cells, cells[1:]):
        dw = west_difference(a[0], b[0])
        out.append(STEP_LETTER[(dw, b[1] - a[1])])
    return "".join(out)


def nearest_index(cells, w, n, indexes=None):
    indexes = range(len(cells)) if indexes is None else indexes
    return min(indexes, key=lambda i: (cell_distance(cells[i], w, n), i))


def region_walks(world_atlas, scale, hysteresis):
    outer, holes = topojson_rings(os.path.join(world_atlas, "land-%s.json" % scale))
    land = [cells_of_chain(c, hysteresis) for c in coast_chains(outer)]
    water = [cells_of_chain(c, hysteresis) for c in coast_chains(holes)]
    land = [c for c in land if len(c) > 1]

    # Each region takes the outline that comes nearest to its start (the
    # largest of those about as near); one that none comes near keeps an
    # empty path.
    def nearest_outline(outlines, label, w, n):
        low, high = OUTLINE_SIZE.get(label, (0, 10 ** 9))
        fits = [k for k in range(len(outlines)) if low <= len(outlines[k]) <= high]
        distance = {k: min(cell_distance(c, w, n) for c in outlines[k]) for k in fits}
        best = min(distance.values())
        if best > NEAR.get(label, NEAR_DEFAULT):
            return None
        return max((k for k in fits if distance[k] <= best + 0.25), key=lambda k: len(outlines[k]))

    owner = {}
    for label, w, n in REGIONS:
        if label.startswith("0") and label not in LAKES_FROM_HOLES:
            continue
        kind = "water" if label.startswith("0") else "land"
        k = nearest_outline(water if kind == "water" else land, label, w, n)
        if k is not None:
            owner[label] = (kind, k)

    walks = {label: [] for label, _, _ in REGIONS}
    starts = {label: (w, n) for label, w, n in REGIONS}
    groups = {}
    for label, _, _ in REGIONS:
        if label in owner:
            groups.setdefault(owner[label], []).append(label)
    for (kind, k), labels in groups.items():
        ring = (land if kind == "land" else water)[k]
        size = len(ring)
        index = {lab: nearest_index(ring, *starts[lab]) for lab in labels}
        cut_arcs = []
        for lab in labels:
            if lab not in CUT_OUT:
                continue
            (ew, en), direction = CUT_OUT[lab]
            s = index[lab]
            # The end is looked for beyond the first steps, up to the next start.
            others = [index[o] for o in labels if o != lab and o not in CUT_OUT]
            limit = min((((o - s) * direction) % size for o in others), default=size)
            candidates = [(s + direction * d) % size for d in range(10, limit)]
            e = nearest_index(ring, ew, en, candidates)
            cut_arcs.append((s, e) if direction == 1 else (e, s))
            arc = [ring[(s + direction * d) % size] for d in range(((e - s) * direction) % size + 1)]
            walks[lab] = connect(starts[lab], arc[0]) + arc[1:]
            walks[lab] += connect(walks[lab][-1], starts[lab])[1:]
        main = sorted((o for o in labels if o not in CUT_OUT), key=lambda o: index[o])
        for j, lab in enumerate(main):
            s = index[lab]
            nxt = main[(j + 1) % len(main)]
            e = index[nxt]
            span = (e - s) % size or size
            cells = connect(starts[lab], ring[s])
            d = 0
            while d < span:
                i = (s + d) % size
                jump = next((b for a, b in cut_arcs if a == i), None)
                if jump is not None:
                    cells += connect(cells[-1], ring[jump])[1:]
                    d += (jump - i) % size
                    continue
                d += 1
                cells += connect(cells[-1], ring[(s + d) % size])[1:]
            cells += connect(cells[-1], starts[nxt])[1:]
            walks[lab] = cells
    return [(label, step_letters(walks[label]) if walks[label] else "") for label, _, _ in REGIONS]


def start_text(w, n):
    return ("+" if w >= 0 else "-") + "%03d" % abs(w) + ("+" if n >= 0 else "-") + "%02d" % abs(n)


# --- Constellations ------------------------------------------------------------

def constellation_cells(path):
    """The constellation of every one-degree cell (right ascension 0..359, declination -90..89)."""
    bands = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            lo, hi, dec, abbrev = line.split()
            bands.append((float(lo) * 15, float(hi) * 15, float(dec), abbrev))
    grid = {}
    for ra in range(360):
        for dec in range(-90, 90):
            # Boundaries at half degrees go to the cell nearer the equator's side below.
            x, y = ra + 0.5, dec + 0.49
            for lo, hi, d, abbrev in bands:
                if y >= d and lo <= x < hi:
                    grid[(ra, dec)] = abbrev
                    break
    return grid


def boundary_loops(cells):
    """Closed boundary walks around a set of cells, as lists of (M, N) grid points.

    M = 360 - right ascension, N = 90 - declination; a cell (ra, dec) spans
    right ascensions ra..ra+1 and declinations dec..dec+1.  The edges along
    the poles are not boundaries."""
    edges = {}
    for ra, dec in cells:
        # Corners in (M, N): the cell's M runs 360-ra-1 .. 360-ra, N 90-dec-1 .. 90-dec.
        m0, m1 = 360 - ra - 1, 360 - ra
        n0, n1 = 90 - dec - 1, 90 - dec
        # Each side walked clockwise as the sky map shows it (M to the right, N down).
        sides = [((ra, dec + 1), (m0, n0), (m1, n0)),   # north
                 ((ra - 1, dec), (m1, n0), (m1, n1)),   # towards smaller right ascension
                 ((ra, dec - 1), (m1, n1), (m0, n1)),   # south
                 ((ra + 1, dec), (m0, n1), (m0, n0))]   # towards larger right ascension
        for (nra, ndec), a, b in sides:
            if ndec > 89 or ndec < -90:
                continue
            if ((nra % 360), ndec) in cells:
                continue
            edges.setdefault((a[0] % 360, a[1]), []).append((b[0] - a[0], b[1] - a[1]))
    loops = []
    while edges:
        start = min(edges)
        point, raw = start, [start]
        direction = None
        while True:
            options = edges.get(point)
            if not options:
                break
            # Where two parts of a region touch at a corner, turn right.
            if direction is not None and len(options) > 1:
                options.sort(key=lambda d: -(direction[0] * d[1] - direction[1] * d[0]))
            step = options.pop(0)
            if not options:
                del edges[point]
            direction = step
            nxt = ((point[0] + step[0]) % 360, point[1] + step[1])
            last = raw[-1]
            raw.append((last[0] + step[0], last[1] + step[1]))
            point = nxt
        loops.append(raw)
    return loops


def compress(points, blank=False):
    """Walk commands for a path of unit steps (capital letters to the next grid line, small letters for the rest)."""
    out = []
    runs = []
    for a, b in zip(points, points[1:]):
        d = (b[0] - a[0], b[1] - a[1])
        if runs and runs[-1][0] == d:
            runs[-1][1] += 1
        else:
            runs.append([d, 1])
    m, n = points[0]
    for (dm, dn), count in runs:
        while count > 0:
            if dn < 0:
                cap, small, full = "U", "u", (n - 1) % 10 + 1
            elif dn > 0:
                cap, small, full = "D", "d", 10 - n % 10
            elif dm < 0:
                cap, small, full = "L", "l", (m + 599) % 15 + 1
            else:
                cap, small, full = "R", "r", 15 - (m + 600) % 15
            if full <= count:
                out.append(("b" if blank else "") + cap)
                step = full
            else:
                out.append(("b" if blank else "") + small + (str(count) if count > 1 else ""))
                step = count
            count -= step
            m += dm * step
            n += dn * step
    return "".join(out)


def straight_path(a, b):
    """Unit steps from a to b: across first, then up or down."""
    path = [a]
    while path[-1][0] != b[0]:
        path.append((path[-1][0] + (1 if b[0] > path[-1][0] else -1), path[-1][1]))
    while path[-1][1] != b[1]:
        path.append((path[-1][0], path[-1][1] + (1 if b[1] > path[-1][1] else -1)))
    return path


def label_digit(lo, hi, centre):
    if hi <= lo:
        return 5
    return max(1, min(9, 1 + int(round(8 * (centre - lo) / (hi - lo)))))


def constellation_walks(roman87):
    grid = constellation_cells(roman87)
    entries = []
    for abbrev in CONSTELLATIONS:
        cells = {c for c, a in grid.items() if a == abbrev}
        loops = boundary_loops(cells)
        # Each loop is shifted by whole turns to lie near the first one.
        walk, points = "", []
        for k, loop in enumerate(loops):
            if k:
                shift = round((points[-1][0] - loop[0][0]) / 360) * 360
                loop = [(m + shift, n) for m, n in loop]
                gap = straight_path(points[-1], loop[0])
                if len(gap) > 1:
                    walk += compress(gap, blank=True)
            else:
                start = loop[0]
            walk += compress(loop)
            points += loop
        # A figure of several parts walks back to its start unseen.
        if len(loops) > 1:
            shift = round((points[-1][0] - start[0]) / 360) * 360
            home = (start[0] + shift, start[1])
            gap = straight_path(points[-1], home)
            if len(gap) > 1:
                walk += compress(gap, blank=True)
        ms = [p[0] for p in points]
        ns = [p[1] for p in points]
        # The label stands over the middle of the figure's cells.
        cm = sum((360 - ra - 0.5) for ra, _ in cells) / len(cells)
        cn = sum((89.5 - dec) for _, dec in cells) / len(cells)
        shift = round((sum(ms) / len(ms) - cm) / 360) * 360
        dx = label_digit(min(ms), max(ms), cm + shift)
        dy = label_digit(min(ns), max(ns), cn)
        ra = (360 - start[0]) % 360
        dec = 90 - start[1]
        text = "%d%d%02d%02d%s%02d%s" % (dx, dy, ra // 15, ra % 15, "+" if dec >= 0 else "-", abs(dec), walk)
        closed = all((p[0] - start[0]) % 360 == 0 and p[1] == start[1] for p in [walk_end(text)])
        entries.append((abbrev, text, closed, len(loops)))
    return entries


def walk_end(text):
    """Where a walk ends (M, N), by the same rules the program follows."""
    ra = int(text[2:4]) * 15 + int(text[4:6])
    m, n = 360 - ra, 90 - int(text[7:9]) * (1 if text[6] == "+" else -1)
    i = 9
    while i < len(text):
        c = text[i]
        i += 1
        if c == "b":
            continue
        digits = ""
        while i < len(text) and text[i].isdigit():
            digits += text[i]
            i += 1
        if c == "U":
            count, dm, dn = (n - 1) % 10 + 1, 0, -1
        elif c == "D":
            count, dm, dn = 10 - n % 10, 0, 1
        elif c == "L":
            count, dm, dn = (m + 599) % 15 + 1, -1, 0
        elif c == "R":
            count, dm, dn = 15 - (m + 600) % 15, 1, 0
        else:
            count = max(1, int(digits or "1"))
            dm, dn = {"u": (0, -1), "d": (0, 1), "l": (-1, 0), "r": (1, 0)}[c]
        m += dm * count
        n += dn * count
    return (m, n)


# --- Output ----------------------------------------------------------------------

def cpp_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(regions, figures):
    lines = [
        "// The coastline walks of the world map and the boundary walks of the",
        "// constellations, on the maps' grid of whole degrees.",
        "// Generated by scripts/make_outline_tables.py from Natural Earth 1:10m land",
        "// (public domain) and the IAU constellation boundaries of Roman 1987",
        "// (CDS VI/42); do not edit by hand, run the script again.",
        "#include \"graphics/outline_tables.h\"",
        "",
        "const std::array<MapRegion, MAP_REGION_COUNT + 1> world_map_regions = {{",
    ]
    for label, start, path in regions:
        lines.append("    {%s, %s," % (cpp_string(label), cpp_string(start)))
        for k in range(0, max(len(path), 1), 72):
            chunk = path[k:k + 72]
            end = "}," if k + 72 >= len(path) else ""
            lines.append("     %s%s" % (cpp_string(chunk), end))
    lines.append('    {"", "", ""},')
    lines.append("}};")
    lines.append("")
    lines.append("const std::array<const char*, CONSTELLATION_FIGURE_COUNT + 1> constellation_figures = {{")
    lines.append('    "",')
    for abbrev, text, _, _ in figures:
        lines.append("    // %s" % abbrev)
        for k in range(0, len(text), 72):
            chunk = text[k:k + 72]
            end = "," if k + 72 >= len(text) else ""
            lines.append("    %s%s" % (cpp_string(chunk), end))
    lines.append("}};")
    with open(OUTPUT, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--world-atlas", help="directory of an unpacked world-atlas 2.0.2 package")
    parser.add_argument("--roman87", help="the file constellation_data_roman87.dat")
    parser.add_argument("--scale", default=SCALE)
    parser.add_argument("--hysteresis", type=float, default=HYSTERESIS)
    args = parser.parse_args()
    if args.world_atlas:
        regions = region_walks(args.world_atlas, args.scale, args.hysteresis)
    else:
        with tempfile.TemporaryDirectory(prefix="orrerium-world-atlas-") as directory:
            regions = region_walks(install_world_atlas(directory), args.scale, args.hysteresis)
    regions = [(label, start_text(w, n), path) for (label, path), (_, w, n) in zip(regions, REGIONS)]
    figures = constellation_walks(find_roman87(args.roman87))
    write_table(regions, figures)
    steps = sum(len(p) for _, _, p in regions)
    closed = sum(1 for f in figures if f[2])
    print("world map: %d regions, %d steps, %d without an outline (%s)" %
          (len(regions), steps, sum(1 for r in regions if not r[2]),
           ", ".join(r[0][1:] for r in regions if not r[2])), file=sys.stderr)
    for label, start, path in regions:
        if label in ("5ENGLAND", "5CRETE"):
            print("  %s %s %s" % (label[1:], start, path), file=sys.stderr)
    print("constellations: %d figures, %d closed, %d with more than one part (%s)" %
          (len(figures), closed, sum(1 for f in figures if f[3] > 1),
           ", ".join(f[0] for f in figures if f[3] > 1)), file=sys.stderr)


if __name__ == "__main__":
    main()
