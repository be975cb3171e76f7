// Fuzz target of the chart file reader: the input is a chart file.  Read as
// data with file output allowed, it must never write a file, plant a macro,
// name an output file or deny the user's later switches.  A chart read
// successfully must also write and read back in every form, through the one
// file writer, which leaves no temporary file behind, and fail cleanly onto
// a full device and under a file-size limit.
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "fuzz_common.h"
#include "switches/chart_files.h"

namespace {

std::string read_back(const std::string& path) {
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) abort();
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

void write_input(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

// Writes the chart again where the write must fail, onto a full device and
// under a file-size limit: each is a failure, and neither leaves a
// temporary file behind nor touches the file written before.
void expect_failed_writes(const std::string& written) {
    const std::string before = read_back(written);
    run_state.chart_file_name = "/dev/full";
    if (write_chart_file()) abort();
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) abort();
    rlimit small = old;
    small.rlim_cur = 8;  // every chart file is longer
    run_state.chart_file_name = written;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) abort();
    const bool limited = write_chart_file();
    if (setrlimit(RLIMIT_FSIZE, &old) != 0) abort();
    if (limited) abort();
    fuzz::expect_directory({"chart.dat", "written.dat"});
    if (read_back(written) != before) abort();
}

// Writes the chart just read in one form and reads it back.  `strict`: the
// chart came from an old form, so its values fit every form.
void round_trip(int positions, int old_style, bool strict) {
    const std::string out = fuzz::work_dir() + "/written.dat";
    settings.deny_file_output = 0;
    settings.write_positions_file = positions;
    settings.old_style_files = old_style;
    run_state.chart_file_name = out;
    chart_main = chart_current;
    const bool written = write_chart_file();
    fuzz::expect_directory(written ? std::set<std::string>{"chart.dat", "written.dat"}
                                   : std::set<std::string>{"chart.dat"});
    if (!written) return;  // a chart without time and place
    expect_failed_writes(out);
    // The old forms are read without the switch processor: what their
    // writer writes must always read back.
    if (!read_chart_file(out.c_str(), 1) && old_style && strict) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_state();
    // File output is allowed: the reader's own rules must keep the file
    // from writing.
    settings.deny_file_output = 0;
    const std::string path = fuzz::work_dir() + "/chart.dat";
    remove((fuzz::work_dir() + "/written.dat").c_str());
    write_input(path, data, size);
    int slot = size ? 1 + data[size - 1] % 4 : 1;
    const int read = read_chart_file(path.c_str(), slot);
    if (!run_state.chart_file_name.empty()) abort();
    fuzz::expect_powerless({"chart.dat"});
    if (!read || slot != 1) return 0;
    bool old_form = (data[0] >= '0' && data[0] <= '9') || data[0] == 'S';
    if (chart_current.month < 1) {
        round_trip(1, 1, old_form);
        round_trip(1, 0, old_form);
    } else {
        round_trip(0, 1, old_form);
        round_trip(0, 0, old_form);
    }
    return 0;
}
