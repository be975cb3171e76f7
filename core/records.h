// The program-wide records: chart input slots, user settings, the per-run
// state and the per-object and per-aspect option arrays.  One instance of
// each; every subsystem reads and writes them directly.
#pragma once

#include <array>
#include <cstdio>
#include <string>

// Object, aspect and house counts shared by the tables.
constexpr int OBJECT_COUNT = 116;      // objects 0..115
constexpr int OBJECT_LAST = 115;
constexpr int CORE_OBJECT_COUNT = 42;  // objects 0..41 (everything but the stars)
constexpr int ASPECT_LAST = 18;        // aspects 1..18
constexpr int SIGN_LAST = 12;

// Object numbers and ranges.  The kinds of object (is_cusp_object, is_star
// and the like) are in core/vocabulary.h.
constexpr int OBJ_EARTH = 0;
constexpr int OBJ_SUN = 1;
constexpr int OBJ_MOON = 2;
constexpr int OBJ_MERCURY = 3;
constexpr int OBJ_VENUS = 4;
constexpr int OBJ_MARS = 5;
constexpr int OBJ_JUPITER = 6;
constexpr int OBJ_SATURN = 7;
constexpr int OBJ_URANUS = 8;
constexpr int OBJ_NEPTUNE = 9;
constexpr int OBJ_PLUTO = 10;
constexpr int OBJ_CHIRON = 11;
constexpr int OBJ_CERES = 12;
constexpr int OBJ_PALLAS = 13;
constexpr int OBJ_JUNO = 14;
constexpr int OBJ_VESTA = 15;
constexpr int OBJ_NODE = 16;
constexpr int OBJ_LILITH = 17;
constexpr int OBJ_FORTUNE = 18;
constexpr int OBJ_VERTEX = 19;
constexpr int OBJ_EAST_POINT = 20;
constexpr int OBJ_ASCENDANT = 21;   // first cusp object
constexpr int OBJ_CUSP_FIRST = OBJ_ASCENDANT;
constexpr int OBJ_NADIR = 24;
constexpr int OBJ_DESCENDANT = 27;
constexpr int OBJ_MIDHEAVEN = 30;
constexpr int OBJ_CUSP_LAST = 32;   // 12th cusp
constexpr int OBJ_URANIAN_FIRST = 33;
constexpr int OBJ_URANIAN_LAST = 41;
constexpr int OBJ_STAR_FIRST = 42;
constexpr int OBJ_STAR_LAST = 115;
constexpr int STAR_COUNT = 74;

// One chart's input.  Times, zones and daylight offsets are packed
// hours.minutes; longitudes and latitudes packed degrees.minutes.
struct ChartInfo {
    int month = -1;  // -1 marks an empty slot
    int day = 0;
    int year = 0;
    double time = 0.0;
    double daylight = 0.0;
    double zone = 0.0;  // hours west of Greenwich
    double longitude = 0.0;  // west positive
    double latitude = 0.0;   // north positive
    std::string name;
    std::string location;
    // The zone database name the zone and daylight were taken from (by
    // _zZ or _zL), or empty.  The chart JSON names it only while the
    // chart's own offsets are still the zone's at the chart's moment.
    std::string zone_name;

    bool operator==(const ChartInfo&) const = default;
};

extern ChartInfo chart_current;
extern ChartInfo chart_main;
extern ChartInfo chart_slot2;
extern ChartInfo chart_slot3;
extern ChartInfo chart_slot4;
extern ChartInfo chart_transit;
extern ChartInfo chart_set;

inline bool chart_is_empty(const ChartInfo& c) { return c.month == -1; }

// Every user-settable option.  Flags hold 0 or 1 (a few hold 2 or a
// character code, as noted); counts and modes are ints.
struct UserSettings {
    // Chart kinds to display.
    int show_positions = 0;
    int show_wheel = 0;
    int show_grid = 0;
    int show_aspect_list = 0;
    int show_midpoints = 0;
    int show_horizon = 0;
    int show_space = 0;
    int show_sectors = 0;
    int show_influences = 0;
    int show_astro_graph = 0;
    int show_calendar = 0;
    int show_day_search = 0;
    int show_day_influence = 0;
    int show_ephemeris = 0;
    int show_eclipses = 0;  // _Ee: the eclipses of eclipse_years years
    int eclipse_years = 1;
    int show_transit_search = 0;
    int show_transit_influence = 0;

