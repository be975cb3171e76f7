// Requests read without the records give the line the records give, and
// every request the records must read (warnings, errors, switches, text)
// is left to them.
#include <gtest/gtest.h>

#include <string>

#include "app/batch.h"
#include "app/request_jobs.h"
#include "core/file_search.h"
#include "core/json_reader.h"

namespace {

struct Request {
    JsonValue value;
    RequestItems items;
};

Request request_of(const char* text) {
    Request r;
    std::string error;
    EXPECT_TRUE(parse_json(text, &r.value, &error)) << text;
    EXPECT_TRUE(request_items(r.value, &r.items, &error)) << text << ": " << error;
    return r;
}

}  // namespace

TEST(RequestJobs, LinesEqualTheRecordsOnesAndWhatTheyMustSayIsLeftToThem) {
    const struct {
        const char* request;
        bool without_records;  // when it comes after the requests above it
    } cases[] = {
        // Nothing seen yet: the records read it, and its job is kept.
        {R"({"id": 1, "date": "1971-11-19", "time": "11:01", "place": "Seattle, WA, US"})", false},
        {R"({"id": 2, "date": "1990-02-10", "time": "15:30", "zone": "+05:30", "longitude": 77.2, "latitude": 28.6})",
         true},
        {R"({"id": 3, "date": "2021-07-04", "time": "21:30:15", "zone": "Europe/Berlin", "longitude": -0.5,
             "latitude": -33.25})", true},
        {R"({"id": 4, "date": "1985-03-21", "time": "08:15", "place": "London, GB", "zone": "-03"})", true},
        {R"({"id": 5, "date": "2000-03-15", "time": "06:00", "place": "Tokyo, JP", "zone": "Australia/Adelaide"})",
         true},
        {R"({"id": "n", "date": "-500-06-01", "zone": "UT", "longitude": 10, "latitude": 60,
             "name": "A \"name\"", "location": "Somewhere"})", true},
        // A date beyond the ephemeris files (as -500 above) is read here,
        // but its cast warns, so the records make its line.
        {R"({"id": 7, "date": "1700-01-01", "place": "Paris, FR"})", true},
        // What the records must say: a town the atlas takes among others,
        // a local time in a gap or a fold, values out of range, an unknown
        // zone or place.
        {R"({"id": 8, "date": "2000-01-01", "place": "Paris"})", false},
        {R"({"id": 9, "date": "2021-03-14", "time": "02:30", "zone": "America/New_York", "longitude": -74,
             "latitude": 40.7})", false},
        {R"({"id": 10, "date": "2021-11-07", "time": "01:30", "zone": "America/New_York", "longitude": -74,
             "latitude": 40.7})", false},
        {R"({"id": 11, "date": "2001-02-29", "place": "London, GB"})", false},
        {R"({"id": 12, "date": "2000-01-01", "time": "24:30", "place": "London, GB"})", false},
        {R"({"id": 13, "date": "2000-01-01", "zone": "Mars/Olympus", "longitude": 1, "latitude": 2})", false},
        {R"({"id": 14, "date": "2000-01-01", "place": "Nowhere Town, XX"})", false},
        // Switches and text charts always go through the records.
        {R"({"id": 15, "date": "2000-01-01", "place": "London, GB", "switches": "_C"})", false},
        {R"({"id": 16, "date": "2000-01-01", "place": "London, GB", "text": "=a"})", false},
        // Options of their own: the first is kept, the second uses it.
        {R"({"id": 17, "date": "1971-11-19", "place": "Seattle, WA, US", "house_system": "Koch",
             "zodiac": "sidereal", "objects": ["Sun", "Moon", "Mars"], "orbs": {"Con": 3}, "aspects": "8"})", false},
        {R"({"id": 18, "date": "2026-12-21", "time": "21:00", "zone": "UT", "longitude": 0, "latitude": 51.5,
             "house_system": "Koch", "zodiac": "sidereal", "objects": ["Sun", "Moon", "Mars"], "orbs": {"Con": 3},
             "aspects": "8"})", true},
        {R"({"id": 19, "date": "2026-12-21", "zone": "UT", "longitude": 0, "latitude": 51.5, "house_system": "Koch",
             "zodiac": "sidereal", "objects": ["Sun", "Moon"], "orbs": {"Con": 3}, "aspects": "8"})", false},
        // Back to the first options.
        {R"({"id": 20, "date": "2150-12-31", "time": "23:59:59", "place": "Sydney, AU"})", true},
    };
    DataFileMemo memo;  // as the batch keeps it
    RequestJobs jobs;
    int warned = 0;
    for (const auto& c : cases) {
        const Request r = request_of(c.request);
        const JsonValue* id = r.value.member("id");
        bool records_ok = false, ok = false;
        const std::string records = items_result(r.items, id, 3, &records_ok);
        PreparedRequest p;
        EXPECT_EQ(jobs.prepare(r.items, id, 3, &p), c.without_records) << c.request;
        EXPECT_EQ(items_result(r.items, id, 3, &ok, &jobs), records) << c.request;
        EXPECT_EQ(ok, records_ok) << c.request;
        if (records.find("\"warnings\"") != std::string::npos) warned++;
    }
    // The two dates beyond the ephemeris files, the town taken among
    // others, the gap and the fold.
    EXPECT_EQ(warned, 5);
}

TEST(RequestJobs, ReadsTheMomentAndPlaceAsTheSwitchesDo) {
    // 11:01 in Seattle on 19 November 1971 (Pacific standard time): the
    // zone eight hours west, the town's coordinates from the atlas.
    const Request r = request_of(R"({"date": "1971-11-19", "time": "11:01", "place": "Seattle, WA, US",
                                     "name": "Me"})");
    ChartInfo defaults;
    ChartInfo chart;
    ZoneNameCheck zone;
    DataFileMemo memo;
    ASSERT_TRUE(request_chart(r.items, defaults, &chart, &zone));
    EXPECT_EQ(chart.month, 11);
    EXPECT_EQ(chart.day, 19);
    EXPECT_EQ(chart.year, 1971);
    EXPECT_DOUBLE_EQ(chart.time, 11.01);
    EXPECT_DOUBLE_EQ(chart.zone, 8.0);
    EXPECT_DOUBLE_EQ(chart.daylight, 0.0);
    EXPECT_EQ(chart.zone_name, "America/Los_Angeles");
    EXPECT_EQ(chart.name, "Me");
    EXPECT_EQ(zone.name, "America/Los_Angeles");
    EXPECT_NEAR(chart.latitude, 47.36, 0.01);  // 47°36' N, packed
    // Coordinates and an offset east: the chart counts both west.
    const Request q = request_of(R"({"date": "2000-01-01", "zone": "+05:30", "longitude": 77.5, "latitude": -12.25})");
    ASSERT_TRUE(request_chart(q.items, defaults, &chart, &zone));
    EXPECT_DOUBLE_EQ(chart.zone, -5.3);
    EXPECT_DOUBLE_EQ(chart.longitude, -77.3);
    EXPECT_DOUBLE_EQ(chart.latitude, -12.15);
    EXPECT_DOUBLE_EQ(chart.time, 12.0);
    EXPECT_TRUE(zone.name.empty());
}
