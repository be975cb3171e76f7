// Writes the default settings file.  Every flag line carries '=' or '_', so
// reading the file back sets each flag to its saved value whatever it was;
// every number is written so that it reads back equal.
#include "switches/settings_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <string>

#include "astro/sidereal_modes.h"
#include "core/file_writer.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/graphics_settings.h"

namespace {

// Any nonzero value counts as set, so a setting that holds a level such as 3 is written as a plain
// '=' and its size is not kept.
char flag_char(int flag) { return flag ? '=' : '_'; }

// A number in the layout's format when that reads back equal, otherwise
// with as many decimals as it takes, right-aligned in the same width and
// always apart from the value before it.
std::string exact(const char* format, double value) {
    // The layout's own format is tried first, since most columns are laid out for it. With " %.1f"
    // the value 2.5 becomes " 2.5"; strtod skips the blank and gives 2.5 again, so that text is
    // kept. The comparison is deliberately exact: a tolerance would let a rounded value through.
    std::string s = string_printf(format, value);
    if (std::strtod(s.c_str(), nullptr) == value) return s;
    std::string precise;
    // Decimals are added one at a time so that the shortest text that reads back equal wins. For
    // 8.27 under "%.1f" the first try was "8.3"; one decimal gives "8.3" again, two give "8.27"
    // and the loop stops. If no try matches, the text with 17 decimals is the one used.
    for (int decimals = 1; decimals <= 17; decimals++) {
        precise = string_printf("%.*f", decimals, value);
        if (std::strtod(precise.c_str(), nullptr) == value) break;
    }
    // A format has a column to keep if it starts with a blank (" %.1f") or has a width digit right
    // after the percent sign ("%4.0f", "%6.3f"). A bare "%.1f" or "%.0f" stands alone in its line
    // and gets no filling. A new format with a flag such as '-' after the percent sign would not
    // be recognised as having a width.
    const bool has_width = format[0] == ' ' || (format[1] >= '0' && format[1] <= '9');
    if (!has_width) return precise;
    // A text that fills or exceeds the column gets one blank in front, or it would run into the
    // value before it. Under "%4.0f" 12.25 first gives "  12", four characters; "12.25" has five,
    // so " 12.25" is returned. The shorter "7.5" falls through to the next line and becomes "
    // 7.5".
    if (precise.size() >= s.size()) return " " + precise;
    return std::string(s.size() - precise.size(), ' ') + precise;
}

// A value followed by blanks up to `width` (at least one), so that the
// comment after it stays in its column.
std::string padded(const std::string& value, size_t width) {
    // The size is compared before subtracting because both are unsigned: a value longer than the
    // width would otherwise wrap to a huge count of blanks. "0" with width 14 gets 13 blanks.
    return value + std::string(value.size() < width ? width - value.size() : 1, ' ');
}

// A packed hours.minutes value: whole hours as they are, others with their
// minutes.
std::string packed_text(double value) {
    // The cast drops the fraction, so equality means a whole number: 1 is written "1", while 0.3
    // (thirty minutes) is written "0.30" and keeps both minute digits.
    return value == static_cast<long>(value) ? string_printf("%.0f", value) : exact("%.2f", value);
}

// A thin layer over a stream it does not own. write_settings_file opens and finishes the file, so
// a Writer must not be used after that.
struct Writer {
    FILE* f;
    void text(const char* s) { fputs(s, f); }
    void text(const std::string& s) { fputs(s.c_str(), f); }
    // The attribute lets the compiler check arguments against the format. The numbers are 2 and 3,
    // not 1 and 2, because the hidden object pointer counts as the first parameter.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        vfprintf(f, format, args);
        va_end(args);
    }
    // The values of a table from `first` to `last`, each in `format`.
    void values(const char* format, const double* table, int first, int last) {
        // Both ends are included and the index is the table's own, so a range from 1 leaves slot 0
        // out. Nothing is put between the values here; a blank or a wide enough column has to come
        // from the format.
        for (int i = first; i <= last; i++) text(exact(format, table[i]));
    }
    void colours(const int* table, int first, int last) {
        for (int i = first; i <= last; i++) printf(" %d", table[i]);
    }
    void flags(const int* table, int first, int last) {
        // Here the blank follows each digit, while colours() puts it in front. Text written before
        // flags() must therefore end in a blank of its own.
        for (int i = first; i <= last; i++) text(table[i] ? "1 " : "0 ");
    }
};

