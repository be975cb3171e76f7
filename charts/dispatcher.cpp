#include "charts/dispatcher.h"

// Placeholder: the text chart dispatcher is not built yet; this prints nothing.
void print_text_charts(int) {}
