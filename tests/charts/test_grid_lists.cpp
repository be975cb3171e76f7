#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "app/reset.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "charts/grid_lists.h"
#include "interpret/pair_line.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "charts/influences.h"
#include "core/text_output.h"
#include "output_capture.h"

namespace {

class AspectList : public ::testing::Test {
protected:
    void SetUp() override { begin_held_chart(); }
    OutputCapture out;
};


TEST_F(AspectList, SunMarsSquareWorkedByHand) {
    hold_sun_mars_square();
    ASSERT_EQ(fill_aspect_grid(0), 1);
    print_aspect_list();
    EXPECT_NEAR(influence_state.power[1], 65.0, 1e-9);
    EXPECT_NEAR(influence_state.power[5], 25.0 + 12.0 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(aspect_power(1, 5, 3, 210, influence_state.power[1], influence_state.power[5]), 10497);
    EXPECT_EQ(out.text(), "  1:     Sun (Ari) Squ (Can) Mars       - orb: +3:30' - power: 20.99\n");
}

TEST_F(AspectList, SummaryAndConfigurations) {
    hold_sun_mars_square();
    settings.aspect_summary = 1;
    fill_aspect_grid(0);
    print_aspect_list();
    EXPECT_EQ(out.text(),
              "  1:     Sun (Ari) Squ (Can) Mars       - orb: +3:30' - power: 20.99\n"
              "\n"
              "Sum power: 20.99 - Average power: 20.99\n"
              "Con:  0   Opp:  0   Squ:  1   Tri:  0   Sex:  0\n"
              "Sun:  1   Mar:  1\n"
              "\n\n"
              "No major configurations in aspect grid.\n");
}

TEST_F(AspectList, SummaryRowsBreakAfterEightItems) {
    for (int k = 1; k <= 10; k++) hold(k, 36.0 * (k - 1));
    place_held_houses();
    settings.aspect_summary = 1;
    settings.aspect_count = 10;
    aspect_orb[2] = -1.0;  // restricted aspect: left out of the count row
    fill_aspect_grid(0);
    print_aspect_list();
    std::string text = out.text();
    EXPECT_NE(text.find("\nCon:  0   Squ:  0   Tri:  0   Sex:  0   Inc:  0   SSx:  0   SSq:  0   Ses:  0\n"
                        "Qui: 10\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nSun:  2   Moo:  2   Mer:  2   Ven:  2   Mar:  2   Jup:  2   Sat:  2   Ura:  2\n"
                        "Nep:  2   Plu:  2\n"),
              std::string::npos)
        << text;
}

TEST_F(AspectList, EmptyList) {
    hold(1, 0.0);
    hold(2, 45.0);
    place_held_houses();
    fill_aspect_grid(0);
    print_aspect_list();
    EXPECT_EQ(out.text(), "");
    settings.aspect_summary = 1;
    print_aspect_list();
    EXPECT_EQ(out.text(), "No aspects in list.\n\n\nNo major configurations in aspect grid.\n");
}

// An exact Sun-Moon conjunction on a Leo Ascendant: Sun 97.5 (base 30,
// 1st house 20, rules Leo 20, exalted in the 1st house 2.5, rules the
// cusp's sign 7.5, the Moon's dispositor by sign 5 and cusp sign 2.5, ruler
// of the 1st cusp 10) and Moon 45 (base 25, 1st house 20).  The power
// 500 x sqrt(97.5 x 45) = 33119 does not fit 16 bits; the conjunction is
// the strongest aspect and is listed first.
TEST_F(AspectList, StrongestAspectListedFirst) {
    begin_held_chart(120.0);
    hold(1, 125.0);
    hold(2, 125.0);
    hold(5, 5.0);
    place_held_houses();
    fill_aspect_grid(0);
    print_aspect_list();
    EXPECT_NEAR(influence_state.power[1], 97.5, 1e-9);
    EXPECT_NEAR(influence_state.power[2], 45.0, 1e-9);
    long want = static_cast<long>(500.0 * std::sqrt(97.5 * 45.0));
    EXPECT_EQ(want, 33119);
    char line[128];
    snprintf(line, sizeof line, "  1:     Sun (Leo) Con (Leo) Moon       - orb: +0:00' - power:%6.2f\n",
             want * 0.002);
    std::string text = out.text();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), line);
    EXPECT_NE(text.find("\n  2:     Sun (Leo) Tri (Ari) Mars"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  3:    Moon (Leo) Tri (Ari) Mars"), std::string::npos) << text;
}

TEST_F(AspectList, EqualPowersByHigherThenLowerObject) {
    // With the conjunction and the sextile weighing nothing, their aspects
    // come after the others, ordered by the higher object, then the lower.
    hold_all({{1, 0.0}, {3, 2.0}, {4, 61.0}, {5, 62.0}, {6, 180.0}});
    aspect_influence[1] = 0.0;
    aspect_influence[5] = 0.0;
    fill_aspect_grid(0);
    print_aspect_list();
    std::vector<std::string> pairs;
    std::istringstream lines(out.text());
    std::string line;
    std::regex pattern(R"(^ *\d+: +(\w+) \(\w+\) (\w+) \(\w+\) (\w+) .* power: *([\d.]+)$)");
    std::vector<double> powers;
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, pattern)) << line;
        pairs.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str());
        powers.push_back(std::stod(m[4].str()));
    }
    ASSERT_EQ(pairs.size(), 10u);
    for (size_t i = 1; i < powers.size(); i++) EXPECT_GE(powers[i - 1], powers[i]);
    // The last six weigh nothing: (3,1), (4,1), (4,3), (5,1), (5,3), (5,4).
    std::vector<std::string> tail(pairs.end() - 6, pairs.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Sun Con Mercury", "Sun Sex Venus", "Mercury Sex Venus",
                                              "Sun Sex Mars", "Mercury Sex Mars", "Venus Con Mars"}));
}