// One restriction table in its four groups.
void write_restrictions(Writer& w, const char* name, const int* table) {
    // The bounds serve twice, as the numbers printed in the switch and as the range of the loop,
    // so the count of flags on a line agrees with its heading. Together the groups cover 1 to 41;
    // object 0 is not written.
    struct Group {
        int first, last;
        const char* comment;
    } groups[] = {
        {1, 10, "     ; Planets\n"},
        {11, 20, "     ; Minor planets\n"},
        {21, 32, " ; House cusps\n"},
        {33, 41, "       ; Uranians\n\n"},
    };
    for (const Group& g : groups) {
        std::string head = string_printf("-%s %d %d", name, g.first, g.last);
        // Lines up the flags of the three tables: "-YR 1 10" gets five blanks and "-YRT 11 20"
        // three. resize would also cut a longer heading, so a name that takes the heading past 13
        // characters needs a larger number here.
        head.resize(13, ' ');
        w.text(head);
        w.flags(table, g.first, g.last);
        w.text(g.comment);
    }
}

// A line of one integer or flag option: the format takes the value (for a
// flag, its prefix character), the comment follows.
struct ValueLine {
    // Must agree with `flag`: %c when it is true, %d when it is false. The format reaches
    // string_printf through a variable, so the compiler cannot check this.
    const char* format;
    int UserSettings::*field;
    bool flag;
    const char* comment;
};

// The order here is the order in the file. Each comment text carries its own line end, and the
// last one also the blank lines that close the section, so a new entry belongs before it.
const ValueLine GENERAL_LINES[] = {
    {"-A %d    ", &UserSettings::aspect_count, false,
     "; Number of aspects         [Change \"5\" to desired number      ]\n"},
    {"-c %d    ", &UserSettings::house_system, false,
     "; House system              [Change \"0\" to desired system      ]\n"},
    {"%ck      ", &UserSettings::ansi_level, true,
     "; Ansi color text           [\"=k\" is color, \"_k\" is normal     ]\n"},
    {":d %d   ", &UserSettings::day_divisions, false,
     "; Searching divisions       [Change \"12\" to desired divisions  ]\n"},
    {"%cb0     ", &UserSettings::show_seconds, true,
     "; Print zodiac seconds      [\"_b0\" to minute, \"=b0\" to second  ]\n"},
    {"%cb      ", &UserSettings::use_ephemeris, true,
     "; Use ephemeris files       [\"=b\" uses them, \"_b\" doesn't      ]\n"},
    {"%cC      ", &UserSettings::include_cusps, true,
     "; Show house cusp objects   [\"_C\" hides them, \"=C\" shows them  ]\n"},
    {":w %d    ", &UserSettings::wheel_rows, false,
     "; Wheel chart text rows     [Change \"4\" to desired wheel rows  ]\n"},
    {":I %d   ", &UserSettings::text_columns, false,
     "; Text screen columns       [Change \"80\" to desired columns    ]\n"},
    {"-YQ %d  ", &UserSettings::scroll_limit, false,
     "; Text screen scroll limit  [Change \"24\" or set to \"0\" for none]\n"},
    {"%cYd     ", &UserSettings::european_date, true,
     "; European date format      [\"_Yd\" is MDY, \"=Yd\" is DMY        ]\n"},
    {"%cYt     ", &UserSettings::european_time, true,
     "; European time format      [\"_Yt\" is AM/PM, \"=Yt\" is 24 hour  ]\n"},
    {"%cYC     ", &UserSettings::smart_cusps, true,
     "; Smart cusp displays       [\"=YC\" is smart, \"_YC\" is normal   ]\n"},
    {"%cY8     ", &UserSettings::clip_text, true,
     "; Clip text to end of line  [\"=Y8\" clips, \"_Y8\" doesn't clip   ]\n\n\n"},
};

// The flag lines of the extended options: prefix, then the text.
struct FlagLine {
    int UserSettings::*field;
    // Starts with the switch's letters, without a prefix character, because write_flag_line puts
    // '=' or '_' directly before it.
    const char* text;
};

void write_value_line(Writer& w, const ValueLine& line) {
    // The dot binds tighter than .*, so this reads settings.*(line.field): the line names the
    // member and the global settings supply the value.
    const int value = settings.*line.field;
    w.text(line.flag ? string_printf(line.format, flag_char(value)) : string_printf(line.format, value));
    w.text(line.comment);
}

void write_flag_line(Writer& w, const FlagLine& line) {
    w.printf("%c", flag_char(settings.*line.field));
    w.text(line.text);
}

