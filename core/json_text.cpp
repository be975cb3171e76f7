#include "core/json_text.h"

#include <cmath>
#include <cstdlib>

#include "core/text_output.h"
#include "core/utf8.h"

std::string json_quoted(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            i++;
        } else if (c < 0x20 || c == 0x7f) {
            out += string_printf("\\u%04x", c);
            i++;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            i++;
        } else {
            const int n = utf8_length(s, i);
            if (n == 0) {
                out += "\xef\xbf\xbd";
                i++;
            } else {
                out.append(s, i, static_cast<size_t>(n));
                i += static_cast<size_t>(n);
            }
        }
    }
    return out + "\"";
}

std::string json_number(double x) {
    if (!std::isfinite(x)) return "null";
    std::string text = string_printf("%.9f", x);
    // Trailing zeros add nothing.
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string json_boolean(bool b) { return b ? "true" : "false"; }

void JsonMembers::add(const char* key, const std::string& value) { items.push_back(json_quoted(key) + ": " + value); }

std::string JsonMembers::text() const {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); i++) {
        out += i ? ", " : "";
        out += items[i];
    }
    return out + "}";
}

std::string json_list(const std::vector<std::string>& entries, const char* indent) {
    if (entries.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < entries.size(); i++)
        out += std::string(indent) + "  " + entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
    return out + indent + "]";
}

void gregorian_date_of_day_number(long jdn, int* year, int* month, int* day) {
    // The civil-from-days algorithm on days counted from 1 March of year 0,
    // in 400-year eras (exact for every day number).
    const long z = jdn - 1721120;  // Julian day number of 0000-03-01
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

std::string iso8601_offset(long offset_seconds) {
    const long a = std::labs(offset_seconds);
    std::string text = string_printf("%c%02ld:%02ld", offset_seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    if (a % 60) text += string_printf(":%02ld", a % 60);
    return text;
}

std::string iso8601_time(double jd, long offset_seconds, bool utc_z) {
    if (!std::isfinite(jd) || std::fabs(jd) > 1e9) return "";
    // Seconds since the start of the civil day of Julian day number 0.
    const double local = (jd + 0.5) * 86400.0 + static_cast<double>(offset_seconds);
    const long long total = std::llround(local);
    long long days = total / 86400, seconds = total % 86400;
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    int year, month, day;
    gregorian_date_of_day_number(static_cast<long>(days), &year, &month, &day);
    const std::string y = year >= 0 && year <= 9999 ? string_printf("%04d", year)
                                                    : string_printf("%c%04d", year < 0 ? '-' : '+', std::abs(year));
    std::string text = string_printf("%s-%02d-%02dT%02lld:%02lld:%02lld", y.c_str(), month, day, seconds / 3600,
                                     seconds / 60 % 60, seconds % 60);
    return text + (utc_z && offset_seconds == 0 ? "Z" : iso8601_offset(offset_seconds));
}
