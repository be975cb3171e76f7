// The option dialogs: calculation, less common options, chart formats and
// graphics.
#include <QCheckBox>
#include <QTimer>
#include <array>
#include <string>

#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "shell/host.h"
#include "shell/main_window.h"
#include "switches/value_readers.h"
#include "astro/records_adapter.h"
#include "shell/language.h"

namespace {

// Builds four forms from the live settings and global records, and gives each a store function
// that carries the edited values back. A store function first reads the typed fields into locals
// and returns 0 at the first one that fails, so a refused form leaves the settings untouched. Once
// the reading is done it writes the values, raises flags in window_state for a later recast or
// redraw, and returns 1. The helpers and tables at file level serve both directions, so a button's
// position or a row's index must mean the same when a form is filled and when it is stored.
QString object_text(int object) {
    // An index outside the name table falls back to the Sun, so a bad stored value still gives the
    // field a valid name.
    if (object < 0 || object > OBJECT_LAST) object = OBJ_SUN;
    return QString::fromStdString(object_name[object]);
}

QStringList object_list(int first, int last) {
    // Both ends are included; a first above last gives an empty list.
    QStringList names;
    for (int i = first; i <= last; i++) names << QString::fromStdString(object_name[i]);
    return names;
}

// An object on an angle or a rotation: 0 none, +object first choice,
// -object second choice.  The radio group `name` and the object field
// `name`_object.
void add_signed_object(DialogForm& form, const char* name, const char* title,
                       std::initializer_list<const char*> choices, int value) {
    // The sign picks the button and the magnitude picks the object: -4 selects button 2 and shows
    // object 4, while 0 selects button 0.
    form.radios(name, title, choices, value == 0 ? 0 : value > 0 ? 1 : 2);
    const std::string field = std::string(name) + "_object";
    // With no object stored the field is filled with the Sun, because read_signed_object reads
    // this field even when the first button is selected and needs a readable name there.
    form.field(field.c_str(), "Object", object_text(value == 0 ? OBJ_SUN : std::abs(value)),
               object_list(OBJ_SUN, OBJ_URANIAN_LAST));
}

// Reverses add_signed_object. It must be given the same name, since the object field's key is
// built from it in the same way. The result is written only on success.
int read_signed_object(const DialogForm& form, const char* name, const char* setting, int* value) {
    const std::string field = std::string(name) + "_object";
    int object;
    // The object is checked before the radio group is looked at, so an unreadable object refuses
    // the form even when the choice is none.
    if (!read_field_int(form, field.c_str(), VALUE_OBJECT, setting, &object) ||
        !check_range(object, 0, OBJECT_LAST, setting))
        return 0;
    // Button 1 keeps the object positive and button 2 negates it: object 4 becomes 4 or -4. Any
    // other result, including no selected button, stores 0.
    const int choice = form.radio(name);
    *value = choice == 1 ? object : choice == 2 ? -object : 0;
    return 1;
}

// The range test runs only after the text was read, so it does not look at an unset value. A value
// out of range has already been written to the caller's variable, which is why callers pass a
// local and not a setting.
int read_ranged_int(const DialogForm& form, const char* name, int kind, const char* setting,
                    int lo, int hi, int* value) {
    return read_field_int(form, name, kind, setting, value) && check_range(*value, lo, hi, setting);
}

// The same sequence as read_ranged_int for a real number, with the kind fixed to VALUE_PLAIN.
int read_ranged_real(const DialogForm& form, const char* name, const char* setting, double lo,
                     double hi, double* value) {
    return read_field_real(form, name, VALUE_PLAIN, setting, value) &&
           check_range(*value, lo, hi, setting);
}

// Accepts 0, 1, 3 to 15 and the Uranian range. Object 2 and the numbers between 15 and
// OBJ_URANIAN_FIRST are refused, although the dialog's list of centres runs through them.
int allowed_centre(int object) {
    return object == 0 || object == 1 || (object >= 3 && object <= 15) ||
           (object >= OBJ_URANIAN_FIRST && object <= OBJ_URANIAN_LAST);
}

}  // namespace

