/*
 * Checks the tables of names, rulers, colours and astronomical data, and the functions that look
 * things up in them, against values written out by hand. Objects share one numbering, in which 0
 * to 41 are core objects and 42 to 115 are stars, and the tables are linked through these numbers.
 * Names, rulers and colours can be changed while the program runs, so tests that depend on them
 * reset first, and tests that leave changes behind reset again at the end for the tests that
 * follow in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "core/vocabulary.h"

namespace {

TEST(Vocabulary, TableCountsAndEnds) {
    reset_all();
    EXPECT_EQ(object_name[0], "Earth");
    EXPECT_EQ(object_name[10], "Pluto");
    EXPECT_EQ(object_name[20], "East Point");
    EXPECT_EQ(object_name[OBJ_ASCENDANT], "Ascendant");
    EXPECT_EQ(object_name[OBJ_MIDHEAVEN], "Midheaven");
    EXPECT_EQ(object_name[41], "Proserpina");
    EXPECT_EQ(object_name[42], "Achernar");
    EXPECT_EQ(object_name[OBJECT_LAST], "Apex");
    for (int i = 0; i < OBJECT_COUNT; i++) EXPECT_FALSE(object_name[i].empty()) << i;
    // The star names appear in two tables that must stay in step: star k is object 42 + k, so the
    // last, k = 73, is object 115.
    for (int k = 0; k < STAR_COUNT; k++) EXPECT_EQ(object_name[OBJ_STAR_FIRST + k], star_table[k].name);

    EXPECT_EQ(zone_names.size(), 69u);
    EXPECT_EQ(star_table.size(), 74u);
    // There are 88 constellations; entry 0 is a filler, so that constellation numbers start at 1.
    EXPECT_EQ(constellation_table.size(), 89u);
    // The tables differ in their first index: house systems, colours, configurations and days
    // count from 0, while signs, houses, aspects and months count from 1. Checking the last entry
    // as well as the first shows up a row lost in between.
    EXPECT_STREQ(house_system_name[0], "Placidus");
    EXPECT_STREQ(house_system_name[14], "Null");
    EXPECT_STREQ(colour_name[0], "Black");
    EXPECT_STREQ(colour_name[15], "White");
    EXPECT_STREQ(configuration_name[0], "Stellium");
    EXPECT_STREQ(configuration_name[7], "Kite");
    EXPECT_STREQ(aspect_glyph_description[18], "'9' under Roman 'IV'");
    EXPECT_STREQ(sign_short[12], "Pi");
    EXPECT_STREQ(sign_english_name[10], "Sea Goat");
    EXPECT_STREQ(house_traditional_name[9], "Long Journeys Over Water");
    EXPECT_STREQ(ordinal_suffix[2], "nd");
    // The table is indexed by the whole number, not its last digit, so 11 takes "th" and not "st".
    EXPECT_STREQ(ordinal_suffix[11], "th");
    EXPECT_STREQ(day_name[0], "Sunday");
    EXPECT_STREQ(day_name[6], "Saturday");
    EXPECT_STREQ(month_name[12], "December");
}

TEST(Vocabulary, SignRulersAreTheModernOnes) {
    reset_all();
    // Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Pluto, Jupiter,
    // Saturn, Uranus, Neptune.
    const int expected[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    for (int s = 1; s <= 12; s++) {
        EXPECT_EQ(sign_ruler[s], expected[s]) << sign_name[s];
        // Each planet's ruled or co-ruled sign agrees with the sign table.
        int r = sign_ruler[s];
        // object_rules holds one sign per object, so a planet with two signs needs object_corules
        // for the second. Mercury, object 3, rules sign 3 and co-rules sign 6.
        EXPECT_TRUE(object_rules[r] == s || object_corules[r] == s) << sign_name[s];
    }
}

TEST(Vocabulary, AspectNamesMatchTheirAngles) {
    reset_all();
    // The septile angle is written as 360.0 / 7 because EXPECT_DOUBLE_EQ allows a difference of
    // only a few units in the last place, which a rounded 51.43 would miss.
    struct Case { int aspect; const char* name; const char* abbrev; double angle; };
    const Case cases[] = {
        {1, "Conjunct", "Con", 0}, {2, "Opposite", "Opp", 180}, {3, "Square", "Squ", 90},
        {4, "Trine", "Tri", 120}, {5, "Sextile", "Sex", 60}, {6, "Inconjunct", "Inc", 150},
        {8, "Semisquare", "SSq", 45}, {10, "Quintile", "Qui", 72}, {13, "Septile", "Sep", 360.0 / 7},
        {14, "Novile", "Nov", 40}, {18, "Quatronovile", "QNv", 160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aspect_name[c.aspect], c.name);
        EXPECT_EQ(aspect_abbrev[c.aspect], c.abbrev);
        EXPECT_DOUBLE_EQ(aspect_angle[c.aspect], c.angle) << c.name;
    }
}

TEST(Vocabulary, ZoneNames) {
    // Zones are hours west of Greenwich, so eastern zones are negative, and the digits after the
    // point are minutes: -5.30 is five and a half hours east, not 5.3 hours.
    struct Case { const char* name; double zone; };
    const Case cases[] = {{"EST", 5.0}, {"PST", 8.0}, {"HST", 10.30}, {"GMT", 0.0}, {"CET", -1.0},
                          {"IST", -5.30}, {"JST", -9.0}, {"NZT", -11.30}, {"LMT", 24.0}, {"L", 24.0}};
    for (const Case& c : cases) {
        auto it = std::find_if(zone_names.begin(), zone_names.end(),
                               [&](const ZoneName& z) { return std::strcmp(z.name, c.name) == 0; });
        // Stops the test here when a name is missing, since the next line would otherwise read
        // through the end iterator.
        ASSERT_NE(it, zone_names.end()) << c.name;
        EXPECT_DOUBLE_EQ(it->zone, c.zone) << c.name;
    }
    // A lookup by name stops at the first match, so a second entry of the same name could never be
    // found. The set drops repeats, and equal sizes prove there are none.
    std::set<std::string> unique;
    for (const ZoneName& z : zone_names) unique.insert(z.name);
    EXPECT_EQ(unique.size(), zone_names.size());
}

TEST(Vocabulary, StarDesignationsAndMagnitudes) {
    // Smaller magnitudes are brighter, and the brightest stars go below zero, as Sirius does.
    struct Case { int object; const char* name; const char* designation; double magnitude; };
    const Case cases[] = {
        {42, "Achernar", "alEri", 0.46}, {46, "Aldebaran", "alTau", 0.85},
        {57, "Sirius", "alCMa", -1.46}, {67, "Regulus", "alLeo", 1.35},
        {69, "Acrux", "al-1Cru", 1.58}, {82, "Vega", "alLyr", 0.03},
        {95, "Algol", "bePer", 2.12}, {113, "Markab", "alPeg     ", 2.49},
        {114, "Gal.Center", "SgrA*", 9.99}, {115, "Apex", "HerA*", 9.99},
    };
    for (const Case& c : cases) {
        const StarEntry& s = star_of_object(c.object);
        EXPECT_STREQ(s.name, c.name);
        EXPECT_STREQ(s.designation, c.designation) << c.name;
        EXPECT_DOUBLE_EQ(s.magnitude, c.magnitude) << c.name;
    }
    // The five trailing spaces are part of this stored designation, while alEri and others have
    // none, so a comparison with "alPeg" alone fails.
    EXPECT_EQ(std::strlen(star_of_object(113).designation), 10u);
    // Outside the star range there is an empty entry, not a stray read.
    EXPECT_STREQ(star_of_object(41).name, "");
    // Objects 41 and 116 lie just outside the star range at either end.
    EXPECT_STREQ(star_of_object(116).name, "");
}

TEST(Vocabulary, ConstellationsAreAlignedAndOrdered) {
    for (int i = 1; i <= CONSTELLATION_COUNT; i++) {
        const ConstellationEntry& c = constellation_table[i];
        EXPECT_EQ(std::strlen(c.abbrev), 3u) << c.name;
        EXPECT_EQ(c.abbrev[0], c.name[0]) << c.name;
        // Starts at the second constellation because entry 0 is no constellation. The strict
        // comparison also rules out duplicates, and a name that begins another, such as Leo before
        // Leo Minor, sorts first.
        if (i > 1) {
            EXPECT_LT(std::strcmp(constellation_table[i - 1].name, c.name), 0) << c.name;
        }
    }
    EXPECT_STREQ(constellation_table[1].name, "Andromeda");
    EXPECT_STREQ(constellation_table[88].name, "Vulpecula");
    EXPECT_STREQ(constellation_table[60].abbrev, "Ori");
    EXPECT_STREQ(constellation_table[60].meaning, "Hunter");
    EXPECT_STREQ(constellation_table[30].meaning, "Southern Cross");
    EXPECT_STREQ(constellation_table[88].meaning, "Fox");
    // The leading space is part of the stored text here and in entry 76.
    EXPECT_STREQ(constellation_table[25].meaning, " Berenice's Hair");
    EXPECT_STREQ(constellation_table[76].meaning, " Head/Tail of the Snake");
}

TEST(Vocabulary, ConstellationGenitives) {
    // The cases favour names that no single ending rule covers: both words may change, as in Canum
    // Venaticorum, and Serpens Caput/Cauda loses its second part.
    struct Case { const char* name; const char* genitive; };
    const Case cases[] = {
        {"Andromeda", "Andromedae"}, {"Apus", "Apodis"}, {"Aries", "Arietis"},
        {"Bootes", "Bootis"}, {"Cancer", "Cancri"}, {"Canes Venatici", "Canum Venaticorum"},
        {"Canis Major", "Canis Majoris"}, {"Chamaeleon", "Chamaeleontis"},
        {"Coma Berenices", "Comae Berenices"}, {"Crux", "Crucis"}, {"Gemini", "Geminorum"},
        {"Leo", "Leonis"}, {"Leo Minor", "Leonis Minoris"}, {"Lepus", "Leporis"},
        {"Octans", "Octantis"}, {"Phoenix", "Phoenicis"}, {"Pisces", "Piscium"},
        {"Piscis Austrinus", "Piscis Austrini"}, {"Pyxis", "Pyxidis"}, {"Sagittarius", "Sagittarii"},
        {"Serpens Caput/Cauda", "Serpentis"}, {"Triangulum Australe", "Trianguli Australis"},
        {"Ursa Major", "Ursae Majoris"}, {"Virgo", "Virginis"}, {"Volans", "Volantis"},
    };
    for (const Case& c : cases) {
        // 0 can stand for "not found" because constellations are numbered from 1.
        int index = 0;
        for (int i = 1; i <= CONSTELLATION_COUNT; i++)
            if (std::strcmp(constellation_table[i].name, c.name) == 0) index = i;
        ASSERT_NE(index, 0) << c.name;
        EXPECT_EQ(constellation_genitive(index), c.genitive);
    }
    // Numbers just outside 1 to 88 give an empty string.
    EXPECT_EQ(constellation_genitive(0), "");
    EXPECT_EQ(constellation_genitive(89), "");
}

TEST(Vocabulary, DignityLetters) {
    reset_all();
    // The letters are R for a sign the object rules or co-rules, F for the sign opposite, e for
    // its exaltation, d for the sign opposite that, and a dash for none of these. The Sun rules 5
    // and is exalted in 1, so it has F in 5 + 6 = 11 and d in 7. Stars and numbers out of range
    // get a blank. Sign 17 wraps to 17 - 12 = 5.
    struct Case { int object; int sign; char letter; };
    const Case cases[] = {
        {OBJ_SUN, 5, 'R'}, {OBJ_SUN, 11, 'F'}, {OBJ_SUN, 1, 'e'}, {OBJ_SUN, 7, 'd'},
        {OBJ_SUN, 3, '-'}, {3, 6, 'R'}, {3, 12, 'F'},  // Mercury co-rules Virgo
        {5, 10, 'e'}, {5, 4, 'd'}, {OBJ_EARTH, 1, '-'}, {OBJ_ASCENDANT, 1, 'R'},
        {OBJ_SUN, 17, 'R'},  // sign brought into range
        {41, 12, 'e'}, {42, 5, ' '}, {OBJECT_LAST, 1, ' '}, {-1, 1, ' '},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dignity_letter(c.object, c.sign), c.letter) << c.object << " in " << c.sign;
    // The rulership tests win over exaltation.
    object_exalted[OBJ_SUN] = 11;
    EXPECT_EQ(dignity_letter(OBJ_SUN, 11), 'F');
    reset_all();
}

TEST(Vocabulary, SetSignRulerAndReset) {
    reset_all();
    // One call writes both directions, the sign's ruler and the object's ruled sign.
    set_sign_ruler(4, OBJ_SUN);
    EXPECT_EQ(sign_ruler[4], OBJ_SUN);
    EXPECT_EQ(object_rules[OBJ_SUN], 4);
    set_sign_ruler(0, 3);  // no sign: only the object's ruled sign is cleared
    EXPECT_EQ(object_rules[3], 0);
    set_sign_ruler(13, 99);  // both out of range: nothing changes
    // Slot 4 alone differs from the defaults. Signs 3 and 6 still name object 3 although its own
    // ruled sign was just cleared, so the two tables can disagree after such a call.
    EXPECT_EQ(sign_ruler, (std::array<int, 13>{0, 5, 4, 3, 1, 1, 3, 4, 10, 6, 7, 8, 9}));

    object_name[OBJ_LILITH] = "S.Node";
    object_meaning[OBJ_LILITH] = "text";
    aspect_name[3] = "Quadrature";
    aspect_abbrev[1] = "Par";
    object_corules[5] = 3;
    object_exalted[5] = 3;
    // Each table changed above is one that this call has to restore without the help of
    // reset_all().
    reset_vocabulary();
    EXPECT_EQ(object_name[OBJ_LILITH], "Lilith");
    EXPECT_EQ(object_meaning[OBJ_LILITH], "capacity to let go and accept their natural darker side");
    EXPECT_EQ(aspect_name[3], "Square");
    EXPECT_EQ(aspect_abbrev[1], "Con");
    EXPECT_EQ(sign_ruler[4], OBJ_MOON);
    EXPECT_EQ(object_rules[OBJ_SUN], 5);
    EXPECT_EQ(object_rules[3], 3);
    EXPECT_EQ(object_corules[5], 8);
    EXPECT_EQ(object_exalted[5], 10);
}

TEST(Vocabulary, PlanetData) {
    EXPECT_NEAR(planet_density(OBJ_EARTH), 5.51, 0.05);
    EXPECT_LT(planet_density(7), 1.0);  // Saturn is lighter than water
    EXPECT_GT(planet_density(7), 0.5);
    // An object with no density on record gives exactly 0.
    EXPECT_DOUBLE_EQ(planet_density(11), 0.0);
    // Orbital periods are stored in years of 365.25 days, so Mars takes 686.98 / 365.25 = 1.8809
    // years.
    EXPECT_DOUBLE_EQ(planet_data[5].year * 365.25, 686.98);
    EXPECT_NEAR(planet_data[3].year, 0.2408460, 1e-7);
    EXPECT_EQ(planet_data[6].satellites, 16);
    EXPECT_DOUBLE_EQ(planet_data[15].diameter, 503);
}

TEST(Vocabulary, ObjectColours) {
    reset_all();
    derive_object_colours();
    // Defaults: elements fire 9, earth 11, air 10, water 12; main 8 is 13,
    // main 6 is 6; rainbow 7 is 5; stars bright 9, medium 3, faint 1.
    struct Case { int object; int colour; };
    // A planet takes the colour of its ruled sign's element, and the elements repeat every four
    // signs as fire, earth, air, water. The Sun's sign 5 is fire, colour 9; the Moon's sign 4 is
    // water, colour 12. Cusp objects go by house number in the same way, so object 22, the second
    // cusp, is earth, colour 11.
    const Case cases[] = {
        {OBJ_EARTH, 11}, {OBJ_SUN, 9}, {OBJ_MOON, 12}, {3, 10}, {4, 11}, {OBJ_PLUTO, 12},
        {OBJ_CHIRON, 13}, {OBJ_VESTA, 13}, {OBJ_NODE, 6}, {OBJ_EAST_POINT, 6},
        {OBJ_ASCENDANT, 9}, {22, 11}, {OBJ_NADIR, 12}, {OBJ_MIDHEAVEN, 11}, {OBJ_CUSP_LAST, 12},
        {OBJ_URANIAN_FIRST, 5}, {OBJ_URANIAN_LAST, 5},
        {57, 9}, {73, 9}, {67, 3}, {66, 3}, {43, 1}, {114, 1},  // Sirius, Spica, Regulus, Alphard, Polaris
    };
    for (const Case& c : cases) EXPECT_EQ(object_display_colour[c.object], c.colour) << c.object;

    // A colour set by hand takes precedence over the derived one.
    object_colour[OBJ_MOON] = 4;
    object_colour[OBJ_MIDHEAVEN] = 14;
    set_sign_ruler(4, OBJ_SUN);  // the Sun now rules water
    object_rules[3] = 0;         // no ruled sign: taken as sign 12
    settings.star_colour_bright = 15;
    // Display colours are worked out in this call, so changes to rulers, colours or settings show
    // only after it runs again.
    derive_object_colours();
    EXPECT_EQ(object_display_colour[OBJ_MOON], 4);
    EXPECT_EQ(object_display_colour[OBJ_MIDHEAVEN], 14);
    EXPECT_EQ(object_display_colour[OBJ_SUN], 12);
    EXPECT_EQ(object_display_colour[3], 12);
    EXPECT_EQ(object_display_colour[57], 15);

    // Each limit belongs to the fainter group: bright is below 1.0, medium from 1.0 to below 2.0,
    // faint from 2.0 up. The 15 is the bright colour set above.
    EXPECT_EQ(star_colour_for_magnitude(0.99), 15);
    EXPECT_EQ(star_colour_for_magnitude(1.0), settings.star_colour_medium);
    EXPECT_EQ(star_colour_for_magnitude(1.99), settings.star_colour_medium);
    EXPECT_EQ(star_colour_for_magnitude(2.0), settings.star_colour_faint);
    reset_all();
}

}  // namespace

namespace {

// A longitude a hair below 0 is printed as 0 Aries, and is in Aries.
TEST(Vocabulary, SignOfLongitude) {
    // 765 is two full turns and 45 degrees, which is sign 2, and -390 comes to 330, sign 12.
    // Adding 360 to -1e-20 rounds to exactly 360.0, which a plain division by 30 would put in a
    // sign 13. NaN and infinity give sign 1, so the result can always index the sign tables.
    const struct {
        double longitude;
        int sign;
    } cases[] = {
        {0.0, 1},     {29.999, 1},   {30.0, 2},          {359.999, 12}, {360.0, 1},
        {765.0, 2},   {-30.0, 12},   {-1e-20, 1},        {-360.0, 1},   {-390.0, 12},
        {std::nan(""), 1}, {INFINITY, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(sign_of_longitude(c.longitude), c.sign) << c.longitude;
}

TEST(Vocabulary, KindsOfObject) {
    // Each kind against its own range, object by object.
    for (int k = -1; k <= OBJECT_LAST + 1; k++) {
        // The kinds overlap: object 21 is a core object, a cusp, an angle and a computed point at
        // once. Core objects and stars do not, and between them they cover 0 to 115. The loop's
        // two end values, -1 and one past the last object, belong to no kind.
        EXPECT_EQ(is_core_object(k), k >= 0 && k <= 41) << k;
        EXPECT_EQ(is_cusp_object(k), k >= 21 && k <= 32) << k;
        EXPECT_EQ(is_angle_object(k), k == 21 || k == 24 || k == 27 || k == 30) << k;
        EXPECT_EQ(is_computed_point(k), k >= 18 && k <= 32) << k;
        EXPECT_EQ(is_star(k), k >= 42 && k <= 115) << k;
    }
    // Compares with the initial names because object_name can be changed at run time.
    EXPECT_EQ(std::string(INITIAL_OBJECT_NAME[OBJ_JUNO]), "Juno");
    EXPECT_EQ(std::string(INITIAL_OBJECT_NAME[OBJ_PALLAS]), "Pallas");
    EXPECT_EQ(std::string(INITIAL_OBJECT_NAME[OBJ_CUSP_FIRST]), "Ascendant");
    EXPECT_EQ(std::string(INITIAL_OBJECT_NAME[OBJ_NEPTUNE]), "Neptune");
}

TEST(Vocabulary, DefaultPlace) {
    reset_all();
    settings.default_daylight = 1.0;
    settings.default_zone = -2.0;
    settings.default_longitude = -13.24;
    settings.default_latitude = 52.31;
    ChartInfo c;
    c.month = 5;
    // Fills in the place and leaves the month set before the call alone. The values stay in
    // degrees and minutes, with east negative, so exact comparison is right.
    set_default_place(c);
    EXPECT_EQ(c.month, 5);
    EXPECT_EQ(c.daylight, 1.0);
    EXPECT_EQ(c.zone, -2.0);
    EXPECT_EQ(c.longitude, -13.24);
    EXPECT_EQ(c.latitude, 52.31);
    reset_all();
}

}  // namespace
