// The dialogs of chart data: a chart slot, the default place, the number
// of wheels, the progression and the transit searches.
#include <QCheckBox>
#include <QLineEdit>
#include <array>

#include "astro/calendar.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "shell/commands.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "switches/value_readers.h"
#include "shell/language.h"

namespace {

// Builds the dialogs that edit chart slots, default place, wheel count, progression and transit
// search. Their builders copy values from the shared records into named fields, and their store
// functions read those fields into local copies, commit them and raise flags in window_state. The
// wheels dialog reaches the chart dialog through window_state.dialog_slot, which has to be set
// before that dialog is built. The progression and transit dialogs share chart_transit, so a date
// stored by one is what the other shows next.
ChartInfo* slot_chart(int slot) {
    switch (slot) {
        case 2: return &chart_slot2;
        case 3: return &chart_slot3;
        case 4: return &chart_slot4;
        default: return &chart_main;
    }
}

// Only leading blanks are dropped: "  Ann " shows as "Ann ", and a text of blanks alone becomes
// empty.
QString user_text(const std::string& s) {
    QString t = QString::fromStdString(s);
    while (t.startsWith(' ')) t.remove(0, 1);
    return t;
}

// A chart at the given date with the default daylight, zone and place.
ChartInfo chart_at_defaults(const ChartInfo& date) {
    // The whole record is copied first, so the date, time and texts of the argument survive and
    // only the four place values are replaced.
    ChartInfo c = date;
    c.daylight = settings.default_daylight;
    c.zone = settings.default_zone;
    c.longitude = settings.default_longitude;
    c.latitude = settings.default_latitude;
    return c;
}

}  // namespace

DialogForm* chart_info_dialog(QWidget* parent) {
    int slot = window_state.dialog_slot;
    // An out-of-range slot falls back to the main chart, in line with the default case of
    // slot_chart.
    if (slot < 1 || slot > 4) slot = 1;
    // For slots 2 to 4 the caption goes through ui_string with its %d still in place, and the slot
    // number is filled in afterwards.
    QString caption = slot == 1 ? ui_text(dialog_caption(204))
                                : QString::fromStdString(string_printf(ui_string(dialog_caption(204, 1)).c_str(), slot));
    auto* form = new DialogForm(204, caption, parent);
    const ChartInfo& shown = *slot_chart(slot);
    add_date_fields(*form, shown);
    add_place_fields(*form, shown.daylight, shown.zone, shown.longitude, shown.latitude);
    form->open_group(nullptr, 1);
    form->field("name", "Name", user_text(shown.name));
    form->field("location", "Location", user_text(shown.location));
    form->open_group(nullptr, 2);
    // Changes only the fields; the record stays as it is until OK. The name and location typed so
    // far are kept.
    form->button("現在", [form] {
        fill_now(*form);
        set_place_fields(*form, settings.default_daylight, settings.default_zone,
                         settings.default_longitude, settings.default_latitude);
    });
    // chart_set is read when the button is pressed, not when the dialog is built, so it gives
    // whatever that record holds by then.
    form->button("先前的", [form] {
        const ChartInfo& c = chart_set;
        set_date_fields(*form, c.month, c.day, c.year, c.time);
        set_place_fields(*form, c.daylight, c.zone, c.longitude, c.latitude);
        form->set_text("name", user_text(c.name));
        form->set_text("location", user_text(c.location));
    });
    form->close_group();
    // The slot is captured by value because this runs after the builder has returned, and
    // window_state.dialog_slot may have changed by then.
    form->store = [slot](DialogForm& f) {
        // Works on a copy of the slot, so a refused field leaves the chart untouched and members
        // without a field here keep their values.
        ChartInfo c = *slot_chart(slot);
        if (!read_date_fields(f, &c) || !read_place_fields(f, &c)) return 0;
        c.name = f.text("name").toStdString();
        c.location = f.text("location").toStdString();
        // The main chart lives in two records, chart_current and chart_main, and both must receive
        // the edit to stay equal.
        if (slot == 1) {
            chart_current = c;
            chart_main = chart_current;
        } else {
            *slot_chart(slot) = c;
        }
        window_state.recast = 1;
        return 1;
    };
    return form;
}

DialogForm* default_info_dialog(QWidget* parent) {
    auto* form = new DialogForm(205, ui_text(dialog_caption(205)), parent);
    const UserSettings& s = settings;
    add_place_fields(*form, s.default_daylight, s.default_zone, s.default_longitude,
                     s.default_latitude);
    form->field("clock_offset", "Clock offset (minutes)", QString::number(s.clock_offset),
                {"60", "-60"});
    form->store = [](DialogForm& f) {
        // The clock offset is stored first, whatever the place fields hold.
        int offset;
        if (!read_field_int(f, "clock_offset", VALUE_PLAIN, "clock offset", &offset)) return 0;
        settings.clock_offset = offset;
        // Serves only to carry the four place values from the fields to the defaults; its date and
        // texts are not used.
        ChartInfo c;
        if (!read_place_fields(f, &c)) return 0;
        settings.default_daylight = c.daylight;
        settings.default_zone = c.zone;
        settings.default_longitude = c.longitude;
        settings.default_latitude = c.latitude;
        window_state.recast = 1;
        return 1;
    };
    return form;
}