// The object on an angle is kept in one signed setting but edited as a radio group plus an object
// field, through the add_signed_object and read_signed_object pair.
DialogForm* calculation_dialog(QWidget* parent) {
    const UserSettings& s = settings;
    // The same number goes to the form and to the caption lookup, so change both together.
    auto* form = new DialogForm(212, ui_text(dialog_caption(212)), parent);
    form->open_group(nullptr, 2);
    form->field("zodiac_offset", "Zodiac offset / Ayanamsa:", number_text(s.zodiac_offset, 6),
                {"0.0", "0.883333", "2.333333", "0.983333"});
    form->field("aspect_count", "Number of aspects:", QString::number(s.aspect_count));
    form->field("harmonic", "Harmonic factor:", QString::number(s.harmonic));
    form->field("center_object", "Central planet:", object_text(s.center_object),
                object_list(0, OBJ_URANIAN_LAST));
    form->field("text_columns", "Text columns:", QString::number(s.text_columns));
    form->close_group();
    add_signed_object(*form, "object_on_angle", "Solar chart",
                      {"None", "Object on the Ascendant", "Object on the Midheaven"},
                      s.object_on_angle);
    form->check("use_ephemeris", "Use ephemeris files", s.use_ephemeris);
    form->radios("position_format", "Display format", {"Zodiac", "Hours and minutes", "360 degrees"},
                 s.position_format);
    form->check("equator_positions", "Equatorial positions", s.equator_positions);
    // The lambda captures nothing and reaches the settings through the global again, so it does
    // not depend on the local reference s, which is gone once this function returns.
    form->store = [](DialogForm& f) {
        double offset;
        int count, harmonic, centre, on_angle, columns;
        // The chain stops at the first field that fails, and the fields after it are not read in
        // that attempt.
        if (!read_ranged_real(f, "zodiac_offset", "zodiac offset", -360, 360, &offset) ||
            !read_ranged_int(f, "aspect_count", VALUE_ASPECT, "aspect count", 0, ASPECT_LAST,
                             &count) ||
            !read_ranged_int(f, "harmonic", VALUE_PLAIN, "harmonic factor", 1, 30000, &harmonic) ||
            !read_field_int(f, "center_object", VALUE_OBJECT, "central planet", &centre))
            return 0;
        // The permitted centres have gaps that a single range test cannot express, so the number
        // is tested separately. This happens before any assignment, so a refused centre changes
        // nothing.
        if (!allowed_centre(centre)) return report_invalid(centre, "central planet");
        if (!read_signed_object(f, "object_on_angle", "Solar chart planet", &on_angle) ||
            !read_ranged_int(f, "text_columns", VALUE_PLAIN, "text columns", 20, 200, &columns))
            return 0;
        // From here on nothing can fail. Add new checks above this line, or a refused form would
        // leave some settings changed and others not.
        UserSettings& s = settings;
        s.zodiac_offset = offset;
        s.aspect_count = count;
        s.harmonic = harmonic;
        s.center_object = centre;
        s.object_on_angle = on_angle;
        s.text_columns = columns;
        s.use_ephemeris = f.checked("use_ephemeris");
        // A negative result, meaning no selected button, becomes 0, the first format. Otherwise
        // the button index is the stored value, so the order of the labels fixes the meaning of
        // the setting.
        s.position_format = std::max(0, f.radio("position_format"));
        s.equator_positions = f.checked("equator_positions");
        // The menu entry is checked for any centre other than object 0, so it has to be brought in
        // line whenever the centre is stored here.
        host_set_check(40070, s.center_object != 0);
        window_state.menu_bar_redraw = 1;
        // Only a request is left here; the chart is not recomputed inside the store function.
        window_state.recast = 1;
        return 1;
    };
    return form;
}

