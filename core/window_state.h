// The window record.  The console front end has no window, but the per-run
// action and the text output layer read its refresh flags and text metrics.
#pragma once

#include <array>
#include <string>
#include <vector>

struct WindowState {
    void* device = nullptr;
    void* printer_device = nullptr;
    void* text_font = nullptr;
    int timer = 0;
    int timer_period = 1000;  // animation timer in milliseconds
    int animation_rate = 1;   // units per animation step, negative backwards
    int drawing_colour = 7;   // palette colour of mouse drawing
    int scroll_x = 0;         // tens of text columns
    int scroll_y = 0;         // tens of text lines
    int client_width = 0;
    int client_height = 0;
    int cell_width = 0;
    int cell_height = 0;
    int last_point_x = -1;
    int last_point_y = -1;
    int last_command = 0;
    int pending_display = 0;
    int menu_bar_redraw = 0;
    int menu_update = 1;
    int redraw = 0;
    int recast = 1;
    int print_aborted = 0;
    int dialog_slot = 0;
    int paused = 0;
    int redraw_buffer = 0;
    int hourglass = 1;
    int chart_resizes_window = 0;
    int window_resizes_chart = 1;
    int no_redraw = 0;
    // Menu commands asked for by _W, in order; the window shell runs them
    // (the console has no menu and keeps them).
    std::vector<int> posted_commands;
    // Menu texts of the macro commands 1..48 set by _WM (empty = the default).
    std::array<std::string, 49> macro_menu_text;
};

extern WindowState window_state;
