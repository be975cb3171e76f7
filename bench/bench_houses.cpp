// House computation: the angles and all cusps of one system, and of every
// system in turn, for a mid-latitude chart.
#include <benchmark/benchmark.h>

#include "app/reset.h"
#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/positions.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/vocabulary.h"

namespace {

void set_sky(double ramc_degrees, double latitude_degrees) {
    cast_state.ramc = to_radians(ramc_degrees);
    cast_state.obliquity = obliquity_of_date(0.7188307);
    cast_state.zodiac_offset_total = 0.0;
    chart_current.latitude = to_radians(latitude_degrees);
}

void full_house_computation(int system) {
    cast_state.midheaven = compute_midheaven();
    cast_state.ascendant = compute_ascendant();
    cast_state.polar_state = detect_polar_state();
    compute_houses(system);
    benchmark::DoNotOptimize(compute_vertex());
    benchmark::DoNotOptimize(compute_east_point());
    benchmark::DoNotOptimize(chart_positions.cusp.data());
}

void BM_OneSystem(benchmark::State& state) {
    install_console_platform();
    reset_all();
    int system = static_cast<int>(state.range(0));
    double ramc = 0.0;
    for (auto _ : state) {
        set_sky(ramc, 47.6);
        full_house_computation(system);
        ramc += 7.3;
        if (ramc >= 360.0) ramc -= 360.0;
    }
    state.SetLabel(house_system_name[system]);
}
BENCHMARK(BM_OneSystem)->DenseRange(0, HOUSE_SYSTEM_COUNT - 1);

void BM_AllSystems(benchmark::State& state) {
    install_console_platform();
    reset_all();
    double ramc = 0.0;
    for (auto _ : state) {
        for (int system = 0; system < HOUSE_SYSTEM_COUNT; system++) {
            set_sky(ramc, 47.6);
            full_house_computation(system);
        }
        ramc += 7.3;
        if (ramc >= 360.0) ramc -= 360.0;
    }
}
BENCHMARK(BM_AllSystems);

void BM_PlaceAllInHouses(benchmark::State& state) {
    install_console_platform();
    reset_all();
    set_sky(221.07, 47.6);
    full_house_computation(HOUSES_PLACIDUS);
    for (int k = 0; k < OBJECT_COUNT; k++) chart_positions.longitude[k] = k * 3.1;
    for (auto _ : state) {
        place_all_in_houses();
        benchmark::DoNotOptimize(chart_positions.house.data());
    }
}
BENCHMARK(BM_PlaceAllInHouses);

}  // namespace
