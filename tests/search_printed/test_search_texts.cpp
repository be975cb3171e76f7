// The texts of the searches, worked out by hand from the event formulas
// and the line layouts with positions taken from swetest at the step
// moments, and the behaviours around them: empty spans, year mode, the
// restrictions, parallels, returns and the guards.
// Program tests: they set the records, start from reset_all() and read
// what the search prints, so they link the whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/reset.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "core/platform.h"
#include "core/records.h"
#include "output_capture.h"
#include "program_run.h"
#include "search/day_events.h"
#include "search/horizon_events.h"
#include "search/search_common.h"
#include "search/transits.h"
#include "charts/chart_fixture.h"
#include "search_fixture.h"
#include "switches/chart_files.h"

namespace {

// One day of the daily search, 3/20/2026 at Greenwich in a single step
// (_d 1), Sun to Pluto listed.  swetest at 0:00 and 24:00 UT:
//   Sun      359.3883 -> 0.3824            Moon  11.7297 -> 26.0443
//   Mercury  338.5239 (-0.0817/day) -> 338.4925 (+0.0183/day)
//   Venus    16.8230 -> 18.0610            Jupiter 105.2143 -> 105.2445
// One step for the whole day; the events are found exactly within it.
// Bisection on swetest positions puts Moon square Jupiter at 5:53:02.56,
// Moon conjunct Venus at 9:23:20.79, the Sun into Aries at 14:45:57.75 and
// Mercury's station at 19:32:50.02 (the straight line through the day's
// two casts gave 5:51, 9:20, 14:46 and 19:36).
const char* DAY_TEXT =
    "(Fri)  3/20/2026  5:53am    Moon (Ari) Squ (Can) Jupiter\n"
    "(Fri)  3/20/2026  9:23am    Moon (Ari) Con (Ari) Venus\n"
    "(Fri)  3/20/2026  2:45pm     Sun (Pis) --> Aries (Vernal Equinox)\n"
    "(Fri)  3/20/2026  7:32pm Mercury <Pis> S/D\n";

// The transits of March 2026 of the Sun and Mars to the small chart's
// positions file (Sun 26Sco30, Moon 10Ari15, Mercury 25Vir00 retrograde,
// Venus 20Pis00 stationary, Mars 10Can00), 48 steps of 15.5 hours, with
// swetest positions at each step.
const char* MONTH_TEXT =
    " 3/10/2026  1:57pm trans     Sun (Pis) Con natal <Pis> Venus\n"
    " 3/15/2026  6:57am trans    Mars (Pis) Tri natal (Can) Mars\n"
    " 3/15/2026  2:12pm trans     Sun (Pis) Opp natal [Vir] Mercury\n"
    " 3/17/2026  2:20am trans     Sun (Pis) Tri natal (Sco) Sun\n"
    " 3/28/2026 12:25am trans    Mars (Pis) Con natal <Pis> Venus\n"
    " 3/30/2026  4:58pm trans     Sun (Ari) Squ natal (Can) Mars\n"
    " 3/30/2026 11:03pm trans     Sun (Ari) Con natal (Ari) Moon\n";

class SearchTexts : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }

    // The day search of 3/20/2026 at Greenwich with Sun to Pluto.
    std::string day_search(int steps = 1) {
        set_search_chart(3, 20, 2026, 0.0, 0.0, 0.0, 51.30);
        list_only(restrict, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        settings.show_day_search = 1;
        settings.day_divisions = steps;
        OutputCapture out;
        search_day_events(0);
        return out.text();
    }

    // The natal chart of the small positions file, only its planets listed.
    void load_positions_natal() {
        ASSERT_EQ(read_chart_file(ORRERIUM_TEST_DATA_DIR "/small_chart_positions.dat", 1), 1);
        chart_main = chart_current;
        list_only(restrict, {1, 2, 3, 4, 5});
    }

    std::string transits(int month, int year, std::vector<int> transiting) {
        list_only(restrict_transit, transiting);
        set_search_chart(1, 1, 2000, 0.0, 0.0, 0.0, 51.30);
        chart_transit = chart_current;
        chart_transit.month = month;
        chart_transit.year = year;
        settings.show_transit_search = 1;
        OutputCapture out;
        search_transits(0);
        return out.text();
    }
};

