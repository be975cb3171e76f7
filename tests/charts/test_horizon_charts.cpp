// The local horizon, space and sector charts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "chart_fixture.h"
#include "charts/horizon_charts.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "program_run.h"

namespace {

constexpr double ARC_SECOND = 1.0 / 3600.0;

// The default chart's moment (19 November 1971, 19:01 UT) at two places.
const std::vector<std::string> SEATTLE = {"orrerium", "=Z", "=b0", "=U"};
const std::vector<std::string> NORTH = {"orrerium", "=Z", "=b0", "=U", "-qb", "Nov", "19", "1971",
                                        "11:01am", "ST", "8:00", "25:00E", "70:00N"};

struct HorizonRow {
    int place;  // 0 Seattle, 1 at 70N 25E
    int object;
    double azimuth;   // the other program's: from the south through the west
    double altitude;  // geocentric, without refraction
};

// Geocentric horizon coordinates of the library's own test program:
//   swetest -b19.11.1971 -ut19:01 -p01 -fPmzih -geopos-122.333333,47.6,0 -head
//   swetest -b19.11.1971 -ut19:01 -pf -xfAldebaran -fPmzih -geopos-122.333333,47.6,0 -head
// and the same at -geopos25,70,0 (the meridian and zenith distance fields
// make it give geocentric rather than topocentric values).
const HorizonRow HORIZON[] = {
    {0, 1, 346.3564069, 21.8794924},  {0, 2, 329.9933023, 9.8846055},
    {0, 46, 151.5913428, -21.3664058}, {1, 1, 126.3914148, -32.4447242},
    {1, 2, 102.8644086, -33.0386570}, {1, 46, 292.8852577, 25.4238747},
};

// Degrees of a "+dd:mm'ss\"" or "ddd:mm'ss\"" field.
double angle_field(const std::string& text) {
    const double sign = text.find('-') != std::string::npos ? -1.0 : 1.0;
    int d = 0, m = 0, s = 0;
    std::string digits;
    for (char c : text) digits += (c >= '0' && c <= '9') ? c : ' ';
    EXPECT_GE(sscanf(digits.c_str(), "%d %d %d", &d, &m, &s), 2) << text;
    return sign * (d + m / 60.0 + s / 3600.0);
}

TEST(HorizonChart, AltitudeAndAzimuthAgreeWithTheOtherProgram) {
    std::string text[2] = {run_program_text(SEATTLE), run_program_text(NORTH)};
    for (const HorizonRow& row : HORIZON) {
        const std::string name = std::string(object_name[row.object]).substr(0, 7);
        const size_t at = text[row.place].find("\n" + name);
        ASSERT_NE(at, std::string::npos) << name;
        const std::string line = text[row.place].substr(at + 1, 30);
        const double altitude = angle_field(line.substr(9, 10));
        const double azimuth = angle_field(line.substr(20, 10));
        // Ours counts from the east point through the north.
        const double expected_azimuth = normalize_degrees(270.0 - row.azimuth);
        // The chart's sidereal time is the mean one, and equatorial places
        // come from the fixed obliquity: together some 12" at these dates.
        EXPECT_NEAR(altitude, row.altitude, 15 * ARC_SECOND) << line;
        EXPECT_NEAR(arc_difference(azimuth, expected_azimuth), 0.0, 15 * ARC_SECOND) << line;
    }
}

TEST(HorizonChart, StarsFollowTheStarOrderWithTheirNumbers) {
    const std::vector<std::string> lines = text_lines(run_program_text({"orrerium", "=Z", "=U"}));
    int stars = 0;
    for (const std::string& line : lines) {
        const size_t mark = line.find("  Star #");
        if (mark == std::string::npos) continue;
        stars++;
        EXPECT_EQ(atoi(line.c_str() + mark + 8), stars) << line;
        const int object = OBJ_URANIAN_LAST + star_order[stars];
        EXPECT_EQ(line.substr(0, 7), (object_name[object] + "       ").substr(0, 7)) << line;
    }
    EXPECT_EQ(stars, STAR_COUNT);
}

class HorizonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        load_small_chart();
        settings.show_horizon = 1;
        // Midheaven at 0 Capricorn: right ascension 270, so the first point
        // of Aries stands due east on the horizon.
        set_object(OBJ_MIDHEAVEN, 270.0, 0.0, 0.0, 10);
        set_object(OBJ_VENUS_TEST, 0.0, 0.0, 1.2, 7);
    }
    std::string chart(void (*print)()) {
        run_state.header_printed = 0;
        OutputCapture out;
        print();
        return out.text();
    }
    static constexpr int OBJ_VENUS_TEST = 4;
};

