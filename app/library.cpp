// The library's functions over the batch mode's request runner.  A
// request whose options were seen before takes the earlier request's job
// with its own moment and place (RequestJobs), with no lock; any other has
// its switches read into the program's records, one request at a time
// under a mutex, and its chart copied out as a job.  Jobs are cast and
// written from the copy with the mutex released, so the casts of many
// threads run at once.  A chart the records must make themselves (a
// relationship, a progression, a cast with a warning) is made under the
// mutex.
#include <mutex>

#include "app/batch.h"
#include "app/library_parts.h"
#include "app/request_jobs.h"
#include "astro/ephemeris.h"
#include "core/file_search.h"
#include "core/json_reader.h"
#include "core/json_sink.h"
#include "orrerium/orrerium.h"

namespace orrerium {

namespace {

std::mutex runner_mutex;

// The ephemeris library keeps its state per thread and never frees it: a
// thread that cast a chart frees its own when it ends.
struct ThreadEphemeris {
    ~ThreadEphemeris() { end_thread_ephemeris(); }
};
thread_local ThreadEphemeris thread_ephemeris;

void use_thread_ephemeris() {
    [[maybe_unused]] volatile ThreadEphemeris* t = &thread_ephemeris;
}

// The data files every request looks for are searched for once, and
// requests with options seen before are read with no lock at all.
RequestJobs& request_jobs() {
    static DataFileMemo data_files;
    static RequestJobs jobs;
    return jobs;
}

// A request prepared: from an earlier request's job when its options were
// seen before, else through the records under the mutex.  False when the
// chart is no job (prepared->result is its line).
bool prepare_items(const RequestItems& items, const JsonValue* id, int line, PreparedRequest* prepared) {
    RequestJobs& jobs = request_jobs();
    if (jobs.prepare(items, id, line, prepared)) return true;
    std::lock_guard<std::mutex> lock(runner_mutex);
    prepare_request(items, id, line, true, prepared);
    if (!prepared->has_job) return false;
    jobs.keep(items, *prepared);
    return true;
}

// The result line of parsed request items, cast outside the mutex when
// the chart allows.
std::string run_items(const RequestItems& items, const JsonValue* id, int line) {
    use_thread_ephemeris();
    PreparedRequest prepared;
    std::string result;
    bool ok = false;
    if (!prepare_items(items, id, line, &prepared)) return prepared.result;
    if (finish_request(prepared, &result, &ok)) return result;
    std::lock_guard<std::mutex> lock(runner_mutex);
    prepare_request(items, id, line, false, &prepared);
    return prepared.result;
}

// The same as parts into sink.
void run_items_parts(const RequestItems& items, const JsonValue* id, int line, JsonSink& sink) {
    use_thread_ephemeris();
    PreparedRequest prepared;
    bool ok = false;
    if (!prepare_items(items, id, line, &prepared)) return sink.json(prepared.result);
    // A job whose casts raised a message writes nothing: it is made again
    // through the records.
    if (finish_request_parts(prepared, sink, &ok)) return;
    std::lock_guard<std::mutex> lock(runner_mutex);
    prepare_request(items, id, line, false, &prepared);
    sink.json(prepared.result);
}

double number_at(const JsonValue& object, const char* key) {
    const JsonValue* v = object.member(key);
    return v && v->kind == JsonValue::NUMBER ? v->number : 0.0;
}

std::string text_at(const JsonValue& object, const char* key) {
    const JsonValue* v = object.member(key);
    return v && v->kind == JsonValue::STRING ? v->text : std::string();
}

// The chart of a result line.
Chart chart_of_line(const std::string& line) {
    Chart chart;
    JsonValue v;
    std::string error;
    if (!parse_json(line, &v, &error)) {
        chart.error = "The result is not JSON: " + error;
        return chart;
    }
    if (v.member("error")) {
        chart.error = text_at(v, "error");
        return chart;
    }
    chart.ok = true;
    chart.json = line;
    chart.text = text_at(v, "text");
    if (const JsonValue* objects = v.member("objects"))
        for (const JsonValue& o : objects->items) {
            Position p;
            p.number = static_cast<int>(number_at(o, "number"));
            p.name = text_at(o, "name");
            p.longitude = number_at(o, "longitude");
            p.latitude = number_at(o, "latitude");
            p.speed = number_at(o, "speed");
            const JsonValue* r = o.member("retrograde");
            p.retrograde = r && r->boolean;
            p.house = static_cast<int>(number_at(o, "house"));
            chart.objects.push_back(p);
        }
    if (const JsonValue* houses = v.member("houses"))
        for (const JsonValue& h : houses->items) chart.house_cusps.push_back(number_at(h, "longitude"));
    if (const JsonValue* angles = v.member("angles")) {
        chart.ascendant = number_at(*angles, "ascendant");
        chart.midheaven = number_at(*angles, "midheaven");
    }
    if (const JsonValue* aspects = v.member("aspects"))
        for (const JsonValue& a : aspects->items) {
            Aspect x;
            x.object1 = static_cast<int>(number_at(a, "object1"));
            x.object2 = static_cast<int>(number_at(a, "object2"));
            x.aspect = static_cast<int>(number_at(a, "aspect"));
            x.name = text_at(a, "aspect_name");
            x.orb = number_at(a, "orb");
            chart.aspects.push_back(x);
        }
    return chart;
}

}  // namespace

std::string batch_line(const std::string& request, int line) {
    JsonValue v;
    std::string error;
    if (!parse_json(request, &v, &error)) {
        JsonValue message;
        message.kind = JsonValue::STRING;
        message.text = "Not JSON: " + error + ".";
        return "{\"id\": null, \"line\": " + std::to_string(line) + ", \"error\": " + json_text(message) + "}";
    }
    const JsonValue* id = v.kind == JsonValue::OBJECT ? v.member("id") : nullptr;
    RequestItems items;
    if (!request_items(v, &items, &error)) {
        // The error line as the batch mode writes it (the records are not
        // read for a request that is not one).
        return batch_result(v, line);
    }
    return run_items(items, id, line);
}

void batch_parts(const std::string& request, int line, JsonSink& sink) {
    JsonValue v;
    std::string error;
    if (!parse_json(request, &v, &error)) return sink.json(batch_line(request, line));
    const JsonValue* id = v.kind == JsonValue::OBJECT ? v.member("id") : nullptr;
    RequestItems items;
    if (!request_items(v, &items, &error)) return sink.json(batch_result(v, line));
    run_items_parts(items, id, line, sink);
}

void default_chart_parts(JsonSink& sink) {
    RequestItems items;
    items.items = {"orrerium"};
    run_items_parts(items, nullptr, 1, sink);
}

Chart cast(const std::string& request) { return chart_of_line(batch_line(request)); }

Chart default_chart() {
    RequestItems items;
    items.items = {"orrerium"};
    return chart_of_line(run_items(items, nullptr, 1));
}

std::vector<Chart> batch(const std::vector<std::string>& requests) {
    std::vector<Chart> charts;
    charts.reserve(requests.size());
    for (size_t k = 0; k < requests.size(); k++)
        charts.push_back(chart_of_line(batch_line(requests[k], static_cast<int>(k) + 1)));
    return charts;
}

}  // namespace orrerium
