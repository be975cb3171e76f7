// Zone offsets by zone name, checked against the zone database's own dump
// (zdump -v output captured in tests/data/zones): every change listed there
// is tried at the last second before it and the first after it, in local
// time, and in the gap or fold it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "astro/time_zones.h"
#include "astro/zone_file.h"
#include "output_capture.h"

namespace {

struct DumpLine {
    std::string zone;
    int month = 0, day = 0, year = 0;
    double hours = 0.0;  // local time
    std::string abbreviation;
    bool daylight = false;
    long offset = 0;  // seconds east
    std::int64_t utc = 0;  // the instant, seconds since 1970
};

// Days since 1970-01-01 of a Gregorian date.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

int month_number(const char* name) {
    static const char* NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; i++)
        if (std::string(name) == NAMES[i]) return i + 1;
    return 0;
}

// "Zone  Sun Apr 25 06:59:59 1971 UT = Sun Apr 25 01:59:59 1971 EST isdst=0 gmtoff=-18000"
std::vector<DumpLine> read_dump(const std::string& file) {
    std::ifstream in(std::string(ORRERIUM_TEST_DATA_DIR) + "/zones/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<DumpLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        char zone[64], month[4], abbreviation[16], ut_month[4];
        int day, h, m, s, year, isdst, ut_day, ut_h, ut_m, ut_s, ut_year;
        long offset;
        const size_t equals = text.find(" = ");
        if (text[0] == '#' || equals == std::string::npos) continue;
        if (std::sscanf(text.c_str(), "%63s %*s %3s %d %d:%d:%d %d UT", zone, ut_month, &ut_day, &ut_h,
                        &ut_m, &ut_s, &ut_year) != 7)
            continue;
        if (std::sscanf(text.c_str() + equals + 3, "%*s %3s %d %d:%d:%d %d %15s isdst=%d gmtoff=%ld",
                        month, &day, &h, &m, &s, &year, abbreviation, &isdst, &offset) != 9)
            continue;
        const std::int64_t utc = days_from_civil(ut_year, month_number(ut_month), ut_day) * 86400 +
                                 ut_h * 3600 + ut_m * 60 + ut_s;
        lines.push_back({zone, month_number(month), day, year, h + m / 60.0 + s / 3600.0,
                         abbreviation, isdst != 0, offset, utc});
    }
    return lines;
}

ZoneOffsets offsets_at(const DumpLine& at, double hours) {
    ZoneOffsets z;
    std::string error;
    EXPECT_EQ(zone_offsets_at(at.zone.c_str(), at.month, at.day, at.year, hours, &z, &error), 1)
        << error;
    return z;
}

long east_seconds(const ZoneOffsets& z) { return std::lround((z.daylight - z.zone) * 3600.0); }

// Local times one second apart cross midnight only in the test data's
// 23:59:59 lines; the clock arithmetic below keeps to one day.
constexpr double SECOND = 1.0 / 3600.0;

