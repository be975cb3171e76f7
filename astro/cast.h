// Chart casting as a value: a chart's moment and place and the options that
// change a cast go in; the positions of every object, the house cusps, the
// angles and the warnings of the cast come out.  Nothing is read or written
// behind the caller's back, so two threads may cast different charts at
// once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "astro/formulas.h"
#include "astro/positions.h"
#include "core/records.h"

// Every option that changes a cast.
struct CastOptions {
    // Zodiac and frame.
    int sidereal = 0;
    int sidereal_mode = -1;  // a named sidereal mode, or -1 for the program's own offset
    double zodiac_offset = 0.0;
    int equator_positions = 0;
    int center_object = 0;
    int velocity_relative = 0;
    int include_uranians = 0;
    int true_node = 0;
    int use_ephemeris = 1;
    // 1: the library is asked for the unrestricted objects alone, the Sun
    // and Moon too only when they are unrestricted (the points computed
    // from them are then wrong): for a cast that reads one or two bodies.
    int bodies_alone = 0;
    int show_seconds = 0;  // also reports star lookups in the library's file

    // Houses and angles.  Without houses a cast leaves the cusps, the
    // points computed from them and the house placements unset (a search
    // that reads none of them); a house system undefined at the chart's
    // latitude still raises its warning.
    int houses = 1;
    // Whether the objects are placed in the houses (positions.house): a
    // search that reads only positions and angles leaves them unplaced.
    // Objects are placed all the same where the chart's signs follow its
    // houses (flip_houses), whose longitudes come from their houses.
    int object_houses = 1;
    int house_system = 0;
    int circumpolar_flip = 0;
    int geodetic = 0;
    int cusps_as_houses = 0;
    int night_parts = 0;
    int object_on_angle = 0;

    // Derived charts.
    int progressed = 0;
    int solar_arc = 0;
    double progression_days = 365.25;
    double progression_day = 0.0;  // the Julian day progressed to
    int harmonic = 1;
    int flip_houses = 0;
    int decan = 0;
    int navamsa = 0;

    // Fixed stars.
    int stars_mode = 0;
    int star_mode = 0;
    int star_restrict_alternate = 0;
    int star_aspects = 1;
    int horizon_extra = 0;
    int aspects_parallel = 0;
    // The aspects a star restricted to the objects it meets may make.
    std::array<double, ASPECT_LAST + 1> aspect_angle{};
    std::array<double, ASPECT_LAST + 1> aspect_orb{};
    std::array<double, CORE_OBJECT_COUNT> object_max_orb{};
    double star_orb = 1.2;
    double star_orb_extra1 = 1.16666667;
    double star_orb_extra2 = 1.16666667;

    std::array<int, OBJECT_COUNT> restrict{};
    std::array<double, OBJECT_COUNT> forced_position{};  // degrees + 360 when forced

    // The data-file trouble of the run before this cast: whether any was
    // noted, and the library's words on the first file it could not read.
    int ephemeris_error = 0;
    std::string ephemeris_damage;
    std::array<OrbitalElements, ORBIT_ROW_COUNT> orbital_elements = DEFAULT_ORBITAL_ELEMENTS;
};

// A message a cast raised, shown by the caller in order.
struct CastMessage {
    // A warning; a warning shown once per kind in a search; a data file
    // not found or damaged at a position (-1 when not found) that is
    // reported; a data file the library missed, noted for the run; a data
    // file the library found and could not read, noted with its words.
    enum Kind { WARNING, WARNING_OF_KIND, FILE_REPORT, MISSING_FILE, DAMAGED_FILE };
    Kind kind = WARNING;
    // The kind of a WARNING_OF_KIND; the library's words of a DAMAGED_FILE;
    // the file of the others.
    std::string key;
    std::string text;
    long position = 0;  // of a FILE_REPORT
    bool operator==(const CastMessage&) const = default;
};

// Star numbers 1..74 in catalogue order at indexes 1..74.
constexpr std::array<int, STAR_COUNT + 1> catalogue_star_order() {
    std::array<int, STAR_COUNT + 1> order{};
    for (int s = 0; s <= STAR_COUNT; s++) order[s] = s;
    return order;
}

// A cast chart.
struct Cast {
    ChartInfo chart;  // as cast: a local-mean-time zone replaced by the longitude's
    ChartPositions positions;
    CastState state;
    double julian_day = 0.0;  // the day number of the chart's date
    // The restrictions of the cast: the options' ones, with the stars'
    // rewritten by the star restriction rules.
    std::array<int, OBJECT_COUNT> restrict{};
    // The order of the star lists (star numbers at 1..74) and the polar
    // angles of the stars (1..74) and objects (1..41).
    std::array<int, STAR_COUNT + 1> star_order = catalogue_star_order();
    std::array<double, STAR_COUNT + 1> star_polar_angle{};
    std::array<double, CORE_OBJECT_COUNT> object_polar_angle{};
    std::vector<CastMessage> messages;
    // The data-file trouble of the run after this cast (see CastOptions).
    int ephemeris_error = 0;
    std::string ephemeris_damage;
};

// Adds a message to the cast, keeping its record of data-file trouble as
// the run will keep it.
void note_cast_message(Cast& cast, CastMessage message);

// Casts a chart.  A chart without a moment (an empty slot, as a chart of
// stored positions has) keeps the positions, state and day number of
// `previous` and recomputes only what follows from them.
Cast cast_of(const ChartInfo& chart, const CastOptions& options, const Cast& previous);
Cast cast_of(const ChartInfo& chart, const CastOptions& options);

// The Gauquelin sector positions of a chart (`previous` as for cast_of):
// every listed object's
// longitude is replaced by its sector position (360 minus it grows
// clockwise from the rising point), found from its risings and settings in
// the 36 hours around the moment, sampled 4 * day_divisions times;
// objects without a bracketing rising and setting are restricted.  With
// placidus the chart is cast in Placidus houses with the houses flipped
// instead.
Cast sector_positions_of(const ChartInfo& chart, const CastOptions& options, int placidus,
                         int day_divisions, const Cast& previous);
