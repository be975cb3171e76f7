/*
 * Checks that the settings file is a faithful copy of the program's state. write_settings_file
 * turns the global settings into switch lines, and read_command_file runs those lines to set them
 * again, so the writer and the switch parser have to agree on every format and precision. The
 * tests cover the round trip, the fixed text layout, a file with a bad line, and the _od switch
 * that starts the writer. Each uses a temporary directory, and the globals are reset between
 * writing and reading so that a value can only come back through the file.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "core/graphics_settings.h"
#include "output_capture.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"
#include "astro/sidereal_modes.h"
#include "switches/settings_file.h"

namespace {

// The captures are live for the whole test, so a message raised while reading a file is kept for
// the checks. The globals are reset at both ends because these tests change them directly.
class SettingsFile : public ::testing::Test {
   protected:
    TempDirectory dir{"orrerium-settings"};
    MessageCapture messages;
    OutputCapture out;

    void SetUp() override {
        reset_all();
    }
    void TearDown() override { reset_all(); }
    std::string path(const std::string& name) { return dir.path(name); }
    // Joins the captured messages for failure output, so a rejected line in a written file can be
    // read straight from the test log.
    std::string all_messages() {
        std::string s;
        for (const std::string& m : messages.messages) s += m + "\n";
        return s;
    }
};

// Non-default settings, each set by hand: written, read into a fresh
// program, written again, the two files are identical and the value is
// back.
TEST_F(SettingsFile, NonDefaultSettingsRoundTrip) {
    struct Case {
        const char* what;
        // Sets the globals directly rather than through switches, so a switch that stores a wrong
        // value cannot hide the same mistake in the writer.
        std::function<void()> change;
        // Folds the changed fields into one number; "parts" gives 3 * 10 + 2 + 2.25 = 34.25. It is
        // called twice, before writing and after reading, so it must depend only on the globals.
        std::function<double()> value;
    } cases[] = {
        {"zodiac offset", [] { settings.zodiac_offset = 24.12; }, [] { return settings.zodiac_offset; }},
        {"daylight 0:30", [] { settings.default_daylight = 0.30; }, [] { return settings.default_daylight; }},
        {"max orb 2.5", [] { object_max_orb[3] = 2.5; }, [] { return object_max_orb[3]; }},
        {"zone 5:30 west", [] { settings.default_zone = 5.30; }, [] { return settings.default_zone; }},
        {"place", [] { settings.default_longitude = 122.20; settings.default_latitude = -33.52; },
         [] { return settings.default_longitude * 1000 + settings.default_latitude; }},
        {"clock offset", [] { settings.clock_offset = -125; }, [] { return static_cast<double>(settings.clock_offset); }},
        {"flags", [] { settings.sidereal = settings.include_cusps = settings.european_time = settings.clip_text = 1; settings.use_ephemeris = 0; },
         [] { return settings.sidereal + settings.include_cusps + settings.european_time + settings.clip_text - settings.use_ephemeris; }},
        {"extended flags", [] { settings.aspects_applying = settings.month_alternate = settings.star_restrict_alternate = 1; },
         [] { return settings.aspects_applying + settings.month_alternate + settings.star_restrict_alternate; }},
        {"counts", [] { settings.aspect_count = 11; settings.house_system = 14; settings.day_divisions = 7; settings.wheel_rows = 9; settings.text_columns = 120; settings.scroll_limit = 0; },
         [] { return settings.aspect_count + settings.house_system + settings.day_divisions + settings.wheel_rows + settings.text_columns + settings.scroll_limit; }},
        {"star options", [] { settings.star_orb = 0.75; settings.star_aspects = 5; settings.star_colour_faint = 14; },
         [] { return settings.star_orb + settings.star_aspects + settings.star_colour_faint; }},
        {"parts", [] { settings.parts_aspects = 3; settings.parts_aspects_shown = 2; settings.parts_orb = 2.25; },
         [] { return settings.parts_aspects * 10 + settings.parts_aspects_shown + settings.parts_orb; }},
        {"divisors", [] { settings.comparison_orb_divisor = 3.14; settings.parallel_orb_divisor = 1.0 / 3.0; settings.parallel_power = 0.125; },
         [] { return settings.comparison_orb_divisor + settings.parallel_orb_divisor + settings.parallel_power; }},
        {"restrictions", [] { restrict[5] = 1; restrict_transit[2] = 0; restrict_progression[41] = 0; settings.restrict_direction_changes = 1; },
         [] { return restrict[5] + restrict_transit[2] + restrict_progression[41] + settings.restrict_direction_changes; }},
        {"orbs", [] { aspect_orb[1] = 8.25; aspect_orb[18] = 0.5; object_orb_add[32] = 0.05; },
         [] { return aspect_orb[1] + aspect_orb[18] + object_orb_add[32]; }},
        {"influences", [] { object_influence[41] = 2.5; house_influence[12] = 1.5; aspect_influence[7] = 0.1234; transit_influence[33] = 7.75; dignity_influence[3] = 0.5; },
         [] { return object_influence[41] + house_influence[12] + aspect_influence[7] + transit_influence[33] + dignity_influence[3]; }},
        {"colours", [] { element_colours[0] = 15; aspect_colours[18] = 0; rainbow_colours[7] = 2; main_colours[8] = 3; },
         [] { return element_colours[0] + aspect_colours[18] + rainbow_colours[7] + main_colours[8]; }},
        {"graphics", [] { settings.graphics = 1; graphics_settings.width = 640; graphics_settings.height = 0; graphics_settings.bitmap_mode = 'A';
                          graphics_settings.glyph_choice = 2222; graphics_settings.grid_cells = 41; graphics_settings.use_fonts = 0;
                          graphics_settings.paper_orientation = -1; graphics_settings.paper_width = 8.27; graphics_settings.paper_height = 11.69; },
         [] { return settings.graphics + graphics_settings.width + graphics_settings.height + graphics_settings.bitmap_mode + graphics_settings.glyph_choice +
                     graphics_settings.grid_cells + graphics_settings.use_fonts + graphics_settings.paper_orientation + graphics_settings.paper_width +
                     graphics_settings.paper_height; }},
        {"named sidereal zodiac", [] { settings.sidereal = 1; settings.sidereal_mode = find_sidereal_mode("Lahiri", false); },
         [] { return settings.sidereal * 1000 + settings.sidereal_mode + settings.zodiac_offset; }},
        {"sidereal offset after a named zodiac", [] { settings.sidereal = 1; settings.sidereal_mode = -1; settings.zodiac_offset = -23.5; },
         [] { return settings.sidereal * 1000 + settings.sidereal_mode + settings.zodiac_offset; }},
        {"picture style and theme", [] { graphics_settings.style = 2; graphics_settings.theme = 1; },
         [] { return graphics_settings.style * 10 + graphics_settings.theme; }},
    };
    for (const Case& c : cases) {
        reset_all();
        c.change();
        // Taken before the reset below wipes the change.
        const double wanted = c.value();
        ASSERT_EQ(write_settings_file(path("first.dat").c_str()), 1) << c.what;
        // Without this reset the values would still be in memory, and the check would pass even if
        // the file lacked them.
        reset_all();
        messages.messages.clear();
        EXPECT_EQ(read_command_file(path("first.dat").c_str(), 0, true), 1) << c.what << "\n" << all_messages();
        // A clean read is part of the contract: the writer must not produce a line that its own
        // reader comments on.
        EXPECT_TRUE(messages.messages.empty()) << c.what << "\n" << all_messages();
        // The "divisors" row includes 1.0 / 3.0, so the file has to carry enough digits to restore
        // a double, not a rounded 0.333.
        EXPECT_DOUBLE_EQ(c.value(), wanted) << c.what;
        ASSERT_EQ(write_settings_file(path("second.dat").c_str()), 1) << c.what;
        // Reaches beyond the fields that value() looks at: any written setting that reads back
        // differently changes the second file.
        EXPECT_EQ(read_file(path("first.dat")), read_file(path("second.dat"))) << c.what;
    }
}

// Values that need more digits are written out in full, while the comments and columns around them
// stay where the layout puts them.
TEST_F(SettingsFile, PreciseValuesKeepTheLayout) {
    settings.zodiac_offset = 24.12;
    settings.default_daylight = 0.30;
    object_max_orb[1] = 2.5;
    ASSERT_EQ(write_settings_file(path("s.dat").c_str()), 1);
    std::string text = read_file(path("s.dat"));
    EXPECT_NE(text.find(":s 24.12 ; Zodiac offset value"), std::string::npos) << text;
    EXPECT_NE(text.find("-z0 0.30          ; Default Daylight"), std::string::npos) << text;
    // Only the first number after the range 1 to 10 changes. The defaults checked further down
    // have 360 in that place.
    EXPECT_NE(text.find("-YAm 1 10    2.5 360 360"), std::string::npos) << text;
    // Without parts aspects their two lines are left out.
    settings.parts_aspects = 0;
    ASSERT_EQ(write_settings_file(path("s.dat").c_str()), 1);
    // The written file is searched for the switch itself, so its absence means the line was left
    // out rather than written with a zero.
    EXPECT_EQ(read_file(path("s.dat")).find("-YPa"), std::string::npos);
    // The defaults are written in the layout's own formats.
    reset_all();
    ASSERT_EQ(write_settings_file(path("d.dat").c_str()), 1);
    text = read_file(path("d.dat"));
    // These are pieces of lines with their exact padding. The default zone appears in the
    // hours:minutes form -2:00, whereas the daylight value set above was written as 0.30.
    for (const char* line : {"-z0 0             ; Default", "-z -2:00          ; Default time zone",
                             "-zl  26E43 58N23  ; Default", ":s 0    ; Zodiac", "-A 5    ; Number",
                             "-YQ 24  ; Text", "-YAm 1 10    360 360", "-YjA 1 5    1.000 0.800",
                             "-Yj0 20 10 15 5 ; In ruling", ":Xbb            ; Bitmap file type"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The header must be the very first text, followed by one blank line.
    EXPECT_EQ(text.rfind("@0308  ; Orrerium (5.41F) default settings file orrerium.dat\n\n", 0), 0u);
}

TEST_F(SettingsFile, BadLineIsNamedAndTheOthersApply) {
    dir.write("bad.dat", "@0308  ; settings\n=C      ; cusps\n-YUP 9  ; out of range\n-A 8    ; aspects\n");
    // A bad line makes the whole read return 0, yet reading goes on. This differs from a command
    // line, where a refused switch stops whatever follows it.
    EXPECT_EQ(read_command_file(path("bad.dat").c_str(), 0, true), 0);
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.aspect_count, 8);
    ASSERT_EQ(messages.messages.size(), 1u) << all_messages();
    // The file and line are inserted before the report's closing newline, so the message still
    // ends as it does on the command line.
    EXPECT_EQ(messages.messages[0], "Orrerium Error|Value 9 passed to switch /YUP out of range. (file '" +
                                        path("bad.dat") + "', line 3)\n");
}

TEST_F(SettingsFile, WriterSwitchRefusedInChartFilesAndWhileDenied) {
    const std::string target = path("out.dat");
    // Switches act in order, so the -A 9 before _od is already in force when the file is written.
    EXPECT_EQ(run_command_line(("-A 9 _od " + target).c_str()), 1);
    EXPECT_NE(read_file(target).find("-A 9    ; Number"), std::string::npos);

    const std::string chart = dir.write("chart.dat", "@0102\n_od " + path("planted.dat") + " =C\n");
    messages.messages.clear();
    // The refusal of _od does not fail the chart file as a whole: the read still returns 1, and
    // the message carries the file name and line.
    EXPECT_EQ(read_chart_file(chart.c_str(), 1), 1);
    EXPECT_EQ(messages.messages.at(0),
              "Orrerium Error|The switch /od is not allowed now. (file '" + chart + "', line 2)\n");
    EXPECT_EQ(read_file(path("planted.dat")), "");

    // A write that fails is an error that stops the line.
    messages.messages.clear();
    // On Linux, /dev/full can be opened but every write to it fails for lack of space. This
    // reaches the check made after writing, not the one for opening.
    EXPECT_EQ(run_command_line("_od /dev/full =C"), 0);
    EXPECT_EQ(messages.messages.at(0), "Orrerium Error|File /dev/full could not be written completely.");

    settings.deny_file_output = 1;
    // A denied _od returns -1, distinct from the 0 of a write that was tried and failed.
    EXPECT_EQ(run_command_line(("_od " + path("denied.dat")).c_str()), -1);
    EXPECT_EQ(read_file(path("denied.dat")), "");
}

}  // namespace
