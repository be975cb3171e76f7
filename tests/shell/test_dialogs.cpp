/*
 * Drives the settings dialogs as a user would, by filling fields, pressing buttons and sending
 * keys, and checks what reaches the global chart and settings records. The records are set first,
 * because a form shows the values they hold when it opens; OK writes the fields back and Cancel
 * drops them. Some tests open a form directly and act on it from outside. Others go through a menu
 * command or run_dialog, and there the dialog_opened hook works the form while it is up. Warnings
 * gather in boxes, so a test that counts them has to clear the earlier ones or allow for them.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "core/graphics_settings.h"
#include "core/vocabulary.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "window_fixture.h"

namespace {

// Shows the form without waiting for it to close, so that the test itself can press its buttons
// and then read its state. The caller owns the form. Where a new one is assigned to the same
// variable, it is built before the old one is destroyed.
std::unique_ptr<DialogForm> open_dialog(int number) {
    std::unique_ptr<DialogForm> form(create_dialog(number, nullptr));
    if (form) form->show();
    return form;
}

// A chart every field of the chart dialogs can show and read back.
ChartInfo sample_chart() {
    ChartInfo c;
    c.month = 3;
    c.day = 21;
    c.year = 1987;
    // Hours and minutes stand before and after the point: 14.45 is 14:45 and shows as 2:45pm, not
    // as 14 and 45 hundredths of an hour.
    c.time = 14.45;
    c.daylight = 1.0;
    c.zone = 5.0;
    // Degrees and minutes are written the same way, and west and north are positive: 122.20 shows
    // as 122:20W and 47.36 as 47:36N.
    c.longitude = 122.20;
    c.latitude = 47.36;
    c.name = "Zoë";
    c.location = "東京";
    return c;
}

// Presses the first push button whose text is exactly the label. A label that is not found fails
// the test but does not stop it, so later checks may fail as well.
void click(DialogForm& form, const char* label) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(label)) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << label;
}

// Selects a radio button by its id in the group, whose object name is the field's name with
// "_buttons" added. The id must be one the group has, because the button found is used at once. A
// missing group ends this helper alone; the calling test goes on.
void choose(DialogForm& form, const char* group, int button) {
    auto* buttons = form.findChild<QButtonGroup*>(QString(group) + "_buttons");
    ASSERT_NE(buttons, nullptr) << group;
    buttons->button(button)->setChecked(true);
}

}  // namespace

// Puts the same sample chart in the main, current and transit records after the window fixture has
// set itself up, so tests can count on known values such as the year 1987 or the month Mar.
class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        chart_main = chart_current = sample_chart();
        chart_transit = sample_chart();
    }
    void TearDown() override {
        // The hooks set by tests hold references to their local variables, which are gone by now,
        // so none may be left for a later dialog to call.
        dialog_opened = nullptr;
        WindowTest::TearDown();
    }
};

TEST_F(DialogTest, CaptionsAndInitialValuesComeFromTheRecords) {
    struct Shown {
        int dialog;
        // Goes into both dialog_slot and last_command. The rows for 204 use it as a slot number,
        // and those for 210 as the menu command that decides which of two captions is shown.
        int slot_or_command;
        const char* caption;
        const char* field;
        const char* text;
    };
    // Rows with an empty field name check the caption alone. The default place shows the signs at
    // work: a negative zone prints as -2:00 and a negative longitude as 26:43E.
    const Shown cases[] = {
        {204, 1, "輸入出生資料", "month", "Mar"},
        {204, 1, "輸入出生資料", "day", "21"},
        {204, 1, "輸入出生資料", "time", "2:45pm"},
        {204, 1, "輸入出生資料", "daylight", "Yes"},
        {204, 1, "輸入出生資料", "zone", "5:00"},
        {204, 1, "輸入出生資料", "longitude", "122:20W"},
        {204, 1, "輸入出生資料", "latitude", "47:36N"},
        {204, 1, "輸入出生資料", "name", "Zoë"},
        {204, 3, "輸入第 3 星盤資料", "month", "Jan"},  // an empty slot shows January 1
        {204, 3, "輸入第 3 星盤資料", "day", "1"},
        {205, 0, "預設星盤資訊", "zone", "-2:00"},
        {205, 0, "預設星盤資訊", "longitude", " 26:43E"},
        {205, 0, "預設星盤資訊", "clock_offset", "0"},
        {207, 0, "設定相位交角", "angle2", "180.0"},
        {207, 0, "設定相位交角", "comparison_divisor", "2.5"},
        {208, 0, "設定主要星體", "max_orb1", "360.0"},
        {210, 40192, "限制行運星盤顯示項目", "", ""},
        {210, 40239, "限制過運星盤顯示項目", "", ""},
        {212, 0, "設定星盤計算選項", "harmonic", "1"},
        {212, 0, "設定星盤計算選項", "center_object", "Earth"},
        {212, 0, "設定星盤計算選項", "object_on_angle_object", "Sun"},
        {213, 0, "設定較罕用的選項", "paper_height", "11.0"},
        {214, 0, "過運星盤", "progression_days", "365.25"},
        {215, 0, "行運星盤", "day_divisions", "48"},
        {216, 0, "設定星盤格式", "astro_graph_step", "5"},
        {216, 0, "設定星盤格式", "parts_orb", "1.0"},
        {217, 0, "圖形設定", "width", "480"},
        {217, 0, "圖形設定", "timer_period", "1000"},
        {218, 0, "關於 Orrerium", "", ""},
    };
    for (const Shown& c : cases) {
        // create_dialog is given neither value, so both must be in place before the form is made.
        window_state.dialog_slot = c.slot_or_command;
        window_state.last_command = c.slot_or_command;
        auto form = open_dialog(c.dialog);
        ASSERT_TRUE(form) << c.dialog;
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption) << c.dialog;
        if (*c.field) {
            EXPECT_EQ(form->text(c.field).toStdString(), c.text) << c.dialog << " " << c.field;
        }
    }
    auto about = open_dialog(218);
    // Button 1 is OK, here and in the tests below; button 0 is Cancel.
    about->press(1);
    EXPECT_EQ(about->result(), QDialog::Accepted);
    // Pictures of every dialog, to be looked at by eye.
    if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS"))
        for (int number = 202; number <= 218; number++)
            open_dialog(number)->grab().save(QString("%1/dialog%2.png").arg(dir).arg(number));
}

// Each value is turned into text for its field and read back by OK. Accepting an untouched dialog
// must therefore leave the records as they were, with no rounding, changed sign or lost code on
// the way.
TEST_F(DialogTest, OkWithoutChangesKeepsEveryValue) {
    chart_slot2 = sample_chart();
    for (int number = 202; number <= 218; number++) {
        if (number == 202) continue;  // runs the empty command line
        window_state.dialog_slot = 2;
        window_state.last_command = 40188;
        // The copies are taken anew for each dialog, so a changed value is reported against the
        // dialog that changed it and not against all the later ones too.
        const ChartInfo slot2 = chart_slot2, transit = chart_transit;
        const UserSettings s = settings;
        const GraphicsSettings g = graphics_settings;
        const auto orbs = aspect_orb;
        const auto max_orbs = object_max_orb;
        const auto kept_restrict = restrict;
        const auto colours = main_colours;
        auto form = open_dialog(number);
        form->press(1);
        EXPECT_TRUE(boxes.empty()) << number << ": " << (boxes.empty() ? "" : boxes[0].text);
        // Without this a warning from one dialog would also fail the check for the next.
        boxes.clear();
        EXPECT_EQ(form->result(), QDialog::Accepted) << number;
        EXPECT_EQ(chart_slot2, slot2) << number;
        if (number != 214 && number != 215) {  // these store the date at the default place
            EXPECT_EQ(chart_transit, transit) << number;
        }
        EXPECT_EQ(settings.default_zone, s.default_zone) << number;
        EXPECT_EQ(settings.default_longitude, s.default_longitude) << number;
        EXPECT_EQ(settings.progression_days, s.progression_days) << number;
        EXPECT_EQ(settings.aspect_count, s.aspect_count) << number;
        EXPECT_EQ(settings.parts_orb, s.parts_orb) << number;
        EXPECT_EQ(graphics_settings.glyph_choice, g.glyph_choice) << number;
        EXPECT_EQ(graphics_settings.paper_orientation, g.paper_orientation) << number;
        EXPECT_EQ(graphics_settings.width, g.width) << number;
        EXPECT_EQ(aspect_orb, orbs) << number;
        EXPECT_EQ(object_max_orb, max_orbs) << number;
        EXPECT_EQ(restrict, kept_restrict) << number;
        EXPECT_EQ(main_colours, colours) << number;
    }
}

// Takes each row through two forms. The first gets the bad entry, must warn and stay open with
// nothing stored, and is then cancelled. The second gets the good entry and must close, store the
// value and raise the row's flag.
TEST_F(DialogTest, ValidValuesAreStoredAndBadOnesKeepTheDialogOpen) {
    struct FieldCase {
        int dialog;
        const char* field;
        const char* bad;
        // Text that cannot be read is quoted in the warning, as with "Smarch". Otherwise the
        // number it was read as is printed: Moon gives 2, 91N00 gives 91 and 12.75 gives 12.
        const char* warning;
        const char* good;
        // A function and not a copy, so that each check reads the record as it is at that moment.
        // Whole-number settings are converted to double, which lets one row type serve them all.
        std::function<double()> value;
        double expected;
        // Names the window_state member that OK must set to 1 for this field, either recast or
        // redraw.
        int WindowState::*flag;
    };
    // The good entries also show how names and signs are read: EST is zone 5, 33S52 becomes
    // -33.52, Mars is object 5, Tri is aspect 4 and Blue is colour 12.
    const FieldCase cases[] = {
        {204, "day", "32", "The value 32 is not a valid day setting.", "28",
         [] { return chart_main.day; }, 28, &WindowState::recast},
        {204, "time", "12.75", "The value 12 is not a valid time setting.", "-1.5",
         [] { return chart_main.time; }, -1.5, &WindowState::recast},
        {204, "month", "Smarch", "The value \"Smarch\" is not a valid month setting.", "Feb",
         [] { return chart_current.month; }, 2, &WindowState::recast},
        {204, "latitude", "91N00", "The value 91 is not a valid latitude setting.", "33S52",
         [] { return chart_main.latitude; }, -33.52, &WindowState::recast},
        {205, "zone", "30", "The value 30 is not a valid zone setting.", "EST",
         [] { return settings.default_zone; }, 5.0, &WindowState::recast},
        {205, "clock_offset", "soon", "The value \"soon\" is not a valid clock offset setting.",
         "-60", [] { return static_cast<double>(settings.clock_offset); }, -60,
         &WindowState::recast},
        {207, "orb3", "400", "The value 400 is not a valid orb setting.", "7.5",
         [] { return aspect_orb[3]; }, 7.5, &WindowState::redraw},
        {207, "influence1", "much", "The value \"much\" is not a valid influence setting.", "2.5",
         [] { return aspect_influence[1]; }, 2.5, &WindowState::redraw},
        {207, "parallel_divisor", "0", "The value 0 is not a valid Parallels orbs decreasing setting.",
         "3", [] { return settings.parallel_orb_divisor; }, 3, &WindowState::redraw},
        {208, "max_orb1", "-400", "The value -400 is not a valid max orb setting.", "9",
         [] { return object_max_orb[1]; }, 9, &WindowState::redraw},
        {209, "orb_add21", "500", "The value 500 is not a valid orb addition setting.", "1.5",
         [] { return object_orb_add[21]; }, 1.5, &WindowState::redraw},
        {212, "harmonic", "0", "The value 0 is not a valid harmonic factor setting.", "12",
         [] { return settings.harmonic; }, 12, &WindowState::recast},
        {212, "center_object", "Moon", "The value 2 is not a valid central planet setting.", "Mars",
         [] { return settings.center_object; }, 5, &WindowState::recast},
        {212, "aspect_count", "Zzz", "The value \"Zzz\" is not a valid aspect count setting.", "Tri",
         [] { return settings.aspect_count; }, 4, &WindowState::recast},
        {213, "grid_cells", "116", "The value 116 is not a valid grid cell setting.", "30",
         [] { return graphics_settings.grid_cells; }, 30, &WindowState::recast},
        {213, "paper_width", "wide", "The value \"wide\" is not a valid paper width setting.", "11",
         [] { return graphics_settings.paper_width; }, 11, &WindowState::recast},
        {214, "progression_days", "0", "The value 0 is not a valid degree per day setting.",
         "27.321661", [] { return settings.progression_days; }, 27.321661, &WindowState::recast},
        {215, "day_divisions", "3000", "The value 3000 is not a valid searching divisions setting.",
         "96", [] { return settings.day_divisions; }, 96, &WindowState::redraw},
        {216, "astro_graph_step", "7", "The value 7 is not a valid astro-graph step setting.", "8",
         [] { return settings.astro_graph_step; }, 8, &WindowState::recast},
        {216, "star_orb", "5", "The value 5 is not a valid Orbs of stars setting.", "2.5",
         [] { return settings.star_orb; }, 2.5, &WindowState::recast},
        {217, "width", "100", "The value 100 is not a valid horizontal size setting.", "600",
         [] { return graphics_settings.width; }, 600, &WindowState::redraw},
        {217, "timer_period", "0", "The value 0 is not a valid animation delay setting.", "500",
         [] { return window_state.timer_period; }, 500, &WindowState::redraw},
        {203, "element0", "16", "The value 16 is not a valid element color setting.", "Red",
         [] { return element_colours[0]; }, 9, &WindowState::redraw},
        {203, "palette3", "Pink", "The value \"Pink\" is not a valid palette color setting.", "Blue",
         [] { return rainbow_colours[2]; }, 12, &WindowState::redraw},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + " " + c.field);
        // Slot 1 makes dialog 204 store its chart in both chart_main and chart_current; the rows
        // for 204 read one or the other.
        window_state.dialog_slot = 1;
        const double before = c.value();
        // Earlier rows have raised these flags, so they are cleared to make sure that a 1 at the
        // end of this row comes from its own OK.
        window_state.redraw = window_state.recast = 0;
        auto form = open_dialog(c.dialog);
        form->set_text(c.field, c.bad);
        form->press(1);
        // The test stops here if there is no box, since the next lines read the first one.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.warning);
        EXPECT_EQ(boxes[0].caption, "Orrerium Warning");
        boxes.clear();
        EXPECT_TRUE(form->isVisible());  // the dialog stays open with the entry
        EXPECT_EQ(form->text(c.field).toStdString(), c.bad);
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(window_state.*c.flag, 0);
        form->press(0);  // Cancel changes nothing
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(c.value(), before);

        // A fresh form starts again from the records, so the refused entry is gone and the good
        // one is tried alone.
        form = open_dialog(c.dialog);
        form->set_text(c.field, c.good);
        form->press(1);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
        boxes.clear();
        EXPECT_FALSE(form->isVisible());
        // Compares within a few units in the last place, because a value such as -33.52 is worked
        // out from its text and may differ from the literal in the last bits.
        EXPECT_DOUBLE_EQ(c.value(), c.expected);
        EXPECT_EQ(window_state.*c.flag, 1);
    }
}

TEST_F(DialogTest, TheDayIsCheckedAgainstTheMonthAndYear) {
    window_state.dialog_slot = 1;
    auto form = open_dialog(204);
    // The sample chart is of 1987, which is not a leap year, so 29 February must be refused
    // although 29 is a valid day in other months.
    form->set_text("month", "Feb");
    form->set_text("day", "29");
    form->press(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The value 29 is not a valid day setting.");
    // The form is still open with Feb and 29 in it. Changing the year to 1988, a leap year, is
    // enough to make the same day valid.
    form->set_text("year", "1988");
    form->press(1);
    // Still the one box from the first try, so the second OK gave no warning.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(chart_main.day, 29);
    EXPECT_EQ(chart_current, chart_main);
}

// OK does not store all or nothing in these two dialogs. The divisor and the clock offset are kept
// even when another field is refused, while the refused angle stays at 60 and the refused
// longitude at -26.43.
TEST_F(DialogTest, TheDivisorsAndTheClockOffsetAreKeptThoughALaterValueIsRefused) {
    auto form = open_dialog(207);
    form->set_text("comparison_divisor", "4");
    form->set_text("angle5", "361");
    form->press(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The value 361 is not a valid angle setting.");
    EXPECT_EQ(settings.comparison_orb_divisor, 4.0);
    EXPECT_EQ(aspect_angle[5], 60.0);

    form = open_dialog(205);
    form->set_text("clock_offset", "90");
    form->set_text("longitude", "200W00");
    form->press(1);
    // The first half's warning has not been cleared, so this one is the second box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "The value 200 is not a valid longitude setting.");
    EXPECT_EQ(settings.clock_offset, 90);
    EXPECT_EQ(settings.default_longitude, -26.43);
}

// The aspect count is the number of the last aspect left open, which drops restricted aspects from
// the end only. A restricted aspect below that number cannot be dropped by the count and is closed
// by an orb of -180 instead.
TEST_F(DialogTest, AspectBoxesSetTheCountAndCloseTheAspectsBelowIt) {
    auto form = open_dialog(207);
    click(*form, "不限制全部");
    for (int a = 1; a < 18; a++) form->set_checked(("restrict" + std::to_string(a)).c_str(), 0);
    form->set_checked("restrict18", 1);
    form->press(1);
    // Boxes 1 to 17 are open and 18 is restricted, so the count is 17 and aspect 4 keeps a real
    // orb.
    EXPECT_EQ(settings.aspect_count, 17);
    EXPECT_GT(aspect_orb[4], 0.0);

    form = open_dialog(207);
    form->set_checked("restrict4", 1);
    form->set_checked("restrict18", 1);
    form->press(1);
    // Restricting aspect 4 leaves the count at 17, since aspects above it are still open; only its
    // orb changes.
    EXPECT_EQ(settings.aspect_count, 17);
    EXPECT_EQ(aspect_orb[4], -180.0);

    form = open_dialog(207);
    click(*form, "限制全部");
    form->press(1);
    EXPECT_EQ(settings.aspect_count, 0);
}

TEST_F(DialogTest, WheelsDialogShowsDualForOtherCombinedChartsAndStoresSlotsAtOnce) {
    settings.relationship = -4;
    auto form = open_dialog(206);
    // The dialog has no button of its own for -4. It shows button 1, and OK then stores that
    // button's code, -1, over the old value.
    EXPECT_TRUE(form->findChild<QButtonGroup*>("wheels_buttons")->button(1)->isChecked());
    form->press(1);
    EXPECT_EQ(settings.relationship, -1);
    EXPECT_EQ(window->check(40180), 1);

    // A slot set from the wheels dialog is kept though that dialog is
    // then cancelled.
    dialog_opened = [this](DialogForm& f) {
        if (f.objectName() == "dialog206") {
            click(f, "輸入第 3 星盤資料");
            f.press(0);
        } else {
            EXPECT_EQ(f.windowTitle().toStdString(), "輸入第 3 星盤資料");
            f.set_text("name", "Third");
            f.set_text("month", "Jul");
            f.press(1);
        }
    };
    // A cancelled dialog returns 0. The relationship is still the -1 stored by the first form,
    // while the slot keeps its new name and month.
    EXPECT_EQ(run_dialog(206), 0);
    EXPECT_EQ(chart_slot3.name, "Third");
    EXPECT_EQ(chart_slot3.month, 7);
    EXPECT_EQ(settings.relationship, -1);
}

TEST_F(DialogTest, RestrictionsKeepTheGroupOptionsInStep) {
    settings.include_cusps = 1;
    for (int i = OBJ_CUSP_FIRST; i <= OBJ_CUSP_LAST; i++) restrict_transit[i] = 1;
    // With this command dialog 210 works on restrict, which leaves restrict_transit as the other
    // set for the copy button below.
    window_state.last_command = 40188;
    auto form = open_dialog(210);
    click(*form, "不限制全部");
    click(*form, "套用宮頭");
    // A checked box means restricted. After everything is opened, the cusp button restricts the
    // cusps, such as object 21, and leaves object 11 open.
    EXPECT_TRUE(form->checked("object21"));
    EXPECT_FALSE(form->checked("object11"));
    form->press(1);
    // With the cusps restricted the option that includes them goes from 1 to 0, and its menu check
    // must follow.
    EXPECT_EQ(settings.include_cusps, 0);
    EXPECT_EQ(window->check(40189), 0);
    EXPECT_EQ(restrict[OBJ_SUN], 0);

    // Copying from the transit set, then showing one uranian.
    settings.include_uranians = 0;
    form = open_dialog(210);
    click(*form, "從其他的限制設定拷貝");
    EXPECT_TRUE(form->checked("object30"));
    // One open object is enough to turn its group's option back on, even though the copied set had
    // restricted object 30 of the list.
    form->set_checked("object33", 0);
    form->press(1);
    EXPECT_EQ(settings.include_uranians, 1);
    EXPECT_EQ(window->check(40193), 1);

    // Stars: all restricted turns the stars off.
    settings.stars_mode = 1;
    form = open_dialog(211);
    click(*form, "限制全部");
    form->press(1);
    EXPECT_EQ(settings.stars_mode, 0);
    EXPECT_EQ(restrict[OBJ_STAR_LAST], 1);
}

// A button's number is often not the code that is stored, so these checks fix the translation for
// each group.
TEST_F(DialogTest, RadioGroupsAndChecksStoreTheirCodes) {
    auto form = open_dialog(213);
    choose(*form, "glyph1", 1);
    choose(*form, "glyph3", 1);
    choose(*form, "paper_orientation", 1);
    choose(*form, "interpret_kind", 5);
    form->set_checked("check0", 1);
    form->set_checked("horizon_event3", 1);
    form->press(1);
    // The glyph choices share one decimal number with a digit for each group; the two groups set
    // to button 1 give the 2s.
    EXPECT_EQ(graphics_settings.glyph_choice, 1212);
    // Orientation button 1 is stored as -1, whereas button 5 of interpret_kind is stored as plain
    // 5.
    EXPECT_EQ(graphics_settings.paper_orientation, -1);
    EXPECT_EQ(settings.interpret_kind, 5);
    EXPECT_EQ(settings.true_node, 1);
    EXPECT_EQ(settings.horizon_event_restrict[3], 1);

    // Stars are on before the dialog opens, so the ordering chosen for them is stored, unlike the
    // one for the parts.
    settings.stars_mode = 1;
    form = open_dialog(216);
    choose(*form, "stars_mode", 3);
    choose(*form, "parts_mode", 2);  // parts ordering stays off while parts are off
    choose(*form, "influence_curve", 2);
    form->set_checked("check0", 1);
    form->press(1);
    // Button 3 of the star group is stored as a letter code, and button 2 of the influence curve
    // as -1.
    EXPECT_EQ(settings.stars_mode, 'n');
    EXPECT_EQ(settings.parts_mode, 0);
    EXPECT_EQ(graphics_settings.influence_curve, -1);
    EXPECT_EQ(settings.velocity_relative, 1);
    EXPECT_EQ(window->check(40067), 0);

    form = open_dialog(212);
    choose(*form, "object_on_angle", 2);
    form->set_text("object_on_angle_object", "Moon");
    form->set_text("center_object", "Venus");
    choose(*form, "position_format", 2);
    form->press(1);
    // The angle button and the object typed beside it end up in one signed setting: button 2 with
    // Moon, which is object 2, gives -2.
    EXPECT_EQ(settings.object_on_angle, -2);
    EXPECT_EQ(settings.center_object, 4);
    EXPECT_EQ(settings.position_format, 2);
    EXPECT_EQ(window->check(40070), 1);

    form = open_dialog(217);
    choose(*form, "rotation_object", 1);
    form->set_text("rotation_object_object", "Asc");
    form->press(1);
    // The object typed is stored by its number, and Asc is object 21.
    EXPECT_EQ(graphics_settings.rotation_object, 21);
    EXPECT_EQ(settings.graphics, 1);
}

TEST_F(DialogTest, ProgressionAndTransitDialogsSetTheSearch) {
    auto form = open_dialog(214);
    form->set_checked("progressed", 1);
    choose(*form, "kind", 1);
    form->set_text("month", "Jun");
    form->set_text("day", "1");
    form->set_text("year", "2001");
    form->set_text("time", "Noon");
    form->press(1);
    EXPECT_EQ(settings.progressed, 1);
    EXPECT_EQ(settings.solar_arc, 1);
    EXPECT_EQ(chart_transit.month, 6);
    EXPECT_EQ(chart_transit.time, 12.0);
    // The sample transit chart had zone 5. The dialog has no zone of its own to read, so the
    // default zone takes its place.
    EXPECT_EQ(chart_transit.zone, settings.default_zone);
    // This is a Julian day number. Noon on 1 June 2001 is about 2452062, so the bound, which falls
    // in 1998, shows that the date was converted without fixing its exact value.
    EXPECT_GT(run_state.progression_day, 2451000.0);

    // Transit to natal hits over a range of years.
    form = open_dialog(215);
    choose(*form, "type", 3);
    choose(*form, "span", 3);
    form->set_text("span_count", "5");
    // Turned on just before OK, so that the 0 checked below can only be the dialog's doing.
    settings.graphics = 1;
    form->press(1);
    EXPECT_EQ(window_state.pending_display, 31);
    // A span of years is coded in the transit date itself: month -1 marks it and the day holds the
    // number of years, here 5.
    EXPECT_EQ(chart_transit.month, -1);
    EXPECT_EQ(chart_transit.day, 5);
    EXPECT_EQ(settings.graphics, 0);

    // Transit to transit hits over a year.
    form = open_dialog(215);
    choose(*form, "type", 1);
    choose(*form, "span", 2);
    form->press(1);
    EXPECT_EQ(window_state.pending_display, 29);
    EXPECT_EQ(settings.search_long_span, 1);
    // Month 0 marks a search of the whole year, and the span count is then 1 whatever was typed
    // for the range above.
    EXPECT_EQ(chart_transit.month, 0);
    EXPECT_EQ(settings.span_count, 1);
}

TEST_F(DialogTest, MenuCommandsOpenTheirDialogs) {
    start({"orrerium", "=v"});
    std::vector<std::string> shown;
    dialog_opened = [&shown](DialogForm& f) {
        shown.push_back(f.windowTitle().toStdString());
        if (f.objectName() == "dialog202") f.set_text("command", "=w");
        // Only the command line dialog is accepted, because its switch has to run; the others are
        // cancelled and leave the records alone.
        f.press(f.objectName() == "dialog202" ? 1 : 0);
    };
    run(40215);  // the second chart
    run(40047);  // the command line: runs the switches
    run(40071);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "輸入第 2 星盤資料");
    EXPECT_EQ(shown[1], "輸入命令參數");
    EXPECT_EQ(shown[2], "關於 Orrerium");
    // Shows that the =w typed into the command line dialog was carried out.
    EXPECT_EQ(settings.show_wheel, 1);
    EXPECT_TRUE(boxes.empty());
}

// Each dialog opens with the keyboard on its first field (OK for the about
// box, which has none), so typing goes into that field at once.
TEST_F(DialogTest, EachDialogOpensWithTheFocusOnItsFirstField) {
    start({"orrerium", "=v"});
    const struct {
        int number;
        const char* field;  // the object name of the field or of its group
        const char* kind;
    } cases[] = {
        {202, "command", "QComboBox"},    {203, "element0", "QComboBox"},  {204, "month", "QComboBox"},
        {205, "daylight", "QComboBox"},   {206, "wheels", "QRadioButton"}, {207, "restrict1", "QCheckBox"},
        {208, "max_orb1", "QComboBox"},   {209, "max_orb21", "QComboBox"}, {210, "object1", "QCheckBox"},
        {211, "star1", "QCheckBox"},      {212, "zodiac_offset", "QComboBox"}, {213, "check0", "QCheckBox"},
        {214, "progressed", "QCheckBox"}, {215, "type", "QRadioButton"},   {216, "check0", "QCheckBox"},
        {217, "width", "QComboBox"},      {218, "dialog218", "QPushButton"},
    };
    for (const auto& c : cases) {
        std::string name, kind;
        dialog_opened = [&](DialogForm& f) {
            // The focus can be read only while the dialog is up, so the hook copies what it needs
            // into locals and the checks follow once the dialog has closed.
            QWidget* w = f.focusWidget();
            kind = w ? w->metaObject()->className() : "";
            // The widget with the focus may have no name, so the search climbs to the nearest
            // parent that has one. For a radio button that is its group, as with wheels, and for
            // the OK button of 218 it is the dialog itself.
            for (QWidget* p = w; p && name.empty(); p = p->parentWidget()) name = p->objectName().toStdString();
            f.press(0);
        };
        run_dialog(c.number);
        EXPECT_EQ(name, c.field) << c.number;
        EXPECT_EQ(kind, c.kind) << c.number;
    }
}

// Alt+Z, then typing and Return: the month typed (12) replaces the one
// shown (Mar), and Return is OK, which stores the chart.
TEST_F(DialogTest, TypingAfterOpeningFillsTheFirstField) {
    start({"orrerium", "=v"});
    bool typed = false;
    dialog_opened = [&typed](DialogForm& f) {
        QWidget* w = f.focusWidget();
        // A failure here leaves only the hook, not the test; typed then stays false and the check
        // at the end fails too.
        ASSERT_NE(w, nullptr);
        for (QChar ch : QString("12")) {
            // The key code is 0 because the field takes the character from the event's text.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &key);
        }
        // Read before Return closes the form. The text is exactly 12 only if typing replaced the
        // Mar that was shown, and did not add to it.
        typed = f.text("month") == "12";
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        // If Return did not close the dialog, it is cancelled here so that the test can finish and
        // report the failure.
        if (f.isVisible()) f.press(0);
    };
    QKeyEvent alt_z(QEvent::KeyPress, Qt::Key_Z, Qt::AltModifier, "z");
    QApplication::sendEvent(window->canvas(), &alt_z);
    settle();
    EXPECT_TRUE(typed);
    EXPECT_EQ(chart_current.month, 12);
    // The day is still the sample's 21, so the typed digits went to the month field alone.
    EXPECT_EQ(chart_current.day, 21);
}
