// Fuzz target of the switch processor: every line of the input is split and
// processed as a command line is.  Inputs whose first byte is odd are run as
// the lines of a file read as data, with file output allowed: they must
// leave no file, no output name, no macro and no denial behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "switches/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_state();
    // The switch processor reads files (chart files, macros) but must never
    // write them while fuzzing.
    const bool as_data = size > 0 && (data[0] & 1);
    settings.deny_file_output = as_data ? 0 : 1;
    chart_file_mode = as_data ? 1 : 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        split_line(line.c_str(), items);
        process_switches(items);
        start = end + 1;
    }
    if (as_data) fuzz::expect_powerless({});
    return 0;
}
