#include <gtest/gtest.h>

#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "interpret/interpretation.h"
#include "output_capture.h"

namespace {

class Wrapping : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
};

std::string wrapped(int columns, std::initializer_list<const char*> phrases) {
    settings.text_columns = columns;
    OutputCapture out;
    for (const char* p : phrases) print_wrapped(p);
    print_wrapped(nullptr);
    return out.text();
}

std::string without_spaces_and_breaks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '\n') r += c;
    return r;
}

TEST_F(Wrapping, CutsAtTheLastSpaceAndIndentsContinuations) {
    struct Case {
        int columns;
        std::initializer_list<const char*> phrases;
        const char* expected;
    } cases[] = {
        // Lines hold at most columns - 1 characters.
        {20, {"aaaa bbbb cccc ddddd", "eeee"}, "aaaa bbbb cccc\n  ddddd eeee\n"},
        {20, {"aaaa bbbb cccc dddd"}, "aaaa bbbb cccc\n  dddd\n"},
        {20, {"aaaa bbbb cccc ddd"}, "aaaa bbbb cccc ddd\n"},
        // A space exactly at the limit is a cut point.
        {20, {"abcdefghijklmnopqrs", "x"}, "abcdefghijklmnopqrs\n  x\n"},
        // Empty phrases add nothing, not even a space.
        {80, {"one", "", "two"}, "one two\n"},
        // Control characters print as spaces and keep the column count true.
        {80, {"tab\there", "line\nend"}, "tab here line end\n"},
        // Flushing an empty line prints a bare line end.
        {80, {}, "\n"},
        // Columns, not bytes: "Zoë" takes three, each of "東京" two.
        {12, {"Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC abcd"}, "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC\n  abcd\n"},
        {12, {"Zo\xC3\xAB Zo\xC3\xAB Zo\xC3\xAB"}, "Zo\xC3\xAB Zo\xC3\xAB\n  Zo\xC3\xAB\n"},
        {8, {"\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC"}, "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\n  \xE4\xBA\xAC\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.columns, c.phrases), c.expected) << c.expected;
}

TEST_F(Wrapping, WordLongerThanTheLineIsBrokenAtTheLineWidth) {
    // One word that fills exactly the line stays whole.
    EXPECT_EQ(wrapped(20, {"abcdefghijklmnopqrs"}), "abcdefghijklmnopqrs\n");
    EXPECT_EQ(wrapped(20, {"abcdefghijklmnopqrstuvwxyz0123456789"}),
              "abcdefghijklmnopqrs\n  tuvwxyz0123456789\n");
    // After a cut the only space left is inside the indent.
    EXPECT_EQ(wrapped(20, {"This is", "Incomprehensibilities"}),
              "This is\n  Incomprehensibili\n  ties\n");
    EXPECT_EQ(
        wrapped(20,
                {"a", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                 "c"}),
        "a\n  bbbbbbbbbbbbbbbbb\n  bbbbbbbbbbbbbbbbb\n  bbbbbbbbbbbbbbbbb\n"
        "  bbbbbbbbbbbbbbbbb\n  bbbbb c\n");

    // A long mixed text at the smallest width: terminates, keeps every
    // character and no line reaches the width.
    const std::string word(500, 'w');
    const char* phrases[] = {"Retrograde North Node in Cancer and 4th House:", word.c_str(), "is",
                             "x", "Supercalifragilisticexpialidocious-and-then-some."};
    settings.text_columns = 20;
    OutputCapture out;
    std::string input;
    for (const char* p : phrases) {
        print_wrapped(p);
        input += p;
    }
    flush_wrapped();
    std::string text = out.text();
    EXPECT_EQ(without_spaces_and_breaks(text), without_spaces_and_breaks(input));
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 19u);
}

TEST_F(Wrapping, WidthBelowTheIndentStillEnds) {
    // Widths the switch refuses may still be set directly; wrapping must end.
    for (int columns : {0, 1, 3, -5}) {
        std::string text = wrapped(columns, {"abc defgh", "ij"});
        EXPECT_EQ(without_spaces_and_breaks(text), "abcdefghij") << columns;
    }
}

TEST_F(Wrapping, PendingLineIsClearedByReset) {
    {
        OutputCapture out;
        print_wrapped("left over");
        reset_all();
        print_wrapped("fresh");
        flush_wrapped();
        EXPECT_EQ(out.text(), "fresh\n");
    }
}

}  // namespace
