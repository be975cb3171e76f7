/*
 * Runs the chart engine on the program-wide records. Settings and option arrays are copied into an
 * options value, the last cast is read back as the previous one, the engine works on those copies,
 * and store_cast writes the result over the records. The house, star, aspect and influence calls
 * then read that stored chart, so a cast has to come before them. The aspect calls share one heap
 * grid created on demand, and object powers stay in influence_state until recomputed or reset.
 */
#include "astro/records_adapter.h"

#include <cstdlib>

#include "astro/calendar.h"
#include "astro/houses.h"
#include "astro/stars.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

ChartPositions chart_positions;
CastState cast_state;
ChartPositions chart1_positions;
ChartPositions chart2_positions;
std::array<int, STAR_COUNT + 1> star_order = catalogue_star_order();
std::array<double, STAR_COUNT + 1> star_polar_angle;
std::array<double, CORE_OBJECT_COUNT> object_polar_angle;
OrbitTable orbital_elements = DEFAULT_ORBITAL_ELEMENTS;

int set_orbital_elements(int object, const OrbitalElements& elements) {
    return set_orbital_elements(orbital_elements, object, elements);
}

// Copies by value, so a record changed after this call does not reach a cast already given these
// options. A new option fed by a setting must be added here too, or it keeps its default.
CastOptions cast_options_from_records() {
    const UserSettings& s = settings;
    CastOptions o;
    o.sidereal = s.sidereal;
    o.sidereal_mode = s.sidereal_mode;
    o.zodiac_offset = s.zodiac_offset;
    o.equator_positions = s.equator_positions;
    o.center_object = s.center_object;
    o.velocity_relative = s.velocity_relative;
    o.include_uranians = s.include_uranians;
    o.true_node = s.true_node;
    o.use_ephemeris = s.use_ephemeris;
    o.show_seconds = s.show_seconds;
    o.house_system = s.house_system;
    o.circumpolar_flip = s.circumpolar_flip;
    o.geodetic = s.geodetic;
    o.cusps_as_houses = s.cusps_as_houses;
    o.night_parts = s.night_parts;
    o.object_on_angle = s.object_on_angle;
    o.progressed = s.progressed;
    o.solar_arc = s.solar_arc;
    o.progression_days = s.progression_days;
    // Comes from run_state, not the settings, so the casting functions call
    // set_natal_progression_day before they build the options; in the other order a progressed
    // chart would use the day left by an earlier one.
    o.progression_day = run_state.progression_day;
    o.harmonic = s.harmonic;
    o.flip_houses = s.flip_houses;
    o.decan = s.decan;
    o.navamsa = s.navamsa;
    o.stars_mode = s.stars_mode;
    o.star_mode = s.star_mode;
    o.star_restrict_alternate = s.star_restrict_alternate;
    o.star_aspects = s.star_aspects;
    o.horizon_extra = s.horizon_extra;
    o.aspects_parallel = s.aspects_parallel;
    o.aspect_angle = aspect_angle;
    o.aspect_orb = aspect_orb;
    o.object_max_orb = object_max_orb;
    o.star_orb = s.star_orb;
    o.star_orb_extra1 = s.star_orb_extra1;
    o.star_orb_extra2 = s.star_orb_extra2;
    o.restrict = restrict;
    o.forced_position = forced_position;
    o.orbital_elements = orbital_elements;
    o.ephemeris_error = run_state.ephemeris_error;
    o.ephemeris_damage = run_state.ephemeris_damage;
    return o;
}

// The messages are not filled in, so a cast continued from this one carries just those it adds
// itself and none is shown twice.
Cast cast_in_records() {
    Cast c;
    c.chart = chart_current;
    c.positions = chart_positions;
    c.state = cast_state;
    c.julian_day = run_state.julian_day;
    c.restrict = restrict;
    c.star_order = star_order;
    c.star_polar_angle = star_polar_angle;
    c.object_polar_angle = object_polar_angle;
    c.ephemeris_error = run_state.ephemeris_error;
    c.ephemeris_damage = run_state.ephemeris_damage;
    return c;
}

