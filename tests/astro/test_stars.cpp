// Fixed stars: catalogue conversion, lookups in the library's star file
// against the library's test program, display orders and the star
// restriction rules.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "cast_fixture.h"
#include "core/records.h"
#include "core/vocabulary.h"

namespace {

constexpr double ARC_SECOND = 1.0 / 3600.0;

struct StarRow {
    int object;
    double longitude, latitude;
};

// Star positions of the library's test program for the default chart
// (19 November 1971, 19:01 UT), looked up by designation.
const StarRow ORACLE_STARS[] = {
    {42, 344.9185565, -59.3815786},  // alEri
    {43, 88.1894505, 66.0954461},    // alUMi
    {44, 353.4719863, -72.4698135},  // ze-1Ret
    {45, 59.6087296, 4.0479763},     // etTau
    {46, 69.4050105, -5.4692201},    // alTau
    {47, 81.4739075, 22.8630764},    // alAur
    {48, 76.4461609, -31.1254295},   // beOri
    {49, 80.5625286, -16.8189472},   // gaOri
    {50, 82.1906396, 5.3825862},     // beTau
    {51, 83.0798325, -24.5090063},   // epOri
    {52, 88.3701194, -16.0299326},   // alOri
    {53, 89.5264994, 21.5034197},    // beAur
    {54, 96.8051244, -41.2548779},   // beCMa
    {55, 104.5915752, -75.8234351},  // alCar
    {56, 98.7194869, -6.7452157},    // gaGem
    {57, 103.7027162, -39.5961652},  // alCMa
    {58, 110.3809389, -51.3599318},  // epCMa
    {59, 113.0134873, -48.4528837},  // deCMa
    {60, 109.8553519, 10.0930082},   // alGem
    {61, 115.4041112, -16.0124805},  // alCMi
    {62, 112.8340682, 6.6816371},    // beGem
    {63, 146.9672242, -64.4607063},  // ga-2Vel
    {64, 172.7440568, -72.6749860},  // epCar
    {65, 211.5751513, -72.2303936},  // beCar
    {66, 146.8913619, -22.3821033},  // alHya
    {67, 149.4412801, 0.4638860},    // alLeo
    {68, 134.8076026, 49.6745204},   // alUMa
    {69, 221.4747854, -52.8746441},  // alCru
    {70, 216.3430975, -47.8256601},  // gaCru
    {71, 221.2513385, -48.6345976},  // beCru
    {72, 158.5360224, 54.3126621},   // epUMa
    {73, 203.4474348, -2.0522524},   // alVir
    {74, 176.5349575, 54.3846841},   // etUMa
    {75, 233.3967939, -44.1339533},  // beCen
    {76, 203.8388649, 30.7540911},   // alBoo
    {77, 239.1214708, -42.5859203},  // alCen
    {78, 249.3673102, -4.5663119},   // alSco
    {79, 264.1909993, -13.7851676},  // laSco
    {80, 265.2044563, -19.6423340},  // thSco
    {81, 274.6846145, -11.0479047},  // epSgr
    {82, 284.9170874, 61.7380107},   // alLyr
    {83, 301.3797888, 29.3068590},   // alAql
    {84, 293.4228649, -36.2665869},  // alPav
    {85, 334.9471567, 59.9123131},   // alCyg
    {86, 315.5137303, -32.9125494},  // alGru
    {87, 333.4681192, -21.1341444},  // alPsA
    {88, 27.4680195, 33.3481545},    // M31
    {89, 13.9248421, 25.6825649},    // alAnd
    {90, 8.7712663, 12.6000414},     // gaPeg
    {91, 37.4046586, 46.6215448},    // alCas
    {92, 30.0219186, 25.9437702},    // beAnd
    {93, 28.9935923, -9.0632740},    // alPsc
    {94, 43.8433460, 27.8045790},    // ga-1And
    {95, 55.7850475, 22.4254031},    // bePer
    {96, 81.9782997, -23.5557256},   // deOri
    {97, 108.1336114, -0.1816459},   // deGem
    {98, 133.2534519, -5.0822296},   // alCnc
    {99, 139.0428496, 45.1262630},   // beUMa
    {100, 189.5478373, 16.2054376},  // epVir
    {101, 165.3005625, 56.3732904},  // zeUMa
    {102, 132.9262911, 72.9800925},  // beUMi
    {103, 224.6881788, 0.3366336},   // al-2Lib
    {104, 228.9768279, 8.4991535},   // beLib
    {105, 221.8945721, 44.3254962},  // alCrB
    {106, 231.6773476, 25.5102428},  // alSer
    {107, 262.0514050, 35.8419482},  // alOph
    {108, 300.8608256, 48.9745772},  // be-1Cyg
    {109, 12.4062906, 68.9171699},   // alCep
    {110, 321.3992293, -2.5548972},  // gaCap
    {111, 338.4849834, -8.1910730},  // deAqr
    {112, 358.9883355, 31.1424737},  // bePeg
    {113, 353.0997395, 19.4083318},  // alPeg
    {114, 266.4571779, -5.6042464},  // SgrA*
    {115, 271.6954698, 53.4455805},  // Apex
};

// Sidereal offset of the default chart (T = 0.7188307286), worked out by hand.
constexpr double DEFAULT_SIDEREAL_OFFSET = -24.351029323;

double angle_gap(double a, double b) {
    return std::fabs(arc_difference(a, b));
}

int star_number(int object) {
    return object - OBJ_STAR_FIRST + 1;
}

// The start chart (or `chart`) cast with the stars listed in the mode.
Cast cast_with_stars(CastOptions options, int mode, const ChartInfo& chart = start_chart()) {
    options.stars_mode = mode;
    return cast_of(chart, options);
}

}  // namespace

