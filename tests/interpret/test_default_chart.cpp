// The interpretation of the default chart, cast by the program itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "charts/grid_lists.h"
#include "app/driver.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "program_run.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Splits wrapped text into paragraphs (a line not starting with the indent
// begins one) and checks every line against the width.
std::vector<std::string> paragraphs_of(const std::string& text, int columns) {
    std::vector<std::string> paragraphs;
    for (const std::string& line : lines_of(text)) {
        EXPECT_LT(static_cast<int>(line.size()), columns) << line;
        if (line.empty()) continue;
        if (line.rfind("  ", 0) == 0 && !paragraphs.empty()) {
            EXPECT_NE(line[2], ' ') << line;
            paragraphs.back().append(" ").append(line, 2);
        } else {
            paragraphs.push_back(line);
        }
    }
    return paragraphs;
}

// A complete paragraph ends a sentence and has no gap left by an empty text.
void expect_complete(const std::string& paragraph) {
    ASSERT_FALSE(paragraph.empty());
    char last = paragraph.back();
    EXPECT_TRUE(last == '.' || last == '!' || last == ')') << paragraph;
    EXPECT_EQ(paragraph.find(" ."), std::string::npos) << paragraph;
    EXPECT_EQ(paragraph.find("  "), std::string::npos) << paragraph;
    EXPECT_EQ(paragraph.find("%s"), std::string::npos) << paragraph;
}

// Runs the program on the default chart with the command line items given
// and returns its text without the one-line chart header (the midpoint list
// prints none).
std::string run_program(const std::vector<std::string>& items) {
    std::string text = run_program_text(items);
    if (text.rfind("Orrerium 5.41F chart for ", 0) == 0) text.erase(0, text.find('\n') + 1);
    return text;
}

class DefaultChart : public ::testing::TestWithParam<int> {
   protected:
    void TearDown() override { release_aspect_grid(); }
    std::string columns() const { return std::to_string(GetParam()); }
};

TEST_P(DefaultChart, PositionParagraphsAreComplete) {
    std::string text = run_program({"orrerium", "=I", columns(), "-v"});
    ASSERT_EQ(settings.text_columns, GetParam());
    std::vector<std::string> paragraphs = paragraphs_of(text, GetParam());
    int listed = 0;
    for (int object = OBJ_SUN; object <= OBJ_URANIAN_LAST; object++)
        if (!restrict[object] && (object < OBJ_ASCENDANT || object > OBJ_CUSP_LAST)) listed++;
    EXPECT_GE(listed, 10);
    EXPECT_EQ(static_cast<int>(paragraphs.size()), listed);
    for (const std::string& p : paragraphs) {
        expect_complete(p);
        EXPECT_NE(p.find(" House: This person's "), std::string::npos) << p;
        EXPECT_NE(p.find("in the area of life dealing with "), std::string::npos) << p;
    }
}

TEST_P(DefaultChart, AspectListParagraphsAreComplete) {
    std::string text = run_program({"orrerium", "=I", columns(), "-a"});
    std::vector<std::string> paragraphs = paragraphs_of(text, GetParam());
    // One paragraph per aspect 1..11 the list shows between objects that
    // have meanings, read from the grid of the same chart.
    ASSERT_EQ(fill_aspect_grid(0), 1);
    std::multiset<std::string> expected, printed;
    for (int q = 1; q <= OBJ_URANIAN_LAST; q++)
        for (int p = 0; p < q; p++) {
            bool cusp = (p >= OBJ_ASCENDANT && p <= OBJ_CUSP_LAST) ||
                        (q >= OBJ_ASCENDANT && q <= OBJ_CUSP_LAST);
            bool listed = !restrict[p] && !restrict[q] && p != settings.center_object &&
                          q != settings.center_object;
            int code = aspect_grid->code[p][q];
            if (listed && !cusp && code >= 1 && code <= 11)
                expected.insert(object_name[p] + " " + aspect_name[code] + " " + object_name[q] +
                                ":");
        }
    for (const std::string& p : paragraphs) printed.insert(p.substr(0, p.find(':') + 1));
    EXPECT_GE(expected.size(), 5u);
    EXPECT_EQ(printed, expected);
    for (const std::string& p : paragraphs) {
        expect_complete(p);
        EXPECT_NE(p.find(": the person's "), std::string::npos) << p;
    }
}

TEST_P(DefaultChart, MidpointParagraphsAreComplete) {
    std::string text = run_program({"orrerium", "=I", columns(), "-m"});
    std::vector<std::string> paragraphs = paragraphs_of(text, GetParam());
    int listed = 0;
    for (int object = 0; object <= OBJ_URANIAN_LAST; object++)
        if (!restrict[object] && object != settings.center_object) listed++;
    EXPECT_EQ(static_cast<int>(paragraphs.size()), listed * (listed - 1) / 2);
    for (const std::string& p : paragraphs) {
        expect_complete(p);
        EXPECT_NE(p.find(" midpoint "), std::string::npos) << p;
        EXPECT_NE(p.find("the area of life dealing with "), std::string::npos) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DefaultChart, ::testing::Values(80, 40, 20));

}  // namespace
