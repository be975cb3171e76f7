/*
 * Feeds whole command lines through run_command_line and compares the global settings records,
 * text tables and captured message boxes with what each switch should leave there. The tests are
 * table driven: a row holds a line and the value or message it must give, and reset_all puts the
 * globals back before each row so that rows stay independent. One group of tests covers accepted
 * values, the other refusals, where the return value is 0 and the report must match to the letter.
 * The two tables are best read together, since many refused values lie one step beyond an accepted
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "astro/formulas.h"
#include "astro/records_adapter.h"
#include "app/reset.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "core/graphics_settings.h"
#include "interpret/phrase_tables.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

// The switches write to process-wide globals, so the fixture resets them on both sides of a test;
// otherwise a setting left behind could change the result of a later test in the same program. The
// capture is a member, which means it exists before SetUp runs and until after TearDown.
class FamilySwitches : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
    // Hands over the line unsplit, so quoting and the division into items are exercised along with
    // the switches themselves. A return of 1 means that the whole line was accepted.
    int run(const std::string& line) { return run_command_line(line.c_str()); }
    // The test for an empty list is needed because back() on an empty vector is undefined.
    // Messages are recorded as a title, a bar and the text, for example "Orrerium Error|Too few
    // options to switch /YR".
    std::string last_message() const { return boxes.messages.empty() ? "" : boxes.messages.back(); }
    MessageCapture boxes;
};

using Getter = std::function<double()>;

// Every switch of the families sets the option it names.
TEST_F(FamilySwitches, EachSwitchSetsItsField) {
    // The lambdas in the table name g without capturing it. That compiles only because g is a
    // reference bound directly to an object of static storage; bound to a local object, it would
    // have to be captured.
    GraphicsSettings& g = graphics_settings;
    // A row may carry several switches, as "=Xp =Xo pic.png" does: the file name alone would
    // select bitmap output, but the PostScript choice made first stands, giving 2 * 10 + 0 = 20.
    // Switches over a range take the first and last index and then one value per element, so "-Yj
    // 1 2 31 32" puts 32 in element 2. The forms without a range, such as "-Yj0 1 2 3 4", fill
    // their table from index 0, which is why element 3 holds 4.
    struct Case {
        const char* line;
        // A function rather than a value, because the field must be read after the line has run.
        // The double result lets flags, counts, characters and orbs share one table.
        Getter field;
        // Rows that check several fields pack them into one number by weights. "-YJ Mars Lib Sco"
        // expects ruler 5 of sign 7, rulership 7 and co-rulership 8: 5 * 1000 + 7 * 100 + 8 =
        // 5708. "-YR 5 6 1 7" expects 1 + 2 * 1 = 3, which shows that the flag 7 is stored as 1.
        // "-YkC 16 17 18 -30" expects 0 * 1000 + 1 * 100 + 2 = 102, since -30 modulo 16 is 2. When
        // adding a row, choose weights that keep the fields apart.
        double expected;
    } cases[] = {
        {"=Y8", [] { return settings.clip_text; }, 1},
        {"=YC", [] { return settings.smart_cusps; }, 1},
        {"=Yc", [] { return settings.cusps_as_houses; }, 1},
        {"=Yd", [] { return settings.european_date; }, 1},
        {"=Yt", [] { return settings.european_time; }, 1},
        {"=Yn", [] { return settings.true_node; }, 1},
        {"=Yo", [] { return settings.old_style_files; }, 1},
        {"=YH", [] { return settings.circumpolar_flip; }, 1},
        {"=Ym", [] { return settings.month_alternate; }, 1},
        {"=YU", [] { return settings.star_restrict_alternate; }, 1},
        {"=YSa", [] { return settings.aspects_applying; }, 1},
        {"=YSj", [] { return settings.influences_signs; }, 1},
        {"=YSs", [] { return settings.aspect_summary; }, 1},
        {"=YSp", [] { return settings.aspects_parallel; }, 1},
        {"=Y", [] { return settings.help_obscure; }, 1},
        {"-YQ 0", [] { return settings.scroll_limit; }, 0},
        {"-Yz -90", [] { return static_cast<double>(settings.clock_offset); }, -90},
        {"=Yl 36", [] { return settings.sector_plus[36]; }, 1},
        {"-Yb 199", [] { return settings.biorhythm_days; }, 199},
        {"-YP -1", [] { return settings.night_parts; }, -1},
        {"-YPa 18", [] { return settings.parts_aspects; }, 18},
        {"-YPs 3", [] { return settings.parts_aspects_shown; }, 3},
        {"-YPp 0.5", [] { return settings.parts_factor; }, 0.5},
        {"-YPo 2.5", [] { return settings.parts_orb; }, 2.5},
        {"-YUa 4", [] { return settings.star_aspects; }, 4},
        {"-YUo 0.75", [] { return settings.star_orb; }, 0.75},
        {"-YUP 3", [] { return settings.star_mode; }, 3},
        {"-YUb1 Blue", [] { return settings.star_colour_bright; }, 12},
        {"-YUb2 15", [] { return settings.star_colour_medium; }, 15},
        {"-YUb3 0", [] { return settings.star_colour_faint; }, 0},
        {"-YUO1 16", [] { return settings.star_orb_extra1; }, 16},
        {"-YUO2 0.5", [] { return settings.star_orb_extra2; }, 0.5},
        {"-YOc 3.5", [] { return settings.comparison_orb_divisor; }, 3.5},
        {"-YOp 0.1", [] { return settings.parallel_orb_divisor; }, 0.1},
        {"-YOP 100", [] { return settings.parallel_power; }, 100},
        {"-YT 4", [] { return settings.search_threads; }, 4},
        {"-YT 0", [] { return settings.search_threads; }, 0},
        {"-YR 5 6 1 7", [] { return restrict[5] + 2 * restrict[6]; }, 3},
        {"-YRT 115 115 1", [] { return restrict_transit[115]; }, 1},
        {"-YRP 0 0 1", [] { return restrict_progression[0]; }, 1},
        {"-YR0 1 0", [] { return settings.restrict_sign_changes * 2 + settings.restrict_direction_changes; }, 2},
        {"-YRZ 0 1 0 1", [] { return settings.horizon_event_restrict[2] + settings.horizon_event_restrict[4]; }, 2},
        {"-YAo Squ Squ 7.5", [] { return aspect_orb[3]; }, 7.5},
        {"-YAa 18 18 12.5", [] { return aspect_angle[18]; }, 12.5},
        {"-YAm Mars Mars 9.5", [] { return object_max_orb[5]; }, 9.5},
        {"-YAd 41 41 1.5", [] { return object_orb_add[41]; }, 1.5},
        {"-Yj 1 2 31 32", [] { return object_influence[2]; }, 32},
        {"-YjC 12 12 4", [] { return house_influence[12]; }, 4},
        {"-YjA Con Opp 1.5 2.5", [] { return aspect_influence[2]; }, 2.5},
        {"-YjT 41 41 7", [] { return transit_influence[41]; }, 7},
        {"-Yj0 1 2 3 4", [] { return dignity_influence[3]; }, 4},
        {"-Yk 8 8 Red", [] { return main_colours[8]; }, 9},
        {"-Yk0 7 7 0", [] { return rainbow_colours[7]; }, 0},
        {"-YkA Con Opp 9 12", [] { return aspect_colours[1] * 100 + aspect_colours[2]; }, 912},
        {"-YkC 1 2 3 4", [] { return element_colours[3]; }, 4},
        {"-Yq Moon 5", [] { return object_colour[2]; }, 5},
        // Colour numbers in the switches' ranges are stored modulo 16.
        {"-YUb1 -2", [] { return settings.star_colour_bright; }, 14},
        {"-YUb3 16", [] { return settings.star_colour_faint; }, 0},
        {"-Yq 1 16", [] { return object_colour[1]; }, 0},
        {"-Yk 8 8 30", [] { return main_colours[8]; }, 14},
        {"-Yk0 1 1 -1", [] { return rainbow_colours[1]; }, 15},
        {"-YkA 1 1 40", [] { return aspect_colours[1]; }, 8},
        {"-YkC 16 17 18 -30", [] { return element_colours[0] * 1000 + element_colours[1] * 100 + element_colours[3]; }, 102},
        {"-YJ Mars Lib Sco", [] { return object_rules[5] * 100 + object_corules[5] + sign_ruler[7] * 1000; }, 5 * 1000 + 7 * 100 + 8},
        {"-YJ0 Venus Cap", [] { return object_exalted[4]; }, 10},
        {"-Yr Ari Sun", [] { return sign_ruler[1] * 100 + object_rules[1]; }, 101},
        {"-YE Mars 1.5 0.1 0 0 1.8 0 0 286 0 0 49 0 0 19 0 0", [] { return orbital_elements[3].semi_major_axis + orbital_elements[3].mean_anomaly[0]; }, 20.5},
        {"-YX -1 16", [] { return g.glyph_choice; }, 1111},
        {"-YXG 2223", [] { return g.glyph_choice; }, 2223},
        {"-YXg 115", [] { return g.grid_cells; }, 115},
        {"-YXf 2", [] { return g.use_fonts; }, 2},
        {"-YXp -1", [] { return g.paper_orientation; }, -1},
        {"-YXp0 8.27 11.69", [] { return g.paper_width + g.paper_height; }, 8.27 + 11.69},
        {"-YXc 0.2", [] { return g.curve_scale; }, 0.2},
        {"=Xb", [] { return g.bitmap_file; }, 1},
        {"=Xbv", [] { return g.bitmap_mode; }, 'V'},
        {"=XbP", [] { return g.bitmap_mode; }, 'P'},
        {"=Xp", [] { return g.postscript; }, 2},
        {"=Xp0", [] { return g.postscript; }, 1},
        {"=XM", [] { return g.metafile; }, 1},
        {"=XM0", [] { return g.metafile * 10 + g.use_fonts; }, 11},
        {"=Xv", [] { return g.svg; }, 1},
        {"=Xo pic.svg", [] { return g.svg + (graphics_state.output_name == "pic.svg"); }, 2},
        {"=Xo pic.png", [] { return g.bitmap_file * 100 + g.bitmap_mode; }, 100 + 'P'},
        {"=Xo pic.eps", [] { return g.postscript; }, 2},
        {"=Xo pic.ps", [] { return g.postscript; }, 1},
        {"=Xo pic.wmf", [] { return g.metafile; }, 1},
        {"=Xo pic.txt", [] { return g.bitmap_mode; }, 'A'},
        {"=Xo pic", [] { return g.bitmap_file * 100 + g.bitmap_mode; }, 100 + 'B'},
        {"=Xp =Xo pic.png", [] { return g.postscript * 10 + g.bitmap_file; }, 20},
        {"_Xm", [] { return g.color; }, 0},
        {"=Xr", [] { return g.reversed; }, 1},
        {"=Xi", [] { return g.modified_form; }, 1},
        {"_Xt", [] { return g.sidebar; }, 0},
        {"_Xu", [] { return g.border; }, 0},
        {"_Xl", [] { return g.labels; }, 0},
        {"=Xj", [] { return g.trails; }, 1},
        {"=XI", [] { return g.show_powers; }, 1},
        {"=Xw 500", [] { return g.width * 10000 + g.height; }, 500 * 10000 + 500},
        {"=Xw 640 0", [] { return g.width * 10000 + g.height; }, 640 * 10000},
        {"=Xs 3", [] { return g.scale; }, 300},
        {"=Xs 400", [] { return g.scale; }, 400},
        {"=X1 Moon", [] { return g.rotation_object; }, 2},
        {"=X2 21", [] { return g.rotation_object; }, -21},
        {"=XW 0", [] { return graphics_state.chart_mode * 1000 + g.map_rotation; }, 11000},
        {"=XW0 90", [] { return g.mollweide * 1000 + g.map_rotation; }, 1090},
        {"=XG 10 -45", [] { return graphics_state.chart_mode * 1000 + g.map_rotation + g.globe_tilt; }, 12000 + 10 - 45},
        {"=XP0", [] { return graphics_state.chart_mode * 10 + g.polar_alternate; }, 131},
        {"=XF", [] { return graphics_state.chart_mode * 10 + g.constellations; }, 111},
        {"=Xn", [] { return g.animation; }, 10},
        {"=Xn 3", [] { return g.animation; }, 3},
        {"=Xa -1", [] { return g.influence_curve; }, -1},
        {"_W 40044", [] { return window_state.posted_commands.at(0); }, 40044},
        {"_WN 32000", [] { return window_state.timer_period; }, 32000},
        {"=Wn", [] { return window_state.no_redraw; }, 1},
    };
    // The order in the body matters: reset, empty the message list, run, then read the field. A
    // row therefore has to name everything it depends on in its own line.
    for (const Case& c : cases) {
        reset_all();
        boxes.messages.clear();
        // The last message is streamed into the failure text, so a refused row shows why the
        // switch refused it as well as which line it was.
        EXPECT_EQ(run(c.line), 1) << c.line << ": " << last_message();
        // Compares within four units in the last place, so decimals such as 0.1 must be parsed to
        // full double precision, while whole numbers have to match exactly.
        EXPECT_DOUBLE_EQ(c.field(), c.expected) << c.line;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Six text switches share one line, so each must take exactly its index and its text and leave the
// rest to the next. Quotes keep a text with spaces together as one item and are not stored.
// Indexes may be names or numbers: Squ is aspect 3, Tau sign 2, and house 7 is given as a number.
TEST_F(FamilySwitches, TextsAndMenuEntries) {
    EXPECT_EQ(run("-YI Sun \"a new self\" -YIa Ari bold -YIv Tau \"to keep\" -YIC 7 others "
                  "-YIA Squ \"clashes %s with\" -YIA0 Squ \"A test.\""),
              1);
    EXPECT_EQ(object_meaning[1], "a new self");
    EXPECT_EQ(sign_adjectives[1], "bold");
    EXPECT_EQ(sign_desire[2], "to keep");
    EXPECT_EQ(house_meaning[7], "others");
    // The %s is stored as typed. It must not be expanded when the switch is read.
    EXPECT_EQ(aspect_phrase[3], "clashes %s with");
    EXPECT_EQ(aspect_statement[3], "A test.");
    // The slots run in dozens, one for each set of function keys, and the key's name is appended
    // after a tab. Slot 13 is 12 + 1, the first key of the second dozen, hence Shift+F1; slot 48
    // is 36 + 12, the last key of the fourth, hence Alt+F12. The slots are given out of order here
    // and still land in their own places.
    EXPECT_EQ(run("_WM 13 \"My macro\" _WM 48 Last _WM 1 First"), 1);
    EXPECT_EQ(window_state.macro_menu_text[13], "My macro\tShift+F1");
    EXPECT_EQ(window_state.macro_menu_text[48], "Last\tAlt+F12");
    EXPECT_EQ(window_state.macro_menu_text[1], "First\tF1");
}

TEST_F(FamilySwitches, CuspRestrictionsNeedEveryFlag) {
    // Objects 21 to 32 are twelve, so twelve flags must follow the two bounds. They alternate from
    // 1, which restricts the odd numbers 21, 23 and so on to 31 and frees the even ones.
    EXPECT_EQ(run("-YR 21 32 1 0 1 0 1 0 1 0 1 0 1 0"), 1);
    EXPECT_EQ(restrict[21] + restrict[23] + restrict[31], 3);
    EXPECT_EQ(restrict[22] + restrict[32], 0);
    // The same range with only three flags is refused as a whole: the number of items needed
    // depends on the range, not just on the switch.
    EXPECT_EQ(run("-YR 21 32 1 0 1"), 0);
    EXPECT_EQ(last_message(), "Orrerium Error|Too few options to switch /YR");
}

TEST_F(FamilySwitches, RangeErrorsUseTheExactReports) {
    // Most rows lie just outside a limit that the table of accepted values touches: 199 days pass
    // and 200 do not, 2223 passes and 2224 does not. "-YR 10 9" is refused because its last index
    // lies below its first, and the last one is the value reported. A word where a number is
    // wanted is reported as 10000, as in "-YOp none".
    struct Case {
        const char* line;
        // The text after the title. Range reports end in a newline, while the "Too few options"
        // and "Unknown switch" reports do not. Some variants are reported under the shorter name
        // of their family, so "-YAm" appears as /YA and "-YjC" as /Yj. An unknown switch is quoted
        // with the prefix character as typed, where the other reports write a slash.
        const char* message;
    } cases[] = {
        {"-YQ -1", "Value -1 passed to switch /YQ out of range.\n"},
        {"-Yl 37", "Value 37 passed to switch /Yl out of range.\n"},
        {"-Yb 200", "Value 200 passed to switch /Yb out of range.\n"},
        {"-YP 2", "Value 2 passed to switch /YP out of range.\n"},
        {"-YPa 19", "Value 19 passed to switch /YPa out of range.\n"},
        {"-YPp 0.05", "Value 0.05 passed to switch /YPp out of range.\n"},
        {"-YUP 4", "Value 4 passed to switch /YUP out of range.\n"},
        {"-YUb1 17", "Value 17 passed to switch /YUb1 out of range.\n"},
        {"-YUb2 -3", "Value -3 passed to switch /YUb2 out of range.\n"},
        {"-YOc 0", "Value 0 passed to switch /YOc out of range.\n"},
        {"-YOp none", "Value 10000 passed to switch /YOp out of range.\n"},
        {"-YOP 101", "Value 101 passed to switch /YOP out of range.\n"},
        {"-YT -1", "Value -1 passed to switch /YT out of range.\n"},
        {"-YT 4097", "Value 4097 passed to switch /YT out of range.\n"},
        {"-YR 10 9 0 0", "Value 9 passed to switch /YR out of range.\n"},
        {"-YR 0 116", "Value 116 passed to switch /YR out of range.\n"},
        {"-YAm 0 1 1 1", "Value 0 passed to switch /YA out of range.\n"},
        {"-YjC 1 13", "Value 13 passed to switch /Yj out of range.\n"},
        {"-Yk 0 9", "Value 9 passed to switch /Yk out of range.\n"},
        {"-Yq 42 1", "Value 42 passed to switch /Yq out of range.\n"},
        {"-Yq 1 17", "Value 17 passed to switch /Yq out of range.\n"},
        {"-Yq 1 -1", "Value -1 passed to switch /Yq out of range.\n"},
        {"-YJ 1 13 0", "Value 13 passed to switch /YJ out of range.\n"},
        {"-Yr 1 42", "Value 42 passed to switch /Yr out of range.\n"},
        {"-YI 0 text", "Value 0 passed to switch /YI out of range.\n"},
        {"-YE 2 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "Value 2 passed to switch /YE out of range.\n"},
        {"-YXG 2224", "Value 2224 passed to switch /YXG out of range.\n"},
        {"-YXg 0", "Value 0 passed to switch /YXg out of range.\n"},
        {"-YXc 4.5", "Value 4.5 passed to switch /YXc out of range.\n"},
        {"=Xw 100", "Value 100 passed to switch /Xw out of range.\n"},
        {"=Xw 500 2731", "Value 2731 passed to switch /Xw out of range.\n"},
        {"=Xs 250", "Value 250 passed to switch /Xs out of range.\n"},
        {"=X1 116", "Value 116 passed to switch /X1 out of range.\n"},
        {"=XW 360", "Value 360 passed to switch /XW out of range.\n"},
        {"=XG 0 91", "Value 91 passed to switch /XG out of range.\n"},
        {"=Xn 11", "Value 11 passed to switch /Xn out of range.\n"},
        {"=Xa 3", "Value 3 passed to switch /Xa out of range.\n"},
        {"_WN 0", "Value 0 passed to switch /WN out of range.\n"},
        {"_WM 49 x", "Value 49 passed to switch /WM out of range.\n"},
        {"-YX 1", "Too few options to switch /YX"},
        {"-YXG", "Too few options to switch /YXG"},
        {"-YE 1 2", "Too few options to switch /YE"},
        {"-Yj0 1 2 3", "Too few options to switch /Yj"},
        {"=Xo", "Too few options to switch /Xo"},
        {"_WM 3", "Too few options to switch /WM"},
        {"-YXq 1", "Unknown switch '-YXq'"},
        {"=Xbq", "Unknown switch '=Xbq'"},
        {"_WMx 1 a", "Unknown switch '_WMx'"},
    };
    for (const Case& c : cases) {
        reset_all();
        boxes.messages.clear();
        // A switch short of items takes the rest of the line, so only the
        // others show that the line stops.
        bool too_few = std::string(c.message).rfind("Too few", 0) == 0;
        // The appended =C would turn include_cusps on if the line went on past the refused switch.
        EXPECT_EQ(run(std::string(c.line) + (too_few ? "" : " =C")), 0) << c.line;
        // Compares the whole text, so a change of wording, of number format (0.05, not 0.050000)
        // or of the final newline fails here.
        EXPECT_EQ(last_message(), std::string("Orrerium Error|") + c.message) << c.line;
        EXPECT_EQ(settings.include_cusps, 0) << c.line << ": the line stops";
    }
}

// With file output denied, a switch that selects a kind of output file is refused when it is read,
// before anything is drawn. The report is a different one from the range errors and names the
// switch.
TEST_F(FamilySwitches, FileOutputSwitchesRefusedWhileDenied) {
    for (const char* line : {"=Xb", "=Xp", "=XM", "=Xv", "=Xo a.bmp"}) {
        reset_all();
        // Set after the reset, so that the reset cannot undo it.
        settings.deny_file_output = 1;
        boxes.messages.clear();
        EXPECT_EQ(run(line), 0) << line;
        // Drops the prefix and keeps the two letters of the switch: "=Xo a.bmp" gives "Xo", which
        // the message shows as /Xo.
        std::string name = std::string(line).substr(1, 2);
        EXPECT_EQ(last_message(), "Orrerium Error|The switch /" + name + " is not allowed now.\n");
        EXPECT_EQ(graphics_settings.bitmap_file + graphics_settings.postscript, 0);
    }
}

}  // namespace