namespace {

// One row ties a check box to the integer it edits. Filling and storing loop over the same table,
// so a new option needs only a new row and a matching array size. A size larger than the number of
// rows would leave null pointers that both loops dereference.
struct CheckSetting {
    const char* label;
    // Points at a live global, which is read when the form is built and overwritten when it is
    // stored.
    int* setting;
};

// The check boxes of the less common options, in their order (the C++
// table is the source).
const std::array<CheckSetting, 11> less_common_checks = {{
    {"Compute True &Node Instead Of Mean Node.", &settings.true_node},
    {"Display &Dates In D/M/Y Instead Of M/D/Y Format.", &settings.european_date},
    {"Display &Times In 24 Hour Instead Of am/pm Format.", &settings.european_time},
    {"Ignore Insignificant House &Cusp Aspects.", &settings.smart_cusps},
    {"Clip Text Charts At Rightmost (e.g. &80th) Column.", &settings.clip_text},
    {"&Output Chart Data Files In Old Style Format.", &settings.old_style_files},
    {"Cusp Objects Are Positions &Instead Of Angles.", &settings.cusps_as_houses},
    {"Restrict &Sign Change Events In Searches.", &settings.restrict_sign_changes},
    {"Restrict Di&rection Change Events In Searches.", &settings.restrict_direction_changes},
    {"Use Real System &Fonts In Graphic Files.", &graphics_settings.use_fonts},
    {"Show Equator instead of Horizon", &settings.horizon_extra},
}};

// These labels count from 0 while horizon_event_restrict is used from 1 to 4, hence the e - 1 in
// the dialog. Element 0 of the setting is not touched there.
const char* const horizon_event_labels[4] = {"Rising", "Zenith Crossing", "Setting",
                                             "Nadir Crossing"};

// The glyph groups: the digits of glyph_choice from the thousands down.
struct GlyphGroup {
    const char* title;
    // Button 0, stored as digit 1.
    const char* first;
    // Button 1, stored as digit 2.
    const char* second;
};
// The row index is the digit's place, so reordering the rows would attach saved digits to other
// glyphs.
const std::array<GlyphGroup, 4> glyph_groups = {{
    {"Capricorn Gyph", "American", "European"},
    {"Uranus Glyph", "Herschel's", "Astronomical"},
    {"Pluto Glyph", "Astrological", "Astronomical"},
    {"Lilith Glyph", "American", "European"},
}};

// Dividing moves the wanted digit to the units place and the remainder isolates it. For 2112,
// group 0 gives 2112 / 1000 = 2, and group 1 gives 2112 / 100 = 21, whose last digit is 1. The
// group must lie between 0 and 3.
int glyph_digit(int choice, int group) {
    const int divisors[] = {1000, 100, 10, 1};
    return choice / divisors[group] % 10;
}

// The value a radio group stores for each button, and the button of a value.
int radio_of(const int* values, int count, int value, int otherwise) {
    // The first match wins. A value that is not in the list yields the caller's fallback button,
    // so the group still opens with a selection.
    for (int i = 0; i < count; i++)
        if (values[i] == value) return i;
    return otherwise;
}

}  // namespace

