#include "switches/chart_files.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/file_writer.h"
#include "core/file_search.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "switches/chart_values.h"
#include "switches/command_line.h"

int command_file_depth = 0;

void reset_chart_files() { command_file_depth = 0; }

namespace {

// The written /zi line stays within this many characters, the line length
// of the command-file format.
constexpr size_t LINE_LIMIT = 255;
// The old forms are a few hundred bytes; anything far larger is not one.
constexpr size_t OLD_FORM_SIZE_LIMIT = 1 << 20;
// A line of a command file longer than this is an error, not read: no
// switch line is anywhere near it, and a huge one would only fill memory.
constexpr size_t LINE_LENGTH_LIMIT = 1 << 20;
// Numbers in old-form positions files are degrees, minutes and sign
// numbers; anything beyond this is damage, not a position.
constexpr double OLD_POSITION_LIMIT = 100000.0;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// ---------------------------------------------------------------------------
// Small numeric helpers.

double reduce_degrees(double x) {
    x = std::fmod(finite_or_zero(x), 360.0);
    if (x < 0) x += 360.0;
    if (x >= 360.0) x = 0.0;
    return x;
}

// A packed value cut to whole minutes, so that "%.2f" never rounds the
// minutes up to 60.
double whole_minutes(double packed) {
    double a = std::fabs(finite_or_zero(packed));
    double cut = std::floor(a * 100.0 + 1e-6) / 100.0;
    return packed < 0 ? -cut : cut;
}

// ---------------------------------------------------------------------------
// Text helpers.

// The three-letter form of an object's name, as the positions files use it.
std::string short_object_name(int object) {
    std::string name = object_name[object].substr(0, 3);
    while (name.size() < 3) name += '_';
    for (char& c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"') c = '_';
    return name;
}

// A name or place as it can stand between the double quotes of a /zi line:
// no control characters and no double quotes, and no longer than `limit`
// bytes (cut at a character boundary).
std::string quotable(const std::string& text, size_t limit) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 && c != '\t') continue;
        out += c == '"' ? '\'' : ch;
    }
    if (out.size() > limit) {
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) cut--;
        out.resize(cut);
    }
    return out;
}

// The /zi line of a chart, kept within the line limit of the readers.
void write_name_line(FILE* f, const ChartInfo& chart) {
    // "/zi", two blanks and four quotes take 9 of the 255 characters.
    constexpr size_t ROOM = LINE_LIMIT - 9;
    std::string name = quotable(chart.name, ROOM);
    std::string place = quotable(chart.location, ROOM);
    if (name.size() + place.size() > ROOM) {
        size_t half = ROOM / 2;
        if (name.size() > half && place.size() > half) {
            name = quotable(name, half);
            place = quotable(place, ROOM - name.size());
        } else if (name.size() > half) {
            name = quotable(name, ROOM - place.size());
        } else {
            place = quotable(place, ROOM - name.size());
        }
    }
    fprintf(f, "%czi \"%s\" \"%s\"\n", '/', name.c_str(), place.c_str());
}

// ---------------------------------------------------------------------------
// Command files.

// Reads the next line of a command file.  Line ends (and anything else below
// a blank but the tab) before the line are skipped; any other character
// below a blank ends the line, so a form feed between two switches makes
// two lines.  Returns 0 at the end of the file, 1 for a line and 2 for a
// line longer than LINE_LENGTH_LIMIT, which is skipped to its end unread.
struct LineReader {
    FILE* file;
    int line_number = 0;  // of the line last returned, counting from 1
    int next_line_number = 1;

    static bool ends_line(int c) { return c < 32 && c != '\t'; }

    int next(std::string& line) {
        line.clear();
        int c = getc(file);
        while (c != EOF && ends_line(c)) {
            if (c == '\n') next_line_number++;
            c = getc(file);
        }
        if (c == EOF) return 0;
        line_number = next_line_number;
        bool too_long = false;
        while (c != EOF && !ends_line(c)) {
            if (line.size() < LINE_LENGTH_LIMIT)
                line += static_cast<char>(c);
            else
                too_long = true;
            c = getc(file);
        }
        if (c == '\n') next_line_number++;
        if (too_long) line.clear();
        return too_long ? 2 : 1;
    }
};