void write_general(Writer& w) {
    w.printf("@0308  ; %s (%s) default settings file %s\n\n", PROGRAM_NAME, PROGRAM_VERSION,
             SETTINGS_FILE_NAME);
    w.text("-z0 " + padded(packed_text(settings.default_daylight), 14));
    w.text("; Default Daylight time setting   [0 standard, 1 daylight]\n");
    w.printf("-z %s          ", format_zone(-settings.default_zone));
    w.text("; Default time zone               [hours before GMT      ]\n");
    // special_chars is a shared setting, changed to 3 just for formatting the coordinates and put
    // back straight after. An exit added between the two assignments would leave the user's own
    // choice overwritten.
    const int special = settings.special_chars;
    settings.special_chars = 3;
    w.printf("-zl %s  ", format_location(settings.default_longitude, settings.default_latitude));
    settings.special_chars = special;
    w.text("; Default longitude and latitude\n\n");
    w.printf("-Yz %ld   ", settings.clock_offset);
    // The "now" line is written commented out, as its comment says: read
    // back active, it would replace the chart with the current moment.
    w.text("; Time minute addition to be used when \"now\" charts are off.\n;-n");
    // Finishes the line that the ";-n" at the end of the text before has begun.
    w.text("     ; Uncomment this line to start with the chart for \"now\".\n\n");
    w.printf("%cs      ", flag_char(settings.sidereal));
    w.text("; Zodiac selection          [\"_s\" is tropical, \"=s\" is sidereal]\n");
    // A mode of 0 or more is a named zodiac; a negative one means that the plain offset applies.
    // Both share the :s switch, so just one of the two lines is written. Mode 1 gives ":s m1",
    // with the m telling it from an offset of 1.
    if (settings.sidereal_mode >= 0) {
        // A named zodiac of the library, by its number, which reads back
        // whatever the spelling of its name.
        w.text(":s " + padded(string_printf("m%d", settings.sidereal_mode), 5));
        w.text("; Zodiac: " + sidereal_mode_name(settings.sidereal_mode) +
               "   [a named sidereal zodiac, or a number for an offset]\n");
    } else {
        // An offset of 1.5 would be rounded to "2" by "%.0f", so exact() turns it into "1.5";
        // padded() then adds two blanks to reach the comment column.
        w.text(":s " + padded(exact("%.0f", settings.zodiac_offset), 5));
        w.text("; Zodiac offset value       [Change \"0\" to desired offset      ]\n");
    }
    for (const ValueLine& line : GENERAL_LINES) write_value_line(w, line);
}

void write_extended(Writer& w) {
    w.text("; SWITCHES, NOT SUPPORTED BY ORIGINAL ORRERIUM:\n\n");
    write_flag_line(w, {&UserSettings::star_restrict_alternate,
                        "YU       ; Stars alternat. restriction. \"=YU\" alternat., \"_YU\" original.\n"});
    // exact() returns a temporary string, which lives until the end of this whole statement, so
    // its c_str() stays valid during the call. Keeping that pointer in a variable for a later
    // statement would leave it dangling.
    w.printf("-YUo %s  ; Orbs of fixed stars. Default 1.2 deg.\n", exact("%.1f", settings.star_orb).c_str());
    w.printf("-YUa %d    ; Number of star aspects taked into acconunt. Default 1.\n", settings.star_aspects);
    w.printf("-YUb1 %d   ; Stars colours (magnitude less than 1.0). Default 9 (red).\n",
             settings.star_colour_bright);
    w.printf("-YUb2 %d   ; Stars colours (magnitude between 1.0 and 2.0). Default 3 (orange).\n",
             settings.star_colour_medium);
    w.printf("-YUb3 %d   ; Stars colours (magnitude over .02). Default 1 (maroon).\n",
             settings.star_colour_faint);
    w.printf("-YPo %s  ; Orbs of Arabic Parts. Default 1.0 deg.\n", exact("%.1f", settings.parts_orb).c_str());
    if (settings.parts_aspects != 0) {
        w.printf("-YPa %d    ; Number of Arabic Parts apects taked into account. Default 1.\n",
                 settings.parts_aspects);
        w.printf("-YPs %d    ; Number of Arabic Parts aspects showed. Default 5.\n",
                 settings.parts_aspects_shown);
    }
    static const FlagLine SHOWN_BY_DEFAULT[] = {
        {&UserSettings::aspects_applying, "YSa      ; Aspects showed by default as applying-separating.\n"},
        {&UserSettings::influences_signs, "YSj      ; Influence text chart shows by default more info.\n"},
        {&UserSettings::aspect_summary, "YSs      ; Aspect listing shows by default also aspect summary.\n"},
    };
    for (const FlagLine& line : SHOWN_BY_DEFAULT) write_flag_line(w, line);
    w.printf("-YOc %s  ; Temporary decreasing of orbs in comparison charts.\n",
             exact("%.1f", settings.comparison_orb_divisor).c_str());
    w.text("          ; Default 2.5 times.\n");
    w.printf("-YOp %s  ; Temporary decreasing of orbs with parallel aspects.\n",
             exact("%.1f", settings.parallel_orb_divisor).c_str());
    w.text("          ; Default 6.0 times.\n");
    w.printf("-YOP %s ; Power of parallels relatively to conjunctions.\n",
             exact("%.2f", settings.parallel_power).c_str());
    w.text("          ; Default 0.25\n");
    write_flag_line(w, {&UserSettings::circumpolar_flip,
                        "YH       ; Circumpolar flip of MC. \"=YH\" flips,\"_YH\" doesn't.\n"});
    write_flag_line(w, {&UserSettings::month_alternate,
                        "Ym       ; Month alternat. format. \"=Ym\" alternat., \"_Ym\" original.\n\n\n"});
}

