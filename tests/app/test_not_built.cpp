// Every selection of a chart that is not built yet ends the program with an
// error naming it and exit status 1, and prints no chart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/file_search.h"
#include "program_run.h"

namespace {

// The map charts, once refused as not built, are drawn into the file named.
TEST(NotBuilt, TheMapChartsOnceRefusedAreDrawn) {
    for (const char* switches : {"=X =L", "=XW", "=XG 10 20", "=v =X =L", "=XP", "=XW0 =XF"}) {
        const std::string path = testing::TempDir() + "orrerium-map-" + std::to_string(getpid()) + ".png";
        ProgramRun r = run_program(std::string(switches) + " =Xo " + path);
        EXPECT_EQ(r.status, 0) << switches;
        EXPECT_EQ(r.errors, "") << switches;
        EXPECT_EQ(read_file(path).substr(0, 4), "\x89PNG") << switches;
        remove(path.c_str());
    }
}

// A run that fails keeps the output file it names as it was: a chart file
// that cannot be read stops the command line, a graphic chart with no file
// to draw into cannot be drawn.
TEST(NotBuilt, TheRefusedRunLeavesItsOutputFileAlone) {
    const std::string path =
        testing::TempDir() + "orrerium-not-built-kept-" + std::to_string(getpid()) + ".txt";
    for (const char* switches : {"=i no-such-chart.dat =v", "=X", "=X =g"}) {
        FILE* f = fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs("an earlier chart\n", f);
        fclose(f);
        ProgramRun r = run_program(std::string(switches) + " _os " + path);
        EXPECT_EQ(r.status, 1) << switches;
        EXPECT_EQ(read_file(path), "an earlier chart\n") << switches;
    }
    remove(path.c_str());
}

TEST(NotBuilt, BuiltChartsStillSucceed) {
    for (const char* switches : {"", "=v", "=w", "=g", "=a =m =j", "=I =v",
                                 "=r sample_chart.dat sample_chart.dat",
                                 "=r0 sample_chart.dat sample_chart.dat =g =a",
                                 "=rm sample_chart.dat sample_chart.dat",
                                 "=Z =S =l =L =K =E =P",
                                 "=rd sample_chart.dat sample_chart.dat",
                                 "=Ia", "=Id", "=H", "=HC", "=HI", "=Y",
                                 "=v =Io =rt sample_chart.dat sample_chart.dat", "=d", "=dm",
                                 "=D", "=Zd", "=Z =Zd", "=t 3 2000", "=ty 2000", "=T 3 15 2000",
                                 "=e"}) {
        ProgramRun r = run_program(switches);
        EXPECT_EQ(r.status, 0) << switches;
        EXPECT_EQ(r.errors, "") << switches;
        EXPECT_NE(r.text, "") << switches;
    }
}

// The console has no window: a graphic chart it is asked for without a
// file is an error, not a picture drawn nowhere.
TEST(NotBuilt, GraphicChartsInTheConsoleNeedAFile) {
    ProgramRun r = run_program("=X");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "Orrerium Error: No file was named for the graphic chart: name one with =Xo FILE.\n");
    EXPECT_EQ(r.text, "");
}

// Every chart selection draws into the file _Xo names, of the kind its
// extension chooses.
TEST(NotBuilt, GraphicChartsGoToTheFileNamed) {
    struct Case {
        const char* switches;
        const char* extension;
        const char* magic;
    } cases[] = {
        {"", "png", "\x89PNG"}, {"=g", "bmp", "BM"}, {"=Z", "svg", "<?xml"}, {"=K", "eps", "%!PS"},
        {"=E", "wmf", "\xd7\xcd\xc6\x9a"}, {"=r0 sample_chart.dat sample_chart.dat", "ps", "%!PS"},
        {"=l", "xbm", "#define"}, {"=j", "txt", ""},
    };
    for (const Case& c : cases) {
        const std::string path = testing::TempDir() + "orrerium-chart-" + std::to_string(getpid()) + "." + c.extension;
        ProgramRun r = run_program(std::string(c.switches) + " =Xo " + path);
        EXPECT_EQ(r.status, 0) << c.switches;
        EXPECT_EQ(r.errors, "") << c.switches;
        const std::string data = read_file(path);
        EXPECT_GT(data.size(), 100u) << c.switches;
        EXPECT_EQ(data.substr(0, std::string(c.magic).size()), c.magic) << c.switches;
        remove(path.c_str());
    }
}

// A chart file that cannot be read stops the command line: no chart at
// all is printed, not the other chart of a pair nor the default one.
TEST(NotBuilt, UnreadableChartFilePrintsNoChart) {
    for (const char* switches : {"=r no-such-chart.dat sample_chart.dat =v",
                                 "=r sample_chart.dat no-such-chart.dat =a",
                                 "=y no-such-chart.dat", "=i no-such-chart.dat"}) {
        ProgramRun r = run_program(switches);
        EXPECT_EQ(r.status, 1) << switches;
        EXPECT_EQ(r.errors, "Orrerium Error: " + not_found_text("no-such-chart.dat") + "\n") << switches;
        EXPECT_EQ(r.text, "") << switches;
    }
}

}  // namespace
