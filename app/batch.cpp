/*
 * Turns chart requests, given as JSON Lines or CSV rows, into switch items like those of a command
 * line, runs the program on them and writes one line of JSON for each. Control passes from
 * batch_command through run_batch and batch_result to request_items, which checks and translates,
 * and then to items_result, which prepares and finishes the chart. Preparing works on global state
 * (the records, platform, chart_file_mode and current_messages), so two requests must not be
 * prepared at once. Finishing a job needs just the values copied out of that state. A faulty
 * request becomes an error line and the batch goes on.
 */
#include "app/batch.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/chart_job.h"
#include "app/driver.h"
#include "app/request_jobs.h"
#include "app/reset.h"
#include "astro/angles.h"
#include "core/file_search.h"
#include "core/json_sink.h"
#include "core/json_text.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "switches/command_line.h"

namespace {

// The members a request may have.
const char* const REQUEST_FIELDS[] = {
    "id",           "name",   "location", "date",    "time", "zone",     "place", "longitude",
    "latitude",     "house_system", "zodiac", "objects", "aspects", "orbs", "switches", "text"};

// The match is exact and case-sensitive, so "Date" is an unknown field and not another spelling of
// "date".
bool known_field(const std::string& key) {
    for (const char* f : REQUEST_FIELDS)
        if (key == f) return true;
    return false;
}

// A string member, or a number written as text (CSV cells are strings).
bool text_of(const JsonValue& v, std::string* out) {
    if (v.kind == JsonValue::STRING || v.kind == JsonValue::NUMBER) {
        *out = v.text;
        return true;
    }
    // Other kinds leave *out as it was, and the caller words the error.
    return false;
}

// A whole decimal number in text (optional sign, digits, at most one point).
bool number_of(const JsonValue& v, double* out) {
    if (v.kind == JsonValue::NUMBER) {
        *out = v.number;
        return std::isfinite(*out);
    }
    if (v.kind != JsonValue::STRING || v.text.empty()) return false;
    const char* start = v.text.c_str();
    char* end = nullptr;
    *out = std::strtod(start, &end);
    // strtod alone would also take leading blanks, exponents, hexadecimal and "inf". The end test
    // refuses leftovers ("1.2.3" stops after 1.2) and the character list refuses the rest.
    return end == start + v.text.size() && std::isfinite(*out) &&
           v.text.find_first_not_of("+-.0123456789") == std::string::npos;
}

// As printf's "%.12g" writes x (to_chars with a precision is specified
// to write what printf does).
std::string number_text(double x) {
    // Twelve significant digits take at most 19 characters, as in -1.23456789012e-308, so the
    // conversion always fits.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 12).ptr);
}

// Digits from s[i], at least min_digits and at most max_digits of them.
bool read_digits(const std::string& s, size_t& i, size_t min_digits, size_t max_digits, int* value) {
    size_t n = 0;
    long v = 0;
    // Stops at max_digits even when more digits follow: "123" with a maximum of 2 gives 12 and
    // leaves i on the 3, where the caller's next test fails. Callers ask for at most 6 digits, so
    // v cannot overflow.
    while (i < s.size() && n < max_digits && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i++] - '0');
        n++;
    }
    *value = static_cast<int>(v);
    // On false, i and *value have changed all the same; callers give up at once and use neither.
    return n >= min_digits;
}

// YYYY-MM-DD (a year before 1 as -YYYY, astronomically).
bool parse_date(const std::string& s, int* year, int* month, int* day) {
    size_t i = 0;
    // The leading minus is taken off first, as it would otherwise be read as a separator.
    // "-0044-03-15" is read as 44, 3, 15 and the year is then negated to -44.
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i++;
    // The length test must come before s[i++], which both checks the separator and steps over it.
    if (!read_digits(s, i, 1, 6, year) || i >= s.size() || s[i++] != '-') return false;
    if (!read_digits(s, i, 1, 2, month) || i >= s.size() || s[i++] != '-') return false;
    if (!read_digits(s, i, 1, 2, day) || i != s.size()) return false;
    if (negative) *year = -*year;
    return true;
}

