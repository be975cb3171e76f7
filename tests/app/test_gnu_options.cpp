// The console program's --help and --version, and a chart file read from a
// pipe with "_i -".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "output_capture.h"
#include "program_run.h"

namespace {

// Runs a shell command line; its standard output and the exit status.
ProgramRun run_shell(const std::string& command) {
    ProgramRun r;
    // Standard error is dropped unless the command line sends it elsewhere.
    const bool errors = command.find("2>&1") != std::string::npos;
    FILE* p = popen(("ORRERIUM_NO_USER_DIRS=1 " + command + (errors ? "" : " 2>/dev/null")).c_str(), "r");
    if (!p) return r;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.text.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(GnuOptions, HelpAndVersionGoToStandardOutputWithStatusZero) {
    struct Case {
        const char* option;
        std::vector<std::string> parts;
    } cases[] = {
        {"--help", {"Usage: orrerium [SWITCH [ARGUMENT]...]\n", "'-h'\nis the heliocentric toggle",
                    "orrerium =H", "man orrerium", "\"_i -\" reads standard input"}},
        {"--version", {"orrerium Orrerium 5.41F\n", "Ephemeris library: Swiss Ephemeris 2.",
                       "AGPL-3.0-or-later"}},
    };
    for (const Case& c : cases) {
        // Options after them are not looked at: the first item decides.
        const ProgramRun r = run_program(std::string(c.option) + " =v _i missing.dat");
        EXPECT_EQ(r.status, 0) << c.option;
        EXPECT_EQ(r.errors, "") << c.option;
        for (const std::string& part : c.parts)
            EXPECT_NE(r.text.find(part), std::string::npos) << c.option << " lacks " << part;
    }
    // Later on the line they are switches like any other (unknown ones).
    const ProgramRun later = run_program("=v --help");
    EXPECT_EQ(later.status, 1);
    // A full standard output is an error.
    EXPECT_EQ(run_shell(std::string(ORRERIUM_BINARY) + " --help >/dev/full").status, 1);
}

// The examples of the usage run as written.
TEST(GnuOptions, TheUsageExamplesRun) {
    const std::string usage = run_program("--help").text;
    int examples = 0;
    size_t start = 0;
    const std::string example = "\n      orrerium _";  // an example line
    while ((start = usage.find(example, start)) != std::string::npos) {
        const size_t end = usage.find('\n', start + 1);
        const std::string switches = usage.substr(start + example.size() - 1, end - start - example.size() + 1);
        const ProgramRun r = run_program(switches);
        EXPECT_EQ(r.status, 0) << switches << ": " << r.errors;
        EXPECT_NE(r.text.find("Orrerium 5.41F chart for"), std::string::npos) << switches;
        examples++;
        start = end;
    }
    EXPECT_EQ(examples, 2);
}

// The credits name the data sources, GeoNames with its licence.
TEST(GnuOptions, CreditsNameTheDataSources) {
    const ProgramRun r = run_program("=Hc");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"GeoNames", "CC BY 4.0", "Natural Earth", "Roman 1987", "NOTICES.md"})
        EXPECT_NE(r.text.find(part), std::string::npos) << part;
}

TEST(GnuOptions, ChartFileFromAPipeIsReadAsData) {
    TempDirectory dir{"orrerium-stdin"};
    const std::string chart =
        "@0102\n/qb Nov 19 1971 11:01am ST +8:00 122:20W 47:36N\n/zi \"Piped chart\" \"Seattle, WA\"\n";
    dir.write("chart.dat", chart);
    dir.write("hostile.dat", chart + "_os " + dir.path("written.txt") + "\n");
    const std::string program = ORRERIUM_BINARY;
    const ProgramRun from_file = run_shell(program + " _i " + dir.path("chart.dat") + " =v");
    const ProgramRun piped = run_shell("cat " + dir.path("chart.dat") + " | " + program + " _i - =v");
    EXPECT_EQ(piped.status, 0);
    EXPECT_NE(piped.text.find("Piped chart"), std::string::npos);
    EXPECT_NE(piped.text.find("Nov 19, 1971 11:01am"), std::string::npos);
    EXPECT_EQ(piped.text, from_file.text);

    // The piped file may not write files; its chart still loads, and the
    // refusal names standard input.
    const std::string hostile = "cat " + dir.path("hostile.dat") + " | " + program + " _i - =v";
    ProgramRun r;
    FILE* p = popen(("ORRERIUM_NO_USER_DIRS=1 " + hostile + " 2>&1 >/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.errors.append(buffer, n);
    pclose(p);
    EXPECT_NE(r.errors.find("not allowed now"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("standard input"), std::string::npos) << r.errors;
    EXPECT_EQ(read_file(dir.path("written.txt")), "");
    // Inside a file read as data, "-" is only a file name: the file cannot
    // take the program's input.
    dir.write("nested.dat", chart + "_i -\n");
    const ProgramRun nested =
        run_shell("echo '@0102' | " + program + " _i " + dir.path("nested.dat") + " =v 2>&1");
    EXPECT_EQ(nested.status, 1);
    EXPECT_NE(nested.text.find("File '-' not found."), std::string::npos) << nested.text;
    // An empty pipe is a chart file in no valid format.
    EXPECT_EQ(run_shell("true | " + program + " _i - =v").status, 1);
}
