// The chart header printed once at the top of a run's text output, and the
// small pieces of chart data text that the text charts share.
#pragma once

#include <string>

#include "core/records.h"

// Prints the header naming the program, the chart kind, the person, the
// moment and the place, unless it was already printed in this run.
void print_chart_header();

// True when the main chart has a time and place; otherwise reports that
// the chart named (for example "The calendar (/K)") needs one and returns
// false, for the charts that work from the date rather than the positions.
bool chart_has_moment(const char* chart_name);

// House number brought into 1..12 (a house outside the range, as in an
// uncast chart, counts as the 1st).
int safe_house(int house);

// Name of the house system in use ("" for a value out of range).
const char* house_system_text();

// 'S' for a daylight offset of exactly 0, 'D' for exactly 1, 'A' otherwise.
char daylight_letter(double daylight);

// A name or place as it is printed: UTF-8 with invalid bytes shown as U+FFFD
// and every control character left out (a tab shown as a blank), so that
// text read from a file can neither break a layout nor reach a terminal as
// a control sequence.
std::string printable_text(const std::string& text);
