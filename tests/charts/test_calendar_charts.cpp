// The calendars, the ephemeris, the date difference and the biorhythm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "charts/calendar_charts.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "program_run.h"

namespace {

// The text one chart prints.
std::string chart_text(void (*chart)()) {
    // The capture is in place before the chart prints, and its text is taken before it goes out of
    // scope at the end of the function.
    OutputCapture out;
    chart();
    return out.text();
}

// reset_all comes first so that nothing from an earlier month carries over; only the date is then
// set, straight in the main chart's record. The year is astronomical, with a year 0, so -43 stands
// for 44 BC.
std::string month_text(int month, int day, int year) {
    reset_all();
    chart_main.month = month;
    chart_main.day = day;
    chart_main.year = year;
    return chart_text(print_month_calendar);
}

// In October 1582 Thursday the 4th is followed by Friday the 15th: ten dates drop out but the
// weekdays run on, which leaves 21 days in four rows. A single month prints just the weeks it
// needs, unlike the year calendar, which fills each month to six.
TEST(MonthCalendar, ReformMonthLeapMonthAndAncientMonth) {
    EXPECT_EQ(month_text(10, 15, 1582),
              "    October 1582\n"
              "Su Mo Tu We Th Fr Sa\n"
              "--  1  2  3  4 15 16\n"
              "17 18 19 20 21 22 23\n"
              "24 25 26 27 28 29 30\n"
              "31 -- -- -- -- -- --\n");
    // A century year is a leap year in the Gregorian calendar only if 400 divides it, so 2000 has
    // a 29 February.
    EXPECT_EQ(month_text(2, 29, 2000),
              "    February 2000\n"
              "Su Mo Tu We Th Fr Sa\n"
              "-- --  1  2  3  4  5\n"
              " 6  7  8  9 10 11 12\n"
              "13 14 15 16 17 18 19\n"
              "20 21 22 23 24 25 26\n"
              "27 28 29 -- -- -- --\n");
    // 1 March 44 BC, Julian, was a Wednesday (Julian day 1705412).
    EXPECT_EQ(month_text(3, 15, -43),
              "     March  -43\n"
              "Su Mo Tu We Th Fr Sa\n"
              "-- -- --  1  2  3  4\n"
              " 5  6  7  8  9 10 11\n"
              "12 13 14 15 16 17 18\n"
              "19 20 21 22 23 24 25\n"
              "26 27 28 29 30 31 --\n");
    // A month beginning on a Sunday has no filler before day 1.
    EXPECT_EQ(text_lines(month_text(8, 1, 1971))[2], " 1  2  3  4  5  6  7");
}

TEST(MonthCalendar, ChartDayAndWeekendsTakeTheirColours) {
    reset_all();
    settings.ansi_level = 1;
    chart_main.month = 11;
    chart_main.day = 19;
    chart_main.year = 1971;
    OutputCapture out;
    print_month_calendar();
    settings.ansi_level = 0;
    const std::string text = out.text();
    // Colour codes surround the chart's day (rainbow entry 4) but the plain
    // text is unchanged.
    std::string plain;
    // Copies the text without its colour codes. The inner loop stops on the 'm' that ends a code
    // and the outer i++ then steps over it, so "\033[1;32m19 " leaves "19 ". A code without an 'm'
    // would run to the end of the text and end both loops.
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\033') {
            while (i < text.size() && text[i] != 'm') i++;
            continue;
        }
        plain += text[i];
    }
    EXPECT_EQ(text_lines(plain)[4], "14 15 16 17 18 19 20");
    // Light green (rainbow entry 4) for the day, light red (entry 1) for
    // the weekend and the Sunday filler, the default for the other days.
    EXPECT_NE(text.find("\033[1;32m19 "), std::string::npos);
    EXPECT_NE(text.find("\033[1;31m14 "), std::string::npos);
    // Saturday closes the row, so a newline follows the number where other days have a space.
    EXPECT_NE(text.find("\033[1;31m20\n"), std::string::npos);
    EXPECT_NE(text.find("\033[1;31m-- "), std::string::npos);
    // The 18th has a code of its own although the 17th before it is in the same default colour, so
    // codes are expected even where the colour does not change.
    EXPECT_NE(text.find("\033[0m18 "), std::string::npos);
}