// Of the chart itself only the zone goes back. The cast's ephemeris_error and ephemeris_damage are
// not copied either: they reach run_state through the messages and the two note functions, which
// keep the list for the run.
void store_cast(const Cast& c) {
    chart_positions = c.positions;
    cast_state = c.state;
    run_state.julian_day = c.julian_day;
    restrict = c.restrict;
    star_order = c.star_order;
    star_polar_angle = c.star_polar_angle;
    object_polar_angle = c.object_polar_angle;
    if (!chart_is_empty(chart_current)) chart_current.zone = c.chart.zone;
    show_cast_messages(c);
}

void show_cast_messages(const Cast& c) {
    for (const CastMessage& m : c.messages) {
        switch (m.kind) {
            case CastMessage::WARNING: show_warning(m.text.c_str()); break;
            case CastMessage::WARNING_OF_KIND:
                show_warning_of_kind(m.key.c_str(), m.text.c_str());
                break;
            case CastMessage::FILE_REPORT: report_ephemeris_file(m.key.c_str(), m.position); break;
            case CastMessage::MISSING_FILE: note_missing_ephemeris_file(m.key); break;
            case CastMessage::DAMAGED_FILE: note_ephemeris_damage(m.key.c_str()); break;
        }
    }
}

namespace {

void set_natal_progression_day();

// A cast of the records with the given options.
double cast_records_with(const CastOptions& options) {
    const Cast c = cast_of(chart_current, options, cast_in_records());
    store_cast(c);
    return c.state.centuries;
}

// When a condition fails, progression_day keeps its value, so a day set elsewhere for a search or
// relationship chart is not overwritten. The day is taken from chart_main although cast_chart
// casts chart_current.
void set_natal_progression_day() {
    if (settings.progressed && settings.relationship == 0 && !settings.show_day_search &&
        !settings.show_transit_search && !settings.show_transit_influence &&
        !chart_is_empty(chart_main))
        run_state.progression_day =
            moment_day_number(chart_main.month, chart_main.day, chart_main.year, chart_main.time,
                              chart_main.daylight, chart_main.zone);
}

}  // namespace

double cast_chart() {
    set_natal_progression_day();
    return cast_records_with(cast_options_from_records());
}

void compute_sector_positions() {
    const bool placidus = settings.sectors_placidus != 0;
    const ChartInfo& chart = placidus ? chart_current : chart_main;
    set_natal_progression_day();
    const Cast c = sector_positions_of(chart, cast_options_from_records(), placidus,
                                       settings.day_divisions, cast_in_records());
    store_cast(c);
    if (placidus) return;
    chart2_positions = chart_positions;
    // Must follow store_cast, which puts the cast's zone into chart_current; this copy replaces it
    // with the zone of chart_main.
    chart_current = chart_main;
}

// The flag needs both polar_state 2 in the last cast and the circumpolar_flip setting.
// place_all_in_houses makes the same test, so a single longitude and a whole chart are housed by
// one rule; change both together.
int house_of(double longitude) {
    return house_of(chart_positions.cusp, longitude,
                    cast_state.polar_state == 2 && settings.circumpolar_flip);
}

void place_all_in_houses() {
    place_all_in_houses(chart_positions, cast_state.polar_state == 2 && settings.circumpolar_flip);
}

// The longitude must be in the zodiac of the last cast, whose total offset is used here. Input is
// in degrees, but ra and dec come back in radians.
void equatorial_of_stored(double longitude, double latitude, double* ra, double* dec) {
    equatorial_of_stored(cast_state.zodiac_offset_total, longitude, latitude, ra, dec);
}

void sky_of_stored(double longitude, double latitude, double* ra, double* dec) {
    sky_of_stored(settings.equator_positions, cast_state.zodiac_offset_total, longitude, latitude,
                  ra, dec);
}

double midheaven_right_ascension() { return midheaven_right_ascension(chart_positions); }

// Works on a copy of the last cast, whose centuries and offset fix the moment and zodiac of the
// stars. store_cast then writes the whole cast back, with the planets and houses as they were.
void compute_fixed_stars(double offset) {
    const CastOptions o = cast_options_from_records();
    Cast c = cast_in_records();
    compute_fixed_stars(o, c, offset);
    store_cast(c);
}

