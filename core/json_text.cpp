#include "core/json_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>

#include "core/text_output.h"
#include "core/utf8.h"

void append_json_quoted(std::string& out, std::string_view s) {
    // Most texts need nothing escaped or replaced.
    bool plain = true;
    for (const char ch : s) {
        // Below 0x20 or from 0x7f on, in one unsigned comparison.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (static_cast<unsigned char>(c - 0x20) >= 0x5f || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        const size_t at = out.size();
        out.resize(at + s.size() + 2);
        char* p = out.data() + at;
        *p = '"';
        std::memcpy(p + 1, s.data(), s.size());
        p[s.size() + 1] = '"';
        return;
    }
    out += '"';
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
    out += '"';
}

std::string_view json_quoted_read(std::string_view s, std::string* scratch) {
    // The quoting escapes characters without changing them: only the bytes
    // it replaces differ.
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) i++;
    if (i == s.size()) return s;
    scratch->assign(s.substr(0, i));
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            *scratch += s[i++];
            continue;
        }
        const int n = utf8_length(s, i);
        if (n == 0) {
            *scratch += "\xef\xbf\xbd";
            i++;
        } else {
            scratch->append(s, i, static_cast<size_t>(n));
            i += static_cast<size_t>(n);
        }
    }
    return *scratch;
}

std::string json_quoted(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    append_json_quoted(out, s);
    return out;
}

namespace {

// x rounded to whole billionths, ties to even, as printf's "%.9f" rounds
// it; false when |x| is too large for the 128-bit product.
bool billionths_of(double x, unsigned __int128* out) {
    const double a = std::fabs(x);
    if (!(a < 1e15)) return false;
    if (a == 0.0) {
        *out = 0;
        return true;
    }
    // a = m * 2^shift exactly, with m below 2^53, read from the bits.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);  // the sign bit is clear
    const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased ? fraction_bits | (std::uint64_t{1} << 52) : fraction_bits;
    const int shift = (biased ? biased : 1) - 1075;
    unsigned __int128 n = static_cast<unsigned __int128>(m) * 1000000000u;
    if (shift >= 0) {
        n <<= shift;  // below 1e24 < 2^80
    } else if (-shift >= 128) {
        n = 0;  // n < 2^83: far below half a billionth
    } else {
        const int s = -shift;
        const unsigned __int128 one = 1;
        const unsigned __int128 rest = n & ((one << s) - 1);
        const unsigned __int128 half = one << (s - 1);
        n >>= s;
        if (rest > half || (rest == half && (n & 1))) n++;
    }
    *out = n;
    return true;
}

// "00", "01", ... "99" one after another.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; k++) {
        pairs[2 * k] = static_cast<char>('0' + k / 10);
        pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();

}  // namespace

std::string json_number(double x) {
    char buffer[400];
    return std::string(buffer, write_json_number(buffer, x));
}

size_t write_json_number(char* out, double x) {
    char* const buffer = out;
    if (!std::isfinite(x)) {
        std::memcpy(buffer, "null", 4);
        return 4;
    }
    // Nine decimals, as printf's "%.9f" writes them, without the trailing
    // zeros; "-0" (a negative number that rounds to nothing) is "0".
    char* end = buffer;
    unsigned __int128 n;
    if (billionths_of(x, &n)) {
        if (n == 0) {
            *buffer = '0';
            return 1;
        }
        // Below 2^64 (|x| under 1.8e10, every angle and day number) the
        // division needs no 128-bit arithmetic.
        std::uint64_t whole;
        std::uint32_t fraction;
        if (n >> 64 == 0) {
            const auto small = static_cast<std::uint64_t>(n);
            whole = small / 1000000000u;
            fraction = static_cast<std::uint32_t>(small % 1000000000u);
        } else {
            whole = static_cast<std::uint64_t>(n / 1000000000u);
            fraction = static_cast<std::uint32_t>(n % 1000000000u);
        }
        if (std::signbit(x)) *end++ = '-';
        end = std::to_chars(end, buffer + JSON_NUMBER_ROOM, whole).ptr;
        if (fraction) {
            // The nine digits two at a time (a ninth alone), then the
            // trailing zeros taken off again.
            *end = '.';
            std::memcpy(end + 1, DIGIT_PAIRS.data() + 2 * (fraction / 10000000u), 2);
            fraction %= 10000000u;
            std::memcpy(end + 3, DIGIT_PAIRS.data() + 2 * (fraction / 100000u), 2);
            fraction %= 100000u;
            std::memcpy(end + 5, DIGIT_PAIRS.data() + 2 * (fraction / 1000u), 2);
            fraction %= 1000u;
            std::memcpy(end + 7, DIGIT_PAIRS.data() + 2 * (fraction / 10u), 2);
            end[9] = static_cast<char>('0' + fraction % 10u);
            end += 10;
            while (end[-1] == '0') end--;
        }
        return static_cast<size_t>(end - buffer);
    }
    end = std::to_chars(buffer, buffer + JSON_NUMBER_ROOM, x, std::chars_format::fixed, 9).ptr;
    while (end - buffer > 1 && end[-1] == '0') end--;
    if (end[-1] == '.') end--;
    return static_cast<size_t>(end - buffer);
}

