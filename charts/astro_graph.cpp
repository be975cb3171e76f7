/*
 * Works out, for each listed object of the current chart, the geographic longitudes where it
 * culminates, anti-culminates, rises and sets, and prints them as a table with two rows per
 * latitude. Right ascensions and declinations are computed first, since the line formulas read
 * them. The latitude loop then runs from north to south and keeps the previous row beside the
 * current one in an AstroGraphLines, so that crossings can be interpolated between the two.
 * Crossings are gathered along the way and printed, sorted, after the last row. Longitudes count
 * west as positive throughout.
 */
#include "charts/astro_graph.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

namespace {

// Lies so far outside -180..180 that its difference from a real longitude exceeds 180, which makes
// find_crossings drop the pair without a separate test for missing lines.
constexpr double NO_LINE = 10000.0;
constexpr int CROSSING_LIMIT = 750;
// Rows run from here to its negative, short of the poles, where the tangent in rising_line grows
// without bound.
constexpr int TOP_LATITUDE = 80;

enum Line { LINE_MIDHEAVEN, LINE_NADIR, LINE_ASCENDANT, LINE_DESCENDANT };

struct LineCrossing {
    int first, first_line;
    int second, second_line;
    double latitude, longitude;
};

bool graph_object(int k) {
    return !is_computed_point(k) && object_listed(k);
}

// Cuts or pads the name to exactly three characters, so that with the space printed before it a
// heading is as wide as a longitude cell.
std::string abbreviation(int k) {
    std::string name = printable_text(object_name[k]);
    name.resize(3, ' ');
    return name;
}

void print_longitude_cell(double longitude) {
    print_text(string_printf("%3.0f%c", std::fabs(longitude), longitude >= 0.0 ? 'w' : 'e'));
}

const char* line_name(int line) {
    static const char* names[4] = {"Midheaven ", "Nadir     ", "Ascendant ", "Descendant"};
    return names[line];
}

// The element array is indexed by Line, so its order must follow that enum.
int line_colour(int line) {
    static const int element[4] = {1, 3, 0, 2};  // earth, water, fire, air
    return element_colours[element[line]];
}

// One row of Ascendant or Descendant lines at latitude phi; " -- " where
// the object neither rises nor sets.
void print_line_row(const char* label, int phi, const std::vector<int>& listed,
                    const std::array<bool, OBJECT_COUNT>& has_line,
                    const std::array<double, OBJECT_COUNT>& line) {
    set_text_colour(-1);
    print_text(string_printf("%s@%2d%c: ", label, std::abs(phi), phi >= 0 ? 'n' : 's'));
    for (int k : listed) {
        set_text_colour(object_display_colour[k]);
        if (has_line[k])
            print_longitude_cell(line[k]);
        else
            print_text(" -- ");
    }
    set_text_colour(-1);
}

// The crossings between the lines of the rows at latitude phi and the row
// before it (phi + step).
void find_crossings(const std::vector<int>& listed, const AstroGraphLines& lines, double phi,
                    int step, std::vector<LineCrossing>& table) {
    for (int j : listed) {
        for (int jl = LINE_ASCENDANT; jl <= LINE_DESCENDANT; jl++) {
            const double o = jl == LINE_ASCENDANT ? lines.ascendant[j] : lines.descendant[j];
            const double f =
                jl == LINE_ASCENDANT ? lines.previous_ascendant[j] : lines.previous_descendant[j];
            for (int k : listed) {
                if (k == j) continue;
                for (int kl = LINE_MIDHEAVEN; kl <= LINE_NADIR; kl++) {
                    const double g = kl == LINE_MIDHEAVEN ? lines.midheaven[k] : lines.nadir[k];
                    // A midheaven or nadir line has the same longitude g at every latitude, so it
                    // is crossed when g lies between the rows' longitudes o and f. A gap of 180 or
                    // more means that the line wrapped round the globe or is missing in one row.
                    // If it is missing in both, or o equals f, the two signs agree and the pair is
                    // skipped, which also keeps the division below from having a zero divisor.
                    if (!(std::fabs(f - o) < 180.0) || ((g - o) >= 0.0) == ((g - f) >= 0.0))
                        continue;
                    if (static_cast<int>(table.size()) >= CROSSING_LIMIT) return;
                    // The share of the way from o to f is added to phi, as the previous row lies
                    // north of it. With phi 40, step 5, o 10, f 20 and g 14 the crossing is at 40
                    // + 5 * 4 / 10 = 42.
                    table.push_back({j, jl, k, kl, phi + step * std::fabs(g - o) / std::fabs(f - o), g});
                }
                // Two rising or setting lines would be found once from each object, so only the
                // pair with the lower index first is examined.
                if (j >= k) continue;
                for (int kl = LINE_ASCENDANT; kl <= LINE_DESCENDANT; kl++) {
                    const double g = kl == LINE_ASCENDANT ? lines.ascendant[k] : lines.descendant[k];
                    const double e =
                        kl == LINE_ASCENDANT ? lines.previous_ascendant[k] : lines.previous_descendant[k];
                    // The lines cross when their east-west order differs between the two rows. The
                    // sum of both movements is limited to keep out wraps and missing lines.
                    if (!(std::fabs(f - o) + std::fabs(e - g) < 180.0) ||
                        ((g - o) >= 0.0) == ((e - f) >= 0.0))
                        continue;
                    if (static_cast<int>(table.size()) >= CROSSING_LIMIT) return;
                    // The gaps at the two rows shrink to zero at the crossing in proportion. With
                    // o 10, f 20, g 14 and e 12, s is 4 / (8 + 4) = 1/3, which gives longitude
                    // 13.3 on either line.
                    const double s = std::fabs(o - g) / (std::fabs(f - e) + std::fabs(o - g));
                    table.push_back({j, jl, k, kl, phi + step * s, o + (f - o) * s});
                }
            }
        }
    }
}

// Sorts in place by insertion, northernmost first; the strict comparison leaves crossings of equal
// latitude in the order they were found.
void print_crossings(std::vector<LineCrossing>& table) {
    for (size_t i = 1; i < table.size(); i++) {
        const LineCrossing c = table[i];
        size_t j = i;
        for (; j > 0 && table[j - 1].latitude < c.latitude; j--) table[j] = table[j - 1];
        table[j] = c;
    }
    if (table.empty()) {
        print_text("No latitude crossings.\n");
        return;
    }
    for (const LineCrossing& c : table) {
        set_text_colour(object_display_colour[c.first]);
        print_text(abbreviation(c.first) + " ");
        set_text_colour(line_colour(c.first_line));
        print_text(line_name(c.first_line));
        set_text_colour(15);
        print_text(" crosses ");
        set_text_colour(object_display_colour[c.second]);
        print_text(abbreviation(c.second) + " ");
        set_text_colour(line_colour(c.second_line));
        print_text(line_name(c.second_line));
        print_char(' ');
        set_text_colour(-1);
        print_text(string_printf("at %s%c,", format_angle(std::fabs(c.longitude)),
                                 c.longitude >= 0.0 ? 'W' : 'E'));
        print_text(string_printf("%s%c\n", format_angle(std::fabs(c.latitude)),
                                 c.latitude >= 0.0 ? 'N' : 'S'));
    }
}

}  // namespace

