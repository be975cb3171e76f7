/*
 * Prints three tables: altitudes and azimuths on the local horizon, rectangular coordinates in
 * space, and a division of the day's circle into 36 sectors. The horizon table turns each stored
 * position into right ascension and declination and then rotates it into local directions. The
 * sector table lets compute_sector_positions overwrite the shared chart records, so it works from
 * copies taken beforehand and casts the chart again at the end. sector_chart_possible makes the
 * same computation as a trial and puts the records back itself.
 */
#include "charts/horizon_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "charts/position_list.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

namespace {

constexpr int SECTOR_COUNT = 36;

// Object shown at position p of the horizon rows: positions above 41 name
// the stars in the star display order.
int object_at(int position) {
    // Up to this position the number is the object itself; beyond it the number is a place in the
    // star order. An entry outside the star range falls back to the position, so the result can
    // still index the object tables.
    if (position <= OBJ_URANIAN_LAST) return position;
    const int star = star_order[position - OBJ_URANIAN_LAST];
    return star >= 1 && star <= STAR_COUNT ? OBJ_URANIAN_LAST + star : position;
}

// The first four characters of an object's name, blank-padded.
std::string short_name(int k, int length) {
    // The added blanks fill out names shorter than the requested length, so "Sun" cut to 4 becomes
    // "Sun " and the columns stay aligned. They suffice for lengths up to 4.
    std::string name = printable_text(object_name[k]) + "    ";
    return name.substr(0, static_cast<size_t>(length));
}

// Right ascension and declination (degrees) of a stored position.
void equatorial_degrees(int k, double* ra, double* dec) {
    double a, d;
    // Yields radians, while the callers here calculate in degrees.
    sky_of_stored(chart_positions.longitude[k], chart_positions.latitude[k], &a, &d);
    *ra = to_degrees(a);
    *dec = to_degrees(d);
}

// The unit-free direction of an azimuth: the larger of |sin| and |cos| is 1.
void print_vector(double azimuth) {
    // Azimuth runs from east through north, as the letters show. For 30 degrees the sine is 0.5
    // and the cosine 0.866, so dividing by the larger prints 0.58n 1.00e. In the prime vertical
    // view d and u replace n and s.
    const double a = to_radians(azimuth);
    const double s = std::sin(a), c = std::cos(a);
    double big = std::max(std::fabs(s), std::fabs(c));
    if (big == 0.0) big = 1.0;
    const bool polar = settings.horizon_polar != 0;
    print_text(string_printf(run_state.seconds ? " (%.3f%c" : " (%.2f%c", std::fabs(s) / big,
                             s >= 0.0 ? (polar ? 'd' : 'n') : (polar ? 'u' : 's')));
    print_text(string_printf(run_state.seconds ? " %.3f%c)" : " %.2f%c)", std::fabs(c) / big,
                             c > 0.0 ? 'e' : 'w'));
}

// The velocity column of the sector chart.
void print_sector_velocity(int k, double velocity) {
    const bool seconds = run_state.seconds != 0;
    // Without the ephemeris these three have no velocity to show, so underscores fill the column
    // instead of a number.
    const bool unknown = !settings.use_ephemeris &&
                         (k == OBJ_MOON || k == OBJ_NODE || k == OBJ_LILITH);
    if (unknown) {
        print_repeat('_', seconds ? 8 : 6);
        return;
    }
    print_text(velocity_text(velocity, seconds ? 5 : 3));
}

// The colour of a sector: plus zones stand out.
int sector_colour(bool plus) { return plus ? rainbow_colours[1] : main_colours[5]; }

// The fraction of a sector number as ".ddd" (thousandths, truncated), so
// that sector 8.211 does not read as 80.211 beside its whole number.
std::string fraction_text(double x) {
    // The clamp keeps the text at three digits, so a value can never print as .1000 and shift the
    // columns after it.
    const int thousandths = std::clamp(whole((x - std::trunc(x)) * 1000.0), 0, 999);
    return string_printf(".%03d", thousandths);
}

}  // namespace

