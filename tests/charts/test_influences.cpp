#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>

#include "grid_fixture.h"
#include "astro/grid_engine.h"
#include "astro/powers.h"
#include "charts/influences.h"
#include "core/text_output.h"
#include "output_capture.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"

namespace {

class Influences : public ::testing::Test {
protected:
    void SetUp() override { begin_held_chart(); }
    OutputCapture out;
};


const char* const PLANET_TABLE =
    "\n"
    "  Planet:    Position      Aspects     Parallel    Total Rank   Percent\n"
    "     Sun:   65.0 ( 1) +  10.5 ( 1) +   0.0 ( 1) =   75.5 ( 1) /  63.2%\n"
    "    Mars:   33.5 ( 2) +  10.5 ( 2) +   0.0 ( 2) =   44.0 ( 2) /  36.8%\n"
    "   Total:   98.5      +  21.0      +   0.0      =  119.5      / 100.0%\n";

// Sign powers are the two totals; house h gets its influence, its cusp
// object's total (base plus a tenth of the bodies in it), its ruler's total
// and its bodies, scaled to the grand total; the breakdown holds the square
// as tension.
const char* const SIGN_HOUSE_AND_BREAKDOWN_TABLES =
    "\n"
    "       Sign:  Power Rank  Percent  -   Element  Power  Percent\n"
    "      Aries:   75.5 ( 1) /  63.2%  -     Fire:   75.5 /  63.2%\n"
    "     Taurus:    0.0 ( 3) /   0.0%  -    Earth:    0.0 /   0.0%\n"
    "     Gemini:    0.0 ( 4) /   0.0%  -      Air:    0.0 /   0.0%\n"
    "     Cancer:   44.0 ( 2) /  36.8%  -    Water:   44.0 /  36.8%\n"
    "        Leo:    0.0 ( 5) /   0.0%\n"
    "      Virgo:    0.0 ( 6) /   0.0%  -      Mode  Power  Percent\n"
    "      Libra:    0.0 ( 7) /   0.0%  - Cardinal:  119.5 / 100.0%\n"
    "    Scorpio:    0.0 ( 8) /   0.0%  -    Fixed:    0.0 /   0.0%\n"
    "Sagittarius:    0.0 ( 9) /   0.0%  - Mutuable:    0.0 /   0.0%\n"
    "  Capricorn:    0.0 (10) /   0.0%\n"
    "   Aquarius:    0.0 (11) /   0.0%\n"
    "     Pisces:    0.0 (12) /   0.0%\n"
    "      Total:  119.5      / 100.0%\n"
    "\n"
    "      House:  Power Rank  Percent  -   Element  Power  Percent\n"
    "        1st:   43.6 ( 1) /  36.5%  -     Fire:   68.6 /  57.4%\n"
    "        2nd:    3.3 ( 6) /   2.7%  -    Earth:   15.7 /  13.2%\n"
    "        3rd:    2.6 ( 7) /   2.2%  -      Air:    9.8 /   8.2%\n"
    "        4th:   20.0 ( 3) /  16.8%  -    Water:   25.3 /  21.2%\n"
    "        5th:   22.4 ( 2) /  18.8%\n"
    "        6th:    2.6 ( 8) /   2.2%  -      Mode  Power  Percent\n"
    "        7th:    4.6 ( 5) /   3.8%  - Cardinal:   78.0 /  65.3%\n"
    "        8th:    2.6 ( 9) /   2.2%  -    Fixed:   31.0 /  25.9%\n"
    "        9th:    2.6 (10) /   2.2%  - Mutuable:   10.5 /   8.8%\n"
    "       10th:    9.8 ( 4) /   8.2%\n"
    "       11th:    2.6 (11) /   2.2%\n"
    "       12th:    2.6 (12) /   2.2%\n"
    "      Total:  119.5      / 100.0%\n"
    "\n"
    "  Planet:     Harm.     Tens.      Sum.           Conj.         Total\n"
    "     Sun:      0.0     -21.0     -21.0 ( 1)       0.0 ( 1)      21.0 ( 1)\n"
    "    Mars:      0.0     -21.0     -21.0 ( 2)       0.0 ( 2)      21.0 ( 2)\n"
    "   Total:      0.0     -42.0     -42.0            0.0           42.0\n";

TEST_F(Influences, PlanetTableWorkedByHand) {
    hold_sun_mars_square();
    print_influence_chart();
    EXPECT_EQ(out.text(), PLANET_TABLE);
    EXPECT_NEAR(influence_state.total[1], 65.0 + 10.49702357919157, 1e-9);
    EXPECT_NEAR(influence_state.total[5], 25.0 + 12.0 / std::sqrt(2.0) + 10.49702357919157, 1e-9);
}

TEST_F(Influences, SignHouseAndAspectTables) {
    hold_sun_mars_square();
    settings.influences_signs = 1;
    print_influence_chart();
    EXPECT_EQ(out.text(), std::string(PLANET_TABLE) + SIGN_HOUSE_AND_BREAKDOWN_TABLES);
}

TEST_F(Influences, ComputeOnlyPrintsNothing) {
    hold_sun_mars_square();
    influence_state.compute_only = 1;
    print_influence_chart();
    EXPECT_EQ(out.text(), "");
    EXPECT_NEAR(influence_state.total[1], 75.49702357919157, 1e-9);
    EXPECT_EQ(settings.aspects_parallel, 0);
}

TEST_F(Influences, DispositorChains) {
    // Moon in Leo (ruled by the Sun), Sun in Aries (Mars), Mars in Aries:
    // Mars 1, Sun 2, Moon 3.  Venus in Libra rules itself; Mercury in
    // Taurus goes to Venus.  With equal houses from 0 Aries the house and
    // cusp chains are the same.
    hold_all({{1, 10.0}, {2, 130.0}, {3, 40.0}, {4, 190.0}, {5, 5.0}, {6, 5.0}, {7, 5.0},
              {8, 5.0}, {9, 5.0}, {10, 5.0}});
    compute_object_powers();
    const InfluenceState& s = influence_state;
    EXPECT_EQ(s.level_sign[5], 1);
    EXPECT_EQ(s.level_sign[1], 2);
    EXPECT_EQ(s.level_sign[2], 3);
    EXPECT_EQ(s.level_sign[4], 1);
    EXPECT_EQ(s.level_sign[3], 2);
    EXPECT_EQ(s.level_sign[6], 2);  // the outer planets in Aries
    EXPECT_EQ(s.level_sign[0], 0);  // not a ruler
    EXPECT_EQ(s.level_sign[11], 0);
    EXPECT_EQ(s.level_house, s.level_sign);
    EXPECT_EQ(s.level_cusp, s.level_sign);

    // Houses from 15 Aries: the Moon at 10 Leo is in the 4th house, ruled
    // by the Moon itself; its cusp sign Cancer likewise.
    begin_held_chart(15.0);
    hold_all({{1, 10.0}, {2, 130.0}, {3, 40.0}, {4, 190.0}, {5, 5.0}, {6, 5.0}, {7, 5.0},
              {8, 5.0}, {9, 5.0}, {10, 5.0}});
    compute_object_powers();
    EXPECT_EQ(influence_state.level_sign[2], 3);
    EXPECT_EQ(influence_state.level_house[2], 1);
    EXPECT_EQ(influence_state.level_cusp[2], 1);
    // Mars at 5 Aries is in the 12th house (Neptune's sign; Neptune there
    // too, so a cycle) with Pisces on the cusp: level 2 by house and cusp.
    EXPECT_EQ(influence_state.level_house[9], 1);
    EXPECT_EQ(influence_state.level_house[5], 2);
    EXPECT_EQ(influence_state.level_cusp[5], 2);
}

TEST_F(Influences, NullHouseSystemDropsCuspSignShares) {
    hold_sun_mars_square();
    compute_object_powers();
    EXPECT_NEAR(influence_state.power[5], 25.0 + 12.0 / std::sqrt(2.0), 1e-9);
    settings.house_system = 14;
    compute_object_powers();
    EXPECT_NEAR(influence_state.power[5], 25.0 + 9.0 / std::sqrt(2.0), 1e-9);
}

TEST_F(Influences, RestrictedRulerStillReceives) {
    // The Sun in Aquarius, 11th house; Uranus unlisted in Aries (level 2
    // behind Mars): 30/(5 r2) + 2 x 30/(10 r2).
    hold(1, 310.0);
    hold(8, 0.0, false);
    place_held_houses();
    compute_object_powers();
    EXPECT_NEAR(influence_state.power[8], 12.0 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(restrict[8], 1);  // restrictions come back
    EXPECT_EQ(settings.include_uranians, 0);
}

TEST_F(Influences, Ranks) {
    double values[42] = {};
    int ranks[42];
    restrict.fill(0);
    settings.center_object = 0;
    values[3] = 5.0;
    values[4] = 5.0;
    values[7] = 9.0;
    values[9] = -2000.0;  // too low to rank
    values[0] = 100.0;    // the Earth is not ranked in a geocentric chart
    rank_values(values, ranks, 41);
    EXPECT_EQ(ranks[7], 1);
    EXPECT_EQ(ranks[3], 2);  // equal values: the lower number first
    EXPECT_EQ(ranks[4], 3);
    EXPECT_EQ(ranks[1], 4);
    EXPECT_EQ(ranks[9], 0);
    EXPECT_EQ(ranks[0], 0);
    EXPECT_EQ(ranks[41], 40);

    // Heliocentric: the Earth ranks in the Sun's place.
    settings.center_object = 1;
    rank_values(values, ranks, 41);
    EXPECT_EQ(ranks[0], 1);
    EXPECT_EQ(ranks[1], 0);
    EXPECT_EQ(ranks[7], 2);

    // Restricted objects do not rank; transit charts use their own set.
    settings.center_object = 0;
    restrict[7] = 1;
    rank_values(values, ranks, 41);
    EXPECT_EQ(ranks[7], 0);
    EXPECT_EQ(ranks[3], 1);
    settings.relationship = -4;
    restrict_transit.fill(0);
    rank_values(values, ranks, 41);
    EXPECT_EQ(ranks[7], 1);

    double signs[13] = {0, 1, 1, 3, -5000, 0, 0, 0, 0, 0, 0, 0, 0};
    int sign_ranks[13];
    rank_values(signs, sign_ranks, 12);
    EXPECT_EQ(sign_ranks[3], 1);
    EXPECT_EQ(sign_ranks[1], 2);
    EXPECT_EQ(sign_ranks[2], 3);
    EXPECT_EQ(sign_ranks[5], 4);
    EXPECT_EQ(sign_ranks[4], 0);
}

// The value after "Total:" of each table in the chart.
std::vector<double> table_totals(const std::string& text) {
    std::vector<double> totals;
    std::regex pattern(R"(^ *Total: *([-\d.]+))");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) totals.push_back(std::stod(m[1].str()));
    }
    return totals;
}

