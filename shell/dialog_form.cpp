/*
 * Builds modal dialogs out of named fields and reads their text back as checked chart values.
 * Widgets go through place() into the open group's grid and are later found by object name, so a
 * name should be used once in a dialog. OK runs the store callback, which decides whether the
 * dialog closes. The reading functions warn and return 0 on a bad field, so store can pass that
 * refusal on and keep the dialog open. The date and place functions come in pairs, one side
 * filling the fields and the other reading them into a ChartInfo.
 */
#include "shell/dialog_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "astro/calendar.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "switches/value_readers.h"
#include "shell/language.h"

DialogForm::DialogForm(int number, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString("dialog%1").arg(number));
    setWindowTitle(caption);
    setModal(true);
    // body_ sits above the button box in the outer layout, so widgets added later still appear
    // above OK and Cancel. Qt deletes the child widgets together with the dialog.
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(ui_text("取消"));
    // OK leads to DialogForm::accept, which asks store first, and not straight to closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogForm::reject);
    outer->addWidget(buttons);
}

// Clicks the real button, so a dialog driven from code passes through the same signals and the
// same store check as one used by hand.
void DialogForm::press(int ok) {
    auto* buttons = findChild<QDialogButtonBox*>();
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

// Walks the tab order from the dialog until the ring comes back to it. Buttons and other widgets
// that are not input fields are passed over even if they come earlier, and OK takes the focus when
// no field qualifies.
QWidget* DialogForm::first_field() const {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would show once the dialog does, so the test also
        // works before the dialog is on screen.
        if (!w->isEnabled() || !w->isVisibleTo(this) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w))
            return w;
    }
    auto* buttons = findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// The first field takes the keyboard as if tabbed to: an edit field's text
// is selected, so that typing replaces it.
void DialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* w = first_field()) w->setFocus(Qt::TabFocusReason);
}

void DialogForm::open_group(const char* title, int columns) {
    // Ending the previous group first keeps groups side by side in body_ and not nested.
    close_group();
    auto* group = new QGroupBox(title ? ui_text(title) : QString(), this);
    grid_ = new QGridLayout(group);
    // At least one column is kept, because place and end_row divide by columns_.
    columns_ = std::max(1, columns);
    cell_ = 0;
    body_->addWidget(group);
}

// Forgets the grid but leaves the group box in the dialog. Widgets placed after this go straight
// into body_, and columns_ returns to 1 so that end_row still has a valid divisor.
void DialogForm::close_group() {
    grid_ = nullptr;
    columns_ = 1;
    cell_ = 0;
}

void DialogForm::end_row() {
    // Moves on to the start of the next row: with 4 columns, cell 6 becomes 8. At the start of a
    // row nothing changes, so a second call leaves no empty row.
    if (cell_ % columns_) cell_ += columns_ - cell_ % columns_;
}

void DialogForm::place(QWidget* widget) {
    if (!grid_) {
        body_->addWidget(widget);
        return;
    }
    // Cells are counted row by row from 0: with 4 columns, cell 5 is row 1, column 1.
    grid_->addWidget(widget, cell_ / columns_, cell_ % columns_);
    cell_++;
}

QCheckBox* DialogForm::check(const char* name, const char* label, int on) {
    auto* b = new QCheckBox(ui_text(label ? label : ""), this);
    // The object name is the key by which checked and set_checked find the box again.
    b->setObjectName(name);
    b->setChecked(on != 0);
    place(b);
    return b;
}

QComboBox* DialogForm::field(const char* name, const char* label, const QString& text,
                             const QStringList& list) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    // The list holds suggestions, as the user may type another value; NoInsert keeps typed text
    // from being added to it.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(list);
    // Set after the items, because adding items to an empty combo box selects the first one and
    // would replace the text.
    c->setEditText(text);
    // Wide enough for the value it starts with.
    c->setMinimumContentsLength(std::max(6, static_cast<int>(text.size()) + 1));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (!label) {
        place(c);
        return c;
    }
    // Label and field share one cell, so a labelled field counts as one column. The row layout
    // moves the combo box under this cell widget, but findChild searches the whole tree, so
    // combo() still finds it.
    auto* cell = new QWidget(this);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(ui_text(label), cell);
    // The buddy lets a shortcut key in the label move the focus to the field.
    l->setBuddy(c);
    row->addWidget(l);
    row->addWidget(c, 1);
    place(cell);
    return c;
}

void DialogForm::note(const QString& text) { place(new QLabel(text, this)); }