TEST(StarCatalogue, CoordinatesAndSignRule) {
    // Mintaka: 0 degrees, -17 minutes, 57 seconds.
    EXPECT_NEAR(catalogue_declination(star_catalogue[star_number(96) - 1]), -0.2991667, 1e-7);
    EXPECT_NEAR(catalogue_declination(star_catalogue[star_number(55) - 1]), -52.6958333, 1e-7);
    EXPECT_NEAR(catalogue_declination(star_catalogue[star_number(67) - 1]), 11.9672222, 1e-7);
    EXPECT_NEAR(catalogue_right_ascension(star_catalogue[star_number(67) - 1]), 152.0929167, 1e-7);
}

TEST(StarCatalogue, PositionsWithoutLibrary) {
    // Ecliptic longitudes and latitudes of the catalogue worked out by hand
    // with the fixed obliquity, less the catalogue offset.
    CastOptions options;
    options.use_ephemeris = 0;
    options.sidereal = 1;
    // The user's zodiac offset moves the stars with the planets, as it moves
    // the positions of the library's star file.
    options.zodiac_offset = 2.0;
    const ChartPositions p = cast_with_stars(options, 1).positions;
    EXPECT_NEAR(p.longitude[67], 125.0925750 + 2.0, 1e-6);
    EXPECT_NEAR(p.latitude[67], 0.4615700, 1e-6);
    EXPECT_NEAR(p.longitude[96], 57.6252778 + 2.0, 1e-6);
    EXPECT_NEAR(p.latitude[96], -23.5595383, 1e-6);
    EXPECT_EQ(p.velocity[67], STAR_VELOCITY);
    EXPECT_EQ(p.latitude_velocity[67], 0.0);

    // Tropical: the sidereal offset of the cast is taken back out.
    CastOptions tropical;
    tropical.use_ephemeris = 0;
    EXPECT_NEAR(cast_with_stars(tropical, 1).positions.longitude[67],
                125.0925750 - DEFAULT_SIDEREAL_OFFSET, 1e-6);
}

TEST(StarLookup, DesignationsAsTheStarFileSpellsThem) {
    EXPECT_EQ(star_lookup_designation(star_number(44)), "ze-1Ret");
    EXPECT_EQ(star_lookup_designation(star_number(69)), "alCru");
    EXPECT_EQ(star_lookup_designation(star_number(93)), "alPsc");
    EXPECT_EQ(star_lookup_designation(star_number(115)), "Apex");
    EXPECT_EQ(star_lookup_designation(star_number(113)), "alPeg");  // trailing blanks go
    EXPECT_EQ(star_lookup_designation(star_number(42)), "alEri");
    EXPECT_EQ(star_lookup_designation(0), "");
    EXPECT_EQ(star_lookup_designation(STAR_COUNT + 1), "");
}

