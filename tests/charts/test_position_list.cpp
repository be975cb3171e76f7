/*
 * Checks the printed position list as exact text and its totals as numbers. Most tests start from
 * one small chart, change a few global settings or objects, print into a captured string through
 * the fixture, and compare whole rows or fixed columns. The totals test calls position_statistics
 * directly and recounts from the same globals. The last two tests use no fixture: they drive the
 * program with command-line items and run_chart, so reading a file and casting a chart are
 * exercised along with the printing. The state is global, so each test begins with reset_all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "chart_fixture.h"
#include "charts/position_list.h"
#include "core/records.h"
#include "core/text_output.h"
#include "app/driver.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

class PositionList : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests overwrite settings, restrict and chart_positions without putting them back,
        // and rely on this reset and reload for a known start.
        reset_all();
        load_small_chart();
    }
    // One run's text: the header prints again as at the start of every run.
    std::string listing() {
        // Several tests print twice and index rows by counting from the header, so a header
        // skipped on the second call would shift the row numbers they use.
        run_state.header_printed = 0;
        run_state.chart_printed = 0;
        // The capture has to exist before the printing starts, and its text is taken before it
        // goes out of scope.
        OutputCapture out;
        print_position_list();
        return out.text();
    }
};

TEST_F(PositionList, MinutesLayoutMatchesTheHandWorkedText) {
    EXPECT_EQ(listing(), small_chart_position_list());
}

TEST_F(PositionList, SecondsLayoutShowsDecansInsteadOfTheCuspColumn) {
    // The decan column can be worked by hand: each sign splits into three parts of 10 degrees, and
    // the distance into the part is tripled. The Sun at 26Sco30 is 6.5 degrees into the third
    // part, giving 19.5, or 19Can30. Positions exactly on a boundary belong to the part that
    // starts there: Mars at 10Can00 and Venus at 20Pis00 both give 0Sco00.
    run_state.seconds = settings.show_seconds = 1;
    const std::string expected = std::string(SMALL_CHART_HEADER) +
        "Body         Location  Ret. Latitude Rul. House Rul.  Velocity\n"
        "Sun       : 26Sco30'00\"   + 0:00'01\" (-) [10th] [--] +1.0138000 Decan: 19Can30\n"
        "Moon      : 10Ari15'00\"   - 4:30'00\" (-) [ 3rd] [--] +13.200000 Decan:  0Leo45\n"
        "Mercury   : 25Vir00'00\" R + 2:00'00\" (R) [ 8th] [-R] -0.5000000 Decan: 15Tau00\n"
        "Venus     : 20Pis00'00\"   + 1:15'00\" (e) [ 2nd] [Re] +0.0000000 Decan:  0Sco00\n"
        "Mars      : 10Can00'00\"   + 0:45'00\" (d) [ 6th] [-d] +10.000000 Decan:  0Sco00\n";
    EXPECT_EQ(listing(), expected);
}

TEST_F(PositionList, StarsFollowInDisplayOrderAndCountInTheTotals) {
    settings.stars_mode = 1;
    // Arguments are object, longitude, latitude, velocity and house. Stars are numbered 41 above
    // their star number, so object 46 is star 5. Longitude 69.78 is 9.78 degrees into Gemini, and
    // 0.78 of a degree is 46.8 minutes, printed rounded as 9Gem47.
    set_object(46, 69.78, -5.47, 0.0, 5);   // Aldebaran, star 5
    set_object(57, 104.1, -39.6, 0.0, 6);   // Sirius, star 16
    const std::string text = listing();
    const std::string stars =
        "Aldebaran :  9Gem47   - 5:28'     [ 5th]       alTau  Star # 5:  0.85\n"
        "Sirius    : 14Can06   -39:36'     [ 6th]       alCMa  Star #16: -1.46\n";
    // Guards the subtraction below: on a shorter text the unsigned difference would wrap and
    // substr would throw instead of reporting a plain failure.
    ASSERT_GE(text.size(), stars.size());
    EXPECT_EQ(text.substr(text.size() - stars.size()), stars);
    const std::string blank(52, ' ');
    // The totals stand to the right of 52 blank columns because these rows have no object left to
    // show. Five planets and two stars make 7. Water, for instance, has Mars and Sirius cardinal,
    // the Sun fixed and Venus mutable, hence 2 1 1 4.
    EXPECT_NE(text.find(blank + "     Car Fix Mut TOT   +: 2\n"), std::string::npos);
    EXPECT_NE(text.find(blank + "  Air  0   0   1   1   N: 5\n"), std::string::npos);
    EXPECT_NE(text.find(blank + "  Wat  2   1   1   4   A: 3\n"), std::string::npos);
    EXPECT_NE(text.find(blank + "  TOT  3   1   3   7   D: 4\n"), std::string::npos);
    EXPECT_NE(text.find(blank + "                       <: 5\n"), std::string::npos);

    run_state.seconds = settings.show_seconds = 1;
    // The seconds layout puts three more blanks before the star's short name than the minutes
    // layout does.
    EXPECT_NE(listing().find("[ 5th]          alTau  Star # 5:  0.85\n"), std::string::npos);

    // A display order chosen by the star computation: Sirius first.
    run_state.seconds = settings.show_seconds = 0;
    // Maps display position to star: position 1 holds star 16 and positions 2 to 16 hold stars 1
    // to 15. The number printed is the position, so Aldebaran, star 5, now shows as # 6 and Sirius
    // as # 1.
    for (int p = 1; p <= 16; p++) star_order[p] = p == 1 ? 16 : p - 1;
    const std::string ordered = listing();
    const std::string reordered =
        "Sirius    : 14Can06   -39:36'     [ 6th]       alCMa  Star # 1: -1.46\n"
        "Aldebaran :  9Gem47   - 5:28'     [ 5th]       alTau  Star # 6:  0.85\n";
    EXPECT_EQ(ordered.substr(ordered.size() - reordered.size()), reordered);
}

TEST_F(PositionList, OnlyThePlanetsLeaveTheLowerRowsBlank) {
    // Adds the five outer planets to the five already in the chart, at 181 to 301 degrees, so that
    // exactly rows 1 to 10 hold an object.
    for (int k = 6; k <= 10; k++) set_object(k, 30.0 * k + 1.0, 0.0, 0.1, 1);
    const auto lines = text_lines(listing());
    // Header (2 lines), column header, then rows 1..20.
    ASSERT_EQ(lines.size(), 23u);
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                           "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    // Row 1 is lines[3], after two header lines and the column header. A search with rfind from
    // position 0 succeeds just when the line starts with the name.
    for (int row = 1; row <= 10; row++)
        EXPECT_EQ(lines[2 + row].rfind(names[row - 1], 0), 0u) << lines[2 + row];
    // The rows go on to 20 because the right-hand side still has text to print; the object part,
    // 52 columns wide, must be filled with blanks to keep that text aligned.
    for (int row = 11; row <= 20; row++) EXPECT_EQ(lines[2 + row].substr(0, 52), std::string(52, ' '));
}

TEST_F(PositionList, MoreThanTwentyOneObjectsShowTheFirstAndTheTwelfthCusp) {
    for (int k = 6; k <= 20; k++) set_object(k, 3.0 * k, 0.0, 0.1, 1);
    // A zero in restrict lists the object. With the cusps released there are 32 objects, but rows
    // 22 to 31 are expected to be dropped.
    for (int k = 21; k <= 32; k++) restrict[k] = 0;
    const auto lines = text_lines(listing());
    // Header, column header, rows 1..21, row 32.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[3 + 20].rfind("Ascendant : ", 0), 0u);
    // A width of exactly 52 shows that nothing follows the object part on this row, not even
    // trailing blanks.
    EXPECT_EQ(lines[3 + 20].size(), 52u);
    EXPECT_EQ(lines[24].rfind("12th Cusp : ", 0), 0u);
    EXPECT_EQ(lines[24].size(), 52u);
    const std::string text = listing();
    // These names belong to the dropped rows. "2nd Cusp" is no part of "12th Cusp", so the row
    // that stays cannot cause a false match.
    for (const char* hidden : {"2nd Cusp", "Midheaven", "11th Cusp"})
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    // Cusps have no latitude, dignity or velocity.
    EXPECT_EQ(lines[23], "Ascendant :  1Aqu15   _______     [ 1st]      ______");
}

TEST_F(PositionList, UranianRowsCarryTheirNumbers) {
    settings.include_uranians = 1;
    // Longitude 123.0 is 3 degrees into Leo. Object 35 prints as number 3, so the numbering starts
    // from object 33.
    set_object(35, 123.0, 0.5, 0.01, 6);  // Zeus
    const auto lines = text_lines(listing());
    EXPECT_EQ(lines.back(), "Zeus      :  3Leo00   + 0:30' (R) [ 6th] [--] +0.010  Uranian #3");
}

TEST_F(PositionList, MoonMotionIsUnknownWithoutTheLibrary) {
    settings.use_ephemeris = 0;
    // The Node is the control case: its stored velocity prints under both settings, while the
    // Moon's stored 13.2 gives way to underscores when use_ephemeris is 0.
    set_object(16, 100.5, 0.0, -0.053, 6);  // Node, shown with or without the library
    // The velocity of 360.0 must not reach the page: Fortune's row has underscores for both
    // latitude and velocity.
    set_object(18, 200.0, 0.0, 360.0, 9);   // Fortune
    const std::string text = listing();
    EXPECT_NE(text.find("Moon      : 10Ari15   - 4:30' (-) [ 3rd] [--] ______  -  House cusp  2"),
              std::string::npos);
    EXPECT_NE(text.find("Node      : 10Can30 R + 0:00' (-) [ 6th] [e-] -0.053"), std::string::npos);

    // The positions stay untouched between the two listings, so the Moon's velocity reappears
    // because of this setting alone.
    settings.use_ephemeris = 1;
    const std::string with_library = listing();
    EXPECT_NE(with_library.find("Moon      : 10Ari15   - 4:30' (-) [ 3rd] [--] +13.20"), std::string::npos);
    EXPECT_NE(with_library.find("Node      : 10Can30 R + 0:00' (-) [ 6th] [e-] -0.053"), std::string::npos);
    EXPECT_NE(with_library.find("Fortune   : 20Lib00   _______ (-) [ 9th] [e-] ______"), std::string::npos);
}

TEST_F(PositionList, VelocitiesKeepTheirWidthAtTheDecimalChange) {
    struct Case {
        double degrees;
        const char* minutes_text;
        const char* seconds_text;
    } cases[] = {
        {9.9994, "+9.999", "+9.9994000"},
        {9.99961, "+10.00", "+9.9996100"},
        {10.0, "+10.00", "+10.000000"},
        {-12.346, "-12.35", "-12.346000"},
        {0.0, "+0.000", "+0.0000000"},
    };
    // The field is 6 columns wide with minutes and 10 with seconds, sign included, so a decimal is
    // given up once the rounded number needs two digits before the point. 9.99961 would round to
    // 10.000 at three decimals, one column too many, and prints as 10.00; at seven decimals it is
    // still below ten.
    for (const auto& c : cases) {
        set_object(2, 10.25, -4.5, c.degrees, 3);
        run_state.seconds = 0;
        const auto lines = text_lines(listing());
        // lines[4] is the Moon's row, and its velocity starts at column 46.
        EXPECT_EQ(lines[4].substr(46, 6), c.minutes_text) << c.degrees;
        run_state.seconds = 1;
        const auto seconds_lines = text_lines(listing());
        // The start moves from 46 to 53 because seconds add four characters to the longitude and
        // three to the latitude.
        EXPECT_EQ(seconds_lines[4].substr(53, 10), c.seconds_text) << c.degrees;
    }
}

TEST_F(PositionList, CountsAgreeForAnyChart) {
    // A fixed seed makes the fifty charts the same on each run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition here. The low bits of such a generator repeat
        // quickly, so the next line drops the lowest eight.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int trial = 0; trial < 50; trial++) {
        for (int k = 0; k <= OBJECT_LAST; k++) {
            // Hides about a third of the objects. Longitudes run from 0.00 to 359.99 and houses
            // from 1 to 12, drawn independently, so a house need not fit its longitude.
            restrict[k] = next() % 3 == 0;
            chart_positions.longitude[k] = (next() % 36000) / 100.0;
            chart_positions.house[k] = static_cast<int>(next() % 12) + 1;
        }
        // Alternates between objects 0 and 1 as the centre, which is left out of the counts even
        // when it is not restricted.
        settings.center_object = trial % 2;
        const PositionStatistics s = position_statistics();
        int listed = 0, cusps = 0;
        for (int k = 0; k <= OBJECT_LAST; k++) {
            if (restrict[k] || k == settings.center_object) continue;
            listed++;
            // Objects 21 to 32 are the cusps. They count towards signs, elements and modes but not
            // towards houses or hemispheres, which is why the sums below are compared with either
            // total or bodies.
            if (k >= 21 && k <= 32) cusps++;
        }
        EXPECT_EQ(s.total, listed);
        EXPECT_EQ(s.positive + s.negative, s.total);
        EXPECT_EQ(s.bodies, listed - cusps);
        EXPECT_EQ(s.upper + s.lower, s.bodies);
        EXPECT_EQ(s.eastern + s.western, s.bodies);
        int signs = 0, houses = 0, cells = 0, elements = 0, modes = 0, house_modes = 0;
        for (int i = 1; i <= 12; i++) signs += s.sign[i], houses += s.house[i];
        for (int e = 0; e < 4; e++) {
            int row = 0;
            // Summing the table by rows checks it against element as well as against the total, so
            // an object put in the wrong row shows up even when the grand total is right.
            for (int m = 0; m < 3; m++) row += s.element_mode[e][m];
            EXPECT_EQ(row, s.element[e]);
            cells += row;
            elements += s.element[e];
        }
        for (int m = 0; m < 3; m++) modes += s.mode[m], house_modes += s.house_mode[m];
        EXPECT_EQ(signs, s.total);
        EXPECT_EQ(cells, s.total);
        EXPECT_EQ(elements, s.total);
        EXPECT_EQ(modes, s.total);
        EXPECT_EQ(houses, s.bodies);
        EXPECT_EQ(house_modes, s.bodies);
    }
}

TEST_F(PositionList, InterpretationTakesThePlaceOfTheRows) {
    settings.interpret = 1;
    for (int mode : {0, 1, -4}) {
        settings.relationship = mode;
        for (int kind : {0, 1}) {
            settings.interpret_kind = kind;
            const std::string text = listing();
            // The header must still open the text; the missing "Body " on the next check shows
            // that the column header is gone.
            EXPECT_EQ(text.rfind("Orrerium 5.41F", 0), 0u) << mode << " " << kind;
            EXPECT_EQ(text.find("Body "), std::string::npos) << mode << " " << kind;
        }
    }
}

TEST_F(PositionList, CentralObjectIsNotListed) {
    settings.center_object = 1;
    restrict[0] = 0;
    // Seen from the Sun, the Earth lies opposite the place the Sun had: 236.5 - 180 = 56.5, or
    // 26Tau30. House 4 is likewise opposite house 10.
    chart_positions.longitude[0] = 56.5;
    chart_positions.house[0] = 4;
    run_state.seconds = 1;
    const std::string text = listing();
    EXPECT_EQ(text.find("Sun       :"), std::string::npos);
    EXPECT_NE(text.find("Earth     : 26Tau30'00\""), std::string::npos);
}

TEST_F(PositionList, AnsiColoursFollowTheOutputLayer) {
    settings.ansi_level = 1;
    settings.special_chars = 1;
    const std::string text = listing();
    const std::string esc = "\x1b[";
    // The degree sign is written as its two UTF-8 bytes, and the literal is split after \xB0
    // because a hex escape would otherwise take in the digits 00 that follow. Escape codes add
    // bytes but no columns, so this row is compared whole and not by column.
    const std::string row1 = esc + "1;31mSun       : " + esc + "1;34m26Sco30" + esc + "0m   + 0\xC2\xB0" "00' (-)" +
                             esc + "1;33m [10th] " + esc + "0m[--] +1.014  -  " + esc +
                             "1;31mHouse cusp  1: " + esc + "1;32m 1Aqu15" + esc + "0m\n";
    EXPECT_NE(text.find(row1), std::string::npos) << text;
    EXPECT_EQ(text.rfind(esc + "1;37mOrrerium 5.41F chart for Test Person\n", 0), 0u);
}

// swetest -b19.11.1971 -ut19:01 -p0123456789DFGHImA -fPl -g, -head
// swetest -b19.11.1971 -ut19:01 -p0 -house-122.333333333,47.6,P -fPl -g, -head -nonut
// (11:01 am Pacific standard time at 122:20W 47:36N; mean node, mean apogee
// as Lilith; cusps of the Placidus system.)
struct SwetestPosition {
    // Index into chart_positions.longitude and object_name.
    int object;
    double longitude;
};
// Objects 18 to 20 have no entry. Cusps 27 to 32 are cusps 21 to 26 plus 180 degrees, for example
// 282.4917012 and 102.4917012.
const SwetestPosition SWETEST_1971[] = {
    {1, 236.7917513},  {2, 256.1663464},  {3, 258.2543672},  {4, 258.3992319},
    {5, 337.3082869},  {6, 252.8590974},  {7, 63.5325167},   {8, 196.5019840},
    {9, 242.5773968},  {10, 181.4652506}, {11, 9.8043998},   {12, 139.2018273},
    {13, 56.5690347},  {14, 184.0979659}, {15, 310.5273172}, {16, 308.8676523},
    {17, 199.2009553}, {21, 282.4917012}, {22, 330.6099209}, {23, 14.2666647},
    {24, 43.5233065},  {25, 64.7020786},  {26, 82.9740492},  {27, 102.4917012},
    {28, 150.6099209}, {29, 194.2666647}, {30, 223.5233065}, {31, 244.7020786},
    {32, 262.9740492},
};

// Whole arc seconds of a position printed as "26Sco30'00\"", or -1.
long parse_seconds(const std::string& text) {
    static const char* signs[] = {"Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                  "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};
    // Fixes the layout the later substr calls rely on: degrees at 0, sign at 2, minutes at 5,
    // seconds at 8.
    if (text.size() < 11 || text[7] != '\'' || text[10] != '"') return -1;
    int sign = -1;
    for (int i = 0; i < 12; i++)
        if (text.compare(2, 3, signs[i]) == 0) sign = i;
    if (sign < 0) return -1;
    // 26Sco30'00" gives ((7 * 30 + 26) * 60 + 30) * 60 = 851400, which is 236.5 * 3600. A leading
    // blank, as in " 9", is skipped by stol.
    return ((sign * 30L + std::stol(text.substr(0, 2))) * 60 + std::stol(text.substr(5, 2))) * 60 +
           std::stol(text.substr(8, 2));
}

// Gap in arc seconds between two counts of seconds around the circle.
long seconds_gap(long a, long b) {
    // Takes the shorter way round: 1295999 and 0 differ by 1295999 seconds one way and by 1 the
    // other, so the gap is 1.
    long d = std::labs(a - b) % (360L * 3600);
    return std::min(d, 360L * 3600 - d);
}

TEST(PositionListCast, PositionsFileReadsBackIntoTheSameList) {
    reset_all();
    MessageCapture boxes;
    const std::string file = std::string(ORRERIUM_TEST_DATA_DIR) + "/small_chart_positions.dat";
    // The file holds the five planets and the cusps; the other objects go.
    std::vector<std::string> items = {"orrerium", "-i", file, "=R"};
    for (int k = 6; k <= 20; k++) items.push_back(std::to_string(k));
    ASSERT_EQ(run_command_items(items), 1);
    OutputCapture out;
    run_chart();
    // The streamed front() is evaluated only when the check fails, and then the list has an entry;
    // on an empty list it would be undefined.
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
    std::string expected = small_chart_position_list();
    // The rows must equal those of the chart loaded in memory, so just the header is exchanged for
    // the one a chart without a moment gets.
    expected.replace(0, std::string(SMALL_CHART_HEADER).size(), "Orrerium 5.41F chart (No time or space)\n");
    EXPECT_EQ(out.text(), expected);
}

TEST(PositionListCast, SecondsAgreeWithSwetest) {
    reset_all();
    MessageCapture boxes;
    // 11:01 in zone 8 is 19:01 universal time, the moment given to swetest above.
    ASSERT_EQ(run_command_items({"orrerium", "=b0", "-qb", "11", "19", "1971", "11:01", "0", "8",
                                 "122:20W", "47:36N", "=C"}),
              1);
    OutputCapture out;
    run_chart();
    const auto lines = text_lines(out.text());
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
    for (const auto& expected : SWETEST_1971) {
        const int k = expected.object;
        // The cast position itself, within one arc second.
        double gap = std::fabs(chart_positions.longitude[k] - expected.longitude);
        // Positions on either side of 0 Aries would otherwise look almost 360 degrees apart.
        if (gap > 180.0) gap = 360.0 - gap;
        EXPECT_LE(gap * 3600.0, 1.0) << object_name[k];
        // The printed seconds, against swetest's rounded to the second.
        const std::string label = string_printf("%-10.10s: ", object_name[k].c_str());
        const std::string* row = nullptr;
        for (const auto& line : lines)
            if (line.rfind(label, 0) == 0) row = &line;
        // Each table entry needs a row of its own here, the cusps between the first and the
        // twelfth included.
        ASSERT_NE(row, nullptr) << object_name[k];
        const long printed = parse_seconds(row->substr(12, 11));
        const long want = std::lround(expected.longitude * 3600.0);
        // One second of slack covers a cast value that falls on the other side of a rounding step.
        // An unreadable row gives -1, which is far from any longitude in the table and fails.
        EXPECT_LE(seconds_gap(printed, want), 1) << *row << " against " << expected.longitude;
    }
}

}  // namespace