struct Row {
    // Closes the row before (its comment and line end) and then opens this one's switch. Rows
    // therefore cannot be moved or inserted on their own: the comment for a row's values stands in
    // the lead of the next.
    const char* lead;
    const char* format;
    const double* table;
    int first, last;
};

void write_tables(Writer& w) {
    w.text("; DEFAULT RESTRICTIONS:\n\n");
    write_restrictions(w, "YR", restrict.data());
    w.text("; DEFAULT TRANSIT RESTRICTIONS:\n\n");
    write_restrictions(w, "YRT", restrict_transit.data());
    w.text("; DEFAULT PROGRESSION RESTRICTIONS (FOR DUAL CHARTS ONLY):\n\n");
    write_restrictions(w, "YRP", restrict_progression.data());
    w.printf("-YR0 %s%s ; Restrict sign, direction changes\n\n\n",
             settings.restrict_sign_changes ? "1 " : "0 ",
             settings.restrict_direction_changes ? "1 " : "0 ");

    // Each row: the text before the values, the table and its range.
    const std::array<double, 4>& dignity = dignity_influence;
    // The range is typed twice, in the lead and as the last two numbers, and nothing compares
    // them; change both together. "-YAm 11 20" goes with 11, 20. The final row has no range in its
    // switch and starts at slot 0, with four values.
    const Row rows[] = {
        {"; DEFAULT ASPECT ORBS:\n\n-YAo 1 5    ", " %.1f", aspect_orb.data(), 1, 5},
        {"          ; Major aspects\n-YAo 6 11   ", " %.1f", aspect_orb.data(), 6, 11},
        {"      ; Minor aspects\n-YAo 12 18  ", " %.1f", aspect_orb.data(), 12, 18},
        {"  ; Obscure aspects\n\n; DEFAULT MAX PLANET ASPECT ORBS:\n\n-YAm 1 10   ", "%4.0f", object_max_orb.data(), 1, 10},
        {"\n-YAm 11 20  ", "%4.0f", object_max_orb.data(), 11, 20},
        {"\n-YAm 21 32  ", "%4.0f", object_max_orb.data(), 21, 32},
        {"\n-YAm 33 41  ", "%4.0f", object_max_orb.data(), 33, 41},
        {"\n\n; DEFAULT PLANET ASPECT ORB ADDITIONS:\n\n-YAd 1 10   ", " %.1f", object_orb_add.data(), 1, 10},
        {"\n-YAd 11 20  ", " %.1f", object_orb_add.data(), 11, 20},
        {"\n-YAd 21 32  ", " %.1f", object_orb_add.data(), 21, 32},
        {"\n\n\n; DEFAULT INFLUENCES:\n\n-Yj 1 10   ", " %.0f", object_influence.data(), 1, 10},
        {"        ; Planets\n-Yj 11 20  ", " %.0f", object_influence.data(), 11, 20},
        {"                  ; Minor planets\n-Yj 21 32  ", " %.0f", object_influence.data(), 21, 32},
        {"          ; Cusp objects\n-Yj 33 41  ", " %.0f", object_influence.data(), 33, 41},
        {"                    ; Uranians\n\n-YjC 1 12  ", " %.0f", house_influence.data(), 1, 12},
        {"  ; Houses\n\n-YjA 1 5   ", "%6.3f", aspect_influence.data(), 1, 5},
        {"              ; Major aspects\n-YjA 6 11  ", "%6.3f", aspect_influence.data(), 6, 11},
        {"        ; Minor aspects\n-YjA 12 18 ", "%6.3f", aspect_influence.data(), 12, 18},
        {"  ; Obscure aspects\n\n; DEFAULT TRANSIT INFLUENCES:\n\n-YjT 1 10   ", " %.0f", transit_influence.data(), 1, 10},
        {"  ; Planets\n-YjT 11 20  ", " %.0f", transit_influence.data(), 11, 20},
        {"   ; Minor planets\n-YjT 33 41  ", " %.0f", transit_influence.data(), 33, 41},
        {"  ; Uranians\n\n-Yj0", " %.0f", dignity.data(), 0, 3},
    };
    for (const Row& row : rows) {
        w.text(row.lead);
        w.values(row.format, row.table, row.first, row.last);
    }
    // The last row has no successor whose lead could close it, so its comment and line end are
    // written here.
    w.text(" ; In ruling sign, exalted sign, ruling house, exalted house.\n\n\n");

    // The colour lines chain in the same way as the rows above: each text ends one line and starts
    // the next switch, without a trailing blank, since colours() puts one before each number.
    w.text("; DEFAULT COLORS:\n\n-YkC");
    w.colours(element_colours.data(), 0, 3);
    w.text("                 ; Element colors\n-YkA 1 18 ");
    w.colours(aspect_colours.data(), 1, 18);
    w.text("  ; Aspect colors\n-Yk0 1 7  ");
    w.colours(rainbow_colours.data(), 1, 7);
    w.text("    ; Rainbow colors\n-Yk  0 8  ");
    w.colours(main_colours.data(), 0, 8);
    w.text("  ; Main colors\n\n\n");
}

