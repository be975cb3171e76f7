#include "search/horizon_events.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/houses.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "search/search_common.h"

namespace {

struct HorizonEvents {
    int count = 0;
    std::array<int, SEARCH_EVENT_LIMIT> object{};
    std::array<int, SEARCH_EVENT_LIMIT> kind{};
    std::array<double, SEARCH_EVENT_LIMIT> time{};  // minutes after 0:00
    std::array<int, SEARCH_EVENT_LIMIT> sign{};
    std::array<int, SEARCH_EVENT_LIMIT> direction{};
    std::array<double, SEARCH_EVENT_LIMIT> value{};  // azimuth or altitude, degrees
};

HorizonEvents horizon_events;

void set_chart_set(double minutes) {
    chart_set = chart_main;
    chart_set.time = decimal_to_packed(minutes / 60.0);
}

const char* const KIND_WORD[5] = {"", "rises  ", "zeniths", "sets   ", "nadirs "};

// " (1.00n 0.27e)": the direction of an azimuth with its larger part as 1.
void print_direction_vector(double azimuth) {
    const double s = std::sin(to_radians(azimuth)), c = std::cos(to_radians(azimuth));
    const double larger = std::fmax(std::fabs(s), std::fabs(c));
    print_text(string_printf(" (%.2f%c %.2f%c)", std::fabs(s) / larger, s >= 0.0 ? 'n' : 's',
                             std::fabs(c) / larger, c > 0.0 ? 'e' : 'w'));
}

void print_event(int i) {
    const HorizonEvents& e = horizon_events;
    set_chart_set(e.time[i]);
    print_weekday(chart_main.month, chart_main.day, chart_main.year);
    const int m = static_cast<int>(e.time[i]);
    print_date_and_clock(chart_main.month, chart_main.day, chart_main.year, m / 60, m - 60 * (m / 60));
    const int k = e.object[i];
    set_text_colour(object_display_colour[k]);
    print_text(string_printf("%7.7s ", object_name[k].c_str()));
    const int sign = e.sign[i];
    set_text_colour(element_colours[(sign - 1) % 4]);
    const char* name = sign_name[wrap_sign(sign)];
    const int d = e.direction[i];
    print_text(string_printf("%c%c%c%c%c ", d > 0 ? '(' : (d < 0 ? '[' : '<'), name[0], name[1],
                             name[2], d > 0 ? ')' : (d < 0 ? ']' : '>')));
    set_text_colour(element_colours[e.kind[i] - 1]);
    print_text(KIND_WORD[e.kind[i]]);
    set_text_colour(-1);
    print_text(" at ");
    if (e.kind[i] == 1 || e.kind[i] == 3) {
        const double a = e.value[i];
        const int whole = static_cast<int>(a);
        print_text(string_printf("%3d", whole));
        print_char(settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':');
        print_text(string_printf("%02d'", static_cast<int>(60.0 * (a - whole))));
        print_direction_vector(a);
    } else {
        print_text(format_signed_angle(e.value[i]));
    }
    print_char('\n');
}

}  // namespace

void search_horizon_events() {
    if (chart_is_empty(chart_main)) {
        show_error("The horizon events need a chart with a date, a time and a place.");
        return;
    }
    CastSnapshot kept;
    begin_search(kept);
    const int sidereal = settings.sidereal, equator = settings.equator_positions;
    const int flip = settings.circumpolar_flip;
    settings.sidereal = settings.equator_positions = settings.circumpolar_flip = 0;
    // Risings and settings happen on the sky, which no zodiac offset moves.
    ScopedSetting<double> no_offset(settings.zodiac_offset, 0.0);
    // No house is used: no house system's warning about the latitude.
    ScopedSetting<int> no_houses(settings.house_system, HOUSES_EQUAL);
    const double phi = to_radians(packed_to_decimal(chart_main.latitude));
    const int steps = 4 * std::max(1, settings.day_divisions);
    HorizonEvents& ev = horizon_events;
    ev.count = 0;

    chart_current = chart_main;
    chart_current.time = 0.0;
    cast_chart();
    double ra = midheaven_right_ascension();
    chart2_positions = chart_positions;
    for (int k = 1; k <= steps; k++) {
        chart_current = chart_main;
        chart_current.time = decimal_to_packed(24.0 * k / steps);
        cast_chart();
        const double previous_ra = ra;
        ra = midheaven_right_ascension();
        chart1_positions = chart2_positions;
        chart2_positions = chart_positions;
        for (int j = 1; j <= OBJECT_LAST; j++) {
            if (restrict[j] || (j >= OBJ_FORTUNE && j <= OBJ_CUSP_LAST)) continue;
            const double p = chart1_positions.longitude[j], c = chart2_positions.longitude[j];
            double a1, h1, a2, h2;
            horizon_coords(p, chart1_positions.latitude[j], phi, previous_ra, &a1, &h1);
            horizon_coords(c, chart2_positions.latitude[j], phi, ra, &a2, &h2);
            int kind = 0;
            double f = 0.0, value = 0.0;
            if ((h1 > 0.0) != (h2 > 0.0)) {
                f = std::fabs(h1) / (std::fabs(h1) + std::fabs(h2));
                value = normalize_degrees(a1 + f * arc_difference(a1, a2));
                kind = arc_distance(value, 180.0) < 90.0 ? 3 : 1;
            } else if (signum(arc_difference(a1, 90.0)) != signum(arc_difference(a2, 90.0))) {
                kind = arc_distance(a1, 90.0) < 90.0 ? 4 : 2;
                const double X = kind == 4 ? 90.0 : 270.0;
                const double moved = arc_distance(a1, a2);
                f = moved > 0.0 ? std::fabs(a1 - X) / moved : 0.0;
                value = h1 + f * (h2 - h1);
                if (flip && cast_state.polar_state != 0)
                    kind = arc_distance(a1, 90.0) > 90.0 ? 4 : 2;
            }
            if (!kind || settings.horizon_event_restrict[kind] || ev.count >= SEARCH_EVENT_LIMIT) continue;
            const int i = ev.count++;
            ev.object[i] = j;
            ev.kind[i] = kind;
            ev.time[i] = (k - 1 + f) / steps * 1440.0;
            ev.sign[i] = sign_index(normalize_degrees(p + f * arc_difference(p, c))) + 1;
            ev.direction[i] = step_direction(j);
            ev.value[i] = value;
            set_chart_set(ev.time[i]);
        }
    }

    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(ev.time.data(), ev.count, order.data());
    for (int n = 0; n < ev.count; n++) print_event(order[n]);
    if (ev.count == 0) print_text("No horizon events found.\n");

    settings.sidereal = sidereal;
    settings.equator_positions = equator;
    settings.circumpolar_flip = flip;
    end_search(kept);
}
