#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid_fixture.h"
#include "astro/grid_engine.h"
#include "charts/grid.h"
#include "core/platform.h"
#include "core/text_output.h"
#include "output_capture.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"

namespace {

class Aspects : public ::testing::Test {
protected:
    void SetUp() override { begin_held_chart(); }
    OutputCapture out;
};

int code(int p, int q) { return aspect_grid->code[p][q]; }
int value(int p, int q) { return aspect_grid->value[p][q]; }

TEST_F(Aspects, SunMarsSquareHoldsCodeAndOrbInMinutes) {
    hold_all({{1, 0.0}, {5, 93.5}});
    EXPECT_DOUBLE_EQ(allowed_orb(1, 5, 3), 8.0);
    ASSERT_EQ(fill_aspect_grid(0), 1);
    EXPECT_EQ(code(1, 5), 3);
    EXPECT_EQ(value(1, 5), 210);

    // The Sun moves faster than Mars and closes the square: applying.
    settings.aspects_applying = 1;
    fill_aspect_grid(0);
    EXPECT_EQ(value(1, 5), -210);
    chart_positions.velocity[1] = chart_positions.velocity[5] / 2;
    fill_aspect_grid(0);
    EXPECT_EQ(value(1, 5), 210);
}

TEST_F(Aspects, AllowedOrbs) {
    struct Case {
        int p, q, aspect, relationship, parallel, transits;
        double want;
    } cases[] = {
        {1, 2, 1, 0, 0, 0, 9.0},      // 7 + 1 + 1
        {1, 2, 1, -1, 0, 0, 3.6},     // comparison: divided by 2.5
        {1, 2, 1, 0, 0, 1, 3.6},      // transits by influence likewise
        {1, 2, 1, -1, 1, 0, 1.5},     // parallels: divided only by 6
        {3, 4, 5, 0, 0, 0, 6.0},      // sextile orb
        {1, 16, 1, 0, 0, 0, 4.0},     // the Node's maximum orb 3, plus the Sun's 1
        {17, 20, 2, 0, 0, 0, 3.0},    // both limited to 3
        {1, 57, 1, 0, 0, 0, 1.2},     // star: no additions
        {57, 2, 3, -1, 0, 0, 1.2},    // star: no divisor
        {46, 5, 5, 0, 1, 0, 1.2},
    };
    for (const Case& c : cases) {
        settings.relationship = c.relationship;
        settings.aspects_parallel = c.parallel;
        settings.show_transit_influence = c.transits;
        EXPECT_NEAR(allowed_orb(c.p, c.q, c.aspect), c.want, 1e-12) << c.p << " " << c.q << " " << c.aspect;
    }
}

TEST_F(Aspects, AllowedAspects) {
    struct Case {
        int p, aspect, q;
        int relationship, smart, ephemeris, center;
        bool want;
    } cases[] = {
        {21, 1, 30, 0, 0, 1, 0, false},   // two cusps of one chart
        {21, 1, 30, -1, 0, 1, 0, true},   // in a comparison they may
        {46, 1, 57, 0, 0, 1, 0, false},   // stars never aspect stars
        {46, 1, 5, 0, 0, 1, 0, true},
        {22, 1, 5, 0, 1, 1, 0, true},     // smart cusps: 2nd cusp only conjuncts
        {22, 3, 5, 0, 1, 1, 0, false},
        {5, 4, 23, 0, 1, 1, 0, false},
        {21, 2, 5, 0, 1, 1, 0, false},    // Ascendant: no opposition,
        {21, 5, 5, 0, 1, 1, 0, false},    // sextile,
        {5, 7, 21, 0, 1, 1, 0, false},    // semisextile,
        {21, 9, 5, 0, 1, 1, 0, false},    // sesquiquadrate,
        {21, 3, 5, 0, 1, 1, 0, true},     // but a square
        {21, 4, 5, 0, 1, 1, 0, true},
        {27, 3, 5, 0, 1, 1, 0, false},    // Descendant and Nadir: no square
        {5, 3, 24, 0, 1, 1, 0, false},
        {30, 3, 5, 0, 1, 1, 0, true},
        {21, 2, 5, 0, 0, 1, 0, true},     // smart cusps off
        {16, 2, 5, 0, 1, 0, 0, false},    // south node rules without the library
        {16, 3, 5, 0, 1, 0, 0, true},
        {17, 3, 5, 0, 1, 0, 0, false},
        {17, 4, 5, 0, 1, 0, 0, true},
        {17, 3, 5, 0, 1, 1, 3, false},    // or with another centre
        {17, 3, 5, 0, 1, 1, 0, true},
        {17, 3, 5, 0, 0, 0, 0, true},     // only with smart cusps on
    };
    for (const Case& c : cases) {
        settings.relationship = c.relationship;
        settings.smart_cusps = c.smart;
        settings.use_ephemeris = c.ephemeris;
        settings.center_object = c.center;
        EXPECT_EQ(aspect_allowed(c.p, c.aspect, c.q), c.want)
            << c.p << " " << c.aspect << " " << c.q << " smart " << c.smart;
    }
    settings.smart_cusps = 0;
    aspect_orb[4] = -7.0;  // restricted aspect
    EXPECT_FALSE(aspect_allowed(1, 4, 2));
    aspect_orb[4] = 0.0;
    EXPECT_FALSE(aspect_allowed(1, 4, 2));
}

TEST_F(Aspects, LowerAspectWinsWhenOrbsOverlap) {
    hold_all({{3, 10.0}, {4, 110.0}});
    settings.aspect_count = 5;
    aspect_orb[3] = 15.0;
    aspect_orb[4] = 15.0;
    fill_aspect_grid(0);
    EXPECT_EQ(code(3, 4), 3);  // 100 degrees: square by 10, trine by 20... and
    EXPECT_EQ(value(3, 4), 600);
    aspect_orb[4] = 25.0;
    fill_aspect_grid(0);
    EXPECT_EQ(code(3, 4), 3);  // ...the square still wins over the trine
    aspect_orb[3] = 9.0;
    fill_aspect_grid(0);
    EXPECT_EQ(code(3, 4), 4);
    EXPECT_EQ(value(3, 4), -1200);
    settings.aspect_count = 3;  // trines are not in use
    fill_aspect_grid(0);
    EXPECT_EQ(code(3, 4), 0);
    EXPECT_EQ(value(3, 4), 0);
}

TEST_F(Aspects, MidpointsDiagonalAndReverse) {
    hold_all({{1, 0.0}, {2, 180.0}, {3, 350.0}, {4, 10.5}, {5, 359.9}});
    fill_aspect_grid(0);
    EXPECT_EQ(code(2, 1), 10);  // 0 and 180: the midpoint beyond 90 is 270
    EXPECT_EQ(value(2, 1), 0);
    EXPECT_EQ(code(4, 3), 1);  // 350 and 10.5: 0 Aries 15'
    EXPECT_EQ(value(4, 3), 15);
    EXPECT_EQ(code(1, 2), 2);  // the opposition above the diagonal
    EXPECT_EQ(code(4, 4), 1);  // diagonal: sign and whole degrees
    EXPECT_EQ(value(4, 4), 10);
    EXPECT_EQ(code(5, 5), 12);
    EXPECT_EQ(value(5, 5), 29);

    fill_aspect_grid(1);
    EXPECT_EQ(code(2, 1), 2);  // reverse: aspects below the diagonal
    EXPECT_EQ(code(1, 2), 10);  // midpoints above
    EXPECT_EQ(value(1, 2), 0);
}

TEST_F(Aspects, StarsHaveTheStarOrbAndNoStarAspects) {
    hold_all({{1, 100.0}, {46, 100.75}, {57, 101.5}, {5, 98.9}});
    fill_aspect_grid(0);
    EXPECT_EQ(code(1, 46), 1);
    EXPECT_EQ(value(1, 46), 45);
    EXPECT_EQ(code(1, 57), 0);  // 1.5 degrees: beyond the star orb
    EXPECT_EQ(code(5, 46), 0);
    EXPECT_EQ(code(46, 57), 0);  // star with star
    EXPECT_EQ(code(1, 5), 1);
}

TEST_F(Aspects, ParallelsAndContraparallels) {
    settings.aspects_parallel = 1;
    // The Sun at 0 Cancer has the full obliquity as declination, Mars at
    // 0 Capricorn its negative; Venus at 0 Aries with latitude 25.5 stands
    // a little south of the Sun's declination.
    hold(1, 90.0);
    hold(5, 270.0);
    hold(4, 0.0, true, 25.5);
    hold(3, 0.0, true, 0.0);
    place_held_houses();
    const double epsilon = 0.4092062118580066;
    EXPECT_NEAR(declination_of(90.0, 0.0), 23.44578889, 1e-7);
    EXPECT_NEAR(declination_of(270.0, 0.0), -23.44578889, 1e-7);
    // On the colure of 0 Aries: sin(declination) = cos(obliquity) sin(latitude).
    EXPECT_NEAR(declination_of(0.0, 25.5),
                std::asin(std::cos(epsilon) * std::sin(25.5 * M_PI / 180)) * 180 / M_PI, 1e-9);
    fill_aspect_grid(0);
    EXPECT_EQ(code(1, 5), 2);  // contraparallel, exact
    EXPECT_EQ(value(1, 5), 0);
    EXPECT_EQ(code(1, 3), 0);  // 23.4 degrees apart
    double dv = declination_of(0.0, 25.5);
    int want = static_cast<int>(std::trunc(60.0 * std::fabs(dv - 23.44578889)));
    ASSERT_LT(std::fabs(dv - 23.44578889), allowed_orb(1, 4, 1));
    EXPECT_EQ(code(1, 4), 1);
    EXPECT_EQ(value(1, 4), want);
    // Contraparallel orbs are |first| - |second|: negative when the second is
    // further from the equator.
    EXPECT_EQ(code(4, 5), 2);
    EXPECT_EQ(value(4, 5), static_cast<int>(std::trunc(60.0 * (std::fabs(dv) - 23.44578889))));
}

TEST_F(Aspects, ComparisonGridComparesSecondChartWithFirst) {
    settings.relationship = -1;
    restrict.fill(1);
    for (int k : {1, 2, 21}) restrict[k] = 0;
    chart1_positions.longitude[1] = 10.0;
    chart1_positions.longitude[2] = 200.0;
    chart1_positions.longitude[21] = 100.0;
    chart2_positions.longitude[1] = 12.0;
    chart2_positions.longitude[2] = 100.5;
    chart2_positions.longitude[21] = 101.0;
    ASSERT_EQ(fill_comparison_grid(0), 1);
    EXPECT_EQ(code(1, 1), 1);  // second Sun on first Sun, orb 2 < 9 / 2.5
    EXPECT_EQ(value(1, 1), 120);
    EXPECT_EQ(code(2, 2), 0);  // the Moons' square is 9.5 wide: beyond 9 / 2.5
    EXPECT_EQ(code(21, 21), 1);  // cusps compare across charts
    EXPECT_EQ(value(21, 21), 60);
    EXPECT_EQ(code(2, 21), 1);   // second Moon on first Ascendant
    EXPECT_EQ(code(21, 2), 0);   // second Ascendant 99 degrees from first Moon
    ASSERT_EQ(fill_comparison_grid(1), 1);
    EXPECT_EQ(code(2, 1), 2);  // midpoint of 100.5 and 10: 55:15 Taurus
    EXPECT_EQ(value(2, 1), 25 * 60 + 15);
}

TEST_F(Aspects, PowerIsKeptWhole) {
    // 500 x sqrt(90 x 80) x 1.0 x (1 - 0) = 42426: beyond 16 bits.
    EXPECT_EQ(aspect_power(1, 2, 1, 0, 90.0, 80.0), 42426);
    EXPECT_EQ(aspect_power(1, 2, 1, -270, 90.0, 80.0), 42426 / 2);
    EXPECT_EQ(aspect_power(1, 5, 3, 210, 4.0, 4.0), 900);
    aspect_influence[3] = 0.0;
    EXPECT_EQ(aspect_power(1, 5, 3, 210, 4.0, 4.0), 0);
}

TEST_F(Aspects, GridIsAllocatedPerRunAndReleased) {
    hold_all({{1, 0.0}});
    EXPECT_EQ(aspect_grid, nullptr);
    ASSERT_EQ(fill_aspect_grid(0), 1);
    EXPECT_NE(aspect_grid, nullptr);
    release_aspect_grid();
    EXPECT_EQ(aspect_grid, nullptr);
}

TEST_F(Aspects, EmptyGrid) {
    fill_aspect_grid(0);
    print_aspect_grid();
    EXPECT_EQ(out.text(), "Empty aspect grid.\n");
}

TEST_F(Aspects, PrintedGrid) {
    hold_all({{1, 0.0}, {2, 187.25}, {5, 93.5}});
    fill_aspect_grid(0);
    print_aspect_grid();
    // Rows Sun, Moon, Mars.  Sun-Moon opposition 7:15 short of exact,
    // Sun-Mars square 3:30 and Moon-Mars square 3:45 wide.  Midpoints: Sun/Moon 273:37'30
    // (3 Cap 37), Sun/Mars 46:45 (16 Tau 45), Moon/Mars 140:22'30 (20 Leo 22).
    const std::string want =
        "\n"
        "Sun|Cap|Tau\n"
        " 0 | 3 |16 \n"
        "Ari|37'|45'\n"
        "---|---|---\n"
        "Opp|Moo|Leo\n"
        "- 7| 7 |20 \n"
        "15'|Lib|22'\n"
        "---|---|---\n"
        "Squ|Squ|Mar\n"
        "+ 3|+ 3| 3 \n"
        "30'|45'|Can\n";
    EXPECT_EQ(out.text(), want);
}

TEST_F(Aspects, GridStartingWithTheEarthHasNoLeadingLine) {
    settings.center_object = 1;  // heliocentric: the Earth is listed
    hold_all({{0, 0.0}, {5, 93.5}});
    fill_aspect_grid(0);
    print_aspect_grid();
    EXPECT_EQ(out.text(),
              "Ear|Tau\n 0 |16 \nAri|45'\n"
              "---|---\n"
              "Squ|Mar\n+ 3| 3 \n30'|Can\n");
    settings.interpret = 1;  // interpretation replaces the grid
    size_t start = out.text().size();
    print_aspect_grid();
    EXPECT_EQ(out.text().substr(start).find("---"), std::string::npos);
}

TEST_F(Aspects, PrintedGridWithLineCharactersAndApplyingOrbs) {
    hold_all({{1, 0.0}, {5, 93.5}});
    settings.special_chars = 1;
    settings.aspects_applying = 1;
    fill_aspect_grid(0);
    print_aspect_grid();
    const std::string want =
        "\n"
        "Sun│Tau\n"
        " 0°│16°\n"
        "Ari│45'\n"
        "───┼───\n"
        "Squ│Mar\n"
        "a 3│ 3°\n"
        "30'│Can\n";
    EXPECT_EQ(out.text(), want);
}

TEST_F(Aspects, WideOrbsPrintWithoutSign) {
    hold_all({{1, 0.0}, {5, 100.0}});
    aspect_orb[1] = 150.0;
    fill_aspect_grid(0);
    EXPECT_EQ(value(1, 5), 6000);
    print_aspect_grid();
    EXPECT_NE(out.text().find("\nCon|Mar\n100|10 \n00'|Can\n"), std::string::npos) << out.text();
}

// Configurations: each built into held positions.
struct ConfigurationCase {
    const char* name;
    std::initializer_list<std::pair<int, double>> places;
    const char* want;
};

TEST_F(Aspects, Configurations) {
    const ConfigurationCase cases[] = {
        {"none", {{1, 0.0}, {2, 90.0}}, "No major configurations in aspect grid.\n"},
        {"stellium",
         {{1, 10.0}, {3, 12.0}, {4, 15.0}},
         "Stellium    with Sun: 10Ari00 and Mer: 12Ari00 and Ven: 15Ari00\n"},
        {"grand trine and kite",
         {{1, 0.0}, {5, 120.0}, {6, 240.0}, {7, 300.0}},
         "Grand Trine with Sun:  0Ari00 and Mar:  0Leo00 and Jup:  0Sag00\n"
         "Kite        with Sun:  0Ari00 and Mar:  0Leo00 and Jup:  0Sag00 to Sat:  0Aqu00\n"},
        {"T-square",
         {{1, 0.0}, {5, 180.0}, {7, 90.0}},
         "T-Square    from Sat:  0Can00 to  Sun:  0Ari00 and Mar:  0Lib00\n"},
        {"yod",
         {{4, 0.0}, {6, 60.0}, {8, 210.0}},
         "Yod         from Ura:  0Sco00 to  Ven:  0Ari00 and Jup:  0Gem00\n"},
        {"grand cross",
         {{1, 0.0}, {5, 90.0}, {6, 180.0}, {7, 270.0}},
         "Grand Cross with Sun:  0Ari00 to  Mar:  0Can00 to  Jup:  0Lib00 to Sat:  0Cap00\n"
         "T-Square    from Sun:  0Ari00 to  Mar:  0Can00 and Sat:  0Cap00\n"
         "T-Square    from Mar:  0Can00 to  Sun:  0Ari00 and Jup:  0Lib00\n"
         "T-Square    from Jup:  0Lib00 to  Mar:  0Can00 and Sat:  0Cap00\n"
         "T-Square    from Sat:  0Cap00 to  Sun:  0Ari00 and Jup:  0Lib00\n"},
        {"cradle",
         {{1, 0.0}, {4, 60.0}, {5, 120.0}, {6, 180.0}},
         "Cradle      from Sun:  0Ari00 to  Ven:  0Gem00 to  Mar:  0Leo00 to Jup:  0Lib00\n"},
        {"mystic rectangle",
         {{1, 0.0}, {4, 180.0}, {5, 120.0}, {6, 300.0}},
         "Mystic Rect with Sun:  0Ari00 to  Ven:  0Lib00 to  Mar:  0Leo00 to Jup:  0Aqu00\n"},
    };
    for (const ConfigurationCase& c : cases) {
        begin_held_chart();
        settings.aspect_count = 6;  // the yod needs inconjuncts
        hold_all(c.places);
        size_t start = out.text().size();
        ASSERT_EQ(fill_aspect_grid(0), 1);
        find_configurations();
        EXPECT_EQ(out.text().substr(start), c.want) << c.name;
    }
}

}  // namespace