TEST(StarLookup, EveryStarResolvesAndAgreesWithOracle) {
    const double jd = 2441275.0 + (19.0 + 1.0 / 60.0) / 24.0 - 0.5;
    for (int s = 1; s <= STAR_COUNT; s++) {
        double lon = 0.0, lat = 0.0;
        EXPECT_EQ(ephemeris_star(s, jd, &lon, &lat), 1) << star_lookup_designation(s);
    }
    const Cast cast = cast_with_stars(CastOptions{}, 1);
    for (const StarRow& row : ORACLE_STARS) {
        SCOPED_TRACE("object " + std::to_string(row.object));
        EXPECT_LT(angle_gap(cast.positions.longitude[row.object], row.longitude), ARC_SECOND);
        EXPECT_NEAR(cast.positions.latitude[row.object], row.latitude, ARC_SECOND);
    }
    // The library's names and third value (a distance) are not taken.
    EXPECT_EQ(object_name[79], "Shaula");
    EXPECT_EQ(object_name[44], "Zeta Retic.");
    EXPECT_DOUBLE_EQ(star_of_object(57).magnitude, -1.46);
    EXPECT_EQ(cast.ephemeris_error, 0);

    // Sidereal: the total zodiac offset is added to the library position.
    CastOptions sidereal;
    sidereal.sidereal = 1;
    EXPECT_LT(
        angle_gap(cast_with_stars(sidereal, 1).positions.longitude[67],
                  normalize_degrees(ORACLE_STARS[67 - 42].longitude + DEFAULT_SIDEREAL_OFFSET)),
        ARC_SECOND);
}

TEST(StarLookup, ByDesignationNotByPosition) {
    // A star file holding Sirius and Achernar, in that order.
    char dir[] = "/tmp/orrerium-stars-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string file = std::string(dir) + "/sefstars.txt";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "Sirius     ,alCMa,ICRS,06,45,08.91728,-16,42,58.0171,-546.01,-1223.07,-5.5,379.21,"
        "-1.46,-16, 1591\n"
        "Achernar     ,alEri,ICRS,01,37,42.84548,-57,14,12.3101,87,-38.24,18.6,23.39,0.46,"
        "-57,  334\n",
        f);
    std::fclose(f);
    const char* old = getenv("SE_EPHE_PATH");
    std::optional<std::string> kept;
    if (old) kept = old;
    setenv("SE_EPHE_PATH", dir, 1);
    reset_ephemeris();  // the library reads the new path and its star file

    CastOptions catalogue_options;
    catalogue_options.use_ephemeris = 0;
    const ChartPositions catalogue = cast_with_stars(catalogue_options, 1).positions;

    CastOptions options;
    options.show_seconds = 1;
    const Cast cast = cast_with_stars(options, 1);
    EXPECT_LT(angle_gap(cast.positions.longitude[42], ORACLE_STARS[0].longitude), ARC_SECOND);
    EXPECT_LT(angle_gap(cast.positions.longitude[57], ORACLE_STARS[57 - 42].longitude),
              ARC_SECOND);
    // Polaris is not in this file: the catalogue position stays, and the
    // failed lookup is reported, first of the cast's messages: the file
    // damaged at position 2, never at the positions of its two stars.
    EXPECT_EQ(cast.positions.longitude[43], catalogue.longitude[43]);
    EXPECT_EQ(cast.ephemeris_error, 1);
    const std::vector<CastMessage> shown = shown_messages(cast);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].kind, CastMessage::FILE_REPORT);
    EXPECT_EQ(shown[0].key, "sefstars.txt");
    EXPECT_EQ(shown[0].position, 2);
    for (const CastMessage& m : shown) {
        EXPECT_NE(m.position, 1) << m.key << " " << m.text;
        EXPECT_NE(m.position, 16) << m.key << " " << m.text;
    }

    if (kept)
        setenv("SE_EPHE_PATH", kept->c_str(), 1);
    else
        unsetenv("SE_EPHE_PATH");
    unlink(file.c_str());
    rmdir(dir);
    reset_ephemeris();
}