// Several controls are generated from tables and named by row index, such as check0 or glyph2. The
// store function rebuilds the same names to find them, so both sides must form them alike.
DialogForm* less_common_dialog(QWidget* parent) {
    const GraphicsSettings& g = graphics_settings;
    auto* form = new DialogForm(213, ui_text(dialog_caption(213)), parent);
    form->open_group(nullptr, 2);
    for (std::size_t i = 0; i < less_common_checks.size(); i++)
        form->check(("check" + std::to_string(i)).c_str(), less_common_checks[i].label,
                    *less_common_checks[i].setting);
    form->open_group(nullptr, 4);
    for (int e = 1; e <= 4; e++)
        form->check(("horizon_event" + std::to_string(e)).c_str(), horizon_event_labels[e - 1],
                    settings.horizon_event_restrict[e]);
    form->open_group(nullptr, 1);
    form->field("grid_cells", "Number Of Cells In Graphics Aspect Grid:", QString::number(g.grid_cells));
    form->field("paper_width", "Horizontal PostScript Paper Inch Size:", number_text(g.paper_width, 2));
    form->field("paper_height", "Vertical PostScript Paper Inch Size:", number_text(g.paper_height, 2));
    form->field("solid_power", "Aspect Power to be solid:", number_text(g.solid_power, 2));
    form->field("parallel_power", "Power of Parallel", number_text(settings.parallel_power, 2));
    form->open_group(nullptr, 3);
    // Being static, the table can be used by the store lambda without a capture. Its order follows
    // the three buttons: portrait is 1, landscape is -1 and the chart's own dimensions are 0. An
    // unknown value shows the last button.
    static const int orientations[] = {1, -1, 0};
    form->radios("paper_orientation", "PostScript Paper Orientation",
                 {"&Portrait", "&Landscape", "&Based On Chart Dimensions"},
                 radio_of(orientations, 3, g.paper_orientation, 2));
    // Only digit 2 selects the second button; any other digit shows the first. A choice of 0
    // therefore opens with four first buttons and is stored as 1111.
    for (std::size_t i = 0; i < glyph_groups.size(); i++)
        form->radios(("glyph" + std::to_string(i)).c_str(), glyph_groups[i].title,
                     {glyph_groups[i].first, glyph_groups[i].second},
                     glyph_digit(g.glyph_choice, static_cast<int>(i)) == 2 ? 1 : 0);
    // The button index itself is the stored value, so inserting or moving a label would change
    // what saved settings mean.
    form->radios("interpret_kind", "Alternative Interpretation",
                 {"Off", "Only info", "Full without dispositors info",
                  "Only interpretation of planets", "Only Houses w-out dispositors",
                  "Full with dispositors info", "Only Houses with dispositors"},
                 settings.interpret_kind);
    form->close_group();
    // The numbers are read into locals first. The check boxes and radio groups have no failing
    // case, so they are read directly while storing.
    form->store = [](DialogForm& f) {
        int cells;
        double width, height, solid, parallel;
        if (!read_ranged_int(f, "grid_cells", VALUE_PLAIN, "grid cell", 1, 115, &cells) ||
            !read_field_real(f, "paper_width", VALUE_PLAIN, "paper width", &width) ||
            !read_field_real(f, "paper_height", VALUE_PLAIN, "paper height", &height) ||
            !read_field_real(f, "solid_power", VALUE_PLAIN, "solid power", &solid) ||
            !read_field_real(f, "parallel_power", VALUE_PLAIN, "parallel power", &parallel))
            return 0;
        GraphicsSettings& g = graphics_settings;
        // Writes through the row pointers, which reach both the general settings and the graphics
        // settings.
        for (std::size_t i = 0; i < less_common_checks.size(); i++)
            *less_common_checks[i].setting = f.checked(("check" + std::to_string(i)).c_str());
        for (int e = 1; e <= 4; e++)
            settings.horizon_event_restrict[e] =
                f.checked(("horizon_event" + std::to_string(e)).c_str());
        g.grid_cells = cells;
        g.paper_width = width;
        g.paper_height = height;
        g.solid_power = solid;
        settings.parallel_power = parallel;
        // The button index is translated back to its value: button 1 gives -1. With no selected
        // button the index becomes 0, which gives portrait.
        g.paper_orientation = orientations[std::max(0, f.radio("paper_orientation"))];
        // Builds the number from the thousands down, adding 2 for a second button and 1 otherwise.
        // Buttons second, first, first, second give 2, 21, 211 and then 2112, the form glyph_digit
        // takes apart.
        int choice = 0;
        for (std::size_t i = 0; i < glyph_groups.size(); i++)
            choice = choice * 10 + (f.radio(("glyph" + std::to_string(i)).c_str()) == 1 ? 2 : 1);
        g.glyph_choice = choice;
        settings.interpret_kind = std::max(0, f.radio("interpret_kind"));
        window_state.recast = 1;
        return 1;
    };
    return form;
}