TEST_F(AspectList, ParallelsWeighTheParallelFactor) {
    settings.aspects_parallel = 1;
    aspect_abbrev[1] = "Par";
    hold_sun_mars_square();
    chart_positions.longitude[5] = 180.5;  // both near the equator
    place_held_houses();
    fill_aspect_grid(0);
    print_aspect_list();
    ASSERT_EQ(aspect_grid->code[1][5], 1);
    long full = aspect_power(1, 5, 1, aspect_grid->value[1][5], influence_state.power[1],
                             influence_state.power[5]);
    char power[16];
    snprintf(power, sizeof power, "%6.2f\n", std::trunc(full * 0.25) * 0.002);
    std::string text = out.text();
    EXPECT_EQ(text.substr(text.size() - 7), power) << text;
    EXPECT_NE(text.find(" Par (Lib) Mars"), std::string::npos);
}

// A reproducible table of held charts: the ten planets anywhere, moving
// either way.
struct Lcg {
    std::uint64_t state;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

const char* const PLANET_NAMES[] = {"", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                    "Saturn", "Uranus", "Neptune", "Pluto"};

int planet_number(const std::string& name) {
    for (int k = 1; k <= 10; k++)
        if (name == PLANET_NAMES[k]) return k;
    return -1;
}

double separation(double a, double b) {
    double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

// The orb rule for two planets, written out again: the aspect's orb, no
// more than either planet's maximum, plus both additions.
double orb_rule(int p, int q, int aspect) {
    double orb = std::fmin(aspect_orb[aspect], std::fmin(object_max_orb[p], object_max_orb[q]));
    return orb + object_orb_add[p] + object_orb_add[q];
}

const double ANGLES[] = {0, 0, 180, 90, 120, 60};
const char* const ABBREVIATIONS[] = {"", "Con", "Opp", "Squ", "Tri", "Sex"};
const std::regex LIST_LINE(
    R"(^ *(\d+): +(\w+) [\(\[<]\w{3}[\)\]>] (\w{3}) [\(\[<]\w{3}[\)\]>] (\w+) +- orb: ([-+as])(\d+):(\d\d)' - power: *([\d.]+)$)");

// Checks an aspect list of the planets against the positions in
// chart_positions: every line is an aspect within the orb of the rule, and
// every pair within a degree of one of the first five aspects is listed
// with that aspect, its orb and (with applying orbs) whether the distance
// from exact shrinks a moment later.  Returns the number of pairs checked.
int check_planet_aspect_list(const std::string& text, bool applying, const std::string& chart) {
    std::istringstream lines(text);
    std::string line;
    std::vector<std::vector<std::string>> listed(11, std::vector<std::string>(11));
    while (std::getline(lines, line)) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, LIST_LINE)) << line;
        if (m.empty()) continue;
        int p = planet_number(m[2].str()), q = planet_number(m[4].str());
        int aspect = 0;
        for (int n = 1; n <= 5; n++)
            if (m[3].str() == ABBREVIATIONS[n]) aspect = n;
        EXPECT_TRUE(p > 0 && q > 0 && aspect > 0) << line;
        if (p <= 0 || q <= 0 || aspect <= 0) continue;
        double sep = separation(chart_positions.longitude[p], chart_positions.longitude[q]);
        EXPECT_LT(std::fabs(sep - ANGLES[aspect]), orb_rule(p, q, aspect)) << line;
        listed[p][q] = line;
    }

    int checked = 0;
    for (int p = 1; p <= 10; p++) {
        for (int q = p + 1; q <= 10; q++) {
            double lp = chart_positions.longitude[p], lq = chart_positions.longitude[q];
            double sep = separation(lp, lq);
            for (int n = 1; n <= 5; n++) {
                double d = sep - ANGLES[n];
                if (std::fabs(d) > 1.0) continue;
                checked++;
                const std::string& got = listed[p][q];
                std::smatch m;
                if (!std::regex_match(got, m, LIST_LINE)) {
                    ADD_FAILURE() << chart << ": " << PLANET_NAMES[p] << " " << ABBREVIATIONS[n] << " "
                                  << PLANET_NAMES[q] << " not listed";
                    continue;
                }
                EXPECT_EQ(m[3].str(), ABBREVIATIONS[n]) << got;
                long minutes = static_cast<long>(std::trunc(60.0 * std::fabs(d)));
                EXPECT_EQ(std::stol(m[6].str()) * 60 + std::stol(m[7].str()), minutes) << got;
                char mark = m[5].str()[0];
                if (!applying) {
                    EXPECT_EQ(mark, std::trunc(60.0 * d) < 0 ? '-' : '+') << got;
                    continue;
                }
                // Under a minute the orb is 0 and shows as separating.
                if (std::fabs(d) < 1.0 / 60.0) continue;
                const double dt = 1e-6;
                double later = separation(lp + chart_positions.velocity[p] * 57.29577951308232 * dt,
                                          lq + chart_positions.velocity[q] * 57.29577951308232 * dt);
                bool closing = std::fabs(later - ANGLES[n]) < std::fabs(d);
                EXPECT_EQ(mark, closing ? 'a' : 's') << got << " d " << d;
            }
        }
    }
    return checked;
}

