/*
 * Checks the two steps that turn batch input into work: CSV text into request objects with their
 * line numbers, and a request object into the switch items of its chart. The second test runs one
 * table through the JSON parser and request_items, and holds both accepted and refused requests.
 */
#include <gtest/gtest.h>

#include "app/batch.h"

TEST(Batch, CsvCellsQuotedAcrossLinesKeepTheLineTheirRecordStartsOn) {
    const std::string text =
        "id, place ,objects\r\n"
        "a,\"Paris, FR\",Sun Moon\r\n"
        "\n"
        "b,\"two\nlines \"\"quoted\"\"\",\n"
        "c,,\n";
    std::vector<JsonValue> requests;
    std::vector<int> lines;
    std::string error;
    ASSERT_TRUE(csv_requests(text, &requests, &lines, &error)) << error;
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(requests[0].member("place")->text, "Paris, FR");
    EXPECT_EQ(requests[0].member("objects")->text, "Sun Moon");
    EXPECT_EQ(requests[1].member("place")->text, "two\nlines \"quoted\"");
    // An empty cell is no member.
    EXPECT_EQ(requests[2].member("place"), nullptr);
    // A quote still open at the end of the text is an error, and so is a text without even a
    // header.
    EXPECT_FALSE(csv_requests("id\n\"open", &requests, &lines, &error));
    EXPECT_FALSE(csv_requests("", &requests, &lines, &error));
}

// Angles and zones change sign and go from decimal or colon form to degrees.minutes: longitude
// -74.25 becomes 74.15, since a quarter degree is 15 minutes, and zone +05:30 becomes -5.3.
// Seconds turn into a fraction of the minutes, so 12:30:30 is 12.305. A request without a time
// gets 12.
TEST(Batch, RequestsBecomeTheSwitchesOfTheirChart) {
    const struct {
        const char* request;
        const char* items;  // joined by '|', or the start of the error
    } cases[] = {
        {R"({"date": "1971-11-19", "time": "11:01", "place": "Seattle, WA, US"})",
         "orrerium|_q|11|19|1971|11.01|_zL|Seattle, WA, US"},
        {R"({"date": "-44-03-15", "time": "12:30:30", "zone": "+05:30", "longitude": -74.25, "latitude": 40.5})",
         "orrerium|_q|3|15|-44|12.305|_zl|74.15|40.3|_z|-5.3|_z0|0"},
        {R"({"date": "2000-01-01", "zone": "UT", "longitude": 0, "latitude": 0, "house_system": "Koch",
             "zodiac": "sidereal", "aspects": 5, "objects": ["Sun", 2], "orbs": {"Con": 3}, "switches": "_C  =u"})",
         "orrerium|_q|1|1|2000|12|_zl|0|0|_z|0|_z0|0|=c|Koch|=s|_A|5|_R0|Sun|2|_Ao|Con|3|_C|=u"},
        {R"({"date": "2000-01-01", "zone": "Europe/Rome", "place": "Rome, IT"})",
         "orrerium|_q|1|1|2000|12|_zL|Rome, IT|_zZ|Europe/Rome"},
        {R"([1])", "A request is a JSON object."},
        {R"({"date": "2000-1-1x", "place": "Rome, IT"})", "The date"},
        {R"({"date": "2000-01-01", "time": "7", "place": "Rome, IT"})", "The time"},
        {R"({"date": "2000-01-01", "place": "Rome, IT", "longitude": 1})", "A request gives a place or"},
        {R"({"date": "2000-01-01", "longitude": 200, "latitude": 0, "zone": "UT"})", "Longitude and latitude"},
        {R"({"date": "2000-01-01", "place": ["Rome"]})", "The request field \"place\" must be a string or a number."},
        {R"({"date": "2000-01-01", "place": "Rome, IT", "switches": "=C _r a b"})", "The switch /r reads files"},
        {R"({"date": "2000-01-01", "place": "Rome, IT", "switches": "-i2 x"})", "The switch /i2 reads files"},
        {R"({"date": "2000-01-01", "place": "Rome, IT", "orbs": [3]})", "The orbs are"},
    };
    for (const auto& c : cases) {
        JsonValue request;
        std::string error;
        // The refused requests are valid JSON too, so their errors must come from request_items.
        ASSERT_TRUE(parse_json(c.request, &request, &error)) << c.request;
        RequestItems items;
        if (request_items(request, &items, &error)) {
            std::string joined;
            for (const std::string& item : items.items) joined += (joined.empty() ? "" : "|") + item;
            // A request accepted by mistake fails here, because its items cannot equal the error
            // text in the table.
            EXPECT_EQ(joined, c.items) << c.request;
        } else {
            // Searching back from position 0 can match only at the start, so the table needs just
            // the opening words of each error.
            EXPECT_EQ(error.rfind(c.items, 0), 0u) << c.request << " gave " << error;
        }
    }
}
