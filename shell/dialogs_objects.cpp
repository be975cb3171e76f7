// The dialogs of aspects, objects and restrictions.
#include <QCheckBox>
#include <QLabel>
#include <array>
#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "shell/host.h"
#include "switches/value_readers.h"
#include "shell/language.h"

namespace {

// Builds the dialogs for aspects, objects and restrictions, whose controls form long numbered
// series. name_of joins a stem and an index into a control name, and the same index selects the
// array element, so filling, bulk buttons and storing all meet through it. Numeric columns are
// read into copies of the global arrays and assigned back only once all of them have passed. The
// restriction dialogs also keep the group options and their menu marks in step with the boxes.
std::string name_of(const char* stem, int i) { return stem + std::to_string(i); }

// Sets the check boxes stem first..last: 1 checks, 0 clears, -1 inverts.
void set_boxes(DialogForm& form, const char* stem, int first, int last, int how) {
    for (int i = first; i <= last; i++) {
        std::string n = name_of(stem, i);
        // Inverting works box by box: a mixed selection stays mixed, with the checked and
        // unchecked ones exchanged.
        form.set_checked(n.c_str(), how < 0 ? !form.checked(n.c_str()) : how);
    }
}

// Reads the fields stem first..last as reals into out; with a range, the
// first value outside lo..hi is reported and 0 returned.
template <std::size_t N>
int read_column(const DialogForm& form, const char* stem, int first, int last, const char* setting,
                std::array<double, N>& out, bool ranged, double lo = 0, double hi = 0) {
    for (int i = first; i <= last; i++) {
        std::string n = name_of(stem, i);
        // Values land in out as they are read, so after a refusal out is partly changed. Callers
        // therefore pass a copy, not the global array.
        if (!read_field_real(form, n.c_str(), VALUE_PLAIN, setting, &out[i])) return 0;
        if (ranged && !check_range(out[i], lo, hi, setting)) return 0;
    }
    return 1;
}

}  // namespace

DialogForm* aspects_dialog(QWidget* parent) {
    auto* form = new DialogForm(207, ui_text(dialog_caption(207)), parent);
    // Five columns take the box, name, orb, angle and influence of an aspect, and the five
    // headings fill the first row exactly. Adding a control per aspect means changing the column
    // count and the headings too.
    form->open_group(nullptr, 5);
    for (const char* head : {"", "", "Orb", "Angle", "Influence"}) form->note(head);
    for (int a = 1; a <= ASPECT_LAST; a++) {
        // aspect_count is the highest aspect in use, so the boxes start checked for those beyond
        // it: with a count of 5, from aspect 6 on.
        form->check(name_of("restrict", a).c_str(), "", a > settings.aspect_count);
        form->note(QString::fromStdString(aspect_name[a]));
        form->field(name_of("orb", a).c_str(), nullptr, number_text(aspect_orb[a], 2));
        form->field(name_of("angle", a).c_str(), nullptr, number_text(aspect_angle[a], 6));
        form->field(name_of("influence", a).c_str(), nullptr, number_text(aspect_influence[a], 3));
    }
    form->open_group(nullptr, 1);
    form->field("comparison_divisor", "Decrease comparison chart's orbs",
                number_text(settings.comparison_orb_divisor, 5));
    form->field("parallel_divisor", "Decrease parallel's orbs",
                number_text(settings.parallel_orb_divisor, 5));
    form->open_group(nullptr, 3);
    // Inverts aspects 1 to 5 and leaves the others, so a second press undoes the first; the two
    // buttons after it set a fixed state instead.
    form->button("套用主要的", [form] { set_boxes(*form, "restrict", 1, 5, -1); });
    form->button("限制全部", [form] { set_boxes(*form, "restrict", 1, ASPECT_LAST, 1); });
    form->button("不限制全部", [form] { set_boxes(*form, "restrict", 1, ASPECT_LAST, 0); });
    form->close_group();
    form->store = [](DialogForm& f) {
        double comparison, parallel;
        // The positive lower bound refuses zero and negative divisors. The read comes first in the
        // condition because comparison has no value until it succeeds.
        if (!read_field_real(f, "comparison_divisor", VALUE_PLAIN, "Comparison orbs decreasing",
                             &comparison) ||
            !check_range(comparison, 1.7453e-9, 1000, "Comparison orbs decreasing"))
            return 0;
        if (!read_field_real(f, "parallel_divisor", VALUE_PLAIN, "Parallels orbs decreasing",
                             &parallel) ||
            !check_range(parallel, 1.7453e-9, 1000, "Parallels orbs decreasing"))
            return 0;
        // The divisors are kept even when an orb or angle is refused below.
        settings.comparison_orb_divisor = comparison;
        settings.parallel_orb_divisor = parallel;
        // Copies of the current tables, so element 0, which has no field, keeps its value when the
        // arrays are assigned back.
        std::array<double, ASPECT_LAST + 1> orbs = aspect_orb, angles = aspect_angle,
                                            influences = aspect_influence;
        // The columns are checked one after the other, orbs first, and the first refusal ends the
        // step before any of the three tables is replaced.
        if (!read_column(f, "orb", 1, ASPECT_LAST, "orb", orbs, true, -360, 360) ||
            !read_column(f, "angle", 1, ASPECT_LAST, "angle", angles, true, -360, 360) ||
            !read_column(f, "influence", 1, ASPECT_LAST, "influence", influences, false))
            return 0;
        aspect_orb = orbs;
        aspect_angle = angles;
        aspect_influence = influences;
        int count = 0;
        // Ends as the highest unchecked aspect, or 0 when all are checked. With 3 and everything
        // from 7 up checked, the count is 6.
        for (int a = 1; a <= ASPECT_LAST; a++)
            if (!f.checked(name_of("restrict", a).c_str())) count = a;
        settings.aspect_count = count;
        // The count can cut off only the tail, so a checked aspect below it is marked by an orb of
        // -180 instead; in the same example that is aspect 3. This must follow the assignment of
        // aspect_orb, which would otherwise overwrite the mark.
        for (int a = 1; a < count; a++)
            if (f.checked(name_of("restrict", a).c_str())) aspect_orb[a] = -180.0;
        window_state.redraw = 1;
        return 1;
    };
    return form;
}

