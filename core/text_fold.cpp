/*
 * Turns a place name into a comparison key in two passes: the first replaces characters from the
 * fold table, the second drops marks and merges blanks in the folded text.
 */
#include "core/text_fold.h"

#include <algorithm>

#include "core/text_fold_table.h"
#include "core/utf8.h"

namespace {

bool is_blank_mark(char32_t c) {
    return c == '-' || c == '_' || (c >= 0x2010 && c <= 0x2014);
}

bool is_dropped_mark(char32_t c) { return c == '.' || c == '\'' || c == '`' || c == 0x2019 || c == 0x02BC; }

}  // namespace

std::string fold_place_name(std::string_view text) {
    std::string folded;
    for (size_t i = 0; i < text.size();) {
        const DecodedChar d = decode_char(text, i);
        i += static_cast<size_t>(d.length);
        const FoldEntry* end = FOLD_TABLE + FOLD_TABLE_SIZE;
        // The binary search relies on the table being sorted by code; a character without an entry
        // is copied unchanged.
        const FoldEntry* e = std::lower_bound(FOLD_TABLE, end, d.code,
                                              [](const FoldEntry& f, char32_t c) { return f.code < c; });
        if (e != end && e->code == d.code)
            folded += e->folded;
        else
            append_utf8(folded, d.code);
    }
    // The marks are looked at after folding, as the generator does: a
    // fullwidth hyphen folds to '-' first.
    std::string out;
    // A blank is only noted here and written before the next kept character, so blanks at either
    // end vanish: " st. - ives " becomes "st ives".
    bool blank = false;
    for (size_t i = 0; i < folded.size();) {
        const DecodedChar d = decode_char(folded, i);
        const std::string_view piece = std::string_view(folded).substr(i, static_cast<size_t>(d.length));
        i += static_cast<size_t>(d.length);
        if (is_dropped_mark(d.code)) continue;
        if (d.code == ' ' || is_blank_mark(d.code)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += piece;
    }
    return out;
}
