#!/usr/bin/python3
"""Writes core/text_fold_table.cpp, the per-character folding of place names
(see scripts/text_fold.py), from the Unicode character database of this
Python (Debian's /usr/bin/python3, the one scripts/make_atlas.py runs on).
Run by hand only, and then scripts/make_atlas.py, so that the atlas keys
and the program fold alike:
    scripts/make_fold_table.py [TARGET]
"""
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from text_fold import fold_char  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET = os.path.join(ROOT, "core", "text_fold_table.cpp")


def c_string(text):
    # Octal escapes take at most three digits, so none runs into the next.
    return '"' + "".join("\\%03o" % b if b >= 0x80 or b < 0x20 or b in (0x22, 0x5C) else chr(b)
                         for b in text.encode("utf-8")) + '"'


def main():
    rows = []
    for code in range(0x10000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        c = chr(code)
        folded = fold_char(c)
        if folded != c:
            rows.append((code, folded))
    target = sys.argv[1] if len(sys.argv) > 1 else TARGET
    with open(target + ".tmp", "w", encoding="ascii", newline="\n") as out:
        out.write("// Made by scripts/make_fold_table.py from the Unicode character database\n")
        out.write("// %s: each character whose folded form differs, and that form.\n" %
                  unicodedata.unidata_version)
        out.write('#include "core/text_fold_table.h"\n\n')
        out.write("const FoldEntry FOLD_TABLE[] = {\n")
        for code, folded in rows:
            out.write("    {0x%04X, %s},\n" % (code, c_string(folded)))
        out.write("};\n\nconst unsigned FOLD_TABLE_SIZE = %d;\n" % len(rows))
    os.replace(target + ".tmp", target)
    print("%s: %d characters" % (target, len(rows)))


if __name__ == "__main__":
    main()
