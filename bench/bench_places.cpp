// Place and zone look-ups: one town found in the atlas file (the file is
// opened and searched afresh each time, as the place switch does), an
// ambiguous name, and the offsets of a zone at a moment.  Each should stay
// well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "astro/time_zones.h"
#include "core/atlas.h"

namespace {

void look_up(benchmark::State& state, const char* query) {
    AtlasPlace place;
    std::vector<AtlasPlace> candidates;
    for (auto _ : state) benchmark::DoNotOptimize(find_place(query, &place, &candidates));
}

void BM_AtlasTown(benchmark::State& state) { look_up(state, "Seattle"); }
void BM_AtlasQualifiedTown(benchmark::State& state) { look_up(state, "Portland, OR, US"); }
void BM_AtlasAmbiguousName(benchmark::State& state) { look_up(state, "Springfield"); }

void BM_ZoneOffsets(benchmark::State& state) {
    ZoneOffsets z;
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(zone_offsets_at("Europe/Rome", 7, 1, 1941, 12.0, &z, &error));
}

BENCHMARK(BM_AtlasTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasQualifiedTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasAmbiguousName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneOffsets)->Unit(benchmark::kMicrosecond);

}  // namespace
