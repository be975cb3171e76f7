/*
 * Carries text from its formatting to the window, standard output or the run's output file, as
 * run_state.output directs. print_text and print_char join UTF-8 bytes that arrive singly and pass
 * whole characters to emit_character, which feeds the tap, counts columns, clips, and writes or
 * draws; runs of printable ASCII take a shorter path to a stream. The format functions return
 * static buffers that their next call overwrites. Warnings and errors gain the place of the file
 * being read before they reach platform.message_box. open_run_output and close_run_output enclose
 * the writing of one output file.
 */
#include "core/text_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/graphics_settings.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/utf8.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "core/window_state.h"

namespace {

// Palette colour used for window text drawn with draw_char.
int window_text_colour = 7;

// The degree sign is the program's one-byte code, not UTF-8, so text made with it has to be
// printed through print_char, where output_form expands it.
char degree_mark() {
    return settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':';
}

// The stream window text goes to, or null when it is drawn character by
// character on a real window.  A program with no platform installed (the
// library, the Python module) has no window stream.
FILE* text_stream() {
    if (run_state.output == window_sentinel()) return platform.window_stream ? platform.window_stream() : nullptr;
    return run_state.output;
}

const char* month_text(int month) {
    return month >= 1 && month <= 12 ? month_name[month] : "???";
}

}  // namespace

// An ASCII character comes back in a static buffer that the next such call overwrites, so use or
// copy the result first. A byte from 0x80 up without a case here gives the replacement character.
const char* output_form(unsigned char c) {
    static char single[2];
    switch (c) {
        case CHAR_DEGREE: return "\xC2\xB0";          // °
        case CHAR_VLINE: return "\xE2\x94\x82";       // │
        case CHAR_VLINE_LEFT: return "\xE2\x94\xA4";  // ┤
        case CHAR_DOWN_LEFT: return "\xE2\x94\x90";   // ┐
        case CHAR_UP_RIGHT: return "\xE2\x94\x94";    // └
        case CHAR_T_UP: return "\xE2\x94\xB4";        // ┴
        case CHAR_T_DOWN: return "\xE2\x94\xAC";      // ┬
        case CHAR_VLINE_RIGHT: return "\xE2\x94\x9C"; // ├
        case CHAR_HLINE: return "\xE2\x94\x80";       // ─
        case CHAR_CROSS: return "\xE2\x94\xBC";       // ┼
        case CHAR_UP_LEFT: return "\xE2\x94\x98";     // ┘
        case CHAR_DOWN_RIGHT: return "\xE2\x94\x8C";  // ┌
        default:
            if (c >= 0x80) return "\xEF\xBF\xBD";
            single[0] = static_cast<char>(c);
            single[1] = 0;
            return single;
    }
}

// The two tables are read in parallel: CHAR_VLINE at index 1 gives 179. A new special character
// needs an entry at the same place in both, and a case in output_form; other bytes come back as
// their own value.
int code_page_value(unsigned char c) {
    static const unsigned char BYTES[] = {CHAR_DEGREE, CHAR_VLINE, CHAR_VLINE_LEFT, CHAR_DOWN_LEFT,
                                          CHAR_UP_RIGHT, CHAR_T_UP, CHAR_T_DOWN, CHAR_VLINE_RIGHT,
                                          CHAR_HLINE, CHAR_CROSS, CHAR_UP_LEFT, CHAR_DOWN_RIGHT};
    static const int CODES[] = {248, 179, 180, 191, 192, 193, 194, 195, 196, 197, 217, 218};
    for (size_t i = 0; i < sizeof BYTES; i++)
        if (BYTES[i] == c) return CODES[i];
    return c;
}