TEST_F(AspectList, HeldChartsListEveryCloseAspectWithinItsOrb) {
    Lcg random{12345};
    int checked = 0;
    for (int chart = 0; chart < 40; chart++) {
        const bool applying = chart % 2 == 1;
        begin_held_chart(random.next() * 360.0);
        settings.aspects_applying = applying;
        for (int k = 1; k <= 10; k++) {
            hold(k, random.next() * 360.0);
            double speed = mean_motion(k) * (0.2 + random.next());
            if (k > 2 && random.next() < 0.3) speed = -speed;
            chart_positions.velocity[k] = degrees_to_radians(speed);
        }
        // Make sure some pairs stand within a degree of an aspect.
        for (int n = 1; n <= 5; n++) {
            int p = 1 + static_cast<int>(random.next() * 10), q = 1 + static_cast<int>(random.next() * 10);
            if (p == q) continue;
            double offset = (random.next() - 0.5) * 1.9;
            chart_positions.longitude[q] = std::fmod(chart_positions.longitude[p] + ANGLES[n] + offset + 360.0, 360.0);
        }
        place_held_houses();
        size_t start = out.text().size();
        ASSERT_EQ(fill_aspect_grid(0), 1);
        print_aspect_list();
        checked += check_planet_aspect_list(out.text().substr(start), applying, "chart " + std::to_string(chart));
    }
    EXPECT_GT(checked, 150);
}

// The default chart (11/19/1971 11:01, 8 hours west, 122:20W 47:36N; 19:01
// UT) from the reference ephemeris: longitude, latitude and their daily
// speeds in degrees, Sun to Pluto.
struct ReferencePlace {
    double longitude, latitude, speed, latitude_speed;
};
const ReferencePlace DEFAULT_CHART[11] = {
    {0, 0, 0, 0},
    {236.7917513, -0.0001252, 1.0096669, 0.0000340},
    {256.1663464, -3.9427808, 12.4021892, 0.6735186},
    {258.2543672, -2.5766009, 1.2012549, -0.0002827},
    {258.3992319, -0.8457349, 1.2453780, -0.0394347},
    {337.3082869, -1.4815856, 0.5737961, 0.0407226},
    {252.8590974, 0.4573479, 0.2212787, -0.0017046},
    {63.5325167, -2.1585378, -0.0812269, 0.0006541},
    {196.5019840, 0.6392015, 0.0518749, 0.0002964},
    {242.5773968, 1.5995530, 0.0375355, -0.0001329},
    {181.4652506, 15.8841856, 0.0245978, 0.0076525},
};