TEST_F(SearchTexts, OneDayOfTheDailySearch) {
    EXPECT_EQ(day_search(), DAY_TEXT);
    // chart_set holds the last event printed.
    EXPECT_EQ(chart_set.month, 3);
    EXPECT_EQ(chart_set.day, 20);
    EXPECT_GE(chart_set.time, 19.32);
    EXPECT_LT(chart_set.time, 19.33);
    // The chart cast before the search is back.
    EXPECT_EQ(chart_current.day, 20);
    EXPECT_EQ(settings.progressed, 0);
}

TEST_F(SearchTexts, InterpretationFollowsEachEvent) {
    settings.interpret = 1;
    const auto lines = lines_of(day_search());
    // Each of the four events is followed by its paragraph.
    std::vector<std::string> events;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].rfind("(Fri)", 0) != 0) continue;
        events.push_back(lines[i]);
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].rfind("Energy representing ", 0), 0u) << lines[i + 1];
    }
    EXPECT_EQ(events, lines_of(DAY_TEXT));
}

TEST_F(SearchTexts, SignChangesAndStationsCanBeLeftOut) {
    settings.restrict_sign_changes = settings.restrict_direction_changes = 1;
    EXPECT_EQ(day_search(),
              "(Fri)  3/20/2026  5:53am    Moon (Ari) Squ (Can) Jupiter\n"
              "(Fri)  3/20/2026  9:23am    Moon (Ari) Con (Ari) Venus\n");
}

