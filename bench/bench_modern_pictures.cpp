// The wheel of the default chart at 1000 x 1000 in the modern style as PNG,
// SVG and PDF, beside the classic PNG and the cast of the chart.  Each run
// also times the classic PNG and the cast itself, so that the counters give
// ratios measured in the same run: over_classic is this kind's time over the
// classic PNG's (over_classic_cpu the same of processor time, which other
// work on the machine disturbs less), over_cast over one cast, and file_kb
// is the size of the file drawn.  The modern PNG is drawn in bands on the
// threads that compress it; "modern png one pass" draws the same file
// straight into one image first, for comparison.  A child process that draws the
// same file once reports its peak memory: pass_kb is what the pass added to
// the resident memory it started with, canvas_kb the picture's own pixels
// (4 bytes each for the modern PNG), beyond_canvas_mib the rest (below zero
// when the pass holds less than the canvas: the banded PNG holds only the
// bands being drawn).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/window_state.h"
#include "output/cairo_canvas.h"

namespace {

const char* const KINDS[] = {"classic png", "modern png", "modern svg", "modern pdf", "modern png one pass"};
const char* const EXTENSIONS[] = {"png", "png", "svg", "pdf", "png"};
constexpr int SIDE = 1000;

std::string path_of(int kind, const char* tag) {
    return "/tmp/orrerium-bench-modern-" + std::to_string(getpid()) + tag + "." + EXTENSIONS[kind];
}

void prepare(int kind, const std::string& path) {
    install_console_platform();
    reset_all();
    start_up({"orrerium", "=X"});
    GraphicsSettings& g = graphics_settings;
    g.bitmap_file = kind <= 1 || kind == 4;
    g.bitmap_mode = 'P';
    g.svg = kind == 2;
    g.pdf = kind == 3;
    g.style = kind == 0 ? 1 : 0;
    g.width = g.height = SIDE;
    graphics_state.output_name = path;
    modern_png_bands = kind == 4 ? 1 : 0;
}

void draw_once() {
    window_state.recast = 1;
    run_chart();
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Mean wall and processor time in milliseconds of `runs` draws of the
// kind, and the size of the file in kilobytes.
struct Timing {
    double wall = 0, cpu = 0, file_kb = 0;
};
Timing mean_ms(int kind, int runs) {
    const std::string path = path_of(kind, "-timed");
    prepare(kind, path);
    draw_once();  // fonts and libraries loaded before the clock starts
    auto start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_ms();
    for (int i = 0; i < runs; i++) draw_once();
    Timing t;
    t.cpu = (cpu_ms() - cpu_start) / runs;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        t.file_kb = static_cast<double>(std::ftell(f)) / 1024.0;
        std::fclose(f);
    }
    std::remove(path.c_str());
    return t;
}

long status_kb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0) value = std::atol(line + std::strlen(key));
    std::fclose(f);
    return value;
}

// What one pass of the kind adds to the resident memory of a fresh child
// that has cast the chart already, in kilobytes; -1 on failure.
long child_pass_kb(int kind) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string path = path_of(kind, "-child");
        prepare(kind, path);
        malloc_trim(0);
        FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const long start = status_kb("VmRSS:");
        draw_once();
        long added = status_kb("VmHWM:") - start;
        std::remove(path.c_str());
        ssize_t n = write(fds[1], &added, sizeof added);
        _exit(n == static_cast<ssize_t>(sizeof added) ? 0 : 1);
    }
    close(fds[1]);
    long added = -1;
    ssize_t n = pid > 0 ? read(fds[0], &added, sizeof added) : -1;
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        n != static_cast<ssize_t>(sizeof added))
        return -1;
    return added;
}

void BM_ModernWheel(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(KINDS[kind]);
    const std::string path = path_of(kind, "");
    prepare(kind, path);
    draw_once();
    for (auto _ : state) draw_once();
    std::remove(path.c_str());

    const Timing own = mean_ms(kind, 10), classic = mean_ms(0, 10);
    prepare(0, path);
    const int casts = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < casts; i++) benchmark::DoNotOptimize(cast_chart());
    const double cast_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / casts;
    state.counters["over_classic"] = own.wall / classic.wall;
    state.counters["over_classic_cpu"] = own.cpu / classic.cpu;
    state.counters["over_cast"] = own.wall / cast_ms;
    state.counters["file_kb"] = own.file_kb;

    const long pass_kb = child_pass_kb(kind);
    if (pass_kb < 0) state.SkipWithError("the child pass failed");
    const double canvas_kb = kind == 1 || kind == 4 ? SIDE * 1.0 * SIDE * 4 / 1024.0 : 0.0;
    state.counters["pass_kb"] = static_cast<double>(pass_kb);
    state.counters["canvas_kb"] = canvas_kb;
    state.counters["beyond_canvas_mib"] = (static_cast<double>(pass_kb) - canvas_kb) / 1024.0;
    modern_png_bands = 0;
    reset_all();
}
BENCHMARK(BM_ModernWheel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
