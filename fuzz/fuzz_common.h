// Shared set-up of the fuzz targets: a quiet platform, a private working
// directory, and a fresh program state for every input.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/reset.h"
#include "core/platform.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "switches/macros.h"

namespace fuzz {

inline FILE* null_stream() {
    static FILE* f = fopen("/dev/null", "w");
    return f;
}

inline void ignore_message(const char*, const char*, MessageKind) {}

// The directory the targets work in: ORRERIUM_FUZZ_DIR (the script makes
// and removes it), or a new temporary directory.
inline const std::string& work_dir() {
    static std::string dir;
    if (dir.empty()) {
        const char* given = getenv("ORRERIUM_FUZZ_DIR");
        if (given && *given) {
            dir = given;
        } else {
            char pattern[] = "/tmp/orrerium-fuzz-XXXXXX";
            if (!mkdtemp(pattern)) abort();
            dir = pattern;
        }
    }
    return dir;
}

inline void initialize() {
    setenv("ORRERIUM_NO_USER_DIRS", "1", 1);
    if (chdir(work_dir().c_str()) != 0) abort();
    install_console_platform();
    platform.window_stream = null_stream;
    platform.message_box = ignore_message;
}

// Every input starts from the initial state.  Files may be read, but
// nothing may end the program.
inline void fresh_state() {
    reset_all();
    settings.deny_exit = 1;
    // The switch processor and the chart readers may read files (chart
    // files, macros), never write them, while fuzzing.
    settings.deny_file_output = 1;
    run_state.output = window_sentinel();
}

// Aborts unless the working directory holds exactly the files named: a
// file read as data must never have written one, and a write must never
// leave a temporary file behind.
inline void expect_directory(const std::set<std::string>& names) {
    std::set<std::string> found;
    DIR* d = opendir(work_dir().c_str());
    if (!d) abort();
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") found.insert(name);
    }
    closedir(d);
    if (found != names) {
        for (const std::string& name : found) fprintf(stderr, "fuzz: found %s\n", name.c_str());
        abort();
    }
}

// Aborts unless input read as data left the program as powerless as it
// found it: no file written or named for writing (chart, text or graphics),
// no graphics file chosen, no macro planted, no denial of the user's later
// switches, and the working directory holding exactly `files`.
inline void expect_powerless(const std::set<std::string>& files) {
    const GraphicsSettings& g = graphics_settings;
    if (settings.write_chart_file || !run_state.output_file_name.empty() ||
        !graphics_state.output_name.empty() || g.bitmap_file || g.postscript || g.metafile || g.svg ||
        settings.deny_file_output || settings.deny_file_input || settings.deny_exit != 1 ||
        settings.deny_graphics)
        abort();
    for (const std::string& text : macro_text)
        if (!text.empty()) abort();
    expect_directory(files);
}

}  // namespace fuzz

// Each target is a program of its own that includes this header once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}