// HH:MM or HH:MM:SS[.fraction] as decimal hours.
bool parse_time(const std::string& s, double* hours) {
    size_t i = 0;
    int h, m, sec = 0;
    if (!read_digits(s, i, 1, 2, &h) || i >= s.size() || s[i++] != ':') return false;
    if (!read_digits(s, i, 2, 2, &m)) return false;
    double fraction = 0.0;
    if (i < s.size()) {
        // Once anything follows the minutes it has to be a colon and two digits; with HH:MM alone
        // sec stays 0.
        if (s[i++] != ':' || !read_digits(s, i, 2, 2, &sec)) return false;
        if (i < s.size()) {
            if (s[i] != '.') return false;
            // rest keeps its point so that strtod reads it as a fraction: "10:20:30.25" leaves
            // ".25", which gives 0.25. A point with no digit after it is refused.
            const std::string rest = s.substr(i);
            if (rest.size() < 2 || rest.find_first_not_of("0123456789", 1) != std::string::npos) return false;
            fraction = std::strtod(rest.c_str(), nullptr);
        }
    }
    // A second of 60 is refused too. As a worked case, 10:30:36 becomes 10 + 0.5 + 0.01 = 10.51
    // hours.
    if (h > 24 || m > 59 || sec > 59) return false;
    *hours = h + m / 60.0 + (sec + fraction) / 3600.0;
    return true;
}

// An offset from UT as +HH:MM, -HH:MM, +HH or -HH (east of Greenwich
// positive), in decimal hours; "UT", "UTC", "GMT" and "Z" are zero.
bool parse_offset(const std::string& s, double* hours) {
    if (s == "UT" || s == "UTC" || s == "GMT" || s == "Z") {
        *hours = 0.0;
        return true;
    }
    // False need not mean a bad request: request_items then takes the text for a zone name.
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return false;
    size_t i = 1;
    int h, m = 0;
    if (!read_digits(s, i, 1, 2, &h)) return false;
    if (i < s.size()) {
        // The colon may be left out, so "+0530" and "+05:30" both give 5.5. Minutes need two
        // digits, and nothing may follow them.
        if (s[i] == ':') i++;
        if (!read_digits(s, i, 2, 2, &m) || i != s.size() || m > 59) return false;
    }
    // The sign is applied to the sum of hours and minutes: "-03:30" is -(3 + 0.5) = -3.5. Put on
    // the hours alone it would give -2.5, and "-00:30" would lose it.
    if (h > 24) return false;
    *hours = (s[0] == '-' ? -1.0 : 1.0) * (h + m / 60.0);
    return true;
}

// The items of a request's "switches": read like a line of a file, and
// none that reads a file (chart files, relationship files, command files):
// a request brings its chart with it.
bool switch_items(const std::string& text, std::vector<std::string>* items, std::string* error) {
    std::vector<std::string> split;
    split_line(text.c_str(), split);
    // Entry 0 is skipped because it stands where a command line has the program name; the items of
    // the text start at 1.
    for (size_t k = 1; k < split.size(); k++) {
        const std::string& item = split[k];
        // The first two characters decide, so "=r0" and "-i" are refused whatever comes after,
        // while a value with no switch sign in front passes. Items before the refused one are
        // already in *items, so a caller must drop the list on false.
        if (item.size() >= 2 && std::strchr("-=_", item[0]) && std::strchr("iry", item[1])) {
            *error = "The switch /" + item.substr(1) + " reads files, which a request may not do.";
            return false;
        }
        items->push_back(item);
    }
    return true;
}

// A null id pointer is written as null. The message goes through json_text because it may quote
// the request's own text, with quotation marks in it.
std::string error_line(const JsonValue* id, int line, const std::string& message) {
    JsonValue text;
    text.kind = JsonValue::STRING;
    text.text = message;
    return "{\"id\": " + (id ? json_text(*id) : std::string("null")) +
           ", \"line\": " + std::to_string(line) + ", \"error\": " + json_text(text) + "}";
}

