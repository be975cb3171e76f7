// Place names folded as people type them (values worked out by hand from
// the Unicode decompositions).
#include <gtest/gtest.h>

#include "core/text_fold.h"

namespace {

TEST(TextFold, CaseAccentsAndPunctuationFoldAway) {
    struct Case {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Zürich", "zurich"},
        {"ZURICH", "zurich"},
        {"St. Petersburg", "st petersburg"},
        {"Winston-Salem", "winston salem"},
        {"  New   York ", "new york"},
        {"O\u2019Higgins", "ohiggins"},
        {"İSTANBUL", "istanbul"},
        {"Straße", "strasse"},
        {"Łódź", "lodz"},
        {"Ærøskøbing", "aeroskobing"},
        {"Þórshöfn", "thorshofn"},
        {"\uFF34\uFF4F\uFF4B\uFF59\uFF4F", "tokyo"},  // fullwidth letters
        {"Москва", "москва"},
        {"Αθήνα", "αθηνα"},
        {"東京", "東京"},
        {"서울", "서울"},  // Hangul syllables are kept whole
        {"Washington, D.C.", "washington, dc"},
        {"-.'", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fold_place_name(c.text), c.folded) << c.text;
}

}  // namespace