TEST_F(SearchTexts, ParallelsBringNoSignChangesStationsOrPhases) {
    settings.aspects_parallel = 1;
    const std::string text = day_search(48);
    EXPECT_NE(text.find("Moon"), std::string::npos) << text;
    for (const char* absent : {"-->", "S/", "Moon)", "Equinox"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
}

TEST_F(SearchTexts, AnEmptyMonthSaysSoOnce) {
    set_search_chart(3, 1, 2026, 0.0, 0.0, 0.0, 51.30);
    list_only(restrict, {10});  // Pluto alone: no pair, no sign change, no station
    settings.show_day_search = settings.search_long_span = 1;
    chart_transit.month = 1;
    OutputCapture out;
    search_day_events(0);
    EXPECT_EQ(out.text(), "No transit events found.\n");
}

TEST_F(SearchTexts, AYearOfTheSunRunsFromJanuaryToDecember) {
    set_search_chart(6, 15, 2024, 0.0, 0.0, 0.0, 51.30);
    list_only(restrict, {1});
    settings.show_day_search = settings.search_long_span = 1;
    settings.span_count = 1;
    chart_transit.month = 0;
    OutputCapture out;
    search_day_events(0);
    const auto lines = lines_of(out.text());
    ASSERT_EQ(lines.size(), 12u) << out.text();
    EXPECT_EQ(lines.front().substr(0, 11), "(Sat)  1/20");
    EXPECT_EQ(lines.back().substr(0, 11), "(Sat) 12/21");
    EXPECT_NE(lines.back().find("--> Capricorn (Winter Solstice)"), std::string::npos);
    int notes = 0;
    for (const auto& l : lines) notes += l.find("ox)") != std::string::npos ||
                                         l.find("ice)") != std::string::npos;
    EXPECT_EQ(notes, 4);
    // The month of the chart_transit record is put back.
    EXPECT_EQ(chart_transit.month, 0);
}

TEST_F(SearchTexts, OneMonthOfTransitsToAPositionsFile) {
    load_positions_natal();
    EXPECT_EQ(transits(3, 2026, {1, 5}), MONTH_TEXT);
    // The natal chart of stored positions is left as it was read.
    EXPECT_EQ(chart_positions.longitude[1], 236.5);
}

TEST_F(SearchTexts, ReturnsListOnlyTheObjectItselfAndNameIt) {
    load_positions_natal();
    run_state.return_search = 1;
    EXPECT_EQ(transits(0, 2026, {1, 5}),
              " 8/26/2026  4:21pm trans    Mars (Can) Con natal (Can) Mars (Mars Return)\n"
              "11/18/2026  8:08pm trans     Sun (Sco) Con natal (Sco) Sun (Solar Return)\n");
}

TEST_F(SearchTexts, SpansOfYearsRunForwardOrBackFromTheYear) {
    load_positions_natal();
    run_state.return_search = 1;
    struct Case {
        int day;  // with month -1: years from the year (> 0) or up to it (<= 0)
        const char* years;
    } cases[] = {{3, "2026 2027 2028"}, {-2, "2025 2026"}, {-3, "2024 2025 2026"}, {1, "2026"}};
    for (const Case& c : cases) {
        list_only(restrict_transit, {1});
        chart_transit = chart_current;
        chart_transit.month = -1;
        chart_transit.day = c.day;
        chart_transit.year = 2026;
        OutputCapture out;
        search_transits(0);
        std::string years;
        for (const auto& line : lines_of(out.text())) {
            EXPECT_NE(line.find("(Solar Return)"), std::string::npos) << line;
            years += (years.empty() ? "" : " ") + line.substr(6, 4);
        }
        EXPECT_EQ(years, c.years) << c.day;
    }
}

TEST_F(SearchTexts, AParallelOfAStandingTransitDividesByNothing) {
    // A transiting Sun held at the natal Sun's place: the same declination
    // at both ends of every step, equal to the natal one.
    load_positions_natal();
    chart_positions.latitude[1] = 0.0;
    forced_position[1] = 236.5 + 360.0;
    settings.aspects_parallel = 1;
    EXPECT_EQ(transits(3, 2026, {1}), "No transits found.\n");
}

TEST_F(SearchTexts, ASpanOfHoursIsRefusedNamingTheLimit) {
    load_positions_natal();
    settings.day_divisions = 2880;
    list_only(restrict_transit, {1});
    chart_transit = chart_main;
    chart_transit.month = -1;
    chart_transit.day = 32767;
    chart_transit.year = 2000;
    MessageCapture messages;
    OutputCapture out;
    search_transits(0);
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(messages.errors, 1);
    EXPECT_EQ(messages.messages[0].rfind("Orrerium Error|This search of 32767 years would cast ", 0), 0u)
        << messages.messages[0];
    EXPECT_NE(messages.messages[0].find(" minutes of work by estimate; searches estimated at more than 10 minutes "
                                        "are refused."),
              std::string::npos)
        << messages.messages[0];
}

TEST_F(SearchTexts, ProgressShowsOnlyAfterASecond) {
    std::vector<std::string> shown;
    static std::vector<std::string>* sink = nullptr;
    sink = &shown;
    PlatformOps saved = platform;
    platform.show_progress = [](const char* text) { sink->push_back(text); };
    SearchProgress p;
    progress_begin(p);
    progress_update(p, 0.25);
    EXPECT_TRUE(shown.empty());
    p.start -= std::chrono::seconds(2);
    progress_update(p, 0.5);
    progress_update(p, 0.5);
    progress_end(p);
    platform = saved;
    EXPECT_EQ(shown, (std::vector<std::string>{"Searching... 50%", ""}));
}

TEST_F(SearchTexts, RestrictedHorizonKindsAreLeftOut) {
    set_search_chart(6, 21, 2026, 0.0, 8.0, 122.20, 47.36);
    list_only(restrict, {1});
    settings.horizon_event_restrict[1] = 1;
    OutputCapture out;
    search_horizon_events();
    EXPECT_EQ(out.text(),
              "(Sun)  6/21/2026 12:11am     Sun (Gem) nadirs  at -18:57'\n"
              "(Sun)  6/21/2026 12:11pm     Sun (Can) zeniths at +65:50'\n"
              "(Sun)  6/21/2026  8:04pm     Sun (Can) sets    at 143:50' (0.73n 1.00w)\n");
}

TEST_F(SearchTexts, ProgressedSearchesIncludeTheTurningPoints) {
    // Fortune turns with the day, so it is left out of the plain search; in
    // the progressed year it moves a degree or so a day and changes sign.
    set_search_chart(11, 19, 1971, 11.01, 8.0, 122.20, 47.36);
    list_only(restrict, {OBJ_FORTUNE});
    settings.show_day_search = settings.search_long_span = 1;
    settings.span_count = 1;
    chart_transit = chart_main;
    chart_transit.month = 0;
    chart_transit.year = 2026;
    std::string progressed, plain;
    {
        OutputCapture out;
        search_day_events(1);
        progressed = out.text();
    }
    {
        OutputCapture out;
        search_day_events(0);
        plain = out.text();
    }
    const auto lines = lines_of(progressed);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_NE(line.find(" progr Fortune ("), std::string::npos) << line;
    EXPECT_NE(progressed.find("--> "), std::string::npos) << progressed;
    EXPECT_EQ(plain, "No transit events found.\n");
    EXPECT_EQ(settings.progressed, 0);
    EXPECT_EQ(chart_transit.year, 2026);
}

TEST_F(SearchTexts, AnObjectAboveTheHorizonAllDayOnlyCulminatesAndNoHouseIsWarnedOf) {
    set_search_chart(6, 21, 2026, 0.0, -2.0, -25.00, 70.00);
    list_only(restrict, {1});
    MessageCapture messages;
    OutputCapture out;
    search_horizon_events();
    // The search uses no house: the Placidus houses, not defined at this
    // latitude, are not warned of.
    EXPECT_EQ(messages.messages, std::vector<std::string>{});
    const auto lines = lines_of(out.text());
    ASSERT_EQ(lines.size(), 2u) << out.text();
    EXPECT_NE(lines[0].find("Sun (Gem) nadirs  at + 3:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Sun (Can) zeniths at +43:"), std::string::npos) << lines[1];
}

// The whole run: the horizon events alone warn of no house; with the
// position list, which shows the houses, the warning comes once.
TEST_F(SearchTexts, HousesAreWarnedOfOnlyWhenARunShowsThem) {
    const std::vector<std::string> place = {"-qb", "Jun", "21", "2026", "12:00", "ST", "+0:00", "25:00E", "70:00N"};
    for (const auto& charts : {std::vector<std::string>{"=Zd"}, std::vector<std::string>{"=Zd", "=v"}}) {
        std::vector<std::string> items = {"orrerium"};
        items.insert(items.end(), place.begin(), place.end());
        items.insert(items.end(), charts.begin(), charts.end());
        MessageCapture messages;
        const std::string text = run_program_text(items);
        EXPECT_NE(text.find("Sun (Can) zeniths at +43:"), std::string::npos) << text;
        if (charts.size() == 1) {
            EXPECT_EQ(messages.messages, std::vector<std::string>{});
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_NE(messages.messages[0].find("Placidus system of houses is not defined"), std::string::npos);
        }
    }
}

// The default chart's day with the stars has more risings, settings and
// culminations than a day lists: the warning counts the ones left out,
// which the runs of one kind each (all under the limit) find.
TEST_F(SearchTexts, EventsBeyondTheLimitAreCountedWithHowToSeeThem) {
    long found = 0;
    for (const char* kinds : {"0 1 1 1", "1 0 1 1", "1 1 0 1", "1 1 1 0"}) {
        std::vector<std::string> items = {"orrerium", "=Zd", "=U", "=YRZ"};
        std::istringstream flags(kinds);
        for (std::string f; flags >> f;) items.push_back(f);
        MessageCapture messages;
        const auto lines = lines_of(run_program_text(items));
        EXPECT_LT(lines.size(), static_cast<size_t>(SEARCH_EVENT_LIMIT)) << kinds;
        EXPECT_EQ(messages.messages, std::vector<std::string>{}) << kinds;
        found += static_cast<long>(lines.size());
    }
    ASSERT_GT(found, SEARCH_EVENT_LIMIT);
    MessageCapture messages;
    const auto lines = lines_of(run_program_text({"orrerium", "=Zd", "=U"}));
    EXPECT_EQ(lines.size(), static_cast<size_t>(SEARCH_EVENT_LIMIT));
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Orrerium Warning|" + std::to_string(found - SEARCH_EVENT_LIMIT) +
                                       " more events were left out: a search lists at most 150 events a day. "
                                       "Restrict objects (/R) to see them."});
}

