#include "charts/astro_graph.h"

// Placeholder: the astro-graph is not built yet.
void print_astro_graph() {}
