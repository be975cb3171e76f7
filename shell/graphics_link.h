// The side bar's power totals option, which the window's menu toggles.  It
// stays here until the graphic charts that read it are part of the program.
#pragma once

struct GraphicsLink {
    int show_powers = 0;
};

extern GraphicsLink graphics_link;
