// The batch mode: one process casts many charts.  Each request (a line of
// JSON Lines, or a row of a CSV file under its header row) names a moment,
// a place, an id and the chart options a request may set; each result is
// one line of JSON: the chart JSON with the request's id first, or an error
// object with the id and the line number.  Requests are data: nothing in
// one can write a file, read one, run a command, store a macro or change
// what later requests do (each starts from the program's start-up state).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/chart_job.h"
#include "core/json_reader.h"

enum BatchFormat { BATCH_JSON_LINES, BATCH_CSV };

// The switch items a request stands for (item 0 is the program name), its
// name and location when it gives them, or false and why.
struct RequestItems {
    std::vector<std::string> items;
    // The switches of the "text" field, which choose the text charts whose
    // text the result carries (a run of items with them added).
    std::vector<std::string> text_items;
    bool has_text = false;
    std::string name, location;
    bool has_name = false, has_location = false;
    // items[options_at..] are the options after the moment, place and zone
    // (items 1..options_at-1: _q with its four values, _zL or _zl, and _z
    // with _z0 or _zZ); has_switches when the "switches" field gave some.
    size_t options_at = 0;
    bool has_switches = false;
};
bool request_items(const JsonValue& request, RequestItems* out, std::string* error);

class RequestJobs;

// The result line of one request (without its newline); *ok tells whether
// it is a chart rather than an error object.
std::string batch_result(const JsonValue& request, int line, bool* ok = nullptr, RequestJobs* jobs = nullptr);

// The result line of a request already turned into items (items {"orrerium"}
// alone is the default chart); id may be null.  With jobs, a request whose
// options were seen before is read without the records (see RequestJobs).
std::string items_result(const RequestItems& items, const JsonValue* id, int line, bool* ok = nullptr,
                         RequestJobs* jobs = nullptr);

// A request run in two steps, for callers that run requests from several
// threads: prepare_request sets the records (one request at a time, under
// the caller's lock) and, with as_job, copies a single chart out as a job;
// finish_request casts the job and writes its line from values alone (any
// thread, no lock).  finish_request returns false when the casts raised a
// message: the request is then prepared again without as_job, under the
// lock, and finished from that.  items_result runs both steps.
struct PreparedRequest {
    std::string id_text = "null";
    int line = 0;
    bool has_job = false;
    ChartJob job;
    bool has_text = false;
    std::string text;  // of the request's text charts, when it asks for them
    std::vector<std::string> warnings;  // of the request's start-up
    std::string result;                 // the line, when there is no job
    bool ok = false;
};
void prepare_request(const RequestItems& items, const JsonValue* id, int line, bool as_job, PreparedRequest* out);
bool finish_request(const PreparedRequest& prepared, std::string* result, bool* ok);
// finish_request's line as parts into sink: the same members, or the
// line as JSON text (sink.json) when it is not a job's chart.
bool finish_request_parts(const PreparedRequest& prepared, JsonSink& sink, bool* ok);

// The zone, daylight and place a request's chart starts from before its
// own moment and place: those the settings file leaves (run through the
// records, under the caller's lock).  False when the settings file gave a
// message.
bool request_start_defaults(ChartInfo* out);

// The requests of a CSV text: the first record is the header, every later
// one a request whose non-empty cells are string members named by the
// header; line_numbers gets the line each record starts on.  False and why
// when the header is missing or a quoted cell is not closed.
bool csv_requests(const std::string& text, std::vector<JsonValue>* requests,
                  std::vector<int>* line_numbers, std::string* error);

// Runs every request of the text in order and writes each result line to
// out.  Returns the count of requests that gave an error object.
int run_batch(const std::string& text, BatchFormat format, FILE* out);

// The console's --batch and --batch-csv: when items[1] is one of them, runs
// the batch from the file items[2] names ("-" for standard input) and sets
// *status to the exit status (0 when every request gave a chart).  Returns
// false when the command line is not a batch.
bool batch_command(const std::vector<std::string>& items, int* status);