QPushButton* DialogForm::button(const char* label, std::function<void()> action) {
    auto* b = new QPushButton(ui_text(label), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one in place of OK.
    b->setAutoDefault(false);
    // With the dialog as context object the connection ends when the dialog is destroyed; the
    // lambda holds its own copy of the action.
    connect(b, &QPushButton::clicked, this, [action] { action(); });
    place(b);
    return b;
}

void DialogForm::radios(const char* name, const char* title,
                        std::initializer_list<const char*> labels, int chosen) {
    auto* group = new QGroupBox(ui_text(title), this);
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    // The button group is a separate object from the box and needs its own name, which radio()
    // puts together in the same way.
    buttons->setObjectName(QString(name) + "_buttons");
    int i = 0;
    for (const char* label : labels) {
        auto* r = new QRadioButton(ui_text(label), group);
        // Ids count from 0 in the order of the labels, so radio() returns the same kind of index
        // that chosen takes. A chosen value outside the labels leaves none checked.
        buttons->addButton(r, i);
        column->addWidget(r);
        if (i == chosen) r->setChecked(true);
        i++;
    }
    place(group);
}

// Gives null for an unknown name. The functions below test for that: text reads as empty, checked
// as 0, and the setters do nothing.
QComboBox* DialogForm::combo(const char* name) const { return findChild<QComboBox*>(name); }
QCheckBox* DialogForm::box(const char* name) const { return findChild<QCheckBox*>(name); }

QString DialogForm::text(const char* name) const {
    QComboBox* c = combo(name);
    return c ? c->currentText() : QString();
}

int DialogForm::checked(const char* name) const {
    QCheckBox* b = box(name);
    return b && b->isChecked() ? 1 : 0;
}

void DialogForm::set_checked(const char* name, int on) {
    if (QCheckBox* b = box(name)) b->setChecked(on != 0);
}

void DialogForm::set_text(const char* name, const QString& text) {
    if (QComboBox* c = combo(name)) c->setEditText(text);
}

int DialogForm::radio(const char* name) const {
    auto* buttons = findChild<QButtonGroup*>(QString(name) + "_buttons");
    // The result is -1 both when the group does not exist and when no button in it is chosen.
    return buttons ? buttons->checkedId() : -1;
}

void DialogForm::accept() {
    // Without a store callback the dialog just closes. When store refuses, it stays open with the
    // fields as typed, so the user can correct them.
    if (!store || store(*this)) QDialog::accept();
}

// Trailing zeros are cut, but one digit stays after the point: with 2 decimals 7.5 gives "7.5" and
// 7 gives "7.0". With 0 decimals the ".0" is added. The buffer has room for the 309 digits of the
// largest double, and snprintf cuts longer text at its size.
QString number_text(double value, int decimals) {
    char buffer[400];
    snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    if (s.find('.') == std::string::npos) s += ".0";
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return QString::fromStdString(s);
}

namespace {

// The value cut to an integer for the warning, held within an int.
int warning_value(double value) {
    // Converting NaN, an infinity or a number beyond the int range is undefined, hence the test
    // and the clamp. 24.9 is shown as 24 and 1e12 as INT_MAX.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

void report_unreadable(const QString& text, const char* setting) {
    show_warning(string_printf("The value \"%s\" is not a valid %s setting.",
                               text.trimmed().toUtf8().constData(), setting)
                     .c_str());
}

// Case is ignored and the rest of the word does not count, so "sept" matches "September". Null and
// names under three letters match nothing. The casts are needed because tolower is undefined for a
// negative char.
bool same_three(const std::string& text, const char* name) {
    if (!name || text.size() < 3 || std::strlen(name) < 3) return false;
    for (int i = 0; i < 3; i++)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A table may hold std::string or plain pointers, and the right access is chosen at compile time.
// A null pointer is harmless, as same_three turns it down.
template <typename Table>
bool in_names(const std::string& text, const Table& names) {
    for (const auto& n : names) {
        const char* s;
        if constexpr (std::is_same_v<std::decay_t<decltype(n)>, std::string>)
            s = n.c_str();
        else
            s = n;
        if (same_three(text, s)) return true;
    }
    return false;
}

// Whether the text reads as a value of the kind: a number, or one of the
// kind's names and words.
bool readable(const QString& field, int kind) {
    std::string text = field.trimmed().toStdString();
    // Numbers are tried first, so an empty field is refused when reads_as_number does not accept
    // it. A kind without a case below is decided by this test alone.
    if (reads_as_number(text.c_str(), kind)) return true;
    if (text.empty()) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    switch (kind) {
        case VALUE_MONTH: return in_names(text, month_name);
        case VALUE_OBJECT:
            return in_names(text, object_name) || same_three(text, "Lil") || same_three(text, "S.n");
        case VALUE_ASPECT: return in_names(text, aspect_abbrev);
        case VALUE_COLOUR: return in_names(text, colour_name);
        // Words for the time and the daylight are recognised by the first letter, which covers the
        // Noon, Midnight, Yes and No that the form offers.
        case VALUE_TIME: return first == 'N' || first == 'M';
        case VALUE_DAYLIGHT: return std::string("DYTSNF").find(first) != std::string::npos;
        default: return false;
    }
}

}  // namespace

int check_range(double value, double lo, double hi, const char* setting) {
    // Both limits are allowed. NaN fails the comparisons and so is reported like a value outside
    // the range.
    if (value >= lo && value <= hi) return 1;
    return report_invalid(value, setting);
}

int report_invalid(double value, const char* setting) {
    show_warning(string_printf("The value %d is not a valid %s setting.", warning_value(value),
                               setting)
                     .c_str());
    // The fixed 0 lets a caller warn and refuse in one return statement.
    return 0;
}

// The field's trimmed text when it reads as a value of the kind; otherwise
// reports it unreadable and returns 0.
static int readable_field(const DialogForm& form, const char* name, int kind,
                          const char* setting, QByteArray* bytes) {
    QString text = form.text(name);
    if (!readable(text, kind)) {
        report_unreadable(text, setting);
        return 0;
    }
    *bytes = text.trimmed().toUtf8();
    return 1;
}

int read_field_real(const DialogForm& form, const char* name, int kind, const char* setting,
                    double* value) {
    // The bytes stay alive here during the read, since constData points into them. On a refusal
    // *value is left unset, so callers must test the result first.
    QByteArray bytes;
    if (!readable_field(form, name, kind, setting, &bytes)) return 0;
    *value = read_real(bytes.constData(), kind);
    return 1;
}

int read_field_int(const DialogForm& form, const char* name, int kind, const char* setting,
                   int* value) {
    QByteArray bytes;
    if (!readable_field(form, name, kind, setting, &bytes)) return 0;
    *value = read_int(bytes.constData(), kind);
    return 1;
}

void set_date_fields(DialogForm& form, int month, int day, int year, double time) {
    // The month is put right first because days_in_month needs a valid one. A day outside the
    // month becomes 1, so 31 April is shown as 1 April.
    if (month < 1 || month > 12) month = 1;
    if (day < 1 || day > days_in_month(month, year)) day = 1;
    form.set_text("month", QString::fromUtf8(three_letters(month_name[month])).trimmed());
    form.set_text("day", QString::number(day));
    form.set_text("year", QString::number(year));
    form.set_text("time", QString::fromUtf8(format_time(time)).trimmed());
}

void add_date_fields(DialogForm& form, const ChartInfo& chart) {
    QStringList months, years;
    for (int m = 1; m <= 12; m++) months << QString::fromUtf8(month_name[m]);
    for (int y = 1990; y <= 1999; y++) years << QString::number(y);
    QStringList times = settings.european_time
                            ? QStringList{"Midnight", "6:00", "Noon", "18:00"}
                            : QStringList{"Midnight", "6:00am", "Noon", "6:00pm"};
    form.open_group(nullptr, 4);
    // The fields start empty and are filled by set_date_fields at the end, which needs them to
    // exist. Their names are fixed, so a dialog has room for one set of date fields.
    form.field("month", "Month", QString(), months);
    form.field("day", "Day", QString(), {"1", "15"});
    form.field("year", "Year", QString(), years);
    form.field("time", "Time", QString(), times);
    form.close_group();
    set_date_fields(form, chart.month, chart.day, chart.year, chart.time);
}

void set_place_fields(DialogForm& form, double daylight, double zone, double longitude,
                      double latitude) {
    // Exactly 0 and 1 are shown as words; another value is shown with two decimals, so half an
    // hour appears as 0.50.
    QString dst = daylight == 0.0   ? QString("No")
                  : daylight == 1.0 ? QString("Yes")
                                    : QString::fromStdString(string_printf("%.2f", daylight));
    form.set_text("daylight", dst);
    // format_zone gets the zone with its sign reversed. A leading plus is dropped from its text,
    // while a minus stays.
    QString z = QString::fromUtf8(format_zone(-zone));
    if (z.startsWith('+')) z.remove(0, 1);
    form.set_text("zone", z);
    std::string place;
    {
        // special_chars is 0 while the location is formatted, so that the fields get plain text;
        // the block keeps this to the one call.
        ScopedSetting<int> plain(settings.special_chars, 0);
        place = format_location(longitude, latitude);
    }
    // The text is split by position: seven characters of longitude, one separator, then the
    // latitude. The size test matters because substr(8) throws on a text shorter than 8.
    form.set_text("longitude", QString::fromStdString(place.substr(0, 7)));
    form.set_text("latitude", QString::fromStdString(place.size() > 8 ? place.substr(8) : ""));
}

void add_place_fields(DialogForm& form, double daylight, double zone, double longitude,
                      double latitude) {
    QStringList zones;
    for (const ZoneName& z : zone_names) {
        // The length test comes first, since the next line reads the third letter.
        if (!z.name || std::strlen(z.name) < 3) continue;
        // A name such as EDT is left out of the suggestions while EST is kept; daylight time has a
        // field of its own.
        if (z.name[1] == 'D' || z.name[1] == 'W' || z.name[2] == 'D') continue;
        zones << z.name;
    }
    form.open_group(nullptr, 4);
    form.field("daylight", "Daylight", QString(), {"No", "Yes"});
    form.field("zone", "Zone", QString(), zones);
    form.field("longitude", "Longitude", QString(), {"122W20", "0E00"});
    form.field("latitude", "Latitude", QString(), {"47N36", "0S00"});
    form.close_group();
    set_place_fields(form, daylight, zone, longitude, latitude);
}

int read_date_fields(const DialogForm& form, ChartInfo* chart) {
    // Values are collected in locals and stored after all four have passed, so a refused date
    // leaves the chart as it was. Reading stops at the first bad field, which gives one warning
    // per attempt.
    int month, day, year;
    double time;
    if (!read_field_int(form, "month", VALUE_MONTH, "month", &month) ||
        !check_range(month, 1, 12, "month"))
        return 0;
    if (!read_field_int(form, "year", VALUE_YEAR, "year", &year) ||
        !check_range(year, -20000, 20000, "year"))
        return 0;
    // The day is read after the month and the year because its limit depends on both: 29 February
    // passes in 1996 but not in 1995.
    if (!read_field_int(form, "day", VALUE_DAY, "day", &day) ||
        !check_range(day, 1, days_in_month(month, year), "day"))
        return 0;
    if (!read_field_real(form, "time", VALUE_TIME, "time", &time)) return 0;
    // The fraction holds minutes as hundredths, so 13.45 means 13:45 and 13.75 is refused. The
    // absolute value keeps this right below zero: for -1.3 floor gives -2, and the fraction would
    // come out as 0.7 and not 0.3.
    const double a = std::fabs(time);
    if (!(time > -2.0 && time < 24.0 && a - std::floor(a) < 0.6)) {
        return report_invalid(time, "time");
    }
    chart->month = month;
    chart->day = day;
    chart->year = year;
    chart->time = time;
    return 1;
}

int read_place_fields(const DialogForm& form, ChartInfo* chart) {
    // As with the date, the chart changes after all four values have passed, so it does not end up
    // with half of a new place.
    double daylight, zone, longitude, latitude;
    if (!read_field_real(form, "daylight", VALUE_DAYLIGHT, "daylight", &daylight) ||
        !check_range(daylight, -24, 24, "daylight"))
        return 0;
    if (!read_field_real(form, "zone", VALUE_ZONE, "zone", &zone) ||
        !check_range(zone, -24, 24, "zone"))
        return 0;
    if (!read_field_real(form, "longitude", VALUE_LONGITUDE, "longitude", &longitude) ||
        !check_range(longitude, -180, 180, "longitude"))
        return 0;
    if (!read_field_real(form, "latitude", VALUE_LATITUDE, "latitude", &latitude) ||
        !check_range(latitude, -90, 90, "latitude"))
        return 0;
    chart->daylight = daylight;
    chart->zone = zone;
    chart->longitude = longitude;
    chart->latitude = latitude;
    return 1;
}

void fill_now(DialogForm& form) {
    int month, day, year;
    double time;
    // The moment is worked out from the default zone and daylight in the settings, not from place
    // fields in the form. The date fields must have been added before, or nothing is shown.
    now_moment(settings.clock_offset, settings.default_zone, settings.default_daylight, &month, &day, &year, &time);
    set_date_fields(form, month, day, year, time);
}

QComboBox* add_colour_field(DialogForm& form, const char* name, const char* label, int colour) {
    QStringList names;
    for (const char* n : colour_name) names << QString::fromUtf8(n);
    // The range test comes before names[colour] is read; a colour outside the palette leaves the
    // field blank.
    return form.field(name, label, colour >= 0 && colour < PALETTE_SIZE ? names[colour] : QString(),
                      names);
}
