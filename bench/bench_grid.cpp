// Speed of the aspect engine: a single-chart grid fill of all 116 objects
// (everything but the Earth at the centre: planets, minor objects, cusps,
// uranians and stars listed), with all eighteen aspects and with parallels.
#include <benchmark/benchmark.h>

#include "app/reset.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"

static void hold_full_chart() {
    reset_all();
    settings.include_cusps = 1;
    settings.include_uranians = 1;
    settings.stars_mode = 1;
    settings.aspect_count = static_cast<int>(ASPECT_LAST);
    // Spread the objects round the zodiac at uneven steps, moving at uneven
    // speeds, so that every kind of cell occurs.
    for (int k = 0; k < OBJECT_COUNT; k++) {
        chart_positions.longitude[k] = static_cast<double>((k * 137 + k * k * 7) % 3600) / 10.0;
        chart_positions.latitude[k] = static_cast<double>(k % 11) - 5.0;
        chart_positions.velocity[k] = (k % 5 == 0 ? -0.001 : 0.01) * (1 + k % 7);
        chart_positions.latitude_velocity[k] = 0.0001 * (k % 3);
    }
}

static void BM_FillAspectGrid(benchmark::State& state) {
    hold_full_chart();
    settings.aspects_applying = 1;
    settings.aspects_parallel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(fill_aspect_grid(0));
        benchmark::ClobberMemory();
    }
    reset_all();
}
BENCHMARK(BM_FillAspectGrid)->Arg(0)->Arg(1);