// Finds where object k stands for an observer at latitude phi, in radians, given the right
// ascension of the midheaven in degrees. Both results are in degrees.
HorizonPlace horizon_place(int k, double midheaven_ra, double phi) {
    double ra, dec;
    equatorial_degrees(k, &ra, &dec);
    // An object with the midheaven's right ascension gets 90 here, which the subtraction from 360
    // below turns into azimuth 270, due south.
    const double hour = normalize_degrees(90.0 - ra + midheaven_ra);
    HorizonPlace place;
    // In this mode there is no rotation to the observer's latitude: the altitude is simply the
    // declination.
    if (settings.horizon_extra) {
        place.azimuth = normalize_degrees(360.0 - hour);
        place.altitude = dec;
    } else {
        double h = to_radians(hour), d = to_radians(dec);
        // The ecliptic rotation is reused with another tilt, 90 degrees minus the latitude, to go
        // from the equator to the horizon. It changes both angles in place.
        ecliptic_to_equatorial(&h, &d, HALF_PI - phi);
        place.azimuth = normalize_degrees(360.0 - to_degrees(h));
        place.altitude = to_degrees(d);
    }
    // A further quarter turn, applied to the finished horizon place, moves the reference circle
    // from the horizon to the prime vertical.
    if (settings.horizon_polar) {
        double a = to_radians(place.azimuth), h = to_radians(place.altitude);
        ecliptic_to_equatorial(&a, &h, HALF_PI);
        place.azimuth = to_degrees(a);
        place.altitude = to_degrees(h);
    }
    return place;
}

double horizon_midheaven_ra() {
    double ra, dec;
    equatorial_degrees(OBJ_MIDHEAVEN, &ra, &dec);
    // In polar state 2 the opposite point of the circle is taken: a right ascension of 200 becomes
    // 380 and normalizes to 20.
    if (settings.circumpolar_flip && cast_state.polar_state == 2) ra = normalize_degrees(ra + 180.0);
    return ra;
}

void print_horizon_chart() {
    // Altitudes and azimuths need the moment and the place; stored
    // positions have neither.
    if (!chart_has_moment("The horizon chart (/Z)")) return;
    print_chart_header();
    print_text("\n");
    const int last = settings.stars_mode ? OBJECT_LAST : OBJ_URANIAN_LAST;
    const double midheaven_ra = horizon_midheaven_ra();
    // The stored latitude is in packed form and has to be converted to decimal degrees before it
    // becomes radians.
    const double phi = to_radians(packed_to_decimal(chart_current.latitude));
    std::array<HorizonPlace, OBJECT_COUNT> place{};
    // Every object is placed, so the Sun and Moon columns have their
    // reference even when those two are not listed.
    for (int k = 1; k <= OBJECT_LAST; k++) place[k] = horizon_place(k, midheaven_ra, phi);

    const bool seconds = run_state.seconds != 0;
    // One extra blank in each gap widens the headings to match the wider numbers shown with
    // seconds.
    const char* f = seconds ? " " : "";
    print_text(string_printf("Body    %s%sAltitude%s %s%sAzimuth%s%s  Azi. Vector%s    ", f, f, f,
                             f, f, f, f, f));
    print_text(string_printf("%s Vector%s%s    Moon Vector\n\n",
                             settings.center_object == OBJ_SUN ? "Earth" : "Sun", f, f));

    const int w = 6 + (seconds ? 1 : 0), p = 1 + (seconds ? 1 : 0);
    // A format that builds a format: each doubled percent sign survives as a single one. Without
    // seconds the result is " [%6.1f%6.1f] [%6.1f%6.1f]"; with seconds the width is 7 and there
    // are two decimals.
    const std::string relative = string_printf(" [%%%d.%df%%%d.%df] [%%%d.%df%%%d.%df]", w, p, w,
                                               p, w, p, w, p);
    for (int position = 1; position <= last; position++) {
        const int k = object_at(position);
        // Filtering goes by the object, not its position, because the star order can put any star
        // at a given row.
        if (is_computed_point(k) || restrict[k]) continue;
        const HorizonPlace& here = place[k];
        set_text_colour(object_display_colour[k]);
        print_text(string_printf("%-7.7s: ", printable_text(object_name[k]).c_str()));
        print_text(format_signed_angle(here.altitude));
        print_text(string_printf(" %s", format_angle(here.azimuth)));
        print_vector(here.azimuth);
        const HorizonPlace& sun = place[OBJ_SUN];
        const HorizonPlace& moon = place[OBJ_MOON];
        // Offsets lead from this object to the Sun, then to the Moon, azimuth before altitude. A
        // Sun 10 degrees high seen from an object at 25 gives -15.
        print_text(string_printf(relative.c_str(), arc_difference(here.azimuth, sun.azimuth),
                                 sun.altitude - here.altitude,
                                 arc_difference(here.azimuth, moon.azimuth),
                                 moon.altitude - here.altitude));
        if (!seconds) {
            // Stars are numbered by their place in the display order, not by their object number.
            // The test for stars comes first because their positions also pass the second one.
            if (position > OBJ_URANIAN_LAST)
                print_text(string_printf("  Star #%2d", position - OBJ_URANIAN_LAST));
            else if (position > OBJ_CUSP_LAST)
                print_text(string_printf("  Uran. #%d", position - OBJ_CUSP_LAST));
        }
        print_text("\n");
    }
    set_text_colour(-1);
}

