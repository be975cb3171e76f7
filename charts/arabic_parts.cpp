#include "charts/arabic_parts.h"

// Placeholder: the Arabic parts chart is not built yet.
void print_arabic_parts() {}