TEST(TimeZones, EveryChangeInTheDumpsReadsAsTheDatabaseSays) {
    const char* FILES[] = {"new_york_1971.txt",    "rome_1939_1948.txt", "london_1967_1972.txt",
                           "new_york_1883.txt",    "new_york_2021.txt",  "lord_howe_2021.txt",
                           "rome_1866.txt",        "zones_1800_2100.txt"};
    for (const char* file : FILES) {
        const std::vector<DumpLine> lines = read_dump(file);
        ASSERT_GE(lines.size(), 2u) << file;
        ASSERT_EQ(lines.size() % 2, 0u) << file;
        long last_standard = 0;
        bool have_standard = false;
        // The dump of many zones keeps a few stretches of years only.
        const bool thinned = std::string(file) == "zones_1800_2100.txt";
        for (size_t i = 0; i + 1 < lines.size(); i += 2) {
            const DumpLine& before = lines[i];
            const DumpLine& after = lines[i + 1];
            // The standard time before a daylight time is known from the
            // lines above it only where no years were left out between.
            if (i == 0 || before.zone != lines[i - 2].zone ||
                (thinned && before.year > lines[i - 2].year + 1))
                have_standard = false;
            SCOPED_TRACE(std::string(file) + " change at " + std::to_string(after.month) + "/" +
                         std::to_string(after.day) + "/" + std::to_string(after.year));

            // The last second of the old time is the old offset, split into
            // zone and daylight as the database marks it.
            ZoneOffsets z = offsets_at(before, before.hours);
            EXPECT_EQ(east_seconds(z), before.offset);
            EXPECT_EQ(z.abbreviation, before.abbreviation);
            EXPECT_EQ(z.daylight != 0.0, before.daylight);
            if (!before.daylight) {
                last_standard = before.offset;
                have_standard = true;
            } else if (have_standard) {
                EXPECT_NEAR(z.zone, -last_standard / 3600.0, 1e-9);
            }

            const long jump = after.offset - before.offset;
            if (jump == 0) {
                // A new name or kind of time at the same offset.
                z = offsets_at(after, after.hours);
                EXPECT_EQ(z.local_time, ZONE_TIME_CLEAR);
                EXPECT_EQ(east_seconds(z), after.offset);
                EXPECT_EQ(z.abbreviation, after.abbreviation);
                EXPECT_EQ(z.daylight != 0.0, after.daylight);
            } else if (jump > 0) {
                // Clocks forward: the new time is clear, the hour between
                // is a gap taken at the old offset.
                z = offsets_at(after, after.hours);
                EXPECT_EQ(z.local_time, ZONE_TIME_CLEAR);
                EXPECT_EQ(east_seconds(z), after.offset);
                EXPECT_EQ(z.abbreviation, after.abbreviation);
                if (jump > 1 && after.hours - SECOND >= 0.0) {
                    z = offsets_at(after, after.hours - SECOND);
                    EXPECT_EQ(z.local_time, ZONE_TIME_GAP);
                    EXPECT_EQ(east_seconds(z), before.offset);
                    EXPECT_EQ(std::lround((z.other_daylight - z.other_zone) * 3600.0), after.offset);
                }
            } else {
                // Clocks back: the new time's first second falls in the fold
                // and is read as the first occurrence; the first second past
                // the fold is clear and new.
                z = offsets_at(after, after.hours);
                EXPECT_EQ(z.local_time, ZONE_TIME_FOLD);
                EXPECT_EQ(east_seconds(z), before.offset);
                EXPECT_EQ(std::lround((z.other_daylight - z.other_zone) * 3600.0), after.offset);
                z = offsets_at(after, after.hours - jump / 3600.0);
                EXPECT_EQ(z.local_time, ZONE_TIME_CLEAR);
                EXPECT_EQ(east_seconds(z), after.offset);
                EXPECT_EQ(z.abbreviation, after.abbreviation);
            }
        }
    }
}

// Before a zone's first change the database gives the local mean time of
// its city, and so does every earlier date, Julian and BC ones included.
TEST(TimeZones, DatesBeforeStandardTimeGiveLocalMeanTime) {
    const std::vector<DumpLine> rome = read_dump("rome_1866.txt");
    ASSERT_EQ(rome.front().abbreviation, "LMT");
    struct Case {
        int month, day, year;
    } cases[] = {{3, 15, -43}, {10, 4, 1582}, {1, 1, 1000}, {1, 1, -20000}};
    for (const Case& c : cases) {
        ZoneOffsets z;
        std::string error;
        ASSERT_EQ(zone_offsets_at("Europe/Rome", c.month, c.day, c.year, 12.0, &z, &error), 1)
            << c.year << " " << error;
        EXPECT_EQ(east_seconds(z), rome.front().offset) << c.year;
        EXPECT_EQ(z.daylight, 0.0);
        EXPECT_EQ(z.abbreviation, "LMT");
    }
}

TEST(TimeZones, NamesOutsideTheDatabaseAreRefused) {
    const char* NAMES[] = {"Europe/Atlantis", "", "../zoneinfo/Europe/Rome", "Europe//Rome",
                           "/etc/passwd", "zone.tab", "Europe", "Europe/Rome ", "EST5EDT,M3.2.0",
                           "right/Europe/London", "localtime"};
    for (const char* name : NAMES) {
        EXPECT_FALSE(zone_name_known(name)) << name;
        ZoneOffsets z;
        std::string error;
        EXPECT_EQ(zone_offsets_at(name, 1, 1, 2000, 12.0, &z, &error), 0) << name;
        EXPECT_NE(error.find("is not in the zone database"), std::string::npos) << name;
    }
    EXPECT_TRUE(zone_name_known("America/Argentina/Buenos_Aires"));
    EXPECT_TRUE(zone_name_known("Etc/GMT+5"));
}