// How the lines of a command file are run.  Every file is data unless the
// user named it on a command line as a trusted command file; what the file
// itself says (its first line) never changes that.
enum StreamPower {
    AS_DATA,  // chart_file_mode: no file output, commands, exit or denials
    TRUSTED,  // the full power of the user's own command line
};

// Skips a byte-order mark at the start of a file.
void skip_byte_order_mark(FILE* f) {
    unsigned char mark[3];
    size_t n = fread(mark, 1, 3, f);
    if (n == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
    rewind(f);
}

// Names the file and its line in every message shown while it is read.
struct MessagePlace {
    explicit MessagePlace(const char* name) { begin_file_messages(name); }
    ~MessagePlace() { end_file_messages(); }
};

// Runs the lines of an open command file.  Lines run as data are processed
// with chart_file_mode on: the switch processor refuses what could write
// files, run commands, end the program or deny the user's own later
// switches.  Every message names the file and the line.  Returns 1 when
// every line succeeded.  With `keep_going`, a line stopped by an error does
// not stop the file: the later lines still run.
int run_command_stream(FILE* f, const char* name, StreamPower power, bool keep_going = false) {
    int first = getc(f);
    if (first != '@') {
        show_warning(string_printf("The command file '%s' is not in any valid format (character %d).",
                                   name, first)
                         .c_str());
        return 0;
    }
    ungetc(first, f);
    if (command_file_depth >= COMMAND_FILE_DEPTH_LIMIT) {
        show_error(string_printf("Command files are nested more than %d deep; '%s' is not read.",
                                 COMMAND_FILE_DEPTH_LIMIT, name)
                       .c_str());
        return 0;
    }

    command_file_depth++;
    ScopedSetting<int> mode(chart_file_mode, power == AS_DATA ? 1 : chart_file_mode);
    MessagePlace place(name);
    LineReader reader{f};
    std::string line;
    std::vector<std::string> items;
    int result = 1;
    for (;;) {
        const int got = reader.next(line);
        if (got == 0) break;
        set_file_message_line(reader.line_number);
        if (got == 2) {
            show_error(string_printf("The line is longer than %zu bytes and is not read.", LINE_LENGTH_LIMIT)
                           .c_str());
            result = 0;
            if (!keep_going) break;
            continue;
        }
        split_line(line.c_str(), items);
        // A refused switch (-1) does not stop the file.
        if (process_switches(items) == 0) {
            result = 0;
            if (!keep_going) break;
        }
    }
    command_file_depth--;
    return result;
}

// Reads a command-form chart file into `chart`.  The switches of the file
// write chart_current (and a positions file the cast positions); all of it
// is put back when the read fails.
int read_switch_chart(FILE* f, const char* name, ChartInfo& chart, StreamPower power) {
    const ChartInfo saved_current = chart_current;
    const ChartPositions saved_positions = chart_positions;
    const CastState saved_cast = cast_state;
    chart_current = chart;
    int ok = run_command_stream(f, name, power);
    if (ok) {
        chart = chart_current;
    } else {
        chart_positions = saved_positions;
        cast_state = saved_cast;
    }
    chart_current = saved_current;
    return ok;
}

// ---------------------------------------------------------------------------
// The old forms: plain numbers, free format.

// Reads a whole small file.  Returns 0 when it is too large to be an old form.
int read_small_file(FILE* f, std::string& text) {
    return read_whole_file(f, text, OLD_FORM_SIZE_LIMIT);
}

struct TokenReader {
    const std::string& text;
    size_t pos = 0;

    static bool is_space(unsigned char c) { return c <= ' '; }

    // The next word (any run of characters above a blank); false at the end.
    bool word(std::string& out) {
        while (pos < text.size() && is_space(static_cast<unsigned char>(text[pos]))) pos++;
        if (pos >= text.size()) return false;
        size_t start = pos;
        while (pos < text.size() && !is_space(static_cast<unsigned char>(text[pos]))) pos++;
        out.assign(text, start, pos - start);
        return true;
    }

    // The next word read whole by `parse` (a strtod-like call); false at
    // the end, on trailing characters or when out of range.
    template <typename T, typename Parse>
    bool number(T& out, Parse parse) {
        std::string w;
        if (!word(w)) return false;
        const char* s = w.c_str();
        char* end = nullptr;
        errno = 0;
        out = parse(s, &end);
        return end != s && *end == 0 && errno != ERANGE;
    }

    bool real(double& out) {
        return number(out, [](const char* s, char** end) { return strtod(s, end); });
    }

    bool integer(long& out) {
        return number(out, [](const char* s, char** end) { return strtol(s, end, 10); });
    }

    void skip_line() {
        while (pos < text.size() && text[pos] != '\n') pos++;
    }

    // The first character of the next line that is not blank, or 0.
    char peek_line_start() {
        skip_line();
        while (pos < text.size() && is_space(static_cast<unsigned char>(text[pos]))) pos++;
        return pos < text.size() ? text[pos] : 0;
    }
};

// The file being read is named by the message's place.
void report_damaged(const char* kind) {
    show_warning(string_printf("The %s file is incomplete or damaged.", kind).c_str());
}

// Old-form chart info: month, day, year, time, zone (minus the daylight
// offset), longitude and latitude.
int read_old_chart_info(FILE* f, ChartInfo& chart) {
    std::string text;
    if (!read_small_file(f, text)) {
        report_damaged("old style chart info");
        return 0;
    }
    TokenReader in{text};
    long month, day, year;
    double time, zone, longitude, latitude;
    if (!in.integer(month) || !in.integer(day) || !in.integer(year) || !in.real(time) ||
        !in.real(zone) || !in.real(longitude) || !in.real(latitude)) {
        report_damaged("old style chart info");
        return 0;
    }
    bool ok = month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= -YEAR_LIMIT &&
              year <= YEAR_LIMIT &&
              valid_date(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year)) &&
              valid_time(time) && valid_offset(zone) && valid_longitude(longitude) &&
              valid_latitude(latitude);
    if (!ok) {
        show_warning("Values in old style chart info file are out of range.");
        return 0;
    }
    chart.month = static_cast<int>(month);
    chart.day = static_cast<int>(day);
    chart.year = static_cast<int>(year);
    chart.time = time;
    chart.daylight = 0.0;
    chart.zone = zone;
    chart.longitude = longitude;
    chart.latitude = latitude;
    return 1;
}

