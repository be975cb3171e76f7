#include "search/relationship.h"

ChartPositions chart1_positions;
ChartPositions chart2_positions;

// Placeholder: relationship charts are not built yet; this does nothing.
int cast_relationship() { return 1; }
