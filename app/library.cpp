// The library's functions over the batch mode's request runner.  The runner
// works through the program's records, so one mutex lets one request run at
// a time whichever thread asks.
#include <mutex>

#include "app/batch.h"
#include "astro/ephemeris.h"
#include "core/json_reader.h"
#include "orrerium/orrerium.h"

namespace orrerium {

namespace {

std::mutex runner_mutex;

// The ephemeris library keeps its state per thread; closing it after each
// request frees the state of the calling thread, which may end at any time
// (each request starts by closing it anyway).
struct CloseEphemeris {
    ~CloseEphemeris() { reset_ephemeris(); }
};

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
    std::lock_guard<std::mutex> lock(runner_mutex);
    CloseEphemeris close;
    return batch_result(v, line);
}

Chart cast(const std::string& request) { return chart_of_line(batch_line(request)); }

Chart default_chart() {
    RequestItems items;
    items.items = {"orrerium"};
    std::string line;
    {
        std::lock_guard<std::mutex> lock(runner_mutex);
        CloseEphemeris close;
        line = items_result(items, nullptr, 1);
    }
    return chart_of_line(line);
}

std::vector<Chart> batch(const std::vector<std::string>& requests) {
    std::vector<Chart> charts;
    charts.reserve(requests.size());
    for (size_t k = 0; k < requests.size(); k++)
        charts.push_back(chart_of_line(batch_line(requests[k], static_cast<int>(k) + 1)));
    return charts;
}

}  // namespace orrerium