// The messages of one request's run.
struct Messages {
    std::vector<std::string> errors, warnings;
};
// Where collect_message files what it gets. It points to a local Messages of the function doing
// the run, so it has to be null again before that function returns.
Messages* current_messages = nullptr;

// Takes the place of platform.message_box during a run, so that a message becomes data of the
// result. Kinds other than MESSAGE_ERROR are filed as warnings.
void collect_message(const char* text, const char*, MessageKind kind) {
    std::string body = text ? text : "";
    while (!body.empty() && body.back() == '\n') body.pop_back();
    // Counted before the null test, so an error raises the count even when no list is there to
    // take it.
    if (kind == MESSAGE_ERROR) error_boxes_shown++;
    if (!current_messages) return;
    (kind == MESSAGE_ERROR ? current_messages->errors : current_messages->warnings).push_back(body);
}

// Appends the chart JSON on one line, from just after its opening brace:
// the writer puts members on lines of their own, and no string in it holds
// a raw newline.
void append_one_line(std::string& out, const std::string& json) {
    // The caller has already written an opening brace and its own members, so this one is dropped.
    // The closing brace of json is kept and ends the whole line.
    const size_t brace = json.find('{');
    size_t i = brace == std::string::npos ? 0 : brace + 1;
    while (i < json.size()) {
        const size_t end = json.find('\n', i);
        if (end == std::string::npos) {
            out.append(json, i, std::string::npos);
            break;
        }
        out.append(json, i, end - i);
        // Skips the indentation of the next line, and nothing is put in place of the newline:
        // members "a": 1, and "b": 2 on two indented lines come out as "a": 1,"b": 2 and then the
        // brace.
        i = json.find_first_not_of(' ', end + 1);
        if (i == std::string::npos) break;
    }
}

}  // namespace

