// The chart as JSON (=oj): a standard JSON tool reads it, it validates
// against data/chart.schema.json, and its numbers are those of the position
// list and aspect list of the same run, to the precision they print
// (tests/tools/check_chart_json.py does the comparing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

TEST(JsonChart, FailuresAreErrors) {
    // A file that cannot be made.
    ProgramRun r = run_program("=oj /nonexistent-directory/chart.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("/nonexistent-directory/chart.json"), std::string::npos) << r.errors;
    // A comparison chart has no JSON form yet.
    r = run_program("=r0 sample_chart.dat sample_chart.dat =oj -");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "Orrerium Error: The JSON form of a comparison chart is not available in this version.\n");
    // A place the atlas cannot name stops the run before any chart.
    r = run_program("_zL Rome =oj -");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.text, "");
    EXPECT_NE(r.errors.find("\"Rome, GA, US\""), std::string::npos);
}

}  // namespace
