// The astrological vocabulary: names and data of objects, signs, houses,
// aspects, colours, zones, stars and constellations, and the small rules
// that belong to them.  Tables that switches can change are mutable and are
// put back by reset_vocabulary().
#pragma once

#include <array>
#include <string>

#include "core/records.h"

// Objects 0..115.  Names can change (object 17 becomes "S.Node").
extern std::array<std::string, OBJECT_COUNT> object_name;
// One-line meanings of objects 0..41 (filled by the interpretation texts).
extern std::array<std::string, CORE_OBJECT_COUNT> object_meaning;

// Signs 1..12 (index 0 unused).
extern const std::array<const char*, 13> sign_name;
extern const std::array<const char*, 13> sign_short;         // "Ar", "Ta", ...
extern const std::array<const char*, 13> sign_english_name;  // "Ram", ...
extern const std::array<const char*, 13> house_traditional_name;
extern std::array<int, 13> sign_ruler;  // object ruling each sign

extern const std::array<const char*, 4> element_name;
extern const std::array<const char*, 3> mode_name;
extern const std::array<const char*, 13> ordinal_suffix;  // 1..12
extern const std::array<const char*, 4> compass_name;
extern const std::array<const char*, 7> day_name;
extern const std::array<const char*, 13> month_name;  // 1..12

// Rulerships and dignities of objects 0..41 (sign numbers, 0 none).
extern std::array<int, CORE_OBJECT_COUNT> object_rules;
extern std::array<int, CORE_OBJECT_COUNT> object_corules;
extern std::array<int, CORE_OBJECT_COUNT> object_exalted;

// Makes object the ruler of sign and sign the ruled sign of object.  Either
// side is left alone when its number is out of range (sign 1..12, object
// 0..41), so a sign of 0 only clears the object's ruled sign.
void set_sign_ruler(int sign, int object);

constexpr int HOUSE_SYSTEM_COUNT = 15;
extern const std::array<const char*, HOUSE_SYSTEM_COUNT> house_system_name;

// Aspects 1..18 (index 0 unused).  Names and abbreviations can change.
extern std::array<std::string, ASPECT_LAST + 1> aspect_name;
extern std::array<std::string, ASPECT_LAST + 1> aspect_abbrev;
extern const std::array<const char*, ASPECT_LAST + 1> aspect_glyph_description;

constexpr int CONFIGURATION_COUNT = 8;
extern const std::array<const char*, CONFIGURATION_COUNT> configuration_name;

constexpr int PALETTE_SIZE = 16;
extern const std::array<const char*, PALETTE_SIZE> colour_name;

struct ZoneName {
    const char* name;
    double zone;  // packed hours west of Greenwich; 24 = local mean time
};
constexpr int ZONE_NAME_COUNT = 69;
extern const std::array<ZoneName, ZONE_NAME_COUNT> zone_names;

struct StarEntry {
    const char* name;
    const char* designation;  // catalogue designation in the star file
    double magnitude;         // 9.99 marks a point that is not a star
};
extern const std::array<StarEntry, STAR_COUNT> star_table;  // objects 42..115
// The star entry of object o (42..115).
const StarEntry& star_of_object(int object);

constexpr int CONSTELLATION_COUNT = 88;
struct ConstellationEntry {
    const char* name;
    const char* abbrev;
    const char* meaning;   // a leading space: printed without "the"
    const char* genitive;  // genitive code, "" when the default rule serves
};
extern const std::array<ConstellationEntry, CONSTELLATION_COUNT + 1> constellation_table;  // 1..88

struct PlanetData {
    double distance;    // mean distance from the Sun, millions of km
    double year;        // orbital period, years
    double diameter;    // equatorial diameter, km
    double day;         // rotation period, hours (objects 0..10)
    double mass;        // Earth masses (objects 0..10)
    double axis;        // axial tilt, degrees (objects 0..10)
    int satellites;     // (objects 0..10)
};
extern const std::array<PlanetData, 16> planet_data;  // objects 0..15
// Density in g/cm^3 of object 0..10.
double planet_density(int object);

// Kinds of object by number.
// Objects 0..41: the planets, asteroids, points, cusps and uranians that
// have meanings, rulerships and powers.
inline bool is_core_object(int object) { return object >= 0 && object < CORE_OBJECT_COUNT; }
// The twelve house cusp objects (Ascendant 21 .. 12th cusp 32).
inline bool is_cusp_object(int object) { return object >= OBJ_ASCENDANT && object <= OBJ_CUSP_LAST; }
// The four angles among the cusps: Ascendant, Nadir, Descendant, Midheaven.
inline bool is_angle_object(int object) { return is_cusp_object(object) && object % 3 == 0; }
// The points computed from other positions: Fortune, Vertex, East Point
// and the cusps.
inline bool is_computed_point(int object) { return object >= OBJ_FORTUNE && object <= OBJ_CUSP_LAST; }
// The fixed stars (objects 42..115).
inline bool is_star(int object) { return object >= OBJ_STAR_FIRST && object <= OBJ_STAR_LAST; }

// True when object k is shown in the charts: not restricted and not the
// object at the centre of the chart.
bool object_listed(int object);

// A longitude in degrees brought into 0..360 (360 itself is 0); a
// non-finite value counts as 0.
double longitude_in_circle(double longitude);

// Sign 1..12 of a longitude in degrees.
int sign_of_longitude(double longitude);

// Element of sign s (1..12): 0 fire, 1 earth, 2 air, 3 water.
inline int sign_element(int sign) { return (sign - 1) % 4; }
// Sign 1..12 brought into range.
inline int wrap_sign(int sign) { return ((sign - 1) % 12 + 12) % 12 + 1; }

// 'R', 'F', 'e', 'd', '-' for objects 0..41 in sign s; ' ' for stars.
char dignity_letter(int object, int sign);

// The genitive of constellation i (1..88), for example "Andromedae".
std::string constellation_genitive(int index);

// The star colour option (bright, medium or faint) for a visual magnitude.
int star_colour_for_magnitude(double magnitude);

// Derives object_display_colour from the colour tables and star magnitudes.
void derive_object_colours();

// Initial values of the mutable tables above, as reset_vocabulary() puts
// them back.
extern const std::array<const char*, OBJECT_COUNT> INITIAL_OBJECT_NAME;
extern const std::array<int, 13> INITIAL_SIGN_RULER;
extern const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_RULES;
extern const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_CORULES;
extern const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_EXALTED;
extern const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_NAME;
extern const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_ABBREV;
// Objects 0..41; the house cusps other than the Ascendant and Midheaven have
// the empty text.
extern const std::array<const char*, CORE_OBJECT_COUNT> INITIAL_OBJECT_MEANING;

void reset_vocabulary();
