#include "astro/positions.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/houses.h"
#include "astro/grid_engine.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "core/graphics_settings.h"
#include "core/text_output.h"

namespace {

// Stored positions of the charts in slots 1 and 2, as their files gave them.
struct StoredPositions {
    ChartPositions positions;
    bool kept = false;
};
StoredPositions stored_first, stored_second;

// The cast of one chart of the relationship with the options of the
// records; a chart of stored positions (no moment) keeps the slot's own
// positions.
Cast relationship_cast(const ChartInfo& chart, const CastOptions& options,
                       const StoredPositions* stored) {
    Cast previous = cast_in_records();
    if (chart_is_empty(chart) && stored && stored->kept) previous.positions = stored->positions;
    return cast_of(chart, options, previous);
}

// For the transit and progressed comparisons the second chart is cast with
// its own restrictions; with the sector chart or the astro-graph on, an
// object stays restricted only when both sets restrict it.
void take_restrictions(std::array<int, OBJECT_COUNT>& restricted,
                       const std::array<int, OBJECT_COUNT>& set) {
    const bool both = settings.show_sectors || settings.show_astro_graph;
    for (int k = 0; k < OBJECT_COUNT; k++)
        restricted[k] = both ? (restricted[k] && set[k]) : set[k];
}

// The natal chart of a transit or progressed comparison does not move, so
// aspects to it apply or separate by the other chart's motion alone.
void hold_still(ChartPositions& p) {
    for (int k = 1; k < OBJECT_COUNT; k++) p.velocity[k] = 0.0;
    for (int k = 1; k <= OBJ_URANIAN_LAST; k++) p.latitude_velocity[k] = 0.0;
}

double interpolate(double a, double b, double u) { return a + (b - a) * u; }

// u of the way from longitude a to b along the shorter arc, 0..360.
double interpolate_arc(double a, double b, double u) {
    return normalize_degrees(a + arc_difference(a, b) * u);
}

// Decimal longitude (west positive) brought into -180 < x <= 180.
double wrap_longitude(double x) {
    x = std::fmod(x, 360.0);
    if (x > 180.0) x -= 360.0;
    if (x <= -180.0) x += 360.0;
    return x;
}

bool needs_moment(int mode) { return mode == 3 || mode == 4 || mode == 5 || mode == -5; }

}  // namespace

double relationship_weight() {
    const double sum = static_cast<double>(settings.ratio1) + settings.ratio2;
    if (!(sum > 0.0)) return 0.5;
    return settings.ratio1 / sum;
}

void composite_positions(const ChartPositions& first, const ChartPositions& second, double u,
                         ChartPositions* out) {
    ChartPositions& p = *out;
    for (int k = 0; k < OBJECT_COUNT; k++) {
        p.longitude[k] = interpolate_arc(first.longitude[k], second.longitude[k], u);
        p.latitude[k] = interpolate(first.latitude[k], second.latitude[k], u);
        p.velocity[k] = interpolate(first.velocity[k], second.velocity[k], u);
        p.latitude_velocity[k] =
            interpolate(first.latitude_velocity[k], second.latitude_velocity[k], u);
    }
    for (int i = 1; i <= 12; i++) p.cusp[i] = interpolate_arc(first.cusp[i], second.cusp[i], u);
    // Cusp i belongs about 30 (i + 2) degrees past the Midheaven, cusp 10.
    for (int i = 1; i <= 12; i++)
        if (arc_distance(p.cusp[10], normalize_degrees(p.cusp[i] - 30.0 * (i + 2))) > 90.0)
            p.cusp[i] = normalize_degrees(p.cusp[i] + 180.0);
    for (int i = 1; i <= 12; i++) {
        double& object = p.longitude[OBJ_EAST_POINT + i];
        if (arc_distance(object, p.cusp[i]) > 90.0) object = normalize_degrees(object + 180.0);
    }
}

ChartInfo midpoint_chart(const ChartInfo& first, double jd1, const ChartInfo& second, double jd2,
                         double u) {
    ChartInfo c = first;
    const double zone =
        interpolate(packed_to_decimal(first.zone), packed_to_decimal(second.zone), u);
    const double daylight =
        interpolate(packed_to_decimal(first.daylight), packed_to_decimal(second.daylight), u);
    const double lon1 = packed_to_decimal(first.longitude);
    const double lon2 = packed_to_decimal(second.longitude);
    const double longitude = wrap_longitude(lon1 + arc_difference(lon1, lon2) * u);
    const double latitude =
        interpolate(packed_to_decimal(first.latitude), packed_to_decimal(second.latitude), u);

    // The moment is interpolated as one number, so that the clock times of
    // different days, or different zones, never mix: 23:00 and 01:00 of the
    // next day meet at midnight.  Local time = UT - zone + daylight.
    const double local = interpolate(jd1, jd2, u) + (daylight - zone) / 24.0 + 0.5;
    double day = std::floor(local);
    double hours = (local - day) * 24.0;
    if (hours >= 24.0) {
        hours -= 24.0;
        day += 1.0;
    }
    calendar_date(day, &c.month, &c.day, &c.year);
    c.time = decimal_to_packed(hours);
    c.zone = decimal_to_packed(zone);
    c.daylight = decimal_to_packed(daylight);
    c.longitude = decimal_to_packed(longitude);
    c.latitude = decimal_to_packed(latitude);
    return c;
}

