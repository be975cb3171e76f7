/*
 * Turns a sequence of JSON parts into text at once, or stores the parts as events to replay later.
 * The text writer keeps a stack of open objects and lists, from which it works out commas, line
 * breaks and indents. The recorder keeps events in order, with their characters in one shared
 * string, and replays them through the same receiver interface. Both rely on begin and end calls
 * being paired.
 */
#include "core/json_sink.h"

#include <charconv>

#include "core/json_text.h"

// The count is raised after the test, so the first entry gets no comma. At indent 2 on lines,
// entries start at column 4.
void JsonTextSink::separate(Level& level) {
    if (level.count++) out += level.on_lines ? ",\n" : ", ";
    else if (level.on_lines) out += '\n';
    if (level.on_lines) out.append(static_cast<size_t>(level.indent) + 2, ' ');
}

void JsonTextSink::before_value() {
    // Inside an object, key() has already placed the separator; a second one here would split the
    // key from its value.
    if (!levels_.empty() && levels_.back().list) separate(levels_.back());
}

void JsonTextSink::open(bool on_lines, bool list, char bracket) {
    before_value();
    Level level;
    level.list = list;
    if (levels_.empty()) {
        level.on_lines = on_lines;
    } else {
        const Level& outer = levels_.back();
        level.on_lines = on_lines && outer.on_lines;
        // Indent grows even on a single line, where it goes unused.
        level.indent = outer.indent + 2;
    }
    levels_.push_back(level);
    out += bracket;
}

void JsonTextSink::begin_object(bool on_lines) { open(on_lines, false, '{'); }

void JsonTextSink::begin_list() { open(levels_.empty() || levels_.back().on_lines, true, '['); }

void JsonTextSink::end(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    // An empty object or list closes directly, as "{}" or "[]".
    if (level.count && level.on_lines) {
        out += '\n';
        out.append(static_cast<size_t>(level.indent), ' ');
    }
    out += bracket;
}

void JsonTextSink::key(const char* name) {
    separate(levels_.back());
    out += '"';
    out += name;
    out += "\": ";
}

void JsonTextSink::number(double x) {
    before_value();
    char buffer[JSON_NUMBER_ROOM];
    out.append(buffer, write_json_number(buffer, x));
}

void JsonTextSink::integer(long n) {
    before_value();
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

void JsonTextSink::text(std::string_view s) {
    before_value();
    append_json_quoted(out, s);
}

void JsonTextSink::boolean(bool b) {
    before_value();
    out += b ? "true" : "false";
}

void JsonTextSink::null() {
    before_value();
    out += "null";
}

void JsonTextSink::json(std::string_view value) {
    before_value();
    out += value;
}

void JsonRecording::begin_object(bool on_lines) {
    // Taken before add(), so this is the index of the begin event itself. An index survives
    // events_ reallocating, where a pointer would not.
    open_.push_back(events_.size());
    add(on_lines ? OBJECT_ON_LINES : OBJECT);
}

void JsonRecording::end_object() {
    open_.pop_back();
    add(END_OBJECT);
}

void JsonRecording::key(const char* name) {
    // A key is a member of the innermost object open.
    events_[open_.back()].length++;
    Event e;
    e.kind = KEY;
    e.name = name;
    events_.push_back(e);
}

void JsonRecording::number(double x) {
    Event e;
    e.kind = NUMBER;
    e.number = x;
    events_.push_back(e);
}

void JsonRecording::integer(long n) {
    Event e;
    e.kind = INTEGER;
    e.integer = n;
    events_.push_back(e);
}

void JsonRecording::add_text(Kind kind, std::string_view s) {
    Event e;
    e.kind = kind;
    // An offset, since texts_ may move as it grows.
    e.offset = texts_.size();
    e.length = s.size();
    texts_ += s;
    events_.push_back(e);
}

// Leaves the recording unchanged, so it can be played again. The receiver must not be this same
// recording: appending to events_ would invalidate the loop.
void JsonRecording::play(JsonSink& to) const {
    const std::string_view texts = texts_;
    for (const Event& e : events_) {
        switch (e.kind) {
            case OBJECT: to.begin_sized_object(false, e.length); break;
            case OBJECT_ON_LINES: to.begin_sized_object(true, e.length); break;
            case END_OBJECT: to.end_object(); break;
            case LIST: to.begin_list(); break;
            case END_LIST: to.end_list(); break;
            case KEY: to.key(e.name); break;
            case NUMBER: to.number(e.number); break;
            case INTEGER: to.integer(e.integer); break;
            case TEXT: to.text(texts.substr(e.offset, e.length)); break;
            case YES: to.boolean(true); break;
            case NO: to.boolean(false); break;
            case NUL: to.null(); break;
            case JSON: to.json(texts.substr(e.offset, e.length)); break;
        }
    }
}

void JsonRecording::clear() {
    events_.clear();
    texts_.clear();
    open_.clear();
}
