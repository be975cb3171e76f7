/*
 * Decodes text that mixes UTF-8 with the program's one-byte special characters, and measures,
 * cuts, pads and cleans it by display column. Decoding one character at a position is the base:
 * the scanning functions take the decoded code and step on by its length. Widths come from two
 * range tables searched by bisection. Damaged input never stops a scan, since it decodes as U+FFFD
 * with the length of the bytes it used up. No state is kept between calls.
 */
#include "core/utf8.h"

#include "core/text_output.h"

namespace {

struct Range {
    char32_t first, last;
};

// Wide (two-column) characters: the East Asian wide and fullwidth blocks
// and the emoji planes.
constexpr Range WIDE[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Zero-width characters: combining marks, joiners and variation selectors.
constexpr Range ZERO[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// Bisects the half-open span low..high, so a table must stay sorted by first with no overlaps; an
// entry added out of order could be missed.
template <size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t c) {
    size_t low = 0, high = N;
    while (low < high) {
        size_t mid = (low + high) / 2;
        if (c < ranges[mid].first)
            high = mid;
        else if (c > ranges[mid].last)
            low = mid + 1;
        else
            return true;
    }
    return false;
}

}  // namespace

// These bytes cannot begin or continue a UTF-8 character, so decode_char can test for them before
// it looks for a sequence.
bool is_program_byte(unsigned char c) {
    switch (c) {
        case CHAR_DEGREE: case CHAR_VLINE: case CHAR_VLINE_LEFT: case CHAR_DOWN_LEFT:
        case CHAR_UP_RIGHT: case CHAR_T_UP: case CHAR_T_DOWN: case CHAR_VLINE_RIGHT:
        case CHAR_HLINE: case CHAR_CROSS: case CHAR_UP_LEFT: case CHAR_DOWN_RIGHT:
            return true;
        default:
            return false;
    }
}

// Gives 0 for whatever cannot lead a multi-byte sequence: ASCII, continuation bytes, 0xC0 and 0xC1
// (overlong forms only) and 0xF5 upwards (beyond U+10FFFF).
int utf8_sequence_length(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

bool utf8_second_byte_ok(unsigned char lead, unsigned char b) {
    if (b < 0x80 || b > 0xBF) return false;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if (lead == 0xE0) return b >= 0xA0;
    // ED 9F BF is U+D7FF, the last code before the surrogates, which would start at ED A0 80.
    if (lead == 0xED) return b <= 0x9F;
    if (lead == 0xF0) return b >= 0x90;
    if (lead == 0xF4) return b <= 0x8F;
    return true;
}

// Needs pos < s.size(). The early returns that leave length alone rely on its initial value in
// DecodedChar.
DecodedChar decode_char(std::string_view s, size_t pos) {
    DecodedChar d;
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        d.code = c;
        return d;
    }
    if (is_program_byte(c)) {
        // The code is the raw byte here, not a code point: 0xF8 would read as U+00F8. Callers must
        // look at program before they use code.
        d.code = c;
        d.program = true;
        return d;
    }
    const int n = utf8_sequence_length(c);
    d.code = REPLACEMENT_CHARACTER;
    if (n == 0 || pos + n > s.size()) {
        // A sequence cut short still takes its valid bytes, so that one
        // damaged character shows as one replacement.
        if (n != 0) {
            size_t k = pos + 1;
            if (k < s.size() && utf8_second_byte_ok(c, static_cast<unsigned char>(s[k]))) {
                k++;
                while (k < s.size() && k < pos + n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) k++;
            }
            d.length = static_cast<int>(k - pos);
        }
        return d;
    }
    // The shift leaves the payload bits of the lead byte. For C3 A9, n is 2, the mask 0x1F gives
    // 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t code = c & (0x7F >> n);
    for (int i = 1; i < n; i++) {
        const unsigned char b = static_cast<unsigned char>(s[pos + i]);
        const bool ok = i == 1 ? utf8_second_byte_ok(c, b) : (b & 0xC0) == 0x80;
        if (!ok) {
            // Only the bytes before the bad one are consumed, so that it is decoded afresh: E2 82
            // 41 gives one U+FFFD of length 2, then "A".
            d.length = i;
            return d;
        }
        code = (code << 6) | (b & 0x3F);
    }
    d.code = code;
    d.length = n;
    return d;
}

int char_width(char32_t c) {
    if (c < 0x80) return c >= 32 && c != 127 ? 1 : 0;
    if (c < 0xA0) return 0;
    // Must come before the WIDE test, because the tables overlap: U+3099 is a combining mark
    // inside the wide range 0x3041..0x33FF.
    if (in_ranges(ZERO, c)) return 0;
    if (in_ranges(WIDE, c)) return 2;
    return 1;
}

bool is_control_char(char32_t c) {
    return (c < 32 && c != '\t' && c != '\n') || (c >= 127 && c < 0xA0);
}

int display_width(std::string_view s) {
    int width = 0;
    for (size_t pos = 0; pos < s.size();) {
        const DecodedChar d = decode_char(s, pos);
        // A tab counts as one column here, although char_width gives 0 for it; cut_to_width must
        // use the same rule or fit_width would pad wrongly.
        width += d.program ? 1 : d.code == '\t' ? 1 : char_width(d.code);
        pos += static_cast<size_t>(d.length);
    }
    return width;
}

std::string cut_to_width(std::string_view s, int width) {
    int used = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        const DecodedChar d = decode_char(s, pos);
        const int w = d.program ? 1 : d.code == '\t' ? 1 : char_width(d.code);
        // A zero-width character still passes when the columns are full, so combining marks stay
        // with the last character kept. A wide character is never split.
        if (used + w > width) break;
        used += w;
        pos += static_cast<size_t>(d.length);
    }
    return std::string(s.substr(0, pos));
}