// The objects of an old-form positions file, in file order.
constexpr int OLD_POSITION_OBJECTS[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                        11, 12, 13, 14, 15, 16, 18, 30, 21, 19};

bool old_value_ok(double x) { return std::isfinite(x) && std::fabs(x) <= OLD_POSITION_LIMIT; }

// A longitude line: a name word and three numbers (degree within the sign,
// sign number, minutes).  0 when it is missing or damaged, -1 when a number
// is out of range.
int read_old_longitude(TokenReader& in, double& longitude) {
    std::string word;
    double degree, sign, minutes;
    if (!in.word(word) || !in.real(degree) || !in.real(sign) || !in.real(minutes)) return 0;
    if (!old_value_ok(degree) || !old_value_ok(sign) || !old_value_ok(minutes)) return -1;
    longitude = reduce_degrees((sign - 1.0) * 30.0 + minutes / 60.0 + degree);
    return 1;
}

// A latitude line: "[D]:" or "[R]:" and two numbers (whole degrees and the
// remaining minutes, both negative in the south).
int read_old_latitude(TokenReader& in, double& latitude, double& velocity) {
    std::string word;
    double degrees, minutes;
    if (!in.word(word) || !in.real(degrees) || !in.real(minutes)) return 0;
    if (!old_value_ok(degrees) || !old_value_ok(minutes)) return -1;
    latitude = degrees + minutes / 60.0;
    // A latitude above 180 is a southern one written as a whole turn less.
    if (latitude > 180.0) latitude -= 360.0;
    if (latitude < -90.0 || latitude > 90.0) return -1;
    char mark = word.size() >= 2 && word[0] == '[' ? word[1] : word[0];
    velocity = (mark == 'D' ? 1.0 : -1.0) / DEGREES_PER_RADIAN;
    return 1;
}

