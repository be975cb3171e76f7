#include "switches/help.h"

// Placeholder: the help screens are not built yet; this shows nothing.
int show_help_screens() { return 0; }
