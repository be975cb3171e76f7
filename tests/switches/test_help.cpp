/*
 * Checks the command-line help against the switch processor and against exact expected text. The
 * tests drive the program through global settings: they set flags directly or pass a command line,
 * run the chart or help code, and then search the captured output or messages. Because that state
 * is shared, it is reset around each test, and also between cases inside the tests that loop over
 * many command lines or switch names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/records.h"
#include "output_capture.h"
#include "switches/command_line.h"
#include "switches/help.h"

namespace {

// Resetting in both SetUp and TearDown means a test starts from defaults and leaves no flags
// behind for tests outside this fixture.
class Help : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
    MessageCapture boxes;

    // True when the processor knows the switch: run with plenty of
    // arguments, it reports no "Unknown switch" for it.  Files, exit and
    // menu commands are denied or harmless here.
    bool accepted(const std::string& name) {
        // Graphics switches check their letters before the file output
        // denial, which would hide an unknown letter.
        settings.deny_file_output = name[1] != 'X';
        // The output denial set above reads name[1], so a name needs its leading underscore and at
        // least one letter.
        settings.deny_file_input = settings.deny_exit = 1;
        // Messages left from an earlier call would otherwise be searched as if this switch had
        // caused them.
        boxes.messages.clear();
        // The first item takes the place of the program name, so the switch under test is the
        // first real argument.
        std::vector<std::string> items = {"orrerium", name};
        for (int i = 0; i < 20; i++) items.push_back("1");
        process_switches(items);
        // Any other complaint, such as a denial or a bad value, still counts as knowing the
        // switch. The closing quote in the searched text keeps a message about a longer name from
        // matching a shorter one.
        for (const std::string& m : boxes.messages)
            if (m.find("Unknown switch '" + name + "'") != std::string::npos) return false;
        return true;
    }
};

// Every switch the lists name is one the processor accepts, and every
// switch the processor accepts is named in a list.
TEST_F(Help, SwitchListsAndProcessorAgree) {
    std::vector<std::string> listed = listed_switches();
    // Without a minimum size, an empty or truncated list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GT(listed.size(), 250u);
    for (const std::string& name : listed) EXPECT_TRUE(accepted(name)) << name << " is listed but unknown";

    std::set<std::string> known(listed.begin(), listed.end());
    const std::string letters = "vwgamZSljLKdDEetTPInzqiorRCuUAbcshpxfGJF9123+-HQMkYXWB.;";
    const std::string mods = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> candidates;
    for (char l : letters) {
        std::string base = std::string("_") + l;
        candidates.push_back(base);
        // The deny switch takes any letters (it acts on o, i, q and X); the
        // macro switches run stored text; the beep, exit and comment
        // switches ignore what follows them.
        if (std::string("0MB.;").find(l) != std::string::npos) continue;
        // Most letters are tried with one modifier, X and W with up to two, and Y with up to
        // three. W alone gives 1 + 62 + 62 * 62 = 3907 candidates.
        for (char m1 : mods) {
            candidates.push_back(base + m1);
            if (l != 'Y' && l != 'X' && l != 'W') continue;
            for (char m2 : mods) {
                candidates.push_back(base + m1 + m2);
                if (l != 'Y') continue;
                // The third character comes from a sample of 13, so an accepted Y switch ending in
                // some other character would go unnoticed here.
                for (char m3 : std::string("0123AaGgpcsfb")) candidates.push_back(base + m1 + m2 + m3);
            }
        }
    }
    std::vector<std::string> unlisted;
    // In the bitmap test below, adding 32 turns an ASCII capital into its small letter: _XbN is
    // skipped when _Xbn is listed.
    for (const std::string& c : candidates) {
        if (known.count(c)) continue;
        // Bitmap mode letters are taken in either case.
        if (c.rfind("_Xb", 0) == 0 && c.size() == 4 && known.count("_Xb" + std::string(1, static_cast<char>(c[3] + 32))))
            continue;
        // The candidate is really executed, so settings changed by the previous one must not carry
        // over.
        reset_all();
        if (accepted(c)) unlisted.push_back(c);
    }
    std::string text;
    for (const std::string& u : unlisted) text += u + " ";
    EXPECT_TRUE(unlisted.empty()) << "accepted but not in the help lists: " << text;
}

// Each row gives a command line, the exact first line of its output and a fragment expected
// anywhere in it. A screen with two fragments to check, such as =H, takes two rows.
TEST_F(Help, ScreensPrintFromTheirSwitches) {
    struct Case {
        const char* line;
        const char* first_line;
        const char* contains;
    } cases[] = {
        {"=H", "Orrerium (version 5.41F) command switches:", " /v: Display list of object positions (chosen by default).\n"},
        {"=H", "Orrerium (version 5.41F) command switches:", " /Ze: Like /Z but show equatorial instead of horizon coordinates.\n"},
        {"=Y", "Orrerium (version 5.41F) obscure command switches:", " /YXp0 <hor> <ver>:"},
        {"=HX", "Orrerium graphics screen key press options (version 5.41F):", " Press 'q' to terminate graphics and the program.\n\n"},
        {"=HC", "Orrerium signs and houses:", "Aries       the Ram            1st  House of Personality               Mars\n"},
        {"=HA", "Orrerium aspects:", " 1 Conjunct       (Con)   0.00 +/- 7 degrees - Circle with extending line\n"},
        {"=HF", "Orrerium constellations:", " 1: Andromeda           (And) the Chained Maiden     (Andromedae)\n"},
        {"=HS", "Orrerium planets:", "  Earth:    1.000   1.00    1.000   24.00      1.000    5.50 23.50          1\n"},
        {"=HO", "Orrerium planets and objects:", " 3 Mercury     Gem  Vir     Sag  Pis     Aqu   Leo\n"},
        {"=HI", "Signs of the zodiac represent psychological characteristics.", "Aries is forceful"},
        {"=Hc", "+--------------------------------------------------------------------------+",
         "|                       ** Orrerium version 5.41F **                       |\n"},
    };
    for (const Case& c : cases) {
        reset_all();
        OutputCapture out;
        ASSERT_EQ(run_command_line(c.line), 1) << c.line;
        run_chart();
        std::string text = out.text();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line) << c.line;
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.line << "\n" << text.substr(0, 600);
        EXPECT_EQ(text.find("Body        Locat."), std::string::npos) << c.line << ": no chart";
    }
}

// A switch line is its syntax, one colon and its description; the syntax
// of a switch that takes values names them.
TEST_F(Help, SwitchLinesHaveOneColonAndNameTheirArguments) {
    OutputCapture out;
    ASSERT_EQ(run_command_line("=H =Y"), 1);
    run_chart();
    const std::string text = out.text();
    size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Headings and continuation lines do not begin with a space and a slash, so they are
        // skipped.
        if (line.rfind(" /", 0) != 0) continue;
        lines++;
        size_t colon = line.find(": ");
        // With no colon and space in the line, the last character is dropped as the closing colon:
        // " /a <b>:" gives " /a <b>". Otherwise the syntax ends before the first such pair, so "
        // /a:b: text" gives " /a:b" and fails the next check.
        std::string syntax = colon == std::string::npos ? line.substr(0, line.size() - 1) : line.substr(0, colon);
        EXPECT_EQ(syntax.find(':'), std::string::npos) << line;
        // No argument after the colon ("_t[p]y: <year>: ...").
        if (colon != std::string::npos) {
            // The index is at most line.size(), where a const string yields a null character, so a
            // line ending right after the space is still a valid read.
            EXPECT_NE(line[colon + 2], '<') << line;
        }
    }
    EXPECT_GT(lines, 250);
    for (const char* wanted : {"\n /p <month> <day> <year>: ", "\n /t[p]y <year>: ", "\n /t[p]Y <year> <years>: "})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
}

TEST_F(Help, ObjectsScreenLeavesCuspsRestrictedAndGraphicsPrintsNothing) {
    OutputCapture out;
    settings.include_uranians = 1;
    settings.help_objects = 1;
    EXPECT_EQ(show_help_screens(), 1);
    std::string text = out.text();
    EXPECT_NE(text.find("20 East Point"), std::string::npos);
    EXPECT_NE(text.find("33 Cupido"), std::string::npos);
    EXPECT_EQ(text.find("House Cusp #"), std::string::npos);
    // The sum is 2 when both entries are still 1, so listing the objects has not lifted these
    // restrictions.
    EXPECT_EQ(restrict[21] + restrict[32], 2);

    reset_all();
    // With graphics on, the same kind of request must return 0, where the text-mode call above
    // returned 1.
    settings.graphics = settings.help_switches = 1;
    EXPECT_EQ(show_help_screens(), 0);
}

// Underscores become slashes in the description as well as the syntax. Colour covers a switch up
// to its colon, or a key press up to its closing quote, and the indented continuation line gets
// none.
TEST_F(Help, HelpLinesShowSlashesAndTheirColours) {
    OutputCapture out;
    settings.ansi_level = 1;
    print_help_line(" _v: Display _v.");
    print_help_line(" _Xb: Bitmap.");
    print_help_line(" Press 'q' to quit.");
    print_help_line("  more text");
    EXPECT_EQ(out.text(),
              "\x1b[1;32m /v:\x1b[0m Display /v.\n\x1b[0;32m /Xb:\x1b[0m Bitmap.\n"
              "\x1b[1;32m Press 'q'\x1b[0m to quit.\n  more text\n");
}

}  // namespace
