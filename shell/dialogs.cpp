// The dialog captions, the dispatch from a dialog number to its builder,
// and the command line, colour and about dialogs.
#include "shell/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <array>

#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "shell/dialog_form.h"
#include "shell/main_window.h"
#include "switches/command_line.h"
#include "switches/value_readers.h"
#include "shell/language.h"

namespace {

// Ties dialog numbers to captions and builders, and runs a chosen dialog modally. run_dialog has
// create_dialog build the form, shows it over main_window and deletes it after reading the result.
// A builder fills the controls from the shared records and may leave a store function on the form,
// which validates the fields, writes the records back and raises flags in window_state. Controls
// are found again by name alone, so the name built when a field is added must match the one built
// when it is read.
struct DialogCaption {
    int number;
    std::array<const char*, 3> captions;
};

// The captions of the dialogs (the C++ table is the source).
const DialogCaption dialog_captions[] = {
    {201, {"列印推進"}},
    {202, {"輸入命令參數"}},
    {203, {"自訂顏色"}},
    {204, {"輸入出生資料", "輸入第 %d 星盤資料"}},
    {205, {"預設星盤資訊"}},
    {206, {"第三與第四星盤"}},
    {207, {"設定相位交角"}},
    {208, {"設定主要星體"}},
    {209, {"宮頭及似星體的設定"}},
    {210, {"限制星體顯示項目", "限制行運星盤顯示項目", "限制過運星盤顯示項目"}},
    {211, {"限制恆星顯示項目"}},
    {212, {"設定星盤計算選項"}},
    {213, {"設定較罕用的選項"}},
    {214, {"過運星盤"}},
    {215, {"行運星盤"}},
    {216, {"設定星盤格式"}},
    {217, {"圖形設定"}},
    {218, {"關於 Orrerium"}},
};

}  // namespace

// Falls back in two steps: a variant outside 0..2, or one whose slot in the table is empty, gives
// the first caption, and an unknown number gives an empty string. So 204 with variant 1 gives the
// caption with %d, while 207 with variant 1 gives its only caption. The result is never null.
const char* dialog_caption(int number, int variant) {
    for (const DialogCaption& d : dialog_captions)
        if (d.number == number) {
            const char* c = variant >= 0 && variant < 3 ? d.captions[variant] : nullptr;
            return c ? c : d.captions[0];
        }
    return "";
}

// The caller owns the returned form. Number 201 has a caption but no builder here, so it gives
// null like an unknown number.
DialogForm* create_dialog(int number, QWidget* parent) {
    switch (number) {
        case 202: return command_line_dialog(parent);
        case 203: return colours_dialog(parent);
        case 204: return chart_info_dialog(parent);
        case 205: return default_info_dialog(parent);
        case 206: return wheels_dialog(parent);
        case 207: return aspects_dialog(parent);
        case 208: case 209: return objects_dialog(number, parent);
        case 210: return restrictions_dialog(parent);
        case 211: return star_restrictions_dialog(parent);
        case 212: return calculation_dialog(parent);
        case 213: return less_common_dialog(parent);
        case 214: return progression_dialog(parent);
        case 215: return transit_dialog(parent);
        case 216: return formats_dialog(parent);
        case 217: return graphics_dialog(parent);
        case 218: return about_dialog(parent);
        default: return nullptr;
    }
}

std::function<void(DialogForm&)> dialog_opened;

int run_dialog(int number) {
    DialogForm* form = create_dialog(number, main_window);
    if (!form) return 0;
    // Must be queued before exec(), which blocks until the dialog closes; the zero timer then
    // fires inside exec's own event loop. Passing the form as context drops the call if the form
    // is destroyed first.
    if (dialog_opened) QTimer::singleShot(0, form, [form] { dialog_opened(*form); });
    const int result = form->exec() == QDialog::Accepted ? 1 : 0;
    // The form has main_window as parent, so without this delete each run would leave a closed
    // dialog alive until the main window goes.
    delete form;
    return result;
}

DialogForm* command_line_dialog(QWidget* parent) {
    auto* form = new DialogForm(202, ui_text(dialog_caption(202)), parent);
    QComboBox* line = form->field("command", nullptr, QString());
    line->setMinimumContentsLength(60);
    // lineEdit() is null on a combo box that is not editable, so this relies on field() making an
    // editable one. Typing stops at 79 characters.
    line->lineEdit()->setMaxLength(79);
    form->store = [](DialogForm& f) {
        const std::string text = f.text("command").toStdString();
        // The outcome of the command line is not examined: the dialog closes, with a menu update
        // and a recast requested, whatever was typed.
        run_command_line(text.c_str());
        window_state.menu_update = 1;
        window_state.recast = 1;
        return 1;
    };
    return form;
}

