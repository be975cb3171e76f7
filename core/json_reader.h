// A small reader of JSON texts, for requests given as JSON Lines: objects,
// arrays, strings, numbers, true, false and null.  Numbers keep the text
// they were written with, so an id given as a number comes back unchanged.
#pragma once

#include <string>
#include <vector>

struct JsonMember;

struct JsonValue {
    enum Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
    Kind kind = NUL;
    bool boolean = false;
    double number = 0.0;
    std::string text;  // a string's characters, or a number as written
    std::vector<JsonValue> items;                            // of an array
    std::vector<JsonMember> members;  // of an object, in order

    // The member named key, or null when there is none.
    const JsonValue* member(const std::string& key) const;
};

// A member of an object: its key and its value.
struct JsonMember {
    std::string first;
    JsonValue second;
};

// Reads a whole text as one JSON value.  Returns false with a message in
// *error when the text is not JSON (a duplicate key is an error too).
bool parse_json(const std::string& text, JsonValue* value, std::string* error);

// The value written back as compact JSON.
std::string json_text(const JsonValue& value);
