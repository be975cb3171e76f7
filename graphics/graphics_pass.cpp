#include "graphics/graphics_pass.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/file_writer.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"
#include "output/bitmap_files.h"
#include "output/cairo_canvas.h"
#include "output/canvas.h"
#include "output/vector_output.h"

FILE* graphics_name_input = nullptr;

namespace {

DrawingState& gs = drawing_state;
constexpr int MAX_FILE_SIDE = 2730;
constexpr int DEFAULT_SIDE = 480;
constexpr int SIDEBAR_WIDTH = 160;

}  // namespace

int chart_mode_for_settings() {
    if (settings.show_wheel) return 2;
    if (settings.show_grid || settings.show_midpoints) return 3;
    if (settings.show_horizon) return 4;
    if (settings.show_space) return 5;
    if (settings.show_sectors) return 6;
    if (settings.show_influences) return 8;
    if (settings.show_astro_graph) return 9;
    if (settings.show_calendar) return 7;
    if (settings.show_ephemeris) return 10;
    if (settings.relationship == 5) return 14;
    return 1;
}

namespace {

const char* target_noun() {
    const GraphicsSettings& g = graphics_settings;
    if (g.postscript) return "PostScript";
    if (g.metafile) return "metafile";
    if (g.svg) return "SVG";
    if (g.pdf) return "PDF";
    return "bitmap";
}

// Asks for the output file name on a terminal.  Returns 0 at the end of
// input or when the input is not a terminal, after reporting it.
FILE* name_input() { return graphics_name_input ? graphics_name_input : stdin; }

int ask_output_name(std::string& name) {
    FILE* in = name_input();
    while (isatty(fileno(in))) {
        fprintf(stderr, "Enter name of file to write %s to: ", target_noun());
        fflush(stderr);
        std::string line;
        int c;
        while ((c = fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) {
            name = line;
            return 1;
        }
        if (c == EOF) break;
    }
    show_no_graphics_file();
    return 0;
}

// Opens the output file, asking for a name while there is none that works.
int open_graphics_output(FileWrite& w) {
    if (settings.deny_file_output) {
        show_error("Graphics files may not be written now.");
        return 0;
    }
    std::string& name = graphics_state.output_name;
    for (;;) {
        if (name.empty() && !ask_output_name(name)) return 0;
        if (open_file_write(w, name.c_str(), true)) return 1;
        name.clear();
        // The writer has said why; only a user at a terminal can give another name.
        if (!isatty(fileno(name_input()))) return 0;
    }
}

// Sizes the picture for a file target, in pixels.
// The charts whose shape fixes the canvas: the aspect grid a square of its
// cells, the astro-graph and the world map twice as wide as high.
void size_for_chart(int& width, int& height) {
    const int step = graphics_settings.scale / 100;
    if (gs.chart_mode == 3) {
        int cells = graphics_settings.grid_cells + (settings.relationship < 0 ? 1 : 0);
        width = height = cells * step * 14 + 1;
        if (settings.relationship < 0 && settings.show_midpoints && !settings.show_aspect_list)
            settings.grid_configurations = 1;
    } else if (gs.chart_mode == 9 || gs.chart_mode == 11) {
        map_picture_size(&width, &height);
    }
}

void size_for_file(int& width, int& height, bool sidebar) {
    if (width == 0) width = DEFAULT_SIDE + (sidebar ? SIDEBAR_WIDTH : 0);
    if (height == 0) height = DEFAULT_SIDE;
    if (width > MAX_FILE_SIDE) width = MAX_FILE_SIDE;
    if (height > MAX_FILE_SIDE) height = MAX_FILE_SIDE;
}

void size_for_screen(int& width, int& height, bool sidebar) {
    if (width && height) return;
    if (!width) width = DEFAULT_SIDE;
    if (!height) height = DEFAULT_SIDE;
    int m = gs.chart_mode;
    bool square = m == 1 || m == 2 || m == 3 || m == 5 || m == 8 || m == 12 || m == 13 ||
                  (m == 4 && settings.horizon_polar);
    if (square) width = height = width < height ? width : height;
    if (sidebar) width += gs.unit * SIDEBAR_WIDTH;
}

// Allocates the bitmap canvas, in bands when the whole does not fit.
int allocate_bitmap(int width, int height) {
    int rows = height;
    while (!allocate_canvas(width, height, rows)) {
        if (graphics_settings.bitmap_mode != 'B' || rows <= 1) {
            show_error(string_printf("There is not enough memory for a bitmap of %d by %d pixels.", width, height)
                           .c_str());
            return 0;
        }
        show_warning("The bitmap must be generated in multiple stages.");
        rows = (rows + 1) / 2;
    }
    if (canvas.band_rows) {
        int rest = height % canvas.band_rows;
        canvas.origin_y = rest ? height - rest : height - canvas.band_rows;
    }
    return 1;
}

// Writes the whole bitmap canvas in the chosen format; 0 on a format error.
int write_whole_bitmap(FILE* f) {
    const GraphicsSettings& g = graphics_settings;
    switch (g.bitmap_mode) {
        case 'A': write_ascii_bitmap(f, canvas, g.color); return 1;
        case 'P':
            if (write_png(f, canvas, g.color)) return 1;
            // A failed write is reported by the writer, naming the file.
            if (!ferror(f)) show_error("The PNG library could not write the picture.");
            return 0;
        case 'N':
        case 'C':
        case 'V': write_x11_bitmap(f, canvas, x11_identifier(graphics_state.output_name), g.bitmap_mode, g.reversed); return 1;
        default: return 1;  // BMP: written band by band
    }
}

// Whether the files of the chosen kind are drawn in the modern style: PDF
// always, PNG and SVG unless the classic style was chosen.
bool modern_file() {
    const GraphicsSettings& g = graphics_settings;
    return g.pdf || (g.style != 1 && ((g.bitmap_file && g.bitmap_mode == 'P') || g.svg));
}

// The modern picture's size in pixels and the magnification of the layout
// (pixels of the picture per step of the classic layout).  The classic
// default size stands for the modern default: 800 pixels high, the side
// bar beside the wheel.
double size_for_modern(int& width, int& height, bool sidebar) {
    const GraphicsSettings& g = graphics_settings;
    const bool default_size = (g.width == DEFAULT_SIDE || g.width == 0) && (g.height == DEFAULT_SIDE || g.height == 0);
    const int m = gs.chart_mode;
    if (m == 3 || m == 9 || m == 11) {
        // Charts whose shape fixes the canvas keep it, magnified.
        int w0 = width, h0 = height;
        double k = default_size ? 5.0 / 3.0 : std::min(g.width, g.height) / static_cast<double>(DEFAULT_SIDE);
        int largest = std::max(w0, h0);
        if (largest * k > MAX_FILE_SIDE) k = static_cast<double>(MAX_FILE_SIDE) / largest;
        if (k < 1.0 / 8) k = 1.0 / 8;
        int unit = std::max(1, static_cast<int>(k * 8 + 0.5));
        width = (w0 * unit + 7) / 8;
        height = ((h0 + modern_information_strip(m)) * unit + 7) / 8;
        return unit / 8.0;
    }
    if (default_size) {
        height = 800;
        width = 800 + (sidebar ? 800 * SIDEBAR_WIDTH / DEFAULT_SIDE : 0);
    } else {
        width = g.width ? g.width : g.height;
        height = g.height ? g.height : g.width;
    }
    width = std::min(width, MAX_FILE_SIDE);
    height = std::min(height, MAX_FILE_SIDE);
    const double across = sidebar ? width * static_cast<double>(DEFAULT_SIDE) / (DEFAULT_SIDE + SIDEBAR_WIDTH) : width;
    return std::min(across, static_cast<double>(height)) / DEFAULT_SIDE;
}

}  // namespace

int modern_information_strip(int chart_mode) {
    return gs.modern && graphics_settings.sidebar && (chart_mode == 3 || chart_mode == 9) ? 12 : 0;
}

namespace {

// Releases the canvas and the writer's buffers; until the next pass the
// primitives draw on the window, never into a released canvas.
void finish_pass() {
    release_canvas();
    if (gs.vector) gs.vector->release();
    gs.vector = nullptr;
    gs.target = TARGET_SCREEN;
    gs.modern = 0;
}

}  // namespace

bool chart_has_side_bar(int chart_mode) {
    const bool wheel = chart_mode == 1 || chart_mode == 2 || chart_mode == 6;
    return (wheel && graphics_settings.sidebar && !settings.velocity_relative) || settings.show_influences;
}

void map_picture_size(int* width, int* height) {
    const int step = graphics_settings.scale / 100;
    *width = step * 360;
    *height = step * 180;
}

void show_no_graphics_file() { show_error("No file was named for the graphic chart: name one with =Xo FILE."); }

int run_graphics_pass(void (*draw_chart)()) {
    GraphicsSettings& g = graphics_settings;
    gs = DrawingState{};
    gs.chart_mode = graphics_state.chart_mode ? graphics_state.chart_mode : chart_mode_for_settings();
    gs.to_file = g.bitmap_file || g.postscript || g.metafile || g.svg || g.pdf;
    gs.eps = g.postscript > 1;
    // The window shows the modern style when the user chose it there and
    // the window can show a picture.
    const bool modern_window = !gs.to_file && g.style == 2 && platform.draw_image && modern_library_loaded();
    gs.modern = gs.to_file ? modern_file() : modern_window;
    gs.vector = gs.modern       ? &modern_writer
                : g.postscript  ? &postscript_writer
                : g.metafile    ? &metafile_writer
                : g.svg         ? &svg_writer
                                : nullptr;
    gs.target = gs.vector ? TARGET_VECTOR : gs.to_file ? TARGET_BITMAP : TARGET_SCREEN;
    gs.unit = gs.vector ? gs.vector->unit : 1;
    bool sidebar = chart_has_side_bar(gs.chart_mode);
    int width = g.width, height = g.height;
    size_for_chart(width, height);
    FileWrite file;
    if (gs.modern) {
        const double k = size_for_modern(width, height, sidebar);
        gs.unit = std::max(1, static_cast<int>(k * modern_writer.unit + 0.5));
    }
    if (gs.modern && !modern_library_loaded()) {
        show_error("The modern style needs the Cairo and fontconfig libraries, which could not be loaded.");
        return 0;
    }
    if (gs.to_file) {
        if (!gs.modern) size_for_file(width, height, sidebar);
        if (gs.modern && !g.pdf && !g.svg && canvas.memory_limit &&
            modern_image_bytes(width, height) > canvas.memory_limit) {
            show_error(string_printf("There is not enough memory for a picture of %d by %d pixels.", width, height).c_str());
            return 0;
        }
        if (!open_graphics_output(file)) return 0;
        if (gs.target == TARGET_BITMAP && !allocate_bitmap(width, height)) {
            abandon_file_write(file);
            return 0;
        }
    } else {
        if (!gs.modern) size_for_screen(width, height, sidebar);
        if (platform.chart_size) platform.chart_size(width, height);
    }
    const int device_per_pixel = gs.modern ? modern_writer.unit : gs.unit;
    gs.width = width * device_per_pixel;
    gs.height = height * device_per_pixel;
    gs.scale = g.scale * gs.unit;
    gs.glyph_scale = gs.scale / 100;
    derive_display_colours();
    if (gs.modern) {
        ModernSetup modern;
        modern.kind = !gs.to_file ? MODERN_IMAGE : g.pdf ? MODERN_PDF : g.svg ? MODERN_SVG : MODERN_PNG;
        modern.theme = g.theme;
        modern.device_per_pixel = device_per_pixel;
        modern.unit = gs.unit;
        modern.ink = gs.color_on;
        modern.paper = gs.color_off;
        modern.threads = settings.search_threads;
        set_modern_setup(modern);
    }
    if (gs.vector) {
        VectorSetup setup;
        setup.file = file.stream;
        setup.title = graphics_state.output_name;
        setup.width = width;
        setup.height = height;
        setup.line_width = gs.line_width;
        setup.use_fonts = g.use_fonts;
        setup.eps = gs.eps;
        setup.paper_width = g.paper_width;
        setup.paper_height = g.paper_height;
        setup.paper_orientation = &g.paper_orientation;
        setup.glyph_scale = gs.glyph_scale;
        if (!gs.vector->open(setup)) {
            if (gs.modern)
                show_error(string_printf("There is not enough memory for a picture of %d by %d pixels.", width, height)
                               .c_str());
            else
                show_error("There is not enough memory for the metafile.");
            abandon_file_write(file);
            finish_pass();
            return 0;
        }
    }

    int ok = 1;
    for (;;) {
        draw_chart();
        if (gs.target == TARGET_BITMAP && g.bitmap_mode == 'B') write_bmp_band(file.stream, canvas, g.color);
        if (!canvas.band_rows || canvas.origin_y <= 0 || gs.target != TARGET_BITMAP) break;
        canvas.origin_y -= canvas.band_rows;
        std::memset(canvas.pixels, 0, static_cast<std::size_t>(canvas.row_bytes) * canvas.band_rows);
    }
    if (gs.target == TARGET_BITMAP) ok = write_whole_bitmap(file.stream);
    if (gs.vector) ok = gs.vector->finish();
    if (modern_window) {
        int w = 0, h = 0, stride = 0;
        const unsigned char* image = modern_image(w, h, stride);
        if (ok && image) platform.draw_image(image, w, h, stride);
        release_modern_image();
    }
    if (gs.to_file) {
        // A format that stopped because a write failed is reported as such:
        // the writer names the file, whichever kind it is.
        if (ok || ferror(file.stream))
            ok = finish_file_write(file) && ok;
        else
            abandon_file_write(file);
    }
    finish_pass();
    return ok;
}

void reset_graphics() {
    reset_drawing_state();
    reset_canvas();
    reset_vector_output();
    graphics_name_input = nullptr;
}
