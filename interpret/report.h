// The structured chart reports that take the place of the position list
// when a report kind is chosen (_Ia, _Ib, _Ip, _Ih, _Io, _Id): data lines
// computed by the program, each optionally followed by a paragraph of prose
// looked up in external text files.
//
// A text file starts with '@'.  Each record is '&', two characters read as
// a number (code 1), blanks, two more characters (code 2) and the text,
// which may start on the code line or the next one and runs to the next
// '&'.  The lines of a record are joined into one wrapped paragraph.
#pragma once

#include <string>

// The full chart report of a single chart; 0 when the aspect grid could
// not be filled.
int print_chart_report();
// The transit report of a transit comparison (transiting chart in
// chart2_positions, natal chart in chart1_positions); 0 when the
// comparison grid could not be filled.
int print_transit_report();

// Prints the text of the first record of `file` with the two codes as one
// paragraph.  Returns 1 when the file was read (whether or not a record
// matched), 0 when it cannot be opened or is not a text file of the format
// (warned once).  A name that could leave the data directories is refused.
int print_text_record(const char* file, int code1, int code2);

// Adds a phrase to the pending report line, printing the full lines; with
// no phrase (null), prints the rest and empties it.
void print_report_wrapped(const char* phrase);

// The text file names: "house7.dat", "pl03.dat" ("pl03t.dat" for a
// transiting object), "pl03a.dat" ("pl03ta.dat").
std::string house_text_file(int house);
std::string planet_text_file(int object, bool transit);
std::string aspect_text_file(int object, bool transit);
