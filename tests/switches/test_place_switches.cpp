// _zL and _zZ: the place and the zone of the current chart by name.
#include <gtest/gtest.h>

#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

// The chart, the default place and the default zone are globals that _zL and _zZ overwrite, so
// they are reset before and after each test. The capture collects warnings as well as errors,
// which lets a test check that a line succeeded silently.
class PlaceSwitches : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
    int run(const std::string& line) { return run_command_line(line.c_str()); }
    MessageCapture boxes;
};

// The zone and daylight (packed hours.minutes, zone west) at the chart's
// own date and time, as the zone database dumps in tests/data/zones give
// them.
TEST_F(PlaceSwitches, ZoneByNameFollowsTheChartsDate) {
    // In each line _q comes before _zZ, because the zone is looked up for the date already in the
    // chart. Minutes are packed as hundredths, so 5:45 east is -5.45 and the half-hour daylight of
    // Lord Howe is 0.30. Two seconds are 2/60 of a minute, hence 2/6000 in packed form.
    struct Case {
        const char* line;
        double zone, daylight;
    } cases[] = {
        {"_q 11 19 1971 11:01 _zZ America/New_York", 5.0, 0.0},
        {"_q 7 1 1971 12:00 _zZ America/New_York", 5.0, 1.0},
        {"_q 7 1 1941 12:00 _zZ Europe/Rome", -1.0, 1.0},
        {"_q 1 15 1942 12:00 _zZ Europe/Rome", -1.0, 1.0},  // war time all winter
        {"_q 1 15 1946 12:00 _zZ Europe/Rome", -1.0, 0.0},
        {"_q 1 15 1969 12:00 _zZ Europe/London", -1.0, 0.0},  // British Standard Time
        {"_q 1 15 1972 12:00 _zZ Europe/London", 0.0, 0.0},
        // Local mean time 4:56:02: the seconds are kept as a fraction of a minute.
        {"_q 6 1 1880 12:00 _zZ America/New_York", 4.56 + 2.0 / 6000.0, 0.0},
        {"_q 1 1 2000 0:00 _zZ Asia/Kathmandu", -5.45, 0.0},
        {"_q 1 1 2022 12:00 _zZ Australia/Lord_Howe", -10.30, 0.30},
    };
    for (const Case& c : cases) {
        reset_all();
        ASSERT_EQ(run(c.line), 1) << c.line;
        // One second is about 0.000167 in packed form, so this tolerance still catches a lost or
        // rounded second.
        EXPECT_NEAR(chart_current.zone, c.zone, 1e-6) << c.line;
        EXPECT_NEAR(chart_current.daylight, c.daylight, 1e-9) << c.line;
        // The switch sets the defaults along with the chart. They are compared exactly because
        // both must hold the same value.
        EXPECT_EQ(settings.default_zone, chart_current.zone) << c.line;
        EXPECT_EQ(settings.default_daylight, chart_current.daylight) << c.line;
    }
    EXPECT_EQ(boxes.messages.size(), 0u);
}

TEST_F(PlaceSwitches, GapAndFoldWarnAndStillSetTheZone) {
    // At 2:00 on this day New York clocks jump to 3:00, so 2:30 is skipped; standard time is used,
    // with daylight 0. The line still returns 1, as a warning does not stop it.
    ASSERT_EQ(run("_q 3 14 2021 2:30 _zZ America/New_York"), 1);
    EXPECT_EQ(chart_current.zone, 5.0);
    EXPECT_EQ(chart_current.daylight, 0.0);
    ASSERT_EQ(run("_q 11 7 2021 1:30 _zZ America/New_York"), 1);
    // 1:30 comes first in daylight time and again in standard time an hour later; the first of the
    // two is taken.
    EXPECT_EQ(chart_current.daylight, 1.0);
    ASSERT_EQ(boxes.messages.size(), 2u);
    // rfind with position 0 matches only at the start of the text, so the rest of the warning is
    // left open.
    EXPECT_EQ(boxes.messages[0].rfind("Orrerium Warning|The local time 2:30 on 3/14/2021 does not exist", 0), 0u);
    EXPECT_EQ(boxes.messages[1].rfind("Orrerium Warning|The local time 1:30 on 11/7/2021 occurs twice", 0), 0u);
    // Warnings are kept out of the error count.
    EXPECT_EQ(boxes.errors, 0);
}