namespace {

// The bytes of a UTF-8 character whose first bytes have been printed and
// whose last have not yet come.
std::string pending_character;

// The run's output file while it is written; renamed into place when the
// run closes it complete.
FileWrite run_output_file;

// The string belongs to the caller of set_text_tap and must live until the tap is removed.
std::string* text_tap = nullptr;
bool text_tap_quiet = false;

// Prints one character: `bytes` is its output form, `width` its columns and
// `single` the byte itself when it is one byte (0 otherwise).
void emit_character(const char* bytes, int width, unsigned char single) {
    // The tap comes first, so it receives the full text even where clip_text cuts the line. A
    // quiet tap returns before the line and column counters move.
    if (text_tap) {
        *text_tap += bytes;
        if (text_tap_quiet) return;
    }
    if (single == '\n') {
        run_state.text_line++;
        run_state.text_column = 0;
    } else {
        run_state.text_column += width;
        // The column is counted even when the character is not shown. With text_columns at 80,
        // columns 1 to 79 are shown and the rest of the line is dropped; a newline takes the other
        // branch and is never clipped.
        if (settings.clip_text && run_state.text_column >= settings.text_columns) return;
    }

    FILE* stream = text_stream();
    if (stream) {
        const bool beside_progress = stream == stdout && platform.text_beside_progress;
        if (beside_progress) platform.text_beside_progress(false);
        fputs(bytes, stream);
        if (beside_progress && single == '\n') platform.text_beside_progress(true);
    } else if (single != '\n' && (single == 0 || single >= 32)) {
        // The counter already includes this character, so a wide one is drawn from its first
        // column. A character of width 2 that brings the counter to 10 starts at column 9, which
        // is x = 8 * (9 - 1) + 4 = 68 for cells 8 pixels wide and no scrolling. One scroll step is
        // ten cells.
        int column = run_state.text_column - (width > 1 ? width - 1 : 0);
        int x = window_state.cell_width * (column - 10 * window_state.scroll_x - 1) + 4;
        int y = window_state.cell_height * (run_state.text_line - 10 * window_state.scroll_y);
        if (single)
            platform.draw_char(single, x, y, window_text_colour);
        else if (platform.draw_utf8)
            platform.draw_utf8(bytes, x, y, window_text_colour);
        else
            platform.draw_char('?', x, y, window_text_colour);
    }

    // Only window text bound for a printer is paged. With a limit of 24, the 24th newline ends the
    // page and the line counter starts again from 0; a limit of 0 turns paging off.
    if (single == '\n' && run_state.output == window_sentinel() && window_state.printer_device &&
        settings.scroll_limit > 0 && run_state.text_line >= settings.scroll_limit) {
        run_state.text_line = 0;
        platform.next_page();
    }
}

void emit_replacement() { emit_character("\xEF\xBF\xBD", 1, 0); }

// A complete UTF-8 character; C1 controls are not written.
void emit_utf8(const std::string& bytes) {
    const DecodedChar d = decode_char(bytes, 0);
    if (is_control_char(d.code)) return;
    emit_character(bytes.c_str(), char_width(d.code), 0);
}

}  // namespace

// A null tap ends the tapping and also forces quiet off, so text cannot stay silenced without a
// tap.
void set_text_tap(std::string* tap, bool quiet) {
    text_tap = tap;
    text_tap_quiet = tap && quiet;
}

// Shows an unfinished UTF-8 character as one replacement character. The functions that close or
// abandon an output call this first, so the mark lands in the output the bytes were meant for.
void flush_pending_character() {
    if (pending_character.empty()) return;
    pending_character.clear();
    emit_replacement();
}

// Holds back the bytes of a UTF-8 character until the last one has come, because its width and the
// test for control characters need the whole character. Nothing is printed or counted while bytes
// are pending.
void print_char(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!pending_character.empty()) {
        const unsigned char lead = static_cast<unsigned char>(pending_character[0]);
        // UTF-8 allows some lead bytes only part of the range 0x80 to 0xBF as second byte, so that
        // one is tested against the lead; later bytes only have to be continuation bytes.
        const bool follows = pending_character.size() == 1 ? utf8_second_byte_ok(lead, c)
                                                           : (c & 0xC0) == 0x80;
        if (follows) {
            pending_character += ch;
            if (static_cast<int>(pending_character.size()) == utf8_sequence_length(lead)) {
                const std::string bytes = pending_character;
                pending_character.clear();
                emit_utf8(bytes);
            }
            return;
        }
        // This byte does not continue the held character. That one becomes a replacement
        // character, and the byte is then handled afresh, so a letter after a truncated character
        // is kept.
        flush_pending_character();
    }
    // The program's own special characters also lie above 0x7F and go on to output_form below.
    // Other high bytes either begin a sequence or, when their sequence length is 0, are replaced
    // at once.
    if (c >= 0x80 && !is_program_byte(c)) {
        if (utf8_sequence_length(c))
            pending_character = ch;
        else
            emit_replacement();
        return;
    }
    // Control characters never reach a terminal (the colour selector writes
    // its escape sequences past this layer).
    if (c == 127 || (c < 32 && c != '\n' && c != '\t')) return;
    emit_character(output_form(c), 1, c);
}