// After fmod the value lies within one turn of zero, so a single correction is enough: 1.5 pi
// becomes -0.5 pi.
double signed_radians(double x) {
    x = std::fmod(x, TWO_PI);
    if (x < -PI) x += TWO_PI;
    if (x > PI) x -= TWO_PI;
    return x;
}

void astro_graph_equatorial(std::array<double, OBJECT_COUNT>& ra,
                            std::array<double, OBJECT_COUNT>& dec) {
    for (int k = 1; k <= OBJECT_LAST; k++) {
        // The Midheaven of the cast is on the ecliptic; the stored
        // positions are right ascensions already under _sr.
        if (k == OBJ_MIDHEAVEN)
            equatorial_of_stored(cast_state.midheaven, 0.0, &ra[k], &dec[k]);
        else
            sky_of_stored(chart_positions.longitude[k], chart_positions.latitude[k], &ra[k], &dec[k]);
    }
}

double astro_graph_place_longitude() {
    double longitude = packed_to_decimal(chart_current.longitude);
    if (longitude < 0.0) longitude += 360.0;
    return longitude;
}

// The place must be in 0..360: the sum is then at least -180 and only the upper end needs folding.
// With right ascension 350 degrees, Midheaven 10 and place 90, the difference -340 becomes 20 and
// the line stands at 110 west.
double midheaven_line(double ra, double midheaven_ra, double place_longitude) {
    double m = DEGREES_PER_RADIAN * signed_radians(midheaven_ra - ra) + place_longitude;
    if (m > 180.0) m -= 360.0;
    return m;
}