void print_space_chart() {
    const bool seconds = run_state.seconds != 0;
    const char* f = seconds ? " " : "";
    print_text(string_printf("Body%s    Angle%s%s%s%s    ", f, f, f, f, f));
    print_text(string_printf("%sX axis%s%s%s    %sY axis%s%s%s    %sZ axis%s%s%s    %sLength\n", f,
                             f, f, f, f, f, f, f, f, f, f, f, f));
    // Unlike the horizon table, this one needs no time or place, since it reads stored coordinates
    // only, and it starts at object 0.
    for (int k = 0; k <= OBJ_URANIAN_LAST; k++) {
        if (restrict[k] || is_computed_point(k)) continue;
        // Without the ephemeris these have no coordinates worth a row and are left out.
        if ((k == OBJ_MOON || k == OBJ_NODE || k == OBJ_LILITH) && !settings.use_ephemeris) continue;
        const double x = chart_positions.space_x[k], y = chart_positions.space_y[k],
                     z = chart_positions.space_z[k];
        set_text_colour(object_display_colour[k]);
        print_text(short_name(k, 4) + ": ");
        print_text(string_printf(seconds ? "[%11.7f] [%11.7f] [%11.7f] [%11.7f] [%11.7f]"
                                         : "[%7.3f] [%7.3f] [%7.3f] [%7.3f] [%7.3f]",
                                 chart_positions.longitude[k], x, y, z,
                                 std::sqrt(x * x + y * y + z * z)));
        if (!seconds && k > OBJ_CUSP_LAST)
            print_text(string_printf("  Uranian #%d", k - OBJ_CUSP_LAST));
        print_text("\n");
    }
    set_text_colour(-1);
}

int sector_of_position(double position) {
    // Sectors are 10 degrees wide and numbered against the direction of the position. 277 gives
    // 8.3, whole part 8, so sector 9.
    const double e = (360.0 - finite_or_zero(position)) * 0.1;
    const int g = whole(e);
    // Position 0 gives 36, one past the last index; the clamp puts it in sector 36. Position 360
    // gives 0 and falls in sector 1.
    return std::clamp(g, 0, SECTOR_COUNT - 1) + 1;
}

bool sector_chart_possible() {
    if (!chart_has_moment("The sector chart (/l)")) return false;
    // Tested before anything is computed, on the absolute value so that both poles are covered.
    if (std::fabs(packed_to_decimal(chart_main.latitude)) >= 90.0) {
        show_error("The sector chart (/l) is not defined at the poles, where nothing rises or sets.");
        return false;
    }
    // Full copies, not references, of the records the trial computation may change, so that asking
    // the question leaves the chart as it was.
    const std::array<int, OBJECT_COUNT> kept_restrict = restrict;
    const ChartPositions kept = chart_positions, kept2 = chart2_positions;
    const CastState kept_state = cast_state;
    const ChartInfo kept_current = chart_current;
    const double kept_day = run_state.julian_day;
    compute_sector_positions();
    bool any = false;
    // Has to run between the computation and the restore, because it reads the listing as the
    // computation left it. One listed object that is not a computed point is enough to stop.
    for (int k = 0; k <= OBJECT_LAST && !any; k++) any = object_listed(k) && !is_computed_point(k);
    restrict = kept_restrict;
    chart_positions = kept;
    chart2_positions = kept2;
    cast_state = kept_state;
    chart_current = kept_current;
    run_state.julian_day = kept_day;
    if (!any) show_error("No object rises and sets around the moment of the chart: the sector chart (/l) is empty.");
    return any;
}