// Old-form positions: the chart gets no time and place (month -1) and the
// positions of the file.
int read_old_positions(FILE* f, ChartInfo& chart, ChartPositions& positions) {
    const char* kind = "old style positions";
    std::string text;
    if (!read_small_file(f, text)) {
        report_damaged(kind);
        return 0;
    }
    TokenReader in{text};
    int got = 1;
    auto read_object = [&](int object) {
        if (got != 1) return;
        got = read_old_longitude(in, positions.longitude[object]);
        if (got == 1)
            got = read_old_latitude(in, positions.latitude[object], positions.velocity[object]);
    };
    for (int object : OLD_POSITION_OBJECTS) read_object(object);
    if (got == 1 && in.peek_line_start() != 'H')
        for (int object = OBJ_URANIAN_FIRST; object <= OBJ_URANIAN_LAST; object++) read_object(object);
    for (int i = 1; i <= 6 && got == 1; i++) {
        got = read_old_longitude(in, positions.cusp[i]);
        positions.cusp[i + 6] = reduce_degrees(positions.cusp[i] + 180.0);
    }
    if (got == 0) {
        report_damaged(kind);
        return 0;
    }
    if (got < 0) {
        show_warning("Values in old style positions file are out of range.");
        return 0;
    }

    // The cusp objects take the cusps; the angles read with the planets go
    // back to their places.
    const double ascendant = positions.longitude[OBJ_ASCENDANT];
    const double midheaven = positions.longitude[OBJ_MIDHEAVEN];
    for (int i = 1; i <= 12; i++) positions.longitude[OBJ_ASCENDANT - 1 + i] = positions.cusp[i];
    positions.longitude[OBJ_ASCENDANT] = ascendant;
    positions.longitude[OBJ_MIDHEAVEN] = midheaven;
    positions.longitude[OBJ_DESCENDANT] = reduce_degrees(ascendant + 180.0);
    positions.longitude[OBJ_NADIR] = reduce_degrees(midheaven + 180.0);
    chart.month = -1;
    return 1;
}

// ---------------------------------------------------------------------------
// Writers.

std::string negative_time_text(double packed) {
    double a = std::fabs(whole_minutes(packed));
    int hours = whole(a);
    return string_printf("-%d:%02d", hours, whole((a - hours) * 100.0 + 0.5));
}

void write_chart_info(FILE* f, const ChartInfo& c) {
    fprintf(f, "@0102  ; %s chart info.\n", PROGRAM_NAME);
    // Files hold plain characters whatever the display uses.
    ScopedSetting<int> plain(settings.special_chars, 0);
    // A clock reading cannot carry a time before midnight of the date (the
    // time reader takes -1.30 as such), so those are written as numbers.
    std::string time = c.time < 0.0 ? negative_time_text(c.time) : format_time(c.time);
    // The daylight offset reads back through the same reader as a zone, so
    // it is written negated as the zone is.
    std::string daylight = c.daylight == 0.0   ? "ST"
                           : c.daylight == 1.0 ? "DT"
                                               : format_zone(-c.daylight);
    std::string zone = format_zone(-c.zone);
    std::string place = format_location(c.longitude, c.latitude);
    const char* month = month_name[c.month];
    fprintf(f, "%cqb %c%c%c %d %d %s %s %s %s\n", '/', month[0], month[1], month[2], c.day, c.year,
            time.c_str(), daylight.c_str(), zone.c_str(), place.c_str());
    write_name_line(f, c);
}

void write_old_chart_info(FILE* f, const ChartInfo& c) {
    double zone = c.daylight == 0.0 ? c.zone : decimal_to_packed(packed_to_decimal(c.zone) - packed_to_decimal(c.daylight));
    fprintf(f, "%d\n%d\n%d\n%.2f\n%.2f\n%.2f\n%.2f\n", c.month, c.day, c.year, whole_minutes(c.time),
            whole_minutes(zone), whole_minutes(c.longitude), whole_minutes(c.latitude));
}

// The longitude written for an object: cusp objects 4..9 come from the cusps.
double written_longitude(int object) {
    if (object >= OBJ_NADIR && object <= OBJ_ASCENDANT + 8)
        return reduce_degrees(chart_positions.cusp[object - OBJ_ASCENDANT + 1]);
    return reduce_degrees(chart_positions.longitude[object]);
}

struct ZodiacParts {
    int degree;  // within the sign
    int sign;    // 1..12
    double minutes;
};