DialogForm* objects_dialog(int number, QWidget* parent) {
    auto* form = new DialogForm(number, ui_text(dialog_caption(number)), parent);
    // One builder serves two ranges: 208 takes the Sun up to the East Point, and any other number
    // the cusps through the Uranians. create_dialog passes only 208 and 209.
    const int first = number == 208 ? OBJ_SUN : OBJ_CUSP_FIRST;
    const int last = number == 208 ? OBJ_EAST_POINT : OBJ_URANIAN_LAST;
    form->open_group(nullptr, 4);
    for (const char* head : {"", "Max Orb", "Add", "Influence"}) form->note(head);
    for (int i = first; i <= last; i++) {
        form->note(QString::fromStdString(object_name[i]));
        form->field(name_of("max_orb", i).c_str(), nullptr, number_text(object_max_orb[i], 2));
        form->field(name_of("orb_add", i).c_str(), nullptr, number_text(object_orb_add[i], 1));
        form->field(name_of("influence", i).c_str(), nullptr, number_text(object_influence[i], 2));
    }
    form->close_group();
    // The range is captured by value, as this runs long after the builder has returned.
    form->store = [first, last](DialogForm& f) {
        // Starting from full copies matters here: the dialog shows only first..last, and the
        // objects outside that range must come through unchanged.
        std::array<double, CORE_OBJECT_COUNT> max_orb = object_max_orb, orb_add = object_orb_add,
                                             influence = object_influence;
        if (!read_column(f, "max_orb", first, last, "max orb", max_orb, true, -360, 360) ||
            !read_column(f, "orb_add", first, last, "orb addition", orb_add, true, -360, 360) ||
            !read_column(f, "influence", first, last, "influence", influence, false))
            return 0;
        object_max_orb = max_orb;
        object_orb_add = orb_add;
        object_influence = influence;
        window_state.redraw = 1;
        return 1;
    };
    return form;
}

namespace {

// Switches a group option off when every object of the group is hidden in
// both the natal and the transit sets, and on when any shows in either,
// with its menu mark.
void keep_group_option(int& option, int first, int last, int command) {
    bool all_hidden = true;
    // One object visible in either set is enough to keep the group on; it counts as hidden only
    // when both sets restrict it.
    for (int i = first; i <= last; i++)
        if (!restrict[i] || !restrict_transit[i]) all_hidden = false;
    if (option && all_hidden) {
        option = 0;
    } else if (!option && !all_hidden) {
        option = 1;
    } else {
        // Option and boxes already agree, so neither the menu mark nor the menu bar is touched,
        // and an option value other than 1 is kept.
        return;
    }
    host_set_check(command, option);
    window_state.menu_bar_redraw = 1;
}

// Box i takes the value of set[i + offset], so offset bridges a box numbering that differs from
// the object numbering. Only the boxes change; nothing is stored.
void set_boxes_from(DialogForm& form, const char* stem, int first, int last,
                    const std::array<int, OBJECT_COUNT>& set, int offset) {
    for (int i = first; i <= last; i++)
        form.set_checked(name_of(stem, i).c_str(), set[i + offset]);
}

}  // namespace

