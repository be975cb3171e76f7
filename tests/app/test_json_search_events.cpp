// Searches as JSON Lines (=oj with a search): every record parses,
// validates against data/search_events.schema.json and says what its line
// of the text listing of the same run says (tests/tools/check_search_events.py
// compares them, working the clock out from the Julian day itself); the
// records' moments are swetest's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "program_run.h"

namespace {

const std::string SOURCE = std::string(ORRERIUM_TEST_DATA_DIR) + "/../..";

std::string temporary(const char* what) {
    return testing::TempDir() + "orrerium-events-" + what + "-" + std::to_string(getpid());
}

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void write_text(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text.c_str(), f);
    fclose(f);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long line_count(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(JsonSearchEvents, MatchTheListingLineByLineAndTheSchema) {
    const char* RUNS[] = {
        "=ty 2026",           // transits with the default steps
        "=ty 2026 =YSp",      // ... their parallels
        "=try 2026",          // returns
        "=dy",                // a year of the day search, one step a day
        "=dm =b0",            // a month, the seconds shown
        "=dpy 2026",          // the progressed day search
        "=dy =Ee",            // with the eclipses among the events
        "=Ee 3",              // the eclipse list
        "=Zd",                // horizon events, geometric
        "=Zda _zL 'Tromso, NO'",  // the almanac's, with twilights, far north
        "=T 1 1 2026",        // transits by influence
        "=Tp 1 1 2026",       // progressions by influence
        "=Tr 6 1 2026",       // returns by influence
        "=D",                 // the chart's aspects by influence
        // With the interpretations under the lines.
        "=t 3 2026 =I", "=tpy 2026 =I", "=dm =I", "=T 1 1 2026 =I", "=D =I =I 60", "=Zd =I",
        "=dy =Ee =I",
    };
    for (const char* run : RUNS) {
        const std::string json = temporary("run") + ".jsonl";
        const std::string text = temporary("run") + ".txt";
        ProgramRun r = run_program(std::string(run) + " =oj " + json);
        ASSERT_EQ(r.status, 0) << run << r.errors;
        write_text(text, r.text);
        EXPECT_GT(line_count(read_text(json)), 0) << run;
        EXPECT_EQ(shell("python3 " + SOURCE + "/tests/tools/check_search_events.py " + json + " " +
                        SOURCE + "/data/search_events.schema.json " + text),
                  0)
            << run;
        remove(json.c_str());
        remove(text.c_str());
    }
}

TEST(JsonSearchEvents, StandardOutputHoldsOneRecordPerListedEvent) {
    const ProgramRun listing = run_program("=ty 2026");
    const ProgramRun json = run_program("=ty 2026 =oj -");
    ASSERT_EQ(json.status, 0) << json.errors;
    EXPECT_EQ(json.errors, "");
    EXPECT_EQ(line_count(json.text), line_count(listing.text));
    std::istringstream lines(json.text);
    for (std::string line; std::getline(lines, line);)
        ASSERT_EQ(line.rfind("{\"event\": \"transit\", ", 0), 0u) << line;
}

// Seconds of a UT moment "2026-03-20T14:45:57.74Z" (or without fraction).
double iso_seconds(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// The Sun's ingresses of 2026 in the records of a year's day search (one
// step a day) against swetest's (tests/data/swetest_events.txt): within
// two seconds, the record being to the second.
TEST(JsonSearchEvents, SunIngressesAreSwetestsToTheSecond) {
    std::vector<double> reference;
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_events.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string group, moment, object;
        fields >> group >> moment >> object;
        if (group == "ingress" && object == "Sun" && moment.rfind("2026-", 0) == 0)
            reference.push_back(iso_seconds(moment));
    }
    ASSERT_EQ(reference.size(), 12u);
    const ProgramRun r = run_program("_qa 1 1 2026 0:00 0 0E 51N30 =dy =oj -");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::istringstream lines(r.text);
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"event\": \"sign_change\"") == std::string::npos ||
            line.find("\"objects\": [{\"number\": 1, \"name\": \"Sun\"") == std::string::npos)
            continue;
        const size_t at = line.find("\"utc_time\": \"");
        ASSERT_NE(at, std::string::npos);
        const double t = iso_seconds(line.substr(at + 13, 20));
        double nearest = 1e99;
        for (double x : reference) nearest = std::fmin(nearest, std::fabs(x - t));
        EXPECT_LE(nearest, 2.0) << line;
        found++;
    }
    EXPECT_EQ(found, 12);
}

}  // namespace