ZodiacParts zodiac_parts(double longitude) {
    ZodiacParts p;
    int sign_index = whole(longitude / 30.0);
    if (sign_index > 11) sign_index = 11;
    double within = longitude - 30.0 * sign_index;
    p.sign = sign_index + 1;
    p.degree = whole(within);
    p.minutes = (within - p.degree) * 60.0;
    return p;
}

double object_distance(int object) {
    if (object > OBJ_URANIAN_LAST) return 999.0;
    if (object == OBJ_MOON && !settings.use_ephemeris) return 0.0026;
    double x = chart_positions.space_x[object], y = chart_positions.space_y[object],
           z = chart_positions.space_z[object];
    return finite_or_zero(std::sqrt(x * x + y * y + z * z));
}

// A number in its column width with nine decimals, and always a blank before
// it: a number too wide for its column must not run into the field before.
std::string positions_field(double value, int width) {
    std::string text = string_printf("%*.9f", width, value);
    if (text[0] != ' ') text.insert(0, 1, ' ');
    return text;
}

void write_positions(FILE* f, const ChartInfo& c) {
    fprintf(f, "@0203  ; %s chart positions.\n", PROGRAM_NAME);
    write_name_line(f, c);
    for (int i = 1; i <= OBJECT_LAST; i++) {
        bool cusp = is_cusp_object(i);
        if (restrict[i] && !cusp) continue;
        std::string object = i <= OBJ_URANIAN_LAST ? short_object_name(i) : string_printf("%3d", i);
        ZodiacParts p = zodiac_parts(written_longitude(i));
        const char* sign = sign_name[p.sign];
        double latitude = std::fmax(-90.0, std::fmin(90.0, finite_or_zero(chart_positions.latitude[i])));
        int latitude_degrees = whole(latitude);
        double latitude_minutes = (std::fabs(latitude) - std::abs(latitude_degrees)) * 60.0;
        // Latitudes just south of the ecliptic keep their sign in "-0".
        std::string degrees_text = latitude < 0 && latitude_degrees == 0
                                       ? std::string("  -0")
                                       : string_printf("%4d", latitude_degrees);
        double speed = finite_or_zero(chart_positions.velocity[i] * DEGREES_PER_RADIAN);
        fprintf(f, "%cYF %s:%3d %c%c%c%s,%s%s,%s%s\n", '/', object.c_str(), p.degree, sign[0],
                sign[1], sign[2], positions_field(p.minutes, 13).c_str(), degrees_text.c_str(),
                positions_field(latitude_minutes, 13).c_str(), positions_field(speed, 14).c_str(),
                positions_field(object_distance(i), 14).c_str());
    }
}

void write_old_positions(FILE* f) {
    std::vector<int> objects(std::begin(OLD_POSITION_OBJECTS), std::end(OLD_POSITION_OBJECTS));
    if (settings.include_uranians)
        for (int i = OBJ_URANIAN_FIRST; i <= OBJ_URANIAN_LAST; i++) objects.push_back(i);
    for (int i : objects) {
        std::string name = short_object_name(i);
        ZodiacParts p = zodiac_parts(reduce_degrees(chart_positions.longitude[i]));
        fprintf(f, "%c%c%c: %2d %2d %10.7f\n", name[0], name[1], name[2], p.degree, p.sign, p.minutes);
        double latitude = std::fmax(-90.0, std::fmin(90.0, finite_or_zero(chart_positions.latitude[i])));
        int degrees = whole(latitude);
        fprintf(f, "[%c]: %3d %12.8f\n", chart_positions.velocity[i] >= 0.0 ? 'D' : 'R', degrees,
                (latitude - degrees) * 60.0);
    }
    for (int i = 1; i <= 6; i++) {
        ZodiacParts p = zodiac_parts(reduce_degrees(chart_positions.cusp[i]));
        fprintf(f, "H_%c: %2d %2d %10.7f\n", 'a' + i - 1, p.degree, p.sign, p.minutes);
    }
}

ChartInfo* slot_record(int slot) {
    switch (slot) {
        case 1: return &chart_current;
        case 2: return &chart_slot2;
        case 3: return &chart_slot3;
        case 4: return &chart_slot4;
        default: return nullptr;
    }
}

}  // namespace