DialogForm* restrictions_dialog(QWidget* parent) {
    // The menu command that opened the dialog decides which set is edited, so last_command must
    // still hold it when this runs. Any command but the two tested here edits the natal set.
    const int command = window_state.last_command;
    const int variant = command == 40192 ? 1 : command == 40239 ? 2 : 0;
    std::array<int, OBJECT_COUNT>* const sets[] = {&restrict, &restrict_transit,
                                                   &restrict_progression};
    std::array<int, OBJECT_COUNT>* set = sets[variant];
    // The source for the copy button: the natal set copies from the transit set, the other two
    // copy from the natal set.
    const std::array<int, OBJECT_COUNT>* other = variant == 0 ? &restrict_transit : &restrict;
    auto* form = new DialogForm(210, ui_text(dialog_caption(210, variant)), parent);
    form->open_group(nullptr, 4);
    for (int i = 1; i <= OBJ_URANIAN_LAST; i++)
        form->check(name_of("object", i).c_str(), object_name[i].c_str(), (*set)[i]);
    form->open_group(nullptr, 3);
    form->button("限制全部", [form] { set_boxes(*form, "object", 1, OBJ_URANIAN_LAST, 1); });
    form->button("不限制全部", [form] { set_boxes(*form, "object", 1, OBJ_URANIAN_LAST, 0); });
    // This button and the next two invert their own range, so each can be pressed again to undo
    // it.
    form->button("套用次要的", [form] { set_boxes(*form, "object", OBJ_CHIRON, OBJ_EAST_POINT, -1); });
    form->button("套用宮頭", [form] { set_boxes(*form, "object", OBJ_CUSP_FIRST, OBJ_CUSP_LAST, -1); });
    form->button("套用似星體",
                 [form] { set_boxes(*form, "object", OBJ_URANIAN_FIRST, OBJ_URANIAN_LAST, -1); });
    // Copies the other set as it is stored at the moment of the press, replacing all the boxes,
    // including changes made by hand.
    form->button("從其他的限制設定拷貝",
                 [form, other] { set_boxes_from(*form, "object", 1, OBJ_URANIAN_LAST, *other, 0); });
    form->close_group();
    // set points at one of the global arrays, not into the local table of pointers, so it stays
    // valid after the builder returns.
    form->store = [set](DialogForm& f) {
        for (int i = 1; i <= OBJ_URANIAN_LAST; i++) (*set)[i] = f.checked(name_of("object", i).c_str());
        // Both calls must follow the loop, since they read the restriction sets just written. They
        // look at the natal and transit sets only, so an edit of the progression set does not by
        // itself switch a group.
        keep_group_option(settings.include_cusps, OBJ_CUSP_FIRST, OBJ_CUSP_LAST, 40189);
        keep_group_option(settings.include_uranians, OBJ_URANIAN_FIRST, OBJ_URANIAN_LAST, 40193);
        window_state.recast = 1;
        return 1;
    };
    return form;
}

DialogForm* star_restrictions_dialog(QWidget* parent) {
    auto* form = new DialogForm(211, ui_text(dialog_caption(211)), parent);
    form->open_group(nullptr, 6);
    // Star boxes count from 1 while the stars sit further up in the object arrays: box 1 belongs
    // to OBJ_STAR_FIRST and box 3 to OBJ_STAR_FIRST + 2. The store step uses the same shift.
    for (int s = 1; s <= STAR_COUNT; s++)
        form->check(name_of("star", s).c_str(), object_name[OBJ_STAR_FIRST + s - 1].c_str(),
                    restrict[OBJ_STAR_FIRST + s - 1]);
    form->open_group(nullptr, 2);
    form->button("限制全部", [form] { set_boxes(*form, "star", 1, STAR_COUNT, 1); });
    form->button("不限制全部", [form] { set_boxes(*form, "star", 1, STAR_COUNT, 0); });
    form->close_group();
    form->store = [](DialogForm& f) {
        // Stays true only if every star is restricted; one unchecked box clears it.
        bool all = true;
        for (int s = 1; s <= STAR_COUNT; s++) {
            restrict[OBJ_STAR_FIRST + s - 1] = f.checked(name_of("star", s).c_str());
            if (!restrict[OBJ_STAR_FIRST + s - 1]) all = false;
        }
        const int before = settings.stars_mode;
        // The two conditions exclude each other through all, so at most one applies. A mode that
        // is already nonzero is kept while any star shows: mode 2 stays 2, and only 0 is raised to
        // 1.
        if (settings.stars_mode && all) settings.stars_mode = 0;
        if (!settings.stars_mode && !all) settings.stars_mode = 1;
        // The menu mark and menu bar are updated only on a real change of mode, whereas the recast
        // below is requested on every OK.
        if (settings.stars_mode != before) {
            host_set_check(40191, settings.stars_mode != 0);
            window_state.menu_bar_redraw = 1;
        }
        window_state.recast = 1;
        return 1;
    };
    return form;
}