void keep_stored_positions(int slot) {
    StoredPositions& s = slot == 2 ? stored_second : stored_first;
    s.positions = chart_positions;
    s.kept = true;
}

void reset_relationship() {
    stored_first = StoredPositions{};
    stored_second = StoredPositions{};
}

int cast_relationship() {
    const int mode = settings.relationship;
    if (needs_moment(mode) && (chart_is_empty(chart_current) || chart_is_empty(chart_slot2))) {
        show_error("This relationship chart needs two charts with a time and place.");
        return 0;
    }

    // The first chart, stored where the grid and the powers read it.
    chart_main = chart_current;
    const Cast first = relationship_cast(chart_main, cast_options_from_records(), &stored_first);
    store_cast(first);
    chart1_positions = first.positions;
    if (mode == -4 || mode == -5) hold_still(chart1_positions);
    if (graphics_settings.animation == 0) {
        if (!fill_aspect_grid(0)) return 0;
        compute_object_powers();
    }

    // The second chart: the chart in slot 2, or for the progressed
    // comparison the first chart progressed to slot 2's moment.
    CastOptions second_options = cast_options_from_records();
    ChartInfo second_chart = chart_slot2;
    if (mode == -4) take_restrictions(second_options.restrict, restrict_transit);
    if (mode == -5) {
        second_options.progressed = 1;
        second_options.progression_day =
            moment_day_number(chart_slot2.month, chart_slot2.day, chart_slot2.year,
                              chart_slot2.time, chart_slot2.daylight, chart_slot2.zone);
        second_chart = chart_main;
        take_restrictions(second_options.restrict, restrict_progression);
    }
    const Cast second =
        relationship_cast(second_chart, second_options, mode == -5 ? nullptr : &stored_second);
    const std::array<int, OBJECT_COUNT> first_restrict = restrict;
    store_cast(second);
    if (mode == -4) {
        restrict_transit = second.restrict;
        restrict = first_restrict;
    } else if (mode == -5) {
        // The progressed moment stays for the displays; the chart itself is
        // not progressed.
        run_state.progression_day = second_options.progression_day;
        settings.progressed = 0;
        restrict_progression = second.restrict;
        restrict = first_restrict;
    }
    chart2_positions = second.positions;

    if (mode == -1) {
        // The second chart's powers for the comparison displays, its rulers
        // cast from its own chart.  Its dispositor levels stay in the local
        // value: the aspect grid and the levels of the records are not
        // written over with the second chart's (every display fills the
        // grid it shows, and the levels are computed where they are drawn).
        if (!allocate_aspect_grid()) return 0;
        CastOptions options = second_options;
        options.restrict = second.restrict;
        options.ephemeris_error = second.ephemeris_error;
        options.ephemeris_damage = second.ephemeris_damage;
        PowerOptions weights = power_options_from_records();
        weights.restrict = second.restrict;
        const Cast rulers = cast_of(second.chart, rulers_cast_options(options, weights), second);
        show_cast_messages(rulers);
        const ObjectPowers powers = object_powers(weights, second.positions, rulers);
        influence_state.second_power = powers.power;
    }

    cast_state.polar_state = first.state.polar_state;
    chart_current = chart_main;

    ChartPositions& p = chart_positions;
    if (mode <= 1) {
        for (int i = 1; i <= 12; i++) p.cusp[i] = chart1_positions.cusp[i];
    } else if (mode == 2) {
        composite_positions(chart1_positions, chart2_positions, relationship_weight(), &p);
    } else if (mode == 3) {
        // The midpoint chart is cast like any other.  It stays in chart_main
        // for the displays and a chart file; chart_current keeps the first
        // chart, so that every run computes the same midpoint again.
        const ChartInfo midpoint =
            midpoint_chart(first.chart, julian_day_of_centuries(first.state.centuries),
                           second.chart, julian_day_of_centuries(second.state.centuries),
                           relationship_weight());
        const ChartInfo first_chart = chart_main;
        store_cast(relationship_cast(midpoint, cast_options_from_records(), nullptr));
        chart_main = midpoint;
        chart_current = first_chart;
    } else {
        run_state.julian_day = std::fabs(second.state.centuries - first.state.centuries) * 36525.0;
    }
    place_all_in_houses();
    return 1;
}