TEST_F(Influences, SignAndHousePowersAddUpToTheGrandTotal) {
    begin_held_chart(47.0);
    settings.influences_signs = 1;
    hold_all({{1, 12.0}, {2, 140.0}, {3, 30.5}, {4, 77.0}, {5, 201.0}, {6, 260.0}, {7, 300.0},
              {8, 333.0}, {9, 355.0}, {10, 210.0}, {16, 91.0}, {21, 47.0}, {30, 317.0}});
    print_influence_chart();
    std::string text = out.text();
    std::vector<double> totals = table_totals(text);
    ASSERT_EQ(totals.size(), 4u) << text;
    // Planet table "= total", sign table, house table.
    std::regex grand(R"(= *([\d.]+) +/ 100.0%)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, grand));
    double g = std::stod(m[1].str());
    EXPECT_DOUBLE_EQ(totals[1], g);
    EXPECT_DOUBLE_EQ(totals[2], g);
    // And the twelve printed sign powers add up to it within rounding.
    std::regex sign_row(R"(^ *[A-Z][a-z]+: +([\d.]+) \( *\d+\) /)");
    std::istringstream lines(text.substr(text.find("       Sign:"), text.find("      House:") - text.find("       Sign:")));
    std::string line;
    double sum = 0.0;
    int rows = 0;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, m, sign_row)) {
            sum += std::stod(m[1].str());
            rows++;
        }
    }
    EXPECT_EQ(rows, 12);
    EXPECT_NEAR(sum, g, 0.6);
}

