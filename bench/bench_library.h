// Helpers of the benchmarks that set a run up as the default settings do
// and repeat the library calls a cast makes, to compare the two costs.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "app/reset.h"
#include "astro/ephemeris.h"
#include "core/records.h"
#include "swephexp.h"

// Every record reset, with the restrictions the per-run action applies for
// the default settings: no cusp objects, uranians or stars.
inline void reset_to_default_objects() {
    reset_all();
    settings.search_threads = 1;  // the cost of a search, on one thread
    for (int k = OBJ_ASCENDANT; k <= OBJ_CUSP_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++) restrict[k] = 1;
}

// Library bodies of the listed objects 1..40 under the given restrictions.
inline std::vector<int> library_bodies(const std::array<int, OBJECT_COUNT>& r) {
    std::vector<int> bodies;
    for (int k = OBJ_SUN; k <= 40; k++) {
        if (k >= OBJ_FORTUNE && k <= OBJ_CUSP_LAST) continue;
        if (r[k] && k > OBJ_MOON) continue;
        int body = ephemeris_body(k, 0, 0);
        if (body >= 0) bodies.push_back(body);
    }
    return bodies;
}

// Delta T and one position request per body at one UT moment, as a cast
// asks for them.
inline void call_library(double jd, const std::vector<int>& bodies) {
    double jd_et = jd + swe_deltat(jd);
    for (int body : bodies) {
        double xx[6];
        char error_text[AS_MAXCH];
        benchmark::DoNotOptimize(swe_calc(jd_et, body, SEFLG_SPEED, xx, error_text));
    }
}
