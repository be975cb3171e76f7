/*
 * Checks formatted values, column counting, colours, message boxes and output files against
 * expected text. The code under test takes its options from the global settings and keeps its
 * column, line and output target in run_state, so a test sets those fields first and then calls
 * the function. Printed text is read back through OutputCapture and reports through
 * MessageCapture. Because this state is shared, the fixture resets it before each of its tests,
 * and the formatter table resets it again before each row.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "output_capture.h"

namespace {

struct FormatCase {
    const char* what;
    // Held as a function, not a finished string, so that it runs after the reset in the loop.
    // Evaluated while the table is built, a row that sets european_time would affect later rows.
    // Only a lambda without captures converts to this pointer.
    std::string (*format)();
    const char* expected;
};

// Both globals stay set after the call until the next reset. Format 0 gives zodiac signs, 1 hours
// and 2 decimal degrees.
std::string position(double x, int format, int seconds) {
    settings.position_format = format;
    run_state.seconds = seconds;
    return format_position(x);
}

class TextOutput : public ::testing::Test {
protected:
    // Runs before every TEST_F body. Nothing is put back afterwards, so a test's settings last
    // until the next reset.
    void SetUp() override { reset_all(); }
};

TEST_F(TextOutput, FormattersRoundAndPadAsDocumented) {
    // Some inputs are decimal and others carry minutes as two decimals: format_angle takes 123.75
    // as 123:45, but format_zone reads -5.30 as 5:30 and format_location reads 122.20 as 122:20.
    // Zones and longitudes count west as positive, so zone -5.30 prints as +5:30. Rounding carries
    // over: 29.995 is 29 degrees 59.7 minutes, which rounds to 60 and becomes 0 Taurus 00.
    // Likewise format_clock(23, 75) carries to 24:15 and wraps to 12:15am.
    const FormatCase cases[] = {
        {"zodiac", [] { return position(199.39, 0, 0); }, "19Lib23"},
        {"zodiac seconds", [] { return position(199.0 + 23.0 / 60 + 45.0 / 3600, 0, 1); },
         "19Lib23'45\""},
        {"zodiac wraps past 360", [] { return position(359.999, 0, 0); }, " 0Ari00"},
        {"zodiac rounds to the minute", [] { return position(29.995, 0, 0); }, " 0Tau00"},
        {"zodiac negative input", [] { return position(-0.5, 0, 0); }, "29Pis30"},
        {"hours", [] { return position(195.5, 1, 0); }, "13h,02m"},
        {"hours seconds", [] { return position(195.5, 1, 1); }, "13h,02m,00s"},
        {"degrees", [] { return position(195.5, 2, 0); }, "195.500"},
        {"degrees seconds", [] { return position(195.5, 2, 1); }, "195.5000000"},
        {"signed angle", [] { return std::string(format_signed_angle(23.44)); }, "+23:26'"},
        {"signed angle seconds",
         [] {
             run_state.seconds = 1;
             return std::string(format_signed_angle(-(5 + 7.0 / 60 + 12.0 / 3600)));
         },
         "- 5:07'12\""},
        {"angle", [] { return std::string(format_angle(123.75)); }, "123:45'"},
        {"angle with degree sign",
         [] {
             settings.special_chars = 1;
             return std::string(format_angle(123.75));
         },
         "123\xF8" "45'"},
        {"zone east", [] { return std::string(format_zone(-5.30)); }, "+5:30"},
        {"zone greenwich", [] { return std::string(format_zone(0)); }, "+0:00"},
        {"zone west", [] { return std::string(format_zone(8.0)); }, "-8:00"},
        {"zone default", [] { return std::string(format_zone(-2.0)); }, "+2:00"},
        {"clock midnight", [] { return std::string(format_clock(0, 5)); }, "12:05am"},
        {"clock noon", [] { return std::string(format_clock(12, 0)); }, "12:00pm"},
        {"clock carry and wrap", [] { return std::string(format_clock(23, 75)); }, "12:15am"},
        {"clock negative hour", [] { return std::string(format_clock(-2, 30)); }, "10:30pm"},
        {"clock european",
         [] {
             settings.european_time = 1;
             return std::string(format_clock(23, 59));
         },
         "23:59"},
        {"time", [] { return std::string(format_time(11.01)); }, "11:01am"},
        {"time minutes rounding", [] { return std::string(format_time(23.59)); }, "11:59pm"},
        {"date short", [] { return std::string(format_date(11, 19, 1971, -1)); }, "11/19/71"},
        {"date short european",
         [] {
             settings.european_date = 1;
             return std::string(format_date(11, 19, 1971, -1));
         },
         "19-11-71"},
        {"date short BC year", [] { return std::string(format_date(3, 15, -43, -1)); }, " 3/15/43"},
        {"date long", [] { return std::string(format_date(11, 19, 1971, 1)); },
         "November 19, 1971"},
        {"date style 2", [] { return std::string(format_date(1, 2, 1971, 2)); }, "Jan  2 1971"},
        {"date style 3", [] { return std::string(format_date(1, 2, 1971, 3)); }, "Jan  2, 1971"},
        {"date default", [] { return std::string(format_date(1, 2, 1971, 0)); }, " 1/ 2/1971"},
        {"date bad month", [] { return std::string(format_date(13, 2, 1971, 1)); }, "??? 2, 1971"},
        {"location", [] { return std::string(format_location(122.20, 47.36)); },
         "122:20W 47:36N"},
        {"location east south", [] { return std::string(format_location(-26.43, -33.52)); },
         " 26:43E 33:52S"},
        {"location compact",
         [] {
             settings.special_chars = 3;
             return std::string(format_location(-26.43, 58.23));
         },
         " 26E43 58N23"},
    };
    for (const auto& c : cases) {
        reset_all();
        EXPECT_EQ(c.format(), c.expected) << c.what;
    }
}

TEST_F(TextOutput, FormattersSurviveAnyValue) {
    // 3e9 is beyond a 32-bit int, 1e300 beyond 64 bits, and NaN and infinity fit no integer, so
    // converting them straight to one is undefined behaviour. Only the length of the result is
    // checked, not its wording.
    const double values[] = {1e300, -1e300, 1e18, 3e9, -3e9, 0.0 / 0.0, 1.0 / 0.0};
    for (double v : values) {
        for (int f = 0; f <= 2; f++)
            for (int s = 0; s <= 1; s++) EXPECT_LT(position(v, f, s).size(), 64u);
        EXPECT_LT(std::string(format_signed_angle(v)).size(), 48u);
        EXPECT_LT(std::string(format_angle(v)).size(), 48u);
        EXPECT_LT(std::string(format_time(v)).size(), 32u);
        EXPECT_LT(std::string(format_zone(v)).size(), 32u);
        EXPECT_LT(std::string(format_location(v, v)).size(), 96u);
    }
    EXPECT_LT(std::string(format_date(-32000, -32000, -2000000000, 1)).size(), 64u);
    EXPECT_LT(std::string(format_clock(2000000000, 2000000000)).size(), 32u);
}

TEST_F(TextOutput, ColumnsAndLinesAreCounted) {
    OutputCapture out;
    print_text("ab\ncde");
    EXPECT_EQ(run_state.text_line, 1);
    // The newline set the column back to 0, and cde then brought it to 3.
    EXPECT_EQ(run_state.text_column, 3);
    print_repeat('-', 4);
    print_repeat('x', 0);
    EXPECT_EQ(out.text(), "ab\ncde----");
}

TEST_F(TextOutput, ClippingDropsCharactersFromTheLimitOn) {
    OutputCapture out;
    settings.clip_text = 1;
    settings.text_columns = 20;
    print_text(std::string(25, 'a') + "\nbb");
    // With 20 columns the text stops after 19 characters. The newline still gets through and
    // restarts the column, so bb fits.
    EXPECT_EQ(out.text(), std::string(19, 'a') + "\nbb");
    EXPECT_EQ(run_state.text_line, 1);
    // The dropped characters are still counted.
    print_text(std::string(30, 'c'));
    EXPECT_EQ(run_state.text_column, 32);
}

TEST_F(TextOutput, AnsiColourSequences) {
    OutputCapture out;
    settings.ansi_level = 1;
    set_text_colour(9);
    set_text_colour(2);
    set_text_colour(-1);
    set_text_colour(-2);  // reverse video needs level 2
    settings.ansi_level = 2;
    set_text_colour(-2);
    set_text_colour(15);
    // Colours 9 and 15 lose 8 and turn bold, giving 1;31 and 1;37, while 2 gives 0;32. The -2 sent
    // at level 1 leaves no trace.
    EXPECT_EQ(out.text(), "\x1b[1;31m\x1b[0;32m\x1b[0m\x1b[7m\x1b[1;37m");
    EXPECT_EQ(run_state.text_column, 0);
}

TEST_F(TextOutput, PlainTextHasNoEscapes) {
    OutputCapture out;
    set_text_colour(9);
    print_position(10.0);
    EXPECT_EQ(out.text(), "10Ari00");
}

TEST_F(TextOutput, ColourChangesDoNotMoveTheColumnSoClippingIsByVisibleText) {
    OutputCapture out;
    settings.ansi_level = 1;
    settings.clip_text = 1;
    settings.text_columns = 14;
    print_text("1234");
    print_position(40.0);  // coloured by the earth element: colour 11
    print_text("abcdef");
    // 1234 and 10Tau00 fill 11 columns, which leaves room for two more below the limit of 14. If
    // the 7 characters of the colour sequence counted, the position itself would be cut.
    EXPECT_EQ(out.text(), "1234\x1b[1;33m10Tau00\x1b[0m" "ab");
}

TEST_F(TextOutput, CodePageCharactersAreWrittenAsUtf8) {
    OutputCapture out;
    settings.special_chars = 1;
    print_text(format_signed_angle(10.5));
    const unsigned char lines[] = {CHAR_VLINE, CHAR_HLINE, CHAR_CROSS, CHAR_DOWN_RIGHT, 0};
    print_text(reinterpret_cast<const char*>(lines));
    EXPECT_EQ(out.text(), "+10°30'│─┼┌");
    // Seven for the angle and four for the lines. The same text takes 20 bytes in UTF-8, so
    // counting bytes would give a wrong column.
    EXPECT_EQ(run_state.text_column, 11);  // one column per character
}

TEST_F(TextOutput, MessagesAndSwitchReports) {
    MessageCapture boxes;
    report_too_few("qb");
    report_out_of_range("c", 99.7);
    report_not_allowed("o");
    report_unknown("_zzz");
    show_warning("careful");
    report_ephemeris_file("sepl_18.se1", -1);
    // Checked before the second file is reported, which ties the flag to the missing file.
    // Position -1 means not found, while 1234 is reported as the place of the damage.
    EXPECT_EQ(run_state.ephemeris_error, 1);
    report_ephemeris_file("semo_18.se1", 1234);
    const std::vector<std::string> expected = {
        "Orrerium Error|Too few options to switch /qb",
        "Orrerium Error|Value 99.7 passed to switch /c out of range.\n",
        "Orrerium Error|The switch /o is not allowed now.\n",
        "Orrerium Error|Unknown switch '_zzz'",
        "Orrerium Warning|careful",
        "Orrerium Warning|Ephemeris file sepl_18.se1 not found.\n",
        "Orrerium Warning|Ephemeris file semo_18.se1 is damaged at position 1234.\n",
    };
    EXPECT_EQ(boxes.messages, expected);
    EXPECT_EQ(boxes.errors, 4);
}

// Runs nest, and only the outermost end forgets what was shown, so polar stays held back after the
// inner end. Plain warnings are compared by their text with the file name added, which is why
// polar appears again for a.dat. Errors are not held back: bad appears twice.
TEST_F(TextOutput, WarningsOnceShowEachDistinctWarningOnceUntilTheOutermostEnd) {
    MessageCapture boxes;
    begin_warnings_once();
    show_warning("polar");
    begin_warnings_once();  // a search inside a run
    show_warning("polar");
    show_warning("other");
    end_warnings_once();
    show_warning("polar");
    show_error("bad");
    show_error("bad");
    begin_file_messages("a.dat");
    show_warning("polar");  // named by its file, a different warning
    end_file_messages();
    end_warnings_once();
    show_warning("polar");  // the next run says it again
    show_warning("polar");  // and outside any run, every time
    end_warnings_once();    // an unmatched end does nothing
    show_warning("polar");
    begin_warnings_once();
    // Here the kind decides, not the text: the second years warning is dropped although its year
    // differs, while bodies shows that same text. It also proves that the unmatched end above did
    // not upset the nesting, since this run still holds warnings back.
    show_warning_of_kind("years", "year 1797");
    show_warning_of_kind("years", "year 1798");
    show_warning_of_kind("bodies", "year 1798");
    show_warning("year 1797");  // a plain warning is told by its text
    end_warnings_once();
    show_warning_of_kind("years", "year 1799");  // outside a run, every time
    const std::vector<std::string> expected = {
        "Orrerium Warning|polar", "Orrerium Warning|other",
        "Orrerium Error|bad",     "Orrerium Error|bad",
        "Orrerium Warning|polar (file 'a.dat')", "Orrerium Warning|polar",
        "Orrerium Warning|polar", "Orrerium Warning|polar",
        "Orrerium Warning|year 1797", "Orrerium Warning|year 1798",
        "Orrerium Warning|year 1797", "Orrerium Warning|year 1799",
    };
    EXPECT_EQ(boxes.messages, expected);
}

TEST_F(TextOutput, OutputFileRedirection) {
    std::string path = temp_path("redirect.txt");
    run_state.output_file_name = path;
    open_run_output();
    print_text("to the file\n");
    close_run_output();
    // Read only after the close, because buffered text may not have reached the file earlier.
    EXPECT_EQ(read_file(path), "to the file\n");
    EXPECT_EQ(run_state.output, window_sentinel());
}

TEST_F(TextOutput, UncreatableOutputFileFallsBackToTheWindow) {
    MessageCapture boxes;
    OutputCapture window;
    run_state.output_file_name = "/nonexistent-dir/x/out.txt";
    open_run_output();
    // The failed open leaves the window as the target, so printing goes on, and the close below
    // has to cope with no file open.
    EXPECT_EQ(run_state.output, window_sentinel());
    print_text("still shown");
    close_run_output();
    // An ASSERT, so that a wrong count ends the test before messages[0] is read from an empty
    // list.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Orrerium Error|File /nonexistent-dir/x/out.txt can not be created.");
    EXPECT_EQ(window.text(), "still shown");
}

TEST_F(TextOutput, DuplicateAndAllocate) {
    char* copy = duplicate_string("Seattle");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Seattle");
    // The caller owns the copy and releases it with free, as it does the block from allocate.
    free(copy);
    void* block = allocate(1 << 20, true, "a test");
    EXPECT_NE(block, nullptr);
    free(block);
}

TEST_F(TextOutput, ExitIsRefusedWhileDenied) {
    settings.deny_exit = 1;
    exit_program(2);  // returns instead of ending the test program
    SUCCEED();
}

// A plain TEST has no fixture, so it resets the state itself; with deny_exit still set,
// exit_program would return. EXPECT_EXIT runs each call in a child process, so the test program
// survives to compare the exit codes: 2 ends with 0 and -1 with 1.
TEST(TextOutputDeath, ExitOnRequestEndsWithSuccess) {
    reset_all();
    EXPECT_EXIT(exit_program(2), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exit_program(-1), ::testing::ExitedWithCode(1), "");
}

}  // namespace
