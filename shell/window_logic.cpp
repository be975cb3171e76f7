/*
 * Holds the window's behaviour between commands and paints: the display mode, scrolling, the chart
 * size and the messages of a paint. The functions mostly change the shared window_state and
 * settings and raise the redraw flag; refresh_window later passes that flag to the host. Around a
 * paint, begin_paint_messages puts a filter in place of the platform's message box and
 * end_paint_messages puts the real one back.
 */
#include "shell/window_logic.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "graphics/animation.h"
#include "core/graphics_settings.h"
#include "shell/commands.h"

namespace {

constexpr int SCROLL_X_LAST = 24;  // tens of text columns
constexpr int SCROLL_Y_LAST = 96;  // tens of text lines

// The sixteen chart kinds and the ten help screens.
std::array<int*, 26> chart_kinds() {
    // Pointers into the global settings let apply_display_mode clear the same flags that
    // chart_selection reads. A kind left out of this list would stay on after a mode change.
    UserSettings& s = settings;
    return {&s.show_positions, &s.show_wheel, &s.show_grid, &s.show_aspect_list,
            &s.show_midpoints, &s.show_horizon, &s.show_space, &s.show_sectors,
            &s.show_influences, &s.show_astro_graph, &s.show_calendar,
            &s.show_day_search, &s.show_day_influence, &s.show_ephemeris,
            &s.show_transit_search, &s.show_transit_influence,
            &s.help_credits, &s.help_switches, &s.help_obscure, &s.help_keys,
            &s.help_signs, &s.help_objects, &s.help_aspects,
            &s.help_constellations, &s.help_planets, &s.help_meanings};
}

// Clears every chart kind and help screen, then shows what display mode n
// (1..32) asks for; any other value only clears.
void apply_display_mode(int n) {
    UserSettings& s = settings;
    for (int* k : chart_kinds()) *k = 0;
    graphics_state.chart_mode = 0;
    s.parts_mode = 0;
    switch (n) {
        case 1: case 14: s.show_positions = 1; break;
        case 2: s.show_wheel = 1; break;
        case 3: s.show_grid = 1; break;
        // Modes 4 and 28 share one chart flag. The clearing above leaves horizon_rise_set alone,
        // so both must set it.
        case 4: s.show_horizon = 1; s.horizon_rise_set = 0; break;
        case 5: s.show_space = 1; break;
        case 6: s.show_sectors = 1; break;
        case 7: s.show_calendar = 1; break;
        case 8: s.show_influences = 1; break;
        case 9: s.show_astro_graph = 1; break;
        case 10: s.show_ephemeris = 1; break;
        // These modes have no flag of their own: the mode number itself is stored.
        case 11: case 12: case 13: graphics_state.chart_mode = n; break;
        case 15: s.show_aspect_list = 1; break;
        case 16: s.show_midpoints = 1; break;
        case 17: s.parts_mode = 1; break;
        case 18: s.help_signs = 1; break;
        case 19: s.help_objects = 1; break;
        case 20: s.help_aspects = 1; break;
        case 21: s.help_constellations = 1; break;
        case 22: s.help_planets = 1; break;
        case 23: s.help_meanings = 1; break;
        case 24: s.help_switches = 1; break;
        case 25: s.help_obscure = 1; break;
        case 26: s.help_keys = 1; break;
        case 27: s.help_credits = 1; break;
        case 28: s.show_horizon = 1; s.horizon_rise_set = 1; break;
        case 29: s.show_day_search = 1; break;
        case 30: s.show_day_influence = 1; break;
        case 31: s.show_transit_search = 1; break;
        case 32: s.show_transit_influence = 1; break;
        default: break;
    }
}

}  // namespace

void refresh_window() {
    WindowState& w = window_state;
    // The checks come before the bar, because updating them raises the flag that redraws it.
    if (w.menu_update) {
        update_menu_checks();
        w.menu_bar_redraw = 1;
    }
    if (w.menu_bar_redraw) {
        host_redraw_menu_bar();
        w.menu_bar_redraw = 0;
    }
    if (w.recast) w.redraw = 1;
    if (w.pending_display != 0) {
        apply_display_mode(w.pending_display);
        w.pending_display = 0;
        w.redraw = 1;
    }
    // The redraw flag is not cleared here, so a further call while it is still set invalidates
    // again.
    if (w.redraw) host_invalidate();
}

