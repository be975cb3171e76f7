// Every selection of a chart that is not built yet ends the program with an
// error naming it and exit status 1, and prints no chart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "output_capture.h"

namespace {

struct ProgramRun {
    std::string errors;  // standard error
    std::string text;    // standard output
    int status = -1;
};

// Runs the console program with the switches given (words without shell
// metacharacters), without the user's own settings directories.
ProgramRun run_program(const std::string& switches) {
    const std::string out_path =
        testing::TempDir() + "orrerium-not-built-" + std::to_string(getpid()) + ".out";
    const std::string command = std::string("ORRERIUM_NO_USER_DIRS=1 ") + ORRERIUM_BINARY + " " +
                                switches + " 2>&1 >" + out_path;
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.errors.append(buffer, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.text = read_file(out_path);
    remove(out_path.c_str());
    return r;
}

TEST(NotBuilt, SelectingAChartThatIsNotBuiltIsAnError) {
    struct Case {
        const char* switches;
        const char* name;
    } cases[] = {
        {"=X", "The graphics output (/X)"},
        // A built chart asked for alongside does not make the run succeed.
        {"=v =X", "The graphics output (/X)"},
        {"=d =X", "The graphics output (/X)"},
    };
    for (const Case& c : cases) {
        ProgramRun r = run_program(c.switches);
        EXPECT_EQ(r.status, 1) << c.switches;
        EXPECT_EQ(r.errors, std::string("Orrerium Error: ") + c.name +
                                " is not available in this version.\n")
            << c.switches;
        EXPECT_EQ(r.text, "") << c.switches;
    }
}

TEST(NotBuilt, TheRefusedRunLeavesItsOutputFileAlone) {
    const std::string path =
        testing::TempDir() + "orrerium-not-built-kept-" + std::to_string(getpid()) + ".txt";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("an earlier chart\n", f);
    fclose(f);
    ProgramRun r = run_program("=X _os " + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read_file(path), "an earlier chart\n");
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

// A chart file that cannot be read stops the command line: no chart at
// all is printed, not the other chart of a pair nor the default one.
TEST(NotBuilt, UnreadableChartFilePrintsNoChart) {
    for (const char* switches : {"=r no-such-chart.dat sample_chart.dat =v",
                                 "=r sample_chart.dat no-such-chart.dat =a",
                                 "=y no-such-chart.dat", "=i no-such-chart.dat"}) {
        ProgramRun r = run_program(switches);
        EXPECT_EQ(r.status, 1) << switches;
        EXPECT_EQ(r.errors, "Orrerium Error: File 'no-such-chart.dat' not found.\n") << switches;
        EXPECT_EQ(r.text, "") << switches;
    }
}

}  // namespace