// Day -> weekday (0 Sunday) of the months in the captured calendar file.
std::map<std::string, std::map<int, int>> captured_months() {
    // Reads a layout turned on its side: each weekday has a row, with its dates running across.
    // Any line that does not begin with a weekday's two letters is taken as a month title, which
    // works because no English month name begins with one of them.
    std::map<std::string, std::map<int, int>> months;
    std::stringstream file(read_file(std::string(ORRERIUM_TEST_DATA_DIR) + "/ncal_months.txt"));
    std::string line, title;
    const char* days[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        int weekday = -1;
        for (int w = 0; w < 7; w++)
            if (line.rfind(days[w], 0) == 0) weekday = w;
        if (weekday < 0) {
            // Joining the two words with one space drops any centring, and the test below relies
            // on that form when it splits the year off at the first space. A title has to come
            // before its weekday rows, since they are filed under the latest one.
            std::stringstream words(line);
            std::string name, year;
            words >> name >> year;
            title = name + " " + year;
            continue;
        }
        std::stringstream numbers(line.substr(2));
        // Reading stops at the first failed number, so a row "Fr 5 12 19 26" files four dates
        // under weekday 5 and a row without dates adds nothing.
        for (int d; numbers >> d;) months[title][d] = weekday;
    }
    return months;
}

TEST(MonthCalendar, DaysFallOnTheWeekdaysOfTheSystemCalendar) {
    const std::map<std::string, std::map<int, int>> months = captured_months();
    // With a missing or shortened capture the loop below would compare fewer months and still
    // pass; the count prevents that.
    ASSERT_EQ(months.size(), 6u);
    for (const auto& [title, weekdays] : months) {
        int month = 0, year = 0;
        for (int m = 1; m <= 12; m++)
            if (title.rfind(month_name[m], 0) == 0) month = m;
        year = atoi(title.substr(title.find(' ') + 1).c_str());
        ASSERT_GT(month, 0) << title;
        std::map<int, int> ours;
        const std::vector<std::string> lines = text_lines(month_text(month, 1, year));
        // Weeks start after the title and the weekday line, and each column is three characters
        // wide. The filler "--" converts to 0 and is skipped. A row shorter than 18 characters
        // would make substr throw at Saturday.
        for (size_t row = 2; row < lines.size(); row++)
            for (int w = 0; w < 7; w++) {
                const int d = atoi(lines[row].substr(3 * w, 2).c_str());
                if (d) ours[d] = w;
            }
        // Whole maps are compared, so a missing or extra day fails just as a wrong weekday does.
        EXPECT_EQ(ours, weekdays) << title;
    }
}

TEST(YearCalendar, MonthsSitSideBySideInTheirOwnColumns) {
    reset_all();
    chart_main.month = 10;
    chart_main.day = 15;
    chart_main.year = 1582;
    const std::vector<std::string> lines = text_lines(chart_text(print_year_calendar));
    // Four rows of a title, the weekdays and six weeks, a blank line between.
    ASSERT_EQ(lines.size(), 4u * 8 + 3);
    EXPECT_EQ(lines[0], "     January 1582         February 1582           March 1582");
    EXPECT_EQ(lines[1], "Su Mo Tu We Th Fr Sa  Su Mo Tu We Th Fr Sa  Su Mo Tu We Th Fr Sa");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[27], "     October 1582         November 1582         December 1582");
    EXPECT_EQ(lines[29], "--  1  2  3  4 15 16  --  1  2  3  4  5  6  -- -- --  1  2  3  4");
    EXPECT_EQ(lines[32], "31 -- -- -- -- -- --  21 22 23 24 25 26 27  19 20 21 22 23 24 25");
    // The sixth week is printed even when all three months have ended, as fillers, so every band
    // has the same height.
    EXPECT_EQ(lines[34], "-- -- -- -- -- -- --  -- -- -- -- -- -- --  -- -- -- -- -- -- --");
}

// Longitudes of the captured daily positions: date "dd.mm.yyyy" -> name -> degrees.
std::map<std::string, std::map<std::string, double>> captured_ephemeris() {
    std::map<std::string, std::map<std::string, double>> days;
    std::stringstream file(
        read_file(std::string(ORRERIUM_TEST_DATA_DIR) + "/swetest_ephemeris_1971_11.csv"));
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The name lies between the first and the last comma and the longitude after the last. The
        // date must fill exactly the first ten characters, because they become the key.
        const size_t a = line.find(','), b = line.rfind(',');
        days[line.substr(0, 10)][line.substr(a + 1, b - a - 1)] = atof(line.c_str() + b + 1);
    }
    return days;
}

