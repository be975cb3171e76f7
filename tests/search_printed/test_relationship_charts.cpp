// The relationship charts as the program prints them: command lines run
// through the driver, the charts cast from their files and the texts
// printed.  Program tests: they start from reset_all() and link the whole
// program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/file_search.h"
#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "app/driver.h"
#include "app/reset.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "search/relationship.h"
#include "switches/command_line.h"

namespace {

std::string data_file(const char* name) { return std::string(ORRERIUM_TEST_DATA_DIR) + "/" + name; }

// Runs one command line and one run of the per-run action; the window text.
std::string run(std::vector<std::string> items, MessageCapture& boxes) {
    reset_all();
    items.insert(items.begin(), "orrerium");
    EXPECT_EQ(run_command_items(items), 1);
    OutputCapture out;
    run_chart();
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
    return out.text();
}

// Alice and Bob: two small positions files (Sun, Moon and Mars, and twelve
// cusps each), every other object restricted.
std::vector<std::string> pair(const char* mode, std::vector<std::string> charts) {
    std::vector<std::string> items = {mode, data_file("relationship_first.dat"),
                                      data_file("relationship_second.dat"), "=R"};
    for (int k : {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        items.push_back(std::to_string(k));
    items.insert(items.end(), charts.begin(), charts.end());
    return items;
}

// u of the way from a to b along the shorter arc, worked out without the
// program's angle helpers.
double toward(double a, double b, double u) {
    double d = std::fmod(b - a + 540.0, 360.0) - 180.0;
    return std::fmod(a + u * d + 720.0, 360.0);
}

double arc_gap(double a, double b) {
    double d = std::fabs(std::fmod(a - b, 360.0));
    return d > 180.0 ? 360.0 - d : d;
}

// The longitudes of the two positions files: Sun, Moon, Mars, cusps 1..12.
const double FIRST_LONGITUDES[] = {10.0,   105.5,  183.0,  301.25, 331.25, 1.25,  31.25, 61.25,
                                   91.25,  121.25, 151.25, 181.25, 211.25, 241.25, 271.25};
const double SECOND_LONGITUDES[] = {350.0, 192.0, 275.5, 80.0,  100.0, 125.0, 155.0, 190.0,
                                    225.0, 260.0, 280.0, 305.0, 335.0, 10.0,  45.0};

TEST(Composite, MidpointsOnTheShorterArcFollowTheWeights) {
    struct Case {
        const char* mode;
        std::vector<std::string> ratios;
        double u;
        double sun;  // the pair across 0 Aries: 10 and 350 degrees
    };
    const Case cases[] = {
        {"=rc", {}, 0.5, 0.0},
        {"=rc0", {"3", "1"}, 0.75, 355.0},
        {"=rc0", {"1", "3"}, 0.25, 5.0},
        {"=rc0", {"2", "2"}, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        MessageCapture boxes;
        std::vector<std::string> items = {c.mode, data_file("relationship_first.dat"),
                                          data_file("relationship_second.dat")};
        items.insert(items.end(), c.ratios.begin(), c.ratios.end());
        run(items, boxes);
        const ChartPositions& p = chart_positions;
        EXPECT_NEAR(p.longitude[OBJ_SUN], c.sun, 1e-9) << c.mode << " u " << c.u;
        const int objects[] = {OBJ_SUN, OBJ_MOON, 5};
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(p.longitude[objects[k]],
                        toward(FIRST_LONGITUDES[k], SECOND_LONGITUDES[k], c.u), 1e-9)
                << c.mode << " u " << c.u << " object " << objects[k];
        EXPECT_NEAR(p.latitude[OBJ_MOON], -2.5 + 6.5 * c.u, 1e-9);
        EXPECT_NEAR(p.velocity[5] * DEGREES_PER_RADIAN, -0.5 + 1.1 * c.u, 1e-9);
        // The cusps are interpolated alike and none is left in the wrong
        // half of the wheel: cusp i lies within 90 degrees of cusp 10 +
        // 30 (i - 10).
        for (int i = 1; i <= 12; i++) {
            double cusp = toward(FIRST_LONGITUDES[i + 2], SECOND_LONGITUDES[i + 2], c.u);
            if (arc_gap(cusp - 30.0 * (i + 2), p.cusp[10]) > 90.0) cusp = std::fmod(cusp + 180.0, 360.0);
            EXPECT_NEAR(p.cusp[i], cusp, 1e-9) << "cusp " << i << " u " << c.u;
            EXPECT_LE(arc_gap(p.cusp[i] - 30.0 * (i + 2), p.cusp[10]), 90.0);
        }
    }
}

TEST(Composite, RatiosOfZeroGiveAHalfAndAreRefusedByTheSwitch) {
    reset_all();
    settings.ratio1 = settings.ratio2 = 0;
    EXPECT_EQ(relationship_weight(), 0.5);
    settings.ratio1 = 1;
    EXPECT_EQ(relationship_weight(), 1.0);

    MessageCapture boxes;
    reset_all();
    EXPECT_EQ(run_command_items({"orrerium", "=rc0", data_file("relationship_first.dat"),
                                 data_file("relationship_second.dat"), "0", "0"}),
              0);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Orrerium Error|Value 0 passed to switch /r out of range.\n");
    EXPECT_EQ(settings.relationship, 0);
}

// swetest -b2.1.2000 -ut0:00 -p0 -fPl -g, -head
// swetest -b2.1.2000 -ut0:00 -p0 -house180,15,P -fPl -g, -head -nonut
// swetest -b21.3.1985 -ut2:52:30 -p0 -fPl -g, -head
// swetest -b21.3.1985 -ut2:52:30 -p0 -house-30.3,46.6083333333,P -fPl -g, -head -nonut
// (the midpoint moments and places of the two pairs of chart files)
TEST(TimeSpaceMidpoint, ChartAgreesWithSwetestForTheMidpointMoment) {
    struct Case {
        const char* first;
        const char* second;
        double sun, ascendant;
        double ascendant_gap;  // arc seconds
        int month, day, year;
    };
    // The ascendant of 2 January 2000 at 180 degrees lies 1.09" from
    // swetest's in any chart cast for that moment (the sidereal time formula
    // of the houses), midpoint or not; the ordinary cast below shows the
    // midpoint chart is that chart exactly.
    const Case cases[] = {
        {"pair_fiji.dat", "pair_samoa.dat", 280.8786474, 13.4552988, 1.1, 1, 2, 2000},
        {"pair_new_york.dat", "pair_berlin.dat", 0.4407009, 256.2739404, 1.0, 3, 21, 1985},
    };
    for (const Case& c : cases) {
        MessageCapture boxes;
        const std::string text = run({"=rm", data_file(c.first), data_file(c.second)}, boxes);
        EXPECT_EQ(text.rfind("Orrerium 5.41F chart (Time end space midpoint)\n", 0), 0u) << text;
        EXPECT_LE(arc_gap(chart_positions.longitude[OBJ_SUN], c.sun) * 3600.0, 1.0) << c.first;
        EXPECT_LE(arc_gap(chart_positions.longitude[OBJ_ASCENDANT], c.ascendant) * 3600.0,
                  c.ascendant_gap)
            << c.first;
        EXPECT_EQ(chart_main.month, c.month);
        EXPECT_EQ(chart_main.day, c.day);
        EXPECT_EQ(chart_main.year, c.year);
        // The first chart stays current, so that the next run finds the
        // same midpoint again.
        EXPECT_EQ(chart_current.year, c.year == 2000 ? 2000 : 1985);
        EXPECT_EQ(chart_current.day, c.year == 2000 ? 1 : 20);
        const ChartPositions midpoint = chart_positions;
        {
            OutputCapture again;
            run_chart();
            EXPECT_EQ(again.text(), text);
        }
        // An ordinary chart of the midpoint moment and place.
        chart_current = chart_main;
        settings.relationship = 0;
        cast_chart();
        for (int k = 0; k <= OBJ_CUSP_LAST; k++)
            EXPECT_NEAR(chart_positions.longitude[k], midpoint.longitude[k], 1e-9) << k;
    }
}

TEST(Relationship, ChartsWithoutAMomentHaveNoMidpointOrSpan) {
    for (const char* mode : {"=rm", "=rd", "=rb", "=rp"}) {
        MessageCapture boxes;
        reset_all();
        ASSERT_EQ(run_command_items({"orrerium", mode, data_file("relationship_first.dat"),
                                     data_file("pair_samoa.dat"), "=a"}),
                  1);
        OutputCapture out;
        run_chart();
        EXPECT_EQ(out.text(), "") << mode;
        ASSERT_EQ(boxes.messages.size(), 1u) << mode;
        EXPECT_EQ(boxes.messages[0],
                  "Orrerium Error|This relationship chart needs two charts with a time and place.");
    }
}

TEST(Relationship, SpanInDaysIsTheSameEitherWayRound) {
    for (const char* mode : {"=rd", "=rb"}) {
        MessageCapture boxes;
        run({mode, data_file("pair_fiji.dat"), data_file("pair_samoa.dat"), "=a"}, boxes);
        EXPECT_NEAR(run_state.julian_day, 2.0 / 24, 1e-9) << mode;
        run({mode, data_file("pair_samoa.dat"), data_file("pair_fiji.dat"), "=a"}, boxes);
        EXPECT_NEAR(run_state.julian_day, 2.0 / 24, 1e-9) << mode;
    }
}

TEST(Relationship, EveryKindRunsAndPrintsItsChart) {
    const std::string fiji = data_file("pair_fiji.dat"), samoa = data_file("pair_samoa.dat");
    struct Case {
        std::vector<std::string> items;
        const char* first_line;
    };
    const Case cases[] = {
        {{"=r", fiji, samoa}, "Orrerium 5.41F synastry chart, houses for Anna"},
        {{"=r0", fiji, samoa}, "Orrerium 5.41F  dual chart for Anna"},
        {{"=r", fiji, samoa, "=r3"}, "Orrerium 5.41F chart for Anna"},
        {{"=r", fiji, samoa, "=r4"}, "Orrerium 5.41F chart for Anna"},
        {{"=rt", fiji, samoa}, "Orrerium 5.41F chart for Anna"},
        {{"=rp", fiji, samoa}, "Orrerium 5.41F chart for Anna"},
        {{"=rp0", fiji, samoa}, "Orrerium 5.41F chart for Anna"},
        {{"=rc", fiji, samoa}, "Orrerium 5.41F chart (Composite)"},
        {{"=rm", fiji, samoa}, "Orrerium 5.41F chart (Time end space midpoint)"},
        {{"=rc0", fiji, samoa, "3", "1"}, "Orrerium 5.41F chart (Composite)"},
        {{"=rm0", fiji, samoa, "1", "3"}, "Orrerium 5.41F chart (Time end space midpoint)"},
        {{"=y", fiji}, "Orrerium 5.41F  dual chart for Anna"},
        {{"=yt", fiji}, "Orrerium 5.41F chart for Anna"},
        {{"=yp", fiji}, "Orrerium 5.41F chart for Anna"},
    };
    for (const Case& c : cases) {
        for (const char* chart : {"=v", "=a"}) {
            MessageCapture boxes;
            std::vector<std::string> items = c.items;
            items.push_back(chart);
            const std::string text = run(items, boxes);
            const auto lines = text_lines(text);
            ASSERT_GT(lines.size(), 4u) << c.items[0] << " " << chart;
            EXPECT_EQ(lines[0], c.first_line) << c.items[0];
            // Something beyond the header: the Sun's row or an aspect line.
            EXPECT_NE(text.find(chart[1] == 'v' ? "Sun       : " : "  1: "), std::string::npos)
                << c.items[0] << " " << chart << "\n"
                << text;
        }
    }
    // Afterwards the current chart is the first one, and progression is off.
    EXPECT_EQ(chart_current.name, "Anna");
    EXPECT_EQ(settings.progressed, 0);
}

TEST(Relationship, TransitAndProgressedComparisonsHoldTheNatalChartStill) {
    const std::string fiji = data_file("pair_fiji.dat"), samoa = data_file("pair_samoa.dat");
    for (const char* mode : {"=rt", "=rp"}) {
        MessageCapture boxes;
        run({mode, fiji, samoa}, boxes);
        for (int k = 1; k <= OBJECT_LAST; k++) EXPECT_EQ(chart1_positions.velocity[k], 0.0) << k;
        for (int k = 1; k <= OBJ_URANIAN_LAST; k++)
            EXPECT_EQ(chart1_positions.latitude_velocity[k], 0.0) << k;
        EXPECT_GT(chart2_positions.velocity[OBJ_SUN], 0.0);
        EXPECT_EQ(settings.progressed, 0) << mode;
    }
    // The progressed chart is the first chart moved on by two hours of
    // life: two hours / 365.25 after its own moment, not the second chart.
    MessageCapture boxes;
    run({"=r0", fiji, samoa}, boxes);
    const double natal_sun = chart1_positions.longitude[OBJ_SUN];
    const double second_sun = chart2_positions.longitude[OBJ_SUN];
    run({"=rp", fiji, samoa}, boxes);
    const double progressed_sun = chart2_positions.longitude[OBJ_SUN];
    EXPECT_LT(arc_gap(progressed_sun, natal_sun) * 3600.0, 2.0);
    EXPECT_GT(arc_gap(second_sun, natal_sun) * 3600.0, 250.0);
}

TEST(Relationship, MissingChartFileStopsTheLine) {
    for (const char* mode : {"=r", "=rc", "=y"}) {
        MessageCapture boxes;
        reset_all();
        std::vector<std::string> items = {"orrerium", mode, "no-such-chart.dat"};
        if (mode[2] != 'y') items.push_back(data_file("pair_samoa.dat"));
        items.push_back("=v");
        EXPECT_EQ(start_up(items), 0) << mode;
        ASSERT_EQ(boxes.messages.size(), 1u) << mode;
        EXPECT_EQ(boxes.messages[0], "Orrerium Error|" + not_found_text("no-such-chart.dat"));
        EXPECT_EQ(settings.relationship, 0);
    }
}

// ---------------------------------------------------------------------------
// The texts of Alice's and Bob's charts, worked out by hand.
//   Alice: Sun 10Ari00 (+1/day), Moon 15Can30 lat -2:30 (13/day),
//          Mars 3Lib00 lat +1:00 (-0.5/day); cusps 1Aqu15, 1Pis15, ... 1Cap15
//   Bob:   Sun 20Pis00 (+1/day), Moon 12Lib00 lat +4:00 (12/day),
//          Mars 5Cap30 lat -1:00 (0.6/day)
// Comparison orbs: (orb + additions) / 2.5; Sun and Moon add 1 each.

const char* const FIRST_HEADER = "Orrerium 5.41F  dual chart (No time or space)\nand Bob\n(No time or space)\n";

TEST(RelationshipTexts, SynastryPositionList) {
    MessageCapture boxes;
    // Bob's planets in Alice's houses: 350 in the 2nd (331.25..1.25), 192 in
    // the 9th (181.25..211.25), 275.5 in the 12th (271.25..301.25); Mars is
    // exalted in Capricorn, the sign on Alice's 12th cusp too.
    const std::string blank(52, ' ');
    const std::string expected =
        std::string("Orrerium 5.41F synastry chart, houses (No time or space)\n") +
        "planets for Bob\n(No time or space)\n"
        "Body        Locat. Ret. Lati. Rul. House  Rul. Veloc.    Placidus Houses.\n"
        "Sun       : 20Pis00   + 0:00' (-) [ 2nd] [--] +1.000  -  House cusp  1:  1Aqu15\n"
        "Moon      : 12Lib00   + 4:00' (-) [ 9th] [--] +12.00  -  House cusp  2:  1Pis15\n"
        "Mars      :  5Cap30   - 1:00' (e) [12th] [-e] +0.600  -  House cusp  3:  1Ari15\n" +
        blank + "  -  House cusp  4:  1Tau15\n" + blank + "  -  House cusp  5:  1Gem15\n" + blank +
        "  -  House cusp  6:  1Can15\n" + blank + "  -  House cusp  7:  1Leo15\n" + blank +
        "  -  House cusp  8:  1Vir15\n" + blank + "  -  House cusp  9:  1Lib15\n" + blank +
        "  -  House cusp 10:  1Sco15\n" + blank + "  -  House cusp 11:  1Sag15\n" + blank +
        "  -  House cusp 12:  1Cap15\n" + blank + "\n" + blank + "     Car Fix Mut TOT   +: 1\n" +
        blank + "  Fir  0   0   0   0   -: 2\n" + blank + "  Ear  1   0   0   1   M: 2\n" + blank +
        "  Air  1   0   0   1   N: 1\n" + blank + "  Wat  0   0   1   1   A: 2\n" + blank +
        "  TOT  2   0   1   3   D: 1\n" + blank + "                       <: 0\n";
    EXPECT_EQ(run(pair("=r", {"=v"}), boxes), expected);
    // Both charts are kept as they were read.
    EXPECT_EQ(chart1_positions.longitude[OBJ_SUN], 10.0);
    EXPECT_EQ(chart2_positions.longitude[OBJ_SUN], 350.0);
    EXPECT_EQ(chart_positions.cusp[1], 301.25);
}

TEST(RelationshipTexts, ComparisonGrid) {
    MessageCapture boxes;
    // Sun 10 - Moon 192: 178, opposition -2:00 (orb 9 / 2.5 = 3.6).
    // Moon 105.5 - Moon 192: 86.5, square -3:30 (3.6).
    // Mars 183 - Mars 275.5: 92.5, square +2:30 (7 / 2.5 = 2.8).
    // Sun - Mars 94.5 (3.2) and Moon - Sun 115.5 (3.6) miss.
    const std::string expected = std::string(FIRST_HEADER) +
                                 " 2>|Sun|Moo|Mar\n"
                                 "1  |20 |12 | 5 \n"
                                 "V  |Pis|Lib|Cap\n"
                                 "---|---|---|---\n"
                                 "Sun|   |Opp|   \n"
                                 "10 |   |- 2|   \n"
                                 "Ari|   |00'|   \n"
                                 "---|---|---|---\n"
                                 "Moo|   |Squ|   \n"
                                 "15 |   |- 3|   \n"
                                 "Can|   |30'|   \n"
                                 "---|---|---|---\n"
                                 "Mar|   |   |Squ\n"
                                 " 3 |   |   |+ 2\n"
                                 "Lib|   |   |30'\n";
    EXPECT_EQ(run(pair("=r0", {"=g"}), boxes), expected);

    // With _g0 every cell holds the midpoint, the diagonal too.
    const std::string midpoints = std::string(FIRST_HEADER) +
                                  " 2>|Sun|Moo|Mar\n"
                                  "1  |20 |12 | 5 \n"
                                  "V  |Pis|Lib|Cap\n"
                                  "---|---|---|---\n"
                                  "Sun|Ari|Cap|Aqu\n"
                                  "10 | 0 |11 |22 \n"
                                  "Ari|00'|00'|45'\n"
                                  "---|---|---|---\n"
                                  "Moo|Tau|Leo|Lib\n"
                                  "15 |17 |28 |10 \n"
                                  "Can|45'|45'|30'\n"
                                  "---|---|---|---\n"
                                  "Mar|Sag|Lib|Sco\n"
                                  " 3 |26 | 7 |19 \n"
                                  "Lib|30'|30'|15'\n";
    EXPECT_EQ(run(pair("=r0", {"=g", "=g0"}), boxes), midpoints);

    // A planet against itself is shown in reverse video: three lines of
    // each of the three diagonal cells.
    const std::string coloured = run(pair("=r0", {"=g", "=k1"}), boxes);
    size_t reversed = 0;
    for (size_t at = coloured.find("\x1b[7m"); at != std::string::npos;
         at = coloured.find("\x1b[7m", at + 1))
        reversed++;
    EXPECT_EQ(reversed, 9u);

    // The same two files read with _i and _i2 and compared with _r2: each
    // chart keeps the positions of its own file.
    std::vector<std::string> items = pair("=r0", {"=g"});
    items.erase(items.begin(), items.begin() + 3);
    items.insert(items.begin(), {"=i", data_file("relationship_first.dat"), "=i2",
                                 data_file("relationship_second.dat"), "=r2"});
    EXPECT_EQ(run(items, boxes), expected);

    // In a transit comparison the columns follow the transit restrictions,
    // which leave out the Moon.
    const auto lines = text_lines(run(pair("=rt", {"=g"}), boxes));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[3].rfind(" 2>|Sun|Mer|", 0), 0u) << lines[3];
    EXPECT_EQ(lines[3].find("Moo"), std::string::npos) << lines[3];
}

TEST(RelationshipTexts, ComparisonAspectList) {
    MessageCapture boxes;
    const std::string text = run(pair("=r0", {"=a"}), boxes);
    // Powers from the formula, with the object powers the cast computed for
    // each chart; the three aspects in order of power.
    struct Line {
        int first, second, aspect, orb;
        double allowed;
        const char* text;
    };
    const Line lines[] = {
        {1, 2, 2, -120, 3.6, "    Sun (Ari) Opp with (Lib) Moon      - orb: -2,00'"},
        {2, 2, 3, -210, 3.6, "   Moon (Can) Squ with (Lib) Moon      - orb: -3,30'"},
        {5, 5, 3, 150, 2.8, "   Mars [Lib] Squ with (Cap) Mars      - orb: +2,30'"},
    };
    const double influence[] = {0, 1.0, 0.8, 0.8};
    std::vector<std::pair<long, std::string>> picks;
    for (const Line& l : lines) {
        const double weight = influence_state.power[l.first] * influence_state.second_power[l.second];
        ASSERT_GT(weight, 0.0);
        const long power = static_cast<long>(std::trunc(
            500.0 * std::sqrt(weight) * influence[l.aspect] * (1.0 - std::abs(l.orb) / 60.0 / l.allowed)));
        char tail[32];
        snprintf(tail, sizeof tail, " - power:%6.2f\n", power * 0.002);
        picks.push_back({power, l.text + std::string(tail)});
    }
    std::stable_sort(picks.begin(), picks.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string expected = FIRST_HEADER;
    for (size_t i = 0; i < picks.size(); i++)
        expected += "  " + std::to_string(i + 1) + ": " + picks[i].second;
    EXPECT_EQ(text, expected);
}

TEST(RelationshipTexts, ComparisonMidpointList) {
    MessageCapture boxes;
    // Every pair of a first-chart and a second-chart object, in zodiac
    // order; Alice's Mars is retrograde.
    const std::string expected =
        "   1:  0Ari00     Sun (Ari) with (Pis) Sun       -  20:00' degree span.\n"
        "   2: 17Tau45    Moon (Can) with (Pis) Sun       - 115:30' degree span.\n"
        "   3: 28Leo45    Moon (Can) with (Lib) Moon      -  86:30' degree span.\n"
        "   4:  7Lib30    Mars [Lib] with (Lib) Moon      -   9:00' degree span.\n"
        "   5: 10Lib30    Moon (Can) with (Cap) Mars      - 170:00' degree span.\n"
        "   6: 19Sco15    Mars [Lib] with (Cap) Mars      -  92:30' degree span.\n"
        "   7: 26Sag30    Mars [Lib] with (Pis) Sun       - 167:00' degree span.\n"
        "   8: 11Cap00     Sun (Ari) with (Lib) Moon      - 178:00' degree span.\n"
        "   9: 22Aqu45     Sun (Ari) with (Cap) Mars      -  94:30' degree span.\n";
    EXPECT_EQ(run(pair("=r0", {"=m"}), boxes), expected);
}

TEST(RelationshipTexts, InterpretationParagraphsNameBothPeople) {
    struct Case {
        const char* mode;
        std::vector<std::string> charts;
        const char* start;
    };
    const Case cases[] = {
        {"=r", {"=v", "=I"}, "Sun in Pisces, in their 2nd House: Bob's"},
        {"=r0", {"=g", "=I"}, "Sun Opposite Moon: Alice's"},
        {"=r0", {"=a", "=I"}, "Sun Opposite Moon: Alice's"},
        {"=r0", {"=m", "=I"}, "Sun midpoint Sun in Aries: The merging of Alice's"},
    };
    for (const Case& c : cases) {
        MessageCapture boxes;
        const std::string text = run(pair(c.mode, c.charts), boxes);
        EXPECT_NE(text.find(c.start), std::string::npos) << c.mode << "\n" << text;
        EXPECT_NE(text.find("Bob's"), std::string::npos) << c.mode;
    }
}

TEST(RelationshipTexts, ComparisonOrbDivisorOfZeroLeavesTheOrbsWhole) {
    MessageCapture boxes;
    reset_all();
    std::vector<std::string> items = pair("=r0", {"=g"});
    items.insert(items.begin(), "orrerium");
    ASSERT_EQ(run_command_items(items), 1);
    settings.comparison_orb_divisor = 0.0;
    OutputCapture out;
    run_chart();
    // Sun 10 - Mars 275.5 is a square of +4:30 within the whole orb of 8.
    EXPECT_NE(out.text().find("Sun|   |Opp|Squ\n10 |   |- 2|+ 4\nAri|   |00'|30'\n"), std::string::npos)
        << out.text();
}

}  // namespace
