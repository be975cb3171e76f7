// The Arabic parts of the default chart, worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "chart_fixture.h"
#include "charts/arabic_parts.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "program_run.h"

namespace {

// The default chart to the second (its position list under _b0 _C):
//   Ascendant 12Cap29'31", Midheaven 13Sco31'25", 3rd cusp 14Ari16'01",
//   Nadir 13Tau31'25", Sun 26Sco47'30" (10th house, a day chart),
//   Moon 16Sag09'59", Saturn 3Gem31'57"; the Ascendant's sign is ruled by
//   Saturn.
class DefaultChartParts : public ::testing::Test {
protected:
    void SetUp() override {
        run_program_text({"orrerium", "=P"});
        settings.parts_aspects = 0;
        settings.parts_aspects_shown = 0;
    }
    std::string listing() {
        OutputCapture out;
        print_arabic_parts();
        return out.text();
    }
    // The row of a part by name, without its running number.
    std::string row(const std::string& text, const std::string& name) {
        const std::string padded = std::string(23 - name.size(), ' ') + name + " ";
        const size_t at = text.find(": " + padded);
        EXPECT_NE(at, std::string::npos) << name;
        if (at == std::string::npos) return "";
        return text.substr(at + 2, text.find('\n', at) - at - 2);
    }
};

constexpr double ARC_SECOND = 1.0 / 3600.0;

TEST_F(DefaultChartParts, FortuneByDayAndByNight) {
    // By day: Asc + Moon - Sun = 282.49194 + 256.16639 - 236.79167 = 301.86667.
    std::array<double, ARABIC_PART_COUNT> value = compute_arabic_parts();
    EXPECT_NEAR(value[0], 301.86667, 2 * ARC_SECOND);
    EXPECT_NEAR(value[1], 263.11722, 2 * ARC_SECOND);  // Spirit: Asc + Sun - Moon
    const std::string day = listing();
    EXPECT_EQ(row(day, "Fortune"), "                Fortune  1Aqu52 [ 1st] (Asc   - Sun   + Moo   Y) ");

    // By night (the Sun below the horizon): Asc + Sun - Moon = 23Sag07'02".
    chart_positions.house[OBJ_SUN] = 4;
    value = compute_arabic_parts();
    EXPECT_NEAR(value[0], 263.11722, 2 * ARC_SECOND);
    EXPECT_NEAR(value[1], 301.86667, 2 * ARC_SECOND);
    EXPECT_EQ(row(listing(), "Fortune"), "                Fortune 23Sag07 [12th] (Asc   - Sun   + Moo   Y) ");
    // A part without the night flag keeps its day value.
    EXPECT_NEAR(value[176], 236.15750, 2 * ARC_SECOND);
    // Night reversal turned off, or forced for every part.
    settings.night_parts = 1;
    EXPECT_NEAR(compute_arabic_parts()[0], 301.86667, 2 * ARC_SECOND);
    chart_positions.house[OBJ_SUN] = 10;
    settings.night_parts = -1;
    value = compute_arabic_parts();
    EXPECT_NEAR(value[0], 263.11722, 2 * ARC_SECOND);
    EXPECT_NEAR(value[176], normalize_degrees(256.16639 - 43.52361 + 63.53250), 2 * ARC_SECOND);
}

TEST_F(DefaultChartParts, ThreeMorePartsByHand) {
    const std::array<double, ARABIC_PART_COUNT> value = compute_arabic_parts();
    // Death of Siblings: Asc + (3rd cusp + 10) - Sun = 282.49194 + 24.26694 - 236.79167.
    EXPECT_NEAR(value[7], 69.96722, 2 * ARC_SECOND);
    // Travel by Water: Asc + 105 - Saturn = 282.49194 + 105 - 63.53250.
    EXPECT_NEAR(value[22], 323.95944, 2 * ARC_SECOND);
    // Destiny: Midheaven + Sun - Moon = 223.52361 + 236.79167 - 256.16639.
    EXPECT_NEAR(value[68], 204.14889, 2 * ARC_SECOND);
    // Lost Objects: Moon + Nadir - the ruler of the Ascendant's sign.
    EXPECT_NEAR(value[176], 236.15750, 2 * ARC_SECOND);
    // Two parts of one formula.
    EXPECT_EQ(value[21], value[66]);

    const std::string text = listing();
    EXPECT_EQ(row(text, "Death of Siblings"),
              "      Death of Siblings  9Gem58 [ 5th] (Asc   - Sun   +   3 & Y) ");
    EXPECT_EQ(row(text, "Travel by Water"),
              "        Travel by Water 23Aqu58 [ 1st] (Asc   - Sat   + 15Can Y) ");
    EXPECT_EQ(row(text, "Destiny"), "                Destiny 24Lib09 [ 9th] (Mid   - Moo   + Sun   Y) ");
    EXPECT_EQ(row(text, "Lost Objects"),
              "           Lost Objects 26Sco09 [10th] (Moo   - Asc D +   4   N) Hora.");
    // Every part is computed and listed once.
    EXPECT_EQ(text_lines(text).size(), 1u + ARABIC_PART_COUNT);

    // With the terms in table order the signs read A + B - C.
    settings.parts_reversed = 1;
    EXPECT_EQ(row(listing(), "Lost Objects"),
              "           Lost Objects 26Sco09 [10th] (Moo   +   4   - Asc D N) Hora.");
}

TEST_F(DefaultChartParts, OrdersCountsAndRestrictions) {
    auto names_in_order = [this] {
        std::vector<std::string> names;
        const std::vector<std::string> lines = text_lines(listing());
        for (size_t i = 1; i < lines.size(); i++) names.push_back(lines[i].substr(5, 23));
        return names;
    };
    settings.parts_mode = 'n';
    std::vector<std::string> names = names_in_order();
    ASSERT_EQ(names.size(), static_cast<size_t>(ARABIC_PART_COUNT));
    // Right-aligned in the column: compare without the padding.
    for (std::string& n : names) n.erase(0, n.find_first_not_of(' '));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    settings.parts_mode = 'z';
    const std::array<double, ARABIC_PART_COUNT> value = compute_arabic_parts();
    std::vector<std::string> by_position = names_in_order();
    std::vector<double> positions;
    for (std::string n : by_position) {
        n.erase(0, n.find_first_not_of(' '));
        for (int p = 0; p < ARABIC_PART_COUNT; p++)
            if (n == std::string(arabic_part_table[p].name).substr(0, 23)) {
                positions.push_back(value[p]);
                break;
            }
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));

