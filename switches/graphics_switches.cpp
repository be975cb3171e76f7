// The _X family (graphics output) and the _YX graphics options.
#include "switches/graphics_switches.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "core/graphics_settings.h"
#include "switches/obscure_switches.h"
#include "switches/value_readers.h"

namespace {

GraphicsSettings& gs = graphics_settings;

bool is(const char* form, const char* code) { return std::strcmp(form, code) == 0; }

// An optional numeric argument k: taken when it is there and reads as a number.
bool optional_number(const FamilyArgs& a, int k) {
    // The count is tested first, so no argument beyond the end of the line is read.
    return a.left >= k && reads_as_number(a.arg(k), VALUE_PLAIN);
}

// Chooses one file kind and turns the other kinds off.
enum FileKind { BITMAP, POSTSCRIPT, METAFILE, SVG, PDF };
// Writes all five fields, so at most one kind is on at a time. A value of 0 turns every kind off,
// whichever kind is named.
void set_kind(FileKind kind, int value) {
    gs.bitmap_file = kind == BITMAP ? value : 0;
    gs.postscript = kind == POSTSCRIPT ? value : 0;
    gs.metafile = kind == METAFILE ? value : 0;
    gs.svg = kind == SVG ? value : 0;
    gs.pdf = kind == PDF ? value : 0;
}

// The set and toggle prefixes choose the kind, the clear prefix turns it
// off, and ':' (as in the settings file's bitmap line) leaves it.
void choose_kind(const FamilyArgs& a, FileKind kind, int value) {
    // Because set_kind clears the others too, _Xv also ends a chosen bitmap.
    if (a.clear)
        set_kind(kind, 0);
    else if (a.set || a.toggle)
        set_kind(kind, value);
}

bool kind_chosen() { return gs.bitmap_file || gs.postscript || gs.metafile || gs.svg || gs.pdf; }

// The file kinds an output name's extension chooses, in the order the error
// lists them.  A kind the program writes is added here and nowhere else.
struct KindByName {
    const char* ext;
    FileKind kind;
    // Stored in the kind's own field. For PostScript 1 and 2 differ: ps gives 1 like _Xp0, eps
    // gives 2 like _Xp.
    int value;
    char mode;  // the bitmap mode, for the bitmap kinds
};
constexpr KindByName KINDS_BY_NAME[] = {
    {"png", BITMAP, 1, 'P'}, {"svg", SVG, 1, 0},        {"bmp", BITMAP, 1, 'B'},     {"xbm", BITMAP, 1, 'N'},
    {"ps", POSTSCRIPT, 1, 0}, {"eps", POSTSCRIPT, 2, 0}, {"wmf", METAFILE, 1, 0}, {"txt", BITMAP, 1, 'A'},
    {"pdf", PDF, 1, 0},
};

// The extension of the name's last component, in lower case; empty when it
// has none (a leading dot, as in ".chart", starts no extension).
std::string extension_of(const std::string& name) {
    const size_t slash = name.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.rfind('.');
    // The dot must lie past the first character of the last component. In "a.b/chart" the dot is
    // at 1 and the component starts at 4, so there is no extension; "out/wheel.PNG" gives "png".
    if (dot == std::string::npos || dot <= start) return "";
    std::string ext;
    for (char c : name.substr(dot + 1)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Chooses the file kind that an output name's extension asks for; a name
// without an extension keeps the bitmap.  An extension of no kind written
// here is an error that lists the kinds.
bool choose_kind_by_name(const std::string& name) {
    const std::string ext = extension_of(name);
    // A name that ends in a dot also has an empty extension and gets the bitmap.
    if (ext.empty()) {
        set_kind(BITMAP, 1);
        return true;
    }
    std::string kinds;
    const size_t count = sizeof KINDS_BY_NAME / sizeof KINDS_BY_NAME[0];
    for (size_t i = 0; i < count; i++) {
        const KindByName& n = KINDS_BY_NAME[i];
        if (ext == n.ext) {
            set_kind(n.kind, n.value);
            // Only the bitmap entries carry a mode, so choosing svg or pdf leaves the last bitmap
            // mode in place.
            if (n.mode) gs.bitmap_mode = n.mode;
            return true;
        }
        // The list for the error grows while the search runs and is used only if nothing matches.
        // It reads ".png, .svg" and so on, with " or " before the last entry.
        kinds += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + "." + n.ext;
    }
    show_error(string_printf("The graphics file name '%s' has an extension of no kind the program writes: use %s, "
                             "or a name without an extension for a bitmap.",
                             name.c_str(), kinds.c_str())
                   .c_str());
    return false;
}

// _Xb and a bitmap mode letter.
int bitmap_switch(const FamilyArgs& a, const char* form) {
    char mode = form[1];
    if (mode) {
        char m = static_cast<char>(std::toupper(static_cast<unsigned char>(mode)));
        // The mode letter is accepted in either case and must be the last one. The mode is known
        // to be nonzero here, so strchr cannot match the terminator.
        if (form[2] || !std::strchr("ABCNVP", m)) {
            report_unknown(a.arg(0));
            return -1;
        }
        // Stored under every prefix, while choose_kind obeys the prefix: ":Xbn" sets mode 'N' and
        // leaves the chosen kind alone.
        gs.bitmap_mode = m;
    }
    choose_kind(a, BITMAP, 1);
    return 0;
}

// One number gives a square picture. Each size must be 0 or from 180 to 2730, and both are checked
// before either is stored.
int size_switch(const FamilyArgs& a) {
    if (too_few(a, 1, "Xw")) return -1;
    int width = a.int_arg(1, VALUE_PLAIN);
    int height = width;
    bool two = optional_number(a, 2);
    if (two) height = a.int_arg(2, VALUE_PLAIN);
    for (int v : {width, height})
        if (v != 0 && (v < 180 || v > 2730)) return range_error("Xw", v);
    gs.width = width;
    gs.height = height;
    return two ? 2 : 1;
}

int scale_switch(const FamilyArgs& a) {
    if (too_few(a, 1, "Xs")) return -1;
    int v = a.int_arg(1, VALUE_PLAIN);
    // Short and long forms mean the same: 3 becomes 300 and 300 stays, while 150 matches no step
    // and is refused.
    int scale = v < 100 ? v * 100 : v;
    if (scale != 100 && scale != 200 && scale != 300 && scale != 400) return range_error("Xs", v);
    gs.scale = scale;
    return 1;
}

int rotation_switch(const FamilyArgs& a, int sign, const char* name) {
    if (too_few(a, 1, name)) return -1;
    int object = a.int_arg(1, VALUE_OBJECT);
    if (object < 0 || object > OBJECT_LAST) return range_error(name, object);
    // The sign tells _X1 from _X2: object 5 is stored as 5 or as -5.
    gs.rotation_object = sign * object;
    return 1;
}

// _XW, _XG and _XP: the map and globe chart modes with their optional
// rotation (and the globe's tilt).
int map_switch(const FamilyArgs& a, const char* form) {
    const char letter = form[0];
    const char* name = letter == 'W' ? "XW" : letter == 'G' ? "XG" : "XP";
    // Only _XW0 and _XP0 may carry a suffix; _XG0 and _XW01 are refused.
    if (form[1] && !(form[1] == '0' && !form[2] && letter != 'G')) {
        report_unknown(a.arg(0));
        return -1;
    }
    int used = 0;
    if (optional_number(a, 1)) {
        int degrees = a.int_arg(1, VALUE_PLAIN);
        if (degrees < 0 || degrees > 359) return range_error(name, degrees);
        gs.map_rotation = degrees;
        used = 1;
        // The tilt is looked for only after a rotation, so a single number after _XG is always the
        // rotation.
        if (letter == 'G' && optional_number(a, 2)) {
            double tilt = a.real_arg(2, VALUE_PLAIN);
            if (tilt < -90 || tilt > 90) return range_error(name, tilt);
            gs.globe_tilt = tilt;
            used = 2;
        }
    }
    // The 0 forms only turn their flag on; without the 0 the flag keeps its value.
    if (form[1] == '0') {
        if (letter == 'W') gs.mollweide = 1;
        if (letter == 'P') gs.polar_alternate = 1;
    }
    // constellations_switch tests for these same numbers, so a change here must be made there too.
    graphics_state.chart_mode = letter == 'W' ? 11 : letter == 'G' ? 12 : 13;
    run_state.have_chart = 1;
    return used;
}

int constellations_switch() {
    int m = graphics_state.chart_mode;
    // In these four modes the chart stays as it is; from any other the switch moves to mode 11,
    // the one _XW chooses. The constellations flag is then inverted whatever the prefix.
    if (m != 9 && m != 11 && m != 12 && m != 13) graphics_state.chart_mode = 11;
    gs.constellations = !gs.constellations;
    window_state.redraw = 1;
    return 0;
}

int animation_switch(const FamilyArgs& a) {
    int mode = 10;
    int used = 0;
    // Unlike optional_int, this also takes a 0, which the range check then refuses instead of
    // leaving it on the line.
    if (optional_number(a, 1)) {
        mode = a.int_arg(1, VALUE_PLAIN);
        if (mode < 1 || mode > 10) return range_error("Xn", mode);
        used = 1;
    }
    gs.animation = mode;
    return used;
}

int curve_switch(const FamilyArgs& a) {
    if (too_few(a, 1, "Xa")) return -1;
    int v = a.int_arg(1, VALUE_PLAIN);
    if (v < -1 || v > 2) return range_error("Xa", v);
    gs.influence_curve = v;
    return 1;
}

// The output file switches are refused while file output is denied.
bool output_denied(const char* name) {
    // The message is shown here, so callers only return -1, which graphics_switch turns into a
    // failure that stops the line.
    if (!settings.deny_file_output) return false;
    report_not_allowed(name);
    return true;
}

struct GraphicsFlag {
    char letter;
    int GraphicsSettings::*field;
};
const GraphicsFlag GRAPHICS_FLAGS[] = {
    {'m', &GraphicsSettings::color},  {'r', &GraphicsSettings::reversed},
    {'i', &GraphicsSettings::modified_form}, {'t', &GraphicsSettings::sidebar},
    {'u', &GraphicsSettings::border}, {'l', &GraphicsSettings::labels},
    {'j', &GraphicsSettings::trails}, {'I', &GraphicsSettings::show_powers},
};

}  // namespace

// Each form is compared as a whole, so an extra letter, as in _YXGx, falls through to the unknown
// report at the end. The result is the number of arguments used, or -1 after an error.
int graphics_option_switch(const FamilyArgs& a, const char* form) {
    if (form[0] == 0) {
        // The two screen modes of older settings files: read and ignored.
        if (too_few(a, 2, "YX")) return -1;
        // Both values are counted as used; otherwise they would be run as switches.
        return 2;
    }
    if (is(form, "G")) {
        if (too_few(a, 1, "YXG")) return -1;
        int v = a.int_arg(1, VALUE_PLAIN);
        if (v < 0 || v > 2223) return range_error("YXG", v);
        gs.glyph_choice = v;
        return 1;
    }
    if (is(form, "g")) {
        if (too_few(a, 1, "YXg")) return -1;
        int v = a.int_arg(1, VALUE_PLAIN);
        if (v < 1 || v > OBJECT_LAST) return range_error("YXg", v);
        gs.grid_cells = v;
        return 1;
    }
    if (is(form, "f") || is(form, "p")) {
        const char* name = form[0] == 'f' ? "YXf" : "YXp";
        if (too_few(a, 1, name)) return -1;
        (form[0] == 'f' ? gs.use_fonts : gs.paper_orientation) = a.int_arg(1, VALUE_PLAIN);
        return 1;
    }
    if (is(form, "p0")) {
        if (too_few(a, 2, "YXp0")) return -1;
        gs.paper_width = a.real_arg(1, VALUE_PLAIN);
        gs.paper_height = a.real_arg(2, VALUE_PLAIN);
        return 2;
    }
    if (is(form, "S") || is(form, "T")) {
        // The picture style (0 automatic, 1 classic, 2 modern) and the
        // modern style's theme (0 light, 1 dark).
        const bool style = form[0] == 'S';
        const char* name = style ? "YXS" : "YXT";
        if (too_few(a, 1, name)) return -1;
        int v = a.int_arg(1, VALUE_PLAIN);
        // The upper bound depends on the form: 2 is a valid style for _YXS but is refused as a
        // theme for _YXT.
        if (v < 0 || v > (style ? 2 : 1)) return range_error(name, v);
        (style ? gs.style : gs.theme) = v;
        window_state.redraw = 1;
        return 1;
    }
    if (is(form, "c")) {
        if (too_few(a, 1, "YXc")) return -1;
        double v = a.real_arg(1, VALUE_PLAIN);
        if (v < 0.2 || v > 4.0) return range_error("YXc", v);
        gs.curve_scale = v;
        return 1;
    }
    report_unknown(a.arg(0));
    return -1;
}

int process_graphics_switch(int left, const std::string* items, int pos, int set, int clear,
                            int toggle) {
    FamilyArgs a{left, items, set, clear, toggle};
    // pos is 1 with a prefix and 0 without, so "_Xb" and "Xb" both give "b".
    const char* form = items[0].c_str() + pos + 1;
    // A bare _X has nothing to do here; graphics_switch turns the graphics mode on or off from the
    // prefix after this returns.
    if (form[0] == 0) return 0;
    for (const GraphicsFlag& f : GRAPHICS_FLAGS) {
        if (form[0] == f.letter && form[1] == 0) {
            gs.*f.field = a.flag(gs.*f.field);
            return 0;
        }
    }
    switch (form[0]) {
        case 'b':
            if (output_denied("Xb")) return -1;
            return bitmap_switch(a, form);
        case 'p':
            // Leaving the switch by break, here and in the cases below, leads to the unknown
            // report at the end of the method.
            if (form[1] && !is(form, "p0")) break;
            if (output_denied("Xp")) return -1;
            choose_kind(a, POSTSCRIPT, form[1] ? 1 : 2);
            return 0;
        case 'M':
            if (form[1] && !is(form, "M0")) break;
            if (output_denied("XM")) return -1;
            choose_kind(a, METAFILE, 1);
            // In _XM0 the prefix acts twice: =XM0 chooses the metafile and sets the font flag as
            // well.
            if (form[1]) gs.use_fonts = a.flag(gs.use_fonts);
            return 0;
        case 'v':
            if (form[1]) break;
            if (output_denied("Xv")) return -1;
            choose_kind(a, SVG, 1);
            return 0;
        case 'o':
            if (form[1]) break;
            if (output_denied("Xo")) return -1;
            if (too_few(a, 1, "Xo")) return -1;
            // A kind chosen earlier wins over the extension: =Xv and then _Xo wheel.png still
            // writes SVG. The kind comes before the name is stored, so a refused extension keeps
            // the old output name.
            if (!kind_chosen() && !choose_kind_by_name(a.arg(1))) return -1;
            graphics_state.output_name = a.arg(1);
            return 1;
        case 'w':
            if (form[1]) break;
            return size_switch(a);
        case 's':
            if (form[1]) break;
            return scale_switch(a);
        case '1':
        case '2':
            if (form[1]) break;
            return rotation_switch(a, form[0] == '1' ? 1 : -1, form[0] == '1' ? "X1" : "X2");
        case 'W':
        case 'G':
        case 'P':
            return map_switch(a, form);
        case 'F':
            if (form[1]) break;
            return constellations_switch();
        case 'n':
            if (form[1]) break;
            return animation_switch(a);
        case 'a':
            if (form[1]) break;
            return curve_switch(a);
        default:
            break;
    }
    report_unknown(items[0].c_str());
    return -1;
}