JsonNumberRead json_number_read(double x) {
    JsonNumberRead r;
    if (!std::isfinite(x)) return r;
    unsigned __int128 n;
    if (billionths_of(x, &n)) {
        const bool negative = std::signbit(x) && n != 0;
        if (n % 1000000000u == 0) {
            // Below 1e15: no fraction written.
            r.kind = JsonNumberRead::WHOLE;
            const auto w = static_cast<long long>(n / 1000000000u);
            r.whole = negative ? -w : w;
            return r;
        }
        if (n < (static_cast<unsigned __int128>(1) << 53)) {
            // The text is exactly n / 10^9; n and 10^9 are both doubles
            // exactly, so one division rounds that quotient correctly,
            // which is what a correctly rounding reader of the text gives.
            r.kind = JsonNumberRead::FRACTION;
            const double q = static_cast<double>(static_cast<std::uint64_t>(n)) / 1e9;
            r.fraction = negative ? -q : q;
            return r;
        }
    }
    // Otherwise read the digits back, as a reader would.
    char buffer[JSON_NUMBER_ROOM];
    const size_t length = write_json_number(buffer, x);
    const char* const end = buffer + length;
    if (std::memchr(buffer, '.', length) == nullptr) {
        const auto got = std::from_chars(buffer, end, r.whole);
        r.kind = got.ec == std::errc() && got.ptr == end ? JsonNumberRead::WHOLE : JsonNumberRead::BIG_WHOLE;
        if (r.kind == JsonNumberRead::BIG_WHOLE) r.whole = 0;
        return r;
    }
    r.kind = JsonNumberRead::FRACTION;
    std::from_chars(buffer, end, r.fraction);
    return r;
}

std::string json_boolean(bool b) { return b ? "true" : "false"; }

void JsonMembers::add(const char* name, const std::string& value) {
    key(name);
    body += value;
}

void JsonMembers::key(const char* name) {
    if (body.empty())
        body.reserve(256);
    else
        body += ", ";
    body += '"';
    body += name;
    body += "\": ";
}

void JsonMembers::number(const char* name, double x) {
    key(name);
    char buffer[JSON_NUMBER_ROOM];
    body.append(buffer, write_json_number(buffer, x));
}

void JsonMembers::number_if(const char* name, bool known, double x) {
    if (known)
        number(name, x);
    else
        add(name, "null");
}

void JsonMembers::integer(const char* name, long n) {
    key(name);
    char buffer[24];
    body.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

void JsonMembers::quoted(const char* name, const std::string& text) {
    key(name);
    append_json_quoted(body, text);
}

std::string JsonMembers::text() const {
    std::string out;
    out.reserve(body.size() + 2);
    out += '{';
    out += body;
    out += '}';
    return out;
}

std::string json_list(const std::vector<std::string>& entries, const char* indent) {
    if (entries.empty()) return "[]";
    size_t size = 8;
    for (const std::string& e : entries) size += e.size() + 16;
    std::string out;
    out.reserve(size);
    out += "[\n";
    for (size_t i = 0; i < entries.size(); i++) {
        out += indent;
        out += "  ";
        out += entries[i];
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += indent;
    out += ']';
    return out;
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

namespace {

// v (not negative) in decimal with at least `width` digits, zeros first,
// as printf's "%0*ld" writes it.
void append_padded(std::string& out, long long v, int width) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    for (long n = end - digits; n < width; n++) out += '0';
    out.append(digits, end);
}

void append_offset(std::string& out, long offset_seconds) {
    const long a = std::labs(offset_seconds);
    out += offset_seconds < 0 ? '-' : '+';
    append_padded(out, a / 3600, 2);
    out += ':';
    append_padded(out, a / 60 % 60, 2);
    if (a % 60) {
        out += ':';
        append_padded(out, a % 60, 2);
    }
}

}  // namespace

std::string iso8601_offset(long offset_seconds) {
    std::string text;
    append_offset(text, offset_seconds);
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
    std::string text;
    text.reserve(32);
    if (year < 0 || year > 9999) text += year < 0 ? '-' : '+';
    append_padded(text, std::abs(year), 4);
    text += '-';
    append_padded(text, month, 2);
    text += '-';
    append_padded(text, day, 2);
    text += 'T';
    append_padded(text, seconds / 3600, 2);
    text += ':';
    append_padded(text, seconds / 60 % 60, 2);
    text += ':';
    append_padded(text, seconds % 60, 2);
    if (utc_z && offset_seconds == 0)
        text += 'Z';
    else
        append_offset(text, offset_seconds);
    return text;
}