// Its three pairs within a degree of an aspect: Mercury 0:08 past Venus and
// falling behind; the Moon 0:20 short of a sextile to Uranus and pulling
// away towards it; Saturn (retrograde) 0:57 short of the opposition to
// Neptune and closing.
void expect_default_chart_pairs(const std::string& text, bool applying) {
    const char* const want[][2] = {
        {"Mercury (Sag) Con (Sag) Venus      - orb: +0:08'", "Mercury (Sag) Con (Sag) Venus      - orb: s0:08'"},
        {"   Moon (Sag) Sex (Lib) Uranus     - orb: -0:20'", "   Moon (Sag) Sex (Lib) Uranus     - orb: a0:20'"},
        {" Saturn [Gem] Opp (Sag) Neptune    - orb: -0:57'", " Saturn [Gem] Opp (Sag) Neptune    - orb: a0:57'"},
    };
    for (const auto& w : want) EXPECT_NE(text.find(w[applying ? 1 : 0]), std::string::npos) << text;
}

TEST_F(AspectList, DefaultChartFromTheReferenceEphemeris) {
    for (int applying = 0; applying <= 1; applying++) {
        begin_held_chart(0.0);
        settings.aspects_applying = applying;
        for (int k = 1; k <= 10; k++) {
            const ReferencePlace& r = DEFAULT_CHART[k];
            hold(k, r.longitude, true, r.latitude);
            chart_positions.velocity[k] = degrees_to_radians(r.speed);
            chart_positions.latitude_velocity[k] = degrees_to_radians(r.latitude_speed);
        }
        place_held_houses();
        size_t start = out.text().size();
        fill_aspect_grid(0);
        print_aspect_list();
        std::string text = out.text().substr(start);
        EXPECT_EQ(check_planet_aspect_list(text, applying, "default chart"), 3);
        expect_default_chart_pairs(text, applying);
    }
}

TEST_F(AspectList, CastDefaultChart) {
    for (int applying = 0; applying <= 1; applying++) {
        reset_all();
        run_state.header_printed = 1;
        // The planets only: a run's restrictions of the cusps, uranians and
        // stars, and the minor objects too.
        for (int k = OBJ_ASCENDANT; k <= OBJECT_LAST; k++) restrict[k] = restrict_transit[k] = 1;
        for (int k = OBJ_CHIRON; k <= OBJ_EAST_POINT; k++) restrict[k] = 1;
        cast_chart();
        EXPECT_NEAR(chart_positions.longitude[1], DEFAULT_CHART[1].longitude, 0.01);
        settings.aspects_applying = applying;
        size_t start = out.text().size();
        ASSERT_EQ(fill_aspect_grid(0), 1);
        print_aspect_list();
        std::string text = out.text().substr(start);
        EXPECT_EQ(check_planet_aspect_list(text, applying, "cast default chart"), 3);
        expect_default_chart_pairs(text, applying);
    }
}

TEST_F(AspectList, AspectLineForms) {
    object_display_colour.fill(7);
    struct Case {
        int o1, s1, d1, aspect, o2, s2, d2;
        char mode;
        const char* want;
    } cases[] = {
        {1, 1, 1, 3, 5, 4, 1, 'a', "    Sun (Ari) Squ (Can) Mars      "},
        {5, 4, -1, 1, 1, 1, 0, 'a', "   Mars [Can] Con <Ari> Sun       "},
        {3, 6, 1, 0, 4, 7, -1, 'm', "Mercury (Vir) & [Lib] Venus     "},
        {3, 6, 1, 0, 4, 7, -1, 'M', "Mercury (Vir) with [Lib] Venus     "},
        {1, 1, 1, 4, 10, 9, 1, 'A', "    Sun (Ari) Tri with (Sag) Pluto     "},
        {6, 3, 1, 2, 2, 9, 1, 'T', "trans Jupiter (Gem) Opp natal (Sag) Moon      "},
        {6, 3, 1, 2, 2, 9, 1, 't', "trans Jupiter (Gem) Opp natal (Sag) Moon"},
        {7, 3, 1, 5, 2, 9, 1, 'U', "progr  Saturn (Gem) Sex natal (Sag) Moon      "},
        {1, 12, 1, -1, 1, 1, 1, 'd', "    Sun (Pis) --> Aries"},
        {3, 8, 0, -2, 1, 8, 0, 'd', "Mercury <Sco> S/R"},
        {3, 8, 0, -2, 0, 8, 0, 'e', "progr Mercury <Sco> S/D"},
        {42, 1, 1, 1, 115, 12, 1, 'D', "Acherna (Ari) Con (Pis) Apex      "},
    };
    for (const Case& c : cases) {
        size_t start = out.text().size();
        print_aspect_line(c.o1, c.s1, c.d1, c.aspect, c.o2, c.s2, c.d2, c.mode);
        EXPECT_EQ(out.text().substr(start), c.want) << c.mode << " " << c.aspect;
    }
}

