// The graphic chart dispatcher: the chart of the chart mode, the
// information line and the border.
#include "astro/calendar.h"
#include "charts/header.h"
#include "charts/horizon_charts.h"
#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_astro_graph.h"
#include "graphics/graphic_charts.h"
#include "graphics/graphic_grids.h"
#include "graphics/graphics_pass.h"
#include "graphics/wheels.h"

// The reference below binds to the one shared drawing state, not a copy, so a height or glyph
// scale changed here is what the chart routines work with.
WheelPowers wheel_powers;

namespace {

DrawingState& gs = drawing_state;

// The place of a chart as the text charts show it.
std::string place_text(const ChartInfo& chart) { return format_location(chart.longitude, chart.latitude); }

// An empty main chart is tested first, so it gives its own text even when the relationship is 2.
std::string information_line() {
    const ChartInfo& c = chart_main;
    if (chart_is_empty(c)) return "(No time or space)";
    if (settings.relationship == 2) return "(Composite)";
    return moment_text(c) + " " + place_text(c);
}

// The name of the chart of `mode` when it is drawn from the chart's moment
// and place rather than from its positions alone; null otherwise.
const char* chart_needing_moment(int mode) {
    // The returned text serves twice: run_graphics_output takes a non-null pointer as the demand
    // for a moment, then hands the same text to chart_has_moment. A new mode drawn from time or
    // place needs a case here.
    const GraphicsSettings& g = graphics_settings;
    switch (mode) {
        case 4: return "The horizon chart (/Z)";
        case 6: return "The sector chart (/l)";
        case 7: return "The calendar (/K)";
        case 9: return "The astro-graph (/L)";
        case 10: return "The ephemeris (/E)";
        // The globe's objects stand over the places where they culminate.
        case 12: return g.modified_form && !g.constellations ? "The globe with the chart's objects (/XG /Xi)" : nullptr;
        default: return nullptr;
    }
}

}  // namespace

std::string moment_text(const ChartInfo& chart) {
    // The double remainder keeps the index within 0..6 even for a negative day number: -1 % 7 is
    // -1, plus 7 is 6, and 6 % 7 stays 6.
    const char* day = day_name[((day_of_week(chart.month, chart.day, chart.year) % 7) + 7) % 7];
    std::string date = format_date(chart.month, chart.day, chart.year, 3);
    std::string time = format_time(chart.time);
    std::string zone = format_zone(chart.zone);
    return string_printf("%c%c%c %s %s (%cT %s GMT)", day[0], day[1], day[2], date.c_str(), time.c_str(),
                         daylight_letter(chart.daylight), zone.c_str());
}

// The range test must stay ahead of the lookup, as it keeps a bad object number from indexing the
// restrictions. The mode then decides among the unrestricted objects.
bool object_visible_with(int object, const std::array<int, OBJECT_COUNT>& restrictions) {
    if (object < 0 || object > OBJECT_LAST || restrictions[object]) return false;
    const int mode = gs.chart_mode;
    // The central object is hidden in each mode but 5, where it is shown like the others.
    if (object == settings.center_object && mode != 5) return false;
    switch (mode) {
        case 4:
        case 9:
        case 11:
        case 12:
        case 13: return object < OBJ_NODE || object > OBJ_CUSP_LAST;
        case 6:
        case 10: return object < OBJ_FORTUNE || object > OBJ_CUSP_LAST;
        case 5:
            if (object >= OBJ_NODE && object <= OBJ_CUSP_LAST) return false;
            // Mode 5 leaves out the Moon unless the ephemeris is in use; the nodes through the
            // last cusp are already gone by the line above.
            return object != OBJ_MOON || settings.use_ephemeris;
        default: return true;
    }
}

bool object_visible(int object) { return object_visible_with(object, restrict); }

int graphic_special_chars() { return gs.target == TARGET_VECTOR && graphics_settings.use_fonts ? 0 : 2; }


