// The bridge to the Swiss Ephemeris library: the data-file path, the
// mapping of object numbers to library bodies, Delta T, the flags, and the
// step of a cast that replaces formula positions by the library's.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "astro/formulas.h"
#include "core/records.h"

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

// The path handed to the library.  Built on the first request of a program
// run (later changes of the environment have no effect) and handed to the
// library by each thread on its first request: the library keeps its state
// per thread.
std::string ephemeris_path();

// The path the library actually searches: SE_EPHE_PATH when that is set and
// not empty (the library lets it override the path given), else
// ephemeris_path().
std::string effective_ephemeris_path();

// The path as this thread's library is handed it: the directories of
// ephemeris_path() that hold a file the library may read, in their order
// (the whole path when none does).
std::string library_search_path();

// The first of the library's star files found on the effective path, or ""
// when there is none.
std::string find_star_file();

// Name of the star file the library reads, for reports.
const char* star_file_name();

// Library body of an object, or -1 when the library is not asked for it.
// The Sun of a chart that is not Earth-centred is asked for as the Earth.
int ephemeris_body(int object, int heliocentric, int true_node);

// Position requests made to the library since the last reset, so that the
// cost of a search can be shown beside its library calls.
extern std::atomic<long> ephemeris_calls;

// Whether every year from first to last lies within the planet files on the
// library's path.  Outside them the library computes with its own theory;
// such a date is asked of a fresh library state, so that its answer does
// not depend on what the thread asked before.
bool years_in_planet_files(int first, int last);

// For a library request made outside the ephemeris module about the UT day
// jd_ut (an eclipse search, an ayanamsa): hands this thread's library its
// path, and for a day beyond the planet files a fresh state, so that the
// answer does not depend on what the thread asked before.
void prepare_library_request(double jd_ut);

// After such a request that may have read the data files whatever its day
// (an eclipse search runs on from the day it starts at).
void note_library_files_read();

// Where a position came from.
constexpr int SOURCE_FORMULAS = 0;        // the program's built-in formulas
constexpr int SOURCE_FILES = 1;           // the library's data files
constexpr int SOURCE_LIBRARY_THEORY = 2;  // the library's own theory, beyond its files

// Position of an object at the UT Julian day; heliocentric when asked.
// Returns 1 when the library gave a position, and sets `source` (when
// given).  A data file found missing or not read is noted in the cast
// `notes` (when given).
struct Cast;
int ephemeris_position(int object, double jd_ut, int heliocentric, int true_node,
                       EphemerisResult* result, int* source = nullptr, Cast* notes = nullptr);

// The designation under which star s (1..74) is looked up in the library's
// star file (Debian spells four of ours differently; trailing blanks go).
std::string star_lookup_designation(int star);

// Ecliptic longitude and latitude (degrees, tropical) of star s (1..74) at
// the UT Julian day from the library's star file.  Returns 1 on success:
// the library found a star of exactly this designation.
int ephemeris_star(int star, double jd_ut, double* longitude, double* latitude);

struct CastOptions;
struct Cast;
constexpr int OBJ_LIBRARY_LAST = 40;  // Poseidon; Proserpina comes from the formulas only

// The library's answers for one cast, waiting to be applied.
struct EphemerisAnswers {
    int centre = 0;
    int heliocentric = 0;
    std::array<EphemerisResult, OBJ_LIBRARY_LAST + 1> result{};
    std::array<bool, OBJ_LIBRARY_LAST + 1> got{};
    std::array<int, OBJ_LIBRARY_LAST + 1> source{};
};

// The library step of a cast, in two halves so that a cast can leave out
// the formulas when the library gives everything they would compute.  The
// request asks the library for the cast's centuries and keeps the answers
// (data files found missing go to the cast); it returns 1 when the library
// gave every object the formulas compute in this cast.  The apply step
// writes the answers into the cast's positions (after the formulas, when
// they ran) and centres the chart on center_object.
int ephemeris_request(const CastOptions& options, Cast& cast, EphemerisAnswers& answers);
void ephemeris_apply(const CastOptions& options, const EphemerisAnswers& answers, Cast& cast);

// 1 when the answers hold a library position for the object (1..40) that
// the apply step uses.
int ephemeris_gave(const EphemerisAnswers& answers, int object);

// Where the answers' position of an object came from (SOURCE_...).
int ephemeris_source(const EphemerisAnswers& answers, int object);

// 1 when the built-in formulas give a meaningful position of the object
// at T = centuries: its distance from the Sun stays near its orbit, within
// half as far again outside its perihelion and aphelion distances (far
// from their epoch the element polynomials diverge, putting Neptune at
// 1380 AU in -5000).  Bodies without a row, and the uranians, count as
// meaningful.
int formula_position_meaningful(const OrbitTable& table, int object, double centuries);

// After a cast: when positions did not all come from the data files, a
// warning of its kind (shown once in a search) names the years the files
// cover and how the positions were computed, and an object whose formula
// position is not meaningful is named in a warning of its own; both go to
// the cast's messages.
void report_position_sources(const CastOptions& options, const EphemerisAnswers& answers,
                             Cast& cast);

// Forgets the path (so the next request builds and sets it again) and the
// cached Delta T of this thread.
void reset_ephemeris();

// Frees what the library keeps for the calling thread (its open files and
// buffers, which it never frees itself when a thread ends); a thread that
// cast charts calls it before it ends.  A later request of the same thread
// sets the path again.
void end_thread_ephemeris();

// The true obliquity of the ecliptic (radians: the mean obliquity with the
// nutation) at the UT Julian day, from the library's nutation theory.
double true_obliquity(double jd_ut);
