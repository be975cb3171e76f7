// The ephemeris library bridge: the data-file path, the body mapping, the
// fallbacks without data files, and charts centred on the Sun or a planet,
// checked against the library's own test program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "cast_fixture.h"
#include "swephexp.h"

namespace {

constexpr double ARC_SECOND = 1.0 / 3600.0;

struct OracleRow {
    int object;
    double longitude, latitude, longitude_speed;  // degrees, degrees per day
};

// The default chart (19 November 1971, 19:01 UT) computed by the library's
// test program without data files (its own planetary theory).
const OracleRow WITHOUT_FILES[] = {
    {1, 236.7917698, -0.0001331, 1.0096647}, {2, 256.1663486, -3.9427990, 12.4021631},
    {3, 258.2543889, -2.5766032, 1.2012564}, {4, 258.3992444, -0.8457331, 1.2453758},
    {5, 337.3082656, -1.4816137, 0.5737936}, {6, 252.8590993, 0.4573278, 0.2212779},
    {7, 63.5325240, -2.1585259, -0.0812265}, {8, 196.5019610, 0.6391898, 0.0518750},
    {9, 242.5773529, 1.5995247, 0.0375355},  {10, 181.4653902, 15.8842071, 0.0245980},
};

// The default chart seen from the Sun (object 0 is the Earth, 2 the Moon).
const OracleRow HELIOCENTRIC[] = {
    {2, 56.7408838, -0.0104929, 0.9811223},   {3, 322.0613529, -6.9870586, 3.6677676},
    {4, 288.4254539, -1.8000959, 1.5811601},  {5, 20.6020016, -0.8898332, 0.6032131},
    {6, 255.8169706, 0.5385110, 0.0797071},   {7, 62.7950844, -1.9250094, 0.0369476},
    {8, 194.5113603, 0.6651094, 0.0128854},   {9, 242.7714791, 1.6513887, 0.0059669},
    {10, 179.9211482, 16.1613708, 0.0064029}, {0, 56.7917513, 0.0001252, 1.0096659},
};

// The default chart seen from Mars, worked out from the heliocentric
// rectangular coordinates of the test program; speeds from the change over
// 0.1 day.  Object 1 is the Sun.
const OracleRow MARS_CENTRED[] = {
    {6, 245.0501303, 0.6615526, 0.1581744},
    {0, 157.3059039, 1.4816448, 0.5738324},
    {1, 200.6020015, 0.8898332, 0.6032100},
    {7, 69.5611688, -2.0056746, -0.0231773},
};

// Sidereal offset of the default chart (T = 0.7188307286), worked out by hand.
constexpr double DEFAULT_SIDEREAL_OFFSET = -24.351029323;

double degrees_per_day(double radians_per_day) {
    return radians_per_day * DEGREES_PER_RADIAN;
}
double angle_gap(double a, double b) {
    return std::fabs(arc_difference(a, b));
}

void expect_matches(const ChartPositions& p, const OracleRow& row, double offset = 0.0) {
    SCOPED_TRACE("object " + std::to_string(row.object));
    EXPECT_LT(angle_gap(p.longitude[row.object], normalize_degrees(row.longitude + offset)),
              0.5 * ARC_SECOND);
    EXPECT_NEAR(p.latitude[row.object], row.latitude, 0.5 * ARC_SECOND);
    EXPECT_NEAR(degrees_per_day(p.velocity[row.object]), row.longitude_speed, 0.5 * ARC_SECOND);
}

// Sets an environment variable for one test and gives back its old value.
std::optional<std::string> set_env(const char* name, const char* value) {
    const char* old = getenv(name);
    std::optional<std::string> kept;
    if (old) kept = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
    return kept;
}

void restore_env(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// The start chart cast with the options.
Cast cast_start(const CastOptions& options) {
    return cast_of(start_chart(), options);
}

// The data-file reports of a cast ("FILE at POSITION", -1 when the file was
// not found), in order.
std::vector<std::string> file_reports(const Cast& cast) {
    std::vector<std::string> reports;
    for (const CastMessage& m : cast.messages)
        if (m.kind == CastMessage::FILE_REPORT)
            reports.push_back(m.key + " at " + std::to_string(m.position));
    return reports;
}

}  // namespace

TEST(EphemerisPath, DirectoriesInOrderThenSystemData) {
    auto versioned = set_env("ORRE5.41F", "/srv/orre-versioned");
    auto named = set_env("ORRERIUM", "/srv/orrerium");
    auto short_name = set_env("ORRE", "");
    std::string path = build_ephemeris_path();
    EXPECT_EQ(path.rfind(".:/srv/orre-versioned:/srv/orrerium:", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 23), ":/usr/share/libswe/ephe");
    EXPECT_EQ(path.find("::"), std::string::npos);

    // An empty variable adds nothing.
    setenv("ORRE5.41F", "", 1);
    path = build_ephemeris_path();
    EXPECT_EQ(path.find("orre-versioned"), std::string::npos);
    EXPECT_EQ(path.rfind(".:/srv/orrerium:", 0), 0u) << path;

    // Directories the library could not take whole are left out; the
    // system data directory always stays.
    setenv("ORRE5.41F", ("/" + std::string(250, 'x')).c_str(), 1);
    setenv("ORRE", "/srv/a:b", 1);
    path = build_ephemeris_path();
    EXPECT_LE(path.size(), 255u);
    EXPECT_EQ(path.find("xxx"), std::string::npos);
    EXPECT_EQ(path.find("/srv/a"), std::string::npos);
    EXPECT_NE(path.find("/srv/orrerium"), std::string::npos);
    EXPECT_EQ(path.substr(path.size() - 23), ":/usr/share/libswe/ephe");

    restore_env("ORRE5.41F", versioned);
    restore_env("ORRERIUM", named);
    restore_env("ORRE", short_name);
}

// reset_ephemeris() starts a run of the library anew.
TEST(EphemerisPath, BuiltOncePerRun) {
    reset_ephemeris();
    auto named = set_env("ORRERIUM", "/srv/first");
    std::string first = ephemeris_path();
    setenv("ORRERIUM", "/srv/second", 1);
    EXPECT_EQ(ephemeris_path(), first);
    EXPECT_NE(first.find("/srv/first"), std::string::npos);
    EXPECT_EQ(first.find("/srv/second"), std::string::npos);
    restore_env("ORRERIUM", named);
    reset_ephemeris();
}

TEST(EphemerisBodies, ObjectsMapToLibraryBodies) {
    const int geocentric[][2] = {{0, -1},           {1, SE_SUN},        {2, SE_MOON},
                                 {3, SE_MERCURY},   {10, SE_PLUTO},     {11, SE_CHIRON},
                                 {12, SE_CERES},    {13, SE_PALLAS},    {14, SE_JUNO},
                                 {15, SE_VESTA},    {16, SE_MEAN_NODE}, {17, SE_MEAN_APOG},
                                 {18, -1},          {32, -1},           {33, SE_CUPIDO},
                                 {40, SE_POSEIDON}, {41, -1},           {42, -1}};
    for (const auto& pair : geocentric)
        EXPECT_EQ(ephemeris_body(pair[0], 0, 0), pair[1]) << pair[0];
    EXPECT_EQ(ephemeris_body(OBJ_SUN, 1, 0), SE_EARTH);
    EXPECT_EQ(ephemeris_body(OBJ_NODE, 0, 1), SE_TRUE_NODE);
}

TEST(EphemerisFallback, NoDataFilesAtAll) {
    // Formula and catalogue positions for comparison.
    CastOptions options;
    options.use_ephemeris = 0;
    options.stars_mode = 1;
    const ChartPositions formulas = cast_start(options).positions;

    char dir_template[] = "/tmp/orrerium-no-ephe-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    auto library_path = set_env("SE_EPHE_PATH", dir_template);
    reset_ephemeris();  // the library reads the new path
    options = CastOptions{};
    options.stars_mode = 1;
    options.show_seconds = 1;
    const Cast cast = cast_start(options);
    const ChartPositions& p = cast.positions;

    // The planets and the Moon come from the library's own theory ...
    for (const OracleRow& row : WITHOUT_FILES) expect_matches(p, row);
    // ... Chiron and the asteroids from the formulas.
    for (int k = OBJ_CHIRON; k <= OBJ_VESTA; k++) {
        EXPECT_EQ(p.longitude[k], formulas.longitude[k]) << k;
        EXPECT_EQ(p.latitude[k], formulas.latitude[k]) << k;
    }
    // The stars keep their catalogue positions.
    for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++)
        EXPECT_NEAR(p.longitude[k], formulas.longitude[k], 1e-9) << k;
    EXPECT_EQ(cast.ephemeris_error, 1);
    const std::string missing = cast_files(cast, CastMessage::MISSING_FILE);
    EXPECT_NE(missing.find("sepl_18.se1"), std::string::npos) << missing;
    EXPECT_NE(missing.find("seas_18.se1"), std::string::npos) << missing;
    EXPECT_NE(missing.find("sefstars.txt"), std::string::npos) << missing;
    // The star file is reported not found; the chart is told how its
    // positions were computed.
    EXPECT_EQ(file_reports(cast), std::vector<std::string>{"sefstars.txt at -1"});
    EXPECT_EQ(cast_warnings(cast),
              std::vector<std::string>{
                  "No ephemeris files were found for the year 1971; the library computed "
                  "Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto itself; "
                  "the built-in formulas gave Chiron, Ceres, Pallas, Juno, Vesta."});
    // The report comes first, as the cast shows its messages in order.
    const std::vector<CastMessage> shown = shown_messages(cast);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, CastMessage::FILE_REPORT);
    EXPECT_EQ(shown[1].kind, CastMessage::WARNING_OF_KIND);

    restore_env("SE_EPHE_PATH", library_path);
    rmdir(dir_template);
    reset_ephemeris();
}