namespace {

// Printable ASCII is its own output form, one column wide.
bool plain_byte(char ch) { return ch >= 32 && ch < 127; }

// Prints the plain characters s[0..n) to the output stream as print_char
// would print them one by one (the tap, the column and the clipping at the
// text's width), with one write.  False, printing nothing, when the text is
// drawn on a window character by character.
bool emit_plain_run(const char* s, std::size_t n) {
    FILE* stream = text_stream();
    if (!stream) return false;
    if (text_tap) {
        text_tap->append(s, n);
        if (text_tap_quiet) return true;
    }
    const long first = run_state.text_column;
    run_state.text_column += static_cast<int>(n);
    // For example, with a width of 80 and 75 columns already printed, a run of 10 shows min(10, 80
    // - 1 - 75) = 4 characters, in columns 76 to 79, while the column counter moves on to 85. The
    // lower bound of 0 covers a line already past the width.
    long shown = static_cast<long>(n);
    // Character k (from 1) is shown while its column first + k stays left of the width.
    if (settings.clip_text) shown = std::max(0L, std::min(shown, settings.text_columns - 1 - first));
    if (shown == 0) return true;
    const bool beside_progress = stream == stdout && platform.text_beside_progress;
    // A plain run holds no newline, so no line end is reported after the write.
    if (beside_progress) platform.text_beside_progress(false);
    std::fwrite(s, 1, static_cast<std::size_t>(shown), stream);
    return true;
}

}  // namespace

void print_text(const char* s) {
    if (!s) return;
    while (*s) {
        // The short path is closed while a character is pending: print_char must first replace the
        // unfinished one. print_char also takes newlines, tabs, bytes outside ASCII and text drawn
        // on a window.
        if (pending_character.empty() && plain_byte(*s)) {
            std::size_t n = 1;
            while (plain_byte(s[n])) n++;
            if (emit_plain_run(s, n)) {
                s += n;
                continue;
            }
        }
        print_char(*s++);
    }
}

void print_user_text(const std::string& s) { print_text(clean_user_text(s)); }

void print_repeat(char c, int count) {
    for (int i = 0; i < count; i++) print_char(c);
}

// Colour -1 returns to normal and -2 asks for reverse video, which needs ansi_level 2. On a
// stream, colours above 7 become bold plus colour % 8: 12 writes "1;34", as 12 % 8 = 4. On a drawn
// window the colour is only remembered for the characters that follow. A quiet tap suppresses the
// change altogether, and escape sequences never enter a tap.
void set_text_colour(int colour) {
    if (text_tap && text_tap_quiet) return;
    FILE* stream = text_stream();
    if (!stream) {
        if (settings.ansi_level)
            window_text_colour = colour < 0 ? 7 : colour;
        else
            window_text_colour = graphics_settings.reversed ? 0 : 7;
        return;
    }
    if (settings.ansi_level == 0) return;
    if (colour == -2 && settings.ansi_level < 2) return;
    // Escape sequences go straight to the stream: they take no column.
    if (colour == -1)
        fputs("\x1b[0m", stream);
    else if (colour == -2)
        fputs("\x1b[7m", stream);
    else
        fprintf(stream, "\x1b[%s;%dm", colour > 7 ? "1" : "0", 30 + (((colour % 8) + 8) % 8));
}

void print_position(double longitude) {
    double x = finite_or_zero(longitude);
    // Each sign spans 30 degrees and the four elements repeat in turn: 95 degrees gives
    // floor(3.17) = 3, water. Adding 4 before the second remainder keeps negative longitudes in
    // 0..3, so -10 gives -1 and then 3.
    int element = ((whole(std::floor(x / 30.0)) % 4) + 4) % 4;
    set_text_colour(element_colours[element]);
    print_text(format_position(longitude));
    set_text_colour(-1);
}

