// Speed of the built-in formulas: one full formula pass as a cast runs it
// (every planet, Chiron, the asteroids, the uranians, the Moon and node).
#include <benchmark/benchmark.h>

#include "astro/cast.h"
#include "astro/formulas.h"

static void BM_FormulaPass(benchmark::State& state) {
    CastOptions options;
    options.include_uranians = 1;
    options.center_object = static_cast<int>(state.range(0));
    Cast cast;
    double t = 0.7188307;
    for (auto _ : state) {
        cast.state.centuries = t;
        run_formula_pass(options, cast);
        benchmark::DoNotOptimize(cast.positions.longitude.data());
        t += 1.0 / 36525.0 / 48.0;  // one day-search step
    }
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
