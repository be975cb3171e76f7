#include "output/canvas.h"

#include <cstdlib>
#include <cstring>

Canvas canvas;

int allocate_canvas(int width, int height, int rows) {
    release_canvas();
    if (width < 1 || height < 1 || rows < 1) return 0;
    std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
    std::size_t size = row_bytes * static_cast<std::size_t>(rows);
    if (canvas.memory_limit && size > canvas.memory_limit) return 0;
    auto* p = static_cast<unsigned char*>(std::malloc(size));
    if (!p) return 0;
    std::memset(p, 0, size);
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
