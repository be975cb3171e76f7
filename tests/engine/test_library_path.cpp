// The path handed to the ephemeris library keeps only the directories that
// hold one of its files: beyond the years of its planet files the library
// looks for the missing file of each date in every directory of its path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "astro/ephemeris.h"

namespace {

void touch(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
}

TEST(LibraryPath, KeepsOnlyTheDirectoriesHoldingTheLibrarysFilesInTheirOrder) {
    char base_name[] = "/tmp/orrerium-library-path-XXXXXX";
    ASSERT_NE(mkdtemp(base_name), nullptr);
    const std::string base = base_name;
    struct Case {
        const char* directory;
        const char* entry;  // "" for none, a trailing '/' for a directory
        bool kept;
    };
    const Case cases[] = {
        {"stars", "sefstars.txt", true},
        {"empty", "", false},
        {"lookalikes", "search_events.schema.json", false},
        {"elements", "seorbel.txt", true},
        {"numbered", "ast0/", true},
        {"asteroid", "s00433.se1", true},
        {"missing", nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string dir = base + "/" + c.directory;
        if (!c.entry) continue;
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0) << dir;
        const std::string entry = c.entry;
        if (entry.empty()) continue;
        if (entry.back() == '/')
            ASSERT_EQ(mkdir((dir + "/" + entry).c_str(), 0755), 0);
        else
            touch(dir + "/" + entry);
    }
    // The working directory is one of the path's: an empty one here.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(mkdir((base + "/work").c_str(), 0755), 0);
    ASSERT_EQ(chdir((base + "/work").c_str()), 0);

    // Three directories a run at a time, through the program's variables.
    const char* variables[] = {"ORRE5.41F", "ORRERIUM", "ORRE"};
    for (size_t first = 0; first < std::size(cases); first += 3) {
        std::string expected;
        for (size_t i = 0; i < 3; i++) {
            const size_t k = first + i;
            const std::string dir = k < std::size(cases) ? base + "/" + cases[k].directory : "";
            setenv(variables[i], dir.c_str(), 1);
            if (k < std::size(cases) && cases[k].kept) expected += dir + ":";
        }
        reset_ephemeris();
        const std::string whole = ephemeris_path();
        for (size_t k = first; k < first + 3 && k < std::size(cases); k++)
            EXPECT_NE(whole.find(base + "/" + cases[k].directory), std::string::npos) << whole;
        EXPECT_EQ(library_search_path(), expected + "/usr/share/libswe/ephe") << whole;
    }
    for (const char* v : variables) unsetenv(v);
    reset_ephemeris();
    ASSERT_EQ(chdir(cwd), 0);
    std::filesystem::remove_all(base);
}

}  // namespace
