"""The folding of place names that the atlas keys and the program's look-up
share: each character is decomposed (NFKD), stripped of combining marks and
case-folded, one character at a time; then hyphens become blanks, full
stops and apostrophes go, and runs of blanks become one.  Characters above
U+FFFF and the Hangul syllables are kept as they are.

scripts/make_fold_table.py writes the per-character part as the C++ table
core/text_fold_table.cpp; core/text_fold.cpp does the rest the same way.
"""
import unicodedata

# Mapped to a blank, and dropped, after the per-character folding.
BLANKS = "-\u2010\u2011\u2012\u2013\u2014_"
DROPPED = ".'\u2019\u02bc`"
# Letters that no decomposition takes to a Latin base letter.
LETTERS = {"ø": "o", "æ": "ae", "œ": "oe", "ł": "l", "đ": "d", "ħ": "h", "ı": "i",
           "ŧ": "t", "þ": "th", "ð": "d", "ŀ": "l"}


def fold_char(c):
    code = ord(c)
    if code > 0xFFFF or 0xAC00 <= code <= 0xD7A3:
        return c
    text = c
    for _ in range(2):
        text = unicodedata.normalize("NFKD", text)
        text = "".join(x for x in text if not unicodedata.combining(x)).casefold()
    return "".join(LETTERS.get(x, x) for x in text)


def fold(text):
    out = "".join(fold_char(c) for c in text)
    out = "".join(" " if c in BLANKS else c for c in out if c not in DROPPED)
    return " ".join(x for x in out.split(" ") if x)
