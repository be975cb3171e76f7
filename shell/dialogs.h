// The option dialogs 202..218 and the captions of every dialog.
#pragma once

#include <functional>

class QWidget;
class DialogForm;

// The caption of dialog `number` (201..218); `variant` picks the second or
// third caption of dialogs 204 and 210.
const char* dialog_caption(int number, int variant = 0);

// Dialog `number` filled from the records, not yet shown; null for a
// number that is no option dialog.
DialogForm* create_dialog(int number, QWidget* parent);

// Shows dialog `number` modally over the main window.  Returns 1 when it
// was closed with OK (the records are then stored and the window flags
// raised), 0 otherwise.
int run_dialog(int number);

// When set, called with each dialog run_dialog shows, once it is open; the
// tests fill and close dialogs through it.
extern std::function<void(DialogForm&)> dialog_opened;

// The builders, one per dialog, by group.
DialogForm* chart_info_dialog(QWidget* parent);       // 204
DialogForm* default_info_dialog(QWidget* parent);     // 205
DialogForm* wheels_dialog(QWidget* parent);           // 206
DialogForm* progression_dialog(QWidget* parent);      // 214
DialogForm* transit_dialog(QWidget* parent);          // 215
DialogForm* aspects_dialog(QWidget* parent);          // 207
DialogForm* objects_dialog(int number, QWidget* parent);  // 208, 209
DialogForm* restrictions_dialog(QWidget* parent);     // 210
DialogForm* star_restrictions_dialog(QWidget* parent);  // 211
DialogForm* calculation_dialog(QWidget* parent);      // 212
DialogForm* less_common_dialog(QWidget* parent);      // 213
DialogForm* formats_dialog(QWidget* parent);          // 216
DialogForm* graphics_dialog(QWidget* parent);         // 217
DialogForm* command_line_dialog(QWidget* parent);     // 202
DialogForm* colours_dialog(QWidget* parent);          // 203
DialogForm* about_dialog(QWidget* parent);            // 218
