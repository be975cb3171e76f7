/*
 * Lists the aspects between the moving chart of one moment and the natal chart, strongest first.
 * The natal chart is taken from the records and the moving one is cast for the date in
 * chart_transit; a comparison grid of the two supplies aspects and orbs. Hits are gathered into
 * entries with a parallel array of powers, ordered by power, then printed and written to the event
 * log.
 */
#include <array>
#include <cmath>

#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "interpret/pair_line.h"
#include "astro/powers.h"
#include "core/text_output.h"
#include "interpret/interpretation.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "search/event_json.h"
#include "search/search_common.h"
#include "search/transits.h"

int transits_by_influence_ready(int progress_flag) {
    if (progress_flag && chart_is_empty(chart_main)) {
        show_error("Progressions need a chart with a date, a time and a place.");
        return 0;
    }
    if (chart_is_empty(chart_transit)) {
        show_error("The transits need a date to look at.");
        return 0;
    }
    return 1;
}

namespace {

// The transiting (or progressed) chart of the moment of chart_transit,
// computing only the transiting objects and no stars, and the houses only
// where a transiting object is read from them (a house system undefined at
// the latitude warns without them too).
Cast transiting_cast(int progressed) {
    CastOptions o = cast_options_from_records();
    // The transiting objects have their own restrictions, separate from those in restrict that the
    // natal side is tested against below.
    o.restrict = restrict_transit;
    o.stars_mode = 0;
    o.progressed = progressed;
    bool points = false;
    for (int k = OBJ_FORTUNE; k <= OBJ_CUSP_LAST; k++)
        points = points || (!restrict_transit[k] && k != o.center_object);
    o.houses = o.houses && (points || o.flip_houses);
    ChartInfo chart = chart_transit;
    if (progressed) {
        // A progressed chart is the natal chart cast with a progression day: chart_transit
        // supplies only the day, and chart_main then replaces it as the chart to cast.
        o.progression_day =
            moment_day_number(chart_transit.month, chart_transit.day, chart_transit.year,
                              chart_transit.time, chart_transit.daylight, chart_transit.zone);
        chart = chart_main;
    }
    return cast_of(chart, o, cast_in_records());
}

}  // namespace

void transits_by_influence(int progress_flag) { transits_by_influence(progress_flag, nullptr); }

void transits_by_influence(int progress_flag, SearchEventLog* log) {
    const int P = progress_flag ? 1 : 0;
    if (!transits_by_influence_ready(P)) return;
    // Opened after the readiness check, so that its early return has nothing to close. Later
    // returns must call end_warnings_once, as the failed grid allocation does.
    begin_warnings_once();
    compute_object_powers();
    const Cast natal = cast_in_records();
    const Cast transit = transiting_cast(P);
    show_cast_messages(transit);
    const ChartPositions& natal_positions = natal.positions;
    const ChartPositions& transit_positions = transit.positions;

    // Natal objects stand still, so that applying and separating follow the
    // transiting object's motion alone.
    ChartPositions still = natal_positions;
    // Only this copy is zeroed; the direction printed for a natal object still comes from
    // natal_positions.
    still.velocity.fill(0.0);
    const AspectOptions aspects = aspect_options_from_records();
    AspectOptions applying = aspects;
    applying.aspects_applying = 1;
    if (!allocate_aspect_grid()) {
        end_warnings_once();
        return;
    }
    // The moving chart is passed first, so the grid is read below as [transiting][natal].
    fill_comparison_grid(applying, *aspect_grid, transit_positions, still, 0);

    struct Entry {
        int j, aspect, k, orb;
    };
    std::array<Entry, SEARCH_EVENT_LIMIT> entries{};
    std::array<double, SEARCH_EVENT_LIMIT> power{};
    int count = 0;
    long dropped = 0;
    for (int j = 0; j < CORE_OBJECT_COUNT; j++) {
        if (restrict_transit[j] || j == settings.center_object) continue;
        const double wj = P ? object_weight(j) : transit_influence[j];
        for (int k = 0; k <= OBJECT_LAST; k++) {
            if (restrict[k] || k == settings.center_object) continue;
            // A return search keeps only an object's aspects to its own natal place.
            if (run_state.return_search && k != j) continue;
            const int c = aspect_grid->code[j][k];
            if (c < 1 || c > ASPECT_LAST) continue;
            // Once the arrays are full, further hits are only counted, for the message at the end.
            if (count >= SEARCH_EVENT_LIMIT) {
                dropped++;
                continue;
            }
            const int orb = aspect_grid->value[j][k];
            const double allowed = allowed_orb(aspects, j, k, c);
            entries[count] = {j, c, k, orb};
            // Geometric mean of the two weights, scaled by closeness and by the aspect's
            // influence. The orb is in minutes and the allowed orb in degrees: weights 9 and 4, an
            // orb of 120 minutes, 8 degrees allowed and influence 1 give 6 * 0.75 = 4.5. An
            // allowed orb of 0 gives power 0 instead of a division by zero.
            power[count] = std::sqrt(wj * object_weight(k)) *
                           (allowed > 0.0 ? 1.0 - std::abs(orb) / 60.0 / allowed : 0.0) *
                           aspect_influence[c];
            count++;
        }
    }
    if (count == 0) print_text("Empty transit list.\n");
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_value_descending(power.data(), count, order.data());
    for (int n = 0; n < count; n++) {
        // entries and power stay in the order found, so both must be read through order[n].
        const Entry& e = entries[order[n]];
        EventRecord record(log, "transit_influence", chart_transit, chart_julian_day(chart_transit));
        add_influence_members(record, {n + 1, P != 0, true, e.j, sign_index(transit_positions.longitude[e.j]) + 1,
                                       e.aspect, e.k, sign_index(natal_positions.longitude[e.k]) + 1,
                                       transit_positions.longitude[e.j], natal_positions.longitude[e.k],
                                       e.orb, power[order[n]]});
        print_text(string_printf("%3d: ", n + 1));
        print_aspect_line(e.j, sign_index(transit_positions.longitude[e.j]) + 1,
                          direction_of(transit_positions.velocity[e.j]), e.aspect, e.k,
                          sign_index(natal_positions.longitude[e.k]) + 1,
                          direction_of(natal_positions.velocity[e.k]), P ? 'U' : 'T');
        print_orb_and_power(e.orb, power[order[n]]);
        // Aspect 1 of an object to its own natal place is a return, marked with R.
        if (e.aspect == 1 && e.j == e.k) {
            set_text_colour(15);
            print_text(" R");
        }
        print_char('\n');
        if (settings.interpret) interpret_transit(e.j, e.aspect, e.k);
        record.finish();
        set_text_colour(-1);
    }
    report_dropped_events(dropped, "in one list", "/R, /RT");
    end_warnings_once();
}