void note_missing_ephemeris_file(const std::string& file_name) {
    // The per-run action clears ephemeris_error at the start of each run;
    // the list of the run starts with the first file found missing in it.
    if (!run_state.ephemeris_error) run_state.ephemeris_missing.clear();
    if (!run_state.ephemeris_error) run_state.ephemeris_damage.clear();
    run_state.ephemeris_error = 1;
    if (file_name.empty()) return;
    // Spaces around both the list and the name make the search match whole entries: with "ab cd"
    // stored, "a" is not found and is added, while "cd" is found and skipped.
    std::string padded = " " + run_state.ephemeris_missing + " ";
    if (padded.find(" " + file_name + " ") != std::string::npos) return;
    if (!run_state.ephemeris_missing.empty()) run_state.ephemeris_missing += ' ';
    run_state.ephemeris_missing += file_name;
}

// error_text must not be null, as it goes straight into a std::string. A text of nothing but
// spaces and dots is trimmed to empty, so a later message can still take its place.
void note_ephemeris_damage(const char* error_text) {
    if (!run_state.ephemeris_error) run_state.ephemeris_missing.clear();
    if (!run_state.ephemeris_error) run_state.ephemeris_damage.clear();
    run_state.ephemeris_error = 1;
    if (!run_state.ephemeris_damage.empty()) return;
    std::string text = error_text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    run_state.ephemeris_damage = text;
}

void reset_positions() {
    chart_positions = ChartPositions{};
    cast_state = CastState{};
    chart1_positions = ChartPositions{};
    chart2_positions = ChartPositions{};
}

void reset_stars() {
    star_order = catalogue_star_order();
    star_polar_angle.fill(0.0);
    object_polar_angle.fill(0.0);
}

void reset_formulas() { orbital_elements = DEFAULT_ORBITAL_ELEMENTS; }

AspectGrid* aspect_grid = nullptr;

AspectOptions aspect_options_from_records() {
    const UserSettings& s = settings;
    AspectOptions o;
    o.aspect_count = s.aspect_count;
    o.aspects_applying = s.aspects_applying;
    o.aspects_parallel = s.aspects_parallel;
    o.smart_cusps = s.smart_cusps;
    o.use_ephemeris = s.use_ephemeris;
    o.center_object = s.center_object;
    o.relationship = s.relationship;
    o.show_transit_influence = s.show_transit_influence;
    o.parallel_orb_divisor = s.parallel_orb_divisor;
    o.comparison_orb_divisor = s.comparison_orb_divisor;
    o.star_orb = s.star_orb;
    o.aspect_angle = aspect_angle;
    o.aspect_orb = aspect_orb;
    o.aspect_influence = aspect_influence;
    o.object_max_orb = object_max_orb;
    o.object_orb_add = object_orb_add;
    o.restrict = restrict;
    o.restrict_transit = restrict_transit;
    o.restrict_progression = restrict_progression;
    return o;
}

// An existing grid is returned with its old contents. New storage is raw memory on which no
// constructor has run, so the fill functions assign an empty AspectGrid before they use it.
int allocate_aspect_grid() {
    if (aspect_grid) return 1;
    aspect_grid = static_cast<AspectGrid*>(allocate(sizeof(AspectGrid), false, "grid"));
    return aspect_grid != nullptr;
}

// The pointer must be cleared along with the storage, because allocate_aspect_grid takes a
// non-null pointer as a usable grid. Calling this with no grid does nothing.
void release_aspect_grid() {
    free(aspect_grid);
    aspect_grid = nullptr;
}

void reset_aspect_grid() { release_aspect_grid(); }

// The aspect is the middle argument here but the last one in allowed_orb. All three are ints, so
// the compiler does not notice a swap.
bool aspect_allowed(int p, int aspect, int q) {
    return aspect_allowed(aspect_options_from_records(), p, aspect, q);
}

double allowed_orb(int p, int q, int aspect) {
    return allowed_orb(aspect_options_from_records(), p, q, aspect);
}

void test_aspect(const ChartPositions& x, const ChartPositions& y, int p, int q) {
    test_aspect(aspect_options_from_records(), *aspect_grid, x, y, p, q);
}