// Checks fields in a fixed order and stops at the first fault, with the reason in *error and *out
// perhaps half filled. *error must be empty on entry, because the date check reads it to tell a
// missing date from one of the wrong kind.
bool request_items(const JsonValue& request, RequestItems* out, std::string* error) {
    *out = RequestItems{};
    if (request.kind != JsonValue::OBJECT) {
        *error = "A request is a JSON object.";
        return false;
    }
    // Refusing unknown names up front makes a misspelt field an error instead of a silently
    // ignored option. It also catches the extra member csv_requests adds to a row that is too
    // long.
    for (const auto& [key, value] : request.members)
        if (!known_field(key)) {
            *error = "Unknown request field \"" + key + "\".";
            return false;
        }
    // Gives 1 when the field has text, 0 when it is absent or null, and -1 with *error set when it
    // is of another kind. On 0 and -1 *s keeps its old value, which is how a default survives.
    auto text = [&](const char* key, std::string* s) -> int {
        const JsonValue* v = request.member(key);
        if (!v || v->kind == JsonValue::NUL) return 0;
        if (!text_of(*v, s)) {
            *error = std::string("The request field \"") + key + "\" must be a string or a number.";
            return -1;
        }
        return 1;
    };
    std::vector<std::string>& items = out->items;
    items.push_back("orrerium");

    std::string date, time = "12:00", zone, place;
    if (text(("date"), &date) <= 0) {
        if (error->empty()) *error = "A request needs a date (YYYY-MM-DD).";
        return false;
    }
    int year, month, day;
    if (!parse_date(date, &year, &month, &day)) {
        *error = "The date \"" + date + "\" is not YYYY-MM-DD.";
        return false;
    }
    // Only -1 is a failure here: without a time field, time is still "12:00" and the chart is cast
    // for noon.
    if (text("time", &time) < 0) return false;
    double hours;
    if (!parse_time(time, &hours)) {
        *error = "The time \"" + time + "\" is not HH:MM or HH:MM:SS.";
        return false;
    }
    // The order is month, day, year, time: 2024-05-01 gives "_q", "5", "1", "2024" and then the
    // packed hours.
    items.insert(items.end(), {"_q", std::to_string(month), std::to_string(day), std::to_string(year),
                               number_text(decimal_to_packed(hours))});

    const int has_place = text("place", &place);
    if (has_place < 0) return false;
    const JsonValue* lon = request.member("longitude");
    const JsonValue* lat = request.member("latitude");
    if (has_place && (lon || lat)) {
        *error = "A request gives a place or longitude and latitude, not both.";
        return false;
    }
    if (has_place) {
        items.insert(items.end(), {"_zL", place});
    } else if (lon && lat) {
        double x, y;
        // The short circuit matters: x and y are set by number_of, and the range tests read them
        // only after it succeeded. The limits themselves pass, so 180 and -90 are valid. A
        // longitude of 13.4 goes on as -13.4.
        if (!number_of(*lon, &x) || !number_of(*lat, &y) || std::fabs(x) > 180.0 || std::fabs(y) > 90.0) {
            *error = "Longitude and latitude are decimal degrees, east and north positive.";
            return false;
        }
        // The chart counts longitude west.
        items.insert(items.end(), {"_zl", number_text(decimal_to_packed(-x)), number_text(decimal_to_packed(y))});
    } else {
        *error = "A request needs a place (a name of the atlas) or longitude and latitude.";
        return false;
    }

    // A place may come without a zone, and then no zone item is added. Bare coordinates may not.
    const int has_zone = text("zone", &zone);
    if (has_zone < 0) return false;
    if (has_zone) {
        double offset;
        // An offset turns its sign: "+05:30" is 5.5 here and goes on as -5.5. Text that is no
        // offset is handed on as a zone name, unchecked at this point.
        if (parse_offset(zone, &offset))
            // The chart counts zones west of Greenwich.
            items.insert(items.end(), {"_z", number_text(decimal_to_packed(-offset)), "_z0", "0"});
        else
            items.insert(items.end(), {"_zZ", zone});
    } else if (!has_place) {
        *error = "A request with longitude and latitude needs a zone (a zone name, an offset or UT).";
        return false;
    }
    // Has to be taken exactly here, after the last zone item and before the first option. A place
    // without a zone gives 1 + 5 + 2 = 8; coordinates with an offset give 1 + 5 + 3 + 4 = 13.
    out->options_at = items.size();

    // s is shared by the fields below and keeps the previous field's text when one is absent, so
    // it may be used only where got is positive.
    std::string s;
    int got;
    // Name and location stay out of the items, so their text is never read as a switch.
    // prepare_request puts them on the chart after start_up.
    if ((got = text("name", &out->name)) < 0) return false;
    out->has_name = got > 0;
    if ((got = text("location", &out->location)) < 0) return false;
    out->has_location = got > 0;
    if ((got = text("house_system", &s)) < 0) return false;
    if (got) items.insert(items.end(), {"=c", s});
    if ((got = text("zodiac", &s)) < 0) return false;
    if (got && s == "sidereal") {
        items.push_back("=s");
    } else if (got && s != "tropical") {
        *error = "The zodiac is \"tropical\" or \"sidereal\".";
        return false;
    }
    if ((got = text("aspects", &s)) < 0) return false;
    if (got) items.insert(items.end(), {"_A", s});
    if (const JsonValue* objects = request.member("objects")) {
        std::vector<std::string> names;
        if (objects->kind == JsonValue::ARRAY) {
            for (const JsonValue& o : objects->items) {
                if (!text_of(o, &s)) {
                    *error = "The objects are names or numbers.";
                    return false;
                }
                names.push_back(s);
            }
        } else if (objects->kind == JsonValue::STRING) {
            // A CSV cell: names separated by blanks.
            std::vector<std::string> split;
            split_line(objects->text.c_str(), split);
            names.assign(split.begin() + 1, split.end());
        } else if (objects->kind != JsonValue::NUL) {
            *error = "The objects are a list of names or numbers.";
            return false;
        }
        // An empty list adds no "_R0", so it leaves the choice of objects as it would be without
        // the field. The names "Sun" and "Moon" give "_R0", "Sun", "Moon".
        if (!names.empty()) {
            items.push_back("_R0");
            items.insert(items.end(), names.begin(), names.end());
        }
    }
    if (const JsonValue* orbs = request.member("orbs")) {
        if (orbs->kind != JsonValue::OBJECT && orbs->kind != JsonValue::NUL) {
            *error = "The orbs are an object of aspect names and orbs in degrees.";
            return false;
        }
        for (const auto& [aspect, orb] : orbs->members) {
            double degrees;
            if (!number_of(orb, &degrees)) {
                *error = "The orb of " + aspect + " is not a number.";
                return false;
            }
            // Each aspect gets an "_Ao" of its own. The orb is written as plain decimal degrees,
            // not packed as the coordinates and times are.
            items.insert(items.end(), {"_Ao", aspect, number_text(degrees)});
        }
    }
    // Free switches come last, after the items made from the named fields.
    if ((got = text("switches", &s)) < 0) return false;
    if (got && !switch_items(s, &items, error)) return false;
    out->has_switches = got > 0;
    if ((got = text("text", &s)) < 0) return false;
    if (got) {
        // Kept apart from items, so that they act in the text run only and the chart's own run
        // does not see them.
        if (!switch_items(s, &out->text_items, error)) return false;
        if (out->text_items.empty()) {
            *error = "The text field names the switches of the text charts, such as \"=v =a\".";
            return false;
        }
        out->has_text = true;
    }
    return true;
}

