/*
 * Lists eclipses by stepping the library's forward search through the span, once for solar and
 * once for lunar ones, and then merging both by time. Each find is completed by two more library
 * calls, one for its magnitude and saros and one for its view from the given place. The library's
 * thread state is prepared before each search and marked as used after it.
 */
#include "astro/eclipses.h"

#include <algorithm>

#include "astro/ephemeris.h"
#include "swephexp.h"

namespace {

constexpr int FLAGS = SEFLG_SWIEPH;

// The type is a set of bits that may hold others besides the kind, so bits are tested and not the
// whole value. Hybrid is tested first, and whatever matches none of the three counts as partial.
int solar_kind(int type) {
    if (type & SE_ECL_ANNULAR_TOTAL) return ECLIPSE_HYBRID;
    if (type & SE_ECL_TOTAL) return ECLIPSE_TOTAL;
    if (type & SE_ECL_ANNULAR) return ECLIPSE_ANNULAR;
    return ECLIPSE_PARTIAL;
}

// Serves both for the eclipse as a whole and for the phase seen from the place.
int lunar_kind(int type) {
    if (type & SE_ECL_TOTAL) return ECLIPSE_TOTAL;
    if (type & SE_ECL_PARTIAL) return ECLIPSE_PARTIAL;
    return ECLIPSE_PENUMBRAL;
}

void solar_eclipses(double start, double end, double* geopos, std::vector<Eclipse>* out) {
    double t = start;
    char error[AS_MAXCH];
    for (;;) {
        double tret[10] = {0}, attr[20] = {0};
        prepare_library_request(t);
        const int type = swe_sol_eclipse_when_glob(t, FLAGS, 0, tret, 0, error);
        // A search may read data files for days far from t, so the state counts as used even if t
        // lies beyond the files.
        note_library_files_read();
        // A failed search ends the list but keeps what was found so far. The end of the span is
        // excluded.
        if (type <= 0 || tret[0] >= end) return;
        Eclipse e;
        e.solar = true;
        e.kind = solar_kind(type);
        e.greatest = tret[0];
        double where[10] = {0};
        // If this call fails, magnitude and saros stay 0 and the eclipse is still listed.
        if (swe_sol_eclipse_where(tret[0], FLAGS, where, attr, error) >= 0) {
            e.magnitude = attr[8];
            e.saros = static_cast<int>(attr[9]);
            e.saros_member = static_cast<int>(attr[10]);
        }
        double ltret[10] = {0}, lattr[20] = {0};
        const int local =
            swe_sol_eclipse_when_loc(tret[0] - 1.0, FLAGS, geopos, ltret, lattr, 0, error);
        // The local search starts a day early because the greatest phase at the place can precede
        // the global one. It runs on to a later eclipse when this one is not visible there, and
        // the one-day limit rejects such a find.
        if (local > 0 && ltret[0] < tret[0] + 1.0 && (local & SE_ECL_VISIBLE)) {
            e.seen = true;
            e.greatest_seen = (local & SE_ECL_MAX_VISIBLE) != 0;
            e.local_greatest = ltret[0];
            e.local_magnitude = lattr[0];
        }
        out->push_back(e);
        // Twenty days clears this eclipse yet falls short of the next new moon, about 29.5 days
        // on.
        t = tret[0] + 20.0;
    }
}

void lunar_eclipses(double start, double end, double* geopos, std::vector<Eclipse>* out) {
    double t = start;
    char error[AS_MAXCH];
    for (;;) {
        double tret[10] = {0}, attr[20] = {0};
        prepare_library_request(t);
        const int type = swe_lun_eclipse_when(t, FLAGS, 0, tret, 0, error);
        note_library_files_read();
        if (type <= 0 || tret[0] >= end) return;
        Eclipse e;
        e.solar = false;
        e.kind = lunar_kind(type);
        e.greatest = tret[0];
        if (swe_lun_eclipse_how(tret[0], FLAGS, geopos, attr, error) >= 0) {
            // A penumbral eclipse does not reach the umbra, so its size is given by the penumbral
            // magnitude.
            e.magnitude = e.kind == ECLIPSE_PENUMBRAL ? attr[1] : attr[0];
            e.saros = static_cast<int>(attr[9]);
            e.saros_member = static_cast<int>(attr[10]);
        }
        double ltret[10] = {0}, lattr[20] = {0};
        const int local =
            swe_lun_eclipse_when_loc(tret[0] - 1.0, FLAGS, geopos, ltret, lattr, 0, error);
        if (local > 0 && ltret[0] < tret[0] + 1.0 && (local & SE_ECL_VISIBLE)) {
            e.seen = true;
            e.greatest_seen = (local & SE_ECL_MAX_VISIBLE) != 0;
            e.local_greatest = ltret[0];
            // The phase seen may be less than the eclipse's (only its
            // penumbral part above the horizon).
            e.local_magnitude = lunar_kind(local) == ECLIPSE_PENUMBRAL ? lattr[1] : lattr[0];
        }
        out->push_back(e);
        // Full moons are also about 29.5 days apart, so none is stepped over.
        t = tret[0] + 20.0;
    }
}

}  // namespace

std::vector<Eclipse> eclipses_between(double jd_start, double jd_end, double east_longitude,
                                      double latitude, double height, bool solar, bool lunar) {
    std::vector<Eclipse> list;
    double geopos[3] = {east_longitude, latitude, height};
    if (solar) solar_eclipses(jd_start, jd_end, geopos, &list);
    if (lunar) lunar_eclipses(jd_start, jd_end, geopos, &list);
    // Stable, so a solar eclipse stays ahead of a lunar one with an equal moment.
    std::stable_sort(list.begin(), list.end(),
                     [](const Eclipse& a, const Eclipse& b) { return a.greatest < b.greatest; });
    return list;
}

// Returns fixed text that the caller must not free; an unknown kind gives an empty string, not
// null.
const char* eclipse_kind_name(int kind) {
    switch (kind) {
        case ECLIPSE_TOTAL: return "total";
        case ECLIPSE_ANNULAR: return "annular";
        case ECLIPSE_HYBRID: return "hybrid";
        case ECLIPSE_PARTIAL: return "partial";
        case ECLIPSE_PENUMBRAL: return "penumbral";
        default: return "";
    }
}