TEST(Ephemeris, OneMonthAgreesWithTheOtherProgramToTheMinute) {
    const auto days = captured_ephemeris();
    ASSERT_EQ(days.size(), 30u);
    const std::string text = run_program_text({"orrerium", "=E"});
    const std::vector<std::string> lines = text_lines(text);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0].substr(0, 24), "Mo/Dy/Yr  Sun     Moon  ");
    // The order is that of the printed columns, and the spelling must match the capture, since
    // at() throws on an unknown name.
    const char* names[17] = {"Sun",  "Moon",   "Mercury", "Venus", "Mars",  "Jupiter",
                             "Saturn", "Uranus", "Neptune", "Pluto", "Chiron", "Ceres",
                             "Pallas", "Juno",  "Vesta",   "mean Node", "mean Apogee"};
    int compared = 0;
    for (int day = 1; day <= 30; day++) {
        const std::string& row = lines[day];
        char date[16];
        snprintf(date, sizeof date, "11/%2d/71 ", day);
        ASSERT_EQ(row.substr(0, 9), date);
        char key[16];
        snprintf(key, sizeof key, "%02d.11.1971", day);
        for (int k = 0; k < 17; k++) {
            // After a date of nine characters each position takes eight, the last a separator: two
            // digits of degrees, three letters of the sign, two digits of minutes. For example
            // 26Sco47 in the eighth sign is 7 x 1800 + 26 x 60 + 47 = 14207 minutes of arc.
            const std::string cell = row.substr(9 + 8 * k, 7);
            int sign = 0;
            for (int s = 1; s <= 12; s++)
                if (cell.substr(2, 3) == std::string(sign_name[s]).substr(0, 3)) sign = s;
            ASSERT_GT(sign, 0) << cell;
            const int minutes = (sign - 1) * 1800 + atoi(cell.substr(0, 2).c_str()) * 60 +
                                atoi(cell.substr(5, 2).c_str());
            // A truncated minute m covers m to m + 1, so its middle, m + 0.5, lies at most half a
            // minute from the true value; the extra 1/60 in the check is one second of arc.
            const double expected = days.at(key).at(names[k]) * 60.0;
            // The printed minute is the truncated one; a position within a
            // second of a minute's edge may fall on either side.
            EXPECT_LE(std::fabs(minutes + 0.5 - expected), 0.5 + 1.0 / 60) << key << " " << names[k];
            compared++;
        }
    }
    EXPECT_EQ(compared, 30 * 17);
}

TEST(Ephemeris, ReformMonthAndAncientMonthListTheirDays) {
    const std::string reform =
        run_program_text({"orrerium", "=E", "-qb", "Oct", "15", "1582", "12:00pm", "ST", "0:00",
                          "0:00E", "51:30N"});
    std::vector<std::string> lines = text_lines(reform);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[4].substr(0, 9), "10/ 4/82 ");
    EXPECT_EQ(lines[5].substr(0, 9), "10/15/82 ");
    EXPECT_EQ(lines[21].substr(0, 9), "10/31/82 ");
    // The Sun moves one day's worth between the 4th and the 15th.
    const double before = atof(lines[4].substr(9, 2).c_str()), after = atof(lines[5].substr(9, 2).c_str());
    // Only whole degrees within the sign are compared. If the dropped dates counted as real days,
    // the Sun would have moved about 11 degrees.
    EXPECT_EQ(after - before, 1.0);

    const std::string ancient =
        run_program_text({"orrerium", "=E", "-qb", "Mar", "15", "-43", "11:01am", "DT", "-1:00",
                          "12:29E", "41:54N"});
    lines = text_lines(ancient);
    ASSERT_EQ(lines.size(), 32u);
    // The date column keeps two digits of the year and no sign, so -43 appears as 43.
    EXPECT_EQ(lines[1].substr(0, 9), " 3/ 1/43 ");
    EXPECT_EQ(lines[31].substr(0, 9), " 3/31/43 ");

    // A year lists twelve months, each under its own heading.
    const std::string year = run_program_text({"orrerium", "=Ey"});
    int headings = 0;
    for (const std::string& line : text_lines(year)) headings += line.rfind("Mo/Dy/Yr", 0) == 0;
    EXPECT_EQ(headings, 12);
    // After the ephemeris the chart is the main chart again.
    EXPECT_EQ(chart_current, chart_main);
}

