#include "app/not_built.h"

#include "core/graphics_settings.h"
#include "core/records.h"

namespace {

struct NotBuilt {
    const char* name;    // names the chart and its switch in the error
    bool (*selected)();  // whether the settings of this run ask for it
};

// Whether the position list is asked for, or is the default chart because
// nothing else is: the time span and biorhythm charts take its place.
bool position_list_shown() {
    const UserSettings& s = settings;
    return s.show_positions ||
           !(s.show_wheel || s.show_grid || s.show_aspect_list || s.show_midpoints ||
             s.show_horizon || s.show_space || s.show_sectors || s.show_influences ||
             s.show_astro_graph || s.show_calendar || s.show_day_search || s.show_day_influence ||
             s.show_ephemeris || s.show_transit_search || s.show_transit_influence ||
             s.parts_mode);
}

// One row a chart or screen; remove a row when its chart is built.
constexpr NotBuilt NOT_BUILT[] = {
    {"The time span chart (/rd, /yd)",
     [] { return settings.relationship == 4 && position_list_shown(); }},
    {"The biorhythm chart (/rb, /yb)",
     [] { return settings.relationship == 5 && position_list_shown(); }},
    {"The graphics output (/X)", [] { return settings.graphics != 0 || graphics_settings.animation != 0; }},
    {"The rising and setting search (/Zd)",
     [] { return settings.show_horizon && settings.horizon_rise_set; }},
    {"The horizon chart (/Z)", [] { return settings.show_horizon != 0; }},
    {"The space chart (/S)", [] { return settings.show_space != 0; }},
    {"The sector chart (/l)", [] { return settings.show_sectors != 0; }},
    {"The astro-graph (/L)", [] { return settings.show_astro_graph != 0; }},
    {"The calendar (/K)", [] { return settings.show_calendar != 0; }},
    {"The day search (/d)", [] { return settings.show_day_search != 0; }},
    {"The day aspects by influence (/D)", [] { return settings.show_day_influence != 0; }},
    {"The ephemeris (/E)", [] { return settings.show_ephemeris != 0; }},
    {"The transit search (/t)", [] { return settings.show_transit_search != 0; }},
    {"The transits by influence (/T)", [] { return settings.show_transit_influence != 0; }},
    {"The Arabic parts (/P)", [] { return settings.parts_mode != 0; }},
};

}  // namespace

const char* not_built_selection() {
    for (const NotBuilt& row : NOT_BUILT)
        if (row.selected()) return row.name;
    return nullptr;
}
