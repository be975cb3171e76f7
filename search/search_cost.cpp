#include "search/search_cost.h"

#include <algorithm>
#include <cmath>

#include "core/text_output.h"

namespace {

// Microseconds, measured on a build of this program (one run of =EY, =tY
// and =dY over forty years each, with and without the bodies, in and out
// of the files' years) and rounded up, so that the estimate errs long.
constexpr double CAST_IN_FILES = 25.0, CAST_OUTSIDE = 55.0;
constexpr double BODY_IN_FILES = 4.5, BODY_OUTSIDE = 17.0;
constexpr double STAR = 3.5;
constexpr double COMPARISON = 0.01;
// Casts of two bodies that an event's exact moment costs: a year of the day
// search took 168 ms refined against 45 ms unrefined for its 2400 events
// (some six library calls an event), 51 microseconds an event, one and a
// half such casts, rounded up.
constexpr double REFINE_CASTS_PER_EVENT = 2.0;
constexpr long FILES_FIRST_YEAR = 1800, FILES_LAST_YEAR = 2399;

}  // namespace

void count_cast_objects(const std::array<int, OBJECT_COUNT>& restricted, bool uranians, int* bodies,
                        int* stars) {
    *bodies = 0;
    *stars = 0;
    for (int k = OBJ_SUN; k <= OBJECT_LAST; k++) {
        if (restricted[k] && k != OBJ_SUN && k != OBJ_MOON) continue;
        if (k >= OBJ_STAR_FIRST && k <= OBJ_STAR_LAST)
            ++*stars;
        else if (k <= OBJ_VESTA || (uranians && k >= OBJ_URANIAN_FIRST && k <= OBJ_URANIAN_LAST))
            ++*bodies;
    }
}

double search_seconds(const SearchWork& w) {
    const long years = std::max(1L, w.years);
    const long last = w.first_year + years - 1;
    const long inside = std::max(0L, std::min(last, FILES_LAST_YEAR) - std::max(w.first_year, FILES_FIRST_YEAR) + 1);
    const long outside = years - inside;
    const double fixed = w.stars * STAR + w.comparisons * COMPARISON;
    const double in_cast = CAST_IN_FILES + w.bodies * BODY_IN_FILES + fixed;
    const double out_cast = CAST_OUTSIDE + w.bodies * BODY_OUTSIDE + fixed;
    const double refine = w.events_per_year * REFINE_CASTS_PER_EVENT;
    const double in_refine = refine * (CAST_IN_FILES + 2.0 * BODY_IN_FILES);
    const double out_refine = refine * (CAST_OUTSIDE + 2.0 * BODY_OUTSIDE);
    return (w.casts_per_year * (static_cast<double>(inside) * in_cast + static_cast<double>(outside) * out_cast) +
            static_cast<double>(inside) * in_refine + static_cast<double>(outside) * out_refine) *
           1e-6;
}

double transit_events_per_year(const SearchWork& work, int natal_count, bool returns, bool progressed) {
    const double pairs = returns ? std::min<double>(natal_count, work.bodies + work.stars) : work.comparisons;
    return pairs * TRANSIT_EVENTS_PER_COMPARISON / (progressed ? 365.25 : 1.0);
}

bool search_work_allowed(const SearchWork& w) {
    const double seconds = search_seconds(w);
    if (seconds <= SEARCH_SECONDS_LIMIT) return true;
    const double casts = w.casts_per_year * static_cast<double>(std::max(1L, w.years));
    show_error(string_printf("This search of %ld years would cast %.0f charts, about %.0f minutes of work "
                             "by estimate; searches estimated at more than %.0f minutes are refused. "
                             "Search fewer years or fewer objects.",
                             std::max(1L, w.years), casts, std::ceil(seconds / 60.0),
                             SEARCH_SECONDS_LIMIT / 60.0)
                   .c_str());
    return false;
}
