// Place and zone look-ups: one place found in the atlas file (the file is
// mapped and searched afresh each time, as the place switch does), under
// its own name, another language's or script's name, and a bare name taken
// as its largest place; an ambiguous name; and the offsets of a zone at a
// moment: the same moment again (kept from the last look-up), a new moment
// each time, and a new zone and moment each time.  A place should take at
// most 50 microseconds.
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
void BM_AtlasOtherScript(benchmark::State& state) { look_up(state, "Москва"); }
void BM_AtlasHistoricName(benchmark::State& state) { look_up(state, "Bombay"); }
void BM_AtlasTakenAsLargest(benchmark::State& state) { look_up(state, "Paris"); }

void BM_ZoneOffsets(benchmark::State& state) {
    ZoneOffsets z;
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(zone_offsets_at("Europe/Rome", 7, 1, 1941, 12.0, &z, &error));
}

// A new day each time (the last look-up is kept), 1900 to 2100, at noon.
void BM_ZoneOffsetsNewMoment(benchmark::State& state) {
    ZoneOffsets z;
    std::string error;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone_offsets_at("Europe/Rome", 1 + i % 12, 1 + i % 28, 1900 + i % 200,
                                                 12.0, &z, &error));
        i++;
    }
}

void BM_ZoneOffsetsNewZone(benchmark::State& state) {
    const char* ZONES[] = {"America/New_York", "Europe/London", "Australia/Lord_Howe", "Asia/Kolkata",
                           "America/Sao_Paulo", "Africa/Casablanca", "Pacific/Apia", "Europe/Rome"};
    ZoneOffsets z;
    std::string error;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone_offsets_at(ZONES[i % 8], 1 + i % 12, 1 + i % 28, 1900 + i % 200,
                                                 12.0, &z, &error));
        i++;
    }
}

BENCHMARK(BM_AtlasTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasQualifiedTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasAmbiguousName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasOtherScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasHistoricName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasTakenAsLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneOffsets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneOffsetsNewMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneOffsetsNewZone)->Unit(benchmark::kMicrosecond);

}  // namespace