namespace {

// The check boxes of the chart formats, in their order (the C++ table is
// the source).
const std::array<CheckSetting, 13> format_checks = {{
    {"Text Listing &Velocities Relative To Average Speed", &settings.velocity_relative},
    {"Text House &Wheel Reverses Object Order", &settings.wheel_reverse},
    {"Text Aspect &Grid Shows Aspect Configurations", &settings.grid_configurations},
    {"Text &Aspect List Shows Aspect Summary", &settings.aspect_summary},
    {"Text &Midpoint List Shows Midpoint Summary", &settings.midpoint_summary},
    {"Text Midpoint List Includes Aspects &To Midpoints", &settings.midpoint_aspects},
    {"Hori&zon Chart Displays With Polar Center", &settings.horizon_polar},
    {"&Sector Chart Approximated With Placidus Cusps", &settings.sectors_placidus},
    {"Text &Influence Chart Shows Sign Influences Too", &settings.influences_signs},
    {"Text Astro-Graph Shows &Latitude Crossings", &settings.astro_graph_crossings},
    {"Text &Calendar Is For Entire Year", &settings.calendar_year},
    {"Display Arabic &Part Formulas With Terms Reversed.", &settings.parts_reversed},
    {"Alternative stars restriction", &settings.star_restrict_alternate},
}};

// The fields of the chart formats with their ranges and the names of their
// warnings, in the order they are checked (the C++ table is the source).
struct FormatField {
    const char* label;
    // The key of the field in the form; it has to be unique there, as the store function finds the
    // text by it.
    const char* name;
    int* whole;      // an integer setting, or
    double* real;    // a real one, shown with 2 decimals
    // Held as doubles for both kinds of row, so one range test serves integers and reals.
    double lo, hi;
    const char* setting;
};
// Each row sets exactly one of the two pointers, and the code uses whole to tell the kinds apart.
// A row with neither would lead to a null dereference. The row count must also match the values
// array in the store function.
const std::array<FormatField, 9> format_fields = {{
    {"Text House Wheel Rows:", "wheel_rows", &settings.wheel_rows, nullptr, 1, 11, "wheel row"},
    {"Text Astro-Graph Degree Step Rate:", "astro_graph_step", &settings.astro_graph_step, nullptr,
     1, 160, "astro-graph step"},
    {"Number of Arabic Parts To Display:", "parts_count", &settings.parts_count, nullptr, 1, 177,
     "Arabic part"},
    {"Number of aspects used to allow fixed star", "star_aspects", &settings.star_aspects, nullptr,
     0, 18, "star aspects number"},
    {"Number of aspects used to allow Arabic Part", "parts_aspects", &settings.parts_aspects,
     nullptr, 0, 18, "Arabic Parts aspects number"},
    {"Number of aspects of Arabic Parts to show", "parts_aspects_shown",
     &settings.parts_aspects_shown, nullptr, 0, 18, "Arabic Parts aspects to show"},
    {"Orbs of Arabic  Parts", "parts_orb", nullptr, &settings.parts_orb, 0.2, 4.0,
     "Orbs of Arabic Parts"},
    {"Orbs of stars", "star_orb", nullptr, &settings.star_orb, 0.2, 4.0, "Orbs of stars"},
    {"Flower's scale", "curve_scale", nullptr, &graphics_settings.curve_scale, 0.2, 4.0,
     "Flower's scale"},
}};

// Listed in the order of the radio buttons, with letters stored as their character codes. The
// default order is 1 and not 0, because a mode of 0 is treated by the store function as switched
// off.
const int star_orders[] = {1, 'z', 'l', 'n', 'b', 'p'};
// Follows the same scheme as star_orders: button 3, by formula, stores the code of 'f'.
const int part_orders[] = {1, 'z', 'n', 'f'};
// The value is not the button index: Tension is button 2 but is stored as -1, and Total is button
// 3 but is stored as 2.
const int curves[] = {0, 1, -1, 2};

}  // namespace