TEST(EphemerisFallback, BeyondTheDataFiles) {
    CastOptions options;
    options.use_ephemeris = 0;
    const ChartPositions formulas = cast_of(start_chart_in(2500), options).positions;

    const Cast cast = cast_of(start_chart_in(2500), CastOptions{});
    for (int k = OBJ_CHIRON; k <= OBJ_VESTA; k++)
        EXPECT_EQ(cast.positions.longitude[k], formulas.longitude[k]) << k;
    // The Sun still comes from the library, not the formulas (which stand
    // some arc seconds apart).
    EXPECT_GT(angle_gap(cast.positions.longitude[OBJ_SUN], formulas.longitude[OBJ_SUN]),
              ARC_SECOND);
    EXPECT_EQ(cast.ephemeris_error, 1);
    EXPECT_NE(cast_files(cast, CastMessage::MISSING_FILE).find("seas_24.se1"), std::string::npos);
}

// Outside the years of the data files a chart says which years they cover
// and how its positions were computed; where no method reaches the date
// (the formulas put Neptune at 1380 AU in -5000) it says so.  Inside them
// nothing is said.  Each is a warning of its kind, which a search that
// casts again and again shows once.
TEST(EphemerisFallback, ChartsOutsideTheFilesSayHowTheyWereComputed) {
    struct Case {
        int year;
        int use_ephemeris;
        std::vector<std::string> messages;
    } cases[] = {
        {1971, 1, {}},
        {1500, 1,
         {"The year 1500 is outside the ephemeris files, which cover 1800 to 2399; "
          "the library computed Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, "
          "Pluto itself; the built-in formulas gave Chiron, Ceres, Pallas, Juno, Vesta."}},
        {-5000, 1,
         {"The year -5000 is outside the ephemeris files, which cover 1800 to 2399; "
          "the built-in formulas gave every position.",
          "No meaningful position of Jupiter, Neptune, Pluto for the year -5000: "
          "neither the ephemeris library nor the built-in formulas reach that date."}},
        {1971, 0, {}},
        {-5000, 0,
         {"No meaningful position of Jupiter, Neptune, Pluto for the year -5000: "
          "the built-in formulas do not reach that date."}},
    };
    for (const Case& c : cases) {
        CastOptions options;
        options.use_ephemeris = c.use_ephemeris;
        const Cast cast = cast_of(start_chart_in(c.year), options);
        EXPECT_EQ(cast_warnings(cast), c.messages) << c.year;
        EXPECT_TRUE(file_reports(cast).empty()) << c.year;
        for (const CastMessage& m : cast.messages) {
            EXPECT_NE(m.kind, CastMessage::WARNING) << c.year << ": " << m.text;
            if (m.kind == CastMessage::WARNING_OF_KIND) {
                EXPECT_FALSE(m.key.empty()) << m.text;
            }
        }
        // Cast again, the same messages come again (the caller shows them
        // once).
        EXPECT_EQ(cast_of(start_chart_in(c.year), options).messages, cast.messages) << c.year;
    }
    for (int k : {OBJ_SUN, 4, 5, 7, 8})
        EXPECT_TRUE(formula_position_meaningful(DEFAULT_ORBITAL_ELEMENTS, k, 0.71)) << k;
    EXPECT_FALSE(formula_position_meaningful(DEFAULT_ORBITAL_ELEMENTS, 9, (-5000 - 1900) / 100.0));
}

