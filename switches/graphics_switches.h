// The graphics option switches: the _YX forms of the _Y family.
#pragma once

#include "switches/switch_args.h"

// `form` is the text after "YX".  Returns the items consumed, or -1 after
// an error.
int graphics_option_switch(const FamilyArgs& a, const char* form);