TEST_F(HorizonFixture, RowsAndHeaderFollowTheLayout) {
    const std::vector<std::string> lines = text_lines(chart(print_horizon_chart));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Local Horizon");
    EXPECT_EQ(lines[4], "Body    Altitude Azimuth  Azi. Vector    Sun Vector    Moon Vector");
    // Due east on the horizon: altitude 0, the vector all east.
    EXPECT_EQ(lines[9].substr(0, 38), "Venus  : + 0:00'   0:00' (0.00n 1.00e)");

    run_state.seconds = settings.show_seconds = 1;
    settings.horizon_polar = 1;
    const std::vector<std::string> polar = text_lines(chart(print_horizon_chart));
    EXPECT_EQ(polar[2], "Prime Vertical");
    // The east point is on the prime vertical too; the vector reads down/up.
    EXPECT_EQ(polar[9].substr(0, 46), "Venus  : + 0:00'00\"   0:00'00\" (0.000d 1.000e)");
    // Every placeholder of the column header has its argument.
    EXPECT_EQ(polar[4],
              "Body      Altitude    Azimuth    Azi. Vector     Sun Vector      Moon Vector");
}

TEST_F(HorizonFixture, EquatorialFormKeepsTheHeaderAndShowsDeclination) {
    settings.horizon_extra = 1;
    const std::vector<std::string> lines = text_lines(chart(print_horizon_chart));
    EXPECT_EQ(lines[4], "Body    Altitude Azimuth  Azi. Vector    Sun Vector    Moon Vector");
    // The Moon at 10Ari15 -4:30 as right ascension and declination.
    double ra, dec;
    equatorial_of_stored(10.25, -4.5, &ra, &dec);
    const std::string moon = lines[7];
    EXPECT_NEAR(angle_field(moon.substr(9, 7)), to_degrees(dec), 1.0 / 60) << moon;
    EXPECT_NEAR(angle_field(moon.substr(17, 7)), normalize_degrees(360.0 - (90.0 - to_degrees(ra) + 270.0)),
                1.0 / 60)
        << moon;
}

TEST(SectorIndex, AnObjectOnTheLastBoundaryIsInSector36) {
    struct Case {
        double position;
        int sector;
    } cases[] = {{0.0, 36}, {5.0, 36}, {10.0, 36}, {10.001, 35}, {350.0, 2}, {355.0, 1},
                 {359.999999, 1}, {180.0, 19}, {180.001, 18}};
    for (const Case& c : cases) EXPECT_EQ(sector_of_position(c.position), c.sector) << c.position;
}

TEST(SectorChart, DefaultChartCountsAndPutsTheChartBack) {
    MessageCapture messages;
    const std::string text = run_program_text({"orrerium", "=l", "=v"});
    EXPECT_EQ(messages.errors, 0);
    const std::vector<std::string> all = text_lines(text);
    size_t first = 0;
    while (first < all.size() && all[first].rfind("Body  Sector", 0) != 0) first++;
    ASSERT_LT(first + 1, all.size());
    const std::vector<std::string> lines(all.begin() + first - 1, all.end());
    EXPECT_EQ(lines[1], "Body  Sector Plus    House   Sign Ret. Latit. Veloc. 18 12");
    // The Sun at 11am, an hour and a half before it culminates.
    EXPECT_EQ(lines[2], "Sun : Sec  8 - [10th house] 26Sco48   - 0:00' +1.010  4  3");
    EXPECT_NE(text.find("\nPlus zones: 14/36 = 38.89% - Planets in plus zones: "), std::string::npos);
    // The zone table counts every listed object once.
    int counted = 0;
    for (const std::string& line : lines) {
        if (line.rfind("Num :", 0) != 0) continue;
        for (size_t i = 5; i + 4 <= line.size(); i += 4) counted += atoi(line.substr(i, 4).c_str());
    }
    int listed = 0;
    for (const std::string& line : lines) listed += line.find(": Sec ") == 4;
    EXPECT_EQ(counted, listed);
    EXPECT_GE(listed, 17);
    // The position list after it shows the zodiac again.
    EXPECT_NE(text.find("Sun       : 26Sco48   - 0:00' (-) [10th]"), std::string::npos);

    // To the second the fractions of the sector numbers follow them.
    const std::string seconds = run_program_text({"orrerium", "=l", "=b0"});
    EXPECT_NE(seconds.find("\nBody  Sector   Plus      House   Sign Loc. Ret. Latitude Velocity "
                           "Sec.18 Sec.12\n"
                           "Sun : Sec  8.211 - [10th house] 26Sco47'30\"   - 0:00'00\" +1.00967  "
                           "4.605  3.403\n"),
              std::string::npos)
        << seconds;
}

