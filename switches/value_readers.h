// The value readers: every numeric argument of a switch is read by one of
// these, with a kind that says which names it may be written as.
#pragma once

// Kinds of value.
constexpr int VALUE_PLAIN = 0;
constexpr int VALUE_MONTH = 1;  // "Jan".."Dec" or 1..12
constexpr int VALUE_DAY = 2;
constexpr int VALUE_YEAR = 3;           // a trailing BC gives 1 - n
constexpr int VALUE_TIME = 4;           // "Noon", "Midnight", AM and PM
constexpr int VALUE_DAYLIGHT = 5;       // "DT"/"Yes"/"True" 1, "ST"/"No"/"False" 0
constexpr int VALUE_ZONE = 6;           // time zone names
constexpr int VALUE_LONGITUDE = 7;      // 122W20, 26E43
constexpr int VALUE_LATITUDE = 8;       // 47N36, 33S52
constexpr int VALUE_OBJECT = 9;         // object names
constexpr int VALUE_ASPECT = 10;        // aspect abbreviations
constexpr int VALUE_HOUSE_SYSTEM = 11;  // house system names, then signs, then colours
constexpr int VALUE_SIGN = 12;          // sign names, then colours
constexpr int VALUE_COLOUR = 13;        // colour names

// What a text that is not a number reads as: a value every range check
// rejects.
constexpr double NOT_A_NUMBER = 10000.0;

// A blank between the items of a line and around a value: space or tab.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An integer argument.  The first three letters are looked up by name for
// the kinds that have names; otherwise the leading digits are read (0 when
// there are none).
int read_int(const char* text, int kind);

// A real argument: special words of the kind, then the number.  A text that
// does not start like a number reads as NOT_A_NUMBER.
double read_real(const char* text, int kind);

// True when the reader of the kind uses every character of the text: a
// name of the kind, or a number in one of the kind's forms with nothing
// after it ("1971x", "11:01amXYZ", "122:20Wfoo" and "1e308" as a year are
// not).
bool reads_whole(const char* text, int kind);

// True when the text is a number (at least one digit) or, for the zone kind,
// a zone name: what optional real arguments require.
bool reads_as_number(const char* text, int kind);
