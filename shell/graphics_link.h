// The fields of the graphic chart state that the window reads and sets: the
// kind of graphic chart, the chart's offset in the client area and the
// side bar's power totals.  They stay here until the graphic charts that
// own them are part of the program.
#pragma once

struct GraphicsLink {
    int chart_mode = 0;  // 1..14 kind of graphic chart; 0 not chosen
    int origin_x = 0;
    int origin_y = 0;
    int show_powers = 0;
};

extern GraphicsLink graphics_link;
