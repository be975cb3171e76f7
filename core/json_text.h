// Pieces of the JSON the program writes (the chart JSON, and any other
// listing written for scripts): strings, numbers, objects, and the
// conventions shared by every JSON output — times in ISO 8601 with the
// offset east of Greenwich positive ("1971-11-19T11:01:00-08:00"), decimal
// degrees with north and east positive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A JSON string: quotes, backslashes and controls escaped, bytes that are
// not UTF-8 replaced by U+FFFD so the text stays valid.
std::string json_quoted(const std::string& s);
// The same appended to out.
void append_json_quoted(std::string& out, std::string_view s);
// The characters a JSON reader gets back from json_quoted(s): s itself,
// or in *scratch with every byte that is not UTF-8 replaced as there.
std::string_view json_quoted_read(std::string_view s, std::string* scratch);

// A number with enough digits to be the stored double's nearest tenth of a
// millionth; null when it is not finite.
std::string json_number(double x);
// The same written at out, which has JSON_NUMBER_ROOM bytes; returns its
// length.
constexpr size_t JSON_NUMBER_ROOM = 400;
size_t write_json_number(char* out, double x);

// What a JSON reader gets back from json_number(x): nothing (null), a
// whole number (the text has no fraction; BIG_WHOLE when it is beyond
// `whole`, and its digits are json_number(x)), or the double nearest the
// written decimal, as a correctly rounded reader converts it.
struct JsonNumberRead {
    enum Kind { NOTHING, WHOLE, BIG_WHOLE, FRACTION };
    Kind kind = NOTHING;
    long long whole = 0;
    double fraction = 0.0;
};
JsonNumberRead json_number_read(double x);

std::string json_boolean(bool b);

// Collects "key": value pairs of one object, written on one line.  Keys
// are the program's own plain names and are written as they are.
struct JsonMembers {
    std::string body;  // the pairs written so far, separated by ", "
    void add(const char* name, const std::string& value);  // a value written already
    void number(const char* name, double x);                // as json_number
    void number_if(const char* name, bool known, double x);  // null when not known
    void integer(const char* name, long n);
    void quoted(const char* name, const std::string& text);  // as json_quoted
    void key(const char* name);                             // the key of the next value
    std::string text() const;
};

// A list, one entry a line, indented by `indent` (the entries by two more).
std::string json_list(const std::vector<std::string>& entries, const char* indent);

// The proleptic Gregorian date of a Julian day number (the day that starts
// at Julian day jdn - 0.5).
void gregorian_date_of_day_number(long jdn, int* year, int* month, int* day);

// The moment of UT Julian day `jd` as ISO 8601 local time at an offset of
// `offset_seconds` east of Greenwich, to the nearest second:
// "1971-11-19T11:01:00-08:00", or with `utc_z` and a zero offset
// "1971-11-19T19:01:00Z".  Dates are proleptic Gregorian; years before 1
// or after 9999 are written with a sign ("-0043-03-15T...").
std::string iso8601_time(double jd, long offset_seconds, bool utc_z);

// An offset east of Greenwich as ISO 8601 writes it: "+05:30", "-08:00".
std::string iso8601_offset(long offset_seconds);