TEST_F(Influences, SmartCuspsCreditTheOppositeCusp) {
    // Sun trine the Ascendant; with smart cusps the Descendant may not take
    // the sextile, and receives its power from the Ascendant's aspect.
    settings.smart_cusps = 1;
    hold_all({{1, 0.0}, {21, 120.0}, {27, 300.0}});
    print_influence_chart();
    const double* P = influence_state.power.data();
    double orb = allowed_orb(1, 27, 5);
    double want = std::sqrt(P[1] * P[27]) * (1.0 - 0.0 / orb) * 0.6 * 0.5;
    char row[64];
    snprintf(row, sizeof row, "Descenda: %6.1f ( 3) +%6.1f", P[27], want);
    EXPECT_NE(out.text().find(row), std::string::npos) << out.text();
}

TEST_F(Influences, ComparisonWeighsTheSecondChart) {
    settings.relationship = -1;
    restrict.fill(1);
    restrict[1] = restrict[5] = 0;
    chart1_positions.longitude[1] = 0.0;
    chart1_positions.longitude[5] = 200.0;
    chart2_positions.longitude[1] = 1.0;   // second Sun on the first Sun
    chart2_positions.longitude[5] = 90.0;  // second Mars square the first Sun
    influence_state.power[1] = 40.0;
    influence_state.power[5] = 10.0;
    influence_state.second_power[1] = 90.0;
    influence_state.second_power[5] = 16.0;
    print_influence_chart();
    // Second Sun: conjunct the first Sun, 1 degree of 9 / 2.5 = 3.6.
    double sun = std::sqrt(90.0 * 40.0) * (1.0 - 1.0 / 3.6) * 2.0;
    // Second Mars: square the first Sun, exact.
    double mars = std::sqrt(16.0 * 40.0) * 0.8 * 2.0;
    char want[512];
    snprintf(want, sizeof want,
             "\n  Planet:     Harm.     Tens.      Sum.           Conj.         Total\n"
             "     Sun:      0.0       0.0       0.0 ( 1)    %6.1f ( 1)    %6.1f ( 1)\n"
             "    Mars:      0.0    %6.1f    %6.1f ( 2)       0.0 ( 2)    %6.1f ( 2)\n"
             "   Total:      0.0    %6.1f    %6.1f         %6.1f         %6.1f\n",
             sun, sun, -mars, -mars, mars, -mars, -mars, sun, sun + mars);
    EXPECT_EQ(out.text(), want);
}

}  // namespace
