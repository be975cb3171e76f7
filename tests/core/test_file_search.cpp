/*
 * Checks where data files are looked for and which copy wins: the name as given, the directories
 * in the environment variables, the user's directory, then the program's own data. Each test
 * builds a small tree under a fresh temporary root and works from its cwd directory. The files
 * hold a word naming their place, so the first line read back tells which directory was used.
 * Environment and working directory belong to the whole process, so the fixture saves them first
 * and restores them afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "output_capture.h"
#include "core/file_search.h"

namespace {

// Environment variables the search reads; each test starts with them unset
// and gets the old values back afterwards.
const char* const SEARCH_VARIABLES[] = {"ORRE5.41F", "ORRERIUM", "ORRE", "XDG_CONFIG_HOME", "HOME",
                                        "ORRERIUM_NO_USER_DIRS"};

class FileSearch : public ::testing::Test {
protected:
    std::string root;
    std::string old_cwd;
    std::map<std::string, std::string> saved;
    std::map<std::string, bool> was_set;

    void SetUp() override {
        reset_all();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/orrerium-search-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd = cwd;
        for (const char* v : SEARCH_VARIABLES) {
            const char* value = getenv(v);
            // Kept apart from the value, because a variable set to an empty string and one not set
            // at all must be restored differently.
            was_set[v] = value != nullptr;
            if (value) saved[v] = value;
            unsetenv(v);
        }
        // Must follow the loop, which unsets this variable too. It keeps the developer's own
        // configuration out of the results.
        setenv("ORRERIUM_NO_USER_DIRS", "1", 1);
        make_dir("cwd");
        ASSERT_EQ(chdir((root + "/cwd").c_str()), 0);
    }

    void TearDown() override {
        // The process has to leave the tree before it is deleted, or later tests would run in a
        // directory that no longer exists.
        EXPECT_EQ(chdir(old_cwd.c_str()), 0);
        for (const char* v : SEARCH_VARIABLES) {
            if (was_set[v])
                setenv(v, saved[v].c_str(), 1);
            else
                unsetenv(v);
        }
        std::string command = "rm -rf '" + root + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    // Creates missing parents as well, so one call makes home/.config/orrerium, and returns the
    // absolute path.
    std::string make_dir(const std::string& relative) {
        std::string path = root + "/" + relative;
        std::string command = "mkdir -p '" + path + "'";
        EXPECT_EQ(system(command.c_str()), 0);
        return path;
    }

    // The directory must already exist. Content is written without an added newline, so opened()
    // returns exactly the same text.
    void make_file(const std::string& relative, const std::string& content) {
        std::string path = root + "/" + relative;
        FILE* f = fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        fputs(content.c_str(), f);
        fclose(f);
    }

    // The first line of the file the search opens, or "(none)".
    std::string opened(const char* name, int mode = 0) {
        FILE* f = open_data_file(name, mode);
        if (!f) return "(none)";
        char line[256] = "";
        // An empty file gives an empty string, which stays distinct from "(none)" for a file not
        // found.
        if (!fgets(line, sizeof line, f)) line[0] = 0;
        fclose(f);
        return line;
    }
};

// All three directories hold the file, so each step removes the current winner and shows the next
// in line: a, then b, then c.
TEST_F(FileSearch, NameAsGivenThenEnvironmentDirectoriesInOrder) {
    make_dir("a");
    make_dir("b");
    make_dir("c");
    make_file("a/chart.dat", "a");
    make_file("b/chart.dat", "b");
    make_file("c/chart.dat", "c");
    setenv("ORRE5.41F", (root + "/a").c_str(), 1);
    setenv("ORRERIUM", (root + "/b").c_str(), 1);
    // The trailing slash is deliberate: a directory must work with or without one.
    setenv("ORRE", (root + "/c/").c_str(), 1);
    EXPECT_EQ(opened("chart.dat"), "a");
    make_file("cwd/chart.dat", "current");
    EXPECT_EQ(opened("chart.dat"), "current");
    // An absolute name is opened as it stands, even though the working directory has a chart.dat
    // too.
    EXPECT_EQ(opened((root + "/b/chart.dat").c_str()), "b");
    ASSERT_EQ(unlink((root + "/cwd/chart.dat").c_str()), 0);

    unsetenv("ORRE5.41F");
    EXPECT_EQ(opened("chart.dat"), "b");
    setenv("ORRERIUM", "", 1);  // empty: skipped
    EXPECT_EQ(opened("chart.dat"), "c");
    unsetenv("ORRE");
    EXPECT_EQ(opened("chart.dat"), "(none)");
}

TEST_F(FileSearch, ExactNameFirstThenLowerCase) {
    make_dir("d");
    setenv("ORRERIUM", (root + "/d").c_str(), 1);
    make_file("d/house1.dat", "lower");
    EXPECT_EQ(opened("HOUSE1.DAT"), "lower");
    EXPECT_EQ(find_data_file("HOUSE1.DAT"), root + "/d/house1.dat");
    make_file("d/HOUSE1.DAT", "exact");
    EXPECT_EQ(opened("HOUSE1.DAT"), "exact");
    // Only the file name is lowered, never the directories before it.
    make_dir("d/Sub");
    make_file("d/Sub/x.dat", "sub");
    // Sub/X.DAT is tried as Sub/x.dat. Lowering the whole name would look for sub/x.dat and miss
    // it.
    EXPECT_EQ(opened("Sub/X.DAT"), "sub");
}

TEST_F(FileSearch, UserDirectoryOnlyWhenTestsDoNotForbidIt) {
    make_dir("config/orrerium");
    make_file("config/orrerium/mine.dat", "xdg");
    make_dir("home/.config/orrerium");
    make_file("home/.config/orrerium/mine.dat", "home");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("HOME", (root + "/home").c_str(), 1);
    // Both user directories hold the file, but SetUp's ORRERIUM_NO_USER_DIRS still hides them.
    EXPECT_EQ(opened("mine.dat"), "(none)");
    unsetenv("ORRERIUM_NO_USER_DIRS");
    EXPECT_EQ(opened("mine.dat"), "xdg");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(opened("mine.dat"), "home");
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(opened("mine.dat"), "home");
}

// Only mode 1 shows a message; modes 0 and 2 just return null, leaving the caller to deal with it.
TEST_F(FileSearch, NotFoundIsReportedOnlyInModeOneAndDirectoriesAreNotFiles) {
    MessageCapture messages;
    EXPECT_EQ(open_data_file("nothing.dat", 0), nullptr);
    EXPECT_EQ(open_data_file("nothing.dat", 2), nullptr);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(open_data_file("nothing.dat", 1), nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Orrerium Error|File 'nothing.dat' not found. Looked in: " +
                                        searched_directories_text() + ".");
    EXPECT_EQ(messages.errors, 1);

    // On Linux, fopen can open a directory for reading, so the search itself has to turn
    // directories down.
    make_dir("cwd/folder.dat");
    EXPECT_EQ(opened("folder.dat"), "(none)");
    EXPECT_EQ(open_data_file("", 0), nullptr);
    EXPECT_EQ(open_data_file(nullptr, 0), nullptr);
}

TEST_F(FileSearch, ProgramDataDirectoryComesLast) {
    // Directory a is never created: the list holds the configured directories whether or not they
    // exist.
    setenv("ORRERIUM", (root + "/a").c_str(), 1);
    std::vector<std::string> dirs = data_search_directories();
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], ".");
    EXPECT_EQ(dirs[1], root + "/a");
    EXPECT_NE(dirs.back().find("/data"), std::string::npos);
    // The sample chart of the source tree is found from anywhere.
    std::string found = find_data_file("sample_chart.dat");
    EXPECT_NE(found.find("sample_chart.dat"), std::string::npos);
}

TEST_F(FileSearch, EphemerisPathJoinsTheDirectoriesAndEndsWithDebians) {
    setenv("ORRE5.41F", "/opt/orre", 1);
    // A colon separates the entries of the path, so a directory with one in its name would be read
    // as two and is left out.
    setenv("ORRERIUM", "/with:colon", 1);
    // At 301 characters this entry alone would break the 255-character limit checked below, so it
    // is dropped while the shorter ones stay.
    setenv("ORRE", (std::string("/") + std::string(300, 'x')).c_str(), 1);
    std::string path = ephemeris_search_path();
    EXPECT_EQ(path.rfind(".:/opt/orre:", 0), 0u) << path;
    EXPECT_EQ(path.find("colon"), std::string::npos);
    EXPECT_EQ(path.find("xxx"), std::string::npos);
    const std::string debian = ":/usr/share/libswe/ephe";
    // Without this check, a path shorter than the suffix would make the unsigned subtraction below
    // wrap around.
    ASSERT_GE(path.size(), debian.size());
    EXPECT_EQ(path.substr(path.size() - debian.size()), debian);
    EXPECT_LE(path.size(), 255u);
}

}  // namespace