    // Chart variants.
    int velocity_relative = 0;
    int wheel_reverse = 0;
    int grid_configurations = 0;
    int aspects_applying = 0;
    int aspects_parallel = 0;
    int aspect_summary = 0;
    int midpoint_summary = 0;
    int midpoint_aspects = 0;
    int horizon_polar = 0;
    int horizon_rise_set = 0;
    // _Zda: risings and settings by the almanac's definition (upper limb,
    // standard refraction, the Moon topocentric) and the Sun's twilights.
    int horizon_almanac = 0;
    int sectors_placidus = 0;
    int influences_signs = 0;
    int astro_graph_crossings = 0;
    int calendar_year = 0;
    int search_long_span = 0;
    // _YT, else ORRERIUM_THREADS: the most threads a long search uses; 0
    // for every hardware thread of the machine.
    int search_threads = 0;
    int parts_reversed = 0;

    // Help screens.
    int help_credits = 0;
    int help_switches = 0;
    int help_obscure = 0;
    int help_keys = 0;
    int help_signs = 0;
    int help_objects = 0;
    int help_aspects = 0;
    int help_constellations = 0;
    int help_planets = 0;
    int help_meanings = 0;

    // Computation and display flags.
    int prompt_after = 0;
    int sidereal = 0;
    // The library's named sidereal zodiac (0..46) used by a sidereal chart,
    // or -1 for the program's own Fagan-Bradley offset.
    int sidereal_mode = -1;
    int include_cusps = 0;
    int include_uranians = 0;
    int progressed = 0;
    int interpret = 0;
    int decan = 0;
    int flip_houses = 0;
    int geodetic = 0;
    int vedic_wheel = 0;
    int navamsa = 0;
    int use_ephemeris = 1;
    int write_chart_file = 0;
    int ansi_level = 0;  // 0 plain, 1 ANSI colour, 2 colour with reverse video
    int graphics = 0;
    int prompt_at_start = 0;
    int show_seconds = 0;
    int ephemeris_alternate = 0;
    int equator_positions = 0;
    int solar_arc = 0;
    int write_positions_file = 0;
    int special_chars = 0;  // 3 only while the settings writer runs
    int true_node = 0;
    int european_date = 0;
    int european_time = 0;
    int smart_cusps = 0;
    int clip_text = 0;
    int old_style_files = 0;
    int cusps_as_houses = 0;
    int restrict_sign_changes = 0;
    int restrict_direction_changes = 0;
    int deny_file_output = 0;  // the four deny flags are one-way
    int deny_file_input = 0;
    int deny_exit = 0;
    int deny_graphics = 0;

    // Numeric options.
    int span_count = 0;
    int parts_mode = 0;      // 0, 1, or 'z', 'n', 'f'
    int relationship = 0;    // kind of combined chart
    int house_system = 0;    // 0..14
    int aspect_count = 5;    // 0..18
    int center_object = 0;
    int stars_mode = 0;      // 0, 1, or 'z', 'l', 'n', 'b', 'r', 'p'
    int harmonic = 1;
    int object_on_angle = 0;
    int day_offset = 0;
    int position_format = 0;  // 0 zodiac, 1 hours, 2 decimal degrees
    int day_divisions = 48;
    int text_columns = 80;
    double default_daylight = 0.0;
    double default_zone = -2.0;
    double default_longitude = -26.43;
    double default_latitude = 58.23;
    int wheel_rows = 4;
    int astro_graph_step = 5;
    int parts_count = 177;
    double zodiac_offset = 0.0;
    double progression_days = 365.25;
    int ratio1 = 1;
    int ratio2 = 1;
    int scroll_limit = 24;
    long clock_offset = 0;  // minutes added to the system clock
    int night_parts = 0;
    int biorhythm_days = 14;