void write_graphics(Writer& w) {
    const GraphicsSettings& g = graphics_settings;
    w.text("; GRAPHICS DEFAULTS:\n\n");
    w.printf("%cX              ", flag_char(settings.graphics));
    w.text("; Graphics chart flag [\"_X\" is text, \"=X\" is graphics]\n");
    // The side bar that the graphics pass adds to wheels is not saved.
    int mode = graphics_state.chart_mode;
    // These conditions have to match those under which the bar is added to the width. With the bar
    // in place a width of 640 is saved as 480; without it 640 stays 640. Saving the wider figure
    // would make the bar part of the base width when the file is read. A width of 0 or less is
    // written unchanged.
    bool side_bar = (mode == 1 || mode == 2 || mode == 6) && g.sidebar && !settings.velocity_relative;
    int width = side_bar && g.width > 0 ? g.width - 160 : g.width;
    w.printf(":Xw %d %d     ", width, g.height);
    w.text("; Default X and Y resolution\n");
    // The type is the last letter of the switch itself and is written in lower case: 'B' (66) plus
    // 32 is 'b' (98). A value outside 'A' to 'Z' goes through unchanged.
    char mode_letter = static_cast<char>(g.bitmap_mode >= 'A' && g.bitmap_mode <= 'Z' ? g.bitmap_mode + 32 : g.bitmap_mode);
    w.printf(":Xb%c            ", mode_letter);
    w.text("; Bitmap file type\n");
    w.printf(":YXG %d       ", g.glyph_choice);
    w.text("; Glyph selections\n");
    w.printf(":YXg %d         ", g.grid_cells);
    w.text("; Aspect grid cells\n");
    w.printf(":YXf %d          ", g.use_fonts);
    w.text("; Use actual fonts\n");
    w.printf(":YXS %d          ", g.style);
    w.text("; Picture style [0 modern files, 1 classic, 2 modern]\n");
    w.printf(":YXT %d          ", g.theme);
    w.text("; Modern style theme [0 light, 1 dark]\n");
    w.printf(":YXp %d          ", g.paper_orientation);
    w.text("; PostScript paper orientation\n");
    w.printf(":YXp0 %s %s  ", exact("%.1f", g.paper_width).c_str(), exact("%.1f", g.paper_height).c_str());
    w.text("; PostScript paper X and Y inch sizes\n");
    // Fixed text with no setting behind it, so these two numbers are the same in each file
    // written.
    w.text(":YX -1 16       ; PC hi-res and lo-res graphics modes\n\n");
    w.printf("; %s\n", SETTINGS_FILE_NAME);
}

}  // namespace

int write_settings_file(const char* name) {
    // Checked before the file is opened, so that a refusal leaves an existing settings file
    // untouched.
    if (settings.deny_file_output) return 0;
    FileWrite file;
    if (!open_file_write(file, name, false)) return 0;
    Writer w{file.stream};
    write_general(w);
    write_extended(w);
    write_tables(w);
    write_graphics(w);
    // The result of finishing the file is the result of the whole save. Once the file is open,
    // every path must come through here; the four writers return nothing and have no early way out
    // of this function.
    return finish_file_write(file);
}
