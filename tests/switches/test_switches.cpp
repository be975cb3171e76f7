/*
 * Runs whole command lines through run_command_line and checks what they leave in the global
 * records: settings, run_state, the chart slots and the object and aspect tables. A line returns 1
 * when it is carried out, 0 when an error stops it and -1 when a switch in it is refused by a deny
 * flag or by chart file mode. Error texts reach the tests through a MessageCapture. Because the
 * records are global and keep their values from one run to the next, tests that loop over cases
 * either reset the records for each row or write the field under test first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "output_capture.h"
#include "switches/command_line.h"
#include "switches/macros.h"

namespace {

// The switches write to global records, so each test is bracketed by resets: the first gives known
// defaults and the second keeps changes from leaking into other tests. The message capture is a
// member, so it exists before SetUp runs and outlasts TearDown.
class Switches : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }

    // Processes one line as the runner of typed command lines does.
    int run(const std::string& line) { return run_command_line(line.c_str()); }
    // The empty check comes first because back() on an empty vector is undefined. A line that
    // raised no message compares as an empty string.
    std::string last_message() const { return boxes.messages.empty() ? "" : boxes.messages.back(); }
    // Captured messages hold the box title and the text joined by a bar. Warnings carry another
    // title, so comparing with this string also checks that the message was raised as an error.
    std::string error(const std::string& text) const { return "Orrerium Error|" + text; }

    // Each line run from fresh settings: refused with its error message, or
    // (a null message) accepted.
    struct LineResult {
        const char* line;
        // The text without its title, since error() adds that. The trailing newline belongs to the
        // text: range messages end in one, while messages such as "is not a year." do not.
        const char* message;
    };
    // Taking the array by reference keeps its length, which the compiler deduces as N. A plain
    // pointer parameter would lose it, and the range loop below would not compile.
    template <std::size_t N>
    void expect_results(const LineResult (&cases)[N]) {
        for (const LineResult& c : cases) {
            reset_all();
            // Messages pile up in the capture. Without this a row that raised nothing could be
            // compared with the message of the row before it.
            boxes.messages.clear();
            int result = run(c.line);
            if (c.message) {
                EXPECT_EQ(result, 0) << c.line;
                EXPECT_EQ(last_message(), error(c.message)) << c.line;
            } else {
                // An accepted row prints the last message when it fails, so the log shows why the
                // line was turned down.
                EXPECT_EQ(result, 1) << c.line << ": " << last_message();
            }
        }
    }

    MessageCapture boxes;
};

// Each prefix is tried from both starting values: '=' sets, '_' clears, '-', '/' and no prefix
// toggle, and ':' leaves the flag alone. Both starts are needed, since from 0 alone '=' and '-'
// look the same.
TEST_F(Switches, PrefixDecidesTheFlag) {
    struct Case {
        const char* item;
        int before, after;
    } cases[] = {
        {"=C", 0, 1}, {"=C", 1, 1}, {"_C", 0, 0}, {"_C", 1, 0}, {"-C", 0, 1}, {"-C", 1, 0},
        {"/C", 0, 1}, {"/C", 1, 0}, {"C", 0, 1},  {"C", 1, 0},  {":C", 0, 0}, {":C", 1, 1},
    };
    for (const Case& c : cases) {
        // The starting value is written straight into the record, so the rows need no reset
        // between them and do not depend on their order.
        settings.include_cusps = c.before;
        EXPECT_EQ(run(c.item), 1) << c.item;
        EXPECT_EQ(settings.include_cusps, c.after) << c.item << " from " << c.before;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Letters and digits after the main letter turn on further flags together with the main one: =a0a
// turns on the aspect list, its summary and the applying form. A row may also hold several
// switches, as =S =D =E does.
TEST_F(Switches, FlagsAndTheirVariants) {
    struct Case {
        const char* line;
        // Pointers to members let a row name the fields it expects, and settings.*flag reads them
        // below. The rows can therefore list different numbers of flags.
        std::vector<int UserSettings::*> flags;
    } cases[] = {
        {"=v0", {&UserSettings::show_positions, &UserSettings::velocity_relative}},
        {"=w0", {&UserSettings::show_wheel, &UserSettings::wheel_reverse}},
        {"=ga0",
         {&UserSettings::show_grid, &UserSettings::aspects_applying,
          &UserSettings::grid_configurations}},
        {"=a0a",
         {&UserSettings::show_aspect_list, &UserSettings::aspect_summary,
          &UserSettings::aspects_applying}},
        {"=ap", {&UserSettings::show_aspect_list, &UserSettings::aspects_parallel}},
        {"=ma", {&UserSettings::show_midpoints, &UserSettings::midpoint_aspects}},
        {"=Zde",
         {&UserSettings::show_horizon, &UserSettings::horizon_rise_set,
          &UserSettings::horizon_extra}},
        {"=l0", {&UserSettings::show_sectors, &UserSettings::sectors_placidus}},
        {"=j0", {&UserSettings::show_influences, &UserSettings::influences_signs}},
        {"=L0", {&UserSettings::show_astro_graph, &UserSettings::astro_graph_crossings}},
        {"=Ky", {&UserSettings::show_calendar, &UserSettings::calendar_year}},
        {"=S =D =E",
         {&UserSettings::show_space, &UserSettings::show_day_influence,
          &UserSettings::show_ephemeris}},
        {"=u =3 =f =G =J =9",
         {&UserSettings::include_uranians, &UserSettings::decan, &UserSettings::flip_houses,
          &UserSettings::geodetic, &UserSettings::vedic_wheel, &UserSettings::navamsa}},
        {"=Q0", {&UserSettings::prompt_after, &UserSettings::prompt_at_start}},
        {"=H =HC =HO",
         {&UserSettings::help_switches, &UserSettings::help_signs, &UserSettings::help_objects}},
        {"=Y", {&UserSettings::help_obscure}},
        {"=b0", {&UserSettings::use_ephemeris, &UserSettings::show_seconds}},
        {"=sr", {&UserSettings::equator_positions}},
        {"=e",
         {&UserSettings::show_positions, &UserSettings::show_day_search,
          &UserSettings::show_ephemeris, &UserSettings::grid_configurations,
          &UserSettings::astro_graph_crossings}},
    };
    for (const Case& c : cases) {
        // Starting each row from defaults matters because several rows share flags.
        // show_positions, for example, is expected by both =v0 and =e.
        reset_all();
        EXPECT_EQ(run(c.line), 1) << c.line << ": " << last_message();
        for (auto flag : c.flags) EXPECT_EQ(settings.*flag, 1) << c.line;
    }
    reset_all();
    EXPECT_EQ(run("=e"), 1);
    // =e turns on a range of listings but leaves the two transit ones off, so a new listing flag
    // has to be placed on one side or the other.
    EXPECT_EQ(settings.show_transit_search, 0);
    EXPECT_EQ(settings.show_transit_influence, 0);
    EXPECT_EQ(run("=b0"), 1);
    // The setting for seconds is mirrored in run_state, so =b0 has to update both records.
    EXPECT_EQ(run_state.seconds, 1);
    EXPECT_EQ(run("=He"), 1);
    // The ten help flags are added up, so a total of 10 means that =He turned on each of them,
    // given that a flag holds 0 or 1.
    EXPECT_EQ(settings.help_credits + settings.help_switches + settings.help_obscure +
                  settings.help_keys + settings.help_signs + settings.help_objects +
                  settings.help_aspects + settings.help_constellations + settings.help_planets +
                  settings.help_meanings,
              10);
}

// Many limits are checked on both sides: _x takes 30000 but not 30001, _A takes 18 but not 19, _L
// takes 8 but not 7. The message names the switch with a slash whatever prefix was typed.
TEST_F(Switches, ValuesAndTheirRanges) {
    // The value in the message depends on the switch. _x abc reports the number it was read as, 0,
    // while _pd abc and _zt 12:60 report the text as written. For _F with a sign and degrees it is
    // the place in the whole circle: Pisces 30 is 330 + 30 = 360, just past the end, while Pisces
    // 29.59 is still inside.
    const LineResult cases[] = {  // a null message: accepted
        {"_c 99", "Value 99 passed to switch /c out of range.\n"},
        {"_c -1", "Value -1 passed to switch /c out of range.\n"},
        {"_A 19", "Value 19 passed to switch /A out of range.\n"},
        {"_w 12", "Value 12 passed to switch /w out of range.\n"},
        {"_L 7", "Value 7 passed to switch /L out of range.\n"},
        {"_L 320", "Value 320 passed to switch /L out of range.\n"},
        {"_d 2881", "Value 2881 passed to switch /d out of range.\n"},
        {"_h 2", "Value 2 passed to switch /h out of range.\n"},
        {"_h 16", "Value 16 passed to switch /h out of range.\n"},
        {"_h 42", "Value 42 passed to switch /h out of range.\n"},
        {"_x 30001", "Value 30001 passed to switch /x out of range.\n"},
        {"_x abc", "Value 0 passed to switch /x out of range.\n"},
        {"_I 19", "Value 19 passed to switch /I out of range.\n"},
        {"_P 178", "Value 178 passed to switch /P out of range.\n"},
        {"_M 49", "Value 49 passed to switch /M out of range.\n"},
        {"_zd 31", "Value 31 passed to switch /zd out of range.\n"},  // November
        {"_zm 13", "Value 13 passed to switch /zm out of range.\n"},
        {"_zy 20001", "Value 20001 passed to switch /zy out of range.\n"},
        {"_zt 12:60", "Value 12:60 passed to switch /zt out of range.\n"},
        {"_zt 24", "Value 24 passed to switch /zt out of range.\n"},
        {"_z 25", "Value 25 passed to switch /z out of range.\n"},
        {"_z0 -25", "Value -25 passed to switch /z0 out of range.\n"},
        {"_zl 181 0", "Value 181 passed to switch /zl out of range.\n"},
        {"_zl 0 91", "Value 91 passed to switch /zl out of range.\n"},
        {"_zl 0 89.9N", "Value 89.9N passed to switch /zl out of range.\n"},
        {"_q 2 30 2000 12:00", "Value 30 passed to switch /q out of range.\n"},
        {"_q 2 29 1900 12:00", "Value 29 passed to switch /q out of range.\n"},
        {"_qd 1 1 20001", "Value 20001 passed to switch /qd out of range.\n"},
        {"_qa 1 1 2000 0 25 0 0", "Value 25 passed to switch /qa out of range.\n"},
        {"_qa 1 1 2000 0 0 200W 0", "Value 200W passed to switch /qa out of range.\n"},
        {"_qb 1 1 2000 0 30 0 0 0", "Value 30 passed to switch /qb out of range.\n"},
        {"_qj 1e12", "Value 1e12 passed to switch /q out of range.\n"},
        {"_F 1 Pis 30", "Value 360 passed to switch /F out of range.\n"},
        {"_F 1 13 0", "Value 13 passed to switch /F out of range.\n"},
        {"_F 116 1 0", "Value 116 passed to switch /F out of range.\n"},
        {"_s 361", "Value 361 passed to switch /s out of range.\n"},
        {"_pd 0", "Value 0 passed to switch /pd out of range.\n"},
        {"_pd abc", "Value abc passed to switch /pd out of range.\n"},
        {"_RA 6", "Value 6 passed to switch /RA out of range.\n"},  // 5 aspects in use
        {"_R 116", "Value 116 passed to switch /R out of range.\n"},
        {"_dY 0", "Value 0 passed to switch /dY out of range.\n"},
        {"_EY 0", "Value 0 passed to switch /EY out of range.\n"},
        {"_t 13 2000", "Value 13 passed to switch /t out of range.\n"},
        {"_tY 2000 0", "Value 0 passed to switch /t out of range.\n"},
        {"_T 2 30 2000", "Value 30 passed to switch /T out of range.\n"},
        {"-p 2 30 2001", "Value 30 passed to switch /p out of range.\n"},
        {"_dp 0 2001", "Value 0 passed to switch /dp out of range.\n"},
        {"_Ao 19 1", "Value 19 passed to switch /A out of range.\n"},
        {"_Am 42 1", "Value 42 passed to switch /A out of range.\n"},
        {"_Ao 1 361", "Value 361 passed to switch /A out of range.\n"},
        {"-rc0 a b -1 2", "Value -1 passed to switch /r out of range.\n"},
        {"_+y 99999", "Value 99999 passed to switch /+y out of range.\n"},
        {"_L 8", nullptr},
        {"_c 14", nullptr},
        {"_h 41", nullptr},
        {"_x 30000", nullptr},
        {"_A 18", nullptr},
        {"_zt 23:59", nullptr},
        {"_F 1 Pis 29.59", nullptr},
    };
    // Dates are checked against the real length of the month, so February 29 fails for 1900, which
    // is not a leap year, while a later test accepts it for 2000.
    expect_results(cases);
}

// One line carries nine switches, each taking its own value, so a switch that took too many or too
// few items would upset the ones after it. Names and numbers are interchangeable: koch becomes
// system 1, Squ becomes aspect 3 and Jupiter becomes object 6.
TEST_F(Switches, AcceptedValuesLandInTheirFields) {
    EXPECT_EQ(run("_c koch _A Squ _w 6 _L 8 _d 96 _x 5 _I 120 _P 30 _h Jupiter"), 1);
    EXPECT_EQ(settings.house_system, 1);
    EXPECT_EQ(settings.aspect_count, 3);
    EXPECT_EQ(settings.wheel_rows, 6);
    EXPECT_EQ(settings.astro_graph_step, 8);
    EXPECT_EQ(settings.day_divisions, 96);
    EXPECT_EQ(settings.harmonic, 5);
    EXPECT_EQ(settings.text_columns, 120);
    EXPECT_EQ(settings.parts_count, 30);
    EXPECT_EQ(settings.center_object, 6);
    // Placidus is not found by name and reads as system 0.
    EXPECT_EQ(run("_c Placidus"), 1);
    EXPECT_EQ(settings.house_system, 0);

    // The first value of each of these picks the table entry and the second is stored there.
    // Aspects and objects may be given by name or number, so Tri reaches entry 4 and Moon entry 2.
    EXPECT_EQ(run("_Ao Tri 8.5 _Aa 5 61 _Am Sun 10 _Ad Moon 2 _An 3 Quadrate _AA 3 Qdr"), 1);
    EXPECT_DOUBLE_EQ(aspect_orb[4], 8.5);
    EXPECT_DOUBLE_EQ(aspect_angle[5], 61.0);
    EXPECT_DOUBLE_EQ(object_max_orb[1], 10.0);
    EXPECT_DOUBLE_EQ(object_orb_add[2], 2.0);
    EXPECT_EQ(aspect_name[3], "Quadrate");
    EXPECT_EQ(aspect_abbrev[3], "Qdr");

    // A 0 after _s is an offset only when it starts with a digit.
    EXPECT_EQ(run(":s 0 =s 24.5"), 1);
    EXPECT_EQ(settings.sidereal, 1);
    EXPECT_DOUBLE_EQ(settings.zodiac_offset, 24.5);
    EXPECT_EQ(run("_sh"), 1);
    EXPECT_EQ(settings.position_format, 1);

    EXPECT_EQ(run("_Ia 60"), 1);
    EXPECT_EQ(settings.interpret_kind, 1);
    EXPECT_EQ(settings.interpret, 1);
    EXPECT_EQ(run("=Pn0"), 1);
    // The field holds the letter itself rather than a code, and the 0 after it sets the separate
    // reversed flag.
    EXPECT_EQ(settings.parts_mode, 'n');
    EXPECT_EQ(settings.parts_reversed, 1);
    EXPECT_EQ(run("_Ub"), 1);
    EXPECT_EQ(settings.stars_mode, 'b');
    EXPECT_EQ(run("=k"), 1);
    EXPECT_EQ(settings.ansi_level, 1);
    EXPECT_EQ(settings.special_chars, 1);
    EXPECT_EQ(run("_k1"), 1);
    // The digit raises the level to 2 even under the '_' prefix, so the prefix does not turn the
    // colours off when a digit follows.
    EXPECT_EQ(settings.ansi_level, 2);
    // A minus sign does not make an item a switch while a value is still due: -1.5 is taken by
    // _pd. The next item, -1, is then read as a switch and takes Mars, which is object 5.
    EXPECT_EQ(run("_pd -1.5 -1 Mars"), 1);
    EXPECT_DOUBLE_EQ(settings.progression_days, -1.5);
    EXPECT_EQ(settings.object_on_angle, 5);
    EXPECT_EQ(run("-2"), 1);
    // No object follows the switch here, and the field gets -1, where -1 Mars stored a positive 5.
    EXPECT_EQ(settings.object_on_angle, -1);
}

// Several switches may stand alone or take a value, and have to look at the next item before
// taking it. If they took it blindly, they would swallow the following switch.
TEST_F(Switches, OptionalArgumentsAreTakenOnlyWhenNonzeroNumbers) {
    // The item after _d is a switch, not a step.
    EXPECT_EQ(run("=d =C"), 1);
    EXPECT_EQ(settings.show_day_search, 1);
    // 48 is the value the reset leaves, which shows that =C was not read as a step count.
    EXPECT_EQ(settings.day_divisions, 48);
    EXPECT_EQ(settings.include_cusps, 1);
    // "0" is left for the next round, where it is the _0 switch with no letters.
    EXPECT_EQ(run("=w 0"), 1);
    EXPECT_EQ(settings.wheel_rows, 4);
    // _h alone: the prefix decides between geocentric and heliocentric.
    EXPECT_EQ(run("-h"), 1);
    // The center follows the same prefix rule as the flags, with 0 and 1 as its two states: '-'
    // goes from 0 to 1 and back, '=' gives 1 and '_' gives 0.
    EXPECT_EQ(settings.center_object, 1);
    EXPECT_EQ(run("-h"), 1);
    EXPECT_EQ(settings.center_object, 0);
    EXPECT_EQ(run("=h"), 1);
    EXPECT_EQ(settings.center_object, 1);
    EXPECT_EQ(run("_h"), 1);
    EXPECT_EQ(settings.center_object, 0);
}

// The second column is the name the message uses, which may be shorter than what was typed: _M0 1
// is reported as /M and _EY as /E, but _dY and _qb keep their letters. The text has no newline at
// its end, unlike that of a range error.
TEST_F(Switches, TooFewOptions) {
    const char* cases[][2] = {
        {"_c", "/c"},          {"_zl 122W20", "/zl"},
        {"_q 1 1 2000", "/q"}, {"_qb 1 1 2000 0 0 0 0", "/qb"},
        {"_M0 1", "/M"},       {"_M", "/M"},
        {"_EY", "/E"},         {"_dY", "/dY"},
        {"_i", "/i"},          {"-r a", "/r"},
        {"_Ao 1", "/A"},       {"_F 1 2", "/F"},
        {"_t 1", "/t"},        {"_T 1 1", "/T"},
        {"_dp 1", "/dp"},      {"_zi name", "/zi"},
        {"_os", "/os"},        {">", "/>"},
        {"-p 1 1", "/p"},      {"_x", "/x"},
        {"_A", "/A"},
    };
    for (auto& c : cases) {
        reset_all();
        EXPECT_EQ(run(c[0]), 0) << c[0];
        EXPECT_EQ(last_message(), error(std::string("Too few options to switch ") + c[1])) << c[0];
    }
}

// The rows cover unknown first letters, known switches with an unknown letter after them, words
// without a prefix, and bytes above 0x7f, which are negative where char is signed.
TEST_F(Switches, UnknownSwitches) {
    const char* cases[] = {"~x",  "_{",  "N",   "_vx", "_Hq", "Sun",   "_qx 1", "_zq",
                           "_U9", "_Ra", "_tq", "_nx", "_Yw", "_Wx 1", "_Xq",   "\xe9t\xe9"};
    for (const char* item : cases) {
        reset_all();
        boxes.messages.clear();
        EXPECT_EQ(run(item), 0) << item;
        // The message quotes the item as typed, prefix included, but not the items after it: _qx 1
        // is quoted as _qx. When there is no space find returns npos, and substr then yields the
        // whole text.
        std::string typed = std::string(item).substr(0, std::string(item).find(' '));
        EXPECT_EQ(last_message(), error("Unknown switch '" + typed + "'")) << item;
    }
}

// Once denied, a file switch ends the line with -1 and =X ends it with 0. The =C at the end of
// each row is the probe: the cusps stay off because the line stopped before reaching it.
TEST_F(Switches, DenyFlagsRefuseAndStopTheLine) {
    EXPECT_EQ(run("_0oiqX"), 1);
    // One _0 with four letters sets four flags, although '_' clears a flag elsewhere. The sum is 4
    // when each of them is set.
    EXPECT_EQ(settings.deny_file_output + settings.deny_file_input + settings.deny_exit +
                  settings.deny_graphics,
              4);
    struct Case {
        const char* line;
        int result;
        const char* name;
    } cases[] = {
        {"_o out.dat =C", -1, "/o"}, {"_o0 out.dat =C", -1, "/o0"}, {"_os out.txt =C", -1, "/os"},
        {"> out.txt =C", -1, "/>"},  {"_i chart.dat =C", -1, "/i"}, {"_i2 chart.dat =C", -1, "/i"},
        {"-r a b =C", -1, "/r"},     {"_y a =C", -1, "/y"},         {"=X =C", 0, "/X"},
    };
    for (const Case& c : cases) {
        // The messages are cleared but the records are not reset, because the loop relies on the
        // deny flags set by the first line of the test.
        boxes.messages.clear();
        EXPECT_EQ(run(c.line), c.result) << c.line;
        EXPECT_EQ(last_message(),
                  error(std::string("The switch ") + c.name + " is not allowed now.\n"))
            << c.line;
        EXPECT_EQ(settings.include_cusps, 0) << c.line;
    }
    EXPECT_TRUE(run_state.output_file_name.empty());
    // =X is denied before it takes effect, so the graphics flag stays off.
    EXPECT_EQ(settings.graphics, 0);
    // Nothing clears the deny flags; exit is refused with a beep and the line goes on.
    EXPECT_EQ(run("_0 . =C"), 1);
    EXPECT_EQ(settings.deny_exit, 1);
    EXPECT_EQ(settings.include_cusps, 1);
}

// In chart file mode a refused switch also gives -1, but the line goes on, unlike under the deny
// flags. That lets a chart file with one unwelcome switch still deliver its other data.
TEST_F(Switches, ChartFilesCannotWriteFilesRunCommandsOrExit) {
    struct Case {
        const char* line;
        const char* name;
    } cases[] = {
        {"_o v =C", "/o"},     {"_o0 v =C", "/o0"}, {"_os v =C", "/os"},
        {"> v =C", "/>"},      {". =C", "/."},      {"_W 40044 =C", "/W"},
        {"_WM 1 v =C", "/WM"}, {"_Xo v =C", "/Xo"}, {"_Xb =C", "/Xb"},
        {"_Xp0 =C", "/Xp0"},   {"_XM =C", "/XM"},   {"=M0 1 \"_o v\" _M 1 =C", "/M0"},
    };
    for (const Case& c : cases) {
        reset_all();
        boxes.messages.clear();
        // Set after reset_all, so the line runs in chart file mode whatever value the reset
        // leaves.
        chart_file_mode = 1;
        EXPECT_EQ(run(c.line), -1) << c.line;
        EXPECT_EQ(last_message(),
                  error(std::string("The switch ") + c.name + " is not allowed now.\n"))
            << c.line;
        // The refused switch's file name is not taken as a switch; the rest still runs.
        EXPECT_EQ(settings.show_positions, 0) << c.line;
        EXPECT_EQ(settings.include_cusps, 1) << c.line;
        // In the last row the refused _M0 must skip its quoted text too, and the _M 1 after it
        // must not run that text, which would ask for a chart file to be written.
        EXPECT_EQ(settings.write_chart_file, 0) << c.line;
        EXPECT_TRUE(run_state.output_file_name.empty()) << c.line;
        EXPECT_TRUE(run_state.chart_file_name.empty()) << c.line;
        EXPECT_EQ(settings.graphics, 0) << c.line;
    }
    // Chart data and options are honoured.
    reset_all();
    // The mode is set again here because the reset above comes after the loop's last use of it.
    chart_file_mode = 1;
    EXPECT_EQ(
        run("_qb Jan 2 2003 4:05pm DT +8:00 122:20W 47:36N \"_zi\" \"A name\" \"A place\" =C"), 1);
    EXPECT_EQ(chart_current.year, 2003);
    EXPECT_EQ(chart_current.name, "A name");
    EXPECT_EQ(settings.include_cusps, 1);
}

// The two chart outputs share one name field, as do the two text outputs, so a later switch
// replaces the name given by an earlier one. The write flags are separate, and =o0 sets its own.
TEST_F(Switches, FileSwitchesWithoutRefusal) {
    EXPECT_EQ(run("-o chart.dat"), 1);
    EXPECT_EQ(settings.write_chart_file, 1);
    EXPECT_EQ(run_state.chart_file_name, "chart.dat");
    EXPECT_EQ(run("=o0 pos.dat"), 1);
    EXPECT_EQ(settings.write_positions_file, 1);
    EXPECT_EQ(run_state.chart_file_name, "pos.dat");
    EXPECT_EQ(run("_os out.txt"), 1);
    EXPECT_EQ(run_state.output_file_name, "out.txt");
    EXPECT_EQ(run("> other.txt"), 1);
    EXPECT_EQ(run_state.output_file_name, "other.txt");
}

// The shorter date forms fill in the rest: _qd gives noon, _qm the first of the month at 0:00 and
// _qy January 1 at 0:00. Each run works on the chart left by the one before, so the order of these
// checks matters.
TEST_F(Switches, ChartData) {
    EXPECT_EQ(run("_qd 12 31 1999"), 1);
    EXPECT_EQ(run_state.have_chart, 1);
    EXPECT_EQ(chart_current.month, 12);
    EXPECT_EQ(chart_current.day, 31);
    EXPECT_EQ(chart_current.year, 1999);
    EXPECT_DOUBLE_EQ(chart_current.time, 12.0);
    EXPECT_DOUBLE_EQ(chart_current.zone, settings.default_zone);
    EXPECT_DOUBLE_EQ(chart_current.longitude, settings.default_longitude);

    EXPECT_EQ(run("_qm Feb 2000"), 1);
    EXPECT_EQ(chart_current.month, 2);
    EXPECT_EQ(chart_current.day, 1);
    EXPECT_DOUBLE_EQ(chart_current.time, 0.0);

    EXPECT_EQ(run("_qy 44BC"), 1);
    EXPECT_EQ(chart_current.month, 1);
    EXPECT_EQ(chart_current.day, 1);
    // Years are counted with a year 0, which stands for 1 BC, so 44BC is stored as 1 - 44 = -43.
    EXPECT_EQ(chart_current.year, -43);

    EXPECT_EQ(run("_q 7 4 1776 2:30pm"), 1);
    // Times are kept as hours with the minutes in the two decimals, so 2:30pm is 14.30 and not
    // 14.5. Code that does arithmetic on this field has to convert it first.
    EXPECT_NEAR(chart_current.time, 14.30, 1e-12);
    EXPECT_EQ(run("_q 7 4 1776 12:15am"), 1);
    EXPECT_NEAR(chart_current.time, 0.15, 1e-12);

    EXPECT_EQ(run("_qa 1 1 2000 noon EST 122W20 47N36"), 1);
    // Zones and longitudes count west as positive: EST is 5 and 122W20 is 122.20, with minutes
    // again in the decimals. East is negative, as the IST line below shows with -5.30 and -77.13.
    EXPECT_DOUBLE_EQ(chart_current.zone, 5.0);
    EXPECT_DOUBLE_EQ(chart_current.daylight, 0.0);
    EXPECT_DOUBLE_EQ(chart_current.longitude, 122.20);
    EXPECT_DOUBLE_EQ(chart_current.latitude, 47.36);

    EXPECT_EQ(run("_qb 6 21 1985 6:00 DT IST 77E13 28N36"), 1);
    EXPECT_DOUBLE_EQ(chart_current.daylight, 1.0);
    EXPECT_DOUBLE_EQ(chart_current.zone, -5.30);
    EXPECT_DOUBLE_EQ(chart_current.longitude, -77.13);

    EXPECT_EQ(run("_qj 2451545.25"), 1);
    EXPECT_EQ(chart_current.month, 1);
    EXPECT_EQ(chart_current.day, 1);
    EXPECT_EQ(chart_current.year, 2000);
    // A Julian day begins at noon, so 2451545.0 is noon on January 1, 2000 and the extra .25 adds
    // six hours. The chart is set to zone 0 to match, since the day number is in Greenwich time.
    EXPECT_NEAR(chart_current.time, 18.0, 1e-9);
    EXPECT_DOUBLE_EQ(chart_current.zone, 0.0);
    EXPECT_DOUBLE_EQ(run_state.julian_day, 2451545.25);

    EXPECT_EQ(run("_zl 122W20 47N36"), 1);
    // _zl changes the defaults and the current chart together, so the place also serves charts
    // cast later.
    EXPECT_DOUBLE_EQ(settings.default_longitude, 122.20);
    EXPECT_DOUBLE_EQ(settings.default_latitude, 47.36);
    EXPECT_DOUBLE_EQ(chart_current.latitude, 47.36);

    EXPECT_EQ(run("_zt 23:59 _zm 3 _zd 31 _zy 1066 _zi \"New York\" \"Big Apple, NY\""), 1);
    EXPECT_DOUBLE_EQ(chart_current.time, 23.59);
    EXPECT_EQ(chart_current.month, 3);
    EXPECT_EQ(chart_current.day, 31);
    EXPECT_EQ(chart_current.year, 1066);
    EXPECT_EQ(chart_current.name, "New York");
    EXPECT_EQ(chart_current.location, "Big Apple, NY");
    // A chart given by values starts without the previous chart's names.
    EXPECT_EQ(run("_qy 2000"), 1);
    EXPECT_EQ(chart_current.name, "");
}

// Without a value _z takes one hour off the zone each time, so three uses take off three. With a
// value it sets the zone of the chart and the default alike.
TEST_F(Switches, ZoneAndDaylight) {
    double zone = chart_current.zone;
    EXPECT_EQ(run("_z"), 1);
    EXPECT_DOUBLE_EQ(chart_current.zone, zone - 1.0);
    EXPECT_EQ(run("_z _z"), 1);
    EXPECT_DOUBLE_EQ(chart_current.zone, zone - 3.0);
    EXPECT_EQ(run("_z PST"), 1);
    EXPECT_DOUBLE_EQ(chart_current.zone, 8.0);
    EXPECT_DOUBLE_EQ(settings.default_zone, 8.0);
    EXPECT_EQ(run("_z 0"), 1);  // Greenwich is a zone, not a missing one
    EXPECT_DOUBLE_EQ(settings.default_zone, 0.0);
    EXPECT_EQ(run("_z0 1"), 1);
    EXPECT_DOUBLE_EQ(settings.default_daylight, 1.0);
    EXPECT_DOUBLE_EQ(chart_current.daylight, 1.0);
    // _z0 without a value follows the prefix rule: '-' toggles the 1 set above back to 0, and '='
    // sets it again.
    EXPECT_EQ(run("-z0"), 1);
    EXPECT_DOUBLE_EQ(settings.default_daylight, 0.0);
    EXPECT_EQ(run("=z0"), 1);
    EXPECT_DOUBLE_EQ(chart_current.daylight, 1.0);
}

// The present moment cannot be compared exactly, so the year is checked against a lower bound. The
// y narrows the moment to January 1 at 0:00 of the current year.
TEST_F(Switches, NowAndTheSpecialChartNames) {
    EXPECT_EQ(run("_ny"), 1);
    EXPECT_EQ(run_state.have_chart, 1);
    EXPECT_EQ(chart_current.month, 1);
    EXPECT_EQ(chart_current.day, 1);
    EXPECT_DOUBLE_EQ(chart_current.time, 0.0);
    EXPECT_GE(chart_current.year, 2024);
    EXPECT_DOUBLE_EQ(chart_current.zone, settings.default_zone);
    EXPECT_DOUBLE_EQ(chart_current.latitude, settings.default_latitude);

    ChartInfo before = chart_current;
    EXPECT_EQ(run("_i nul"), 1);
    EXPECT_EQ(chart_current.year, before.year);
    // The names nul, set and now stand for charts held in the program, so no file is read: nul
    // leaves the current chart as it is and set brings in the stored one, which is of 1998 after a
    // reset.
    EXPECT_EQ(run("_i set"), 1);
    EXPECT_EQ(chart_current.year, 1998);
    EXPECT_EQ(chart_current.day, 21);
    EXPECT_EQ(run("_i2 now"), 1);
    // now went to slot 2, while the current chart still holds what _i set put there.
    EXPECT_EQ(chart_current.year, 1998);
    EXPECT_GE(chart_slot2.year, 2024);
    // _i2 to _i4 read into the current chart and file the result in the
    // slot: "nul" files the current chart itself.
    EXPECT_EQ(run("_i4 nul"), 1);
    EXPECT_EQ(chart_slot4, chart_current);
    // A chart file that cannot be read stops the line.
    EXPECT_EQ(run("_i no-such-chart.dat =C"), 0);
    // The capture counts errors over the whole test, so 1 also shows that none of the lines above
    // raised one.
    EXPECT_EQ(boxes.errors, 1);
    EXPECT_EQ(settings.include_cusps, 0);
}

TEST_F(Switches, RelationshipSelectors) {
    // A year that no other chart here has makes it plain where the set chart ends up: the first
    // name fills the current chart and the second fills slot 2.
    chart_set.year = 1950;
    EXPECT_EQ(run("_qy 2001 -r set nul"), 1);
    EXPECT_EQ(settings.relationship, 1);
    EXPECT_EQ(chart_current.year, 1950);
    EXPECT_EQ(chart_slot2.year, 1991);  // nul leaves the slot as it was
    EXPECT_EQ(run("_qy 2001 -rc0 nul set 3 1"), 1);
    EXPECT_EQ(settings.relationship, 2);
    EXPECT_EQ(chart_current.year, 2001);
    EXPECT_EQ(chart_slot2.year, 1950);
    EXPECT_EQ(settings.ratio1, 3);
    EXPECT_EQ(settings.ratio2, 1);
    EXPECT_EQ(run("-rm0 nul nul 2 2"), 1);
    // Equal ratios of 2 and 2 end as 1 and 1, replacing the 3 and 1 left by the line before.
    EXPECT_EQ(settings.ratio1, 1);
    EXPECT_EQ(settings.ratio2, 1);
    EXPECT_EQ(run("-rp0 nul nul"), 1);
    EXPECT_EQ(settings.relationship, -5);
    EXPECT_EQ(settings.solar_arc, 1);
    struct Case {
        const char* line;
        int relationship;
    } cases[] = {{"-rm nul nul", 3},  {"-rd nul nul", 4}, {"-rb nul nul", 5}, {"-r0 nul nul", -1},
                 {"-rt nul nul", -4}, {"_r1", 0},         {"_r2", -1},        {"_r3", -2},
                 {"_r4", -3},         {"-y nul", -1},     {"-yd nul", 4},     {"-yb nul", 5},
                 {"-yt nul", -4},     {"-yp0 nul", -5}};
    for (const Case& c : cases) {
        // No row expects 99, so a switch that leaves the field alone is caught. Without it,
        // neighbouring rows that expect the same code would hide the failure.
        settings.relationship = 99;
        EXPECT_EQ(run(c.line), 1) << c.line;
        EXPECT_EQ(settings.relationship, c.relationship) << c.line;
    }
    EXPECT_GE(chart_slot2.year, 2024);  // _y puts the present moment in slot 2
    // With the clear prefix _r only clears the relationship and reads nothing.
    settings.relationship = 1;
    EXPECT_EQ(run("_r"), 1);
    EXPECT_EQ(settings.relationship, 0);
    // A failed read stops the line and changes no chart.
    ChartInfo slot2 = chart_slot2;
    EXPECT_EQ(run("-r nul missing.dat =C"), 0);
    EXPECT_EQ(settings.include_cusps, 0);
    EXPECT_EQ(chart_slot2.year, slot2.year);
}

// The steps build on one another without a reset, so each expected value depends on the lines
// before it. In the table 1 means restricted and 0 means shown.
TEST_F(Switches, Restrictions) {
    EXPECT_EQ(run("-R"), 1);
    for (int i : {11, 12, 13, 14, 15, 17, 18, 19, 20}) EXPECT_EQ(restrict[i], 1) << i;
    EXPECT_EQ(restrict[16], 0);  // the node stays
    EXPECT_EQ(run("=R Sun Lil 42"), 1);
    EXPECT_EQ(restrict[1], 1);
    EXPECT_EQ(restrict[42], 1);
    EXPECT_EQ(restrict[11], 1);  // listed objects only: the minor group is untouched
    EXPECT_EQ(run("-R0 moon"), 1);
    // With the 0 the switch restricts the whole table and frees the listed objects. Entry 115 is
    // checked because it is the last object number that the switches accept.
    EXPECT_EQ(restrict[2], 0);
    EXPECT_EQ(restrict[3], 1);
    EXPECT_EQ(restrict[115], 1);
    EXPECT_EQ(run("_R1"), 1);
    // _R1 does more than free the objects: it also turns on the stars, the cusps and the uranians,
    // which would otherwise stay out of the charts.
    EXPECT_EQ(restrict[3], 0);
    EXPECT_EQ(settings.stars_mode, 1);
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.include_uranians, 1);
    EXPECT_EQ(run("-RTC"), 1);
    // The T sends the change to the separate table for transits, and the ordinary table keeps its
    // entry.
    EXPECT_EQ(restrict_transit[21], 0);  // restricted initially, now toggled
    EXPECT_EQ(restrict[21], 0);
    EXPECT_EQ(run("-RU -Ru"), 1);
    EXPECT_EQ(restrict[42], 1);
    EXPECT_EQ(restrict[33], 1);
    EXPECT_EQ(run("_RA Squ Tri"), 1);
    // A restricted aspect has no flag of its own. Its orb becomes -180, which no distance from
    // exactness can meet, while aspect 5, which was not listed, keeps its 6.0.
    EXPECT_DOUBLE_EQ(aspect_orb[3], -180.0);
    EXPECT_DOUBLE_EQ(aspect_orb[4], -180.0);
    EXPECT_DOUBLE_EQ(aspect_orb[5], 6.0);
}

TEST_F(Switches, ForcedPositions) {
    EXPECT_EQ(run("_F Sun Leo 15.30"), 1);
    // Leo is the fifth sign and starts at 4 * 30 = 120, and 15.30 means 15 degrees 30 minutes, or
    // 15.5, which makes 135.5. The added 360 keeps a position forced to 0 Aries distinct from a
    // plain 0, as the next check shows.
    EXPECT_DOUBLE_EQ(forced_position[1], 135.5 + 360.0);
    EXPECT_EQ(run("_F asc ari 0"), 1);
    EXPECT_DOUBLE_EQ(forced_position[21], 360.0);
}

// chart_transit carries the target of the searches, and its month doubles as a code: 1 to 12 is a
// month, 0 a whole year and -1 a run of years. Code that reads it must handle the last two before
// using it as a date.
TEST_F(Switches, SearchesAndTheTransitChart) {
    settings.default_zone = 5.0;
    EXPECT_EQ(run("_t Mar 2001"), 1);
    EXPECT_EQ(settings.show_transit_search, 0);  // the clear prefix as typed
    EXPECT_EQ(run("=t Mar 2001"), 1);
    EXPECT_EQ(settings.show_transit_search, 1);
    EXPECT_EQ(chart_transit.month, 3);
    EXPECT_EQ(chart_transit.year, 2001);
    EXPECT_DOUBLE_EQ(chart_transit.zone, 5.0);
    EXPECT_EQ(run("=tp0y 2002"), 1);
    EXPECT_EQ(run_state.progress_search, 1);
    EXPECT_EQ(settings.solar_arc, 1);
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_EQ(run("=tY 2003 4"), 1);
    EXPECT_EQ(chart_transit.month, -1);
    // For a run of years the day field holds the number of years, here 4 starting with 2003.
    EXPECT_EQ(chart_transit.day, 4);
    EXPECT_EQ(run("=tr 5 2003"), 1);
    EXPECT_EQ(run_state.return_search, 1);
    EXPECT_EQ(run("=tyn"), 1);
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_GE(chart_transit.year, 2024);

    EXPECT_EQ(run("=T 2 29 2000"), 1);
    EXPECT_EQ(settings.show_transit_influence, 1);
    EXPECT_EQ(chart_transit.day, 29);

    EXPECT_EQ(run("=dm"), 1);
    EXPECT_EQ(settings.search_long_span, 1);
    EXPECT_EQ(chart_transit.month, 1);
    EXPECT_EQ(run("=dY 3"), 1);
    // =dY keeps its count in span_count and uses month 0, unlike =tY, which uses month -1 and the
    // day field.
    EXPECT_EQ(settings.span_count, 3);
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_EQ(run("=dp 6 2010"), 1);
    EXPECT_EQ(settings.show_day_search, 1);
    // The solar arc flag was set by =tp0y above, so =dp without the 0 has to clear it and not
    // merely leave it alone.
    EXPECT_EQ(settings.solar_arc, 0);
    EXPECT_EQ(chart_transit.month, 6);
    EXPECT_EQ(chart_transit.year, 2010);
    EXPECT_EQ(run("=dpY 2011 2"), 1);
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_EQ(settings.span_count, 2);
    // The solar arc forms, with a month and year or with the present moment.
    EXPECT_EQ(run("=dp0 7 2012"), 1) << last_message();
    EXPECT_EQ(settings.solar_arc, 1);
    EXPECT_EQ(chart_transit.month, 7);
    EXPECT_EQ(chart_transit.year, 2012);
    EXPECT_EQ(run("=dp0yn"), 1) << last_message();
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_GE(chart_transit.year, 2024);
    EXPECT_EQ(run("=dpn"), 1) << last_message();
    EXPECT_EQ(settings.solar_arc, 0);

    EXPECT_EQ(run("=Ey"), 1);
    EXPECT_EQ(settings.span_count, 1);
    EXPECT_EQ(run("_Ey"), 1);
    EXPECT_EQ(settings.span_count, 0);
    EXPECT_EQ(run("=EY 5"), 1);
    EXPECT_EQ(settings.span_count, 5);
}

// Progression needs a target date, kept both in chart_transit and as a day number in run_state.
// The form with n takes the present moment instead, and the 0 chooses solar arc.
TEST_F(Switches, ProgressionOnAndOff) {
    EXPECT_EQ(run("-p 1 1 2000"), 1);
    EXPECT_EQ(settings.progressed, 1);
    EXPECT_EQ(chart_transit.year, 2000);  // where each run takes the target date from
    // Julian day of 1/1/2000 at 0:00 two hours east of Greenwich.
    EXPECT_NEAR(run_state.progression_day, 2451545.0 - 2.0 / 24.0, 1e-9);
    EXPECT_EQ(run("-p0n"), 1);
    EXPECT_EQ(settings.solar_arc, 1);
    // The clear prefix turns progression off and reads no arguments.
    EXPECT_EQ(run("_p =C"), 1);
    EXPECT_EQ(settings.progressed, 0);
    EXPECT_EQ(settings.include_cusps, 1);
}

TEST_F(Switches, DateShifts) {
    EXPECT_EQ(run("_+ _+ 5 _- _-m 2 _+y"), 1);
    // Shifts add up across the line, in days: a month counts as 30 and a year as 365, without
    // regard to the calendar. Here 1 + 5 - 1 - 60 + 365 gives 310.
    EXPECT_EQ(settings.day_offset, 1 + 5 - 1 - 60 + 365);
    // The offset is carried from one run to the next, so it is zeroed by hand before the second
    // part.
    settings.day_offset = 0;
    // A prefix character alone is a shift of one day into the past.
    EXPECT_EQ(run("- = \"\" :"), 1);
    // Of the four items three are lone prefix characters, each worth -1. The empty item adds
    // nothing.
    EXPECT_EQ(settings.day_offset, -3);
}

// Switches act as they are read and nothing is rolled back: =C before the error stays in force,
// the bad _A leaves its old value of 5 and =u after it is not reached.
TEST_F(Switches, ErrorsLeaveEarlierSwitchesDone) {
    EXPECT_EQ(run("=C _A 19 =u"), 0);
    EXPECT_EQ(last_message(), error("Value 19 passed to switch /A out of range.\n"));
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.include_uranians, 0);
    EXPECT_EQ(settings.aspect_count, 5);
}

// A semicolon ends the line with or without a prefix, and so does the @ mark at the head of a
// chart file. This counts as success and raises no message.
TEST_F(Switches, CommentsAndFileMarks) {
    EXPECT_EQ(run("@0102  ; Orrerium chart info."), 1);
    EXPECT_EQ(run("=C ; =u"), 1);
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.include_uranians, 0);
    EXPECT_EQ(run("=u _; =S"), 1);
    EXPECT_EQ(settings.include_uranians, 1);
    EXPECT_EQ(settings.show_space, 0);
    EXPECT_TRUE(boxes.messages.empty());
}

// Item 0 is the program name, as in argv, so the count is one more than the number of words. A
// quote opens an item only at its start: x"y stays whole. A closing quote ends the item, so "a"b
// gives two, and an unclosed quote runs to the end of the line.
TEST_F(Switches, SplittingLines) {
    std::vector<std::string> items;
    std::vector<std::string> want = {"Orrerium", "_zi", "New York", "",
                                     "x\"y",     "a",   "b",        "open end"};
    EXPECT_EQ(split_line("  _zi\t\"New York\" \"\" x\"y \"a\"b \"open end", items), 8);
    EXPECT_EQ(items, want);
    EXPECT_EQ(split_line("=C\r\n=u", items), 2);  // the line ends at the carriage return
    EXPECT_EQ(split_line(nullptr, items), 1);
    EXPECT_EQ(items[0], "Orrerium");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(Switches, ThirtyItemsAtMost) {
    std::string line;
    for (int i = 0; i < 31; i++) line += "_+ ";
    std::vector<std::string> items;
    // 31 is the program name plus the 30 items kept; the last of the 31 typed is dropped.
    EXPECT_EQ(split_line(line.c_str(), items), 31);
    // Comparing the whole list shows that the warning comes once, however many items are dropped.
    EXPECT_EQ(boxes.messages,
              std::vector<std::string>{"Orrerium Warning|Too many items - rest of line ignored."});
    EXPECT_EQ(run(line), 1);
    // Each item kept shifts the date by a day, so 30 shows that the shortened line is still
    // carried out.
    EXPECT_EQ(settings.day_offset, 30);
}

TEST_F(Switches, MacrosNestAndStopAtTheDepthLimit) {
    // Macro 1 refers to macro 2 before that one is defined. This works because the text is stored
    // as written and is split and looked up when the macro runs.
    EXPECT_EQ(run("_M0 1 \"=C _M 2\" _M0 2 =u"), 1);
    EXPECT_EQ(macro_text[1], "=C _M 2");
    EXPECT_EQ(run("_M 1"), 1);
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.include_uranians, 1);
    EXPECT_EQ(run("_M 48"), 1);  // an empty macro does nothing

    // A macro that calls itself: one error, no crash, and the line stops.
    EXPECT_EQ(run("_M0 3 \"_+ _M 3\""), 1);
    boxes.messages.clear();
    EXPECT_EQ(run("_M 3 =S"), 0);
    // The error is raised at the deepest level and the failure passes up through the others
    // without further messages. It also stops the typed line, so =S does not run.
    EXPECT_EQ(boxes.messages, std::vector<std::string>{
                                  error("Macros and command files are nested more than 16 deep.")});
    EXPECT_EQ(settings.day_offset, 15);  // levels 2..16 each shifted a day
    EXPECT_EQ(settings.show_space, 0);
}

// A line starts from a copy of chart_main in chart_current and hands the result back when it is
// done. The differing years show the direction: 1950 in chart_current is overwritten by 1900.
TEST_F(Switches, RunnerStartsFromTheDisplayedChart) {
    EXPECT_EQ(run_command_line(nullptr), 1);
    chart_main = chart_current;
    chart_main.year = 1900;
    chart_current.year = 1950;
    // Cleared first so that the check below can tell that the run asked for a new casting.
    window_state.recast = 0;
    EXPECT_EQ(run("=C"), 1);
    EXPECT_EQ(chart_current.year, 1900);
    EXPECT_EQ(window_state.recast, 1);
    EXPECT_EQ(run("_zy 1901"), 1);
    EXPECT_EQ(chart_main.year, 1901);
    // A macro inside a line works on that line's chart.
    macro_text[1] = "_zd 2";
    EXPECT_EQ(run("_zy 1902 _M 1"), 1);
    // Both changes survive: the year set by the line and the day set by the macro. A macro that
    // began again from chart_main would lose the 1902 that had not yet been handed back.
    EXPECT_EQ(chart_main.year, 1902);
    EXPECT_EQ(chart_main.day, 2);
    // The program's own items are never re-split.
    EXPECT_EQ(run_command_items({"orrerium", "_zi", "Two words", "A, B"}), 1);
    // Items that come already split keep their spaces and commas, and the first is passed over as
    // the program name. An empty list, tried last, is accepted too.
    EXPECT_EQ(chart_main.name, "Two words");
    EXPECT_EQ(chart_main.location, "A, B");
    EXPECT_EQ(run_command_items({}), 1);
}

// The inputs are empty quotes, lone prefixes, infinities and NaN, numbers at and beyond the limits
// of int and double, very long words and odd bytes. The particular result is left open, but it has
// to be one of the three known codes.
TEST_F(Switches, MalformedInputNeverCrashes) {
    std::string huge(5000, 'x');
    std::vector<std::string> lines = {
        "",
        " ",
        "\"",
        "\"\"",
        "-",
        "=",
        "_",
        "/",
        ":",
        ";",
        "@",
        ">",
        "_qj nan",
        "_qj -inf",
        "_qj 1e308",
        "_zl nan nan",
        "_F 1 1 inf",
        "_F 1 1 -1e308",
        "_z nan",
        "_z0 1e400",
        "_s 1e400",
        "_pd nan",
        "_+ 2147483647",
        "_-y 2147483647",
        "_x 99999999999999999999",
        "_M 2147483648",
        "_h -2147483648",
        "_R -1",
        "_A -1",
        "_c 2147483647",
        "_dY 2147483647",
        "_tY 2000 2147483647",
        "_zd -5",
        "_q 0 0 0 0",
        "_qb a b c d e f g h",
        "-rc0 nul nul 0 0",
        "=" + huge,
        "_zi " + huge + " " + huge,
        "_M0 1 " + huge,
        "\x01\x02",
        "\t\t",
        "_Yz",
        "_X",
        "_W",
        "=\xff",
        "_\x80",
    };
    for (const std::string& line : lines) {
        reset_all();
        // The count is noted before the run because it grows over the whole loop. A result of 0
        // must come with at least one new error, so a line cannot fail silently.
        int errors = boxes.errors;
        int result = run(line);
        EXPECT_TRUE(result == 1 || result == 0 || result == -1) << line;
        if (result == 0) {
            EXPECT_GT(boxes.errors, errors) << line;
        }
    }
}

}  // namespace

namespace {

// Graphics differ from the plain flags: '-' and no prefix turn them on and leave them on, where -C
// would toggle. '_' turns them off and ':' keeps the old value. This test does not use the
// fixture, so it resets the records and captures messages itself.
TEST(GraphicsSwitch, PrefixSetsGraphicsWhenTheFamilySucceeds) {
    reset_all();
    MessageCapture boxes;
    struct Case {
        const char* line;
        int before, after;
    } cases[] = {{"=X", 0, 1}, {"-X", 0, 1}, {"-X", 1, 1}, {"X", 1, 1},
                 {"_X", 1, 0}, {":X", 0, 0}, {":X", 1, 1}};
    for (const Case& c : cases) {
        settings.graphics = c.before;
        EXPECT_EQ(run_command_line(c.line), 1) << c.line;
        EXPECT_EQ(settings.graphics, c.after) << c.line << " from " << c.before;
    }
    EXPECT_TRUE(boxes.messages.empty());
    // The last row leaves graphics turned on, and without this reset the flag would carry over
    // into later tests.
    reset_all();
}

}  // namespace

// The fields of a chart given by its values are read whole: anything after
// the number is an error naming the field, the switch as typed and the
// value as written; the forms users write still read.
TEST_F(Switches, ChartFieldsWithTrailingCharactersAreErrors) {
    // Text that does not read as the field gives "is not a ...", whereas a well-formed value
    // outside the limits gives the range message seen earlier. Infinite, NaN and huge values such
    // as 1e308 count as not readable. The wording follows the switch: the zone is a time zone for
    // _qb and a time offset for _z.
    const LineResult cases[] = {  // a null message: accepted
        {"_qb 11 19 1971x 11:01am ST -8:00 122:20W 47:36N", "Value 1971x passed to switch /qb is not a year."},
        {"_qb 11 19 1e308 11:01am ST -8:00 122:20W 47:36N", "Value 1e308 passed to switch /qb is not a year."},
        {"_qb 11 19 1971 11:01amXYZ ST -8:00 122:20W 47:36N", "Value 11:01amXYZ passed to switch /qb is not a time."},
        {"_qb 11 19 1971 11:01am ST +8:00abc 122:20W 47:36N", "Value +8:00abc passed to switch /qb is not a time zone."},
        {"_qb 11 19 1971 11:01am ST -8:00 122:20Wfoo 47:36N", "Value 122:20Wfoo passed to switch /qb is not a longitude."},
        {"_qb 11 19 1971 11:01am ST -8:00 122:20W 47:36Nx", "Value 47:36Nx passed to switch /qb is not a latitude."},
        {"_qb nan 19 1971 11:01am ST -8:00 122:20W 47:36N", "Value nan passed to switch /qb is not a month."},
        {"_qb 11 19th 1971 11:01am ST -8:00 122:20W 47:36N", "Value 19th passed to switch /qb is not a day."},
        {"_qb 11 19 1971 11:01am Maybe -8:00 122:20W 47:36N", "Value Maybe passed to switch /qb is not a daylight setting."},
        {"_qa 1 1 2000 0 inf 0 0", "Value inf passed to switch /qa is not a time zone."},
        {"_q 11 19 1971 11:01", nullptr},
        {"_qb Nov 19 1971 11:01am ST -8:00 122:20W 47:36N", nullptr},
        {"_qb November 19 44BC 11:01p.m. DT 8 122W20 47N36", nullptr},
        {"_qb 11 19 1971 Noon Yes GMT 0:00E 33:52S", nullptr},
        {"_qb 11 19 1971 11.5 0 -8 -122.20 47.36", nullptr},
        {"_qy 2000", nullptr},
        {"_zl 122:20Wfoo 47:36N", "Value 122:20Wfoo passed to switch /zl is not a longitude."},
        {"_zt 11:01amXYZ", "Value 11:01amXYZ passed to switch /zt is not a time."},
        {"_zy 1971x", "Value 1971x passed to switch /zy is not a year."},
        {"_z +8:00abc", "Value +8:00abc passed to switch /z is not a time offset."},
        {"_zl 122:20W 47:36N _zt 11:01pm _zy 44BC _zm Nov _zd 19 _z -8:00 _z0 1", nullptr},
    };
    // The accepted rows fix the forms that must go on working: month names, 44BC, p.m. with dots,
    // Noon, Yes and GMT as words, and plain signed decimals such as -122.20 for a longitude.
    expect_results(cases);
}
