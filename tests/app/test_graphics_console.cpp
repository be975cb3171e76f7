// Graphic charts asked for in the console that can not be drawn: one clear
// error, exit status 1, and no file written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "program_run.h"

namespace {

const std::string POSITIONS = std::string(ORRERIUM_TEST_DATA_DIR) + "/small_chart_positions.dat";

std::string picture_path() { return testing::TempDir() + "orrerium-console-" + std::to_string(getpid()) + ".png"; }

// A chart of stored positions has no moment or place: the graphic charts
// drawn from them say so, as the text charts do, and draw nothing.
TEST(GraphicsConsole, ChartsOfTheMomentNeedAChartWithATimeAndPlace) {
    const struct {
        const char* switches;
        const char* name;
    } cases[] = {
        {"=Z", "The horizon chart (/Z)"},   {"=Z0", "The horizon chart (/Z)"},
        {"=Z =Xi", "The horizon chart (/Z)"}, {"=L", "The astro-graph (/L)"},
        {"=L =Xi", "The astro-graph (/L)"}, {"=l", "The sector chart (/l)"},
        {"=K", "The calendar (/K)"},        {"=E", "The ephemeris (/E)"},
        {"=XG =Xi", "The globe with the chart's objects (/XG /Xi)"},
    };
    const std::string path = picture_path();
    for (const auto& c : cases) {
        remove(path.c_str());
        ProgramRun r = run_program("_i " + POSITIONS + " " + c.switches + " =Xo " + path);
        EXPECT_EQ(r.status, 1) << c.switches;
        EXPECT_EQ(r.errors, std::string("Orrerium Error: ") + c.name + " needs a chart with a time and place.\n")
            << c.switches;
        EXPECT_EQ(read_file(path), "") << c.switches;
    }
    // The charts of the positions alone draw them.
    for (const char* switches : {"", "=g", "=S", "=j", "=XW", "=XW =XF =Xi", "=XG", "=XG =XF =Xi", "=XP"}) {
        remove(path.c_str());
        ProgramRun r = run_program("_i " + POSITIONS + " " + switches + " =Xo " + path);
        EXPECT_EQ(r.status, 0) << switches << ": " << r.errors;
        EXPECT_EQ(read_file(path).substr(0, 4), "\x89PNG") << switches;
    }
    remove(path.c_str());
}

// Without a file, or with one that can not be made, the console gives one
// error that says what to do; there is no one to ask for another name.
TEST(GraphicsConsole, AFileNotNamedOrNotMadeIsOneError) {
    const std::string none = "Orrerium Error: No file was named for the graphic chart: name one with =Xo FILE.\n";
    const std::string directory = testing::TempDir();
    const struct {
        std::string switches;
        std::string errors;
    } cases[] = {
        {"=X", none},
        {"=X =Xb", none},
        {"=X =Xp", none},
        {"=X =XbP", none},
        {"=Z =X =Xv", none},
        {"=Xo " + directory, "Orrerium Error: File " + directory + " can not be created. It is a directory.\n"},
        {"=Xo /no-such-dir/x.png", "Orrerium Error: File /no-such-dir/x.png can not be created."},
    };
    for (const auto& c : cases) {
        ProgramRun r = run_program(c.switches + " </dev/null");
        EXPECT_EQ(r.status, 1) << c.switches;
        EXPECT_EQ(r.errors.substr(0, c.errors.size()), c.errors) << c.switches;
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << c.switches << ": " << r.errors;
        EXPECT_EQ(r.text, "") << c.switches;
    }
}

// The extension of the name chooses the kind: one of the kinds written here,
// none for the bitmap, anything else is refused with the list of kinds and
// nothing is written.
TEST(GraphicsConsole, TheNamesExtensionIsAKindWrittenHereOrNone) {
    const std::string kinds = "use .png, .svg, .bmp, .xbm, .ps, .eps, .wmf, .txt or .pdf, or a name without an extension";
    const std::string directory = testing::TempDir() + "orrerium-kinds-" + std::to_string(getpid()) + ".d/";
    ASSERT_EQ(std::system(("mkdir -p '" + directory + "'").c_str()), 0);
    const struct {
        const char* name;
        const char* magic;  // the file's first bytes, or null when refused
    } cases[] = {
        {"x.jpg", nullptr},    {"x.pdf", "%PDF-"}, {"x.tar.gz", nullptr}, {"x.PNG", "\x89PNG"},
        {"x.Eps", "%!PS-Adobe-2.0 EPSF"}, {"x", "BM"}, {"x.", "BM"},         {".hidden", "BM"},
    };
    for (const auto& c : cases) {
        const std::string path = directory + c.name;
        remove(path.c_str());
        ProgramRun r = run_program("=Xo " + path);
        if (!c.magic) {
            EXPECT_EQ(r.status, 1) << c.name;
            EXPECT_NE(r.errors.find("Orrerium Error: The graphics file name '" + path + "'"), std::string::npos)
                << r.errors;
            EXPECT_NE(r.errors.find(kinds), std::string::npos) << r.errors;
            EXPECT_EQ(r.text, "") << c.name;
            EXPECT_TRUE(read_file(path).empty()) << c.name;
            continue;
        }
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.errors;
        EXPECT_EQ(read_file(path).substr(0, std::string(c.magic).size()), c.magic) << c.name;
        remove(path.c_str());
    }
    // A kind chosen by switch takes any name.
    const std::string chosen = directory + "chosen.jpg";
    ProgramRun r = run_program("=Xb =Xo " + chosen);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(read_file(chosen).substr(0, 2), "BM");
    remove(chosen.c_str());
    rmdir(directory.c_str());
}

// At the poles nothing rises or sets; near them hardly anything does.  The
// sector chart says so, in text and as a picture, instead of showing an
// empty chart as a success.
TEST(GraphicsConsole, SectorsAtThePolesAreAnError) {
    const std::string pole = "Orrerium Error: The sector chart (/l) is not defined at the poles, where nothing rises or sets.\n";
    const std::string none =
        "Orrerium Error: No object rises and sets around the moment of the chart: the sector chart (/l) is empty.\n";
    const struct {
        const char* place;
        std::string error;
    } cases[] = {{"0E 90N", pole}, {"0E 90S", pole}, {"10W 90N", pole}, {"0E 89:54N", none}};
    const std::string path = picture_path();
    for (const auto& c : cases)
        for (const char* output : {"", " =Xo "}) {
            remove(path.c_str());
            const std::string picture = *output ? output + path : "";
            ProgramRun r = run_program(std::string("=l _zl ") + c.place + picture);
            EXPECT_EQ(r.status, 1) << c.place << output;
            EXPECT_NE(r.errors.find(c.error), std::string::npos) << c.place << output << ": " << r.errors;
            EXPECT_EQ(r.text, "") << c.place << output;
            EXPECT_EQ(read_file(path), "") << c.place << output;
        }
    // At 70 degrees some objects rise and set, and the chart shows them.
    ProgramRun r = run_program("=l _zl 0E 70N");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.text.find("Sun : Sec 24 -"), std::string::npos) << r.text;
}

}  // namespace
