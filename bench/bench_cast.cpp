// The cost of casting the default chart next to the cost of the library
// calls that cast makes, measured in the same run.  Both step through the
// same 28 days so that neither is served from the library's cache of the
// last position.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "app/reset.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "core/records.h"
#include "swephexp.h"

namespace {

constexpr int DAYS = 28;

// The default chart with the restrictions the per-run action applies for
// the default settings: no cusp objects, uranians or stars.
void prepare_default_chart() {
    reset_all();
    for (int k = OBJ_ASCENDANT; k <= OBJ_CUSP_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) restrict[k] = 1;
    for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++) restrict[k] = 1;
}

void BM_CastDefaultChart(benchmark::State& state) {
    prepare_default_chart();
    int day = 0;
    for (auto _ : state) {
        chart_current.day = 1 + day;
        day = (day + 1) % DAYS;
        benchmark::DoNotOptimize(cast_chart());
    }
}
BENCHMARK(BM_CastDefaultChart);

// The same days, the same bodies and flags: Delta T and one position
// request per body, as the cast asks for them.
void BM_LibraryCallsOfCast(benchmark::State& state) {
    prepare_default_chart();
    std::array<double, DAYS> days{};
    for (int d = 0; d < DAYS; d++) {
        chart_current.day = 1 + d;
        days[d] = 36525.0 * cast_chart() + 2415020.0;
    }
    std::vector<int> bodies;
    for (int k = OBJ_SUN; k <= 40; k++) {
        if (k >= OBJ_FORTUNE && k <= OBJ_CUSP_LAST) continue;
        if (restrict[k] && k > OBJ_MOON) continue;
        int body = ephemeris_body(k, 0);
        if (body >= 0) bodies.push_back(body);
    }
    int day = 0;
    for (auto _ : state) {
        double jd = days[day];
        day = (day + 1) % DAYS;
        double jd_et = jd + swe_deltat(jd);
        for (int body : bodies) {
            double xx[6];
            char error_text[AS_MAXCH];
            benchmark::DoNotOptimize(swe_calc(jd_et, body, SEFLG_SPEED, xx, error_text));
        }
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_LibraryCallsOfCast);

}  // namespace
