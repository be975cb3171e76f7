/*
 * Feeds byte strings to the text output and width functions and compares the resulting bytes and
 * columns with expectations written out by hand. Text takes one of two ways out: program text may
 * hold single-byte line and degree characters, which are translated to UTF-8, while user text is
 * cleaned first, so the same bytes count as invalid there. Settings and the current column are
 * global, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "output_capture.h"

namespace {

class Utf8Text : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
};

std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

// What reaches the output and how many columns it takes: user text is
// UTF-8, the program's own characters are single bytes that UTF-8 never
// uses, and the two never merge into one character.
TEST_F(Utf8Text, TextPassesAsUtf8AndCountsDisplayColumns) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
        int columns;
    } cases[] = {
        {"two-byte letter", "Zo\xC3\xAB", "Zo\xC3\xAB", 3},
        {"wide East Asian", "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC", 4},
        {"four-byte character", "\xF0\x9F\x8C\x8D", "\xF0\x9F\x8C\x8D", 2},
        {"combining accent", "e\xCC\x81", "e\xCC\x81", 1},
        {"program line after a name", "Zo\xC3\xAB" + bytes({CHAR_VLINE}) + "\xE6\x9D\xB1",
         "Zo\xC3\xAB\xE2\x94\x82\xE6\x9D\xB1", 6},
        {"lead byte before a program line", "\xC3" + bytes({CHAR_VLINE}), "\xEF\xBF\xBD\xE2\x94\x82", 2},
        {"stray continuation", "a\x80" "b", "a\xEF\xBF\xBD" "b", 3},
        {"character cut short", "\xE6\x9D" "x", "\xEF\xBF\xBD" "x", 2},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3},
        {"C1 control", "a\xC2\x85" "b", "ab", 2},
        {"delete", "a\x7F" "b", "ab", 2},
        {"escape and bell", "a\x1b[31m\x07" "b\tc", "a[31mb\tc", 8},
        {"degree sign", "10" + bytes({CHAR_DEGREE}) + "30", "10\xC2\xB0" "30", 5},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not once per case, and the second print below leaves its
        // column in run_state.
        reset_all();
        OutputCapture out;
        print_text(c.in);
        print_char('\n');
        EXPECT_EQ(out.text(), c.out + "\n") << c.what;
        // The column count before the newline: print the text again.
        print_text(c.in);
        // Lets go of any character the output still holds back, as the newline did in the first
        // print, before the column is read.
        flush_pending_character();
        EXPECT_EQ(run_state.text_column, c.columns) << c.what;
    }
}

TEST_F(Utf8Text, ClippingCountsWideCharactersAsTwoColumns) {
    OutputCapture out;
    settings.clip_text = 1;
    settings.text_columns = 6;
    // The letter and two wide characters fill 5 columns; the third would end at 7, past the limit
    // of 6. The final b would fit in column 6 but is dropped too, while the newline still gets
    // through.
    print_text("a\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1" "b\n");
    EXPECT_EQ(out.text(), "a\xE6\x9D\xB1\xE4\xBA\xAC\n");
}

TEST_F(Utf8Text, UserTextIsCleanedOfControlsAndInvalidBytes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Zo\xC3\xAB", "Zo\xC3\xAB"},
        {"Bad\x1b[31mName\x07", "Bad[31mName"},
        {"tab\there", "tab\there"},
        {"line\nend\r", "lineend"},
        {"latin1 Zo\xEB", "latin1 Zo\xEF\xBF\xBD"},
        {bytes({'a', CHAR_VLINE, CHAR_DEGREE, 0xC0}), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"c1\xC2\x9B" "x", "c1x"},
        {"overlong \xC1\xBF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(clean_user_text(c.in), c.out) << c.in;

    OutputCapture out;
    // print_text would draw a line for this byte.
    print_user_text(bytes({'a', CHAR_VLINE}));
    EXPECT_EQ(out.text(), "a\xEF\xBF\xBD");
}

TEST_F(Utf8Text, WidthsCutAndPadByColumns) {
    const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";
    EXPECT_EQ(display_width(tokyo), 4);
    EXPECT_EQ(display_width("Zo\xC3\xAB"), 3);
    EXPECT_EQ(fit_width("Zo\xC3\xAB", 5), "Zo\xC3\xAB  ");
    EXPECT_EQ(fit_width(tokyo, 3), "\xE6\x9D\xB1 ");  // a wide character is never halved
    EXPECT_EQ(fit_width("Mercury", 3), "Mer");
    // Cutting does not pad, so a wide first character leaves nothing.
    EXPECT_EQ(cut_to_width(tokyo, 1), "");
    EXPECT_EQ(display_width(bytes({CHAR_HLINE, CHAR_HLINE, CHAR_CROSS})), 3);
}

}  // namespace