TEST(StarOrder, Orderings) {
    const auto bright = cast_with_stars(CastOptions{}, 'b').star_order;
    EXPECT_EQ(bright[1], star_number(57));    // Sirius
    EXPECT_EQ(bright[2], star_number(55));    // Canopus
    EXPECT_EQ(bright[73], star_number(114));  // Gal.Center
    EXPECT_EQ(bright[74], star_number(115));  // Apex

    CastOptions formulas;
    formulas.use_ephemeris = 0;
    const auto latitude = cast_with_stars(formulas, 'l').star_order;
    EXPECT_EQ(latitude[1], star_number(102));  // Kochab
    EXPECT_EQ(latitude[2], star_number(109));  // Alderamin
    EXPECT_EQ(latitude[3], star_number(43));   // Polaris
    EXPECT_EQ(latitude[74], star_number(55));  // Canopus

    const int modes[] = {'n', 'z', 'p', 'r', 1};
    for (int mode : modes) {
        const Cast cast = cast_with_stars(CastOptions{}, mode);
        const auto& star_order = cast.star_order;
        for (int i = 1; i < STAR_COUNT; i++) {
            int a = star_order[i], b = star_order[i + 1];
            int ka = OBJ_STAR_FIRST - 1 + a, kb = OBJ_STAR_FIRST - 1 + b;
            switch (mode) {
                case 'n':
                    EXPECT_LE(std::strcmp(object_name[ka].c_str(), object_name[kb].c_str()), 0);
                    break;
                case 'z':
                    EXPECT_LE(cast.positions.longitude[ka], cast.positions.longitude[kb]);
                    break;
                case 'p':
                    EXPECT_GE(cast.star_polar_angle[a], cast.star_polar_angle[b]);
                    break;
                default:
                    EXPECT_EQ(a, i);
                    break;
            }
        }
    }
}

TEST(StarPolarAngle, MidheavenLiesAtTwoSeventy) {
    // A body on the meridian has hour angle 0; worked through the two
    // quarter-turn rotations it comes out at 270 degrees.
    CastOptions options;
    options.star_mode = 1;
    EXPECT_NEAR(cast_with_stars(options, 1).object_polar_angle[OBJ_MIDHEAVEN], 270.0, 1e-6);
}

TEST(StarRestriction, OnlyStarsConjunctAListedObject) {
    // 23 August 1971: the Sun stands within a degree of Regulus, more than
    // two degrees from any other star.
    ChartInfo chart = start_chart();
    chart.month = 8;
    chart.day = 23;
    CastOptions options;
    for (int k = OBJ_MOON; k <= OBJ_URANIAN_LAST; k++) options.restrict[k] = 1;
    options.star_restrict_alternate = 1;
    // The conjunction alone (the default star aspects) with its orb of 7
    // degrees, held to the star orb of 1.2; no object orb below it.
    options.aspect_orb[1] = 7.0;
    options.object_max_orb.fill(360.0);
    const Cast cast = cast_with_stars(options, 1, chart);
    const ChartPositions& p = cast.positions;
    double gap = arc_distance(p.longitude[OBJ_SUN], p.longitude[67]);
    ASSERT_LT(gap, 1.2);
    for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++) {
        double d = arc_distance(p.longitude[OBJ_SUN], p.longitude[k]);
        if (k != 67) {
            ASSERT_GT(d, 1.3) << k;
        }
        EXPECT_EQ(cast.restrict[k], k == 67 ? 0 : 1) << k;
    }
}

TEST(StarRestriction, PolarAngleRules) {
    CastOptions options;
    options.stars_mode = 1;
    Cast cast;
    for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++) cast.restrict[o] = o != OBJ_SUN;
    cast.object_polar_angle.fill(0.0);
    cast.object_polar_angle[OBJ_SUN] = 200.0;
    cast.star_polar_angle.fill(22.5);
    cast.star_polar_angle[1] = 359.5;
    cast.star_polar_angle[2] = 44.5;
    cast.star_polar_angle[3] = 200.5;
    cast.star_polar_angle[4] = 0.5;
    cast.star_polar_angle[5] = 202.0;
    const auto& restricted = cast.restrict;

    // Near a multiple of 45 degrees only; 359.5 is met by 360.
    options.star_mode = 2;
    restrict_fixed_stars(options, cast);
    EXPECT_EQ(restricted[42], 0);
    EXPECT_EQ(restricted[43], 0);
    EXPECT_EQ(restricted[44], 1);
    EXPECT_EQ(restricted[45], 0);
    EXPECT_EQ(restricted[46], 1);
    EXPECT_EQ(restricted[47], 1);

    // Near a listed object's polar angle only (no wrap across 0).
    options.star_mode = 1;
    restrict_fixed_stars(options, cast);
    EXPECT_EQ(restricted[42], 1);
    EXPECT_EQ(restricted[44], 0);
    EXPECT_EQ(restricted[46], 1);

    // Both.
    options.star_mode = 3;
    restrict_fixed_stars(options, cast);
    EXPECT_EQ(restricted[42], 0);
    EXPECT_EQ(restricted[44], 0);
    EXPECT_EQ(restricted[47], 1);
}
