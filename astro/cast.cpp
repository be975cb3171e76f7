#include "astro/cast.h"

// Placeholder: chart casting is not built yet; this does nothing.
int cast_chart() { return 1; }