    // Extended options.
    int star_restrict_alternate = 0;
    double star_orb = 1.2;
    int star_aspects = 1;
    int star_colour_bright = 9;
    int star_colour_medium = 3;
    int star_colour_faint = 1;
    int star_mode = 0;
    double star_orb_extra1 = 1.16666667;
    double star_orb_extra2 = 1.16666667;
    double parts_orb = 1.0;
    int parts_aspects = 1;
    int parts_aspects_shown = 5;
    double parts_factor = 8.0;
    double comparison_orb_divisor = 2.5;
    double parallel_orb_divisor = 6.0;
    double parallel_power = 0.25;
    int circumpolar_flip = 0;
    int month_alternate = 0;
    int interpret_kind = 0;
    int horizon_extra = 0;
    std::array<int, 5> horizon_event_restrict{};  // 1 rises, 2 zeniths, 3 sets, 4 nadirs
    std::array<int, 37> sector_plus{};  // sectors 1..36; index 0 unused
};

extern UserSettings settings;

// Where text goes.  The window sentinel means "draw on the window"; the
// console front end writes it to standard output.
FILE* window_sentinel();

// State of one run of the per-run action and of the output channel.
struct RunState {
    int have_chart = 0;
    int progress_search = 0;
    int return_search = 0;
    // 0 leaves search events at the straight-line estimate within their
    // step, as the benchmarks measure the cost of finding them exactly.
    int exact_events = 1;
    int chart_printed = 0;
    int header_printed = 0;
    int seconds = 0;
    int ephemeris_error = 0;
    std::string ephemeris_missing;  // data files found missing this run, ' '-separated
    std::string ephemeris_damage;   // the library's words on a data file it could not read, this run
    std::string output_file_name;
    std::string chart_file_name;
    int text_column = 0;
    int text_line = 0;
    double julian_day = 0.0;
    double progression_day = 0.0;
    FILE* output = nullptr;  // an open file, or window_sentinel()
};

extern RunState run_state;

// Per-object and per-aspect option arrays.  Arrays indexed by aspect have
// 19 entries (index 0 unused); by house 13 (index 0 unused).
extern std::array<int, OBJECT_COUNT> restrict;
extern std::array<int, OBJECT_COUNT> restrict_transit;
extern std::array<int, OBJECT_COUNT> restrict_progression;
extern std::array<double, ASPECT_LAST + 1> aspect_angle;
extern std::array<double, ASPECT_LAST + 1> aspect_orb;
extern std::array<double, CORE_OBJECT_COUNT> object_max_orb;
extern std::array<double, CORE_OBJECT_COUNT> object_orb_add;
extern std::array<double, CORE_OBJECT_COUNT> object_influence;
extern std::array<double, SIGN_LAST + 1> house_influence;
extern std::array<double, ASPECT_LAST + 1> aspect_influence;
extern std::array<double, CORE_OBJECT_COUNT> transit_influence;
extern std::array<double, 4> dignity_influence;  // ruling sign, exalted sign, ruling house, exalted house
extern std::array<int, CORE_OBJECT_COUNT> object_colour;
extern std::array<double, OBJECT_COUNT> forced_position;  // degrees + 360 when forced

// Colour tables: indexes into the 16-colour palette.
extern std::array<int, 9> main_colours;
extern std::array<int, 8> rainbow_colours;  // entries 1..7; index 0 unused
extern std::array<int, 4> element_colours;  // fire, earth, air, water
extern std::array<int, ASPECT_LAST + 1> aspect_colours;

// Display colour of every object, derived at the start of each run.
extern std::array<int, OBJECT_COUNT> object_display_colour;

// The restrictions of the second chart of a comparison: restrict_transit
// for a transit comparison, restrict_progression for a progressed one,
// restrict otherwise.
const std::array<int, OBJECT_COUNT>& second_chart_restrictions();

// Gives a chart the default zone, daylight offset and place of the settings
// (a new chart that the user gave only a date for).
void set_default_place(ChartInfo& chart);

// Puts the records of this file back to their initial values.
void reset_records();