// The aspects by influence of the default chart with its cusps and stars
// are more than a list holds: the warning counts those the aspect list
// (which holds them all) has beyond it.
TEST_F(SearchTexts, AspectsByInfluenceBeyondTheLimitAreCounted) {
    long all = 0;
    for (const std::string& line : lines_of(run_program_text({"orrerium", "=a", "=U", "=C"})))
        if (line.size() > 5 && line[3] == ':') all++;
    ASSERT_GT(all, SEARCH_EVENT_LIMIT);
    MessageCapture messages;
    long listed = 0;
    for (const std::string& line : lines_of(run_program_text({"orrerium", "=D", "=U", "=C"})))
        if (line.size() > 5 && line[3] == ':') listed++;
    EXPECT_EQ(listed, SEARCH_EVENT_LIMIT);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Orrerium Warning|" + std::to_string(all - SEARCH_EVENT_LIMIT) +
                                       " more events were left out: a search lists at most 150 events in one "
                                       "list. Restrict objects (/R) to see them."});
}

TEST_F(SearchTexts, TheDaysAspectsByInfluence) {
    // The small chart's four aspects with applying orbs, weighed with the
    // transit weights (Sun 10, Moon 4, Mercury 8, Venus 9, Mars 20), e.g.
    // Moon square Mars: sqrt(4 x 20) x (1 - 15' / 8 / 60) x 0.8 = 6.93.
    load_small_chart();
    OutputCapture out;
    EXPECT_EQ(day_aspects_by_influence(), 4);
    EXPECT_EQ(out.text(),
              "  1:    Moon (Ari) Squ (Can) Mars      - sep 0:15' - power:  6.93\n"
              "  2:     Sun (Sco) Sex [Vir] Mercury   - sep 1:30' - power:  4.22\n"
              "  3: Mercury [Vir] Opp <Pis> Venus     - app 5:00' - power:  1.94\n"
              "  4:     Sun (Sco) Tri <Pis> Venus     - sep 6:30' - power:  1.07\n");
    // The applying orbs were borrowed for the list only.
    EXPECT_EQ(settings.aspects_applying, 0);
}

