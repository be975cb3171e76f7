// Argument access for the family processors (_Y, _X, _W): the items after
// the switch, read by kind, with the family's error reports.
#pragma once

#include <climits>
#include <string>

struct FamilyArgs {
    int left = 0;                      // items after the switch
    const std::string* items = nullptr;  // items[0] is the switch itself
    int set = 0, clear = 0, toggle = 0;

    const char* arg(int k) const { return items[k].c_str(); }
    int int_arg(int k, int kind) const;
    double real_arg(int k, int kind) const;
    // The prefix rule applied to one flag.
    int flag(int old) const { return ((old != 0 || set) && !clear) ^ toggle; }
};

// Shows "Too few options" for `name` and returns true when fewer than
// `needed` items follow.
bool too_few(const FamilyArgs& a, int needed, const char* name);
// Shows the range error for `name` and returns -1.
int range_error(const char* name, double value);
// A colour argument: a colour name or a number from low to high (a range
// error otherwise, returning -1), stored modulo 16 so that it always
// names an entry of the palette (16 is 0, -2 is 14).
int colour_arg(const FamilyArgs& a, int k, const char* name, int* colour, int low = INT_MIN, int high = INT_MAX);