namespace {

// The table entry each palette field edits: the entry whose initial value
// is that palette colour.
int* palette_entry(int colour) {
    // The position is the palette colour and the pointer is the entry it edits. Elements 0..8 of
    // main_colours and 1..7 of rainbow_colours appear once each, so no two palette fields write
    // the same place. Colour 3, for example, edits rainbow_colours[2].
    int* const entries[PALETTE_SIZE] = {
        &main_colours[0],    &main_colours[4],    &main_colours[5],    &rainbow_colours[2],
        &main_colours[7],    &rainbow_colours[7], &main_colours[6],    &main_colours[2],
        &main_colours[3],    &rainbow_colours[1], &rainbow_colours[4], &rainbow_colours[3],
        &rainbow_colours[6], &main_colours[8],    &rainbow_colours[5], &main_colours[1]};
    // The mask keeps the index within 0..15: 19 would select entry 3.
    return entries[colour & 15];
}

// The aspect fields are labelled with the aspects' angles (the C++ table
// is the source).
const char* const aspect_colour_labels[ASPECT_LAST] = {
    "0.", "180.", "90.", "120.", "60.", "150.", "30.", "45.", "135.",
    "72.", "144.", "36.", "51.", "40.", "80.", "102.", "154.", "160."};

std::string field_name(const char* stem, int i) { return stem + std::to_string(i); }

}  // namespace

DialogForm* colours_dialog(QWidget* parent) {
    auto* form = new DialogForm(203, ui_text(dialog_caption(203)), parent);
    form->open_group(nullptr, 4);
    // The index in the name ties a field to its table element: "element2" shows and later stores
    // element_colours[2].
    for (int i = 0; i < 4; i++)
        add_colour_field(*form, field_name("element", i).c_str(), element_name[i],
                         element_colours[i]);
    form->open_group(nullptr, 6);
    // Aspects count from 1 but the labels from 0, hence a - 1: aspect 2 is labelled "180." and
    // edits aspect_colours[2].
    for (int a = 1; a <= ASPECT_LAST; a++)
        add_colour_field(*form, field_name("aspect", a).c_str(), aspect_colour_labels[a - 1],
                         aspect_colours[a]);
    form->open_group(nullptr, 4);
    for (int c = 0; c < PALETTE_SIZE; c++)
        add_colour_field(*form, field_name("palette", c).c_str(), colour_name[c],
                         *palette_entry(c));
    form->close_group();
    form->store = [](DialogForm& f) {
        std::array<int, 4> elements{};
        std::array<int, ASPECT_LAST + 1> aspects{};
        std::array<int, PALETTE_SIZE> palette{};
        // The range check runs only after a successful read, so one bad field brings up one
        // message. The upper bound is PALETTE_SIZE - 1 because the value is a palette index.
        auto read = [&f](const std::string& name, const char* setting, int* out) {
            return read_field_int(f, name.c_str(), VALUE_COLOUR, setting, out) &&
                   check_range(*out, 0, PALETTE_SIZE - 1, setting);
        };
        // All three groups are read into local arrays before anything is stored, so a refused
        // field leaves every colour table as it was and the dialog open.
        for (int i = 0; i < 4; i++)
            if (!read(field_name("element", i), "element color", &elements[i])) return 0;
        for (int a = 1; a <= ASPECT_LAST; a++)
            if (!read(field_name("aspect", a), "aspect color", &aspects[a])) return 0;
        for (int c = 0; c < PALETTE_SIZE; c++)
            if (!read(field_name("palette", c), "palette color", &palette[c])) return 0;
        for (int i = 0; i < 4; i++) element_colours[i] = elements[i];
        for (int a = 1; a <= ASPECT_LAST; a++) aspect_colours[a] = aspects[a];
        // Writes through the same pointers the fields were filled from, which keeps showing and
        // storing in step.
        for (int c = 0; c < PALETTE_SIZE; c++) *palette_entry(c) = palette[c];
        window_state.redraw = 1;
        return 1;
    };
    return form;
}

// Sets no store function, so OK merely closes the dialog and no record is touched.
DialogForm* about_dialog(QWidget* parent) {
    auto* form = new DialogForm(218, ui_text(dialog_caption(218)), parent);
    const char* const lines[] = {
        "An astrology and astronomy charting program for Linux.",
        "Planet positions from the program's own formulas and the Swiss Ephemeris library.",
        "PostScript, metafile, bitmap, PNG and SVG output written by routines of this program.",
        "Free software under the GNU Affero General Public License, version 3 or later;",
        "it comes with no warranty.  Thanks to everyone who reported faults.",
    };
    form->note(QString("%1 %2").arg(PROGRAM_NAME, PROGRAM_VERSION));
    for (const char* l : lines) form->note(ui_text(l));
    return form;
}