std::string batch_result(const JsonValue& request, int line, bool* ok, RequestJobs* jobs) {
    if (ok) *ok = false;
    // Looked up before the request is checked, so an error line can still carry the id. The
    // pointer goes into request, which must outlive its use.
    const JsonValue* id = request.kind == JsonValue::OBJECT ? request.member("id") : nullptr;
    RequestItems r;
    std::string error;
    if (!request_items(request, &r, &error)) return error_line(id, line, error);
    return items_result(r, id, line, ok, jobs);
}

namespace {

// The result line of a chart: its JSON on one line with the id and the
// warnings of its run first.
std::string chart_line(const std::string& id_text, const std::vector<std::string>& warnings,
                       const std::string& json, const std::string* text) {
    std::string out;
    // An estimate to save regrowth; warnings and escaped characters can make the line longer.
    out.reserve(json.size() + (text ? text->size() + 16 : 0) + id_text.size() + 16);
    out += "{\"id\": ";
    out += id_text;
    out += ", ";
    // Without warnings the member is left out entirely, not written as an empty list.
    if (!warnings.empty()) {
        out += "\"warnings\": [";
        for (size_t k = 0; k < warnings.size(); k++) {
            JsonValue w;
            w.kind = JsonValue::STRING;
            w.text = warnings[k];
            out += (k ? ", " : "") + json_text(w);
        }
        out += "], ";
    }
    if (text) {
        out += "\"text\": ";
        append_json_quoted(out, *text);
        out += ", ";
    }
    append_one_line(out, json);
    return out;
}

}  // namespace

