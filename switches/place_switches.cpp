#include "switches/place_switches.h"

#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/time_zones.h"
#include "core/atlas.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"

namespace {

// The zone and daylight of the named zone at the current chart's date and
// time, given to the chart and made the defaults (as _z and _z0 do).  A
// local time in a gap or fold is warned about.
int apply_zone(const char* zone_name) {
    const ChartInfo& c = chart_current;
    const double hours = packed_to_decimal(c.time);
    ZoneOffsets offsets;
    std::string error;
    if (!zone_offsets_at(zone_name, c.month, c.day, c.year, hours, &offsets, &error)) {
        show_error(error.c_str());
        return 0;
    }
    const std::string notice = zone_local_time_notice(zone_name, c.month, c.day, c.year, hours, offsets);
    if (!notice.empty()) show_warning(notice.c_str());
    settings.default_zone = chart_current.zone = decimal_to_packed(offsets.zone);
    settings.default_daylight = chart_current.daylight = decimal_to_packed(offsets.daylight);
    chart_current.zone_name = zone_name;
    return 1;
}

int zone_by_name(SwitchContext& c) {
    if (need_items(c, 1, "zZ")) return SWITCH_FAILED;
    return apply_zone(c.arg(1)) ? 1 : SWITCH_FAILED;
}

// The town's coordinates become the chart's place and the defaults (as
// _zl does), its name the chart's location, and its zone the chart's zone.
int place_by_name(SwitchContext& c) {
    if (need_items(c, 1, "zL")) return SWITCH_FAILED;
    AtlasPlace place;
    std::vector<AtlasPlace> candidates;
    const int found = find_place(c.arg(1), &place, &candidates);
    if (found != ATLAS_FOUND) {
        show_error(place_error_text(c.arg(1), found, candidates).c_str());
        return SWITCH_FAILED;
    }
    if (!candidates.empty()) show_warning(place_taken_note(c.arg(1), place, candidates).c_str());
    if (!apply_zone(place.zone.c_str())) return SWITCH_FAILED;
    // The atlas counts longitude east, the chart west.
    settings.default_longitude = chart_current.longitude = decimal_to_packed(-place.longitude);
    settings.default_latitude = chart_current.latitude = decimal_to_packed(place.latitude);
    // The atlas is a data file like any other: its text is cleaned as a
    // typed place name is.
    chart_current.location = clean_user_text(place_label(place, false));
    return 1;
}

}  // namespace

int place_switch(SwitchContext& c) {
    if (c.mod2) return unknown_switch(c);
    if (c.mod1 == 'L') return place_by_name(c);
    if (c.mod1 == 'Z') return zone_by_name(c);
    return unknown_switch(c);
}