// The check boxes and number fields come from tables, while the three radio groups translate
// between button and stored value through the arrays above.
DialogForm* formats_dialog(QWidget* parent) {
    auto* form = new DialogForm(216, ui_text(dialog_caption(216)), parent);
    form->open_group(nullptr, 2);
    for (std::size_t i = 0; i < format_checks.size(); i++)
        form->check(("check" + std::to_string(i)).c_str(), format_checks[i].label,
                    *format_checks[i].setting);
    form->open_group(nullptr, 1);
    // A set whole pointer shows the setting as an integer; otherwise the real one is shown.
    for (const FormatField& d : format_fields)
        form->field(d.name, d.label,
                    d.whole ? QString::number(*d.whole) : number_text(*d.real, 2));
    form->open_group(nullptr, 3);
    // A mode of 0 does not occur in star_orders, so the fallback shows Default while the stars are
    // off. The group for the Arabic parts behaves the same way.
    form->radios("stars_mode", "Fixed Star Ordering",
                 {"Default", "By Azimuth", "By Altitude", "By Name", "By Brightness",
                  "By Prime Vertical"},
                 radio_of(star_orders, 6, settings.stars_mode, 0));
    form->radios("parts_mode", "Arabic Part Ordering",
                 {"Default", "By Position", "By Name", "By Formula"},
                 radio_of(part_orders, 4, settings.parts_mode, 0));
    form->radios("influence_curve", "Flower", {"Off", "Harmonic", "Tension", "Total"},
                 radio_of(curves, 4, graphics_settings.influence_curve, 0));
    form->close_group();
    form->store = [](DialogForm& f) {
        // Holds the fields, by row index, until all of them have passed. Writing inside the first
        // loop would leave earlier rows changed when a later one is refused.
        std::array<double, 9> values{};
        for (std::size_t i = 0; i < format_fields.size(); i++) {
            const FormatField& d = format_fields[i];
            // Stays 0 for real rows, which is harmless because the divisor test below applies to
            // one integer row only.
            int whole = 0;
            if (d.whole) {
                if (!read_field_int(f, d.name, VALUE_PLAIN, d.setting, &whole)) return 0;
                values[i] = whole;
            } else if (!read_field_real(f, d.name, VALUE_PLAIN, d.setting, &values[i])) {
                return 0;
            }
            if (!check_range(values[i], d.lo, d.hi, d.setting)) return 0;
            // The step must divide 160 evenly: 5 passes, while 6 leaves a remainder of 4 and is
            // refused. The range test has to come first, since its lower limit of 1 keeps zero out
            // of the remainder. The pointer comparison limits the rule to this row.
            if (d.whole == &settings.astro_graph_step && 160 % whole != 0)
                return report_invalid(whole, d.setting);
        }
        // Must be taken before the loop, which overwrites the setting through its table row.
        const int velocity_before = settings.velocity_relative;
        for (std::size_t i = 0; i < format_checks.size(); i++)
            *format_checks[i].setting = f.checked(("check" + std::to_string(i)).c_str());
        if (settings.velocity_relative != velocity_before) {
            // The menu entry shows the opposite of the setting: it is checked when velocities are
            // not relative to the average.
            host_set_check(40067, !settings.velocity_relative);
            window_state.menu_bar_redraw = 1;
        }
        for (std::size_t i = 0; i < format_fields.size(); i++) {
            const FormatField& d = format_fields[i];
            // The cast loses nothing, because the value of such a row was read as an int.
            if (d.whole)
                *d.whole = static_cast<int>(values[i]);
            else
                *d.real = values[i];
        }
        // The order is stored only while the stars are already on. With a mode of 0 the choice is
        // dropped, so accepting this dialog does not switch them on. The next line does the same
        // for the Arabic parts.
        if (settings.stars_mode) settings.stars_mode = star_orders[std::max(0, f.radio("stars_mode"))];
        if (settings.parts_mode) settings.parts_mode = part_orders[std::max(0, f.radio("parts_mode"))];
        // Needs no such test, since Off is one of the buttons and is stored as 0.
        graphics_settings.influence_curve = curves[std::max(0, f.radio("influence_curve"))];
        window_state.recast = 1;
        return 1;
    };
    return form;
}