// Here julian_day holds a length in days, not a date. Setting it directly skips the cast of two
// charts; mode 4 is printed as the list of differences and mode 5 as the biorhythm.
std::string span_text(int mode, double days) {
    reset_all();
    settings.relationship = mode;
    run_state.julian_day = days;
    return chart_text(print_time_span);
}

// Each line gives the whole span in its own unit, not a remainder, rounded to the nearest number:
// 10269.207639 days are 246460.98 hours, printed as 246461.
TEST(TimeSpan, DifferencesOfAYearAndOfTwoKnownDates) {
    EXPECT_EQ(span_text(4, 365.25),
              "Differences between the dates in the two charts:\n"
              "Years  : 1\nMonths : 12\nWeeks  : 52\nDays   : 365\n"
              "Hours  : 8766\nMinutes: 525960\nSeconds: 31557600\n");
    // 19 November 1971 11:01am PST to 1 January 2000 0:00 UT: Julian days
    // 2441275.292361 and 2451544.5, 10269.207639 days apart.
    EXPECT_EQ(span_text(4, 10269.207639),
              "Differences between the dates in the two charts:\n"
              "Years  : 28\nMonths : 337\nWeeks  : 1467\nDays   : 10269\n"
              "Hours  : 246461\nMinutes: 14787659\nSeconds: 887259540\n");
}

// Only whole days enter the cycles. With the fraction kept, the physical value of day 0 would be
// 100 sin(2pi 11.2076/23), about 8 instead of 14.
TEST(TimeSpan, BiorhythmOfTwoKnownDates) {
    // 10269 days: 10269 = 446 x 23 + 11, 366 x 28 + 21, 311 x 33 + 6.
    const std::vector<std::string> lines = text_lines(span_text(5, 10269.207639));
    // One line for each day from T-7 to T+7 and no heading, so day n is line n + 7.
    ASSERT_EQ(lines.size(), 15u);
    // Day 0: physical 100 sin(2pi 11/23) = 13.6, emotional sin(2pi 21/28) =
    // -100, intellectual 100 sin(2pi 6/33) = 91.0.
    EXPECT_EQ(lines[7],
              "T+0 Days: Physical at + 14% :|, Emotional at -100% :(, Intellectual at + 91% :)");
    // Day -7: 4/23, 14/28, 32/33 of the cycles.
    EXPECT_EQ(lines[0],
              "T-7 Days: Physical at + 89% :), Emotional at +  0% :|, Intellectual at - 19% :|");
    // Day -6 is 311 whole intellectual cycles: no sign from rounding.
    EXPECT_EQ(lines[1],
              "T-6 Days: Physical at + 98% :), Emotional at - 22% :|, Intellectual at +  0% :|");
    // The singular takes a space in place of the "s", which keeps the colon in its column.
    EXPECT_EQ(lines[8].substr(0, 9), "T+1 Day :");
    EXPECT_EQ(lines[14].substr(0, 9), "T+7 Days:");
}

TEST(TimeSpan, TheRelationshipCastLeavesTheSpanOfTwoChartFiles) {
    // 19 November 1971 11:01am PST and 1 January 2000 0:00 UT.
    const std::string first = temp_path("span-first.dat"), second = temp_path("span-second.dat");
    {
        // The inner block closes both streams, so the files are completely written before the
        // program reads them.
        std::ofstream a(first), b(second);
        a << "@0102\n/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n";
        b << "@0102\n/qb Jan 1 2000 12:00am ST +0:00 0:00E 51:30N\n";
    }
    // Created before the first run, so the error count checked at the end covers both runs.
    MessageCapture messages;
    const std::string span = run_program_text({"orrerium", "=rd", first, second});
    EXPECT_NE(span.find("Differences between the dates in the two charts:\n"
                        "Years  : 28\nMonths : 337\nWeeks  : 1467\nDays   : 10269\n"),
              std::string::npos)
        << span;
    const std::string rhythm = run_program_text({"orrerium", "=rb", first, second});
    EXPECT_NE(rhythm.find("T+0 Days: Physical at + 14% :|, Emotional at -100% :(, "
                          "Intellectual at + 91% :)\n"),
              std::string::npos)
        << rhythm;
    EXPECT_EQ(messages.errors, 0);
    // The checks above are EXPECTs, which carry on after a failure, so a failed comparison still
    // reaches the removal of the files.
    remove(first.c_str());
    remove(second.c_str());
}

}  // namespace