void test_parallel(const ChartPositions& x, const ChartPositions& y, int p, int q) {
    test_parallel(aspect_options_from_records(), *aspect_grid, x, y, p, q);
}

int fill_aspect_grid(int reverse) {
    if (!allocate_aspect_grid()) return 0;
    // The fill writes the cells of the listed objects only; the displays read
    // every cell before they test whether an object is shown, so the others
    // are cleared rather than left as an earlier chart or the allocator left them.
    *aspect_grid = AspectGrid{};
    fill_aspect_grid(aspect_options_from_records(), *aspect_grid, chart_positions, reverse);
    return 1;
}

// Reads whatever the two chart slots hold. compute_sector_positions also writes chart2_positions,
// so the relationship cast must be the later of the two.
int fill_comparison_grid(int midpoints) {
    if (!allocate_aspect_grid()) return 0;
    *aspect_grid = AspectGrid{};
    fill_comparison_grid(aspect_options_from_records(), *aspect_grid, chart2_positions,
                         chart1_positions, midpoints);
    return 1;
}

long aspect_power(int p, int q, int aspect, int orb, double wp, double wq) {
    return aspect_power(aspect_options_from_records(), p, q, aspect, orb, wp, wq);
}

char orb_sign_char(long orb) { return orb_sign_char(aspect_options_from_records(), orb); }

InfluenceState influence_state;

PowerOptions power_options_from_records() {
    PowerOptions w;
    w.object_influence = object_influence;
    w.house_influence = house_influence;
    w.aspect_influence = aspect_influence;
    w.dignity_influence = dignity_influence;
    w.restrict = restrict;
    w.center_object = settings.center_object;
    w.house_system = settings.house_system;
    w.sign_ruler = sign_ruler;
    w.object_rules = object_rules;
    w.object_corules = object_corules;
    w.object_exalted = object_exalted;
    return w;
}

// Core objects weigh 0 until compute_object_powers has run, and again after reset_influences;
// stars have their constant weight at any time.
double object_weight(int object) {
    return is_core_object(object) ? influence_state.power[object] : STAR_POWER;
}

void compute_object_powers() {
    // The dispositor levels come from a cast of their own, with every
    // ruler and the uranians in it and no stars.
    set_natal_progression_day();
    const PowerOptions weights = power_options_from_records();
    const Cast rulers =
        cast_of(chart_current, rulers_cast_options(cast_options_from_records(), weights),
                cast_in_records());
    // Only the zone and the messages are taken from this cast. Passing it to store_cast would
    // replace chart_positions and the restrictions with those of the ruler cast, and the powers
    // below need the chart as displayed.
    if (!chart_is_empty(chart_current)) chart_current.zone = rulers.chart.zone;
    show_cast_messages(rulers);

    const ObjectPowers p = object_powers(weights, chart_positions, rulers);
    // Stored field by field because second_power, total and compute_only belong to other steps and
    // must survive.
    influence_state.power = p.power;
    influence_state.level_sign = p.level_sign;
    influence_state.level_house = p.level_house;
    influence_state.level_cusp = p.level_cusp;
}

// Without a grid, parts still gets the object powers as positions, with zero aspects and
// parallels, while influence_state.total keeps its earlier values.
int compute_influences(InfluenceParts& parts) {
    compute_object_powers();
    if (!allocate_aspect_grid()) {
        parts = InfluenceParts{};
        parts.position = influence_state.power;
        return 0;
    }
    ObjectPowers p;
    p.power = influence_state.power;
    influences_of(power_options_from_records(), aspect_options_from_records(), chart_positions, p,
                  *aspect_grid, parts);
    // For example, a position of 30, aspects of 12.5 and parallels of 4 give a total of 46.5.
    for (int k = 0; k <= OBJ_URANIAN_LAST; k++)
        influence_state.total[k] = parts.position[k] + parts.aspects[k] + parts.parallels[k];
    return 1;
}

void reset_influences() { influence_state = InfluenceState{}; }

int ruler_of_sign(int sign) { return sign_ruler[wrap_sign(sign)]; }
