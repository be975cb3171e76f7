// The text output layer: the one character-level output primitive, the
// colour selector, the formatters, message boxes, switch error reports and
// a few small services.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* PROGRAM_NAME = "Orrerium";
constexpr const char* PROGRAM_VERSION = "5.41F";

// Code-page characters the program uses internally (single bytes); they are
// written as UTF-8 at the output edge.
constexpr unsigned char CHAR_DEGREE = 248;
constexpr unsigned char CHAR_VLINE = 179;      // │
constexpr unsigned char CHAR_VLINE_LEFT = 180; // ┤
constexpr unsigned char CHAR_DOWN_LEFT = 191;  // ┐
constexpr unsigned char CHAR_UP_RIGHT = 192;   // └
constexpr unsigned char CHAR_T_UP = 193;       // ┴
constexpr unsigned char CHAR_T_DOWN = 194;     // ┬
constexpr unsigned char CHAR_VLINE_RIGHT = 195;// ├
constexpr unsigned char CHAR_HLINE = 196;      // ─
constexpr unsigned char CHAR_CROSS = 197;      // ┼
constexpr unsigned char CHAR_UP_LEFT = 217;    // ┘
constexpr unsigned char CHAR_DOWN_RIGHT = 218; // ┌

void print_text(const char* s);
inline void print_text(const std::string& s) { print_text(s.c_str()); }
void print_char(char c);
void print_repeat(char c, int count);
// Colour index 0..15, -1 default, -2 reverse video.
void set_text_colour(int colour);
void print_position(double longitude);

// The UTF-8 form of one internal byte (the byte itself below 128).
const char* output_form(unsigned char c);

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
void show_error(const char* text);
void report_too_few(const char* switch_name);
void report_out_of_range(const char* switch_name, double value);
void report_not_allowed(const char* switch_name);
void report_unknown(const char* argument);
// "%s is not available in this version." for a chart or switch that is
// not built yet.
void report_not_available(const char* what);
void report_ephemeris_file(const char* file_name, long position);

// Small services.
char* duplicate_string(const char* s);
void* allocate(std::size_t size, bool huge, const char* purpose);
void exit_program(int code);

// Opens the output file of the run (or falls back to the window with an
// error box) and closes it again; used by the per-run action.
void open_run_output();
void close_run_output();

// The first three letters of a name, padded with spaces to three (a
// static buffer, valid until the next call).
const char* three_letters(const char* name);

// printf into a std::string, for messages of any length.
std::string string_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
