// The adapter between the program's records and the cast: what a cast of
// the records leaves in them.
// Linked with the whole program: these start from reset_all().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/text_output.h"
#include "output_capture.h"

namespace {

TEST(RecordsAdapter, ACastOfTheRecordsIsTheCastOfTheirValues) {
    reset_all();
    settings.house_system = 3;
    settings.sidereal = 1;
    restrict[OBJ_CHIRON] = 1;
    const Cast value = cast_of(chart_current, cast_options_from_records());
    cast_chart();
    EXPECT_EQ(chart_positions.longitude, value.positions.longitude);
    EXPECT_EQ(chart_positions.cusp, value.positions.cusp);
    EXPECT_EQ(chart_positions.house, value.positions.house);
    EXPECT_EQ(cast_state.ascendant, value.state.ascendant);
    EXPECT_EQ(run_state.julian_day, value.julian_day);
    EXPECT_EQ(chart_current.time, 11.01);  // the chart record is left as it was
    EXPECT_EQ(chart_current.zone, 8.0);
}

TEST(RecordsAdapter, LocalMeanTimeAndWarningsReachTheRecords) {
    reset_all();
    chart_current.zone = 24.0;
    chart_current.latitude = 70.0;
    MessageCapture messages;
    cast_chart();
    EXPECT_NEAR(chart_current.zone, decimal_to_packed((122.0 + 1.0 / 3) / 15), 1e-9);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Orrerium Warning|The Placidus system of houses is not defined at extreme latitudes.");
}

TEST(RecordsAdapter, ProgressedChartsProgressToTheMainChart) {
    reset_all();
    settings.progressed = 1;
    chart_main = chart_current;
    chart_main.year = 2001;
    cast_chart();
    EXPECT_EQ(run_state.progression_day,
              moment_day_number(11, 19, 2001, 11.01, 0.0, 8.0));
}

TEST(RecordsAdapter, SectorsGoToBothChartsAndTheMainChartIsCurrent) {
    reset_all();
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_STAR_LAST; k++) restrict[k] = 1;
    chart_main = chart_current;
    chart_current.time = 3.0;
    compute_sector_positions();
    EXPECT_NEAR(chart_positions.longitude[OBJ_SUN], 287.8878, 0.3);
    EXPECT_EQ(chart2_positions.longitude[OBJ_SUN], chart_positions.longitude[OBJ_SUN]);
    EXPECT_EQ(chart_current, chart_main);
    EXPECT_EQ(restrict[OBJ_SUN], 0);
}

// A cast's messages as the program shows them: a data file not found as a
// warning naming it, and a warning of its kind once in a search, which
// casts again and again.
TEST(RecordsAdapter, CastMessagesAreShownAsWarningsAndOnceInASearch) {
    reset_all();
    MessageCapture messages;
    Cast cast;
    note_cast_message(cast, {CastMessage::FILE_REPORT, "sefstars.txt", "", -1});
    show_cast_messages(cast);
    EXPECT_EQ(messages.messages,
              std::vector<std::string>{"Orrerium Warning|Ephemeris file sefstars.txt not found.\n"});

    for (int year : {1500, -5000}) {
        reset_all();
        messages.messages.clear();
        chart_current.year = year;
        cast_chart();
        const std::vector<std::string> first = messages.messages;
        ASSERT_FALSE(first.empty()) << year;
        for (const std::string& m : first) EXPECT_EQ(m.rfind("Orrerium Warning|", 0), 0u) << m;
        begin_warnings_once();
        cast_chart();
        cast_chart();
        end_warnings_once();
        EXPECT_EQ(messages.messages.size(), first.size() * 2) << year;
        EXPECT_EQ(std::vector<std::string>(messages.messages.begin() + first.size(),
                                           messages.messages.end()),
                  first)
            << year;
    }
    reset_all();
}

// A display reads every cell of the grid; the cells of objects the fill
// leaves out hold nothing from an earlier chart.
TEST(RecordsAdapter, TheAspectGridHoldsOnlyTheListedObjects) {
    reset_all();
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) restrict[k] = 0;
    cast_chart();
    ASSERT_TRUE(fill_aspect_grid(0));
    EXPECT_NE(aspect_grid->code[OBJ_URANIAN_FIRST][OBJ_URANIAN_FIRST], 0);  // its sign
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) restrict[k] = 1;
    ASSERT_TRUE(fill_aspect_grid(0));
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++)
        for (int j = 0; j <= OBJECT_LAST; j++) {
            EXPECT_EQ(aspect_grid->code[k][j], 0) << k << " " << j;
            EXPECT_EQ(aspect_grid->code[j][k], 0) << j << " " << k;
        }
}

}  // namespace