int rising_line(double ra, double dec, double latitude, double greenwich_ra, double* ascendant,
                double* descendant) {
    // The sine of the ascensional difference, the shift of rising and setting away from six hours
    // before and after culmination. Beyond 1 in size there is no horizon crossing; the negated
    // test also turns away a NaN. The outputs are left unwritten in that case.
    const double x = std::tan(to_radians(latitude)) * std::tan(dec);
    if (!(x * x <= 1.0)) return 0;
    const double a = std::asin(x);
    double p = ra - a;
    if (p < 0.0) p += TWO_PI;
    double b = p - HALF_PI;
    if (b < 0.0) b += TWO_PI;
    *ascendant = DEGREES_PER_RADIAN * signed_radians(greenwich_ra - b);
    *descendant = DEGREES_PER_RADIAN * signed_radians(greenwich_ra - ra - HALF_PI - a);
    return 1;
}

void print_astro_graph() {
    // The lines stand where the sidereal time of the moment puts them.
    if (!chart_has_moment("The astro-graph (/L)")) return;
    const bool crossings = settings.astro_graph_crossings != 0;
    std::vector<LineCrossing> table;
    if (crossings) table.reserve(CROSSING_LIMIT);

    std::array<double, OBJECT_COUNT> ra{}, dec{};
    astro_graph_equatorial(ra, dec);
    const double place = astro_graph_place_longitude();
    std::vector<int> listed;
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (graph_object(k)) listed.push_back(k);

    print_text("Object :");
    for (int k : listed) {
        set_text_colour(object_display_colour[k]);
        print_text(" ");
        print_text(abbreviation(k));
    }
    set_text_colour(-1);
    print_text("\n------ :");
    for (size_t i = 0; i < listed.size(); i++) print_text(" ###");

    AstroGraphLines lines;
    lines.ascendant.fill(NO_LINE);
    lines.descendant.fill(NO_LINE);
    lines.previous_ascendant.fill(NO_LINE);
    lines.previous_descendant.fill(NO_LINE);
    print_text("\nMidheav: ");
    for (int k : listed) {
        lines.midheaven[k] = midheaven_line(ra[k], ra[OBJ_MIDHEAVEN], place);
        set_text_colour(object_display_colour[k]);
        print_longitude_cell(lines.midheaven[k]);
    }
    set_text_colour(-1);
    print_text("\nNadir  : ");
    for (int k : listed) {
        // The opposite meridian, folded back into range: 110 gives 290 and then -70, printed as
        // 70e.
        double n = lines.midheaven[k] + 180.0;
        if (n > 180.0) n -= 360.0;
        lines.nadir[k] = n;
        set_text_colour(object_display_colour[k]);
        print_longitude_cell(n);
    }
    set_text_colour(-1);
    print_text("\nZenith : ");
    for (int k : listed) {
        // An object passes overhead at the latitude equal to its declination, so this row holds
        // latitudes and not longitudes.
        const double d = to_degrees(dec[k]);
        set_text_colour(object_display_colour[k]);
        print_text(string_printf("%3.0f%c", std::fabs(d), d >= 0.0 ? 'n' : 's'));
    }
    set_text_colour(-1);
    print_text("\n\n");

    // Adding the west longitude of the place to the local Midheaven's right ascension gives the
    // one on the Greenwich meridian. This reads the Midheaven's entry even though the point may
    // not be among the listed objects.
    const double greenwich_ra = to_radians(normalize_degrees(to_degrees(ra[OBJ_MIDHEAVEN]) + place));
    // A step of zero or less would keep the latitude loop from ending, so 5 stands in for it.
    const int step = settings.astro_graph_step > 0 ? settings.astro_graph_step : 5;
    for (int phi = TOP_LATITUDE; phi >= -TOP_LATITUDE; phi -= step) {
        std::array<bool, OBJECT_COUNT> has_line{};
        for (int k : listed) {
            // The current row has to be saved before it is overwritten. On the first pass this
            // copies NO_LINE, so no crossing is found above the top latitude.
            lines.previous_ascendant[k] = lines.ascendant[k];
            lines.previous_descendant[k] = lines.descendant[k];
            double asc, dsc;
            has_line[k] = rising_line(ra[k], dec[k], phi, greenwich_ra, &asc, &dsc) != 0;
            lines.ascendant[k] = has_line[k] ? asc : NO_LINE;
            lines.descendant[k] = has_line[k] ? dsc : NO_LINE;
        }
        print_line_row("Asc", phi, listed, has_line, lines.ascendant);
        print_text("\n");
        print_line_row("Dsc", phi, listed, has_line, lines.descendant);
        print_text("\n");
        if (crossings) find_crossings(listed, lines, phi, step, table);
    }
    if (crossings) print_crossings(table);
}
