// The window's platform operations: characters and shapes on the painter of
// the running paint, message boxes, posted commands, file dialogs and the
// desktop opener.
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

#include "app/driver.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "core/graphics_settings.h"
#include "output/palette.h"
#include "shell/host.h"
#include "shell/main_window.h"
#include "shell/qt_painting.h"
#include "shell/window_logic.h"
#include "shell/language.h"

namespace {

QPainter* current_painter = nullptr;
int font_ascent = 0;

void draw_text_at(const QString& s, int x, int y, int colour) {
    if (!current_painter) return;
    current_painter->setPen(window_colour(colour));
    current_painter->drawText(QPointF(x, y + font_ascent), s);
}

// A character of the program's own: ASCII or one of its code-page
// characters, drawn in its UTF-8 form.
void window_draw_char(unsigned char c, int x, int y, int colour) {
    draw_text_at(QString::fromUtf8(output_form(c)), x, y, colour);
}

// A character of a user's or a file's text, whole, as UTF-8.
void window_draw_utf8(const char* utf8, int x, int y, int colour) {
    draw_text_at(QString::fromUtf8(utf8), x, y, colour);
}

FILE* no_stream() { return nullptr; }

void window_chart_size(int width, int height) {
    if (main_window) main_window->fit_to_chart(width, height);
}

void window_message_box(const char* text, const char* caption, MessageKind kind) {
    if (kind == MESSAGE_ERROR) error_boxes_shown++;
    // Messages go through the translation too (a text without a translation
    // is shown as it is).
    QString body = ui_text(text ? text : "").trimmed();
    QWidget* parent = main_window && main_window->isVisible() ? main_window : nullptr;
    // The box of a paint gets the ordinary pointer, not the wait cursor.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::restoreOverrideCursor();
    if (kind == MESSAGE_ERROR)
        QMessageBox::critical(parent, ui_text(caption), body);
    else
        QMessageBox::warning(parent, ui_text(caption), body);
    if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void no_page() {}

void window_pixel(int x, int y, int colour) {
    if (!current_painter) return;
    current_painter->setPen(window_colour(colour));
    current_painter->drawPoint(x, y);
}
void window_line(int x1, int y1, int x2, int y2, int colour) {
    if (!current_painter) return;
    current_painter->setPen(window_colour(colour));
    current_painter->drawLine(x1, y1, x2, y2);
}
void window_box(int x1, int y1, int x2, int y2, int colour) {
    if (!current_painter) return;
    current_painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(),
                              window_colour(colour));
}
void window_ellipse(int x1, int y1, int x2, int y2, int colour) {
    if (!current_painter) return;
    current_painter->setPen(window_colour(colour));
    current_painter->setBrush(Qt::NoBrush);
    // The outline stays inside x1..x2, y1..y2, as on a bitmap (the toolkit
    // strokes a rectangle's outline one pixel beyond its right and bottom).
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    current_painter->drawEllipse(box.adjusted(0, 0, -1, -1));
}

// A font whose characters fit the cell: the largest fixed-pitch size not
// wider than the cell.
QFont cell_font(int cell_width, int cell_height) {
    QFont font("monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    for (int px = cell_height; px >= 6; px--) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance('M') <= cell_width) break;
    }
    return font;
}

// The extension a save filter's first pattern names ("bmp" for "Windows
// Bitmap (*.BMP *.bmp)"), in lower case; empty for "*" and "*.*".
QString filter_extension(const QString& filter) {
    static const QRegularExpression pattern(R"(\*\.([A-Za-z0-9]+)[ )])");
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// A saved name typed without an extension gets the filter's, as the save
// dialogs of a desktop do; a name with any extension of its own stays.
QString with_filter_extension(const QString& name, const QString& filter) {
    const QString extension = filter_extension(filter);
    if (name.isEmpty() || extension.isEmpty() || name.endsWith('/')) return name;
    const QString base = name.mid(name.lastIndexOf('/') + 1);
    if (base.lastIndexOf('.') > 0) return name;
    return name + "." + extension;
}

std::string qt_choose_file(const QString& title, const QString& filter, const QString& initial,
                           bool save) {
    if (!save) return QFileDialog::getOpenFileName(main_window, title, initial, filter).toStdString();
    // The dialog adds the extension itself, so that it asks before replacing
    // the file of the completed name.
    QFileDialog dialog(main_window, title, initial, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(filter_extension(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    return dialog.selectedFiles().first().toStdString();
}

bool qt_open_target(const QString& target, bool is_url) {
    // The opener gets the path or address as one argument; no shell sees it.
    QUrl url = is_url ? QUrl(target, QUrl::StrictMode) : QUrl::fromLocalFile(target);
    if (is_url && url.scheme() != "http" && url.scheme() != "https") return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace

ShellHooks shell_hooks = {qt_choose_file, qt_open_target};

QColor window_colour(int index) {
    const PaletteColour& c = palette_colour(index);
    return QColor(c.red, c.green, c.blue);
}

void (*window_chart_action)() = run_chart;

void paint_chart(QPainter& painter, QSize size) {
    WindowState& w = window_state;
    current_painter = &painter;
    if (settings.graphics) {
        // The drawing layer draws through the window's drawing operations;
        // the chart takes the client size unless the user fixed it.
        if (w.window_resizes_chart) {
            graphics_settings.width = w.client_width;
            graphics_settings.height = w.client_height;
        }
        // Paper is white; a window is black around the chart.
        painter.fillRect(QRect(QPoint(0, 0), size), w.printer_device ? Qt::white : Qt::black);
        window_chart_action();
        current_painter = nullptr;
        return;
    }
    text_cell_size(graphics_settings.scale, &w.cell_width, &w.cell_height);
    // Paper is white whatever the colours of the text.
    const bool white = w.printer_device || (settings.ansi_level == 0 && graphics_settings.reversed);
    painter.fillRect(QRect(QPoint(0, 0), size), white ? Qt::white : Qt::black);
    QFont font = cell_font(w.cell_width, w.cell_height);
    painter.setFont(font);
    font_ascent = QFontMetrics(font).ascent();
    window_chart_action();
    flush_pending_character();
    current_painter = nullptr;
}

void install_window_platform() {
    platform.window_stream = no_stream;
    platform.draw_char = window_draw_char;
    platform.draw_utf8 = window_draw_utf8;
    platform.message_box = window_message_box;
    platform.next_page = no_page;
    platform.draw_pixel = window_pixel;
    platform.draw_line = window_line;
    platform.fill_box = window_box;
    platform.draw_ellipse = window_ellipse;
    platform.chart_size = window_chart_size;
}

std::string host_choose_file(const char* title, const char* filter, const char* initial,
                             int save) {
    // "*.*" is Qt's "*"; "*.BMP" also offers "*.bmp", since names are case
    // sensitive here.
    QString types = QString::fromUtf8(filter).replace("*.*", "*");
    static const QRegularExpression upper(R"(\*\.([A-Z]+)\))");
    QRegularExpressionMatch m = upper.match(types);
    if (m.hasMatch())
        types.replace(m.capturedStart(), m.capturedLength(),
                      "*." + m.captured(1) + " *." + m.captured(1).toLower() + ")");
    const QString name = QString::fromStdString(
        shell_hooks.choose_file(ui_text(title).trimmed(), types, QString::fromUtf8(initial), save != 0));
    return (save ? with_filter_extension(name, types) : name).toStdString();
}

int host_open(const std::string& target, int is_url) {
    return shell_hooks.open_target(QString::fromStdString(target), is_url != 0) ? 1 : 0;
}
