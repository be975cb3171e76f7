// Stand-ins until the text chart dispatcher and the interpretation texts are
// in the tree: no header, no interpretation paragraphs, and the listing and
// sign helpers the chart header module shares.
#include "charts/aspect_pending.h"

#include <cmath>

#include "core/records.h"

void print_chart_header() {}
void interpret_grid_aspects() {}
void interpret_aspect(int, int) {}
void interpret_midpoint(int, int) {}

bool object_listed(int object) {
    if (object < 0 || object > OBJECT_LAST) return false;
    return !restrict[object] && object != settings.center_object;
}

int sign_of_longitude(double longitude) {
    if (!std::isfinite(longitude)) return 1;
    double x = std::fmod(longitude, 360.0);
    if (x < 0) x += 360.0;
    int sign = static_cast<int>(x) / 30 + 1;
    return sign > SIGN_LAST ? SIGN_LAST : sign;
}
