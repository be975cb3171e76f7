// The help and information screens of the _H family.
#pragma once

#include <string>
#include <vector>

// Shows every help screen whose flag is on, in the fixed order, with a
// blank line pair between screens.  Prints nothing while graphics is on.
// Returns chart_printed afterwards (nonzero when anything was printed).
int show_help_screens();

// One line of help text: the switch part in its colour, the rest in the
// default colour, every '_' shown as '/'.
void print_help_line(const char* text);

// The switch names the two switch lists mention, each written with the '_'
// prefix and every bracketed choice expanded ("_a[0]p" gives "_ap" and
// "_a0p").  Used to check that the lists and the processor agree.
std::vector<std::string> listed_switches();