TEST(EphemerisFallback, ChartsAroundTheSunOrAPlanetInsideTheFilesSayNothing) {
    // Their node and Lilith come from the formulas by design, not because
    // the year is beyond the files.
    for (int centre : {OBJ_SUN, OBJ_MARS}) {
        CastOptions options;
        options.center_object = centre;
        const Cast chart = cast_start(options);
        EXPECT_EQ(cast_warnings(chart), std::vector<std::string>{}) << centre;
        EXPECT_TRUE(file_reports(chart).empty()) << centre;
        // The library answered for Jupiter around that centre.
        Cast cast;
        cast.state.centuries = chart.state.centuries;
        EphemerisAnswers answers;
        ephemeris_request(options, cast, answers);
        EXPECT_TRUE(ephemeris_gave(answers, OBJ_JUPITER)) << centre;
        EXPECT_TRUE(cast.messages.empty()) << centre;
    }
}

TEST(EphemerisCentre, Heliocentric) {
    CastOptions options;
    options.use_ephemeris = 0;
    options.center_object = OBJ_SUN;
    const double formula_node = cast_start(options).positions.longitude[OBJ_NODE];

    options.use_ephemeris = 1;
    const Cast cast = cast_start(options);
    const ChartPositions& p = cast.positions;
    for (const OracleRow& row : HELIOCENTRIC) {
        if (row.object == OBJ_MOON) continue;  // the cast gives the Moon a mean speed
        expect_matches(p, row);
    }
    EXPECT_EQ(p.longitude[OBJ_SUN], 0.0);
    EXPECT_EQ(p.space_x[OBJ_SUN], 0.0);
    // The library's node and apogee are geocentric: the formula values stay.
    EXPECT_EQ(p.longitude[OBJ_NODE], formula_node);
    EXPECT_NEAR(p.longitude[OBJ_LILITH], normalize_degrees(formula_node + 180.0), 1e-9);
}

TEST(EphemerisCentre, MarsCentred) {
    CastOptions options;
    options.center_object = 5;
    const Cast cast = cast_start(options);
    for (const OracleRow& row : MARS_CENTRED) expect_matches(cast.positions, row);
    EXPECT_EQ(cast.positions.longitude[5], 0.0);
    EXPECT_EQ(cast.positions.space_x[5], 0.0);
    EXPECT_EQ(cast.positions.space_z[5], 0.0);

    // Sidereal: the zodiac offset is added once.
    options.sidereal = 1;
    const Cast sidereal = cast_start(options);
    for (const OracleRow& row : MARS_CENTRED)
        expect_matches(sidereal.positions, row, DEFAULT_SIDEREAL_OFFSET);
}
