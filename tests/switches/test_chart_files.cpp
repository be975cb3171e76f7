/*
 * Checks that charts and positions written by write_chart_file come back with the same values, and
 * that files read as data cannot switch on file output. A typical test fills the global chart_main
 * or chart_positions, writes a file into the fixture's temporary directory, and then compares its
 * text, takes it apart with the small parsers below, or loads it with read_chart_file. The parsers
 * do not use the program's own reader, so a mistake shared by writer and reader still shows.
 * Because settings, charts and positions are global, the fixture resets them before a test, and
 * loops that need a fresh state must reset it themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "app/driver.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"
#include "switches/macros.h"

namespace {

// 180 / pi. The tests hold chart_positions.velocity in radians and the speeds in the files in
// degrees, so comparing the two needs this factor.
constexpr double DEG_PER_RAD = 57.29577951308232;

// The current-form files are read back by the switch processor.  Until it
// is built, split_line gives no items and the tests that read a current
// form back are skipped with this note.
bool switch_processor_ready() {
    std::vector<std::string> items;
    // The line has two words, yet a working splitter gives at least three items: the list holds
    // more than the words themselves.
    return split_line("=C _C", items) >= 3;
}
// The same for the forced-position switch that positions files consist of.
// Trying it changes the state; callers reset it afterwards.
bool forced_position_switch_ready() {
    std::vector<std::string> items;
    split_line("_YF Sun: 0 Ari 0.0, 0 0.0, 1.0 1.0", items);
    // The && keeps process_switches from running on a list the splitter could not fill. Success is
    // exactly 1.
    return switch_processor_ready() && process_switches(items) == 1;
}
// A failed ASSERT_TRUE marks the test as failed and returns from the function it stands in, so the
// macro belongs directly in a test body, ahead of the lines that read a file back.
#define NEEDS_SWITCH_PROCESSOR() ASSERT_TRUE(switch_processor_ready())

// Times, zones and places carry minutes as hundredths: 5.30 is 5:30 and 122.20 is 122 degrees 20
// minutes. West and north are positive, and so is a zone behind universal time, such as 8.0 for
// Seattle.
ChartInfo make_chart(int month, int day, int year, double time, double daylight, double zone,
                     double longitude, double latitude, const char* name, const char* location) {
    ChartInfo c;
    c.month = month;
    c.day = day;
    c.year = year;
    c.time = time;
    c.daylight = daylight;
    c.zone = zone;
    c.longitude = longitude;
    c.latitude = latitude;
    c.name = name;
    c.location = location;
    return c;
}

// Daylight 0, 1, 2 and 0.30; zones 0, 5.30 and -2; years -43 and 1971;
// places east and west, north and south.
const ChartInfo ROUND_TRIP_CHARTS[] = {
    make_chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.20, 47.36, "Seattle chart", "Seattle, WA"),
    make_chart(3, 15, -43, 23.59, 1.0, -2.0, -12.29, 41.54, "Ides", "Rome"),
    make_chart(7, 4, 1971, 0.30, 2.0, 5.30, 70.40, -33.27, "", ""),
    make_chart(12, 31, 1971, 12.00, 0.30, 0.0, -151.13, -33.52, "New \"Year\"", "Sydney"),
    make_chart(1, 1, -43, 6.45, 0.0, 5.30, 0.0, 0.0, "Zero", "Null Island"),
    make_chart(2, 28, 1971, 18.15, 2.0, -2.0, 0.05, -0.30, "A\tB", "Tab place"),
    make_chart(10, 15, 1582, 12.30, 1.0, 0.0, -2.20, 48.52, "Reform", "Paris"),
    make_chart(5, 1, 1971, -1.30, 0.0, 8.0, 122.20, 47.36, "Before midnight", ""),
};

// Leaves out name and location, because the writer alters quotes in names and the old form has
// none; callers check those themselves. The EXPECT forms let one run report every field that
// differs, and `where` tells which chart it was.
void expect_same_chart(const ChartInfo& got, const ChartInfo& want, const std::string& where) {
    EXPECT_EQ(got.month, want.month) << where;
    EXPECT_EQ(got.day, want.day) << where;
    EXPECT_EQ(got.year, want.year) << where;
    EXPECT_NEAR(got.time, want.time, 1e-9) << where;
    EXPECT_NEAR(got.daylight, want.daylight, 1e-9) << where;
    EXPECT_NEAR(got.zone, want.zone, 1e-9) << where;
    EXPECT_NEAR(got.longitude, want.longitude, 1e-9) << where;
    EXPECT_NEAR(got.latitude, want.latitude, 1e-9) << where;
}

// The written name: double quotes become single quotes.
std::string written_name(const std::string& s) {
    std::string out = s;
    // The /zi line puts names between double quotes, so a double quote inside a name would end the
    // item too early.
    for (char& c : out)
        if (c == '"') c = '\'';
    return out;
}

// ---------------------------------------------------------------------------
// An independent reading of the written values, by the rules of the file
// formats, so that the writer is checked without the switch processor.

std::vector<std::string> words(const std::string& line) {
    // Cuts a line at blanks and tabs but keeps a quoted item whole, without its quotes. An empty
    // pair of quotes gives an empty item, which charts without names rely on: /zi "" "" still
    // counts as three items.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        // Without this, blanks at the end of a line would add an empty item.
        if (i >= line.size()) break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line. The index then ends up one
            // past the end, which the loop condition handles.
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// Turns a written clock time into the program's hours with minutes as hundredths: 11:59pm gives
// 23.59 and -1:30 gives -1.30. Text without am or pm is taken as a 24-hour time.
double clock_text(const std::string& s) {
    int h = 0, m = 0;
    if (s[0] == '-') {
        // The sign is skipped here and put back on the result, since reading "-0:30" as a whole
        // number would lose the minus on a zero hour.
        sscanf(s.c_str() + 1, "%d:%d", &h, &m);
        return -(h + m / 100.0);
    }
    sscanf(s.c_str(), "%d:%d", &h, &m);
    // Twelve needs care on both sides: 12:30am becomes 0.30, while 12:30pm stays 12.30 because
    // only hours below 12 are moved on.
    if (s.find("am") != std::string::npos && h == 12) h = 0;
    if (s.find("pm") != std::string::npos && h < 12) h += 12;
    return h + m / 100.0;
}

// Reads both the daylight and the zone item. ST and DT are the words for 0 and 1 hour; other
// values must start with a sign, as the scan begins at the second character. "+5:30" gives 5.30.
double signed_hours_text(const std::string& s) {
    if (s == "ST") return 0.0;
    if (s == "DT") return 1.0;
    int h = 0, m = 0;
    sscanf(s.c_str() + 1, "%d:%d", &h, &m);
    return (s[0] == '-' ? -1 : 1) * (h + m / 100.0);
}

double place_text(const std::string& s) {
    int d = 0, m = 0;
    sscanf(s.c_str(), "%d:%d", &d, &m);
    char side = s.back();
    return (side == 'E' || side == 'S' ? -1 : 1) * (d + m / 100.0);
}

// Reads the three-line chart info form: the mark, the /qb line and the /zi line. If the layout
// does not fit, the result is a default ChartInfo and the caller's comparison reports the
// difference.
ChartInfo parse_chart_info(const std::string& text) {
    ChartInfo c;
    std::vector<std::string> lines;
    size_t start = 0, end;
    // Only text closed by a newline becomes a line, so a file whose last newline is missing has
    // two lines and is rejected below.
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() != 3) return c;
    std::vector<std::string> qb = words(lines[1]), zi = words(lines[2]);
    if (qb.size() != 9 || qb[0] != "/qb" || zi.size() != 3 || zi[0] != "/zi") return c;
    for (int m = 1; m <= 12; m++)
        if (qb[1] == std::string(month_name[m]).substr(0, 3)) c.month = m;
    c.day = atoi(qb[2].c_str());
    c.year = atoi(qb[3].c_str());
    c.time = clock_text(qb[4]);
    c.daylight = signed_hours_text(qb[5]);
    c.zone = signed_hours_text(qb[6]);
    c.longitude = place_text(qb[7]);
    c.latitude = place_text(qb[8]);
    c.name = zi[1];
    c.location = zi[2];
    return c;
}

// One /YF line in plain units: longitude from 0 to 360 and signed latitude, both in decimal
// degrees. The object stays -1 when the line could not be read.
struct ForcedLine {
    int object = -1;
    double longitude = 0, latitude = 0, speed = 0, distance = 0;
};

// Turns sign, degree and minutes into one angle. "19 Lib 23.123456789" is (7 - 1) * 30 + 19 +
// 23.123456789 / 60, about 199.385, and the latitude "-5 30.0" is -5.5.
ForcedLine parse_forced_line(const std::string& line) {
    ForcedLine p;
    if (line.rfind("/YF ", 0) != 0) return p;
    size_t colon = line.find(':');
    std::string object = line.substr(4, colon - 4);
    while (!object.empty() && object[0] == ' ') object.erase(0, 1);
    // Names first: the cusp names "2nd" to "12th" begin with digits.
    for (int i = 1; i <= OBJ_URANIAN_LAST && p.object < 0; i++)
        if (object_name[i].substr(0, 3) == object) p.object = i;
    // Objects written by number, such as "60", reach this point unmatched. Text that is neither a
    // known name nor a number gives 0, which the caller rejects by asking for an object above 0.
    if (p.object < 0) p.object = atoi(object.c_str());
    int degree = 0;
    // The latitude degrees are kept as text, since "-0 30.0" means -0.5 and a whole number would
    // drop the minus. The sizes match the %3s and %15s limits in the scan plus the closing null.
    char sign[4] = "", latitude_degrees[16] = "";
    double minutes = 0, latitude_minutes = 0;
    if (sscanf(line.c_str() + colon + 1, "%d %3s%lf,%15s%lf,%lf%lf", &degree, sign, &minutes,
               latitude_degrees, &latitude_minutes, &p.speed, &p.distance) != 7)
        return ForcedLine{};
    // An unknown sign name leaves 0 here and so puts the longitude 30 degrees below the first
    // sign, which the comparison in the caller then catches.
    int sign_number = 0;
    for (int s = 1; s <= 12; s++)
        if (std::string(sign_name[s]).substr(0, 3) == sign) sign_number = s;
    p.longitude = (sign_number - 1) * 30 + degree + minutes / 60.0;
    p.latitude = std::abs(atoi(latitude_degrees)) + latitude_minutes / 60.0;
    if (latitude_degrees[0] == '-') p.latitude = -p.latitude;
    return p;
}

// A cast chart with every kind of value the files must carry.
void fill_positions() {
    // -0.5 has a minus but zero whole degrees, the case in which a writer or reader most easily
    // loses the sign; 0.999 lies just under a whole degree, and 89.9 and -89.9 are close to the
    // poles.
    const double latitudes[] = {0.0, -0.5, 5.25, -7.123456789, 89.9, -89.9, 0.999, -1.0};
    for (int i = 0; i < OBJECT_COUNT; i++) {
        // Multiplying by 47.123456789 scatters the objects round the circle with fractions that
        // need many decimals to survive.
        chart_positions.longitude[i] = std::fmod(i * 47.123456789 + 3.3, 360.0);
        chart_positions.latitude[i] = latitudes[i % 8];
        // The objects whose number divides by three move backwards, so both signs of speed are
        // covered, and the size grows with the number so that a mix-up between objects shows.
        chart_positions.velocity[i] = (i % 3 == 0 ? -1 : 1) * 0.0172 * (i + 1) / 10.0;
    }
    for (int i = 0; i < CORE_OBJECT_COUNT; i++) {
        chart_positions.space_x[i] = 0.1 * i;
        chart_positions.space_y[i] = -0.2 * i;
        chart_positions.space_z[i] = 0.01;
    }
    // Cusps stand 30 degrees apart, so cusp i + 6 is always opposite cusp i. The old positions
    // test depends on this, as it expects cusps 7 to 12 to be rebuilt from the first six.
    for (int i = 1; i <= 12; i++) chart_positions.cusp[i] = std::fmod(100.0 + 30.0 * i + 0.123, 360.0);
    // Must follow the loop, which sets this entry too. Rounded too early, the value would turn
    // into 60 minutes or 360 degrees; it has to be written as 29 degrees 59.9999994 minutes of the
    // twelfth sign.
    chart_positions.longitude[1] = 359.99999999;
}

// The shorter way round the circle, so 359.9999 and 0.0001 are 0.0002 apart. It also lets callers
// pass angles beyond 360, such as a cusp plus 180.
double angle_gap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::fmin(d, 360.0 - d);
}

// Gives each test its own directory and records the program's messages. A recorded message is the
// caption, a bar and the text, as in "Orrerium Error|File ...".
class ChartFiles : public ::testing::Test {
protected:
    // Has to be declared before root, because members are initialised in the order of their
    // declaration and root copies from it.
    TempDirectory dir{"orrerium-charts"};
    const std::string root = dir.root;
    MessageCapture messages;
    OutputCapture out;

    void SetUp() override { reset_all(); }

    std::string path(const std::string& name) { return dir.path(name); }
    std::string write_file(const std::string& name, const std::string& content) {
        return dir.write(name, content);
    }

    // Writes chart_main as the chart file `name`; returns the text written.
    std::string write_chart(const std::string& name) {
        // write_chart_file takes its target from run_state and its data from the globals, so this
        // name and chart_main must be set before the call.
        run_state.chart_file_name = path(name);
        // EXPECT is needed here, as the ASSERT forms only work in functions returning void. After
        // a failed write the test goes on with whatever read_file gives.
        EXPECT_EQ(write_chart_file(), 1);
        return read_file(path(name));
    }

    // Matches any part of a message, so a test may look for a caption with its text or just for a
    // telling phrase.
    bool has_message(const std::string& part) {
        for (const std::string& m : messages.messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all_messages() {
        std::string s;
        for (const std::string& m : messages.messages) s += m + "\n";
        return s;
    }
};

// ---------------------------------------------------------------------------
// Writing.

TEST_F(ChartFiles, ChartInfoFileHoldsTheSwitchLinesOfTheChart) {
    chart_main = ROUND_TRIP_CHARTS[0];
    settings.special_chars = 1;
    EXPECT_EQ(write_chart("a.dat"),
              "@0102  ; Orrerium chart info.\n"
              "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n"
              "/zi \"Seattle chart\" \"Seattle, WA\"\n");
    // The write may not leave this setting changed for the drawing that follows.
    EXPECT_EQ(settings.special_chars, 1);

    // With European time the clock has 24 hours and no am or pm. This chart also covers half an
    // hour of daylight time, an east and south place, and double quotes in the name.
    settings.european_time = 1;
    chart_main = ROUND_TRIP_CHARTS[3];
    EXPECT_EQ(write_chart("b.dat"),
              "@0102  ; Orrerium chart info.\n"
              "/qb Dec 31 1971 12:00 +0:30 +0:00 151:13E 33:52S\n"
              "/zi \"New 'Year'\" \"Sydney\"\n");
    settings.european_time = 0;
    // Shows the padding: longitude degrees take three places and latitude degrees two, so 0.05 and
    // 5.30 come out as "  0:05W" and " 5:30N", while the longer zone +10:30 simply pushes the rest
    // along.
    chart_main = make_chart(12, 31, 1999, 23.59, 1.0, 10.30, 0.05, 5.30, "", "");
    EXPECT_EQ(write_chart("c.dat"),
              "@0102  ; Orrerium chart info.\n"
              "/qb Dec 31 1999 11:59pm DT +10:30   0:05W  5:30N\n"
              "/zi \"\" \"\"\n");
}

TEST_F(ChartFiles, DaylightAndZoneTextsReadBackAsTheirValues) {
    // Only daylight values of exactly 0 and 1 have words of their own. Others are written as
    // signed hours and minutes, so 0.30 becomes +0:30 and -1.0 becomes -1:00.
    struct Case {
        double daylight, zone;
        const char* daylight_text;
        const char* zone_text;
    } cases[] = {
        {0.0, 0.0, "ST", "+0:00"},   {1.0, 8.0, "DT", "+8:00"},    {2.0, 5.30, "+2:00", "+5:30"},
        {0.30, -2.0, "+0:30", "-2:00"}, {-1.0, -10.30, "-1:00", "-10:30"},
    };
    for (const Case& c : cases) {
        chart_main = make_chart(6, 1, 2000, 12.0, c.daylight, c.zone, 1.0, 1.0, "", "");
        std::string text = write_chart("z.dat");
        std::vector<std::string> qb = words(text.substr(text.find("/qb")));
        // The text still holds the /zi line after the /qb line, so the count is higher than nine;
        // what matters is that items 5 and 6 exist before they are used.
        ASSERT_GE(qb.size(), 7u);
        EXPECT_EQ(qb[5], c.daylight_text);
        EXPECT_EQ(qb[6], c.zone_text);
        EXPECT_NEAR(signed_hours_text(qb[5]), c.daylight, 1e-12);
        EXPECT_NEAR(signed_hours_text(qb[6]), c.zone, 1e-12);
    }
}

TEST_F(ChartFiles, WrittenChartInfoCarriesEveryValueOfTheChart) {
    // Both clock forms must carry the same values, including the chart whose time is before
    // midnight.
    for (int european = 0; european <= 1; european++) {
        settings.european_time = european;
        for (const ChartInfo& c : ROUND_TRIP_CHARTS) {
            chart_main = c;
            std::string text = write_chart("info.dat");
            ChartInfo got = parse_chart_info(text);
            expect_same_chart(got, c, text);
            EXPECT_EQ(got.name, written_name(c.name)) << text;
            EXPECT_EQ(got.location, c.location) << text;
        }
    }
}

TEST_F(ChartFiles, OverlongNamesAreCutToKeepTheLineReadable) {
    chart_main = ROUND_TRIP_CHARTS[0];
    // The name ends in an escape sequence and the location in a newline. Neither control character
    // may reach the file: the newline would break the /zi line in two.
    chart_main.name = std::string(200, 'n') + "\x1b[31m";
    chart_main.location = std::string(100, 'p') + "\xc3\xa9\xc3\xa9\n";
    std::string text = write_chart("long.dat");
    std::string zi = text.substr(text.find("/zi"));
    zi.pop_back();
    EXPECT_LE(zi.size(), 255u);
    EXPECT_EQ(zi.find('\x1b'), std::string::npos);
    std::vector<std::string> items = words(zi);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], std::string(100, 'p') + "\xc3\xa9\xc3\xa9");
    // The line may have 255 bytes, of which /zi, the quotes and the blanks take 9, leaving 246 for
    // both names. The location keeps its 104 bytes, with the two-byte letters whole, and the name
    // is cut from 200 to 142.
    EXPECT_EQ(items[1].size(), 246u - items[2].size());
}

TEST_F(ChartFiles, OldChartInfoRoundTrip) {
    settings.old_style_files = 1;
    chart_main = ROUND_TRIP_CHARTS[0];
    // The old form is seven bare numbers, one per line: month, day, year, time, zone, longitude
    // and latitude.
    EXPECT_EQ(write_chart("old.dat"), "11\n19\n1971\n11.01\n8.00\n122.20\n47.36\n");
    for (const ChartInfo& c : ROUND_TRIP_CHARTS) {
        chart_main = c;
        write_chart("old.dat");
        // Filled with other values before the read, so that a field the reader fails to set cannot
        // pass by chance. The names must survive, since the old form has nothing to replace them
        // with.
        chart_current = make_chart(1, 2, 3, 4.0, 1.0, 6.0, 7.0, 8.0, "kept", "kept too");
        ASSERT_EQ(read_chart_file(path("old.dat").c_str(), 1), 1) << all_messages();
        // The old form holds the zone less the daylight offset, and no names.
        ChartInfo want = c;
        double zone = std::fabs(c.zone), daylight = std::fabs(c.daylight);
        // The subtraction has to be done in decimal hours. Dividing the minutes part by 0.6 turns
        // 5.30 into 5.5; less 2.0 that is 3.5. The sign is kept apart because floor would take a
        // negative value the wrong way.
        double decimal = (c.zone < 0 ? -1 : 1) * (std::floor(zone) + (zone - std::floor(zone)) / 0.6) -
                         (c.daylight < 0 ? -1 : 1) *
                             (std::floor(daylight) + (daylight - std::floor(daylight)) / 0.6);
        double a = std::fabs(decimal);
        // Back to minutes as hundredths: 3.5 gives 3.30, and for zone 0 less daylight 0.30 the
        // -0.5 gives -0.30.
        want.zone = (decimal < 0 ? -1 : 1) * (std::floor(a) + (a - std::floor(a)) * 0.6);
        // The offset is already part of the zone, so a daylight value read back as well would
        // count it twice.
        want.daylight = 0.0;
        expect_same_chart(chart_current, want, c.name);
        EXPECT_EQ(chart_current.name, "kept");
        EXPECT_EQ(chart_current.location, "kept too");
    }
    chart_main = ROUND_TRIP_CHARTS[2];  // zone 5.30 less daylight 2.00
    EXPECT_EQ(write_chart("old.dat"), "7\n4\n1971\n0.30\n3.30\n70.40\n-33.27\n");
    chart_main = ROUND_TRIP_CHARTS[3];  // zone 0 less daylight 0.30
    EXPECT_EQ(write_chart("old.dat"), "12\n31\n1971\n12.00\n-0.30\n-151.13\n-33.52\n");
}

TEST_F(ChartFiles, ReadsIntoTheSlotAskedForAndAcceptsCrLf) {
    write_file("crlf.dat", "3\r\n15\r\n-43\r\n11.30\r\n-1.00\r\n-12.29\r\n41.54\r\n");
    const ChartInfo current = chart_current;
    ASSERT_EQ(read_chart_file(path("crlf.dat").c_str(), 3), 1) << all_messages();
    EXPECT_EQ(chart_slot3.month, 3);
    EXPECT_EQ(chart_slot3.year, -43);
    EXPECT_NEAR(chart_slot3.zone, -1.0, 1e-12);
    EXPECT_NEAR(chart_slot3.latitude, 41.54, 1e-12);
    expect_same_chart(chart_current, current, "current stays");
    // The file is good, so these two calls fail on the slot number alone.
    EXPECT_EQ(read_chart_file(path("crlf.dat").c_str(), 5), 0);
    EXPECT_EQ(read_chart_file(path("crlf.dat").c_str(), 0), 0);

    // _i3 reads into the current chart: a file that gives only the names
    // completes the current chart, which itself stays as it was.
    NEEDS_SWITCH_PROCESSOR();
    write_file("names.dat", "@  ; names only\n/zi \"Only\" \"Names\"\n");
    ASSERT_EQ(run_command_line(("_i3 " + path("names.dat")).c_str()), 1) << all_messages();
    // Slot 3 still held the March chart read above. Finding the current chart's values here shows
    // that the slot is filled afresh from the current chart before the file's switches run.
    expect_same_chart(chart_slot3, current, "the current chart's values");
    EXPECT_EQ(chart_slot3.name, "Only");
    EXPECT_EQ(chart_slot3.location, "Names");
    expect_same_chart(chart_current, current, "current stays");
    EXPECT_EQ(chart_current.name, current.name);
}

TEST_F(ChartFiles, PositionsFileForcesEveryListedObject) {
    fill_positions();
    settings.use_ephemeris = 0;
    // An ordinary restricted object is left out of the file, in contrast to the restricted cusp
    // object on the next line.
    restrict[5] = 1;
    restrict[25] = 1;  // cusp objects are written all the same
    // Star 60 is the only one left unrestricted, so it is the only star the file may hold.
    for (int i = OBJ_STAR_FIRST; i <= OBJ_STAR_LAST; i++) restrict[i] = i != 60;
    settings.write_positions_file = 1;
    chart_main = ROUND_TRIP_CHARTS[1];
    chart_main.month = -1;  // positions need no time and place
    std::string text = write_chart("pos.dat");
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("@0203  ; Orrerium chart positions.\n/zi \"Ides\" \"Rome\"\n", 0), 0u);
    EXPECT_NE(text.find("\n/YF  60: "), std::string::npos);
    EXPECT_NE(text.find("\n/YF Sun:"), std::string::npos);

    std::vector<int> seen;
    size_t start = text.find("/YF");
    while (start != std::string::npos && start < text.size()) {
        size_t end = text.find('\n', start);
        ForcedLine p = parse_forced_line(text.substr(start, end - start));
        // Has to be an ASSERT: a line that was not understood gives object -1, which would be used
        // as an index below.
        ASSERT_GT(p.object, 0) << text.substr(start, end - start);
        int i = p.object;
        seen.push_back(i);
        // Objects 24 to 29 stand for cusps 4 to 9, so their place comes from the cusp list: object
        // 24 is cusp[4].
        double want = i >= 24 && i <= 29 ? chart_positions.cusp[i - 20] : chart_positions.longitude[i];
        EXPECT_LT(angle_gap(p.longitude, want), 1e-9) << text.substr(start, end - start);
        EXPECT_NEAR(p.latitude, chart_positions.latitude[i], 1e-9) << i;
        EXPECT_NEAR(p.speed, chart_positions.velocity[i] * DEG_PER_RAD, 1e-9) << i;
        // The remainder only keeps the index inside the arrays for star 60, whose distance does
        // not depend on x and y.
        double x = chart_positions.space_x[i % CORE_OBJECT_COUNT], y = chart_positions.space_y[i % CORE_OBJECT_COUNT];
        // Stars get the fixed distance 999 and object 2 the fixed 0.0026. Others get the length of
        // their space vector, where 1e-4 is the square of the z value 0.01 from fill_positions.
        double distance = i > OBJ_URANIAN_LAST ? 999.0 : i == 2 ? 0.0026 : std::sqrt(x * x + y * y + 1e-4);
        EXPECT_NEAR(p.distance, distance, 1e-9) << i;
        start = end + 1;
        if (start >= text.size()) break;
    }
    std::vector<int> want;
    for (int i = 1; i <= 41; i++)
        if (i != 5) want.push_back(i);
    want.push_back(60);
    // Compares the order as well as the content: ascending numbers without object 5, and then the
    // star.
    EXPECT_EQ(seen, want);
}

TEST_F(ChartFiles, OldPositionsRoundTrip) {
    for (int uranians = 0; uranians <= 1; uranians++) {
        // The fixture resets the state only once per test, so the second round would otherwise
        // start with what the first one read.
        reset_all();
        fill_positions();
        const ChartPositions written = chart_positions;
        settings.include_uranians = uranians;
        settings.write_positions_file = 1;
        settings.old_style_files = 1;
        std::string text = write_chart("oldpos.dat");
        // The longitude is written as degree, sign number and minutes. For the latitude of -0.5
        // the minus has moved to the minutes, as the whole degrees are zero.
        EXPECT_EQ(text.rfind("Sun: 29 12 59.9999994\n[D]:   0 -30.00000000\nMoo:", 0), 0u) << text;
        // Cleared so that what is checked below can only come from the file.
        chart_positions = ChartPositions{};
        ASSERT_EQ(read_chart_file(path("oldpos.dat").c_str(), 1), 1) << all_messages();
        EXPECT_EQ(chart_current.month, -1);
        std::vector<int> objects = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 30, 21, 19};
        if (uranians)
            for (int i = 33; i <= 41; i++) objects.push_back(i);
        for (int i : objects) {
            EXPECT_LT(angle_gap(chart_positions.longitude[i], written.longitude[i]), 1e-8) << i;
            EXPECT_NEAR(chart_positions.latitude[i], written.latitude[i], 1e-8) << i;
            EXPECT_EQ(chart_positions.velocity[i] < 0, written.velocity[i] < 0) << i;
            // The old form keeps the direction of movement but not the speed, so the reader gives
            // every object one degree with the right sign.
            EXPECT_NEAR(std::fabs(chart_positions.velocity[i]) * DEG_PER_RAD, 1.0, 1e-12) << i;
        }
        if (!uranians) {
            // Without the Uranians in the file, this entry keeps the zero it was cleared to.
            EXPECT_EQ(chart_positions.longitude[35], 0.0);
        }
        for (int i = 1; i <= 12; i++) {
            // The file gives six cusps and the reader adds the opposite ones: cusp 7 must be cusp
            // 1 plus 180, here 130.123 + 180 = 310.123.
            double want = written.cusp[i <= 6 ? i : i - 6] + (i <= 6 ? 0.0 : 180.0);
            EXPECT_LT(angle_gap(chart_positions.cusp[i], want), 1e-8) << i;
            // The cusp objects 21 to 32 follow the cusps, apart from four. Objects 21 and 30 have
            // lines of their own in the file, so those values win, and objects 27 and 24 lie
            // opposite them.
            double object_want = i == 1    ? written.longitude[21]
                                 : i == 10 ? written.longitude[30]
                                 : i == 7  ? written.longitude[21] + 180.0
                                 : i == 4  ? written.longitude[30] + 180.0
                                           : want;
            EXPECT_LT(angle_gap(chart_positions.longitude[20 + i], object_want), 1e-8) << i;
        }
        // A chart without time and place cannot be written as chart info.
        chart_main = chart_current;
        settings.write_positions_file = 0;
        run_state.chart_file_name = path("info.dat");
        // Calls the writer directly, because the write_chart helper expects success.
        EXPECT_EQ(write_chart_file(), 0);
        EXPECT_TRUE(has_message("Orrerium Error|Can't output chart with no time/space to file."));
    }
}

TEST_F(ChartFiles, OldPositionsLatitudeAboveHalfATurnIsSouthern) {
    fill_positions();
    settings.write_positions_file = 1;
    settings.old_style_files = 1;
    std::string text = write_chart("oldpos.dat");
    size_t first = text.find('\n'), second = text.find('\n', first + 1);
    // Replaces the second line, which holds the Sun's latitude. 355 degrees 30 minutes is 355.5,
    // and less a full turn that is -4.5; the D gives a forward, positive speed.
    text.replace(first + 1, second - first - 1, "[D]: 355  30.00000000");
    write_file("oldpos.dat", text);
    ASSERT_EQ(read_chart_file(path("oldpos.dat").c_str(), 1), 1) << all_messages();
    EXPECT_NEAR(chart_positions.latitude[1], -4.5, 1e-12);
    EXPECT_GT(chart_positions.velocity[1], 0.0);
}

// ---------------------------------------------------------------------------
// Reading through the switch processor.

TEST_F(ChartFiles, ChartInfoRoundTrip) {
    NEEDS_SWITCH_PROCESSOR();
    for (int european = 0; european <= 1; european++) {
        settings.european_time = european;
        for (const ChartInfo& c : ROUND_TRIP_CHARTS) {
            chart_main = c;
            std::string text = write_chart("info.dat");
            chart_current = make_chart(1, 2, 3, 4.0, 0.0, 6.0, 7.0, 8.0, "other", "other");
            ASSERT_EQ(read_chart_file(path("info.dat").c_str(), 1), 1) << text << all_messages();
            expect_same_chart(chart_current, c, text);
            EXPECT_EQ(chart_current.name, written_name(c.name)) << text;
            EXPECT_EQ(chart_current.location, c.location) << text;
        }
    }
    // The messages are not cleared inside the loops, so this covers all the reads of both clock
    // forms.
    EXPECT_TRUE(messages.messages.empty()) << all_messages();
}

TEST_F(ChartFiles, PositionsRoundTrip) {
    // The result is kept first because the trial switch changes positions and may leave messages;
    // both are cleaned up before the test proper begins.
    bool ready = forced_position_switch_ready();
    reset_all();
    messages.messages.clear();
    ASSERT_TRUE(ready) << "the forced-position switch of positions files";
    fill_positions();
    settings.use_ephemeris = 0;
    const ChartPositions written = chart_positions;
    settings.write_positions_file = 1;
    chart_main = ROUND_TRIP_CHARTS[0];
    write_chart("pos.dat");
    chart_positions = ChartPositions{};
    ASSERT_EQ(read_chart_file(path("pos.dat").c_str(), 1), 1) << all_messages();
    EXPECT_EQ(chart_current.month, -1);
    EXPECT_EQ(chart_current.name, "Seattle chart");
    for (int i = 1; i <= OBJ_URANIAN_LAST; i++) {
        // The reader stores these six as cusps 4 to 9, not as object longitudes; the loop at the
        // end checks them there.
        if (i >= 24 && i <= 29) continue;  // kept in the cusp list
        EXPECT_LT(angle_gap(chart_positions.longitude[i], written.longitude[i]), 1e-9) << i;
        EXPECT_NEAR(chart_positions.latitude[i], written.latitude[i], 1e-9) << i;
        EXPECT_NEAR(chart_positions.velocity[i], written.velocity[i], 1e-9) << i;
    }
    for (int i = 4; i <= 9; i++)
        EXPECT_LT(angle_gap(chart_positions.cusp[i], written.cusp[i]), 1e-9) << i;
}

TEST_F(ChartFiles, FailedReadLeavesTheChartAsItWas) {
    NEEDS_SWITCH_PROCESSOR();
    write_file("bad.dat",
               "@0102  ; Orrerium chart info.\n"
               "/qb Mar 15 -43 11:01am ST -1:00 12:29E 41:54N\n"
               "/zi \"Half\" \"Read\"\n"
               "/A 99\n");
    const ChartInfo before = chart_current;
    EXPECT_EQ(read_chart_file(path("bad.dat").c_str(), 1), 0);
    expect_same_chart(chart_current, before, "after a failed read");
    EXPECT_EQ(chart_current.name, before.name);
    EXPECT_TRUE(has_message("out of range")) << all_messages();
}

// Needs the switch processor: passes once it refuses file-writing switches
// while chart_file_mode is on.
TEST_F(ChartFiles, ChartFileIsDataAndCannotWriteFiles) {
    NEEDS_SWITCH_PROCESSOR();
    std::string out_file = path("written.dat"), text_file = path("text.txt");
    std::string body = "/qb Mar 15 -43 11:01am ST -1:00 12:29E 41:54N\n"
                       "/o " + out_file + "\n"
                       "_os " + text_file + "\n"
                       "/zi \"Data\" \"Place\"\n";
    for (const char* mark : {"@0102  ; Orrerium chart info.\n", "@0203  ; Orrerium chart positions.\n"}) {
        reset_all();
        messages.messages.clear();
        write_file("chart.dat", mark + body + "/Xo " + path("picture.bmp") + "\n");
        // A refused switch is skipped with a message and does not fail the read, so the lines
        // after it still count and the result is 1.
        ASSERT_EQ(read_chart_file(path("chart.dat").c_str(), 1), 1) << all_messages();
        EXPECT_EQ(chart_current.year, -43);
        EXPECT_EQ(chart_current.name, "Data");
        EXPECT_TRUE(has_message("The switch /o is not allowed now.")) << all_messages();
        int refused = 0;
        for (const std::string& m : messages.messages)
            refused += m.find("is not allowed now.") != std::string::npos;
        // One each for /o, _os and /Xo.
        EXPECT_EQ(refused, 3) << all_messages();
        EXPECT_EQ(settings.write_chart_file, 0);
        EXPECT_TRUE(run_state.chart_file_name.empty());
        EXPECT_TRUE(run_state.output_file_name.empty());
        // The mode must be off again after the read, or the user's own later switches would be
        // refused as well.
        EXPECT_EQ(chart_file_mode, 0);
        // A name taken in from the file might only be acted on when the chart is run, so the chart
        // is run before looking for the files.
        run_chart();
        struct stat st;
        EXPECT_NE(stat(out_file.c_str(), &st), 0);
        EXPECT_NE(stat(text_file.c_str(), &st), 0);
        EXPECT_NE(stat(path("picture.bmp").c_str(), &st), 0);
    }

    // Loaded as a chart (a relationship file, a slot, the open dialog), a
    // file with any other mark is still data.
    reset_all();
    messages.messages.clear();
    write_file("commands.dat", "@  ; my commands\n" + body);
    ASSERT_EQ(read_chart_file(path("commands.dat").c_str(), 2), 1) << all_messages();
    EXPECT_EQ(chart_slot2.year, -43);
    EXPECT_TRUE(has_message("The switch /o is not allowed now.")) << all_messages();
    EXPECT_EQ(settings.write_chart_file, 0);

    // Only a file the user names as trusted keeps full power.
    reset_all();
    messages.messages.clear();
    // The last argument gives the file full power: the same /o line that was refused above now
    // sets the name and turns on chart writing.
    ASSERT_EQ(read_chart_file_as(path("commands.dat").c_str(), 1, 1), 1) << all_messages();
    EXPECT_EQ(settings.write_chart_file, 1);
    EXPECT_EQ(run_state.chart_file_name, out_file);
    EXPECT_FALSE(has_message("not allowed")) << all_messages();
}

// Every switch that writes a file, runs a command, ends the program, plants
// a macro, denies the user's own later switches or trusts another file is
// refused in a file read as data, whatever its first line; the rest loads.
TEST_F(ChartFiles, HostileFileWritesNothingAndStillLoadsItsChart) {
    const std::string victim = write_file("victim.txt", "precious\n");
    // The forms mix the lead characters _, = and none, and "_0oiqX" bundles several denials in one
    // switch, so the refusal cannot depend on one spelling.
    const std::string refused[] = {
        "_os " + victim, "\">\" " + victim, "=o " + victim, "=o0 " + victim, "_0o", "_0i",
        "_0q", "_0X", "_0oiqX", "_M0 1 =os", ".", "_W 40044", "_Xo " + victim, "_Xb",
        "_ic " + path("trusted.dat"),
    };
    // A bare mark, known and unknown marks, a byte order mark and a CR LF ending: none of them may
    // change how the file is treated.
    const char* marks[] = {"@ ;\n", "@0102  ; Orrerium chart info.\n", "@0203\n", "@0308\n",
                           "\xEF\xBB\xBF@ ;\n", "@\r\n"};
    // Reached only if the _ic switch in the list above were obeyed; its =os line would then set
    // the output file name that is checked below.
    write_file("trusted.dat", "@\n=os " + victim + "\n");
    for (const char* mark : marks) {
        for (const std::string& line : refused) {
            const std::string where = std::string(mark) + line;
            reset_all();
            messages.messages.clear();
            messages.errors = 0;
            std::string body = std::string(mark) + "/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n" +
                               line + "\n/zi \"Loaded\" \"Here\"\n";
            write_file("evil.dat", body);
            std::vector<std::string> items;
            split_line(("_i " + path("evil.dat")).c_str(), items);
            EXPECT_EQ(process_switches(items), 1) << where << all_messages();
            EXPECT_EQ(chart_current.name, "Loaded") << where;
            EXPECT_EQ(chart_current.year, 1971) << where;
            EXPECT_TRUE(has_message("is not allowed now. (file '" + path("evil.dat") + "', line 3)"))
                << where << all_messages();
            // Exactly one, so a bundled switch is refused as a whole and its options do not raise
            // errors of their own.
            EXPECT_EQ(messages.errors, 1) << where << all_messages();
            // The sum is zero only if none of the four denials was set.
            EXPECT_EQ(settings.deny_file_output + settings.deny_file_input + settings.deny_exit +
                          settings.deny_graphics,
                      0)
                << where;
            EXPECT_TRUE(macro_text[1].empty()) << where;
            EXPECT_TRUE(run_state.output_file_name.empty()) << where;
            EXPECT_EQ(settings.write_chart_file, 0) << where;
            EXPECT_EQ(read_file(victim), "precious\n") << where;
        }
    }
    // The user's own switches after the file keep their power.
    messages.messages.clear();
    // The denial in the file must have no effect on the =os that follows it on the same command
    // line.
    write_file("evil.dat", "@ ;\n_0o\n");
    std::vector<std::string> items;
    split_line(("_i " + path("evil.dat") + " =os " + path("mine.txt")).c_str(), items);
    EXPECT_EQ(process_switches(items), 1);
    EXPECT_EQ(run_state.output_file_name, path("mine.txt"));
}

TEST_F(ChartFiles, SettingsFileIsDataToo) {
    write_file("orrerium.dat", "@0308  ; settings\n=os " + path("out.txt") + "\n=C\n_0o\n");
    EXPECT_EQ(read_command_file(path("orrerium.dat").c_str(), 1), 1);
    EXPECT_EQ(messages.messages.size(), 2u) << all_messages();
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_TRUE(run_state.output_file_name.empty());
    EXPECT_EQ(settings.deny_file_output, 0);
    EXPECT_TRUE(has_message("The switch /os is not allowed now. (file '" + path("orrerium.dat") + "', line 2)"))
        << all_messages();
    EXPECT_TRUE(has_message("The switch /0o is not allowed now. (file '" + path("orrerium.dat") + "', line 4)"))
        << all_messages();
    // What the settings writer writes is not refused: ":Xbn" only chooses
    // the kind of bitmap.
    messages.messages.clear();
    write_file("orrerium.dat", "@0308\n:Xbn            ; Bitmap file type\n");
    read_command_file(path("orrerium.dat").c_str(), 1);
    EXPECT_FALSE(has_message("not allowed")) << all_messages();
}

TEST_F(ChartFiles, TrustedCommandFileNamedByTheUserHasFullPower) {
    // The power given by _ic covers this file's own lines but does not pass on to data.dat, which
    // it reads with a plain _i.
    write_file("mine.dat", "@ ; my commands\n=os " + path("out.txt") + "\n_i " + path("data.dat") + "\n");
    write_file("data.dat", "@ ;\n=o " + path("other.dat") + "\n/zi \"From\" \"Data\"\n");
    std::vector<std::string> items;
    split_line(("_ic " + path("mine.dat")).c_str(), items);
    EXPECT_EQ(process_switches(items), 1) << all_messages();
    EXPECT_EQ(run_state.output_file_name, path("out.txt"));
    // A file the trusted file reads as a chart is still data.
    EXPECT_EQ(chart_current.name, "From");
    EXPECT_EQ(settings.write_chart_file, 0);
    EXPECT_TRUE(has_message("The switch /o is not allowed now. (file '" + path("data.dat") + "', line 2)"))
        << all_messages();
    // Errors in a file name the file and the line.
    messages.messages.clear();
    write_file("mine.dat", "@\n=C\n\n=nonsense\n");
    EXPECT_EQ(process_switches(items), 0);
    EXPECT_TRUE(has_message("Unknown switch '=nonsense' (file '" + path("mine.dat") + "', line 4)"))
        << all_messages();
}

TEST_F(ChartFiles, ByteOrderMarkIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    // The three bytes must be dropped before the first character is looked at, since that
    // character decides the format. The test covers a marked chart, an old style chart and a
    // settings file.
    write_file("bom.dat", mark + "@0102\n/qb Mar 15 -43 11:01am ST -1:00 12:29E 41:54N\n/zi \"Z\" \"R\"\n");
    EXPECT_EQ(read_chart_file(path("bom.dat").c_str(), 1), 1) << all_messages();
    EXPECT_EQ(chart_current.year, -43);
    write_file("bom.dat", mark + "11\n19\n1971\n11.01\n8.00\n122.20\n47.36\n");
    EXPECT_EQ(read_chart_file(path("bom.dat").c_str(), 1), 1) << all_messages();
    EXPECT_EQ(chart_current.year, 1971);
    write_file("bom.dat", mark + "@0308\n=C\n");
    EXPECT_EQ(read_command_file(path("bom.dat").c_str(), 0), 1) << all_messages();
    EXPECT_EQ(settings.include_cusps, 1);
}

TEST_F(ChartFiles, DirectoriesAndEmptyNamesAreErrors) {
    EXPECT_EQ(read_chart_file(root.c_str(), 1), 0);
    EXPECT_TRUE(has_message("Orrerium Error|File '" + root + "' is a directory")) << all_messages();
    // A pair of quotes with nothing inside is an item of its own, so the switch has its option but
    // no usable name, and must fail rather than take the next item.
    for (const char* line : {"_os \"\"", "=o \"\"", "=o0 \"\"", "\">\" \"\""}) {
        messages.messages.clear();
        std::vector<std::string> items;
        split_line(line, items);
        EXPECT_EQ(process_switches(items), 0) << line;
        EXPECT_TRUE(has_message("needs a file name.")) << line << all_messages();
    }
}

// Positions with extreme values come back as they were written; numbers
// of 1000 or more do not run into the field before them.
TEST_F(ChartFiles, ExtremePositionsRoundTrip) {
    struct Case {
        double longitude, latitude, speed, distance;
    } cases[] = {
        {0.0, 90.0, 1e6, 1e6},          {359.9999999, -90.0, -1e6, 0.0},
        {180.0, -0.5, 1000.0, 1000.0},  {12.345678, 45.0, -999.999999, 999999.999},
        {359.9999999, 0.0, 0.0, 1e6},   {0.0, -89.999, 123456.789, 1.0},
    };
    settings.use_ephemeris = 0;
    settings.write_positions_file = 1;
    chart_main = ROUND_TRIP_CHARTS[0];
    for (const Case& c : cases) {
        messages.messages.clear();
        chart_positions = ChartPositions{};
        chart_positions.longitude[OBJ_SUN] = c.longitude;
        chart_positions.latitude[OBJ_SUN] = c.latitude;
        chart_positions.velocity[OBJ_SUN] = c.speed / DEG_PER_RAD;
        // The whole distance is put on one axis. The file holds only a distance, so after the read
        // the length of the vector is compared and not its parts.
        chart_positions.space_x[OBJ_SUN] = c.distance;
        const std::string text = write_chart("extreme.dat");
        chart_positions = ChartPositions{};
        ASSERT_EQ(read_chart_file(path("extreme.dat").c_str(), 1), 1) << text << all_messages();
        const std::string where = "lon " + std::to_string(c.longitude) + " speed " + std::to_string(c.speed);
        EXPECT_LT(angle_gap(chart_positions.longitude[OBJ_SUN], c.longitude), 1e-9) << where;
        EXPECT_NEAR(chart_positions.latitude[OBJ_SUN], c.latitude, 1e-9) << where;
        EXPECT_NEAR(chart_positions.velocity[OBJ_SUN] * DEG_PER_RAD, c.speed, 1e-6) << where;
        const double x = chart_positions.space_x[OBJ_SUN], y = chart_positions.space_y[OBJ_SUN],
                     z = chart_positions.space_z[OBJ_SUN];
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), c.distance, 1e-6) << where;
        // Every field of the line stands apart from the one before it: cut
        // at blanks and commas, the line after "Sun:" is seven numbers.
        const std::string line = text_lines(text)[2];
        std::vector<std::string> fields;
        std::string field;
        // The blank added at the end closes the last field, which otherwise would never be stored.
        for (char ch : line.substr(line.find(':') + 1) + " ") {
            if (ch == ' ' || ch == ',') {
                if (!field.empty()) fields.push_back(field);
                field.clear();
            } else {
                field += ch;
            }
        }
        // Degree, sign name and minutes, latitude degrees and minutes, speed and distance. Had
        // speed and distance run together, there would be six.
        EXPECT_EQ(fields.size(), 7u) << line;
    }
}

// Files written before the blank was kept between speed and distance.
TEST_F(ChartFiles, OldPositionsFilesWithNumbersRunTogetherStillRead) {
    // Numbers here have nine decimals, which is where the reader must cut:
    // "1000.0000000001.000000000" is 1000.000000000 followed by 1.000000000, and in the last line
    // the speed is 1 and the distance 1000.
    write_file("old.dat",
               "@0203  ; Orrerium chart positions.\n"
               "/YF Sun:  1 Ari  0.000000000,   0  0.000000000,1000.0000000001.000000000\n"
               "/YF Moo: 19 Lib 23.123456789,  -5 30.000000000,  13.200000000   0.002600000\n"
               "/YF Mer:  2 Gem  0.000000000,   0  0.000000000,   1.0000000001000.000000000\n");
    ASSERT_EQ(read_chart_file(path("old.dat").c_str(), 1), 1) << all_messages();
    EXPECT_NEAR(chart_positions.velocity[OBJ_SUN] * DEG_PER_RAD, 1000.0, 1e-9);
    auto distance = [](int i) {
        const ChartPositions& p = chart_positions;
        return std::sqrt(p.space_x[i] * p.space_x[i] + p.space_y[i] * p.space_y[i] +
                         p.space_z[i] * p.space_z[i]);
    };
    EXPECT_NEAR(distance(OBJ_SUN), 1.0, 1e-9);
    // 19 degrees of the seventh sign is 180 + 19 = 199 degrees.
    EXPECT_NEAR(chart_positions.longitude[OBJ_MOON], 199.0 + 23.123456789 / 60, 1e-9);
    EXPECT_NEAR(chart_positions.latitude[OBJ_MOON], -5.5, 1e-9);
    EXPECT_NEAR(chart_positions.velocity[3] * DEG_PER_RAD, 1.0, 1e-9);
    EXPECT_NEAR(distance(3), 1000.0, 1e-9);
}

TEST_F(ChartFiles, SelfIncludingCommandFileStopsAtTheDepthLimit) {
    write_file("plain.dat", "@0102\n");
    // With the counter already at the limit, even a harmless file is refused, and the refusal must
    // leave the counter as it was.
    command_file_depth = COMMAND_FILE_DEPTH_LIMIT;
    EXPECT_EQ(read_chart_file(path("plain.dat").c_str(), 1), 0);
    EXPECT_TRUE(has_message("Orrerium Error|Command files are nested more than 16 deep")) << all_messages();
    EXPECT_EQ(command_file_depth, COMMAND_FILE_DEPTH_LIMIT);
    // Set back by hand, or the self-including file below would be refused at its first level.
    command_file_depth = 0;

    NEEDS_SWITCH_PROCESSOR();
    messages.messages.clear();
    write_file("self.dat", "@  ; includes itself\n_i " + path("self.dat") + "\n");
    EXPECT_EQ(read_chart_file(path("self.dat").c_str(), 1), 0);
    EXPECT_EQ(command_file_depth, 0);
    // The failure passes up through all the open levels but is reported once, and the counter is
    // back at zero.
    EXPECT_EQ(messages.messages.size(), 1u) << all_messages();
    EXPECT_TRUE(has_message("nested more than 16 deep")) << all_messages();
}

TEST_F(ChartFiles, CommandFilesAcceptCrLfAndEndLinesAtControlCharacters) {
    NEEDS_SWITCH_PROCESSOR();
    write_file("ctl.dat",
               "@0102  ; Orrerium chart info.\r\n"
               "/qb Nov 19 1971 11:01am ST +8:00 122:20W  47:36N\r\n"
               "/zi \"Name\" \"Place\tTab\"\r\n");
    // The tab inside the quotes is part of the name and does not end the line, unlike the control
    // characters tried below.
    ASSERT_EQ(read_chart_file(path("ctl.dat").c_str(), 1), 1) << all_messages();
    EXPECT_EQ(chart_current.name, "Name");
    EXPECT_EQ(chart_current.location, "Place\tTab");

    // A form feed ends the line: =w and =a run as two lines.
    write_file("ff.dat", "@\n=w\f=a\n");
    EXPECT_EQ(read_command_file(path("ff.dat").c_str(), 0), 1) << all_messages();
    EXPECT_EQ(settings.show_wheel + settings.show_aspect_list, 2);

    // A control character inside a quoted name ends the line there too.
    write_file("esc.dat", "@\n=C _zi \"Bad\x1b\n");
    // The line stops at the escape character, so /zi gets "Bad" and no second option.
    EXPECT_EQ(read_command_file(path("esc.dat").c_str(), 0), 0);
    EXPECT_TRUE(has_message("Too few options to switch /zi (file '" + path("esc.dat") + "', line 2)"))
        << all_messages();
}

TEST_F(ChartFiles, LongLinesAreReadWhole) {
    NEEDS_SWITCH_PROCESSOR();
    // 300 characters of switches on one line: no item is cut.
    const std::string long_name(250, 'n');
    // This comes to 275 characters; the loop below adds blanks after =C until there are 300, which
    // changes no item.
    std::string line = "=C _zi \"" + long_name + "\" Here =U -z 5:30";
    while (line.size() < 300) line.insert(2, " ");
    ASSERT_EQ(line.size(), 300u);
    write_file("long.dat", "@0308\n" + line + "\n");
    EXPECT_EQ(read_command_file(path("long.dat").c_str(), 0), 1) << all_messages();
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(chart_current.name, long_name);
    EXPECT_EQ(settings.stars_mode, 1);
    // The zone is the last item on the line, so its value proves that the end of the line was
    // reached.
    EXPECT_EQ(settings.default_zone, 5.30);

    const std::string name(300, 'a');
    write_file("longname.dat", "@0102\n/zi \"" + name + "\" \"x\"\n");
    EXPECT_EQ(read_chart_file(path("longname.dat").c_str(), 1), 1) << all_messages();
    // The 255-byte limit belongs to the writer; the reader takes longer names uncut.
    EXPECT_EQ(chart_current.name, name);
}

// ---------------------------------------------------------------------------
// Special names, malformed files and refused writes.

TEST_F(ChartFiles, SpecialNamesNulSetAndNow) {
    chart_current = ROUND_TRIP_CHARTS[1];
    // The name "nul" loads nothing: the current chart stays and merely counts as present.
    EXPECT_EQ(read_chart_file("nul", 1), 1);
    EXPECT_EQ(run_state.have_chart, 1);
    expect_same_chart(chart_current, ROUND_TRIP_CHARTS[1], "nul");

    EXPECT_EQ(read_chart_file("set", 2), 1);
    expect_same_chart(chart_slot2, chart_set, "set");
    expect_same_chart(chart_current, ROUND_TRIP_CHARTS[1], "set into slot 2");

    // Default zone -2:00 and no daylight: two hours ahead of universal time.
    time_t before = time(nullptr) + 2 * 3600;
    EXPECT_EQ(read_chart_file("now", 1), 1);
    // The clock is read before and after the call, as the minute, hour or even the date may change
    // in between; either reading is accepted.
    time_t after = time(nullptr) + 2 * 3600;
    struct tm b, a;
    gmtime_r(&before, &b);
    gmtime_r(&after, &a);
    EXPECT_TRUE(chart_current.day == b.tm_mday || chart_current.day == a.tm_mday);
    EXPECT_TRUE(chart_current.month == b.tm_mon + 1 || chart_current.month == a.tm_mon + 1);
    EXPECT_TRUE(chart_current.year == b.tm_year + 1900 || chart_current.year == a.tm_year + 1900);
    double hours = b.tm_hour + b.tm_min / 100.0;
    // One minute is 0.01 in this form, so 0.02 allows for a minute that has just passed. At a
    // change of hour the difference says nothing and the check is dropped.
    EXPECT_TRUE(std::fabs(chart_current.time - hours) < 0.02 || b.tm_hour != a.tm_hour);
    EXPECT_NEAR(chart_current.zone, -2.0, 1e-12);
    EXPECT_NEAR(chart_current.longitude, settings.default_longitude, 1e-12);
    EXPECT_TRUE(chart_current.name.empty());
    EXPECT_TRUE(messages.messages.empty());

    // The special names are in lower case only; in capitals it is an ordinary file name.
    EXPECT_EQ(read_chart_file("NOW", 1), 0);
    EXPECT_TRUE(has_message("File 'NOW' not found."));
}

TEST_F(ChartFiles, MalformedFilesAreReportedAndChangeNothing) {
    // The number in the format message is the code of the first character, with -1 for an empty
    // file. A number too large for its type counts as damage, while a readable value outside its
    // limits, such as minute 60 or nan, is out of range.
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    } cases[] = {
        {"empty", "", "The chart info file is not in any valid format (character -1)."},
        {"garbage", "xyz garbage\n", "The chart info file is not in any valid format (character 120)."},
        {"binary", std::string("\0\1\2\3", 4), "not in any valid format (character 0)."},
        {"truncated", "11\n19\n", "The old style chart info file"},
        {"bad month", "13\n1\n2000\n1.00\n0\n0\n0\n", "Values in old style chart info file are out of range."},
        {"bad day", "11\n31\n1971\n1.00\n0\n0\n0\n", "out of range"},
        {"bad minutes", "11\n30\n1971\n1.60\n0\n0\n0\n", "out of range"},
        {"huge real", "11\n19\n1971\n1e400\n0\n0\n0\n", "incomplete or damaged"},
        {"nan", "11\n19\n1971\nnan\n0\n0\n0\n", "out of range"},
        {"huge int", "11\n19\n99999999999999999999999\n1\n0\n0\n0\n", "incomplete or damaged"},
        {"words", "11\nNov\n1971\n1\n0\n0\n0\n", "incomplete or damaged"},
        {"positions cut", "Sun: 19  7 23.1\n[D]:   0  1.0\nMoo: 1 2\n", "The old style positions file"},
        {"positions huge", "Sun: 1e300  7 23.1\n[D]:   0  1.0\n", "Values in old style positions file are out of range."},
        {"positions overflow", "Sun: 1e400  7 23.1\n[D]:   0  1.0\n", "incomplete or damaged"},
        {"positions latitude", "Sun: 19  7 23.1\n[D]: 100  1.0\n", "out of range"},
        {"huge old form", "1" + std::string(2 << 20, ' '), "incomplete or damaged"},
    };
    // Fills the positions with values that are not zero, so that a damaged positions file whose
    // first object is good shows up if that object was stored before the error was found.
    fill_positions();
    const ChartPositions positions = chart_positions;
    const ChartInfo current = make_chart(5, 6, 1977, 7.08, 1.0, 3.0, 4.05, 6.07, "keep", "this");
    for (const Case& c : cases) {
        messages.messages.clear();
        chart_current = current;
        run_state.have_chart = 0;
        EXPECT_EQ(read_chart_file(write_file("bad.dat", c.content).c_str(), 1), 0) << c.name;
        EXPECT_TRUE(has_message(c.message)) << c.name << ": " << all_messages();
        // The message names the file once, in its place.
        for (const std::string& m : messages.messages)
            EXPECT_EQ(m.find("bad.dat"), m.rfind("bad.dat")) << c.name << ": " << m;
        expect_same_chart(chart_current, current, c.name);
        EXPECT_EQ(chart_current.name, "keep") << c.name;
        EXPECT_EQ(run_state.have_chart, 0) << c.name;
        // Compares the bytes, so not even a rounding change in a longitude is let through.
        EXPECT_EQ(0, memcmp(&chart_positions.longitude, &positions.longitude, sizeof positions.longitude))
            << c.name;
    }
    messages.messages.clear();
    EXPECT_EQ(read_chart_file(write_file("bad.dat", "11\n19\n").c_str(), 1), 0);
    // Comparing the whole text shows that there is one message only and that the file's name comes
    // at its end.
    EXPECT_EQ(all_messages(), "Orrerium Warning|The old style chart info file is incomplete or damaged. (file '" +
                                  path("bad.dat") + "')\n");
    messages.messages.clear();
    EXPECT_EQ(read_chart_file(path("missing.dat").c_str(), 1), 0);
    EXPECT_TRUE(has_message("Orrerium Error|File '" + path("missing.dat") + "' not found."));
    EXPECT_EQ(read_chart_file(root.c_str(), 1), 0);  // a directory
    // A null name is accepted and simply fails.
    EXPECT_EQ(read_chart_file(nullptr, 1), 0);
}

TEST_F(ChartFiles, CommandFileMustStartWithItsMark) {
    write_file("settings.dat", "-z 5\n");
    EXPECT_EQ(read_command_file(path("settings.dat").c_str(), 0), 0);
    // 45 is the code of the minus sign that begins the file.
    EXPECT_TRUE(has_message("Orrerium Warning|The command file '" + path("settings.dat") +
                            "' is not in any valid format (character 45)."));
    messages.messages.clear();
    // The second argument decides whether a missing file is reported: with 1 it passes in silence,
    // with 0 it is an error. The result is 0 both times.
    EXPECT_EQ(read_command_file(path("absent.dat").c_str(), 1), 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(read_command_file(path("absent.dat").c_str(), 0), 0);
    EXPECT_EQ(messages.errors, 1);
    write_file("marked.dat", "@0308  ; settings\n\n\n");
    EXPECT_EQ(read_command_file(path("marked.dat").c_str(), 0), 1);
    EXPECT_EQ(command_file_depth, 0);
}

TEST_F(ChartFiles, ZeroValuesOfTheSettingsLinesReadBack) {
    NEEDS_SWITCH_PROCESSOR();
    // Set to other values first, so that the zeros below must come from the file.
    settings.default_daylight = chart_current.daylight = 1.0;
    settings.default_zone = chart_current.zone = 5.0;
    write_file("zero.dat",
               "@0308  ; settings\n"
               "-z0 0             ; Default Daylight time setting\n"
               "-z +0:00          ; Default time zone\n");
    EXPECT_EQ(read_command_file(path("zero.dat").c_str(), 0), 1) << all_messages();
    EXPECT_EQ(settings.default_daylight, 0.0);
    EXPECT_EQ(settings.default_zone, 0.0);
    // The -z switch changes the current chart's zone together with the default.
    EXPECT_EQ(chart_current.zone, 0.0);
}

TEST_F(ChartFiles, RefusedWritesLeaveExistingFilesAlone) {
    const std::string existing = write_file("keep.dat", "precious\n");
    run_state.chart_file_name = existing;
    chart_main = ROUND_TRIP_CHARTS[0];
    // The chart is valid here, so only the denial can stop the write. It is lifted again before
    // the next case, in which the missing time and place must be the cause.
    settings.deny_file_output = 1;
    EXPECT_EQ(write_chart_file(), 0);
    settings.deny_file_output = 0;
    chart_main.month = -1;
    EXPECT_EQ(write_chart_file(), 0);
    EXPECT_TRUE(has_message("Can't output chart with no time/space to file."));
    // Both refusals have to come before the file is opened for writing, since opening alone would
    // empty it.
    EXPECT_EQ(read_file(existing), "precious\n");

    chart_main = ROUND_TRIP_CHARTS[0];
    run_state.chart_file_name = path("no-such-dir/chart.dat");
    EXPECT_EQ(write_chart_file(), 0);
    EXPECT_TRUE(has_message("Orrerium Error|File " + path("no-such-dir/chart.dat") + " can not be created."));
    // On Linux this device can be opened, but writing to it fails as on a full disk, so the error
    // shows only if the writer checks the result of its output.
    run_state.chart_file_name = "/dev/full";
    EXPECT_EQ(write_chart_file(), 0);
    EXPECT_TRUE(has_message("could not be written completely")) << all_messages();
}

}  // namespace
