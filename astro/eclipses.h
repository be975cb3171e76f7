// Solar and lunar eclipses from the ephemeris library's eclipse functions:
// every eclipse of a span with its kind, greatest moment, magnitude and
// saros, and how it is seen from one place.
#pragma once

#include <vector>

enum EclipseKind {
    ECLIPSE_TOTAL = 1,
    ECLIPSE_ANNULAR = 2,
    ECLIPSE_HYBRID = 3,  // annular-total
    ECLIPSE_PARTIAL = 4,
    ECLIPSE_PENUMBRAL = 5,
};

struct Eclipse {
    bool solar = true;
    int kind = ECLIPSE_PARTIAL;
    double greatest = 0.0;   // UT Julian day of the greatest eclipse
    double magnitude = 0.0;  // solar: at greatest; lunar: umbral (penumbral for a penumbral one)
    int saros = 0, saros_member = 0;
    // At the place: whether any of it is seen (the Sun or Moon above the
    // horizon), the moment of its greatest phase there (UT Julian day) and
    // whether that moment is seen (when not, the greatest phase seen is
    // at moonrise or moonset, sunrise or sunset), and the magnitude then
    // (solar: the fraction of the Sun's diameter covered; lunar: as above).
    bool seen = false;
    bool greatest_seen = false;
    double local_greatest = 0.0;
    double local_magnitude = 0.0;
};

// The eclipses whose greatest moment lies in [jd_start, jd_end) (UT), in
// time order, with their circumstances at the place (east longitude and
// latitude in degrees, height in metres).  solar and lunar choose the kinds.
std::vector<Eclipse> eclipses_between(double jd_start, double jd_end, double east_longitude,
                                      double latitude, double height, bool solar, bool lunar);

// "total", "annular", "hybrid", "partial", "penumbral".
const char* eclipse_kind_name(int kind);
