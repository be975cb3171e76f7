// The window program: the main window, then the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gnu_options.h"
#include "core/file_writer.h"
#include "core/platform.h"
#include "app/reset.h"
#include "core/records.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/window_arguments.h"

int main(int argc, char** argv) {
    std::string language_switch;
    const std::vector<std::string> items = window_items(argc, argv, &language_switch);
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
    protect_file_writes();
    // Messages go to standard error until the window takes them over.
    install_console_platform();
    // The language: --lang (kept in the settings file), ORRERIUM_LANG, the
    // kept choice, the locale.
    const std::string settings_path = window_settings_path();
    if (!language_switch.empty()) {
        if (language_code(language_switch) < 0 && language_switch != "auto") {
            fprintf(stderr, "orrerium-gui: --lang takes en, zh or auto, not '%s'.\n", language_switch.c_str());
            return 2;
        }
        store_language(settings_path, language_switch == "auto" ? "" : language_switch);
    }
    const char* forced = getenv("ORRERIUM_LANG");
    const WindowLanguage language = choose_language(language_switch, forced ? forced : "",
                                                    stored_language(settings_path), message_locale_name());
    if (!install_language(app, language)) fputs("orrerium-gui: the English translation is missing.\n", stderr);
    reset_all();
    MainWindow window;
    // The switches go to the switch processor item by item.
    window.start(items);
    return app.exec();
}
