#include "astro/ephemeris.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/formulas.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "swephexp.h"
#include "core/file_search.h"

namespace {

// The library keeps its state (path, open files, caches) per thread in this
// build (its global record is thread-local), so each thread hands it the
// path on its first request.  The path itself is built once per program run
// and shared, guarded by path_mutex; path_generation counts the resets so
// that a thread sets the path again after one.
std::mutex path_mutex;
std::string path_of_run;
// The path as the library is handed it: the directories of path_of_run
// that hold a file the library may read (see library_directories).
std::string library_path_of_run;
bool path_built = false;
std::atomic<long> path_generation{0};
thread_local long path_set_generation = -1;

// The years covered by the planet files on the path (read once per path).
std::string planet_years_text;
bool planet_years_known = false;
std::vector<std::pair<int, int>> planet_spans;

// Delta T of the last day asked for in this thread; a cast asks for the
// same day once per object.
thread_local double delta_t_day = NAN;
thread_local double delta_t_value = 0.0;

// Whether this thread's library state may differ, for a day beyond the
// planet files, from the state of a thread that has asked nothing else.
// The library keeps what it read from the last data file it opened (its
// constants, a file's span past its name's years, the segments it last
// used) and computes with them where it falls back to its own theory, so
// that a day beyond the files would be placed differently on a thread that
// has cast a day inside them (the heliocentric Moon of 2450 by up to half
// a degree).  Handing the library its path again brings back the fresh
// state (it closes the files and forgets what it read from them, keeping
// its star list), so a request beyond the files on a used state is
// preceded by that; a thread that moves from inside the files to beyond
// them pays it once per move, not once per request.
thread_local bool library_files_touched = false;

// The planet files' spans of years for this thread's path (copied once per
// path), and the last day judged against them.
thread_local long file_spans_generation = -1;
thread_local std::vector<std::pair<int, int>> file_spans;
thread_local double file_span_day = NAN;
thread_local bool file_span_inside = false;

double delta_t(double jd_ut) {
    if (jd_ut != delta_t_day) {
        delta_t_value = swe_deltat(jd_ut);
        delta_t_day = jd_ut;
    }
    return delta_t_value;
}

// Splits a library path at its separators (the library takes both ':' and ';').
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == ':' || c == ';') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name of the data file a library error text says was not found
// ("SwissEph file 'seas_18.se1' not found in PATH ..."), or "".
std::string missing_file_in(const char* error_text) {
    std::string_view text(error_text);
    if (text.find("not found") == std::string_view::npos) return "";
    std::size_t open = text.find('\'');
    if (open == std::string_view::npos) return "";
    std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) return "";
    return std::string(text.substr(open + 1, close - open - 1));
}

// Rectangular position and velocity of a library result (astronomical
// units and astronomical units per day), in the frame of its longitudes.
struct SpaceState {
    double x = 0.0, y = 0.0, z = 0.0;
    double vx = 0.0, vy = 0.0, vz = 0.0;
};

SpaceState space_state_of(const EphemerisResult& r) {
    double l = to_radians(r.longitude), b = to_radians(r.latitude);
    double dl = to_radians(r.longitude_speed), db = to_radians(r.latitude_speed);
    double cl = std::cos(l), sl = std::sin(l), cb = std::cos(b), sb = std::sin(b);
    SpaceState s;
    s.x = r.distance * cb * cl;
    s.y = r.distance * cb * sl;
    s.z = r.distance * sb;
    s.vx = r.distance_speed * cb * cl - r.distance * sb * db * cl - r.distance * cb * sl * dl;
    s.vy = r.distance_speed * cb * sl - r.distance * sb * db * sl + r.distance * cb * cl * dl;
    s.vz = r.distance_speed * sb + r.distance * cb * db;
    return s;
}

void clear_object(ChartPositions& p, int k) {
    p.longitude[k] = p.latitude[k] = p.velocity[k] = p.latitude_velocity[k] = 0.0;
    if (k < CORE_OBJECT_COUNT) p.space_x[k] = p.space_y[k] = p.space_z[k] = 0.0;
}

}  // namespace

std::string build_ephemeris_path() {
    return ephemeris_search_path();
}