std::string fit_width(std::string_view s, int width) {
    std::string out = cut_to_width(s, width);
    const int used = display_width(out);
    // Padding can be needed even after a cut: two wide characters fitted to 3 columns give one of
    // them and a space.
    if (used < width) out.append(static_cast<size_t>(width - used), ' ');
    return out;
}

// Expects a valid code point, as nothing is checked here. U+00E9 takes the two-byte branch: 0xC0 |
// 3 and 0x80 | 0x29 give C3 A9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Rebuilds the text from decoded characters, so the result is valid UTF-8 on one line: newlines
// and other controls are dropped, tabs stay.
std::string clean_user_text(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        DecodedChar d = decode_char(s, pos);
        // A special byte in user text becomes U+FFFD, so it cannot print as a degree sign or box
        // line.
        if (d.program) d.code = REPLACEMENT_CHARACTER;
        if (!is_control_char(d.code) && d.code != '\n') {
            if (d.code == REPLACEMENT_CHARACTER || d.code >= 0x80)
                append_utf8(out, d.code);
            else
                out += static_cast<char>(d.code);
        }
        pos += static_cast<size_t>(d.length);
    }
    return out;
}

// Returns 0 at the end of the text, for a program byte and for an invalid sequence, so a nonzero
// result means a well-formed character, ASCII included.
int utf8_length(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const DecodedChar d = decode_char(s, i);
    if (d.program) return 0;
    // An invalid sequence decodes as U+FFFD; a real U+FFFD is three bytes.
    if (d.code == REPLACEMENT_CHARACTER && s.compare(i, 3, "\xEF\xBF\xBD") != 0) return 0;
    return d.length;
}

// Past the end the result is 0, the same as for a NUL byte in the text; an invalid sequence gives
// U+FFFD and a program byte its raw value.
unsigned long utf8_character(const std::string& s, std::size_t i, int) {
    return i < s.size() ? decode_char(s, i).code : 0;
}
