// The user's graphics options and the choices of the current graphics pass.
#pragma once

#include <string>

struct GraphicsSettings {
    int bitmap_file = 0;
    int postscript = 0;  // 0 none, 2 encapsulated, 1 complete page
    int metafile = 0;
    int svg = 0;  // output goes to an SVG file
    int pdf = 0;  // output goes to a PDF file (always in the modern style)
    int color = 1;
    int reversed = 0;
    int sidebar = 1;
    int use_fonts = 1;
    int modified_form = 0;
    int border = 1;
    int labels = 1;
    int trails = 0;
    int constellations = 0;
    int mollweide = 0;
    int polar_alternate = 0;
    int width = 480;
    int height = 480;
    int animation = 0;
    int scale = 200;
    int rotation_object = 0;
    int map_rotation = 0;
    double globe_tilt = 0.0;
    char bitmap_mode = 'B';
    int paper_orientation = 0;
    double paper_width = 8.5;
    double paper_height = 11.0;
    int grid_cells = 20;
    int glyph_choice = 1111;
    int show_powers = 0;     // aspect power totals in the side bar of wheels
    int influence_curve = 0;  // -1, 1, 2 draw the influence curve instead of aspect lines
    double curve_scale = 1.0;  // scale of that curve, 0.2..4.0
    double solid_power = 8.0;  // aspect power at which a line of the modified form is solid
    // 0: the modern style for PNG, SVG and PDF files, the classic one for
    // every other target; 1: classic wherever it exists; 2: modern also on
    // the window.
    int style = 0;
    int theme = 0;  // of the modern style: 0 light, 1 dark
};

extern GraphicsSettings graphics_settings;

// What the current graphics pass draws and where to.  Never saved.
struct GraphicsState {
    int chart_mode = 0;       // 1..14; 0 = chosen from the chart kinds
    std::string output_name;  // the graphics output file (empty = ask or default)
};

extern GraphicsState graphics_state;