// The warnings say which offset was taken and which was not.
TEST(TimeZones, GapAndFoldNoticesNameTheOffsetTaken) {
    ZoneOffsets z;
    std::string error;
    ASSERT_EQ(zone_offsets_at("America/New_York", 3, 14, 2021, 2.5, &z, &error), 1);
    EXPECT_EQ(zone_local_time_notice("America/New_York", 3, 14, 2021, 2.5, z),
              "The local time 2:30 on 3/14/2021 does not exist in America/New_York (the clocks "
              "were put forward); it is taken at the offset before the change, UTC-5:00, "
              "standard time EST, not UTC-4:00, daylight time.");
    ASSERT_EQ(zone_offsets_at("America/New_York", 11, 7, 2021, 1.5, &z, &error), 1);
    EXPECT_EQ(zone_local_time_notice("America/New_York", 11, 7, 2021, 1.5, z),
              "The local time 1:30 on 11/7/2021 occurs twice in America/New_York (the clocks were "
              "put back); the first is taken, UTC-4:00, daylight time EDT, not UTC-5:00, "
              "standard time.");
    ASSERT_EQ(zone_offsets_at("America/New_York", 7, 4, 2021, 12.0, &z, &error), 1);
    EXPECT_EQ(zone_local_time_notice("America/New_York", 7, 4, 2021, 12.0, z), "");
}

// TZ is the caller's again after a look-up, set or not.
TEST(TimeZones, TheEnvironmentIsPutBack) {
    ZoneOffsets z;
    std::string error;
    setenv("TZ", "Asia/Tokyo", 1);
    ASSERT_EQ(zone_offsets_at("Europe/Rome", 1, 1, 2000, 0.0, &z, &error), 1);
    EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
    unsetenv("TZ");
    ASSERT_EQ(zone_offsets_at("Europe/Rome", 1, 1, 2000, 0.0, &z, &error), 1);
    EXPECT_EQ(std::getenv("TZ"), nullptr);
}

