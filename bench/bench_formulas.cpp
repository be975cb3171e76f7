// Speed of the built-in formulas: one full formula pass as a cast runs it
// (every planet, Chiron, the asteroids, the uranians, the Moon and node).
#include <benchmark/benchmark.h>

#include "app/reset.h"
#include "astro/formulas.h"
#include "astro/positions.h"
#include "core/records.h"

static void BM_FormulaPass(benchmark::State& state) {
    reset_all();
    settings.include_uranians = 1;
    settings.center_object = static_cast<int>(state.range(0));
    double t = 0.7188307;
    for (auto _ : state) {
        cast_state.centuries = t;
        run_formula_pass();
        benchmark::DoNotOptimize(chart_positions.longitude.data());
        t += 1.0 / 36525.0 / 48.0;  // one day-search step
    }
    reset_all();
}
BENCHMARK(BM_FormulaPass)->Arg(0)->Arg(1)->Arg(5);

static void BM_KeplerHighEccentricity(benchmark::State& state) {
    double m = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve_kepler(m, 0.967));
        m += 0.01;
    }
}
BENCHMARK(BM_KeplerHighEccentricity);