const char* format_position(double degrees) {
    static char buffer[64];
    double x = finite_or_zero(degrees);
    const bool sec = run_state.seconds != 0;
    if (settings.position_format == 2) {
        snprintf(buffer, sizeof buffer, sec ? "%11.7f" : "%7.3f", x);
        return buffer;
    }
    if (settings.position_format == 1) {
        // Adds half of the last unit shown, so that the truncations below round. A minute of time
        // is a quarter of a degree, so half of it is 0.125: 100 degrees becomes 100.125, which
        // leaves 10.125 * 4 = 40.5 minutes after 6 hours and prints as " 6h,40m".
        x += sec ? 1.0 / 480.0 : 0.125;
        x = std::fmod(x, 360.0);
        if (x < 0) x += 360.0;
        int hours = whole(x / 15.0);
        double minutes_exact = (x - 15.0 * hours) * 4.0;
        int minutes = whole(minutes_exact);
        int n = snprintf(buffer, sizeof buffer, "%2dh,%02dm", hours, minutes);
        if (sec && n > 0)
            snprintf(buffer + n, sizeof buffer - n, ",%02ds", whole((minutes_exact - minutes) * 60.0));
        return buffer;
    }
    // Half an arc second or half an arc minute is added before the wrap to 360, so rounding
    // carries into the next sign: 359.995 becomes 360.0033, then 0.0033, and shows 0 degrees 00 of
    // the first sign instead of 60 minutes.
    x += sec ? 1.0 / 7200.0 : 1.0 / 120.0;
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    int whole_degrees = whole(x);
    // Adding 360 to a tiny negative remainder can give exactly 360 in floating point, which would
    // select a thirteenth sign.
    if (whole_degrees > 359) whole_degrees = 359;
    const char* sign = sign_name[whole_degrees / 30 + 1];
    double minutes_exact = (x - whole_degrees) * 60.0;
    int minutes = whole(minutes_exact);
    int n = snprintf(buffer, sizeof buffer, "%2d%c%c%c%02d", whole_degrees % 30, sign[0], sign[1],
                     sign[2], minutes);
    if (sec && n > 0)
        snprintf(buffer + n, sizeof buffer - n, "'%02d\"", whole((minutes_exact - minutes) * 60.0));
    return buffer;
}

namespace {

// Degrees, minutes and seconds of |x|, rounded to the unit shown.
void split_angle(double x, int* degrees, int* minutes, int* seconds) {
    // Half a unit is added before splitting, so a carry reaches the degrees: without seconds,
    // 12.999 becomes 13.0073 and splits into 13 degrees 0 minutes, not 12 degrees 60.
    double a = std::fabs(finite_or_zero(x)) + (run_state.seconds ? 1.0 / 7200.0 : 1.0 / 120.0);
    *degrees = whole(a);
    double m = (a - std::floor(a)) * 60.0;
    *minutes = whole(m);
    *seconds = whole((m - *minutes) * 60.0);
}

}  // namespace

// The sign is taken from the argument, because split_angle drops it and a degree part of 0 could
// not carry it: -0.5 gives "- 0:30'" when special characters and seconds are off.
const char* format_signed_angle(double degrees) {
    static char buffer[48];
    int d, m, s;
    split_angle(degrees, &d, &m, &s);
    int n = snprintf(buffer, sizeof buffer, "%c%2d%c%02d'", degrees < 0 ? '-' : '+', d,
                     degree_mark(), m);
    if (run_state.seconds && n > 0) snprintf(buffer + n, sizeof buffer - n, "%02d\"", s);
    return buffer;
}

const char* format_angle(double degrees) {
    static char buffer[48];
    int d, m, s;
    split_angle(degrees, &d, &m, &s);
    int n = snprintf(buffer, sizeof buffer, "%3d%c%02d'", d, degree_mark(), m);
    if (run_state.seconds && n > 0) snprintf(buffer + n, sizeof buffer - n, "%02d\"", s);
    return buffer;
}

