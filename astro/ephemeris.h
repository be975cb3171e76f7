// The bridge to the Swiss Ephemeris library: the data-file path, the
// mapping of object numbers to library bodies, Delta T, the flags, and the
// step of a cast that replaces formula positions by the library's.
#pragma once

#include <string>

// One position from the library: degrees, astronomical units, degrees per day.
struct EphemerisResult {
    double longitude = 0.0;
    double latitude = 0.0;
    double distance = 0.0;
    double longitude_speed = 0.0;
    double latitude_speed = 0.0;
    double distance_speed = 0.0;
};

// The version of the ephemeris library the program runs with.
std::string ephemeris_library_version();

// The data-file directories joined with ':' followed by Debian's data
// directory (the data-file search's ephemeris path), read from the
// environment each time it is called.
std::string build_ephemeris_path();

// The path handed to the library.  Built and set on the first request of a
// program run; later changes of the environment have no effect.
const std::string& ephemeris_path();

// The path the library actually searches: SE_EPHE_PATH when that is set and
// not empty (the library lets it override the path given), else
// ephemeris_path().
std::string effective_ephemeris_path();

// The first of the library's star files found on the effective path, or ""
// when there is none.
std::string find_star_file();

// Name of the star file the library reads, for reports.
const char* star_file_name();

// Library body of an object, or -1 when the library is not asked for it.
// The Sun of a chart that is not Earth-centred is asked for as the Earth.
int ephemeris_body(int object, int heliocentric);

// Position requests made to the library since the last reset, so that the
// cost of a search can be shown beside its library calls.
extern long ephemeris_calls;

// Where a position came from.
constexpr int SOURCE_FORMULAS = 0;        // the program's built-in formulas
constexpr int SOURCE_FILES = 1;           // the library's data files
constexpr int SOURCE_LIBRARY_THEORY = 2;  // the library's own theory, beyond its files

// Position of an object at the UT Julian day; heliocentric when asked.
// Returns 1 when the library gave a position, and sets `source` (when
// given).  A data file found missing is noted in run_state
// (ephemeris_error, ephemeris_missing).
int ephemeris_position(int object, double jd_ut, int heliocentric, EphemerisResult* result,
                       int* source = nullptr);

// The designation under which star s (1..74) is looked up in the library's
// star file (Debian spells four of ours differently; trailing blanks go).
std::string star_lookup_designation(int star);

// Ecliptic longitude and latitude (degrees, tropical) of star s (1..74) at
// the UT Julian day from the library's star file.  Returns 1 on success:
// the library found a star of exactly this designation.
int ephemeris_star(int star, double jd_ut, double* longitude, double* latitude);

// The library step of a cast for the cast state's centuries: replaces the
// formula positions of every object the library can compute, and centres
// the chart on center_object.  Run after the formulas.
void ephemeris_pass(double centuries);

// The same step in two halves, so that a cast can leave out the formulas
// when the library gives everything they would compute.  The request asks
// the library and keeps the answers; it returns 1 when the library gave
// every object the formulas compute in this cast.  The apply step writes
// the answers into chart_positions (after the formulas, when they ran).
int ephemeris_request(double centuries);
void ephemeris_apply();

// 1 when the last request got a library position for the object (1..40)
// that the apply step uses.
int ephemeris_gave(int object);

// Where the last request's position of an object came from (SOURCE_...).
int ephemeris_source(int object);

// 1 when the built-in formulas give a meaningful position of the object
// at T = centuries: its distance from the Sun stays near its orbit, within
// half as far again outside its perihelion and aphelion distances (far
// from their epoch the element polynomials diverge, putting Neptune at
// 1380 AU in -5000).  Bodies without a row, and the uranians, count as
// meaningful.
int formula_position_meaningful(int object, double centuries);

// After a cast: when positions did not all come from the data files, a
// warning names the years the files cover and how the positions were
// computed, and an object whose formula position is not meaningful is named
// in a warning of its own (each text is shown once, not at every step of a
// search).
void report_position_sources(double centuries);

// Records that a data file was missing during this run.
void note_missing_ephemeris_file(const std::string& file_name);

// Forgets the path (so the next request builds and sets it again) and the
// cached Delta T.
void reset_ephemeris();

// The true obliquity of the ecliptic (radians: the mean obliquity with the
// nutation) at the UT Julian day, from the library's nutation theory.
double true_obliquity(double jd_ut);