TEST_F(SearchTexts, EmptyListsByInfluenceSaySo) {
    load_small_chart();
    list_only(restrict, {2, 4});  // Moon and Venus are 20 degrees apart
    {
        OutputCapture out;
        EXPECT_EQ(day_aspects_by_influence(), 0);
        EXPECT_EQ(out.text(), "Empty transit aspect list.\n");
    }
    list_only(restrict_transit, {10});
    chart_transit = chart_main;
    OutputCapture out;
    transits_by_influence(0);
    EXPECT_EQ(out.text(), "Empty transit list.\n");
}

TEST_F(SearchTexts, TransitsOfOneMomentByInfluence) {
    // 3/10/2026 12:00 UT the Sun stands at 349.9185 (swetest), 4.9' before
    // the natal Venus of the positions file and closing on it.
    load_positions_natal();
    list_only(restrict, {4});
    list_only(restrict_transit, {1});
    set_search_chart(3, 10, 2026, 12.0, 0.0, 0.0, 51.30);
    chart_transit = chart_current;
    chart_main.month = -1;
    OutputCapture out;
    transits_by_influence(0);
    const std::string text = out.text();
    const std::string line = "  1: trans     Sun (Pis) Con natal <Pis> Venus     - app 0:04' - power:";
    EXPECT_EQ(text.substr(0, line.size()), line) << text;
    EXPECT_EQ(lines_of(text).size(), 1u) << text;
    EXPECT_EQ(chart_positions.longitude[4], 350.0);
}

}  // namespace