// european_date puts the day before the month in each style. Style -1 keeps the last two digits of
// the year, 1 spells the month out, and 2 fills 11 columns in either order as long as the day and
// year fit their fields, which suits tables.
const char* format_date(int month, int day, int year, int style) {
    static char buffer[64];
    const char* name = month_text(month);
    const bool eu = settings.european_date != 0;
    switch (style) {
        case -1:
            if (eu)
                snprintf(buffer, sizeof buffer, "%2d-%2d-%2d", day, month, std::abs(year) % 100);
            else
                snprintf(buffer, sizeof buffer, "%2d/%2d/%2d", month, day, std::abs(year) % 100);
            break;
        case 1:
            if (eu)
                snprintf(buffer, sizeof buffer, "%d %s %d", day, name, year);
            else
                snprintf(buffer, sizeof buffer, "%s %d, %d", name, day, year);
            break;
        case 2:
            if (eu)
                snprintf(buffer, sizeof buffer, "%2d %c%c%c%5d", day, name[0], name[1], name[2], year);
            else
                snprintf(buffer, sizeof buffer, "%c%c%c %2d%5d", name[0], name[1], name[2], day, year);
            break;
        case 3:
            if (eu)
                snprintf(buffer, sizeof buffer, "%2d-%2d-%4d", day, month, year);
            else
                snprintf(buffer, sizeof buffer, "%c%c%c %2d, %d", name[0], name[1], name[2], day, year);
            break;
        default:
            if (eu)
                snprintf(buffer, sizeof buffer, "%2d-%2d-%4d", day, month, year);
            else
                snprintf(buffer, sizeof buffer, "%2d/%2d/%4d", month, day, year);
            break;
    }
    return buffer;
}

const char* format_clock(int hour, int minute) {
    static char buffer[32];
    // Carry whole hours out of the minutes, then bring the hour into 0..23.
    long h = hour, m = minute;
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    h = ((h % 24) + 24) % 24;
    if (settings.european_time) {
        snprintf(buffer, sizeof buffer, "%2ld:%02ld", h, m);
    } else {
        // Hours 0 and 12 both read 12 on the dial. Hour 23 with 75 minutes carries to 24:15, wraps
        // to hour 0 and shows as 12:15am.
        long dial = h % 12 == 0 ? 12 : h % 12;
        snprintf(buffer, sizeof buffer, "%2ld:%02ld%cm", dial, m, h < 12 ? 'a' : 'p');
    }
    return buffer;
}

const char* format_time(double packed_time) {
    double t = finite_or_zero(packed_time);
    double a = std::fabs(t);
    int hour = whole(std::floor(t));
    // The small addition makes up for packed times that binary fractions hold slightly low: 11.01
    // leaves about 0.99999 after the multiplication, which would be cut to minute 0 instead of 1.
    int minute = whole((a - std::floor(a)) * 100.0 + 1.0 / 1200.0);
    return format_clock(hour, minute);
}

const char* format_zone(double packed_zone) {
    static char buffer[32];
    double z = finite_or_zero(packed_zone);
    double a = std::fabs(z);
    // The stored zone counts hours west of Greenwich, so the sign is turned round for display: 8.0
    // prints as "-8:00" and -2.0 as "+2:00".
    snprintf(buffer, sizeof buffer, "%c%d:%02d", z <= 0 ? '+' : '-', whole(a),
             whole((a - std::floor(a)) * 100.0 + 1.0 / 120.0));
    return buffer;
}

const char* format_location(double packed_longitude, double packed_latitude) {
    static char buffer[96];
    double lon = finite_or_zero(packed_longitude), lat = finite_or_zero(packed_latitude);
    double alon = std::fabs(lon), alat = std::fabs(lat);
    double dlon = std::floor(alon), dlat = std::floor(alat);
    int mlon = whole((alon - dlon) * 100.0 + 0.5), mlat = whole((alat - dlat) * 100.0 + 0.5);
    char elon = lon < 0 ? 'E' : 'W', elat = lat < 0 ? 'S' : 'N';
    // The value 3, in force while the settings writer runs, puts the direction letter in place of
    // the mark: 122.20 and 47.36 give "122W20 47N36". With plain marks the other form gives
    // "122:20W 47:36N".
    if (settings.special_chars == 3) {
        snprintf(buffer, sizeof buffer, "%3.0f%c%02d%3.0f%c%02d", dlon, elon, mlon, dlat, elat, mlat);
    } else {
        char mark = degree_mark();
        snprintf(buffer, sizeof buffer, "%3.0f%c%02d%c%3.0f%c%02d%c", dlon, mark, mlon, elon, dlat,
                 mark, mlat, elat);
    }
    return buffer;
}

