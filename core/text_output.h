// The text output layer: the one character-level output primitive, the
// colour selector, the formatters, message boxes, switch error reports and
// a few small services.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* PROGRAM_NAME = "Orrerium";
constexpr const char* PROGRAM_VERSION = "5.41F";

// The program's own special characters: the degree sign and the box lines
// of the code page (248; 179, 180, 191..197, 217, 218).  Inside the program
// each is one byte, chosen among the bytes that never occur in UTF-8, so
// that they can never be taken for a byte of a user's UTF-8 text; the text
// output writes them as their UTF-8 forms (output_form).
constexpr unsigned char CHAR_DEGREE = 0xF8;      // °
constexpr unsigned char CHAR_VLINE = 0xF9;       // │
constexpr unsigned char CHAR_VLINE_LEFT = 0xFA;  // ┤
constexpr unsigned char CHAR_DOWN_LEFT = 0xFB;   // ┐
constexpr unsigned char CHAR_UP_RIGHT = 0xFC;    // └
constexpr unsigned char CHAR_T_UP = 0xFD;        // ┴
constexpr unsigned char CHAR_T_DOWN = 0xFE;      // ┬
constexpr unsigned char CHAR_VLINE_RIGHT = 0xFF; // ├
constexpr unsigned char CHAR_HLINE = 0xC0;       // ─
constexpr unsigned char CHAR_CROSS = 0xC1;       // ┼
constexpr unsigned char CHAR_UP_LEFT = 0xF5;     // ┘
constexpr unsigned char CHAR_DOWN_RIGHT = 0xF6;  // ┌

// Text is UTF-8 (user and file text) mixed with those bytes.  The column
// counters count display columns: one per character, two for a wide East
// Asian one, none for a combining mark; invalid bytes print as U+FFFD and
// control characters (C0 but newline and tab, DEL, C1) are not written.
void print_text(const char* s);
inline void print_text(const std::string& s) { print_text(s.c_str()); }
void print_char(char c);
void print_repeat(char c, int count);
// Colour index 0..15, -1 default, -2 reverse video.
void set_text_colour(int colour);
void print_position(double longitude);

// The UTF-8 form of one internal byte (the byte itself below 128, U+FFFD
// for any other byte that is not a program character).
const char* output_form(unsigned char c);
// The code-page number of a program character (248 for the degree sign),
// or the byte itself.
int code_page_value(unsigned char c);

// Prints text from a user or a file (names, places, prose) cleaned as
// clean_user_text does (core/utf8.h).
void print_user_text(const std::string& s);
// Ends a UTF-8 character whose last bytes never came (it prints as U+FFFD).
void flush_pending_character();

// Formatters.  Each returns its own static buffer, valid until that
// formatter is called again.
const char* format_position(double degrees);
const char* format_signed_angle(double degrees);
const char* format_angle(double degrees);
const char* format_date(int month, int day, int year, int style);
const char* format_clock(int hour, int minute);
const char* format_time(double packed_time);
const char* format_zone(double packed_zone);
const char* format_location(double packed_longitude, double packed_latitude);

// Messages.
void show_warning(const char* text);
// From begin to the matching end each distinct warning is shown once: a
// run or a search casts many times, and a warning about the chart (houses
// at extreme latitudes, positions beyond the ephemeris files) would
// otherwise come with every cast.  The pairs nest; the outermost end
// forgets what was shown.  Errors are shown as always.
void begin_warnings_once();
void end_warnings_once();
// Like show_warning, but in the scope of begin_warnings_once a warning of
// the same kind is shown once whatever its text: the first year of a span
// beyond the ephemeris files stands for the others.
void show_warning_of_kind(const char* kind, const char* text);
void show_error(const char* text);
void report_too_few(const char* switch_name);
void report_out_of_range(const char* switch_name, double value);
// The same with the value as the user wrote it.
void report_out_of_range_text(const char* switch_name, const char* typed);
void report_not_allowed(const char* switch_name);
void report_unknown(const char* argument);
// "%s is not available in this version." for a chart or switch that is
// not built yet.
void report_not_available(const char* what);
void report_ephemeris_file(const char* file_name, long position);

// While a file of switches is read, every warning and error names the file
// and the line being read: "TEXT (file 'NAME', line N)", or "TEXT (file
// 'NAME')" before a line is read or for a file not read by lines.  Files
// read from files nest; the innermost is named.
void begin_file_messages(const char* file_name);
void set_file_message_line(int line);
void end_file_messages();
// Puts the state of the text output (file places, a character half
// printed) back to its initial value.
void reset_text_output();

// Small services.
char* duplicate_string(const char* s);
void* allocate(std::size_t size, bool huge, const char* purpose);
void exit_program(int code);

// Opens the output file of the run (or falls back to the window with an
// error box) and closes it again; used by the per-run action.  The file is
// written beside its target and renamed into place when closed complete;
// close_run_output returns 0 (after "File %s could not be written
// completely.") when it was not, and the old file is left as it was.
int open_run_output();  // 0: the file named could not be opened (the writer said why)
int close_run_output();
// Drops the run's output file unwritten: a run that failed (a chart that
// could not be cast or drawn) leaves the file that was there before.
void abandon_run_output();

// Flushes standard output; a failed write (a full disk, /dev/full) is
// reported as an error and returns 0.
int finish_standard_output();

// The first three letters of a name (three display columns), padded with
// spaces to three (a static buffer, valid until the next call).
const char* three_letters(const char* name);

// printf into a std::string, for messages of any length.
std::string string_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