namespace {

// Whether a directory entry is one the library may open: its data files
// (sepl_18.se1, s00433.se1), its texts (sefstars.txt, seorbel.txt,
// sedeltat.txt, swe_deltat.txt, seleapsec.txt), the old star file and the
// directories of numbered asteroids (ast0, ast1, ...).
bool library_file_name(const std::string& name) {
    const auto ends_with = [&](const char* tail) {
        const size_t n = std::strlen(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    return ends_with(".se1") || (name.rfind("se", 0) == 0 && ends_with(".txt")) ||
           name == "swe_deltat.txt" || name == SE_STARFILE_OLD ||
           (name.size() > 3 && name.rfind("ast", 0) == 0 && isdigit(static_cast<unsigned char>(name[3])));
}

// The entries of each directory of a path, read once: the library's
// directories and the planet files' years are both judged from them.
struct DirectoryListing {
    std::string dir;
    bool listed = false;       // opened and read
    bool unreadable = false;   // exists but may not be listed
    std::vector<std::string> names;
};

std::vector<DirectoryListing> list_directories(const std::string& path) {
    std::vector<DirectoryListing> listings;
    for (const std::string& dir : split_path(path)) {
        DirectoryListing l;
        l.dir = dir;
        if (DIR* d = opendir(dir.c_str())) {
            l.listed = true;
            while (dirent* e = readdir(d)) l.names.emplace_back(e->d_name);
            closedir(d);
        } else {
            struct stat st;
            l.unreadable = errno == EACCES && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        listings.push_back(std::move(l));
    }
    return listings;
}

// The directories of a path that may give the library a file: those that
// hold one (or that cannot be listed but exist), in their order.  The
// library looks in every directory of its path for each file it opens, and
// beyond the planet files it looks for the missing file of the date on
// every request; directories without its files only cost those look-ups.
// The directories are judged once per run, as the planet files' years are.
// Keeps the path whole when no directory holds a file.
std::string library_directories(const std::string& path, const std::vector<DirectoryListing>& listings) {
    std::string kept;
    for (const DirectoryListing& l : listings) {
        const bool keep = l.unreadable || std::any_of(l.names.begin(), l.names.end(), library_file_name);
        if (!keep) continue;
        if (!kept.empty()) kept += ':';
        kept += l.dir;
    }
    return kept.empty() ? path : kept;
}

void read_planet_file_years(const std::vector<DirectoryListing>& listings);

// Builds the path on the first request of a run and hands it to this
// thread's library state when it has not had it since the last reset.
void set_library_path() {
    if (path_set_generation == path_generation.load()) return;
    std::lock_guard<std::mutex> lock(path_mutex);
    if (!path_built) {
        path_of_run = build_ephemeris_path();
        const std::vector<DirectoryListing> listings = list_directories(path_of_run);
        library_path_of_run = library_directories(path_of_run, listings);
        // The planet files' years are read from the same path unless the
        // environment names another.
        const char* env = std::getenv("SE_EPHE_PATH");
        if (!(env && *env)) read_planet_file_years(listings);
        path_built = true;
    }
    swe_set_ephe_path(library_path_of_run.c_str());
    path_set_generation = path_generation.load();
    delta_t_day = NAN;
    library_files_touched = false;
}

void read_planet_file_years(const std::string& path);

// Whether the year of the UT Julian day lies within the planet files.
bool day_in_planet_files(double jd_ut) {
    if (file_spans_generation != path_set_generation) {
        const char* env = std::getenv("SE_EPHE_PATH");
        std::lock_guard<std::mutex> lock(path_mutex);
        read_planet_file_years(env && *env ? std::string(env) : path_of_run);
        file_spans = planet_spans;
        file_spans_generation = path_set_generation;
        file_span_day = NAN;
    }
    if (jd_ut != file_span_day) {
        int month, day, year;
        calendar_date(jd_ut, &month, &day, &year);
        file_span_inside = false;
        for (const auto& span : file_spans)
            if (year >= span.first && year <= span.second) file_span_inside = true;
        file_span_day = jd_ut;
    }
    return file_span_inside;
}

// Before a request for the day: a day beyond the planet files is asked of
// a fresh library state (given the path again) when this thread may have
// read a data file since its state was last fresh.  Returns whether the
// day is inside the files.
bool prepare_library_for(double jd_ut) {
    set_library_path();
    if (day_in_planet_files(jd_ut)) {
        library_files_touched = true;
        return true;
    }
    if (library_files_touched) {
        std::lock_guard<std::mutex> lock(path_mutex);
        swe_set_ephe_path(library_path_of_run.c_str());
        delta_t_day = NAN;
        library_files_touched = false;
    }
    return false;
}

// After a request for a position on a day beyond the planet files: an
// answer the library took from a data file leaves the state no longer
// fresh.  A fresh library still answers the first days past a planet
// file's years from that file (it reaches a little beyond its name's
// years).  An answer from a file carries no flag of the library's own
// theory; neither do the mean node and apogee, which come from formulas
// that read no file.
void note_request_outside(int32 ret, int body) {
    if (ret < 0 || body == SE_MEAN_NODE || body == SE_MEAN_APOG) return;
    if (!(ret & SEFLG_MOSEPH)) library_files_touched = true;
}

// After a star's request for a day beyond the planet files.  Its answer
// carries the flags asked for, not the source of the Earth's position,
// which a fresh library takes from a planet file only in the first days
// past the file's years; so the state counts as no longer fresh after a
// star's request within a year of the files.  Reading the star file itself
// changes no later answer.
void note_star_request_outside(double jd_ut) {
    int month, day, year;
    calendar_date(jd_ut, &month, &day, &year);
    for (const auto& span : file_spans)
        if (year >= span.first - 1 && year <= span.second + 1) library_files_touched = true;
}

}  // namespace

void prepare_library_request(double jd_ut) {
    prepare_library_for(jd_ut);
}

void note_library_files_read() {
    library_files_touched = true;
}

std::string ephemeris_path() {
    set_library_path();
    std::lock_guard<std::mutex> lock(path_mutex);
    return path_of_run;
}

std::string library_search_path() {
    set_library_path();
    std::lock_guard<std::mutex> lock(path_mutex);
    return library_path_of_run;
}

std::string effective_ephemeris_path() {
    const char* env = std::getenv("SE_EPHE_PATH");
    if (env && *env) return env;
    return ephemeris_path();
}

std::string find_star_file() {
    for (const std::string& dir : split_path(effective_ephemeris_path())) {
        for (const char* name : {SE_STARFILE, SE_STARFILE_OLD}) {
            std::string candidate = dir + "/" + name;
            if (file_exists(candidate)) return candidate;
        }
    }
    return "";
}

const char* star_file_name() {
    std::string found = find_star_file();
    if (found.size() >= std::strlen(SE_STARFILE_OLD) &&
        found.compare(found.size() - std::strlen(SE_STARFILE_OLD), std::string::npos,
                      SE_STARFILE_OLD) == 0)
        return SE_STARFILE_OLD;
    return SE_STARFILE;
}

int ephemeris_body(int object, int heliocentric, int true_node) {
    if (object == OBJ_SUN) return heliocentric ? SE_EARTH : SE_SUN;
    if (object >= OBJ_MOON && object <= OBJ_PLUTO) return object - 1;
    if (object == OBJ_CHIRON) return SE_CHIRON;
    if (object >= OBJ_CERES && object <= OBJ_VESTA) return object + 5;
    if (object == OBJ_NODE) return true_node ? SE_TRUE_NODE : SE_MEAN_NODE;
    if (object == OBJ_LILITH) return SE_MEAN_APOG;
    if (object >= OBJ_URANIAN_FIRST && object <= OBJ_LIBRARY_LAST) return object + 7;
    return -1;
}

int ephemeris_position(int object, double jd_ut, int heliocentric, int true_node,
                       EphemerisResult* result, int* source, Cast* notes) {
    if (source) *source = SOURCE_FORMULAS;
    int body = ephemeris_body(object, heliocentric, true_node);
    if (body < 0) return 0;
    const bool inside = prepare_library_for(jd_ut);
    double jd_et = jd_ut + delta_t(jd_ut);
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char error_text[AS_MAXCH] = "";
    int32 flags = SEFLG_SPEED | (heliocentric ? SEFLG_HELCTR : 0);
    ephemeris_calls++;
    int32 ret = swe_calc(jd_et, body, flags, xx, error_text);
    if (!inside) note_request_outside(ret, body);
    if (ret < 0 || (ret & SEFLG_MOSEPH) || error_text[0]) {
        std::string file = missing_file_in(error_text);
        if (!notes) {
        } else if (!file.empty()) {
            note_cast_message(*notes, {CastMessage::MISSING_FILE, file, "", 0});
        } else if (std::strstr(error_text, ".se1")) {
            // A data file named, found and not read.
            note_cast_message(*notes, {CastMessage::DAMAGED_FILE, error_text, "", 0});
        }
    }
    if (ret < 0) return 0;
    if (source) *source = (ret & SEFLG_MOSEPH) ? SOURCE_LIBRARY_THEORY : SOURCE_FILES;
    result->longitude = xx[0];
    result->latitude = xx[1];
    result->distance = xx[2];
    result->longitude_speed = xx[3];
    result->latitude_speed = xx[4];
    result->distance_speed = xx[5];
    return 1;
}

std::string star_lookup_designation(int star) {
    if (star < 1 || star > STAR_COUNT) return "";
    std::string designation = star_table[star - 1].designation;
    while (!designation.empty() && designation.back() == ' ') designation.pop_back();
    // Debian's star file spells these four differently.
    static const std::array<std::array<const char*, 2>, 4> respelled = {{
        {"zeRet", "ze-1Ret"},
        {"al-1Cru", "alCru"},
        {"alPis", "alPsc"},
        {"HerA*", "Apex"},
    }};
    for (const auto& pair : respelled)
        if (designation == pair[0]) return pair[1];
    return designation;
}

int ephemeris_star(int star, double jd_ut, double* longitude, double* latitude) {
    std::string designation = star_lookup_designation(star);
    if (designation.empty()) return 0;
    const bool inside = prepare_library_for(jd_ut);
    double jd_et = jd_ut + delta_t(jd_ut);
    // The library writes the star's names back into this buffer and needs
    // twice its longest name for that.
    char name[2 * SE_MAX_STNAME];
    std::snprintf(name, sizeof name, ",%s", designation.c_str());
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char error_text[AS_MAXCH] = "";
    int32 ret = swe_fixstar2(name, jd_et, SEFLG_SWIEPH, xx, error_text);
    if (!inside) note_star_request_outside(jd_ut);
    bool found = false;
    if (ret >= 0) {
        // "Traditional name,designation": the star must be the one asked for.
        const char* comma = std::strchr(name, ',');
        found = comma && designation == comma + 1;
    }
    if (!found) return 0;
    *longitude = xx[0];
    *latitude = xx[1];
    return 1;
}

namespace {

// Whether the formulas compute object k in this cast.
// Whether the Moon is needed: for itself, the node, Lilith or the Part of
// Fortune.
bool moon_needed(const std::array<int, OBJECT_COUNT>& hidden) {
    return !(hidden[OBJ_MOON] && hidden[OBJ_NODE] && hidden[OBJ_LILITH] && hidden[OBJ_FORTUNE]);
}

bool formulas_compute(const CastOptions& o, const std::array<int, OBJECT_COUNT>& hidden, int k) {
    if (k == OBJ_SUN) return !(o.bodies_alone && hidden[OBJ_SUN]);
    if (k == OBJ_MOON || k == OBJ_NODE) return moon_needed(hidden);
    if (k >= OBJ_MERCURY && k <= OBJ_VESTA) return !hidden[k];
    if (k >= OBJ_URANIAN_FIRST && k <= OBJ_URANIAN_LAST) return o.include_uranians && !hidden[k];
    return false;
}

}  // namespace

int ephemeris_request(const CastOptions& o, Cast& cast, EphemerisAnswers& pending) {
    const auto& hidden = cast.restrict;
    const double jd = julian_day_of_centuries(cast.state.centuries);
    int centre = o.center_object;
    if (centre < 0 || centre >= CORE_OBJECT_COUNT) centre = OBJ_EARTH;
    pending.centre = centre;
    pending.heliocentric = centre >= OBJ_SUN;
    pending.got.fill(false);
    pending.source.fill(SOURCE_FORMULAS);
    for (int k = OBJ_SUN; k <= OBJ_LIBRARY_LAST; k++) {
        if (is_computed_point(k)) continue;
        // The Sun and Moon are needed by other points, the centre by every
        // object around it.
        if (hidden[k] && k != centre &&
            !(k == OBJ_SUN && !o.bodies_alone) &&
            !(k == OBJ_MOON && (!o.bodies_alone || moon_needed(hidden))))
            continue;
        // The library's node and apogee are geocentric only.
        if (pending.heliocentric && (k == OBJ_NODE || k == OBJ_LILITH)) continue;
        pending.got[k] = ephemeris_position(k, jd, pending.heliocentric, o.true_node,
                                            &pending.result[k], &pending.source[k], &cast) != 0;
    }
    // Around a planet every library position is heliocentric and must be
    // moved to the centre; without the centre's own position nothing of
    // the library's can be used.
    if (centre > OBJ_SUN && !pending.got[centre]) {
        pending.got.fill(false);
        pending.source.fill(SOURCE_FORMULAS);
    }

    for (int k = 0; k < CORE_OBJECT_COUNT; k++) {
        if (!formulas_compute(o, hidden, k)) continue;
        if (k > OBJ_LIBRARY_LAST || !pending.got[k]) return 0;
    }
    return 1;
}

void ephemeris_apply(const CastOptions& o, const EphemerisAnswers& pending, Cast& cast) {
    ChartPositions& p = cast.positions;
    const int centre = pending.centre;
    const int heliocentric = pending.heliocentric;
    const double offset = cast.state.zodiac_offset_total;
    if (centre > OBJ_SUN && !pending.got[centre]) return;

    std::array<SpaceState, CORE_OBJECT_COUNT> space{};
    std::array<bool, CORE_OBJECT_COUNT> in_space{};
    for (int k = OBJ_SUN; k <= OBJ_LIBRARY_LAST; k++) {
        if (!pending.got[k]) continue;
        const EphemerisResult& r = pending.result[k];
        p.longitude[k] = normalize_degrees(offset + r.longitude);
        p.latitude[k] = r.latitude;
        p.velocity[k] = to_radians(r.longitude_speed);
        p.latitude_velocity[k] = to_radians(r.latitude_speed);
        // Space coordinates are those of the true ecliptic of date, without
        // the zodiac offset, as the formulas give them.
        space[k] = space_state_of(r);
        in_space[k] = true;
        p.space_x[k] = space[k].x;
        p.space_y[k] = space[k].y;
        p.space_z[k] = space[k].z;
    }

    if (heliocentric && pending.got[OBJ_SUN]) {
        // Object 1 was asked for as the Earth.
        copy_object_position(p, OBJ_SUN, OBJ_EARTH);
        space[OBJ_EARTH] = space[OBJ_SUN];
        in_space[OBJ_EARTH] = true;
        space[OBJ_SUN] = SpaceState{};  // the Sun is the origin
    }
    clear_object(p, heliocentric ? OBJ_SUN : OBJ_EARTH);

    if (centre <= OBJ_SUN) return;
    const SpaceState c = space[centre];
    for (int k = OBJ_EARTH; k < CORE_OBJECT_COUNT; k++) {
        if (k == centre || !in_space[k]) continue;
        double x = space[k].x - c.x, y = space[k].y - c.y, z = space[k].z - c.z;
        double vx = space[k].vx - c.vx, vy = space[k].vy - c.vy, vz = space[k].vz - c.vz;
        p.space_x[k] = x;
        p.space_y[k] = y;
        p.space_z[k] = z;
        place_object(o, cast, k, 0.0);
        double rho2 = x * x + y * y;
        double r2 = rho2 + z * z;
        if (rho2 > 0.0) {
            double rho = std::sqrt(rho2);
            p.velocity[k] = (vy * x - vx * y) / rho2;
            p.latitude_velocity[k] = (vz * rho - z * (x * vx + y * vy) / rho) / r2;
        }
    }
    clear_object(p, centre);
}

int ephemeris_source(const EphemerisAnswers& pending, int object) {
    if (object < OBJ_SUN || object > OBJ_LIBRARY_LAST || !pending.got[object]) return SOURCE_FORMULAS;
    return pending.source[object];
}

namespace {

// The years covered by the planet files (sepl_18.se1 covers 1800 to 2399,
// seplm06.se1 -600 to -1) on the library's path, as "1800 to 2399", or ""
// when there are none.
// Read once per path (searches cast again and again), guarded by
// path_mutex.

// The text and the spans for the path's listings; call with path_mutex held.
void read_planet_file_years(const std::vector<DirectoryListing>& listings) {
    if (planet_years_known) return;
    planet_years_known = true;
    std::vector<std::pair<int, int>>& spans = planet_spans;
    for (const DirectoryListing& l : listings) {
        for (const std::string& name : l.names) {
            if (name.size() != 11 || name.compare(0, 4, "sepl") != 0 || name.compare(7, 4, ".se1") != 0)
                continue;
            const char mark = name[4];
            if ((mark != '_' && mark != 'm') || !isdigit(static_cast<unsigned char>(name[5])) ||
                !isdigit(static_cast<unsigned char>(name[6])))
                continue;
            const int start = (mark == 'm' ? -1 : 1) * ((name[5] - '0') * 10 + (name[6] - '0')) * 100;
            spans.push_back({start, start + 599});
        }
    }
    std::sort(spans.begin(), spans.end());
    std::string& text = planet_years_text;
    for (size_t i = 0; i < spans.size();) {
        int first = spans[i].first, last = spans[i].second;
        for (i++; i < spans.size() && spans[i].first <= last + 1; i++) last = std::max(last, spans[i].second);
        if (!text.empty()) text += ", ";
        text += string_printf("%d to %d", first, last);
    }
}

void read_planet_file_years(const std::string& path) {
    if (!planet_years_known) read_planet_file_years(list_directories(path));
}

std::string planet_file_years() {
    const std::string path = effective_ephemeris_path();
    std::lock_guard<std::mutex> lock(path_mutex);
    read_planet_file_years(path);
    return planet_years_text;
}


// The file a library message names ("... file sepl_18.se1 is damaged ..."),
// with the directory of the search path it was found in.
std::string damaged_file_path(const std::string& text) {
    const size_t dot = text.find(".se1");
    if (dot == std::string::npos) return "";
    size_t start = dot;
    while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\'' && text[start - 1] != '/') start--;
    const std::string name = text.substr(start, dot + 4 - start);
    for (const std::string& dir : split_path(effective_ephemeris_path())) {
        const std::string candidate = dir + "/" + name;
        if (file_exists(candidate)) return candidate;
    }
    return name;
}



std::string join_names(const std::vector<int>& objects) {
    std::string text;
    for (int k : objects) text += (text.empty() ? "" : ", ") + std::string(INITIAL_OBJECT_NAME[k]);
    return text;
}

}  // namespace

bool years_in_planet_files(int first, int last) {
    const std::string path = effective_ephemeris_path();
    std::lock_guard<std::mutex> lock(path_mutex);
    read_planet_file_years(path);
    for (const auto& span : planet_spans)
        if (first >= span.first && last <= span.second) return true;
    return false;
}

int formula_position_meaningful(const OrbitTable& table, int object, double centuries) {
    const int row = orbital_element_row(object);
    if (row < 0 || (object >= OBJ_URANIAN_FIRST && object <= OBJ_URANIAN_LAST)) return 1;
    HeliocentricState state;
    if (!heliocentric_by_formula(table, object, centuries, &state)) return 1;
    const double r = std::sqrt(state.x * state.x + state.y * state.y + state.z * state.z);
    const OrbitalElements& e = table[row];
    const double a = e.semi_major_axis, ecc = std::fabs(e.eccentricity[0]);
    // A body stays between its perihelion and aphelion distances, a(1 - e)
    // and a(1 + e), give or take its perturbations; a formula answer half
    // as far again outside them is not a position.
    return std::isfinite(r) && a > 0.0 && ecc < 1.0 && r > a * (1.0 - ecc) / 1.5 &&
           r < a * (1.0 + ecc) * 1.5;
}

void report_position_sources(const CastOptions& o, const EphemerisAnswers& pending, Cast& cast) {
    const double centuries = cast.state.centuries;
    const auto& hidden = cast.restrict;
    int month, day, year;
    calendar_date(julian_day_of_centuries(centuries), &month, &day, &year);
    std::vector<int> theory, formulas, unsound;
    for (int k = OBJ_SUN; k <= OBJ_URANIAN_LAST; k++) {
        if (k >= OBJ_FORTUNE && k <= OBJ_CUSP_LAST) continue;
        if (hidden[k] && (k != OBJ_SUN || o.bodies_alone)) continue;
        if (k == OBJ_LILITH && !o.use_ephemeris) continue;  // the south node
        // Around the Sun or a planet the node and Lilith come from the
        // formulas whatever the year: the library's are geocentric only.
        const bool formulas_by_design = pending.heliocentric && (k == OBJ_NODE || k == OBJ_LILITH);
        if (o.use_ephemeris && formulas_by_design) continue;
        if (k >= OBJ_URANIAN_FIRST && !o.include_uranians) continue;
        const int source = o.use_ephemeris ? ephemeris_source(pending, k) : SOURCE_FORMULAS;
        if (source == SOURCE_LIBRARY_THEORY) theory.push_back(k);
        if (source != SOURCE_FORMULAS) continue;
        // Proserpina comes from the formulas only, files or not.
        if (k <= OBJ_LIBRARY_LAST) formulas.push_back(k);
        if (!formula_position_meaningful(o.orbital_elements, k, centuries)) unsound.push_back(k);
    }
    // A span of years (an ephemeris, a search) says so for its first year
    // beyond the files, and names each distinct set of bodies once.
    if (o.use_ephemeris && (!theory.empty() || !formulas.empty())) {
        const std::string years = planet_file_years();
        const std::string damage = cast.ephemeris_error ? cast.ephemeris_damage : std::string();
        std::string text;
        if (!damage.empty()) {
            const std::string file = damaged_file_path(damage);
            text = string_printf("The ephemeris file %s could not be read (the library said \"%s\")",
                                 file.c_str(), damage.c_str());
        } else if (years.empty()) {
            text = string_printf("No ephemeris files were found for the year %d", year);
        } else if (years_in_planet_files(year, year)) {
            text = string_printf("The ephemeris files, which cover %s, gave no position for the year %d",
                                 years.c_str(), year);
        } else {
            text = string_printf("The year %d is outside the ephemeris files, which cover %s", year, years.c_str());
        }
        if (!theory.empty())
            text += string_printf("; the library computed %s itself",
                                  formulas.empty() ? "every position" : join_names(theory).c_str());
        if (!formulas.empty())
            text += string_printf("; the built-in formulas gave %s",
                                  theory.empty() ? "every position" : join_names(formulas).c_str());
        cast.messages.push_back({CastMessage::WARNING_OF_KIND,
                                 "coverage " + join_names(theory) + "; " + join_names(formulas),
                                 text + ".", 0});
    }
    if (!unsound.empty())
        cast.messages.push_back(
            {CastMessage::WARNING_OF_KIND, "unsound " + join_names(unsound),
             string_printf("No meaningful position of %s for the year %d: %s.",
                           join_names(unsound).c_str(), year,
                           o.use_ephemeris
                               ? "neither the ephemeris library nor the built-in formulas reach that date"
                               : "the built-in formulas do not reach that date"),
             0});
}

int ephemeris_gave(const EphemerisAnswers& pending, int object) {
    if (object < OBJ_SUN || object > OBJ_LIBRARY_LAST) return 0;
    return pending.got[object] ? 1 : 0;
}

std::atomic<long> ephemeris_calls{0};

void end_thread_ephemeris() {
    if (path_set_generation >= 0) swe_close();
    path_set_generation = -1;
    delta_t_day = NAN;
    library_files_touched = false;
}

void reset_ephemeris() {
    ephemeris_calls = 0;
    std::lock_guard<std::mutex> lock(path_mutex);
    // Closing the library also drops the star list it keeps in memory, so
    // the next request reads the files of the path set then.  Other threads
    // set the path again on their next request.
    if (path_set_generation == path_generation.load()) swe_close();
    path_built = false;
    path_generation++;
    path_of_run.clear();
    library_path_of_run.clear();
    delta_t_day = NAN;
    planet_years_text.clear();
    planet_years_known = false;
    planet_spans.clear();
}

double true_obliquity(double jd_ut) {
    double x[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    char error[AS_MAXCH] = "";
    prepare_library_for(jd_ut);
    if (swe_calc_ut(jd_ut, SE_ECL_NUT, 0, x, error) < 0)
        return obliquity_of_date((jd_ut - 2415020.0) / 36525.0);
    return to_radians(x[0]);
}

std::string ephemeris_library_version() {
    char version[256] = "";
    swe_version(version);
    return version;
}
