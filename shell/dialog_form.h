// The building blocks of the option dialogs: a modal dialog whose controls
// are laid out in groups, named so that the OK step (and the tests) find
// them, and the shared field forms and readers with their validation.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "core/records.h"

class QCheckBox;
class QGridLayout;
class QPushButton;
class QVBoxLayout;

class DialogForm : public QDialog {
public:
    DialogForm(int number, const QString& caption, QWidget* parent);

    // Controls go into the open group, `columns` cells to a row, or into
    // the dialog's body when no group is open.
    void open_group(const char* title, int columns = 1);
    void close_group();
    // Leaves the rest of the present row empty.
    void end_row();
    QCheckBox* check(const char* name, const char* label, int on);
    // An editable field with its list of choices, shown as `text`.  Without
    // a label only the field takes the cell.
    QComboBox* field(const char* name, const char* label, const QString& text,
                     const QStringList& list = {});
    void note(const QString& text);
    QPushButton* button(const char* label, std::function<void()> action);
    // A group of radio buttons; the chosen one is checked.
    void radios(const char* name, const char* title, std::initializer_list<const char*> labels,
                int chosen);

    // The controls by name, as the OK step reads them.
    QComboBox* combo(const char* name) const;
    QCheckBox* box(const char* name) const;
    QString text(const char* name) const;
    int checked(const char* name) const;
    void set_checked(const char* name, int on);
    void set_text(const char* name, const QString& text);
    int radio(const char* name) const;

    // Validates and stores; returns 1 when the dialog may close.  Without
    // it OK only closes.
    std::function<int(DialogForm&)> store;

    void accept() override;
    // Presses OK (1) or Cancel (0), as the user does.
    void press(int ok);

    // The control that takes the keyboard when the dialog opens: its first
    // field (edit field, check box or radio button, in tab order), or OK
    // when it has none.
    QWidget* first_field() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void place(QWidget* widget);

    QVBoxLayout* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int columns_ = 1;
    int cell_ = 0;
};

// A real shown with `decimals` decimals, trailing zeros removed but one
// digit kept after the point (2.5, 7.0).
QString number_text(double value, int decimals);

// Shows "The value %d is not a valid %s setting." with the value cut to an
// integer and returns 0 when the value is outside lo..hi; else returns 1.
int check_range(double value, double lo, double hi, const char* setting);
// Shows that warning for a value refused by another rule; returns 0.
int report_invalid(double value, const char* setting);

// Reads a field as a value of the reader kind (switches/value_readers.h).
// A text that reads as no value of that kind is reported with the setting's
// name and gives 0; it is never taken as zero.
int read_field_real(const DialogForm& form, const char* name, int kind, const char* setting,
                    double* value);
int read_field_int(const DialogForm& form, const char* name, int kind, const char* setting,
                   int* value);

// The date and time fields and the place fields of a chart.
void add_date_fields(DialogForm& form, const ChartInfo& chart);
void set_date_fields(DialogForm& form, int month, int day, int year, double time);
void add_place_fields(DialogForm& form, double daylight, double zone, double longitude,
                      double latitude);
void set_place_fields(DialogForm& form, double daylight, double zone, double longitude,
                      double latitude);
// Reads and checks the date and time fields (month, year, day, time) and,
// with `place`, the place fields, in that order; the first bad value is
// reported and 0 returned.
int read_date_fields(const DialogForm& form, ChartInfo* chart);
int read_place_fields(const DialogForm& form, ChartInfo* chart);
// Fills the date and time fields with the present moment.
void fill_now(DialogForm& form);

// A colour field: the colour's name, listing the sixteen names.
QComboBox* add_colour_field(DialogForm& form, const char* name, const char* label, int colour);
