// Printing: the window's paint with the printer's page as the device, the
// abort dialog open meanwhile.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/window_state.h"
#include "shell/dialogs.h"
#include "shell/host_services.h"
#include "shell/service_hooks.h"
#include "shell/main_window.h"
#include "shell/qt_painting.h"
#include "shell/window_logic.h"
#include "shell/language.h"

namespace {

// The printer and the choices of the print dialog, kept from one print to
// the next.
QPrinter& the_printer() {
    static std::unique_ptr<QPrinter> printer;
    if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

}  // namespace

bool show_print_dialog(QPrinter& printer, bool setup) {
    if (setup) {
        QPageSetupDialog dialog(&printer, main_window);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, main_window);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

ServiceHooks service_hooks = {show_print_dialog, run_program, have_program, nullptr};

namespace {

// The abort dialog while a print runs, else null.
QDialog* abort_dialog = nullptr;
QPrinter* printing_to = nullptr;

QDialog* make_abort_dialog() {
    // Not a child of the main window: that is disabled while printing, and
    // its children with it.
    auto* d = new QDialog(nullptr);
    d->setObjectName("dialog201");
    d->setWindowTitle(ui_text(dialog_caption(201)));
    auto* column = new QVBoxLayout(d);
    column->addWidget(new QLabel(ui_text("正在列印 Orrerium 星盤"), d));
    auto* cancel = new QPushButton(ui_text("取消"), d);
    cancel->setObjectName("cancel");
    column->addWidget(cancel);
    // The button, Enter and Esc all cancel the print.
    auto stop = [d] {
        window_state.print_aborted = 1;
        d->hide();
    };
    QObject::connect(cancel, &QPushButton::clicked, d, stop);
    QObject::connect(d, &QDialog::rejected, d, stop);
    QObject::connect(d, &QDialog::accepted, d, stop);
    cancel->setDefault(true);
    cancel->setFocus();
    return d;
}

// The next page of a printed text chart.
void printed_page_break() {
    if (!abort_procedure() || !printing_to) return;
    printing_to->newPage();
}

}  // namespace

int abort_procedure() {
    if (!abort_dialog) return 1;
    if (service_hooks.printing_step) service_hooks.printing_step();
    if (!window_state.print_aborted) QApplication::processEvents(QEventLoop::AllEvents);
    return window_state.print_aborted ? 0 : 1;
}

void printer_setup() { service_hooks.choose_printer(the_printer(), true); }

int print_chart() {
    WindowState& w = window_state;
    GraphicsSettings& g = graphics_settings;
    w.no_redraw = 0;
    QPrinter& printer = the_printer();
    printer.setDocName("Orrerium");
    if (!service_hooks.choose_printer(printer, false)) return 1;
    if (!printer.isValid()) return 0;

    int result = 0;
    auto print = [&] {
        QPainter painter;
        if (!painter.begin(&printer)) return;  // the document could not be started
        w.print_aborted = 0;
        abort_dialog = make_abort_dialog();
        printing_to = &printer;
        abort_dialog->show();
        if (main_window) main_window->setEnabled(false);

        // The chart keeps its own size: the page mapping alone scales it to
        // the paper, and the printer draws lines and text at its own
        // resolution.  (Drawing it twelve times larger would leave the side
        // bar, which is laid out in screen pixels, at a twelfth of its size.)
        // The logical page has the paper's proportions and holds the whole
        // chart; a text chart also holds its full width of columns.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const int page_w = std::max(1, page.width()), page_h = std::max(1, page.height());
        int cell_w, cell_h;
        text_cell_size(g.scale, &cell_w, &cell_h);
        int logical_w = g.width, logical_h = g.height;
        if (!settings.graphics) logical_w = std::max(logical_w, cell_w * settings.text_columns + 8);
        int client_w = logical_w;
        int client_h = static_cast<int>(static_cast<long long>(logical_w) * page_h / page_w);
        if (client_h < logical_h) {
            client_h = logical_h;
            client_w = static_cast<int>(static_cast<long long>(page_w) * logical_h / page_h);
        }
        painter.setViewport(0, 0, page_w, page_h);
        painter.setWindow(0, 0, client_w, client_h);
        {
            // The paper is white: the chart is printed in the reversed
            // colours, from its first line, with the sizes of the page.
            ScopedSetting<int> kept_width(w.client_width, client_w);
            ScopedSetting<int> kept_height(w.client_height, client_h);
            ScopedSetting<int> reversed(g.reversed, 1);
            ScopedSetting<int> fixed(w.window_resizes_chart, 0);
            ScopedSetting<int> scroll_x(w.scroll_x, 0), scroll_y(w.scroll_y, 0);
            ScopedSetting<int> lines(settings.scroll_limit, std::max(1, client_h / cell_h));
            ScopedSetting<void (*)()> page_break(platform.next_page, printed_page_break);
            w.printer_device = &printer;
            if (abort_procedure()) paint_chart(painter, QSize(client_w, client_h));
            w.printer_device = nullptr;
        }

        abort_procedure();
        const bool aborted = w.print_aborted != 0;
        if (aborted) printer.abort();
        painter.end();
        // A cancelled print leaves no document behind.
        if (aborted && !printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
        if (main_window) main_window->setEnabled(true);
        printing_to = nullptr;
        delete abort_dialog;
        abort_dialog = nullptr;
        result = 1;
    };
    if (main_window) {
        if (!main_window->run_as_paint(print)) return 0;
    } else {
        print();
    }
    w.redraw = 1;
    if (main_window) main_window->request_paint();
    return result;
}
