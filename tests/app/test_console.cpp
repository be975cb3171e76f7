// The console program as a user runs it: each case runs in a child process
// with its own working directory, standard output and standard error, and
// reports the exit status the program would give.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/platform.h"
#include "output_capture.h"
#include "terminal_screen.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class Console : public ::testing::Test {
protected:
    TempDirectory dir{"orrerium-console"};
    const std::string root = dir.root;

    std::string path(const std::string& name) { return dir.path(name); }
    void write_file(const std::string& name, const std::string& content) { dir.write(name, content); }

    // The names in the working directory.
    std::set<std::string> listing() {
        std::set<std::string> names;
        DIR* d = opendir(root.c_str());
        while (dirent* e = d ? readdir(d) : nullptr)
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        if (d) closedir(d);
        return names;
    }

    // Runs the console program with `args` in the working directory.
    // `stdout_path` replaces the captured standard output (such as
    // /dev/full); `size_limit` limits the size of files written, as
    // `ulimit -f` does, with SIGXFSZ ignored.
    Outcome run(const std::vector<std::string>& args, const char* stdout_path = nullptr, long size_limit = -1) {
        const std::string out = root + "/../" + root.substr(5) + ".out";
        const std::string err = root + "/../" + root.substr(5) + ".err";
        pid_t child = fork();
        if (child == 0) {
            if (chdir(root.c_str()) != 0) _exit(99);
            int o = open(stdout_path ? stdout_path : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0) _exit(98);
            dup2(o, 1);
            dup2(e, 2);
            if (size_limit >= 0) {
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {static_cast<rlim_t>(size_limit), static_cast<rlim_t>(size_limit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            install_console_platform();
            reset_all();
            error_boxes_shown = 0;
            std::vector<std::string> items{"orrerium"};
            items.insert(items.end(), args.begin(), args.end());
            _exit(run_console(items));
        }
        Outcome r;
        int status = 0;
        waitpid(child, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        r.out = stdout_path ? "" : read_file(out);
        r.err = read_file(err);
        unlink(out.c_str());
        unlink(err.c_str());
        return r;
    }
};

// A file that tries to write one is refused line by line; its chart still
// loads and prints, and the user is told (exit status 1).
TEST_F(Console, HostileChartFileWritesNothingAndStillShowsItsChart) {
    write_file("victim.txt", "precious\n");
    write_file("evil.dat",
               "@ ;\n/qb Mar 15 -43 11:01am DT -1:00 12:29E 41:54N\n_os victim.txt\n"
               "=o victim.txt\n_0o\n/zi \"Julius\" \"Rome\"\n");
    const std::set<std::string> before = listing();
    Outcome r = run({"_i", "evil.dat", "=v"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out.rfind("Orrerium 5.41F chart for Julius\n", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("Orrerium Error: The switch /os is not allowed now. (file 'evil.dat', line 3)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read_file(path("victim.txt")), "precious\n");
    EXPECT_EQ(listing(), before);

    // An orrerium.dat dropped in the working directory is data as well.
    write_file("orrerium.dat", "@0308\n_os victim.txt\n=o victim.txt\n");
    r = run({"=v"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("(file 'orrerium.dat', line 2)"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(path("victim.txt")), "precious\n");

    // The user's own trusted command file may write.
    unlink(path("orrerium.dat").c_str());
    write_file("mine.dat", "@ ; my commands\n=os mine.txt\n");
    r = run({"_ic", "mine.dat", "=v"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(path("mine.txt")).rfind("Orrerium 5.41F chart for", 0), 0u);
}

// The reproducers of written files that did not read back, and of a name
// whose letters were taken for box lines.
TEST_F(Console, WrittenFilesReadBackAndNamesPrintAsTyped) {
    Outcome r = run({"_YF", "Sun", "1", "Ari", "0", "0", "0", "0", "1000", "=o0", "p.dat"});
    EXPECT_EQ(r.status, 0) << r.err;
    r = run({"_i", "p.dat"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Sun       :  1Ari00"), std::string::npos) << r.out;

    r = run({"_zi", "Zo\xC3\xAB", "\xE6\x9D\xB1\xE4\xBA\xAC", "=v"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Orrerium 5.41F chart for Zo\xC3\xAB\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("(ST -8:00 GMT) \xE6\x9D\xB1\xE4\xBA\xAC 122:20W 47:36N\n"), std::string::npos) << r.out;
}

// A chart file that cannot be read is an error: no chart (not another
// chart instead of it) and exit status 1.
TEST_F(Console, FailedChartReadPrintsNoChart) {
    write_file("garbage.dat", "garbage\n");
    write_file("range.dat", "13\n1\n2000\n1.00\n0\n0\n0\n");
    write_file("cut.dat", "@0102\n/qb Nov 19\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"_i", "garbage.dat", "=v"}, "not in any valid format (character 103). (file 'garbage.dat')"},
        {{"_i", "range.dat", "=v"}, "out of range. (file 'range.dat')"},
        {{"_i", "cut.dat", "=w"}, "Too few options"},
        {{"_i", "missing.dat", "=v"}, "not found"},
        {{"_i", ".", "=v"}, "is a directory"},
        {{"=v", "_os", ""}, "needs a file name"},
        {{"=v", "=o", ""}, "needs a file name"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[1] << ": " << r.err;
    }
}

// Output that cannot be written is reported, gives exit status 1 and
// leaves the old file as it was.
TEST_F(Console, WritesThatFailSaySoAndLoseNothing) {
    Outcome r = run({"=v", "_os", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("File /dev/full could not be written completely."), std::string::npos) << r.err;

    r = run({"=v"}, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The standard output could not be written completely."), std::string::npos)
        << r.err;

    write_file("out.txt", "old text\n");
    write_file("chart.dat", "old chart\n");
    const std::set<std::string> before = listing();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"=v", "=m", "_os", "out.txt"}, {"=o0", "chart.dat"}, {"=o", "chart.dat"}}) {
        r = run(args, nullptr, 64);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_NE(r.err.find("could not be written completely."), std::string::npos) << r.err;
        EXPECT_EQ(read_file(path("out.txt")), "old text\n");
        EXPECT_EQ(read_file(path("chart.dat")), "old chart\n");
        EXPECT_EQ(listing(), before) << "no temporary file is left";
    }
    // Without the limit the same runs succeed.
    r = run({"=v", "_os", "out.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(path("out.txt")).rfind("Orrerium 5.41F chart for", 0), 0u);
}

// With standard output and standard error on one terminal, a long search
// erases its progress text before each line it writes there: every line
// the terminal shows is an event line whole, the progress only below them.
TEST(ConsoleTerminal, SearchProgressLeavesTheLinesWhole) {
    // On one thread, so that the search runs for seconds on any machine.
    const std::string command = std::string("script -qc 'ORRERIUM_NO_USER_DIRS=1 ") + ORRERIUM_BINARY +
                                " =dY 40 _YT 1' /dev/null";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) bytes.append(buffer, n);
    ASSERT_EQ(pclose(p), 0);
    ASSERT_NE(bytes.find("Searching... "), std::string::npos) << "the search showed no progress";
    const std::vector<std::string> screen = terminal_screen(bytes);
    int events = 0;
    for (size_t i = 0; i + 1 < screen.size(); i++) {
        EXPECT_EQ(screen[i].find("Searching"), std::string::npos) << screen[i];
        if (screen[i].rfind("(", 0) == 0 && screen[i].find("/") == 8) events++;
    }
    EXPECT_GT(events, 10000);
    EXPECT_EQ(screen.back(), "");
}

// Standard output of the console program run in `directory` (where a
// settings file orrerium.dat may lie) with the switches given.
std::string output_in(const std::string& directory, const std::string& switches) {
    const std::string command = "cd '" + directory + "' && ORRERIUM_NO_USER_DIRS=1 " + ORRERIUM_BINARY + " " +
                                switches + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string text;
    if (!p) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
    pclose(p);
    return text;
}

// The settings file written by the README's command holds the switches it
// was written with: read back, it gives every chart as those switches do,
// the default chart's place and zone included (the file's default place is
// that of the charts cast for "now").
TEST(SettingsFileRoundTrip, ChartsAreTheSameAsWithTheSwitchesItWasWrittenWith) {
    TempDirectory with("orrerium-settings"), without("orrerium-no-settings");
    const std::string chosen = "=C -A 11 =Yt";
    output_in(with.root, chosen + " _od orrerium.dat");
    ASSERT_NE(read_file(with.path("orrerium.dat")).find("-zl "), std::string::npos);
    const char* const charts[] = {
        "",           "=v =b0 =C", "=w",         "=a =g =m =j", "=Z",          "=S",
        "=l",         "=L =L0",    "=K",         "=E",          "=P",          "=d",
        "=Zd",        "=D",        "=t 3 2026",  "=T 3 15 2026",
        // A chart with a moment of its own and the place of the default chart.
        "_q 6 1 1990 12:00 =v",
    };
    for (const char* chart : charts) {
        const std::string expected = output_in(without.root, chosen + " " + chart);
        ASSERT_GT(expected.size(), 100u) << chart;
        EXPECT_EQ(output_in(with.root, chart), expected) << chart;
    }
    EXPECT_NE(output_in(with.root, "").find("122:20W 47:36N"), std::string::npos);
}

// A chart for "now" is cast at the default place and zone: the built-in
// ones, or those the settings file keeps.
TEST(SettingsFileRoundTrip, NowChartsTakeTheSettingsPlace) {
    TempDirectory with("orrerium-settings"), without("orrerium-no-settings");
    output_in(with.root, "_zl 2:21E 48:52N =z -1 _od orrerium.dat");
    const std::string here = output_in(with.root, "=n");
    EXPECT_NE(here.find("(ST +1:00 GMT)   2:21E 48:52N\n"), std::string::npos) << here.substr(0, 200);
    const std::string built_in = output_in(without.root, "=n");
    EXPECT_NE(built_in.find("(ST +2:00 GMT)  26:43E 58:23N\n"), std::string::npos) << built_in.substr(0, 200);
}

}  // namespace

// Searches over spans of years are held to one limit of estimated work,
// whether the command line or a chart file asks; the searches the README
// shows are well within it.
TEST_F(Console, LongSearchesAreRefusedWithTheEstimate) {
    write_file("long.dat", "@ ;\n=EY 9999\n");
    const std::vector<std::vector<std::string>> refused = {
        {"=EY", "9999"}, {"=tY", "2026", "9999"}, {"=dY", "9999"}, {"_i", "long.dat"}};
    for (const auto& args : refused) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find(" years would cast "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" minutes of work by estimate; searches estimated at more than 10 minutes are refused."),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << args[0];
    }
    const std::vector<std::vector<std::string>> accepted = {
        {"=E"}, {"=Ey"}, {"=EY", "3"}, {"=ty", "2026"}, {"=tY", "2026", "3"}, {"=dY", "3"}};
    for (const auto& args : accepted) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << args[0];
    }
}

// A file line past the limit is an error naming the file and the line, read
// without holding the line; macros that run each other over and over stop
// at the limit of runs.
TEST_F(Console, HugeLinesAndRunawayMacrosAreStopped) {
    write_file("long.dat", "@ ;\n/qb Nov 19 1971 11:01am ST -8:00 122:20W 47:36N\n" + std::string(3 << 20, 'x') +
                               "\n/zi \"After\" \"Place\"\n");
    Outcome r = run({"_i", "long.dat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Orrerium Error: The line is longer than 1048576 bytes and is not read. (file 'long.dat', line 3)\n");
    EXPECT_TRUE(r.out.empty());

    // Eight macros, each running the next fourteen times: 14^7 runs without
    // the limit.
    std::vector<std::string> args;
    for (int i = 1; i <= 7; i++) {
        std::string text;
        for (int k = 0; k < 14; k++) text += "=M " + std::to_string(i + 1) + " ";
        args.insert(args.end(), {"=M0", std::to_string(i), text});
    }
    args.insert(args.end(), {"=M0", "8", "=R0", "=M", "1", "=v"});
    r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Orrerium Error: Macros ran more than 10000 times from one command line; the rest of it is not run.\n");

    // Runs up to the limit are fine.
    r = run({"=M0", "1", "=R0", "=M0", "2", "=M 1 =M 1 =M 1", "=M", "2", "=M", "2", "=v"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// A damaged planet file in the working directory (on the library's path
// before Debian's) is named with what the library said, and the year is
// never said to be outside files that cover it.
TEST_F(Console, ADamagedEphemerisFileIsNamed) {
    write_file("sepl_18.se1", "not an ephemeris file\n");
    Outcome r = run({"=v", "=b0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "Orrerium Warning: The ephemeris file ./sepl_18.se1 could not be read (the library said \"Ephemeris "
              "file sepl_18.se1 is damaged (0)\"); the built-in formulas gave every position.\n");
    EXPECT_EQ(r.err.find("outside"), std::string::npos);
}

// Messages about a file name what was typed and the file found: the switch
// of a chart file as written with its value, a name that is no regular
// file, and the whole path of a settings file found in the user's directory.
TEST_F(Console, FileMessagesNameWhatWasTyped) {
    write_file("nan.dat", "@0102\n/qb 11 19 1971 11:01am ST -8:00 nan nan\n");
    Outcome r = run({"_i", "nan.dat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Orrerium Error: Value nan passed to switch /qb is not a longitude. (file 'nan.dat', line 2)\n");

    r = run({"_i", "/dev/zero"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Orrerium Error: File '/dev/zero' is not a regular file.\n");

    mkdir(path("config").c_str(), 0755);
    mkdir(path("config/orrerium").c_str(), 0755);
    write_file("config/orrerium/orrerium.dat", "@0308\n_YPo 15.5\n");
    const char* saved = getenv("ORRERIUM_NO_USER_DIRS");
    const std::string kept = saved ? saved : "";
    unsetenv("ORRERIUM_NO_USER_DIRS");
    setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
    r = run({"=v"});
    unsetenv("XDG_CONFIG_HOME");
    if (saved) setenv("ORRERIUM_NO_USER_DIRS", kept.c_str(), 1);
    EXPECT_EQ(r.err, "Orrerium Error: Value 15.5 passed to switch /YPo out of range. (file '" +
                         path("config/orrerium/orrerium.dat") + "', line 2)\n");
}
