// The day search on several threads prints what it prints on one: the same
// lines in the same order, the same warnings once each, the same count of
// events left out.  Linked with the search library alone; the records are
// set here (from their defaults), with no reset of the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/records.h"
#include "search/day_events.h"

namespace {

std::vector<std::string> messages;

void keep_message(const char* text, const char* caption, MessageKind) {
    messages.push_back(std::string(caption) + ": " + text);
}

struct SearchRun {
    std::string text;
    std::vector<std::string> messages;
};

// The listing and the messages of a day search from `year` on the given
// threads: of `years` years from January, or (years 0) of the chart's June
// in its 48 steps a day; crowded, with every aspect and the ninth harmonic,
// many days of a month hold more events than a day keeps.
SearchRun day_search(int year, int years, int threads, bool crowded) {
    reset_records();
    ChartInfo chart;
    chart.month = 6;
    chart.day = 1;
    chart.year = year;
    chart.time = 12.0;
    chart.zone = 5.0;
    chart.longitude = 74.0;
    chart.latitude = 40.43;
    chart_main = chart_current = chart;
    chart_transit = chart;
    chart_transit.month = years == 0 ? 6 : 0;
    restrict.fill(0);
    for (int k = OBJ_ASCENDANT; k <= OBJ_CUSP_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++) restrict[k] = 1;
    settings.aspect_count = crowded ? 18 : 5;
    settings.harmonic = crowded ? 9 : 1;
    settings.show_day_search = settings.search_long_span = 1;
    settings.span_count = std::max(1, years);
    settings.day_divisions = 48;
    settings.search_threads = threads;
    messages.clear();
    platform.message_box = keep_message;
    FILE* out = tmpfile();
    run_state.output = out;
    search_day_events(0);
    run_state.output = nullptr;
    SearchRun r;
    r.messages = messages;
    const long size = ftell(out);
    r.text.resize(static_cast<size_t>(size));
    rewind(out);
    EXPECT_EQ(fread(r.text.data(), 1, r.text.size(), out), r.text.size());
    fclose(out);
    return r;
}

void expect_same(const SearchRun& one, const SearchRun& many, const char* what) {
    EXPECT_GT(one.text.size(), 1000u) << what;
    EXPECT_TRUE(one.text == many.text) << what << ": the listings differ";
    EXPECT_EQ(one.messages, many.messages) << what;
}

}  // namespace

TEST(DaySearchThreads, TwentyYearsOnSeveralThreadsPrintWhatOneThreadPrints) {
    const SearchRun one = day_search(2000, 20, 1, false);
    expect_same(one, day_search(2000, 20, 4, false), "=dY 20 on 4 threads");
    expect_same(one, day_search(2000, 20, 0, false), "=dY 20 on every thread");
}

TEST(DaySearchThreads, TheEventsLeftOutAreThoseOfOneThread) {
    const SearchRun one = day_search(2000, 0, 1, true);
    ASSERT_EQ(one.messages.size(), 1u);
    EXPECT_NE(one.messages[0].find("more events were left out"), std::string::npos);
    expect_same(one, day_search(2000, 0, 3, true), "=dm crowded on 3 threads");
}

TEST(DaySearchThreads, BeyondTheFilesTheWarningsAreThoseOfOneThread) {
    // The years beyond the ephemeris files warn in the middle of the span.
    const SearchRun one = day_search(2398, 3, 1, false);
    ASSERT_FALSE(one.messages.empty());
    expect_same(one, day_search(2398, 3, 3, false), "=dY 3 from 2398 on 3 threads");
}

TEST(DaySearchThreads, YearsBeforeTheFilesAndIntoThemAsOnOneThread) {
    // Each piece of the span starts on a thread that may have cast days
    // inside the files first.
    const SearchRun one = day_search(1797, 4, 1, false);
    ASSERT_FALSE(one.messages.empty());
    expect_same(one, day_search(1797, 4, 4, false), "=dY 4 from 1797 on 4 threads");
}
