// The chart JSON's parts (what the Python module builds its values from)
// against the chart JSON text: laid out as text by the text receiver they
// are the same bytes, and a request's parts are its batch line's values.
#include <gtest/gtest.h>

#include <string>

#include "app/batch.h"
#include "app/chart_job.h"
#include "core/json_reader.h"
#include "core/json_sink.h"

namespace {

TEST(ChartParts, LaidOutAsTextTheyAreTheChartJsonAndTheBatchLine) {
    const char* const requests[] = {
        R"({"id": 1, "date": "1971-11-19", "time": "11:01", "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6})",
        R"({"id": "b", "date": "2021-03-15", "time": "09:30:00", "zone": "America/New_York", "longitude": -74,
            "latitude": 40.7167, "house_system": "Koch", "objects": ["Sun", "Moon"], "orbs": {"Con": 7}})",
        R"({"id": 2.50, "date": "1850-06-01", "time": "12:00", "zone": "Europe/Rome", "longitude": 12.5,
            "latitude": 41.9, "zodiac": "sidereal", "switches": "=YSp =b0 =3"})",
        R"({"id": [1, {"x": null}], "date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 0,
            "name": "Zo\u00eb \"q\" \\", "location": "\ud83d\ude00", "switches": "=h =u =C =A 3"})",
        R"({"id": 5, "date": "2399-12-31", "time": "23:59:59", "zone": "Asia/Kathmandu", "longitude": 85.3,
            "latitude": 27.7, "house_system": "Equal", "switches": "=s 1.5 =U =x 3"})",
    };
    int jobs = 0;
    for (const char* text : requests) {
        JsonValue request;
        std::string error;
        ASSERT_TRUE(parse_json(text, &request, &error)) << error;
        RequestItems items;
        ASSERT_TRUE(request_items(request, &items, &error)) << error;
        PreparedRequest p;
        prepare_request(items, request.member("id"), 1, true, &p);
        if (!p.has_job) continue;
        jobs++;
        const CastJob cast = cast_job(p.job);
        ASSERT_TRUE(cast.clean) << text;

        JsonTextSink members;
        members.begin_object(true);
        write_job_members(p.job, cast, members);
        members.end_object();
        EXPECT_EQ(members.out + "\n", job_json(p.job, cast)) << text;

        // The request's parts, recorded and played as text, hold the values
        // of its batch line (which is laid out on one line).
        JsonRecording parts;
        bool ok = false;
        ASSERT_TRUE(finish_request_parts(p, parts, &ok));
        EXPECT_TRUE(ok);
        JsonTextSink played;
        parts.play(played);
        std::string line;
        ASSERT_TRUE(finish_request(p, &line, &ok));
        JsonValue from_parts, from_line;
        ASSERT_TRUE(parse_json(played.out, &from_parts, &error)) << error;
        ASSERT_TRUE(parse_json(line, &from_line, &error)) << error;
        EXPECT_EQ(json_text(from_parts), json_text(from_line)) << text;
    }
    EXPECT_EQ(jobs, 5);
}

}  // namespace