// Leaves one of three outcomes in *out: a job still to be cast, a finished chart line with ok set,
// or an error line with ok false. Only the first sets has_job.
void prepare_request(const RequestItems& r, const JsonValue* id, int line, bool as_job, PreparedRequest* out) {
    PreparedRequest& p = *out;
    p = PreparedRequest{};
    p.id_text = id ? json_text(*id) : std::string("null");
    p.line = line;
    p.has_text = r.has_text;

    // Every request starts from the state a new process has, and its
    // switches are read as a file's are: those that write files, run
    // commands or store macros are refused.
    const PlatformOps saved = platform;
    // The hook is global, so both ways out below have to restore platform and clear
    // current_messages. Otherwise a later message would be filed in a Messages that no longer
    // exists.
    platform.message_box = collect_message;

    // The text charts first, in a run of their own: the request's switches
    // with the text field's.  The result carries the warnings of the
    // chart's own run below; an error of this run makes the request one.
    if (r.has_text) {
        reset_for_request();
        chart_file_mode = 1;
        Messages text_messages;
        current_messages = &text_messages;
        std::vector<std::string> items = r.items;
        items.insert(items.end(), r.text_items.begin(), r.text_items.end());
        // Both tests are needed for success: the return value of start_up and an empty error list.
        if (start_up(items) == 1 && text_messages.errors.empty()) {
            if (r.has_name) chart_current.name = clean_user_text(r.name);
            if (r.has_location) chart_current.location = clean_user_text(r.location);
            if (settings.graphics || json_output.on)
                text_messages.errors.push_back("The text field chooses text charts, not a picture or JSON.");
            else
                p.text = run_text_chart();
        }
        // This early return does the same clean-up as the normal end. Only the first error is
        // reported.
        if (!text_messages.errors.empty()) {
            chart_file_mode = 0;
            current_messages = nullptr;
            platform = saved;
            p.result = error_line(id, line, text_messages.errors.front());
            return;
        }
    }

    // The second reset clears away what the text run and its extra switches left in the records.
    reset_for_request();
    chart_file_mode = 1;
    Messages messages;
    current_messages = &messages;
    std::string json;
    if (start_up(r.items) == 1 && messages.errors.empty()) {
        if (r.has_name) chart_current.name = clean_user_text(r.name);
        if (r.has_location) chart_current.location = clean_user_text(r.location);
        // The job is a copy of the values, so later requests may change the records before it is
        // cast. When no job can be made, the chart is run at once from the records already set up.
        if (as_job && chart_job_from_records(&p.job))
            p.has_job = true;
        else
            json = run_json_chart();
    }
    chart_file_mode = 0;
    current_messages = nullptr;
    platform = saved;

    // An error outranks everything else, even a job already copied, so has_job is taken back.
    // After that a job keeps its warnings for later, and a run with neither error nor JSON gets a
    // general message.
    if (!messages.errors.empty()) {
        p.has_job = false;
        p.result = error_line(id, line, messages.errors.front());
    } else if (p.has_job) {
        p.warnings = messages.warnings;
    } else if (json.empty()) {
        p.result = error_line(id, line, "The chart could not be cast.");
    } else {
        p.ok = true;
        p.result = chart_line(p.id_text, messages.warnings, json, p.has_text ? &p.text : nullptr);
    }
}

bool finish_request(const PreparedRequest& p, std::string* result, bool* ok) {
    if (!p.has_job) {
        *result = p.result;
        *ok = p.ok;
        return true;
    }
    const CastJob cast = cast_job(p.job);
    // *result and *ok are untouched on this path; the caller has to prepare the request again
    // without a job.
    if (!cast.clean) return false;
    *result = chart_line(p.id_text, p.warnings, job_json(p.job, cast), p.has_text ? &p.text : nullptr);
    *ok = true;
    return true;
}

bool finish_request_parts(const PreparedRequest& p, JsonSink& sink, bool* ok) {
    if (!p.has_job) {
        sink.json(p.result);
        *ok = p.ok;
        return true;
    }
    const CastJob cast = cast_job(p.job);
    // Returns before anything is written, so the same sink can still take the result of a second
    // attempt.
    if (!cast.clean) return false;
    // The members chart_line writes, in its order.
    sink.begin_object(true);
    sink.key("id");
    // id_text is JSON already and goes in as it is, while warnings and text are plain strings.
    sink.json(p.id_text);
    if (!p.warnings.empty()) {
        sink.key("warnings");
        sink.begin_list();
        for (const std::string& w : p.warnings) sink.text(w);
        sink.end_list();
    }
    if (p.has_text) sink.put_text("text", p.text);
    write_job_members(p.job, cast, sink);
    sink.end_object();
    *ok = true;
    return true;
}