void print_sector_chart() {
    if (!chart_has_moment("The sector chart (/l)")) return;
    // The copies are taken before the sector computation. The positions supply the house, sign,
    // latitude and velocity columns, which describe the chart itself and not the sectors.
    const std::array<int, OBJECT_COUNT> kept_restrict = restrict;
    const ChartPositions kept = chart_positions;
    int plus_zones = 0;
    for (int z = 1; z <= SECTOR_COUNT; z++)
        if (settings.sector_plus[z]) plus_zones++;

    // From here on chart_positions.longitude holds sector positions, while kept holds the chart's
    // own longitudes.
    compute_sector_positions();

    const bool seconds = run_state.seconds != 0;
    set_text_colour(8);
    print_text("Body  Sector ");
    print_text(seconds ? "  Plus      House   Sign Loc. Ret. Latitude Velocity Sec.18 Sec.12\n"
                       : "Plus    House   Sign Ret. Latit. Veloc. 18 12\n");
    // Indexed by sector number from 1, so element 0 stays unused.
    std::array<int, SECTOR_COUNT + 1> count{};
    int listed = 0, in_plus = 0;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_listed(k) || is_computed_point(k)) continue;
        listed++;
        set_text_colour(object_display_colour[k]);
        print_text(short_name(k, 4) + ": ");
        // The same value that sector_of_position works from, kept here with its fraction for the
        // extra digits shown with seconds.
        double e = (360.0 - finite_or_zero(chart_positions.longitude[k])) * 0.1;
        e = std::clamp(e, 0.0, static_cast<double>(SECTOR_COUNT));
        const int sector = sector_of_position(chart_positions.longitude[k]);
        const int g = sector - 1;
        count[sector]++;
        const bool plus = settings.sector_plus[sector] != 0;
        if (plus) in_plus++;
        const int colour = sector_colour(plus);
        set_text_colour(8);
        print_text("Sec");
        set_text_colour(colour);
        print_text(string_printf(" %2d", sector));
        if (seconds) {
            set_text_colour(8);
            print_text(fraction_text(e));
            set_text_colour(colour);
        }
        print_text(string_printf(" %c", plus ? '+' : '-'));
        // Forced into 1 to 12 because it indexes the suffix table and selects an element colour;
        // houses 1, 5 and 9 share one.
        const int house = safe_house(kept.house[k]);
        set_text_colour(element_colours[(house - 1) % 4]);
        print_text(string_printf(" [%2d%s house] ", house, ordinal_suffix[house]));
        print_position(kept.longitude[k]);
        print_text(string_printf(" %c ", kept.velocity[k] < 0.0 ? 'R' : ' '));
        print_text(format_signed_angle(kept.latitude[k]));
        print_char(' ');
        print_sector_velocity(k, kept.velocity[k]);
        set_text_colour(colour);
        // Two sectors make one of 18 and three make one of 12. Sector 9 has g = 8, so the columns
        // show 5 and 3.
        print_text(string_printf(" %2d", g / 2 + 1));
        if (seconds) {
            set_text_colour(8);
            // The fraction is that of the scaled position: 8.3 halves to 4.15 and prints .150
            // after the 5.
            print_text(fraction_text(0.5 * e));
        }
        set_text_colour(colour);
        print_text(string_printf(" %2d", g / 3 + 1));
        if (seconds) {
            set_text_colour(8);
            print_text(fraction_text(e / 3.0));
        }
        print_text("\n");
    }
    set_text_colour(-1);
    print_text(string_printf("\nPlus zones: %d/%d = %.2f%% - ", plus_zones, SECTOR_COUNT,
                             plus_zones * 100.0 / SECTOR_COUNT));
    // With nothing listed the share is shown as 0 instead of dividing by zero.
    print_text(string_printf("Planets in plus zones: %d/%d = %.2f%%\n", in_plus, listed,
                             listed ? in_plus * 100.0 / listed : 0.0));

    // Prints half of the sectors as a row of numbers with a row of counts below, stepping up or
    // down from a start. Each cell is four characters wide, so the rows line up, and an empty
    // sector shows a dot.
    auto zone_rows = [&count](int from, int step) {
        print_text("\nZone:");
        for (int i = 0, z = from; i < SECTOR_COUNT / 2; i++, z += step) {
            set_text_colour(sector_colour(settings.sector_plus[z] != 0));
            print_text(string_printf(" %2d%c", z, settings.sector_plus[z] ? '+' : '-'));
        }
        set_text_colour(-1);
        print_text("\nNum :");
        for (int i = 0, z = from; i < SECTOR_COUNT / 2; i++, z += step)
            print_text(count[z] ? string_printf(" %2d ", count[z]) : std::string("  . "));
    };
    // The first block runs from 1 to 18 and the second from 36 down to 19, so the numbers above
    // each other add up to 37.
    zone_rows(1, 1);
    zone_rows(SECTOR_COUNT, -1);
    print_text("\n");

    // The object filter comes back from its copy; casting the chart again replaces the sector
    // positions with the chart's own.
    restrict = kept_restrict;
    cast_chart();
}