// Formats twice, first to measure and then to write. The measuring pass uses up its argument list,
// hence the copy. The string briefly has one extra byte for the closing zero, and stays empty when
// formatting fails.
std::string string_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

namespace {

struct FilePlace {
    std::string name;
    int line = 0;
};
// Used as a stack, so that when reading one file leads to another, messages name the innermost,
// and the outer file's place returns afterwards.
std::vector<FilePlace> file_places;

// The message with the place of the file being read, if any.
std::string placed_message(const char* text) {
    std::string body = text ? text : "";
    if (file_places.empty()) return body;
    const FilePlace& place = file_places.back();
    bool newline = !body.empty() && body.back() == '\n';
    while (!body.empty() && body.back() == '\n') body.pop_back();
    body += place.line > 0 ? string_printf(" (file '%s', line %d)", place.name.c_str(), place.line)
                           : string_printf(" (file '%s')", place.name.c_str());
    if (newline) body += '\n';
    return body;
}

// The warnings shown since the outermost begin_warnings_once, and how deep
// the pairs are.
struct WarningsOnce {
    int depth = 0;
    std::set<std::string> shown;
};

WarningsOnce warnings_once;

}  // namespace

void begin_warnings_once() { warnings_once.depth++; }

void end_warnings_once() {
    // An end without a begin is ignored. Only the outermost end forgets the warnings, so an inner
    // pair does not let one appear again.
    if (warnings_once.depth == 0 || --warnings_once.depth > 0) return;
    warnings_once.shown.clear();
}

void begin_file_messages(const char* file_name) { file_places.push_back({file_name ? file_name : "", 0}); }

void set_file_message_line(int line) {
    if (!file_places.empty()) file_places.back().line = line;
}

void end_file_messages() {
    if (!file_places.empty()) file_places.pop_back();
}

// Clears what an interrupted run may have left behind, and abandons its output file instead of
// finishing it.
void reset_text_output() {
    file_places.clear();
    warnings_once = {};
    pending_character.clear();
    abandon_file_write(run_output_file);
}

namespace {

// Shows a warning unless one with the same key was shown in this scope of
// begin_warnings_once.
void show_warning_keyed(const std::string& key, const std::string& placed) {
    // The insertion both tests for the key and records it. Outside a begin_warnings_once pair
    // nothing is recorded and every warning is shown.
    if (warnings_once.depth > 0 && !warnings_once.shown.insert(key).second) return;
    std::string caption = string_printf("%s Warning", PROGRAM_NAME);
    platform.message_box(placed.c_str(), caption.c_str(), MESSAGE_WARNING);
}

}  // namespace

// The key includes the file and line, so the same text from another line counts as a new warning.
void show_warning(const char* text) {
    const std::string placed = placed_message(text);
    show_warning_keyed(placed, placed);
}

// Keyed by kind alone: within one scope only the first warning of a kind is shown, whatever the
// later texts or places are.
void show_warning_of_kind(const char* kind, const char* text) {
    // A key no warning text has: it starts with a control character.
    show_warning_keyed(std::string("\1") + (kind ? kind : ""), placed_message(text));
}

void show_error(const char* text) {
    std::string caption = string_printf("%s Error", PROGRAM_NAME);
    platform.message_box(placed_message(text).c_str(), caption.c_str(), MESSAGE_ERROR);
}

void report_too_few(const char* switch_name) {
    show_error(string_printf("Too few options to switch %c%s", '/', switch_name).c_str());
}

void report_out_of_range(const char* switch_name, double value) {
    // A whole number as before; a real one as it was typed, not cut to 15.
    const std::string shown = std::isfinite(value) && value != std::floor(value)
                                  ? string_printf("%.10g", value)
                                  : string_printf("%d", whole(value));
    report_out_of_range_text(switch_name, shown.c_str());
}

void report_out_of_range_text(const char* switch_name, const char* typed) {
    show_error(string_printf("Value %s passed to switch %c%s out of range.\n", typed, '/', switch_name).c_str());
}

void report_not_allowed(const char* switch_name) {
    show_error(string_printf("The switch %c%s is not allowed now.\n", '/', switch_name).c_str());
}

void report_unknown(const char* argument) {
    show_error(string_printf("Unknown switch '%s'", argument).c_str());
}

void report_not_available(const char* what) {
    show_error(string_printf("%s is not available in this version.", what).c_str());
}

