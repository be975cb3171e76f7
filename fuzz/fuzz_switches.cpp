// Fuzz target of the switch processor: every line of the input is split and
// processed as a command line is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "switches/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_state();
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
    return 0;
}