TEST(SectorChart, NoListedObjectGivesAZeroShare) {
    reset_all();
    load_small_chart();
    restrict.fill(1);
    OutputCapture out;
    print_sector_chart();
    EXPECT_NE(out.text().find("Planets in plus zones: 0/0 = 0.00%\n"), std::string::npos);
}

TEST(SpaceChart, OmitsTheMoonWithoutTheEphemeris) {
    reset_all();
    load_small_chart();
    chart_positions.space_x[1] = 0.6;
    chart_positions.space_y[1] = -0.8;
    chart_positions.space_z[1] = 0.0;
    OutputCapture out;
    settings.use_ephemeris = 0;
    print_space_chart();
    const std::string text = out.text();
    EXPECT_EQ(text_lines(text)[0], "Body    Angle    X axis    Y axis    Z axis    Length");
    EXPECT_EQ(text_lines(text)[1], "Sun : [236.500] [  0.600] [ -0.800] [  0.000] [  1.000]");
    EXPECT_EQ(text.find("Moon"), std::string::npos);
    settings.use_ephemeris = 1;
    print_space_chart();
    EXPECT_NE(out.text().find("Moon: [ 10.250]"), std::string::npos);
}

}  // namespace

namespace {

// No number failed to compute and no placeholder went unfilled.
void expect_clean(const std::string& text, const std::string& what) {
    EXPECT_FALSE(text.empty()) << what;
    for (const char* bad : {"nan", "inf", "%s", "%d", "%c", "10000"})
        EXPECT_EQ(text.find(bad), std::string::npos) << what << ": " << bad;
    for (unsigned char c : text)
        if (c < 32 && c != '\n') {
            ADD_FAILURE() << what << ": control character " << int(c);
            break;
        }
}

TEST(TextCharts, EveryChartRunsOnTheDefaultChartAndFarNorth) {
    const std::vector<std::vector<std::string>> charts = {
        {"=Z"}, {"=Z", "=Z0"}, {"=Z", "=U", "=b0"}, {"=Z", "=Ze"}, {"=S"}, {"=S", "=b0"},
        {"=l"}, {"=l0"}, {"=l", "=b0"}, {"=L"}, {"=L0"}, {"=K"}, {"=Ky"}, {"=E"},
        {"=E", "=b0"}, {"=P"}, {"=Pz"}, {"=Pn"}, {"=Pf"}, {"=P", "=b0"}};
    const std::vector<std::string> far_north = {"-qb", "Nov", "19", "1971", "11:01am", "ST",
                                                "8:00", "25:00E", "70:00N"};
    for (int place = 0; place < 2; place++)
        for (const std::vector<std::string>& chart : charts) {
            std::vector<std::string> items = {"orrerium"};
            items.insert(items.end(), chart.begin(), chart.end());
            if (place) items.insert(items.end(), far_north.begin(), far_north.end());
            MessageCapture messages;
            const std::string text = run_program_text(items);
            std::string what = place ? "70N" : "default";
            for (const std::string& item : chart) what += " " + item;
            EXPECT_EQ(messages.errors, 0) << what;
            expect_clean(text, what);
        }
}

TEST(TextCharts, ChartsOfTheDateNeedAChartWithADate) {
    // A positions file has no time or place to build a calendar, a horizon
    // or an astro-graph from.
    const std::string positions = std::string(ORRERIUM_TEST_DATA_DIR) + "/small_chart_positions.dat";
    const struct {
        const char* chart;
        const char* name;
    } cases[] = {{"=K", "The calendar (/K)"}, {"=Ky", "The calendar (/K)"},
                 {"=E", "The ephemeris (/E)"}, {"=l", "The sector chart (/l)"},
                 // Altitudes and the astro-graph's lines need the moment too.
                 {"=Z", "The horizon chart (/Z)"}, {"=Z0", "The horizon chart (/Z)"},
                 {"=L", "The astro-graph (/L)"}, {"=L0", "The astro-graph (/L)"}};
    for (const auto& c : cases) {
        MessageCapture messages;
        const std::string text = run_program_text({"orrerium", "_i", positions, c.chart});
        ASSERT_EQ(messages.messages.size(), 1u) << c.chart;
        EXPECT_EQ(messages.messages[0],
                  std::string("Orrerium Error|") + c.name + " needs a chart with a time and place.");
        EXPECT_EQ(text, "") << c.chart;  // not even a header
        EXPECT_EQ(text.find("Su Mo"), std::string::npos);
        EXPECT_EQ(text.find("Mo/Dy/Yr"), std::string::npos);
        EXPECT_EQ(text.find("Body  Sector"), std::string::npos);
    }
}

// The sector chart's row without the columns that show the chart's own
// zodiac (sign, latitude, house): the sector, its plus mark and the 18 and
// 12 divisions stay.
std::string sky_columns(const std::string& text) {
    std::string kept, line;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > 20 && line.compare(4, 6, ": Sec ") == 0) line = line.substr(0, 14) + line.substr(line.size() - 6);
        kept += line + "\n";
    }
    return kept;
}

