// The Qt side of the platform: the palette, the paint of one chart onto a
// painter, and the hooks behind the file dialogs and the desktop opener
// (tests replace them).
#pragma once

#include <QColor>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

// Palette colour 0..15 (black, maroon, dark green, orange, dark blue,
// purple, dark cyan, light grey, grey, red, green, yellow, blue, magenta,
// cyan, white).
QColor window_colour(int index);

// What a paint runs: the per-run action (tests put another picture here).
extern void (*window_chart_action)();

// Paints the chart the settings ask for onto the painter: the text font and
// cells, the background, then the per-run action.
void paint_chart(QPainter& painter, QSize size);

struct ShellHooks {
    // Asks for a file: title, type list, initial name, save or open.
    // Returns the chosen path or the empty string.
    std::function<std::string(const QString&, const QString&, const QString&, bool)> choose_file;
    // Hands a local path or a web address to the desktop's opener.
    std::function<bool(const QString&, bool)> open_target;
};

extern ShellHooks shell_hooks;
