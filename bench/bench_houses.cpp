// House computation: the angles and all cusps of one system, and of every
// system in turn, for a mid-latitude chart.
#include <benchmark/benchmark.h>

#include "astro/angles.h"
#include "astro/houses.h"
#include "core/vocabulary.h"

namespace {

HouseFrame sky(double ramc_degrees, double latitude_degrees) {
    HouseFrame f;
    // The frame's angles are in radians, so both degree arguments are converted here; the
    // obliquity is for one fixed time, so frames differ only in the arguments.
    f.ramc = to_radians(ramc_degrees);
    f.obliquity = obliquity_of_date(0.7188307);
    f.latitude = to_radians(latitude_degrees);
    return f;
}

Houses full_house_computation(int system, const HouseFrame& f) {
    const double mc = compute_midheaven(f);
    const double asc = compute_ascendant(f);
    // The angles come first because both the polar check and the cusps take them.
    Houses h = compute_houses(system, f, asc, mc, detect_polar_state(f, asc, mc));
    // No cusp needs these two points; DoNotOptimize keeps their cost in the measurement.
    benchmark::DoNotOptimize(compute_vertex(f));
    benchmark::DoNotOptimize(compute_east_point(f));
    benchmark::DoNotOptimize(h.cusp.data());
    return h;
}

void BM_OneSystem(benchmark::State& state) {
    int system = static_cast<int>(state.range(0));
    double ramc = 0.0;
    for (auto _ : state) {
        full_house_computation(system, sky(ramc, 47.6));
        ramc += 7.3;
        // The fiftieth step reaches 365.0 and wraps to 5.0, so the next turn meets different
        // angles.
        if (ramc >= 360.0) ramc -= 360.0;
    }
    state.SetLabel(house_system_name[system]);
}
// DenseRange includes both ends, hence the minus one.
BENCHMARK(BM_OneSystem)->DenseRange(0, HOUSE_SYSTEM_COUNT - 1);

void BM_AllSystems(benchmark::State& state) {
    double ramc = 0.0;
    for (auto _ : state) {
        // One iteration is a pass over every system at the same sky.
        for (int system = 0; system < HOUSE_SYSTEM_COUNT; system++)
            full_house_computation(system, sky(ramc, 47.6));
        ramc += 7.3;
        if (ramc >= 360.0) ramc -= 360.0;
    }
}
BENCHMARK(BM_AllSystems);

void BM_PlaceAllInHouses(benchmark::State& state) {
    ChartPositions p;
    // Made once outside the loop, so only the placing is timed.
    p.cusp = full_house_computation(HOUSES_PLACIDUS, sky(221.07, 47.6)).cusp;
    // Steps of 3.1 degrees stay below 360 up to index 116 (359.6).
    for (int k = 0; k < OBJECT_COUNT; k++) p.longitude[k] = k * 3.1;
    for (auto _ : state) {
        place_all_in_houses(p, false);
        benchmark::DoNotOptimize(p.house.data());
    }
}
BENCHMARK(BM_PlaceAllInHouses);

}  // namespace
