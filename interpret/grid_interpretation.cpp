// The interpretation paragraphs read from the aspect grid of the run.
#include "astro/grid_engine.h"
#include "astro/houses.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "interpret/interpretation.h"

namespace {

// Upper end of both loops below; the functions for a single pair accept objects up to OBJECT_LAST.
constexpr int PARAGRAPH_OBJECT_LAST = OBJ_URANIAN_LAST;

bool in_grid(int object) {
    return object >= 0 && object <= OBJECT_LAST;
}

bool listed(int object, const std::array<int, OBJECT_COUNT>& restrictions) {
    return !restrictions[object] && object != settings.center_object;
}

// Longitude of a midpoint cell: sign 1..12 and minutes within the sign.
double midpoint_longitude(int sign, int minutes) {
    // For example, sign 3 with 750 minutes gives 60 + 12.5 = 72.5 degrees.
    return (sign - 1) * 30.0 + minutes / 60.0;
}

}  // namespace

void interpret_aspect(int a, int b) {
    if (!aspect_grid || !in_grid(a) || !in_grid(b)) return;
    // Aspects are read from the half of the grid whose first index is the lower, so the pair is
    // sorted for the lookup. The call still passes a and b in the caller's order, which the
    // wording follows.
    int low = a < b ? a : b, high = a < b ? b : a;
    interpret_aspect(a, aspect_grid->code[low][high], aspect_grid->value[low][high], b);
}

void interpret_grid_aspects() {
    if (!aspect_grid) return;
    // The fill skips the central object, so its cells hold nothing of this
    // chart: it is left out like a restricted object.
    for (int a = OBJ_SUN; a <= PARAGRAPH_OBJECT_LAST; a++) {
        if (!listed(a, restrict)) continue;
        // Starting at a + 1 takes each pair once and keeps off the diagonal.
        for (int b = a + 1; b <= PARAGRAPH_OBJECT_LAST; b++)
            if (listed(b, restrict)) interpret_aspect(a, b);
    }
}

void interpret_midpoint(int a, int b) {
    if (!aspect_grid || !in_grid(a) || !in_grid(b) || a == b) return;
    int low = a < b ? a : b, high = a < b ? b : a;
    // The mirrored half holds midpoints, the sign in code and the minutes in value.
    int sign = aspect_grid->code[high][low];
    if (sign < 1 || sign > SIGN_LAST) return;
    double midpoint = midpoint_longitude(sign, aspect_grid->value[high][low]);
    interpret_midpoint(a, b, midpoint, house_of(midpoint));
}

// The row belongs to the second chart and the column to the first, so the pair is not sorted and a
// == b is valid.
void interpret_comparison_aspect(int a, int b) {
    if (!aspect_grid || !in_grid(a) || !in_grid(b)) return;
    interpret_comparison_aspect(a, aspect_grid->code[b][a], aspect_grid->value[b][a], b);
}

void interpret_comparison_grid() {
    if (!aspect_grid) return;
    const std::array<int, OBJECT_COUNT>& second = second_chart_restrictions();
    for (int a = OBJ_SUN; a <= PARAGRAPH_OBJECT_LAST; a++) {
        if (!listed(a, restrict)) continue;
        // Covers the full range, since Sun to Moon and Moon to Sun are different pairs across two
        // charts.
        for (int b = OBJ_SUN; b <= PARAGRAPH_OBJECT_LAST; b++)
            if (listed(b, second)) interpret_comparison_aspect(a, b);
    }
}

void interpret_comparison_midpoint(int a, int b) {
    if (!aspect_grid || !in_grid(a) || !in_grid(b)) return;
    // The same cell serves interpret_comparison_aspect as an aspect code, so the grid must hold
    // midpoints when this is called.
    int sign = aspect_grid->code[b][a];
    if (sign < 1 || sign > SIGN_LAST) return;
    interpret_comparison_midpoint(a, chart1_positions, b, chart2_positions,
                                  midpoint_longitude(sign, aspect_grid->value[b][a]));
}