// The buttons act at once: a chart stored through one of them stays stored even if this dialog is
// then cancelled. Only the choice of wheels waits for OK.
DialogForm* wheels_dialog(QWidget* parent) {
    auto* form = new DialogForm(206, ui_text(dialog_caption(206)), parent);
    form->open_group(nullptr, 2);
    // Two buttons are added per slot in a group of two columns, so each slot takes one row.
    for (int slot = 1; slot <= 4; slot++) {
        std::string open = slot == 1 ? ui_string("開啟星盤檔") : string_printf(ui_string("開啟星盤檔#%d").c_str(), slot);
        std::string data = string_printf(ui_string(dialog_caption(204, 1)).c_str(), slot);
        form->button(open.c_str(), [slot] {
            window_state.dialog_slot = slot;
            open_chart_dialog();
        });
        form->button(data.c_str(), [slot] {
            // Must come before run_dialog, as chart_info_dialog reads the slot while it is being
            // built. The chart dialog then runs nested inside this one.
            window_state.dialog_slot = slot;
            run_dialog(204);
        });
    }
    form->close_group();
    const int r = settings.relationship;
    // Kinds 0 to -3 map to buttons 0 to 3, so -2 shows Triple Wheel. A positive kind shows as
    // Single Wheel and one below -3 as Dual Wheel.
    const int shown = r >= 0 ? 0 : r >= -3 ? -r : 1;
    form->radios("wheels", "Wheels", {"Single Wheel", "Dual Wheel", "Triple Wheel", "Quadruple Wheel"},
                 shown);
    form->store = [](DialogForm& f) {
        // The inverse of the mapping used to show the kind: button 2 gives -2. A choice outside
        // 0..3 counts as Single Wheel.
        const int kinds[] = {0, -1, -2, -3};
        const int chosen = f.radio("wheels");
        select_relationship(kinds[chosen >= 0 && chosen < 4 ? chosen : 0]);
        window_state.menu_bar_redraw = 1;
        return 1;
    };
    return form;
}

// The date fields edit chart_transit, but no place is asked for: on OK the default daylight, zone
// and place are put into that record.
DialogForm* progression_dialog(QWidget* parent) {
    auto* form = new DialogForm(214, ui_text(dialog_caption(214)), parent);
    form->check("progressed", "Do &Progression", settings.progressed);
    add_date_fields(*form, chart_transit);
    form->radios("kind", "", {"&Secondary Progression", "Solar &Arc Progression"},
                 settings.solar_arc ? 1 : 0);
    form->field("progression_days", "Degrees Per Day", number_text(settings.progression_days, 5),
                {"365.25", "27.321661", "29.530588"});
    form->button("現在", [form] { fill_now(*form); });
    form->store = [](DialogForm& f) {
        ChartInfo c = chart_transit;
        double days;
        if (!read_date_fields(f, &c)) return 0;
        if (!read_field_real(f, "progression_days", VALUE_PLAIN, "degree per day", &days)) return 0;
        // Zero reads as a valid number, so it needs its own refusal; negative values pass.
        // report_invalid returns 0, which keeps the dialog open with nothing stored yet.
        if (days == 0.0) return report_invalid(days, "degree per day");
        chart_transit = chart_at_defaults(c);
        settings.progressed = f.checked("progressed");
        settings.solar_arc = f.radio("kind") == 1 ? 1 : 0;
        settings.progression_days = days;
        const ChartInfo& t = chart_transit;
        // Must follow the assignment to chart_transit, because the day number has to be taken with
        // the default daylight and zone and not with those the record held before.
        run_state.progression_day =
            moment_day_number(t.month, t.day, t.year, t.time, t.daylight, t.zone);
        window_state.recast = 1;
        return 1;
    };
    return form;
}

