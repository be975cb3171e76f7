// A long transit search split across threads prints what it prints on one
// thread, byte for byte.  Linked with the search code and what it uses
// alone; under ThreadSanitizer (the threads label) it also shows that the
// pieces share no unguarded state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "astro/records_adapter.h"
#include "core/platform.h"
#include "core/records.h"
#include "search/transits.h"

namespace {

// The warnings shown, one a line.
std::string warnings;

void keep_message(const char* text, const char* caption, MessageKind) {
    warnings += std::string(caption) + ": " + text + "\n";
}

// The listing of a search of the set-up records on `threads` threads,
// followed by the warnings it showed.
std::string listing(int progressed, int threads) {
    warnings.clear();
    platform.message_box = keep_message;
    FILE* f = tmpfile();
    run_state.output = f;
    search_transits(progressed, nullptr, threads);
    run_state.output = nullptr;
    std::string text;
    rewind(f);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    fclose(f);
    return text + warnings;
}

// A natal chart of 15 June 1975, 14:30 at 74W00 40N43 (zone 5 west), the
// Sun to Pluto listed natal and transiting, cast into the records; a span
// of `years` years from 1 January of `year`.
void set_up(int year, int years) {
    reset_records();  // the default settings, aspects and orbs
    ChartInfo natal;
    natal.month = 6;
    natal.day = 15;
    natal.year = 1975;
    natal.time = 14.30;
    natal.zone = 5.0;
    natal.longitude = 74.0;
    natal.latitude = 40.43;
    for (int k = 0; k < OBJECT_COUNT; k++) {
        restrict[k] = !(k >= OBJ_SUN && k <= OBJ_PLUTO);
        restrict_transit[k] = restrict[k];
    }
    chart_current = chart_main = natal;
    cast_chart();
    chart_transit = natal;
    chart_transit.month = -1;
    chart_transit.day = years;
    chart_transit.year = year;
}

// The lines of a listing that hold `part`.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST(TransitThreads, TwentyYearsOfTransitsAsOnOneThread) {
    set_up(2000, 20);
    const std::string one = listing(0, 1);
    // One solar return a year, within a day of the birthday.  swetest puts
    // the natal Sun at 84.0770857 and the Sun of 14 June 2000 at 84.0767228
    // at 20:50 UT and 84.0773859 at 20:51 UT: 3:50pm on the chart's clock.
    const std::vector<std::string> returns = lines_with(one, "(Solar Return)");
    ASSERT_EQ(returns.size(), 20u);
    EXPECT_EQ(returns[0].substr(0, 18), " 6/14/2000  3:50pm");
    for (const std::string& line : returns)
        EXPECT_TRUE(line.rfind(" 6/14/", 0) == 0 || line.rfind(" 6/15/", 0) == 0 ||
                    line.rfind(" 6/16/", 0) == 0)
            << line;
    for (int threads : {2, 8}) EXPECT_EQ(listing(0, threads), one) << threads << " threads";
}

// Years before the library's files and into them, split across threads.
TEST(TransitThreads, YearsIntoTheFilesAsOnOneThread) {
    set_up(1798, 4);
    const std::string one = listing(0, 1);
    ASSERT_EQ(lines_with(one, "(Solar Return)").size(), 4u);
    // The first year beyond the files stands for the others.
    EXPECT_NE(one.find("Warning: The year 1798 is outside the ephemeris files"), std::string::npos);
    EXPECT_TRUE(lines_with(one, "The year 1799 is outside").empty());
    EXPECT_EQ(listing(0, 6), one);
}

// Years out of the files at their end, split across threads: each piece
// starts on a thread that may have cast other years first.
TEST(TransitThreads, YearsOutOfTheFilesAsOnOneThread) {
    set_up(2394, 12);
    const std::string one = listing(0, 1);
    ASSERT_EQ(lines_with(one, "(Solar Return)").size(), 12u);
    EXPECT_NE(one.find("Warning: The year 2400 is outside the ephemeris files"), std::string::npos);
    EXPECT_EQ(listing(0, 8), one);
}

TEST(TransitThreads, TenYearsOfProgressionsAsOnOneThread) {
    set_up(2000, 10);
    const std::string one = listing(1, 1);
    ASSERT_NE(one.find("progr"), std::string::npos);
    for (int threads : {3, 8}) EXPECT_EQ(listing(1, threads), one) << threads << " threads";
}

}  // namespace
