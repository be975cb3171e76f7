#include "output/canvas.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

Canvas canvas;

namespace {

// A large canvas is memory the process has never touched: one call maps
// all its pages, where the drawing would otherwise fault them in one at a
// time.  Only a hint; older kernels refuse it and nothing changes.
void prefault(unsigned char* p, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(page - 1);
    if (size >= (256u << 10) && end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)size;
#endif
}

}  // namespace

int allocate_canvas(int width, int height, int rows) {
    release_canvas();
    if (width < 1 || height < 1 || rows < 1) return 0;
    std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
    std::size_t size = row_bytes * static_cast<std::size_t>(rows);
    if (canvas.memory_limit && size > canvas.memory_limit) return 0;
    // calloc: memory fresh from the system is zero already and is not
    // cleared a second time.
    auto* p = static_cast<unsigned char*>(std::calloc(size, 1));
    if (!p) return 0;
    prefault(p, size);
    canvas.pixels = p;
    canvas.width = width;
    canvas.height = height;
    canvas.row_bytes = static_cast<int>(row_bytes);
    canvas.band_rows = rows < height ? rows : 0;
    canvas.origin_y = 0;
    return 1;
}

void release_canvas() {
    std::free(canvas.pixels);
    canvas.pixels = nullptr;
}

void reset_canvas() {
    release_canvas();
    canvas = Canvas{};
}

void fill_canvas_row(Canvas& c, int row, int x1, int x2, int colour) {
    if (x2 < x1) return;
    if (x1 & 1) set_canvas_pixel(c, x1++, row, colour);
    if (x2 >= x1 && !(x2 & 1)) set_canvas_pixel(c, x2--, row, colour);
    if (x2 < x1) return;
    // Now x1 is even and x2 odd: bytes x1/2 .. x2/2 hold two pixels each.
    unsigned char both = static_cast<unsigned char>(((colour & 15) << 4) | (colour & 15));
    std::memset(c.pixels + static_cast<std::size_t>(row) * c.row_bytes + (x1 >> 1), both,
                static_cast<std::size_t>((x2 - x1 + 1) / 2));
}