bool request_start_defaults(ChartInfo* out) {
    const PlatformOps saved = platform;
    platform.message_box = collect_message;
    Messages messages;
    current_messages = &messages;
    reset_for_request();
    chart_file_mode = 1;
    // The program name alone stands for a command line without switches, so what is left in
    // settings comes from the start-up.
    const int started = start_up({"orrerium"});
    chart_file_mode = 0;
    current_messages = nullptr;
    platform = saved;
    // Stricter than prepare_request: a warning is enough to fail. *out is not touched in that
    // case.
    if (started != 1 || !messages.errors.empty() || !messages.warnings.empty()) return false;
    *out = ChartInfo{};
    out->zone = settings.default_zone;
    out->daylight = settings.default_daylight;
    out->longitude = settings.default_longitude;
    out->latitude = settings.default_latitude;
    return true;
}

std::string items_result(const RequestItems& r, const JsonValue* id, int line, bool* ok, RequestJobs* jobs) {
    bool chart = false;
    std::string result;
    PreparedRequest p;
    // Tries the short way first. When jobs is null or cannot prepare the request, it goes through
    // the records, and that outcome is offered to jobs, an error included.
    if (!jobs || !jobs->prepare(r, id, line, &p)) {
        prepare_request(r, id, line, true, &p);
        if (jobs) jobs->keep(r, p);
    }
    if (!finish_request(p, &result, &chart)) {
        // The casts had something to say: the records say it.
        prepare_request(r, id, line, false, &p);
        // The return value can be ignored: prepared with as_job false there is no job, and
        // finish_request then always succeeds.
        finish_request(p, &result, &chart);
    }
    if (ok) *ok = chart;
    return result;
}

bool csv_requests(const std::string& text, std::vector<JsonValue>* requests,
                  std::vector<int>* line_numbers, std::string* error) {
    std::vector<std::vector<std::string>> records;
    std::vector<int> starts;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false, in_record = false;
    // line counts every newline, those inside quoted cells too; record_line holds the line on
    // which the current record began.
    int line = 1, record_line = 1;
    auto end_cell = [&] {
        record.push_back(cell);
        cell.clear();
    };
    auto end_record = [&] {
        // The last cell has no comma after it, so it is closed here. A row "a," therefore has two
        // cells, the second empty.
        end_cell();
        // A blank line is no request.
        if (!(record.size() == 1 && record[0].empty())) {
            records.push_back(record);
            starts.push_back(record_line);
        }
        record.clear();
        in_record = false;
    };
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        // Set by the first character of a record, so a text that ends in a newline does not leave
        // an empty record open.
        if (!in_record) {
            in_record = true;
            record_line = line;
        }
        if (quoted) {
            // Looks one character ahead: two quotes inside a quoted cell stand for one, and i++
            // skips the second. Commas and newlines in such a cell are plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                i++;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') line++;
                cell += c;
            }
        } else if (c == '"' && cell.empty()) {
            // A quote opens a quoted cell only while the cell is empty; in 5"6 it is an ordinary
            // character.
            quoted = true;
        } else if (c == ',') {
            end_cell();
        } else if (c == '\n') {
            // Drops the carriage return of a line that ends in CR LF, which would otherwise become
            // part of the last cell.
            if (!cell.empty() && cell.back() == '\r') cell.pop_back();
            end_record();
            line++;
        } else {
            cell += c;
        }
    }
    if (quoted) {
        *error = "A quoted cell that starts on line " + std::to_string(record_line) + " is not closed.";
        return false;
    }
    // Closes a last row that has no newline after it.
    if (in_record) {
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        end_record();
    }
    if (records.empty()) {
        *error = "The CSV file has no header row.";
        return false;
    }
    std::vector<std::string> header = records[0];
    // Only blanks around header names are removed, so " date" still names date. The cells of the
    // rows are kept as written.
    for (std::string& h : header) {
        while (!h.empty() && h.back() == ' ') h.pop_back();
        while (!h.empty() && h.front() == ' ') h.erase(h.begin());
    }
    for (size_t r = 1; r < records.size(); r++) {
        JsonValue request;
        request.kind = JsonValue::OBJECT;
        for (size_t k = 0; k < records[r].size() && k < header.size(); k++) {
            // An empty cell counts as an absent field, so defaults apply. A column without a name
            // is ignored, and where two columns share a name the first non-empty cell wins.
            if (records[r][k].empty() || header[k].empty() || request.member(header[k])) continue;
            JsonValue v;
            v.kind = JsonValue::STRING;
            v.text = records[r][k];
            request.members.push_back({header[k], v});
        }
        // The added name is not a known field, so request_items refuses this row while the others
        // still run. One trailing comma is enough: three cells under a header of two.
        if (records[r].size() > header.size()) {
            // More cells than the header names: the row is an error.
            JsonValue extra;
            extra.kind = JsonValue::STRING;
            request.members.push_back({"(cell beyond the header)", extra});
        }
        requests->push_back(request);
        line_numbers->push_back(starts[r]);
    }
    return true;
}

