#include "astro/positions.h"

ChartPositions chart_positions;
CastState cast_state;

void reset_positions() {
    chart_positions = ChartPositions{};
    cast_state = CastState{};
}
