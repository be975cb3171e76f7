// Zone offsets by zone name, checked against the zone database's own dump
// (zdump -v output captured in tests/data/zones): every change listed there
// is tried at the last second before it and the first after it, in local
// time, and in the gap or fold it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "astro/time_zones.h"

namespace {

struct DumpLine {
    std::string zone;
    int month = 0, day = 0, year = 0;
    double hours = 0.0;  // local time
    std::string abbreviation;
    bool daylight = false;
    long offset = 0;  // seconds east
};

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
        char zone[64], month[4], abbreviation[16];
        int day, h, m, s, year, isdst;
        long offset;
        const size_t equals = text.find(" = ");
        if (std::sscanf(text.c_str(), "%63s", zone) != 1 || equals == std::string::npos) continue;
        if (std::sscanf(text.c_str() + equals + 3, "%*s %3s %d %d:%d:%d %d %15s isdst=%d gmtoff=%ld",
                        month, &day, &h, &m, &s, &year, abbreviation, &isdst, &offset) != 9)
            continue;
        lines.push_back({zone, month_number(month), day, year, h + m / 60.0 + s / 3600.0,
                         abbreviation, isdst != 0, offset});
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
                           "rome_1866.txt"};
    for (const char* file : FILES) {
        const std::vector<DumpLine> lines = read_dump(file);
        ASSERT_GE(lines.size(), 2u) << file;
        ASSERT_EQ(lines.size() % 2, 0u) << file;
        long last_standard = 0;
        bool have_standard = false;
        for (size_t i = 0; i + 1 < lines.size(); i += 2) {
            const DumpLine& before = lines[i];
            const DumpLine& after = lines[i + 1];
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

}  // namespace