    settings.parts_mode = 'f';
    std::vector<std::string> lines = text_lines(listing());
    // The formula column groups by A, then C, then B: equal first terms
    // stand together.
    std::set<std::string> finished;
    std::string current;
    for (size_t i = 1; i < lines.size(); i++) {
        const std::string a = lines[i].substr(lines[i].find("] (") + 3, 5);
        if (a != current) {
            EXPECT_EQ(finished.count(a), 0u) << a;
            finished.insert(current);
            current = a;
        }
    }

    settings.parts_mode = 1;
    settings.parts_count = 2;
    lines = text_lines(listing());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("Spirit"), std::string::npos);

    // Without the Moon, Fortune, Spirit and every part of theirs vanish.
    settings.parts_count = ARABIC_PART_COUNT;
    restrict[OBJ_MOON] = 1;
    const std::array<double, ARABIC_PART_COUNT> without = compute_arabic_parts();
    EXPECT_LT(without[0], 0.0);
    EXPECT_LT(without[1], 0.0);
    EXPECT_LT(without[2], 0.0);  // Victory: Asc + Jupiter - Spirit
    EXPECT_LT(without[176], 0.0);
    EXPECT_GE(without[22], 0.0);
    // A restricted cusp still serves while the cusps are not shown.
    restrict[OBJ_MIDHEAVEN] = 1;
    settings.include_cusps = 0;
    EXPECT_GE(compute_arabic_parts()[161], 0.0);  // Secrets: Asc + MC - dispositor of Asc
    settings.include_cusps = 1;
    EXPECT_LT(compute_arabic_parts()[161], 0.0);
}

TEST_F(DefaultChartParts, AspectFilterAndLines) {
    settings.parts_aspects = 1;
    settings.parts_aspects_shown = 5;
    const std::string text = listing();
    // Fortune is listed for the object Fortune on it, but that conjunction
    // is not printed.
    const std::vector<std::string> lines = text_lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 28), "  1:                 Fortune");
    EXPECT_EQ(lines[2].rfind(std::string(28, ' ') + " ", 0), 0u);
    EXPECT_EQ(text.find(" Con  Fort"), std::string::npos);
    // Each aspect line: the aspect, the object and the orb.
    EXPECT_NE(text.find(std::string(28, ' ') + " Sex  Nept   orb: -0:42'\n"), std::string::npos);

    // An aspect exactly at the orb is neither counted nor shown.
    reset_all();
    load_small_chart();
    restrict.fill(1);
    set_object(OBJ_SUN, 100.0, 0.0, 1.0, 1);
    for (int i = 1; i <= 12; i++) chart_positions.cusp[i] = 30.0 * (i - 1);
    chart_positions.longitude[OBJ_ASCENDANT] = 0.0;
    chart_positions.house[OBJ_SUN] = 10;
    set_object(OBJ_MOON, 11.0, 0.0, 13.0, 1);  // Fortune at 0 + 11 - 100 = 271
    set_object(5, 272.0, 0.0, 0.5, 1);
    settings.parts_count = 1;
    EXPECT_EQ(text_lines(listing()).size(), 1u);
    settings.parts_aspects = 0;
    EXPECT_EQ(text_lines(listing()).size(), 2u);
    settings.parts_aspects = 1;
    chart_positions.longitude[5] = 271.999;
    const std::vector<std::string> near = text_lines(listing());
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[2], std::string(28, ' ') + " Con  Mars   orb: +0:59'");
}

}  // namespace
