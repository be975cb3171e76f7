// The chart as JSON (=oj): a standard JSON tool reads it, it validates
// against data/chart.schema.json, and its numbers are those of the position
// list and aspect list of the same run, to the precision they print
// (tests/tools/check_chart_json.py does the comparing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

const std::string SOURCE = std::string(ORRERIUM_TEST_DATA_DIR) + "/../..";

std::string temporary(const char* what) {
    return testing::TempDir() + "orrerium-json-" + what + "-" + std::to_string(getpid());
}

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int check_against_lists(const std::string& json, const std::string& text) {
    return shell("python3 " + SOURCE + "/tests/tools/check_chart_json.py " + json + " " + SOURCE +
                 "/data/chart.schema.json " + text);
}

TEST(JsonChart, MatchesTheListsOfTheSameRunAndTheSchema) {
    const char* CHARTS[] = {
        "",  // the default chart
        // A name with quotes, war time by place name.
        "_q 7 1 1941 12:00 _zL 'Rome, IT' _zi 'Zoe \"Z\"' x",
        "_q 3 15 44BC 12:00 _zL 'Rome, IT' =s",
        "=c 5 _q 1 1 2030 0:00 _zL Sydney,AU",
    };
    for (const char* chart : CHARTS) {
        const std::string json = temporary("chart") + ".json";
        const std::string text = temporary("chart") + ".txt";
        ProgramRun r = run_program(std::string(chart) + " =oj " + json + " =v =a");
        // (An ancient date may bring a warning about the ephemeris files.)
        ASSERT_EQ(r.status, 0) << chart << r.errors;
        EXPECT_EQ(r.errors.find("Error"), std::string::npos) << chart << r.errors;
        FILE* f = fopen(text.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(r.text.c_str(), f);
        fclose(f);
        EXPECT_EQ(shell("python3 -m json.tool " + json + " >/dev/null"), 0) << chart;
        EXPECT_EQ(check_against_lists(json, text), 0) << chart;
        remove(json.c_str());
        remove(text.c_str());
    }
}

// With =I each object and aspect carries the paragraph the interpreted
// position and aspect lists print for it, its wrapping undone; without it
// none does.
TEST(JsonChart, InterpretationsAreTheParagraphsOfTheLists) {
    for (const char* chart : {"", "_q 7 1 1941 12:00 _zL 'Rome, IT' _zi Zoe x =I 60"}) {
        const std::string json = temporary("interpreted") + ".json";
        const std::string text = temporary("interpreted") + ".txt";
        ProgramRun r = run_program(std::string(chart) + " =I =oj " + json + " =v =a");
        ASSERT_EQ(r.status, 0) << chart << r.errors;
        FILE* f = fopen(text.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(r.text.c_str(), f);
        fclose(f);
        EXPECT_EQ(shell("python3 " + SOURCE + "/tests/tools/check_chart_interpretations.py " + json + " " +
                        SOURCE + "/data/chart.schema.json " + text),
                  0)
            << chart;
        remove(json.c_str());
        remove(text.c_str());
    }
    const ProgramRun plain = run_program("=oj -");
    EXPECT_EQ(plain.text.find("interpretation"), std::string::npos);
}

TEST(JsonChart, StandardOutputHoldsTheJsonAlone) {
    ProgramRun r = run_program("_q 11 19 1971 11:01am _zi 'Zoë \\ \"Z\"' x _zL Seattle =oj - =v");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    ASSERT_EQ(r.text.rfind("{\n  \"program\": \"Orrerium\",\n", 0), 0u);
    EXPECT_NE(r.text.find("\"name\": \"Zoë \\\\ \\\"Z\\\"\", \"location\": \"Seattle, WA, US\""),
              std::string::npos)
        << r.text;
    EXPECT_NE(r.text.find("\"zone\": 8, \"longitude\": 122.199242"), std::string::npos);
    const std::string json = temporary("stdout") + ".json";
    FILE* f = fopen(json.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(r.text.c_str(), f);
    fclose(f);
    EXPECT_EQ(shell("python3 -m json.tool " + json + " >/dev/null"), 0);
    remove(json.c_str());
}

// A chart file of the test data.
std::string data(const char* name) { return std::string(ORRERIUM_TEST_DATA_DIR) + "/" + name; }

int check_record(const std::string& json, bool recast) {
    return shell("python3 " + SOURCE + "/tests/tools/check_json_record.py " + json + " " + SOURCE +
                 "/data/chart.schema.json" + (recast ? std::string(" ") + ORRERIUM_BINARY : std::string()));
}

// The moments and places as programs read them, against zdump (the local
// offsets of the zone database at those moments: PST -8 in November 1971,
// Argentina's summer time -2 until 4 March 1990, JST +9, CET +1 in March
// 1985, AEST +10 in July 1976) and the GeoNames rows of the atlas; the
// checker compares each record with itself (times, offset, decimal degrees,
// Julian day) and validates the schema.
TEST(JsonChart, FiveChartsGiveTheirMomentsAndPlacesInIsoFormAndDecimalDegrees) {
    struct Case {
        std::string run;
        const char* kind;
        std::vector<std::string> expected;
    } cases[] = {
        {"_q 11 19 1971 11:01am _zL Seattle", "single",
         {"\"local_time\": \"1971-11-19T11:01:00-08:00\", \"utc_time\": \"1971-11-19T19:01:00Z\", \"utc_offset\": "
          "\"-08:00\", \"utc_offset_hours\": -8, \"zone_name\": \"America/Los_Angeles\", \"latitude_degrees\": 47.60621, "
          "\"longitude_degrees\": -122.33207"}},
        {"_q 2 10 1990 15:30 _zL 'Buenos Aires, AR'", "single",
         {"\"local_time\": \"1990-02-10T15:30:00-02:00\", \"utc_time\": \"1990-02-10T17:30:00Z\", \"utc_offset\": "
          "\"-02:00\", \"utc_offset_hours\": -2, \"zone_name\": \"America/Argentina/Buenos_Aires\", "
          "\"latitude_degrees\": -34.61315, \"longitude_degrees\": -58.37723"}},
        {"_q 3 15 2000 6:00 _zL Tokyo =s", "single",
         {"\"local_time\": \"2000-03-15T06:00:00+09:00\", \"utc_time\": \"2000-03-14T21:00:00Z\"",
          "\"zone_name\": \"Asia/Tokyo\", \"latitude_degrees\": 35.6895, \"longitude_degrees\": 139.69171",
          "\"zodiac\": \"sidereal\""}},
        {"=r " + data("pair_berlin.dat") + " " + data("pair_sydney.dat"), "synastry",
         {"\"local_time\": \"1985-03-21T08:15:00+01:00\", \"utc_time\": \"1985-03-21T07:15:00Z\", \"utc_offset\": "
          "\"+01:00\", \"utc_offset_hours\": 1, \"zone_name\": null, \"latitude_degrees\": 52.516666667, "
          "\"longitude_degrees\": 13.4",
          "\"local_time\": \"1976-07-04T21:30:00+10:00\", \"utc_time\": \"1976-07-04T11:30:00Z\", \"utc_offset\": "
          "\"+10:00\", \"utc_offset_hours\": 10, \"zone_name\": null, \"latitude_degrees\": -33.866666667, "
          "\"longitude_degrees\": 151.2",
          "\"role\": \"first\",\n      \"chart\": {\"name\": \"Dieter\"", "\"role\": \"second\",\n      \"chart\": {\"name\": \"Eve\"",
          // The wheel's objects are the second chart's: so is the record.
          "\"kind\": \"synastry\",\n  \"chart\": {\"name\": \"Eve\""}},
        {"=r0 " + data("pair_sydney.dat") + " " + data("pair_berlin.dat"), "comparison",
         {"\"local_time\": \"1985-03-21T08:15:00+01:00\", \"utc_time\": \"1985-03-21T07:15:00Z\"",
          "\"local_time\": \"1976-07-04T21:30:00+10:00\", \"utc_time\": \"1976-07-04T11:30:00Z\"",
          "\"role\": \"second\",\n      \"chart\": {\"name\": \"Dieter\"", "\"aspects\": [\n    {\"object1\""}},
    };
    for (const Case& c : cases) {
        ProgramRun r = run_program(c.run + " =oj -");
        ASSERT_EQ(r.status, 0) << c.run << r.errors;
        EXPECT_NE(r.text.find(std::string("\"schema_version\": 3,\n  \"kind\": \"") + c.kind + "\""), std::string::npos)
            << c.run;
        for (const std::string& e : c.expected) EXPECT_NE(r.text.find(e), std::string::npos) << c.run << "\n" << e;
        const std::string json = temporary("record") + ".json";
        FILE* f = fopen(json.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(r.text.c_str(), f);
        fclose(f);
        EXPECT_EQ(check_record(json, false), 0) << c.run;
        remove(json.c_str());
    }
}

// A relationship chart's record, Julian day and positions describe one
// chart: the midpoint chart cast again from its record gives its objects;
// a composite of two positions files has no moment and says so.
TEST(JsonChart, RelationshipChartsDescribeTheChartTheyShow) {
    struct Case {
        std::string run;
        bool recast;
    } cases[] = {
        {"=rm " + data("pair_new_york.dat") + " " + data("pair_berlin.dat"), true},
        {"=rm0 " + data("pair_samoa.dat") + " " + data("pair_fiji.dat") + " 1 3", true},
        {"_q 11 19 1971 11:01am _zL Seattle", true},
        {"=rc " + data("relationship_first.dat") + " " + data("relationship_second.dat"), false},
        {"=rc " + data("pair_new_york.dat") + " " + data("pair_berlin.dat"), false},
        {"=r " + data("relationship_first.dat") + " " + data("relationship_second.dat"), false},
        {"-i " + data("small_chart_positions.dat"), false},
    };
    for (const Case& c : cases) {
        ProgramRun r = run_program(c.run + " =oj -");
        ASSERT_EQ(r.status, 0) << c.run << r.errors;
        const std::string json = temporary("relationship") + ".json";
        FILE* f = fopen(json.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(r.text.c_str(), f);
        fclose(f);
        EXPECT_EQ(check_record(json, c.recast), 0) << c.run;
        remove(json.c_str());
    }
    ProgramRun r = run_program("=rc " + data("pair_new_york.dat") + " " + data("pair_berlin.dat") + " =oj -");
    EXPECT_NE(r.text.find("\"kind\": \"composite\",\n  \"chart\": {\"name\": \"Carla\", \"location\": \"New York\", "
                          "\"month\": null, \"day\": null, \"year\": null, \"time\": null, \"daylight\": null, "
                          "\"zone\": null, \"longitude\": null, \"latitude\": null, \"julian_day\": null, "
                          "\"has_moment\": false"),
              std::string::npos)
        << r.text.substr(0, 600);
}

TEST(JsonChart, FailuresAreErrors) {
    // A file that cannot be made.
    ProgramRun r = run_program("=oj /nonexistent-directory/chart.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("/nonexistent-directory/chart.json"), std::string::npos) << r.errors;
    // A date difference has no chart to write.
    r = run_program("=rd sample_chart.dat sample_chart.dat =oj -");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors,
              "Orrerium Error: The JSON form of a date difference or biorhythm chart is not available in this "
              "version.\n");
    // A place the atlas cannot name stops the run before any chart.
    r = run_program("_zL Rome =oj -");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.text, "");
    EXPECT_NE(r.errors.find("\"Rome, GA, US\""), std::string::npos);
}

}  // namespace