// Where a body stands on the sky does not depend on the zodiac: the
// horizon, prime vertical, sector, astro-graph and horizon event charts of
// three charts are the same under sidereal, a zodiac offset and equatorial
// positions as in the tropical run, with the house cusp objects and without.
// (The tropical values themselves are checked against the other program
// above and in the map tests.)
TEST(SkyCharts, TheSameUnderEveryZodiac) {
    const std::vector<std::vector<std::string>> charts = {
        {},
        {"-qb", "Jan", "1", "2000", "12:00", "ST", "+0:00", "0:07W", "51:30N"},
        {"-qb", "Jul", "14", "1989", "9:30am", "DT", "+3:00", "58:23W", "34:36S"},
    };
    // The stars too, from the library and from the built-in catalogue.
    const std::vector<std::vector<std::string>> kinds = {{"=Z"}, {"=Z0"}, {"=l"}, {"=L", "=L0"}, {"=Zd"},
                                                         {"=Z", "=U"}, {"=Z", "=U", "=b0"}};
    const std::vector<std::vector<std::string>> zodiacs = {
        {"=s"}, {":s", "10"}, {"=sr"}, {"=s", "=sr"}, {":s", "10", "=sr"}};
    int compared = 0;
    for (const auto& chart : charts) {
        for (const auto& kind : kinds) {
            for (const char* cusps : {"_C", "=C"}) {
                auto items = [&](const std::vector<std::string>& zodiac) {
                    std::vector<std::string> v = {"orrerium", cusps};
                    v.insert(v.end(), chart.begin(), chart.end());
                    v.insert(v.end(), zodiac.begin(), zodiac.end());
                    v.insert(v.end(), kind.begin(), kind.end());
                    return v;
                };
                const std::string tropical = sky_columns(run_program_text(items({})));
                ASSERT_GT(tropical.size(), 200u) << kind[0];
                for (const auto& zodiac : zodiacs) {
                    std::string line;
                    for (const std::string& w : items(zodiac)) line += w + " ";
                    EXPECT_EQ(sky_columns(run_program_text(items(zodiac))), tropical) << line;
                    compared++;
                }
            }
        }
    }
    EXPECT_EQ(compared, 210);
}

TEST(TextCharts, ProgressionsByInfluenceOfStoredPositionsPrintOnlyTheError) {
    const std::string positions = std::string(ORRERIUM_TEST_DATA_DIR) + "/small_chart_positions.dat";
    MessageCapture messages;
    const std::string text = run_program_text({"orrerium", "_i", positions, "=Tp", "3", "15", "2026"});
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Orrerium Error|Progressions need a chart with a "
                                                          "date, a time and a place."});
    EXPECT_EQ(text, "");  // no header of transits for a list that is not there
}

}  // namespace
