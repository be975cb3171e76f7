// The window program: the main window, then the event loop.
#include <QApplication>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/platform.h"
#include "app/reset.h"
#include "core/records.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    // Qt sees only the program name, so that none of its own options takes
    // a switch of ours.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication app(qt_argc, qt_argv);
    install_console_platform();
    reset_all();
    protect_file_writes();
    MainWindow window;
    // The switches go to the switch processor item by item.
    window.start(std::vector<std::string>(argv, argv + argc));
    return app.exec();
}