int scroll_window(ScrollBar bar, ScrollCode code, int position) {
    int& value = bar == SCROLL_HORIZONTAL ? window_state.scroll_x : window_state.scroll_y;
    const int last = bar == SCROLL_HORIZONTAL ? SCROLL_X_LAST : SCROLL_Y_LAST;
    int next = value;
    switch (code) {
        case SCROLL_LINE_BACK: next = value - 1; break;
        case SCROLL_LINE_ON: next = value + 1; break;
        case SCROLL_PAGE_BACK: next = value - 6; break;
        case SCROLL_PAGE_ON: next = value + 6; break;
        case SCROLL_THUMB: next = position; break;
    }
    // A page down from line position 94 gives 100 and is held at 96. A second one then changes
    // nothing and returns 0 without a repaint.
    next = std::clamp(next, 0, last);
    if (next == value) return 0;
    value = next;
    window_state.redraw = 1;
    return 1;
}

int animation_tick() {
    // Returns 0 with nothing changed when there is no animation or it is paused.
    if (graphics_settings.animation == 0 || window_state.paused) return 0;
    animation_step(graphics_settings.animation, window_state.animation_rate);
    window_state.redraw = 1;
    return 1;
}

void window_resized(int width, int height) {
    window_state.client_width = width;
    window_state.client_height = height;
    // With both flags off the chart keeps its own size, and only the client size is recorded.
    if (window_state.window_resizes_chart || window_state.chart_resizes_window) {
        graphics_settings.width = width;
        graphics_settings.height = height;
    }
}

int close_allowed() {
    if (settings.deny_exit) {
        show_warning("Program exiting is not allowed now.");
        return 0;
    }
    return 1;
}

int scroll_back_position() {
    // -1 means the text already reaches the scrolled position. Otherwise the result is two steps
    // before the text's end: with text_line 57 and scroll_y 8, 57 is below 80 and 57 / 10 - 2
    // gives 3.
    if (run_state.text_line >= 10 * window_state.scroll_y) return -1;
    return std::max(0, run_state.text_line / 10 - 2);
}

void text_cell_size(int scale, int* width, int* height) {
    // Whole hundreds decide: scale 250 gives 2 and so a cell of 8 by 12. No cell size is ever
    // zero, which print_chart relies on when it divides by the height.
    const int s = scale / 100;
    if (s < 2) {
        *width = 6;
        *height = 8;
    } else if (s == 2) {
        *width = 8;
        *height = 12;
    } else if (s == 3) {
        *width = 10;
        *height = 18;
    } else {
        *width = 12;
        *height = 16;
    }
}

namespace {

// What chooses the chart a paint shows, and where its output goes.
std::vector<int> chart_selection() {
    const GraphicsSettings& g = graphics_settings;
    std::vector<int> selection;
    for (int* k : chart_kinds()) selection.push_back(*k);
    // Of the output file name only its being empty or not counts, so changing one name for another
    // is no new selection.
    for (int v : {settings.graphics, graphics_state.chart_mode, settings.parts_mode,
                  settings.horizon_rise_set, settings.relationship, g.bitmap_file, g.postscript,
                  g.metafile, g.svg, g.pdf, static_cast<int>(run_state.output_file_name.empty())})
        selection.push_back(v);
    return selection;
}

// Kept from one paint to the next, so that repainting the same chart does not show the same box
// again.
struct PaintMessages {
    std::vector<int> selection;        // the chart selection of the messages below
    std::set<std::string> shown;       // messages already shown by a paint
    void (*show)(const char*, const char*, MessageKind) = nullptr;  // the real message box
};
PaintMessages paint_messages;

void paint_message_box(const char* text, const char* caption, MessageKind kind) {
    // The kind is not part of the key: the same caption and text count as one message whether
    // warning or error.
    std::string key = std::string(caption ? caption : "") + '\n' + (text ? text : "");
    if (!paint_messages.shown.insert(key).second) return;
    paint_messages.show(text, caption, kind);
}

}  // namespace

void begin_paint_messages() {
    std::vector<int> selection = chart_selection();
    // Another chart or output may show its messages afresh, even those already seen.
    if (selection != paint_messages.selection) {
        paint_messages.selection = selection;
        paint_messages.shown.clear();
    }
    // Without this return a second begin would store the filter as the real box, and the filter
    // would then call itself without end.
    if (platform.message_box == paint_message_box) return;
    paint_messages.show = platform.message_box;
    platform.message_box = paint_message_box;
}

void end_paint_messages() {
    // Does nothing when the filter is not in place, so an extra call is harmless.
    if (platform.message_box == paint_message_box) platform.message_box = paint_messages.show;
}

// Belongs outside a begin and end pair: it also nulls the stored message box, which an installed
// filter would still call.
void reset_paint_messages() { paint_messages = PaintMessages{}; }
