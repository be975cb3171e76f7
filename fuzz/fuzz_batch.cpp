// Fuzz target of the batch mode: the input is a file of requests, JSON
// Lines when it starts with "{", CSV otherwise.  Every request is
// run as the batch runs it (repeated options read without the records); none may write a file, and each result must be
// one line of JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/request_jobs.h"
#include "core/json_reader.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_state();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool csv = size == 0 || data[0] != '{';
    std::vector<JsonValue> requests;
    std::vector<int> lines;
    std::string error;
    if (csv) {
        if (!csv_requests(text, &requests, &lines, &error)) return 0;
    } else {
        int line = 0;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            JsonValue v;
            if (parse_json(text.substr(start, end - start), &v, &error)) {
                requests.push_back(v);
                lines.push_back(++line);
            }
            start = end + 1;
        }
    }
    // As the batch runs them: a request with the options of an earlier one
    // is read without the records.
    RequestJobs jobs;
    for (size_t k = 0; k < requests.size() && k < 8; k++) {
        const std::string result = batch_result(requests[k], lines[k], nullptr, &jobs);
        JsonValue parsed;
        if (result.find('\n') != std::string::npos || !parse_json(result, &parsed, &error) ||
            parsed.kind != JsonValue::OBJECT)
            std::abort();
        fuzz::fresh_state();
    }
    fuzz::expect_directory({});
    return 0;
}