int read_chart_file(const char* name, int slot) { return read_chart_file_as(name, slot, 0); }

// The most a chart file read from standard input may hold.
constexpr size_t PIPED_CHART_LIMIT = 16 << 20;

int read_chart_file_as(const char* name, int slot, int trusted) {
    ChartInfo* target = slot_record(slot);
    if (!name || !target) return 0;
    ChartInfo chart = *target;

    if (strcmp(name, "nul") == 0) {
        run_state.have_chart = 1;
        return 1;
    }
    if (strcmp(name, "set") == 0) {
        *target = chart_set;
        run_state.have_chart = 1;
        return 1;
    }
    if (strcmp(name, "now") == 0) {
        *target = now_chart();
        run_state.have_chart = 1;
        return 1;
    }

    // "-" on the user's own command line reads the chart from standard
    // input, as data like any chart file; inside a file read as data it is
    // only a file name, so that no file can take the program's input.
    const bool from_stdin = strcmp(name, "-") == 0 && !chart_file_mode;
    struct stat st;
    if (!from_stdin && stat(name, &st) == 0 && S_ISDIR(st.st_mode)) {
        show_error(string_printf("File '%s' is a directory, not a chart file.", name).c_str());
        return 0;
    }
    // Standard input is read whole first, since the reader rewinds.
    std::string piped;
    if (from_stdin && !read_whole_file(stdin, piped, PIPED_CHART_LIMIT)) {
        show_error("The chart file on standard input is too large.");
        return 0;
    }
    if (from_stdin) piped += '\n';  // fmemopen wants a buffer that is not empty
    std::string path = "standard input";
    FILE* f = from_stdin ? fmemopen(piped.data(), piped.size() - 1, "r") : open_data_file(name, 1, &path);
    if (!f) return 0;
    // What is wrong with the file's content names the file found.
    MessagePlace place(path.c_str());
    skip_byte_order_mark(f);
    int first = getc(f);
    if (first != EOF) ungetc(first, f);

    int ok = 0;
    if (first == '@') {
        ok = read_switch_chart(f, path.c_str(), chart, trusted ? TRUSTED : AS_DATA);
    } else if (first >= '0' && first <= '9') {
        ok = read_old_chart_info(f, chart);
    } else if (first == 'S') {
        ChartPositions positions = chart_positions;
        ok = read_old_positions(f, chart, positions);
        if (ok) {
            chart_positions = positions;
            cast_state.midheaven = positions.longitude[OBJ_MIDHEAVEN];
            cast_state.ascendant = positions.longitude[OBJ_ASCENDANT];
        }
    } else {
        show_warning(
            string_printf("The chart info file is not in any valid format (character %d).", first)
                .c_str());
    }
    fclose(f);
    if (!ok) return 0;
    *target = chart;
    run_state.have_chart = 1;
    return 1;
}

int read_command_file(const char* name, int silent, bool keep_going) {
    std::string path;
    FILE* f = open_data_file(name, silent ? 0 : 1, &path);
    if (!f) return 0;
    skip_byte_order_mark(f);
    // Messages name the file found (the settings file in the user's
    // directory, say), not only the name it was looked for by.
    int ok = run_command_stream(f, path.c_str(), AS_DATA, keep_going);
    fclose(f);
    return ok;
}

int write_chart_file() {
    if (settings.deny_file_output) return 0;
    const char* name = run_state.chart_file_name.c_str();
    const bool positions = settings.write_positions_file != 0;
    // Checked before the file is opened, so that an existing file is not
    // emptied for nothing.
    if (!positions && (chart_main.month < 1 || chart_main.month > 12)) {
        show_error("Can't output chart with no time/space to file.");
        return 0;
    }
    // Written beside the target and renamed over it only when complete, so
    // a failed write never loses the file that was there.
    FileWrite w;
    if (!open_file_write(w, name, false)) return 0;
    FILE* f = w.stream;
    if (positions) {
        if (settings.old_style_files)
            write_old_positions(f);
        else
            write_positions(f, chart_main);
    } else {
        if (settings.old_style_files)
            write_old_chart_info(f, chart_main);
        else
            write_chart_info(f, chart_main);
    }
    return finish_file_write(w);
}
