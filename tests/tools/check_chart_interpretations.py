#!/usr/bin/env python3
"""Checks the interpretations of a chart written as JSON with =I against
its schema and against the paragraphs the same run printed (=v =a with =I).

usage: check_chart_interpretations.py CHART.json SCHEMA.json CHARTS.txt

The text's paragraphs (a line that does not begin with a blank starts one,
the indented lines under it go on with it), the chart header left out,
must be the objects' interpretation members in object order and then the
aspects' in the aspect list's order, each the paragraph's lines joined by
blanks.
"""
import json
import sys

import jsonschema


def paragraphs(text):
    found = []
    in_header = False
    for line in text.splitlines():
        # A chart header (which may wrap) runs to the next empty line.
        if line.startswith("Orrerium "):
            in_header = True
        if not line.strip():
            in_header = False
        if in_header or not line.strip():
            continue
        if line.startswith(" ") and found:
            found[-1] += " " + line.strip()
        else:
            found.append(line.strip())
    return found


def main():
    chart_path, schema_path, text_path = sys.argv[1:4]
    chart = json.load(open(chart_path, encoding="utf-8"))
    jsonschema.Draft7Validator(json.load(open(schema_path, encoding="utf-8"))).validate(chart)
    printed = paragraphs(open(text_path, encoding="utf-8").read())
    objects = [o["interpretation"] for o in chart["objects"] if "interpretation" in o]
    aspects = [a["interpretation"] for a in chart["aspects"] if "interpretation" in a]
    problems = []
    if not objects or not aspects:
        problems.append("%d objects and %d aspects interpreted" % (len(objects), len(aspects)))
    if len(aspects) != len(chart["aspects"]):
        problems.append("%d of %d aspects interpreted" % (len(aspects), len(chart["aspects"])))
    wanted = objects + aspects
    if len(printed) != len(wanted):
        problems.append("%d paragraphs printed, %d in the JSON" % (len(printed), len(wanted)))
    for n, (p, w) in enumerate(zip(printed, wanted), 1):
        if p != w:
            problems.append("paragraph %d: printed %r, in the JSON %r" % (n, p[:80], w[:80]))
    for p in problems[:10]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
