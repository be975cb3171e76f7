// A single wheel and a bi-wheel drawn at 1000 x 1000 and written as PNG,
// beside the cast of the same chart (the wheel's run casts once).  The
// counter cast_us is the time of one cast measured in the same benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "astro/cast.h"
#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/window_state.h"

namespace {

std::string bench_data(const char* name) { return std::string(ORRERIUM_BENCH_DATA_DIR) + "/" + name; }

void prepare(bool biwheel, const std::string& path) {
    install_console_platform();
    reset_all();
    std::vector<std::string> items{"orrerium", "=X"};
    if (biwheel) {
        items.push_back("=r0");
        items.push_back(bench_data("pair_berlin.dat"));
        items.push_back(bench_data("pair_new_york.dat"));
    }
    start_up(items);
    GraphicsSettings& g = graphics_settings;
    g.bitmap_file = 1;
    g.bitmap_mode = 'P';
    g.style = 1;  // the classic PNG (bench_modern_pictures.cpp draws the modern one)
    g.width = g.height = 1000;
    graphics_state.output_name = path;
}

void BM_WheelToPng(benchmark::State& state) {
    const bool biwheel = state.range(0) != 0;
    const std::string path = "/tmp/orrerium-bench-wheel-" + std::to_string(getpid()) + ".png";
    prepare(biwheel, path);
    for (auto _ : state) {
        window_state.recast = 1;
        run_chart();
    }
    // One cast of the same chart, timed on its own.
    const int casts = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < casts; i++) benchmark::DoNotOptimize(cast_chart());
    const double cast_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / casts;
    state.counters["cast_us"] = cast_us;
    std::remove(path.c_str());
    reset_all();
}
BENCHMARK(BM_WheelToPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
