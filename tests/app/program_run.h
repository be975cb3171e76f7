// Runs the console program itself for the app tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "output_capture.h"

struct ProgramRun {
    std::string errors;  // standard error
    std::string text;    // standard output
    int status = -1;
};

// Runs the console program with the switches given (a shell command line's
// words, quoted as the shell wants), without the user's own settings
// directories.
inline ProgramRun run_program(const std::string& switches) {
    const std::string out_path =
        testing::TempDir() + "orrerium-run-" + std::to_string(getpid()) + ".out";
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
