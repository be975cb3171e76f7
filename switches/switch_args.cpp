/*
 * Reads a family switch's arguments through the value readers and reports what is wrong with them;
 * too_few has to come first, because the argument access does no bounds check.
 */
#include "switches/switch_args.h"

#include "core/text_output.h"
#include "core/vocabulary.h"
#include "switches/value_readers.h"

int FamilyArgs::int_arg(int k, int kind) const { return read_int(arg(k), kind); }

double FamilyArgs::real_arg(int k, int kind) const { return read_real(arg(k), kind); }

bool too_few(const FamilyArgs& a, int needed, const char* name) {
    if (a.left >= needed) return false;
    report_too_few(name);
    return true;
}

int range_error(const char* name, double value) {
    report_out_of_range(name, value);
    return -1;
}

int colour_arg(const FamilyArgs& a, int k, const char* name, int* colour, int low, int high) {
    const int c = a.int_arg(k, VALUE_COLOUR);
    // The limits apply to the number before it is wrapped, and a rejected one leaves *colour
    // untouched.
    if (c < low || c > high) return range_error(name, c);
    *colour = (c % PALETTE_SIZE + PALETTE_SIZE) % PALETTE_SIZE;
    return 0;
}
