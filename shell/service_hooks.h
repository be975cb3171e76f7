// The desktop services behind printing and the wallpaper, which the tests
// replace.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

struct ServiceHooks {
    // Shows the print dialog (setup: the printer setup form).  Returns
    // false when cancelled.
    std::function<bool(QPrinter&, bool setup)> choose_printer;
    // Runs a program with an argument list, never through a shell; returns
    // its exit status, or -1 when it could not be started.  Its standard
    // output goes into *output when that is given.
    std::function<int(const QString&, const QStringList&, QString* output)> run_program;
    // Whether a program is on the path.
    std::function<bool(const QString&)> have_program;
    // Called at each abort step while printing (tests cancel through it).
    std::function<void()> printing_step;
};

extern ServiceHooks service_hooks;

// What the hooks do unless the tests replace them.
bool show_print_dialog(QPrinter& printer, bool setup);
int run_program(const QString& program, const QStringList& arguments, QString* output);
bool have_program(const QString& program);

// The wallpaper bitmap's path.
QString wallpaper_path();