// The canvas is cleared at its full height before the strip is taken off, so the strip is cleared
// too unless trails are kept.
void draw_graphic_chart() {
    const GraphicsSettings& g = graphics_settings;
    gs.glyph_scale = gs.scale / 100;
    begin_canvas();
    const int mode = gs.chart_mode;
    const int relation = settings.relationship;
    // The chart leaves the strip of the information line free.
    const int strip = modern_information_strip(mode) * gs.unit;
    // This changes shared state: the chart routines see the shorter height until it is added back
    // after the switch. A return in between would leave it short for later drawing.
    gs.height -= strip;
    switch (mode) {
        case 1:
        case 2:
            // Zero and above draw one wheel, -2 and -3 the multiwheel, and the other negative
            // values, such as -1, the two-ring wheel.
            if (relation >= 0)
                draw_wheel_chart();
            else if (relation == -2 || relation == -3)
                draw_multiwheel_chart();
            else
                draw_biwheel_chart();
            break;
        case 3:
            if (relation < 0)
                draw_comparison_grid();
            else
                draw_aspect_grid();
            break;
        case 4:
            if (settings.horizon_polar)
                draw_polar_horizon_chart();
            else
                draw_horizon_chart();
            break;
        case 5: draw_space_chart(); break;
        case 6: draw_sector_chart(); break;
        case 7: draw_calendar_chart(); break;
        case 8: draw_dispositor_chart(); break;
        case 10: draw_ephemeris_chart(); break;
        case 14: draw_biorhythm_chart(); break;
        case 9:
        case 11:
        case 12:
        case 13: draw_map_chart(); break;
        default: break;
    }
    // The full height must be back before the information line and the border, which are both
    // placed from the bottom edge.
    gs.height += strip;
    set_color(gs.color_lite);
    const bool wheel_like = mode == 1 || mode == 2 || mode == 6;
    // Modes 1, 2 and 6 need velocity_relative besides the sidebar flag, while mode 4 needs the
    // flag alone. Mode 7 and the maps 11..13 get no line here.
    if (g.sidebar && mode != 7 && (mode < 11 || mode > 13) && (!wheel_like || settings.velocity_relative)) {
        ScopedSetting<int> special(settings.special_chars, graphic_special_chars());
        std::string line = information_line();
        draw_text(line, gs.width / 2, gs.height - gs.unit * 3, TEXT_BASE | TEXT_BACKGROUND);
    }
    // Mode 3 is framed even with the border off.
    if ((g.border || mode == 3) && mode != 12 && mode != 13 && !(mode == 11 && g.mollweide))
        draw_box(0, 0, gs.width - 1, gs.height - 1, gs.unit, gs.unit);
}

int run_graphics_output() {
    GraphicsState& state = graphics_state;
    // The pass chooses the mode.
    int mode = state.chart_mode;
    // Only the local copy is filled in; it serves the checks below and leaves the state's mode at
    // 0 for the pass.
    if (mode == 0) mode = chart_mode_for_settings();
    // The console has no window: its pictures go to files.
    const GraphicsSettings& g = graphics_settings;
    const bool to_file = g.bitmap_file || g.postscript || g.metafile || g.svg || g.pdf;
    // Without a file format chosen, a platform whose stream is non-null ends here with 0; a null
    // stream lets the pass run.
    if (!to_file && platform.window_stream && platform.window_stream()) {
        show_no_graphics_file();
        return 0;
    }
    // A chart of stored positions has no moment or place to draw these from.
    const char* name = chart_needing_moment(mode);
    if (name && !chart_has_moment(name)) return 0;
    if (mode == 6 && !sector_chart_possible()) return 0;
    return run_graphics_pass(draw_graphic_chart);
}

// Wheel state outlives a single chart, so a fresh run must put these three back to their initial
// values.
void reset_graphic_charts() {
    wheel_powers = WheelPowers{};
    wheel_frame = WheelFrame{};
    side_cursor = SideCursor{};
}