int run_batch(const std::string& text, BatchFormat format, FILE* out) {
    // Every request looks for the same data files (the settings file first).
    DataFileMemo memo;
    // Requests with options seen before are read without the records.
    RequestJobs jobs;
    int errors = 0;
    // Counts and writes in one place, so every result line, error or chart, ends in one newline.
    // Write failures are left for batch_command to find on the stream.
    auto emit = [&](const std::string& result, bool ok) {
        if (!ok) errors++;
        std::fwrite(result.data(), 1, result.size(), out);
        std::fputc('\n', out);
    };
    if (format == BATCH_CSV) {
        std::vector<JsonValue> requests;
        std::vector<int> lines;
        std::string error;
        // A CSV text that cannot be split gives a single error line and no request is run, whereas
        // in JSON Lines a bad line spoils only itself.
        if (!csv_requests(text, &requests, &lines, &error)) {
            emit(error_line(nullptr, 1, error), false);
            return errors;
        }
        for (size_t k = 0; k < requests.size(); k++) {
            bool ok;
            const std::string result = batch_result(requests[k], lines[k], &ok, &jobs);
            emit(result, ok);
        }
        return errors;
    }
    int line = 0;
    // Without a final newline end becomes text.size(), so start passes it and the loop ends.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string body = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers match the lines of the input.
        line++;
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        JsonValue request;
        std::string error;
        if (!parse_json(body, &request, &error)) {
            emit(error_line(nullptr, line, "Not JSON: " + error + "."), false);
            continue;
        }
        bool ok;
        const std::string result = batch_result(request, line, &ok, &jobs);
        emit(result, ok);
    }
    return errors;
}

bool batch_command(const std::vector<std::string>& items, int* status) {
    if (items.size() < 2 || (items[1] != "--batch" && items[1] != "--batch-csv")) return false;
    const BatchFormat format = items[1] == "--batch" ? BATCH_JSON_LINES : BATCH_CSV;
    // From here on the command line is taken as a batch: the function returns true even on failure
    // and tells the outcome through *status, 2 for wrong usage and 1 for other failures.
    if (items.size() != 3) {
        std::fprintf(stderr, "Usage: orrerium %s FILE   (- reads standard input)\n", items[1].c_str());
        *status = 2;
        return true;
    }
    FILE* in = items[2] == "-" ? stdin : std::fopen(items[2].c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "orrerium: %s: %s\n", items[2].c_str(), std::strerror(errno));
        *status = 1;
        return true;
    }
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    // Has to be asked before fclose, after which the stream may not be used. Standard input is
    // left open.
    const bool read_ok = !std::ferror(in);
    if (in != stdin) std::fclose(in);
    if (!read_ok) {
        std::fprintf(stderr, "orrerium: %s could not be read.\n", items[2].c_str());
        *status = 1;
        return true;
    }
    const int errors = run_batch(text, format, stdout);
    // Flushing first brings out write errors still hidden in the buffer. A batch whose output was
    // cut short, on a full disk for example, thus ends with 1 even if every chart succeeded.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    *status = errors == 0 && written ? 0 : 1;
    return true;
}
