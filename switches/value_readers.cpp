#include "switches/value_readers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/records.h"
#include "core/vocabulary.h"

namespace {

std::string trimmed(const char* text) {
    if (!text) return std::string();
    const char* begin = text;
    while (is_blank(*begin)) begin++;
    const char* end = begin;
    while (*end) end++;
    while (end > begin && is_blank(end[-1])) end--;
    return std::string(begin, end);
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The three letters a name is matched on: the first in upper case, the next
// two in lower case.  Names shorter than three letters never match.
bool name_key(const char* s, char key[3]) {
    if (!s || !s[0] || !s[1] || !s[2]) return false;
    key[0] = upper(s[0]);
    key[1] = lower(s[1]);
    key[2] = lower(s[2]);
    return true;
}

bool same_key(const char key[3], const char* name) {
    char other[3];
    return name_key(name, other) && key[0] == other[0] && key[1] == other[1] && key[2] == other[2];
}

const char* name_text(const std::string& s) {
    return s.c_str();
}
const char* name_text(const char* s) {
    return s;
}

// Index of the first name in names[first..last] matching the key, or -1.
template <typename Table>
int find_name(const char key[3], const Table& names, size_t first, size_t last) {
    for (size_t i = first; i <= last && i < names.size(); i++) {
        const char* name = name_text(names[i]);
        if (name && same_key(key, name)) return static_cast<int>(i);
    }
    return -1;
}

int find_by_name(const char key[3], int kind) {
    int found = -1;
    switch (kind) {
        case VALUE_MONTH:
            return find_name(key, month_name, 1, 12);
        case VALUE_OBJECT:
            found = find_name(key, object_name, 1, OBJECT_LAST);
            if (found < 0 && (same_key(key, "Lil") || same_key(key, "S.n"))) found = OBJ_LILITH;
            return found;
        case VALUE_ASPECT:
            return find_name(key, aspect_abbrev, 1, ASPECT_LAST);
        case VALUE_HOUSE_SYSTEM:
            // System 0 is not found by name: its name reads as the number 0.
            found = find_name(key, house_system_name, 1, HOUSE_SYSTEM_COUNT - 1);
            if (found >= 0) return found;
            [[fallthrough]];
        case VALUE_SIGN:
            found = find_name(key, sign_name, 1, SIGN_LAST);
            if (found >= 0) return found;
            [[fallthrough]];
        case VALUE_COLOUR:
            return find_name(key, colour_name, 0, PALETTE_SIZE - 1);
        default:
            return -1;
    }
}

// The leading integer of a text (optional sign, then digits), held within
// the range of an int; 0 when there are no digits.
int leading_int(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); i++) {
        if (value < static_cast<long long>(INT_MAX) + 1) value = value * 10 + (s[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Removes a trailing "BC" (any case, dots after the letters, a blank
// before) and says whether it was there.
bool strip_bc(std::string& s) {
    std::string t = s;
    auto drop_dots = [&t] {
        while (!t.empty() && t.back() == '.') t.pop_back();
    };
    drop_dots();
    if (t.empty() || upper(t.back()) != 'C') return false;
    t.pop_back();
    drop_dots();
    if (t.empty() || upper(t.back()) != 'B') return false;
    t.pop_back();
    while (!t.empty() && is_blank(t.back())) t.pop_back();
    s = t;
    return true;
}

// The decimal number at the start of s: [sign] digits [. digits]
// [E [sign] digits].  Returns false when there is no digit.  Hexadecimal,
// infinities and NaN are not numbers here.
bool leading_real(const std::string& s, double* value) {
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    int digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        digits++;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            digits++;
        }
    }
    if (digits == 0) {
        *value = 0.0;
        return false;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t first_digit = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exponent += s[j++];
        if (j > first_digit) number += exponent;
    }
    double x = std::strtod(number.c_str(), nullptr);
    *value = std::isfinite(x) ? x : NOT_A_NUMBER;
    return true;
}

bool starts_like_number(const std::string& s) {
    if (s.empty()) return false;
    char c = s[0];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The text prepared for read_real: upper case, ':' as the decimal point.
std::string real_text(const char* text) {
    std::string s = trimmed(text);
    for (char& c : s) c = c == ':' ? '.' : upper(c);
    return s;
}

const ZoneName* find_zone(const std::string& s) {
    // The first letters are compared first: most texts are numbers, and
    // no name starts like one.
    for (const ZoneName& z : zone_names)
        if (z.name && z.name[0] == (s.empty() ? '\0' : s[0]) && s == z.name) return &z;
    return nullptr;
}

// Removes a trailing AM or PM ("A.M.", "p", "P M" ...); returns 'A', 'P' or 0.
char strip_meridian(std::string& s) {
    std::string t = s;
    auto drop = [&t] {
        while (!t.empty() && (t.back() == '.' || is_blank(t.back()))) t.pop_back();
    };
    drop();
    if (!t.empty() && t.back() == 'M') {
        t.pop_back();
        drop();
    }
    if (t.empty() || (t.back() != 'A' && t.back() != 'P')) return 0;
    char meridian = t.back();
    t.pop_back();
    s = t;
    return meridian;
}

}  // namespace

int read_int(const char* text, int kind) {
    std::string s = trimmed(text);
    char key[3];
    if (s.size() >= 3 && name_key(s.c_str(), key)) {
        int found = find_by_name(key, kind);
        if (found >= 0) return found;
    }
    if (kind == VALUE_YEAR && strip_bc(s)) {
        long long year = 1 - static_cast<long long>(leading_int(s));
        return static_cast<int>(std::clamp<long long>(year, INT_MIN, INT_MAX));
    }
    return leading_int(s);
}

double read_real(const char* text, int kind) {
    std::string s = real_text(text);
    if (kind == VALUE_TIME && !s.empty()) {
        if (s[0] == 'N') return 12.0;
        if (s[0] == 'M') return 0.0;
    }
    if (kind == VALUE_DAYLIGHT && !s.empty()) {
        if (s[0] == 'D' || s[0] == 'Y' || s[0] == 'T') return 1.0;
        if (s[0] == 'S' || s[0] == 'N' || s[0] == 'F') return 0.0;
    }
    if (kind == VALUE_ZONE) {
        if (const ZoneName* z = find_zone(s)) return z->zone;
    }
    if (!starts_like_number(s)) return NOT_A_NUMBER;

    double sign = 1.0;
    if (kind == VALUE_LONGITUDE || kind == VALUE_LATITUDE) {
        for (char& c : s) {
            if (c == 'E' || c == 'W' || c == 'N' || c == 'S') {
                if (c == 'E' || c == 'S') sign = -1.0;
                c = '.';
                break;
            }
        }
    }
    char meridian = kind == VALUE_TIME ? strip_meridian(s) : 0;
    double value;
    leading_real(s, &value);
    if (meridian == 'A' && value >= 12.0) value -= 12.0;
    if (meridian == 'P' && value < 12.0) value += 12.0;
    return sign * value;
}

namespace {

bool all_letters(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// True when s is [sign] digits, nothing else.
bool whole_integer(const std::string& s) {
    size_t i = s.size() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<long>(i), s.end(),
                                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// True when s is [sign] digits [. digits] [E [sign] digits], nothing else,
// with a digit somewhere before the exponent.
bool whole_real(const std::string& s) {
    size_t i = s.size() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    int digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++, digits++;
    if (i < s.size() && s[i] == '.')
        for (i++; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));) i++, digits++;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        i++;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
        const size_t first = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        if (i == first) return false;
    }
    return i == s.size();
}

}  // namespace

bool reads_whole(const char* text, int kind) {
    std::string s = real_text(text);
    if (s.empty()) return false;
    switch (kind) {
        case VALUE_MONTH: {
            char key[3];
            if (all_letters(s) && name_key(s.c_str(), key) && find_by_name(key, kind) >= 0) return true;
            return whole_integer(s);
        }
        case VALUE_DAY: return whole_integer(s);
        case VALUE_YEAR:
            strip_bc(s);
            return whole_integer(s);
        case VALUE_TIME:
            if ((s[0] == 'N' || s[0] == 'M') && all_letters(s)) return true;
            strip_meridian(s);
            return whole_real(s);
        case VALUE_DAYLIGHT:
            if (std::string("DYTSNF").find(s[0]) != std::string::npos && all_letters(s)) return true;
            return whole_real(s);
        case VALUE_ZONE:
            if (find_zone(s)) return true;
            return whole_real(s);
        case VALUE_LONGITUDE:
        case VALUE_LATITUDE: {
            // The direction letter stands for the point ("122W20") or ends
            // the number ("122:20W").
            const size_t letter = s.find_first_of(kind == VALUE_LONGITUDE ? "EW" : "NS");
            if (letter != std::string::npos) {
                if (letter + 1 == s.size())
                    s.pop_back();
                else if (s.find('.') == std::string::npos)
                    s[letter] = '.';
                else
                    return false;
            }
            return whole_real(s);
        }
        default: return whole_real(s);
    }
}

bool reads_as_number(const char* text, int kind) {
    std::string s = real_text(text);
    if (kind == VALUE_ZONE && find_zone(s)) return true;
    double value;
    return leading_real(s, &value);
}