// A compiled zone file of the system's database.
std::vector<unsigned char> zone_file_bytes(const std::string& name) {
    std::ifstream in("/usr/share/zoneinfo/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

ZoneFile zone_file_of(const std::vector<unsigned char>& bytes, const std::string& what) {
    ZoneFile zone;
    EXPECT_TRUE(parse_zone_file(bytes.data(), bytes.size(), &zone)) << what;
    return zone;
}

void expect_instant(const ZoneFile& zone, const DumpLine& at, const std::string& what) {
    ZoneInstant got;
    ASSERT_TRUE(zone_instant(zone, at.utc, &got)) << what << " at " << at.utc;
    EXPECT_EQ(got.offset, at.offset) << what << " at " << at.utc;
    EXPECT_EQ(got.daylight, at.daylight) << what << " at " << at.utc;
    EXPECT_EQ(got.abbreviation, at.abbreviation) << what << " at " << at.utc;
}

// Every instant of the dump, the last second before each change and the
// first at it, from 1800 to 2100: far into the future the files' rule
// strings give the changes (negative times of day in Nuuk's, past 24 hours
// in Gaza's).
TEST(ZoneFiles, EveryInstantOfTheDumpReadsAsTheDatabaseSays) {
    const std::vector<DumpLine> lines = read_dump("zones_1800_2100.txt");
    ASSERT_GE(lines.size(), 1000u);
    std::string name;
    ZoneFile zone;
    int zones = 0, future = 0;
    for (const DumpLine& at : lines) {
        if (at.zone != name) {
            name = at.zone;
            zone = zone_file_of(zone_file_bytes(name), name);
            zones++;
        }
        expect_instant(zone, at, name);
        future += at.year >= 2089;
    }
    EXPECT_EQ(zones, 14);  // of 16: Etc/GMT+5 and UTC have no changes to dump
    EXPECT_GE(future, 40);
}

// The same file with a version 3 or 4 header reads the same; its 32-bit
// block alone, as a version 1 file, reads the same up to 2037.
TEST(ZoneFiles, EveryVersionReadsAlike) {
    const std::vector<unsigned char> bytes = zone_file_bytes("America/New_York");
    const std::vector<DumpLine> lines = read_dump("zones_1800_2100.txt");
    const std::size_t second = 44 + [&] {
        auto count = [&](int at) {
            return std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                   std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        };
        return count(32) * 5 + count(36) * 6 + count(40) + count(28) * 8 + count(24) + count(20);
    }();
    for (char version : {'3', '4'}) {
        std::vector<unsigned char> copy = bytes;
        copy[4] = copy[second + 4] = static_cast<unsigned char>(version);
        const ZoneFile zone = zone_file_of(copy, std::string("version ") + version);
        for (const DumpLine& at : lines)
            if (at.zone == "America/New_York")
                expect_instant(zone, at, std::string("version ") + version);
    }
    std::vector<unsigned char> first(bytes.begin(), bytes.begin() + static_cast<long>(second));
    first[4] = 0;
    const ZoneFile zone = zone_file_of(first, "version 1");
    EXPECT_FALSE(zone.has_rule);
    int checked = 0;
    for (const DumpLine& at : lines)
        if (at.zone == "America/New_York" && at.year > 1901 && at.year < 2037) {
            expect_instant(zone, at, "version 1");
            checked++;
        }
    EXPECT_GE(checked, 50);
}

// Zones without changes, far in the future, and zones whose changes stopped
// (Sao Paulo in 2019, Casablanca in 2026: the offsets as the zones' sources
// define them).
TEST(TimeZones, ZonesWithoutChangesKeepTheirTime) {
    struct Case {
        const char* zone;
        long offset;
        const char* abbreviation;
    } cases[] = {{"UTC", 0, "UTC"},
                 {"Etc/GMT+5", -18000, "-05"},
                 {"Asia/Kolkata", 19800, "IST"},
                 {"Asia/Kathmandu", 20700, "+0545"},
                 {"Africa/Casablanca", 0, "+00"},
                 {"America/Sao_Paulo", -10800, "-03"}};
    for (const Case& c : cases)
        for (int year : {2030, 2090, 2300}) {
            ZoneOffsets z;
            std::string error;
            ASSERT_EQ(zone_offsets_at(c.zone, 6, 15, year, 12.0, &z, &error), 1) << c.zone << error;
            EXPECT_EQ(east_seconds(z), c.offset) << c.zone << " " << year;
            EXPECT_EQ(z.daylight, 0.0) << c.zone << " " << year;
            EXPECT_EQ(z.abbreviation, c.abbreviation) << c.zone << " " << year;
        }
}

// Before a zone's first change: the first standard time of the file, as the
// C library's localtime has it (its answers for 1 January 1700, 00:00 UT,
// captured once).
TEST(TimeZones, DatesBeforeTheFirstChangeTakeTheFirstStandardTime) {
    struct Case {
        const char* zone;
        long offset;
        const char* abbreviation;
    } cases[] = {{"America/New_York", -17762, "LMT"}, {"Europe/London", -75, "LMT"},
                 {"Europe/Dublin", -1521, "LMT"},     {"Africa/Casablanca", -1820, "LMT"},
                 {"Antarctica/Troll", 0, "-00"},      {"Pacific/Apia", 45184, "LMT"},
                 {"Asia/Kolkata", 21208, "LMT"},      {"America/Sao_Paulo", -11188, "LMT"}};
    for (const Case& c : cases) {
        ZoneOffsets z;
        std::string error;
        ASSERT_EQ(zone_offsets_at(c.zone, 1, 1, 1700, 12.0, &z, &error), 1) << c.zone << error;
        EXPECT_EQ(east_seconds(z), c.offset) << c.zone;
        EXPECT_EQ(z.daylight, 0.0) << c.zone;
        EXPECT_EQ(z.abbreviation, c.abbreviation) << c.zone;
    }
}

// Rule strings: the forms the files use and the day-of-the-year forms they
// could; anything else is refused.
TEST(ZoneFiles, RuleStrings) {
    ZoneRule r;
    ASSERT_TRUE(parse_zone_rule("<+0545>-5:45", &r));
    EXPECT_EQ(r.standard_name, "+0545");
    EXPECT_EQ(r.standard_offset, 20700);
    EXPECT_FALSE(r.has_daylight);
    ASSERT_TRUE(parse_zone_rule("NST3:30NDT,M3.2.0,M11.1.0", &r));
    EXPECT_EQ(r.standard_offset, -12600);
    EXPECT_EQ(r.daylight_offset, -9000);  // an hour ahead unless said
    EXPECT_EQ(r.start.time, 7200);
    ASSERT_TRUE(parse_zone_rule("AAA-1BBB-2:30:15,J1/-167,365/+167:59:59", &r));
    EXPECT_EQ(r.daylight_offset, 9015);
    EXPECT_EQ(r.start.kind, 'J');
    EXPECT_EQ(r.start.time, -167 * 3600);
    EXPECT_EQ(r.end.kind, 'D');
    EXPECT_EQ(r.end.day, 365);
    EXPECT_EQ(r.end.time, 167 * 3600 + 59 * 60 + 59);
    const char* BAD[] = {"",
                         "AB5",
                         "EST",
                         "EST5EDT",
                         "EST5EDT,M3.2.0",
                         "EST5EDT,M13.1.0,M11.1.0",
                         "EST5EDT,M3.6.0,M11.1.0",
                         "EST5EDT,M3.2.7,M11.1.0",
                         "EST5EDT,J0,J365",
                         "EST5EDT,366,J365",
                         "EST5EDT,M3.2.0/168,M11.1.0",
                         "<AB>5",
                         "<ABC5",
                         "EST25",
                         "EST5:60",
                         "EST5EDT,M3.2.0,M11.1.0x",
                         "EST5EDT,M3.2.0,M11.1.0,",
                         "EST 5",
                         "EST5EDT,M3.2.0/,M11.1.0",
                         "<A\nB>5"};
    for (const char* text : BAD) EXPECT_FALSE(parse_zone_rule(text, &r)) << text;

    // A day of the year counted without 29 February (J60 is 1 March in
    // every year) and one counted from 0 with it (day 300 is 27 October in
    // the leap year 2092, 28 October in 2091).
    ZoneFile zone;
    zone.types.push_back({3600, false, "AAA"});
    zone.transitions = {0};
    zone.transition_types = {0};
    ASSERT_TRUE(parse_zone_rule("AAA-1BBB,J60/2,300/3", &zone.rule));
    zone.has_rule = true;
    struct Case {
        std::int64_t utc;  // 01:00 UT: 02:00 standard time, 03:00 daylight time
        long offset;
    } cases[] = {{3855171600 - 1, 3600}, {3855171600, 7200},   // 1 March 2092
                 {3875907600 - 1, 7200}, {3875907600, 3600},   // 27 October 2092
                 {3823549200 - 1, 3600}, {3823549200, 7200},   // 1 March 2091
                 {3844371600 - 1, 7200}, {3844371600, 3600}};  // 28 October 2091
    for (const Case& c : cases) {
        ZoneInstant at;
        ASSERT_TRUE(zone_instant(zone, c.utc, &at));
        EXPECT_EQ(at.offset, c.offset) << c.utc;
        EXPECT_EQ(at.daylight, c.offset == 7200) << c.utc;
        EXPECT_EQ(at.abbreviation, c.offset == 7200 ? "BBB" : "AAA") << c.utc;
    }
}

// A directory of zone files of the test's own, named by TZDIR.
struct ZoneDirectory {
    TempDirectory dir{"orrerium-zones"};
    std::string old;
    bool had = false;
    ZoneDirectory() {
        if (const char* d = std::getenv("TZDIR")) {
            had = true;
            old = d;
        }
        setenv("TZDIR", dir.root.c_str(), 1);
    }
    ~ZoneDirectory() {
        if (had)
            setenv("TZDIR", old.c_str(), 1);
        else
            unsetenv("TZDIR");
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        dir.write(name, std::string(bytes.begin(), bytes.end()));
    }
};

void put_32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
std::uint32_t get_32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void expect_unknown(const char* name, const std::string& what) {
    EXPECT_FALSE(zone_name_known(name)) << what;
    ZoneOffsets z;
    std::string error;
    EXPECT_EQ(zone_offsets_at(name, 7, 1, 2021, 12.0, &z, &error), 0) << what;
    EXPECT_NE(error.find("is not in the zone database"), std::string::npos)
        << what << ": " << error;
}

// A zone file cut short or with a count, an index or its rule string
// broken is no zone: never read past its end, never taken for UTC.
TEST(TimeZones, DamagedZoneFilesAreUnknown) {
    const std::vector<unsigned char> good = zone_file_bytes("America/New_York");
    ASSERT_GT(good.size(), 1000u);
    const ZoneDirectory zones;
    zones.write("Good", good);
    EXPECT_TRUE(zone_name_known("Good"));
    ZoneOffsets z;
    std::string error;
    ASSERT_EQ(zone_offsets_at("Good", 7, 4, 2021, 12.0, &z, &error), 1) << error;
    EXPECT_EQ(z.abbreviation, "EDT");

    for (std::size_t n = 0; n < good.size(); n += n < 120 ? 1 : 7) {
        const std::string name = "Cut" + std::to_string(n);
        zones.write(name,
                    std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(n)));
        expect_unknown(name.c_str(), "the first " + std::to_string(n) + " bytes");
    }

    const std::size_t second = 44 + get_32(good, 32) * 5 + get_32(good, 36) * 6 + get_32(good, 40) +
                               get_32(good, 28) * 8 + get_32(good, 24) + get_32(good, 20);
    const std::uint32_t times = get_32(good, second + 32), types = get_32(good, second + 36),
                        chars = get_32(good, second + 40);
    const std::size_t data = second + 44, type_indices = data + times * 8,
                      type_records = type_indices + times;
    const std::size_t footer =
        type_records + types * 6 + chars + get_32(good, second + 24) + get_32(good, second + 20);
    ASSERT_EQ(good[footer], '\n');
    struct Damage {
        const char* what;
        void (*apply)(std::vector<unsigned char>&, std::size_t second, std::size_t type_indices,
                      std::size_t type_records, std::size_t footer);
    } damages[] = {
        {"a huge count of transitions in the first header",
         [](auto& b, auto, auto, auto, auto) { put_32(b, 32, 0xFFFFFFFFu); }},
        {"a huge count of transitions",
         [](auto& b, auto s, auto, auto, auto) { put_32(b, s + 32, 0xFFFFFFFFu); }},
        {"no types", [](auto& b, auto s, auto, auto, auto) { put_32(b, s + 36, 0); }},
        {"a huge count of abbreviation bytes",
         [](auto& b, auto s, auto, auto, auto) { put_32(b, s + 40, 0xFFFFFFFFu); }},
        {"leap seconds beyond the end",
         [](auto& b, auto s, auto, auto, auto) { put_32(b, s + 28, 0x10000000u); }},
        {"the second header's magic", [](auto& b, auto s, auto, auto, auto) { b[s + 3] = 'x'; }},
        {"a transition to a type that is not there",
         [](auto& b, auto, auto t, auto, auto) { b[t] = 0xFF; }},
        {"a daylight flag of 2", [](auto& b, auto, auto, auto r, auto) { b[r + 4] = 2; }},
        {"an abbreviation beyond its bytes",
         [](auto& b, auto, auto, auto r, auto) { b[r + 5] = 0xFF; }},
        {"transitions out of order",
         [](auto& b, auto s, auto, auto, auto) {
             for (int i = 0; i < 8; i++) std::swap(b[s + 44 + i], b[s + 52 + i]);
         }},
        {"a rule string cut short",
         [](auto& b, auto, auto, auto, auto f) {
             b.resize(f + 1);
             for (char c : std::string("EST5EDT,M3.2.0\n"))
                 b.push_back(static_cast<unsigned char>(c));
         }},
        {"a rule string without its newline first",
         [](auto& b, auto, auto, auto, auto f) { b[f] = 'E'; }},
        {"bytes after the rule string",
         [](auto& b, auto, auto, auto, auto) {
             b.push_back('x');
             b.push_back('\n');
         }},
    };
    for (const Damage& d : damages) {
        std::vector<unsigned char> bad = good;
        d.apply(bad, second, type_indices, type_records, footer);
        const std::string name = std::string("Damaged") + std::to_string(&d - damages);
        zones.write(name, bad);
        expect_unknown(name.c_str(), d.what);
    }
    // A file that is no zone file at all, and one replaced on disk by a damaged one.
    zones.write("Table", std::vector<unsigned char>{'U', 'S', '\t', 'x', '\n'});
    expect_unknown("Table", "a table");
    EXPECT_TRUE(zone_name_known("Good"));
    std::rename(zones.dir.path("Cut100").c_str(), zones.dir.path("Good").c_str());
    expect_unknown("Good", "a file replaced by a damaged one");
}

}  // namespace