// The values come from two records: the chart's own in graphics_settings, and the animation delay
// and the redraw switch in window_state.
DialogForm* graphics_dialog(QWidget* parent) {
    const GraphicsSettings& g = graphics_settings;
    auto* form = new DialogForm(217, ui_text(dialog_caption(217)), parent);
    form->open_group(nullptr, 2);
    form->field("width", "Horizontal chart size:", QString::number(g.width));
    form->field("height", "Vertical chart size:", QString::number(g.height));
    form->field("map_rotation", "Horizontal map rotation:", QString::number(g.map_rotation));
    form->field("globe_tilt", "Globe vertical tilt:", number_text(g.globe_tilt, 2));
    form->field("timer_period", "Animation delay:", QString::number(window_state.timer_period));
    form->close_group();
    add_signed_object(*form, "rotation_object", "Chart rotation",
                      {"None", "Object at the left", "Object at the top"}, g.rotation_object);
    form->check("mollweide", "&World Map In Mollewide Projection", g.mollweide);
    form->check("no_redraw", "Do not update the screen automatically", window_state.no_redraw);
    form->store = [](DialogForm& f) {
        int width, height, rotation, delay, object;
        double tilt;
        // A size of 0 is accepted as a special value outside the range; any other size is tested
        // against 180 to 2730. So 0 and 600 pass, while 100 is refused.
        auto size_ok = [](int v, const char* setting) {
            return v == 0 || check_range(v, 180, 2730, setting);
        };
        // Each size is tested directly after it is read, and the short circuit keeps an unread
        // variable from being tested.
        if (!read_field_int(f, "width", VALUE_PLAIN, "horizontal size", &width) ||
            !size_ok(width, "horizontal size") ||
            !read_field_int(f, "height", VALUE_PLAIN, "vertical size", &height) ||
            !size_ok(height, "vertical size") ||
            !read_ranged_int(f, "map_rotation", VALUE_PLAIN, "horizontal rotation", 0, 359,
                             &rotation) ||
            !read_ranged_real(f, "globe_tilt", "vertical tilt", -90, 90, &tilt) ||
            !read_ranged_int(f, "timer_period", VALUE_PLAIN, "animation delay", 1, 32000, &delay) ||
            !read_signed_object(f, "rotation_object", "rotation planet", &object))
            return 0;
        GraphicsSettings& g = graphics_settings;
        WindowState& w = window_state;
        // Both comparisons need the old values, so they have to stand before the assignments.
        const bool resized = width != g.width || height != g.height;
        const bool retimed = delay != w.timer_period;
        g.width = width;
        g.height = height;
        g.map_rotation = rotation;
        g.globe_tilt = tilt;
        w.timer_period = delay;
        g.rotation_object = object;
        g.mollweide = f.checked("mollweide");
        w.no_redraw = f.checked("no_redraw");
        // Comes after the new width and height are in place, because the window is sized around
        // the chart. It is skipped when the size is unchanged or the window is not tied to the
        // chart.
        if (resized && w.window_resizes_chart) host_size_window_to_chart();
        // Starting an active QTimer again restarts it with the new interval. A stopped timer is
        // left alone, so changing the delay does not begin an animation; the new period is kept in
        // window_state.
        if (retimed && main_window && main_window->animation_timer().isActive())
            main_window->animation_timer().start(delay);
        // A redraw is requested here, not a recast as in the other three dialogs.
        w.redraw = 1;
        // Accepting the form also switches to the graphic chart, even if a text chart was showing.
        settings.graphics = 1;
        return 1;
    };
    return form;
}
