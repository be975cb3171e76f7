// The clipboard copies and the paint into a file they share with the
// wallpaper.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/window_state.h"
#include "shell/host_services.h"
#include "shell/service_hooks.h"
#include "shell/main_window.h"
#include "shell/qt_painting.h"

int paint_into_file() {
    WindowState& w = window_state;
    auto paint = [&w] {
        const QSize size(std::max(1, w.client_width), std::max(1, w.client_height));
        QImage scratch(size, QImage::Format_RGB32);
        QPainter painter(&scratch);
        paint_chart(painter, size);
    };
    const bool ran = main_window ? main_window->run_as_paint(paint) : (paint(), true);
    // The window shows the chart again at its next paint.
    GraphicsSettings& g = graphics_settings;
    run_state.output_file_name.clear();
    g.bitmap_file = g.postscript = g.metafile = g.svg = g.pdf = 0;
    w.redraw = 1;
    if (main_window) main_window->request_paint();
    return ran ? 1 : 0;
}

int copy_to_clipboard(int command) {
    const bool text = command == 40052;
    if (!text && settings.deny_file_output) return 0;
    // A directory only this user can enter holds the file, so no other
    // program can plant or read it and two windows never meet; it is
    // removed with everything in it when the copy ends, whatever happened.
    QTemporaryDir dir;
    if (!dir.isValid()) return 0;
    const QString path = dir.filePath("orrerium.tmp");
    GraphicsSettings& g = graphics_settings;
    ScopedSetting<char> mode(g.bitmap_mode);
    if (text) {
        run_state.output_file_name = path.toStdString();
        settings.graphics = 0;
    } else {
        graphics_state.output_name = path.toStdString();
        g.bitmap_file = command == 40049;
        g.metafile = command == 40050;
        g.postscript = command == 40051 ? 1 : 0;
        g.svg = g.pdf = 0;
        if (command == 40049) g.bitmap_mode = 'B';
        settings.graphics = 1;
    }
    const int painted = paint_into_file();
    window_state.last_command = 0;
    QFile file(path);
    if (!painted || !file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty()) return 0;

    auto* mime = new QMimeData;
    switch (command) {
        case 40049: {
            // The device-independent bitmap: the image, and the BMP itself.
            QImage image;
            if (!image.loadFromData(data, "BMP")) {
                delete mime;
                return 0;
            }
            mime->setImageData(image);
            mime->setData("image/bmp", data);
            break;
        }
        case 40050: mime->setData("image/x-wmf", data); break;
        case 40051:
            mime->setText(QString::fromUtf8(data));
            mime->setData("application/postscript", data);
            break;
        default: mime->setText(QString::fromUtf8(data)); break;
    }
    QApplication::clipboard()->setMimeData(mime);
    return 1;
}