// Sun 0, Moon 187:15 and Mars 93:30: midpoints Sun/Mars 16 Tau 45, Moon/Mars
// 20 Leo 22'30, Sun/Moon 3 Cap 37'30, listed in zodiac order with the spans
// 93:30, 93:45 and 172:45 (average 120:00).
TEST_F(AspectList, MidpointListAndSummary) {
    hold_all({{1, 0.0}, {2, 187.25}, {5, 93.5}});
    settings.midpoint_summary = 1;
    settings.show_seconds = 1;
    run_state.seconds = 1;
    fill_aspect_grid(0);
    print_midpoint_list();
    EXPECT_EQ(out.text(),
              "   1: 16Tau45     Sun (Ari) & (Can) Mars      -  93:30' degree span.\n"
              "   2: 20Leo22    Moon (Lib) & (Can) Mars      -  93:45' degree span.\n"
              "   3:  3Cap37     Sun (Ari) & (Lib) Moon      - 172:45' degree span.\n"
              "\n"
              "Average span: 120:00'\n"
              "Ari:  0   Tau:  1   Gem:  0   Can:  0   Leo:  1   Vir:  0\n"
              "Lib:  0   Sco:  0   Sag:  0   Cap:  1   Aqu:  0   Pis:  0\n");
    EXPECT_EQ(run_state.seconds, 1);  // seconds come back from the setting
}

TEST_F(AspectList, EqualMidpointsByLowerThenHigherObject) {
    // 10/50, 20/40 and 0/60 all meet at 30.
    hold_all({{1, 0.0}, {3, 10.0}, {4, 20.0}, {6, 40.0}, {7, 50.0}, {8, 60.0}});
    fill_aspect_grid(0);
    print_midpoint_list();
    std::istringstream lines(out.text());
    std::string line;
    std::vector<std::string> at30;
    while (std::getline(lines, line))
        if (line.find(": 0Tau00") != std::string::npos || line.find(":  0Tau00") != std::string::npos)
            at30.push_back(line.substr(14, 7));
    EXPECT_EQ(at30, (std::vector<std::string>{"    Sun", "Mercury", "  Venus"})) << out.text();
}

TEST_F(AspectList, AspectsToMidpoints) {
    // Sun 10 and Mars 50 meet at 0 Taurus, where Venus stands; Saturn at
    // 122 squares that point 2 degrees wide, while Venus is 20 from the Sun.
    hold_all({{1, 10.0}, {4, 30.0}, {5, 50.0}, {7, 122.0}});
    settings.midpoint_aspects = 1;
    fill_aspect_grid(0);
    print_midpoint_list();
    std::string text = out.text();
    EXPECT_NE(text.find("   2:  0Tau00     Sun (Ari) & (Tau) Mars      -  40:00' degree span.\n"
                        "      Midpoint  0Tau00 makes Con to Venus     - orb: +0:00'\n"
                        "      Midpoint  0Tau00 makes Squ to Saturn    - orb: +2:00'\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("makes Con to Sun"), std::string::npos);

    settings.aspects_applying = 1;
    size_t start = out.text().size();
    print_midpoint_list();
    // The Sun/Mars midpoint moves faster than Saturn, 92 degrees ahead of
    // it, and closes the square: applying.
    EXPECT_NE(out.text().find("makes Squ to Saturn    - orb: a2:00'", start), std::string::npos)
        << out.text().substr(start);
}

TEST_F(AspectList, EmptyMidpointList) {
    settings.midpoint_summary = 1;
    fill_aspect_grid(0);
    print_midpoint_list();
    EXPECT_EQ(out.text(), "No midpoints in list.\n");
}

}  // namespace
