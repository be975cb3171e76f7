// Drawing the test picture (every primitive and glyph) and writing it in
// each file format at 600 x 600 and 3000 x 3000 asked for; a file is at most
// 2730 pixels a side (the metafile's 16-bit coordinates hold no more), so the
// second is made at 2730 x 2730, as the counter "side" shows.  Each run also reports the peak resident memory of a
// child process that makes the same file once, its peak reset as it starts,
// so the memory a format needs is measured on its own rather than after the
// others: peak_rss_kb is the child's peak, pass_kb what the pass added to
// the resident memory it started with.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/reset.h"
#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/vocabulary.h"
#include "graphics/graphics_pass.h"
#include "graphics/test_picture.h"

namespace {

const char* const KINDS[] = {"bmp", "png", "xbm", "ascii", "eps", "wmf", "svg"};

void choose(int kind, int side, const std::string& path) {
    reset_all();
    derive_object_colours();
    GraphicsSettings& g = graphics_settings;
    g.width = g.height = side;
    g.use_fonts = 0;
    std::string k = KINDS[kind];
    if (k == "eps") g.postscript = 2;
    else if (k == "wmf") g.metafile = 1;
    else if (k == "svg") g.svg = 1;
    else {
        g.bitmap_file = 1;
        g.bitmap_mode = k == "bmp" ? 'B' : k == "png" ? 'P' : k == "xbm" ? 'N' : 'A';
    }
    graphics_state.output_name = path;
}

std::string bench_path(int kind) {
    return "/tmp/orrerium-bench-" + std::to_string(getpid()) + "." + KINDS[kind];
}

// A "Vm...:" value of /proc/self/status in kilobytes.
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

// The peak resident memory of a child that makes the file once, and what
// the pass added to the memory the child started with, in kilobytes.
bool child_peak_kb(int kind, int side, long& peak, long& added) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string path = bench_path(kind) + ".child";
        choose(kind, side, path);
        malloc_trim(0);  // the heap the parent freed is given back, not counted
        FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear) {
            std::fputs("5", clear);  // resets the peak to the present size
            std::fclose(clear);
        }
        long start = status_kb("VmRSS:");
        int ok = run_graphics_pass(draw_test_picture);
        long result[2] = {status_kb("VmHWM:"), status_kb("VmHWM:") - start};
        std::remove(path.c_str());
        ssize_t n = write(fds[1], result, sizeof result);
        _exit(ok && n == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(fds[1]);
    long result[2] = {-1, -1};
    ssize_t n = pid > 0 ? read(fds[0], result, sizeof result) : -1;
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        n != static_cast<ssize_t>(sizeof result))
        return false;
    peak = result[0];
    added = result[1];
    return true;
}

void BM_DrawAndWrite(benchmark::State& state) {
    int kind = static_cast<int>(state.range(0)), side = static_cast<int>(state.range(1));
    state.SetLabel(KINDS[kind]);
    std::string path = bench_path(kind);
    choose(kind, side, path);
    for (auto _ : state) {
        if (!run_graphics_pass(draw_test_picture)) {
            state.SkipWithError("the graphics pass failed");
            break;
        }
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fseek(f, 0, SEEK_END);
        state.counters["file_kb"] = static_cast<double>(std::ftell(f)) / 1024.0;
        std::fclose(f);
    }
    std::remove(path.c_str());
    int made = side < 2730 ? side : 2730;
    state.counters["side"] = made;
    // The vector files hold no canvas.
    bool raster = std::string(KINDS[kind]) != "eps" && std::string(KINDS[kind]) != "wmf" &&
                  std::string(KINDS[kind]) != "svg";
    state.counters["canvas_kb"] = raster ? static_cast<double>(made) * ((made + 1) / 2) / 1024.0 : 0.0;
    long peak = -1, added = -1;
    if (!child_peak_kb(kind, side, peak, added)) state.SkipWithError("the child pass failed");
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
    state.counters["pass_kb"] = static_cast<double>(added);
    reset_all();
}

void all_kinds(benchmark::internal::Benchmark* b) {
    for (int side : {600, 3000})
        for (int kind = 0; kind < static_cast<int>(sizeof KINDS / sizeof KINDS[0]); kind++) b->Args({kind, side});
}

}  // namespace

BENCHMARK(BM_DrawAndWrite)->Apply(all_kinds)->Unit(benchmark::kMillisecond);