TEST_F(PlaceSwitches, PlaceByNameSetsPlaceLocationAndZone) {
    // The name set by _zi must survive the _zL that follows, while the location becomes the
    // atlas's full label for the place.
    ASSERT_EQ(run("_q 11 19 1971 11:01 _zi Someone x _zL Seattle"), 1);
    // 122.33207 W, 47.60621 N in degrees.minutes.
    EXPECT_NEAR(chart_current.longitude, 122.1992420, 1e-6);
    // 0.60621 of a degree is 36.3726 minutes, which packs to 47.363726.
    EXPECT_NEAR(chart_current.latitude, 47.3637260, 1e-6);
    EXPECT_EQ(settings.default_longitude, chart_current.longitude);
    EXPECT_EQ(settings.default_latitude, chart_current.latitude);
    EXPECT_EQ(chart_current.location, "Seattle, WA, US");
    EXPECT_EQ(chart_current.name, "Someone");
    EXPECT_EQ(chart_current.zone, 8.0);
    EXPECT_EQ(chart_current.daylight, 0.0);

    // The quotes keep the comma and space inside one item. The match ignores case, and the country
    // code picks one Rome, where the bare name is refused as ambiguous.
    ASSERT_EQ(run("_q 7 1 1941 12:00 _zL \"rome, it\""), 1);
    EXPECT_NEAR(chart_current.longitude, -12.3067980, 1e-6);  // east is negative
    EXPECT_EQ(chart_current.location, "Rome, Lazio, IT");
    EXPECT_EQ(chart_current.zone, -1.0);
    EXPECT_EQ(chart_current.daylight, 1.0);
}

TEST_F(PlaceSwitches, ABareNameTakenAsItsLargestPlaceSaysSo) {
    boxes.messages.clear();
    // Unlike a name refused as ambiguous, this one is accepted: the line returns 1 and sets the
    // chart, and a single warning says which place was taken and lists the others.
    ASSERT_EQ(run("_q 7 1 1990 12:00 _zL Paris"), 1);
    EXPECT_EQ(chart_current.location, "Paris, Île-de-France Region, FR");
    EXPECT_NEAR(chart_current.latitude, 48.512046, 1e-6);  // 48.85341 N is 48:51.2046
    EXPECT_EQ(chart_current.zone, -1.0);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].rfind("Orrerium Warning|The place 'Paris' is taken as \"Paris, Île-de-France "
                                      "Region, FR\" (population 2138551), the largest of that name; for another, "
                                      "give it as one of:\n",
                                      0),
              0u)
        << boxes.messages[0];
}

// A name that cannot be settled is an error, not a guess. The zone name that looks like a path
// gets the same report as any unknown zone.
TEST_F(PlaceSwitches, BadNamesStopTheLineAndChangeNothing) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"_zL Rome =v", "Orrerium Error|The place 'Rome' is ambiguous; give one of:\n  \"Rome, Lazio, IT\""},
        {"_zL Springfield =v", "Orrerium Error|The place 'Springfield' is ambiguous; give one of:\n  \"Springfield, MO, US\""},
        {"_zL Lilliput =v", "Orrerium Error|The place 'Lilliput' is not in the atlas."},
        {"_zZ Europe/Atlantis =v", "Orrerium Error|The time zone 'Europe/Atlantis' is not in the zone database."},
        {"_zZ ../../../etc/passwd =v", "Orrerium Error|The time zone '../../../etc/passwd' is not in the zone database."},
        {"_zZ", "Orrerium Error|Too few options to switch /zZ"},
        {"_zL", "Orrerium Error|Too few options to switch /zL"},
        {"_zLx Seattle", "Orrerium Error|Unknown switch '_zLx'"},
    };
    for (const Case& c : cases) {
        reset_all();
        boxes.messages.clear();
        // A full copy of the chart, so the comparison after the run catches a change to any part
        // of it that its equality covers, not only the place and zone.
        const ChartInfo before = chart_current;
        EXPECT_EQ(run(c.line), 0) << c.line;
        EXPECT_EQ(chart_current, before) << c.line;
        // The =v at the end of most rows would set this flag, so 0 shows that the line stopped at
        // the bad name.
        EXPECT_EQ(settings.show_positions, 0) << c.line;
        ASSERT_EQ(boxes.messages.size(), 1u) << c.line;
        // Only the start is compared, because the report of an ambiguous name goes on with more
        // candidates.
        EXPECT_EQ(boxes.messages[0].rfind(c.message, 0), 0u) << boxes.messages[0];
    }
}

}  // namespace