namespace {

// The order is shared with the radio buttons, with the flag table in initial_transit_type (shifted
// by one) and with the display codes used on OK. A new kind has to be added at the same place in
// all of them.
enum TransitType { TRANSIT_NONE, TRANSIT_HITS, TRANSIT_INFLUENCE, NATAL_HITS, NATAL_INFLUENCE };
// Follows the order of the radio buttons, from shortest to longest; the store step compares with
// >= and depends on it.
enum Span { SPAN_DAY, SPAN_MONTH, SPAN_YEAR, SPAN_RANGE };

// The first flag that is set wins. With only show_day_influence set, index 1 gives 2, which is
// TRANSIT_INFLUENCE.
int initial_transit_type() {
    const int* const kinds[] = {&settings.show_day_search, &settings.show_day_influence,
                                &settings.show_transit_search, &settings.show_transit_influence};
    for (int i = 0; i < 4; i++)
        if (*kinds[i]) return i + 1;
    return TRANSIT_NONE;
}

// Recovers the span from the values the store step leaves behind, since the span itself is not
// saved. The month doubles as a code: 0 stands for whole years and, for natal hits, a negative
// month for a range. Month 0 with span_count 5 gives Range for transit hits but Year for natal
// hits. Change this together with the store step.
int initial_span(int type) {
    const int month = chart_transit.month;
    if (type == TRANSIT_HITS) {
        if (!run_state.progress_search && !settings.search_long_span) return SPAN_DAY;
        if (month != 0) return SPAN_MONTH;
        return settings.span_count > 1 ? SPAN_RANGE : SPAN_YEAR;
    }
    if (type == NATAL_HITS) return month > 0 ? SPAN_MONTH : month == 0 ? SPAN_YEAR : SPAN_RANGE;
    return SPAN_DAY;
}

}  // namespace

DialogForm* transit_dialog(QWidget* parent) {
    auto* form = new DialogForm(215, ui_text(dialog_caption(215)), parent);
    const int type = initial_transit_type();
    form->radios("type", "Transit Type",
                 {"N&one", "Transit To Transit &Hits", "Transit To &Transit Influence",
                  "Transit To N&atal Hits", "Transit To Natal &Influence"},
                 type);
    form->check("progress_search", "&Progress Instead Of Transit", run_state.progress_search);
    form->check("return_search", "Display R&eturns Only", run_state.return_search);
    add_date_fields(*form, chart_transit);
    form->radios("span", "Search For Hits Over", {"A &Day", "A &Month", "A &Year", "&Range Of Years"},
                 initial_span(type));
    form->field("span_count", "Years To Span:", QString::number(settings.span_count));
    form->field("day_divisions", "Searching Divisions:", QString::number(settings.day_divisions));
    form->button("現在", [form] { fill_now(*form); });
    form->store = [](DialogForm& f) {
        // The fields are read into locals first, so a refused value leaves chart_transit and the
        // settings unchanged.
        ChartInfo c = chart_transit;
        int span_count, divisions;
        if (!read_date_fields(f, &c)) return 0;
        // The order inside the condition matters: divisions has no value until the read succeeds,
        // and only then is it checked against 1..2880.
        if (!read_field_int(f, "day_divisions", VALUE_PLAIN, "searching divisions", &divisions) ||
            !check_range(divisions, 1, 2880, "searching divisions"))
            return 0;
        if (!read_field_int(f, "span_count", VALUE_PLAIN, "years to span", &span_count)) return 0;
        chart_transit = chart_at_defaults(c);
        settings.span_count = span_count;
        settings.day_divisions = divisions;
        run_state.progress_search = f.checked("progress_search");
        run_state.return_search = f.checked("return_search");
        // A negative answer from radio() counts as the first button, so the value can index the
        // table below.
        const int type = std::max(0, f.radio("type"));
        const int span = std::max(0, f.radio("span"));
        const int displays[] = {1, 29, 30, 31, 32};
        // Indexed by the transit type: None requests display 1 and Transit To Natal Influence
        // requests 32.
        window_state.pending_display = displays[type];
        if (type == TRANSIT_HITS) {
            settings.search_long_span = run_state.progress_search || span >= SPAN_MONTH;
            // Year and range both clear the month, overriding the one typed in the date fields.
            if (span >= SPAN_YEAR) chart_transit.month = 0;
            // With the month at 0 only the count tells a year from a range, so Year forces it to 1
            // whatever the field held.
            if (span == SPAN_YEAR) settings.span_count = 1;
        } else if (type == NATAL_HITS) {
            if (span == SPAN_YEAR) chart_transit.month = 0;
            if (span == SPAN_RANGE) {
                // The date record carries the range here: a span of 5 years leaves month -1 and
                // day 5 in place of the typed month and day. This has to come after chart_transit
                // and span_count are stored.
                chart_transit.month = -1;
                chart_transit.day = settings.span_count;
            }
        } else if (type == TRANSIT_INFLUENCE) {
            // The influence display has no search of its own to pass the choice to, so the box
            // sets the general progression setting, in both directions, and a recast is requested.
            settings.progressed = run_state.progress_search;
            window_state.recast = 1;
        }
        settings.graphics = 0;
        window_state.redraw = 1;
        return 1;
    };
    return form;
}