// A negative position means the file was not found. The error flag is set even when the warning
// itself is held back as a repeat.
void report_ephemeris_file(const char* file_name, long position) {
    run_state.ephemeris_error = 1;
    if (position < 0)
        show_warning(string_printf("Ephemeris file %s not found.\n", file_name).c_str());
    else
        show_warning(
            string_printf("Ephemeris file %s is damaged at position %ld.\n", file_name, position)
                .c_str());
}

// The copy comes from malloc, so the caller releases it with free. A null argument gives an empty
// string; a null result means that memory ran out.
char* duplicate_string(const char* s) {
    if (!s) s = "";
    size_t size = strlen(s) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (!copy) {
        show_warning(string_printf("%s: Not enough near memory for string (%d bytes).", PROGRAM_NAME,
                                   static_cast<int>(size > INT_MAX ? INT_MAX : size))
                         .c_str());
        return nullptr;
    }
    memcpy(copy, s, size);
    return copy;
}

// A size of 0 gives null, with the same warning as a failed allocation. Passing a null purpose
// keeps both silent.
void* allocate(std::size_t size, bool, const char* purpose) {
    void* block = size ? malloc(size) : nullptr;
    if (!block && purpose)
        show_warning(string_printf("%s: Not enough memory for %s (%ld bytes).", PROGRAM_NAME,
                                   purpose, static_cast<long>(size))
                         .c_str());
    return block;
}

void exit_program(int code) {
    // With deny_exit set this returns, so callers must be ready to carry on.
    if (settings.deny_exit) return;
    bool written = true;
    if (code == 2) {
        // Closing the output first sends the parting line to the window and not into the file.
        written = close_run_output() != 0;
        // The console has no window to leave a parting line in.
        if (!platform.window_stream()) {
            set_text_colour(15);
            print_text(string_printf("\n%s %s exited.\n", PROGRAM_NAME, PROGRAM_VERSION).c_str());
        }
    }
    if (settings.ansi_level) {
        FILE* stream = text_stream();
        if (stream) fputs("\x1b[0m", stream);
    }
    // After code 2 this second close finds only the window and reports success. The calls stand
    // left of && so that they run even after an earlier failure, which stays recorded in written.
    written = close_run_output() != 0 && written;
    written = finish_standard_output() != 0 && written;
    // Quitting on request is a success for the console program, unless
    // what it wrote was lost.
    exit(!written ? 1 : code == 2 ? 0 : std::abs(code));
}

int open_run_output() {
    // Set before the open is tried, so that a failure leaves text going to the window. An empty
    // file name is no failure.
    run_state.output = window_sentinel();
    if (run_state.output_file_name.empty()) return 1;
    if (!open_file_write(run_output_file, run_state.output_file_name.c_str(), false)) return 0;
    run_state.output = run_output_file.stream;
    return 1;
}

int close_run_output() {
    flush_pending_character();
    int ok = 1;
    if (run_state.output && run_state.output == run_output_file.stream)
        ok = finish_file_write(run_output_file);
    else if (run_state.output && run_state.output != window_sentinel())
        fclose(run_state.output);  // a stream the caller opened and handed over
    // Back to the window, so a second close does not touch the closed stream.
    run_state.output = window_sentinel();
    return ok;
}

void abandon_run_output() {
    // Flushed even though the file is given up, or the pending bytes would run into the next
    // output.
    flush_pending_character();
    if (run_state.output && run_state.output == run_output_file.stream)
        abandon_file_write(run_output_file);
    else if (run_state.output && run_state.output != window_sentinel())
        fclose(run_state.output);
    run_state.output = window_sentinel();
}

int finish_standard_output() {
    flush_pending_character();
    // ferror also catches a write that failed earlier, which a successful last flush would not
    // reveal. The error is cleared below so that a later call does not report it again.
    if (fflush(stdout) == 0 && ferror(stdout) == 0) return 1;
    show_error("The standard output could not be written completely.");
    clearerr(stdout);
    return 0;
}

// The result lives in one static string: copy it before the next call if two names are needed
// together.
const char* three_letters(const char* name) {
    // Three columns, so that a name in any script keeps the columns after it.
    static std::string buffer;
    buffer = fit_width(name ? name : "", 3);
    return buffer.c_str();
}
