// The window program: the main window, then the event loop.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/gnu_options.h"
#include "core/platform.h"
#include "app/reset.h"
#include "core/records.h"
#include "shell/main_window.h"

namespace {

// The files after a "--" item are chart files to open (a file manager gives
// them so): each becomes "_i FILE" for the switch processor.
std::vector<std::string> window_items(int argc, char** argv) {
    std::vector<std::string> items;
    bool files = false;
    for (int i = 0; i < argc; i++) {
        const std::string item = argv[i];
        if (i > 0 && !files && item == "--") {
            files = true;
            continue;
        }
        if (files) items.push_back("_i");
        items.push_back(item);
    }
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> items = window_items(argc, argv);
    const std::string gnu_text = gnu_option_text(items, true);
    if (!gnu_text.empty()) {
        fputs(gnu_text.c_str(), stdout);
        return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
    }
    // Qt sees only the program name, so that none of its own options takes
    // a switch of ours.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication app(qt_argc, qt_argv);
    install_console_platform();
    reset_all();
    MainWindow window;
    // The switches go to the switch processor item by item.
    window.start(items);
    return app.exec();
}
