// A real main window on Qt's offscreen platform, with the message boxes,
// file dialogs and the desktop opener recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/platform.h"
#include "app/driver.h"
#include "app/reset.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/window_state.h"
#include "shell/main_window.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "shell/qt_painting.h"
#include "shell/service_hooks.h"

struct DrawnChar {
    std::string text;  // the character in its UTF-8 form
    int x, y;
};

struct ShownBox {
    std::string text, caption;
};

class WindowTest : public testing::Test {
protected:
    static inline std::vector<DrawnChar> drawn;
    static inline std::vector<ShownBox> boxes;
    static inline std::vector<std::string> opened;
    static inline std::string chosen_file;
    static inline void (*window_draw)(unsigned char, int, int, int) = nullptr;
    static inline void (*window_draw_utf8)(const char*, int, int, int) = nullptr;
    static inline std::function<void()> on_box;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        reset_all();
            drawn.clear();
        boxes.clear();
        opened.clear();
        chosen_file.clear();
        on_box = nullptr;
        window = std::make_unique<MainWindow>();
        window_draw = platform.draw_char;
        window_draw_utf8 = platform.draw_utf8;
        platform.draw_char = [](unsigned char c, int x, int y, int colour) {
            drawn.push_back({output_form(c), x, y});
            window_draw(c, x, y, colour);
        };
        platform.draw_utf8 = [](const char* utf8, int x, int y, int colour) {
            drawn.push_back({utf8, x, y});
            window_draw_utf8(utf8, x, y, colour);
        };
        platform.message_box = [](const char* text, const char* caption, MessageKind) {
            std::string t = text;
            while (!t.empty() && t.back() == '\n') t.pop_back();
            boxes.push_back({t, caption});
            if (on_box) on_box();
        };
        shell_hooks.choose_file = [](const QString&, const QString&, const QString&, bool) {
            return chosen_file;
        };
        shell_hooks.open_target = [](const QString& target, bool) {
            opened.push_back(target.toStdString());
            return true;
        };
        // Dialogs and the print dialog are cancelled unless a test fills
        // them; no desktop setting is touched and the wallpaper goes to
        // the test's own data directory.
        dialog_opened = [](DialogForm& form) { form.press(0); };
        service_hooks.choose_printer = [](QPrinter&, bool) { return false; };
        service_hooks.run_program = [](const QString&, const QStringList&, QString*) { return -1; };
        service_hooks.have_program = [](const QString&) { return false; };
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(testing::TempDir() + "shell_data"));
    }

    void TearDown() override {
        window_chart_action = run_chart;
        window.reset();
        install_console_platform();
        reset_all();
    }

    void start(const std::vector<std::string>& items) {
        window->resize(800, 600);
        window->start(items);
        settle();
    }

    // Runs the event loop until no paint is waiting.
    void settle() {
        QElapsedTimer clock;
        clock.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        } while ((window->paint_waiting() || clock.elapsed() < 30) && clock.elapsed() < 10000);
    }

    // Runs a command as the menu does, then lets its paint happen.
    void run(int command) {
        drawn.clear();
        window->command(command);
        settle();
    }

    // The text drawn at the cells of the last paint, one string per line,
    // with the program's own characters in their UTF-8 form.  Only the
    // cells inside the client area with `visible_only`.  A wide character
    // takes two cells, the second left empty.
    std::vector<std::string> drawn_lines(bool visible_only = false) const {
        const WindowState& w = window_state;
        std::map<int, std::map<int, std::string>> cells;
        for (const DrawnChar& d : drawn) {
            if (visible_only && (d.y < 0 || d.y >= w.client_height)) continue;
            int column = (d.x - 4) / w.cell_width + 10 * w.scroll_x;
            int line = d.y / w.cell_height + 10 * w.scroll_y;
            cells[line][column] += d.text;
        }
        std::vector<std::string> lines;
        if (cells.empty()) return lines;
        for (int line = visible_only ? cells.begin()->first : 0; line <= cells.rbegin()->first;
             line++) {
            std::string text;
            int at = 0;
            for (auto& [column, s] : cells[line]) {
                text.append(static_cast<size_t>(std::max(0, column - at)), ' ');
                text += s;
                at = column + display_width(s);
            }
            lines.push_back(text);
        }
        return lines;
    }

    // Keeps a picture of the window when ORRERIUM_SCREENSHOTS names a
    // directory (pictures are looked at by eye, never compared here).
    void keep_screenshot(const char* name) {
        const char* dir = std::getenv("ORRERIUM_SCREENSHOTS");
        if (dir && *dir) window->grab().save(QString("%1/%2.png").arg(dir, name));
    }
};

// The console program's standard output for the same switches, one string
// per line, trailing blanks removed.
std::vector<std::string> console_lines(const std::string& switches);
std::string trim_right(std::string s);
