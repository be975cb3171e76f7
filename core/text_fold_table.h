// The per-character folding of place names (core/text_fold.h): every
// character below U+10000 whose folded form differs, sorted by code.
#pragma once

struct FoldEntry {
    unsigned code;
    const char* folded;  // UTF-8
};
extern const FoldEntry FOLD_TABLE[];
extern const unsigned FOLD_TABLE_SIZE;
