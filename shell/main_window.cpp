#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "astro/angles.h"
#include "app/driver.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"
#include "graphics/graphics_pass.h"
#include "shell/commands.h"
#include "shell/host.h"
#include "shell/menu_table.h"
#include "shell/qt_painting.h"
#include "shell/window_logic.h"
#include "shell/language.h"

MainWindow* main_window = nullptr;

// The client area: shows the last painted picture, takes the keys and the
// mouse.
class Canvas : public QWidget {
public:
    explicit Canvas(MainWindow* owner) : QWidget(owner), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
    }

protected:
    bool event(QEvent* e) override {
        // Keys go to the accelerator table first, Tab included.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            int command = accelerator_command(k->key(), k->modifiers(), k->text());
            if (command) {
                if (e->type() == QEvent::KeyPress) owner_->command(command);
                e->accept();
                return true;
            }
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QImage& picture = owner_->picture();
        if (picture.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(0, 0, picture);
    }
    void resizeEvent(QResizeEvent*) override { owner_->canvas_resized(width(), height()); }
    void mousePressEvent(QMouseEvent* e) override {
        owner_->mouse_press(e->position().toPoint().x(), e->position().toPoint().y(), e->button(),
                            e->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton)
            owner_->mouse_drag(e->position().toPoint().x(), e->position().toPoint().y(),
                               e->modifiers());
    }

private:
    MainWindow* owner_;
};

namespace {

// A command's caption in the window's language; a macro's numbered caption
// keeps its number and mnemonic after the translated word.
QString shown_caption(int number) {
    const std::string caption = command_caption(number);
    const std::string macro = "巨集 ";
    if (caption.rfind(macro, 0) == 0)
        return ui_text(macro.c_str()) + QString::fromStdString(caption.substr(macro.size()));
    return ui_text(caption.c_str());
}

}  // namespace

MainWindow::MainWindow() {
    main_window = this;
    reset_paint_messages();
    setWindowTitle(ui_text("結合瑞士星曆表 之 Orrerium 5.41F   "));
    setMinimumSize(180, 180);
    setMaximumWidth(2730);

    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    canvas_ = new Canvas(this);
    bars_[SCROLL_HORIZONTAL] = new QScrollBar(Qt::Horizontal, client);
    bars_[SCROLL_VERTICAL] = new QScrollBar(Qt::Vertical, client);
    const int last[2] = {24, 96};
    for (int b = 0; b < 2; b++) {
        QScrollBar* bar = bars_[b];
        bar->setRange(0, last[b]);
        bar->setSingleStep(1);
        bar->setPageStep(6);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this,
                [this, b](int value) { scroll(b, SCROLL_THUMB, value); });
    }
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(bars_[SCROLL_VERTICAL], 0, 1);
    grid->addWidget(bars_[SCROLL_HORIZONTAL], 1, 0);
    setCentralWidget(client);
    build_menu_bar();
    install_window_platform();

    connect(&timer_, &QTimer::timeout, this, [this] { timer_tick(); });
    // The desktop's usual first size: three quarters of the screen each way,
    // room for the world map and the wheel with its side bar.
    const QScreen* screen = QApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 853, 693);
    resize(std::clamp(desk.width() * 3 / 4, 640, 2730), std::max(520, desk.height() * 3 / 4));
}

MainWindow::~MainWindow() {
    if (main_window == this) main_window = nullptr;
}

void MainWindow::build_menu_bar() {
    std::vector<QMenu*> open;
    for (const MenuLine& line : menu_lines) {
        switch (line.kind) {
            case MENU_BEGIN:
                open.push_back(menuBar()->addMenu(ui_text(line.caption)));
                break;
            case SUBMENU_BEGIN:
                open.push_back(open.back()->addMenu(ui_text(line.caption)));
                break;
            case MENU_END: open.pop_back(); break;
            case MENU_SEPARATOR: open.back()->addSeparator(); break;
            case MENU_ITEM: {
                QAction* a = open.back()->addAction(QString());
                const int number = line.command;
                connect(a, &QAction::triggered, this, [this, number] { command(number); });
                actions_[number] = a;
                break;
            }
        }
    }
    redraw_menu_bar();
}

QAction* MainWindow::action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QScrollBar* MainWindow::scroll_bar(int bar) const { return bars_[bar ? 1 : 0]; }

QWidget* MainWindow::canvas() const { return canvas_; }

void MainWindow::redraw_menu_bar() {
    for (auto& [number, a] : actions_) {
        // The key text follows a tab, which the menu shows at the right; an
        // '&' there is the key itself, not a mnemonic.
        QString keys = QString::fromStdString(command_keys(number)).remove('\'').replace("&", "&&");
        QString text = shown_caption(number);
        if (!keys.isEmpty()) text += '\t' + keys;
        a->setText(text);
        auto mark = checks_.find(number);
        bool on = mark != checks_.end() && mark->second;
        a->setCheckable(mark != checks_.end());
        a->setChecked(on);
    }
}

void MainWindow::set_check(int command, int on) {
    checks_[command] = on;
    if (QAction* a = action(command)) {
        a->setCheckable(true);
        a->setChecked(on != 0);
    }
}

int MainWindow::check(int command) const {
    auto it = checks_.find(command);
    return it == checks_.end() ? 0 : it->second;
}

void MainWindow::start(const std::vector<std::string>& items) {
    window_state.drawing_colour = 7;
    start_up(items);
    size_window_to_chart();
    show();
    canvas_->setFocus();
    update_menu_checks();
    redraw_menu_bar();
    timer_.start(std::max(1, window_state.timer_period));
    window_state.timer = 1;
    request_paint();
    run_posted_commands();
}

void MainWindow::run_posted_commands() {
    // Commands of _W arrive as ordinary commands once the switch
    // processing that posted them has ended.
    std::vector<int> posted;
    posted.swap(window_state.posted_commands);
    for (int number : posted) post_command(number);
}

void MainWindow::post_command(int number) {
    posted_++;
    QTimer::singleShot(0, this, [this, number] {
        posted_--;
        command(number);
    });
}

void MainWindow::post_scroll(int bar, int code, int position) {
    posted_++;
    QTimer::singleShot(0, this, [this, bar, code, position] {
        posted_--;
        scroll(bar, code, position);
    });
}

void MainWindow::run_deferred() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(deferred_);
    for (auto& f : waiting) f();
}

void MainWindow::command(int number) {
    if (painting_) {
        deferred_.push_back([this, number] { command(number); });
        return;
    }
    int result = handle_command(number);
    // A checkable entry changes its own mark when chosen; the handler's
    // marks are the ones that count.
    for (auto& [n, on] : checks_)
        if (QAction* a = action(n)) a->setChecked(on != 0);
    if (result == 1)
        close();
    else if (result == 0)
        refresh_window();
    run_posted_commands();
}

void MainWindow::scroll(int bar, int code, int position) {
    if (painting_) {
        deferred_.push_back([this, bar, code, position] { scroll(bar, code, position); });
        return;
    }
    ScrollBar which = bar ? SCROLL_VERTICAL : SCROLL_HORIZONTAL;
    if (scroll_window(which, static_cast<ScrollCode>(code), position)) {
        QScrollBar* b = bars_[which];
        const QSignalBlocker block(b);
        b->setValue(which == SCROLL_VERTICAL ? window_state.scroll_y : window_state.scroll_x);
        refresh_window();
    }
}

void MainWindow::request_paint() {
    if (paint_scheduled_) return;
    paint_scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        paint_scheduled_ = false;
        paint_window();
    });
}

void MainWindow::timer_tick() {
    // Ticks that find a paint waiting are dropped: a slow paint delays the
    // animation instead of piling up steps, and input still gets its turn.
    if (paint_waiting()) return;
    if (animation_tick()) refresh_window();
}

void MainWindow::paint_window() {
    WindowState& w = window_state;
    if (painting_) {
        // Never nested: the per-run action is still writing the records.
        paint_again_ = true;
        return;
    }
    if (w.no_redraw & 1) return;
    painting_ = true;
    if (w.hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);

    const QSize size(std::max(1, w.client_width), std::max(1, w.client_height));
    QImage target(size, QImage::Format_RGB32);
    if (w.redraw_buffer && graphics_settings.trails && frame_.size() == size)
        target = frame_.copy();
    else
        target.fill(Qt::black);
    {
        QPainter painter(&target);
        begin_paint_messages();
        paint_chart(painter, size);
        end_paint_messages();
    }
    frame_ = target;
    canvas_->update();

    if (w.hourglass) QApplication::restoreOverrideCursor();
    painting_ = false;

    if (!settings.graphics) {
        int back = scroll_back_position();
        if (back >= 0) host_post_scroll(SCROLL_VERTICAL, SCROLL_THUMB, back);
    }
    GraphicsSettings& g = graphics_settings;
    if (!run_state.output_file_name.empty() || g.bitmap_file || g.postscript || g.metafile ||
        g.svg || g.pdf) {
        // A file was written by this paint: the window shows the chart again.
        // (The graphics pass sizes a file in device units of its own and
        // leaves the settings' width, height and scale as they were.)
        run_state.output_file_name.clear();
        g.bitmap_file = g.postscript = g.metafile = g.svg = g.pdf = 0;
        refresh_window();
    }
    w.redraw = 0;
    if (w.no_redraw) w.no_redraw = 1;
    if (paint_again_) {
        paint_again_ = false;
        request_paint();
    }
    run_deferred();
}

bool MainWindow::run_as_paint(const std::function<void()>& work) {
    if (painting_) return false;
    painting_ = true;
    work();
    painting_ = false;
    if (paint_again_) {
        paint_again_ = false;
        request_paint();
    }
    run_deferred();
    return true;
}

void MainWindow::canvas_resized(int width, int height) {
    window_resized(width, height);
    window_state.redraw = 1;
    request_paint();
}

void MainWindow::size_window_to_chart() {
    const GraphicsSettings& g = graphics_settings;
    if (!settings.graphics || g.width == 0 || g.height == 0) return;
    QRect frame = frameGeometry();
    QScreen* screen = this->screen();
    QRect desk = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    // The client area becomes the chart's size, side bar included; the
    // frame, menu bar and scroll bars come on top.
    const int extra_w = frame.width() - canvas_->width(), extra_h = frame.height() - canvas_->height();
    int left = frame.left() + drawing_state.origin_x;
    int top = frame.top() + drawing_state.origin_y;
    int right = left + g.width + extra_w;
    int bottom = top + g.height + extra_h;
    if (right > desk.width()) {
        left -= right - desk.width();
        right = desk.width();
    }
    if (bottom > desk.height()) {
        top -= bottom - desk.height();
        bottom = desk.height();
    }
    if (left < 0) {
        right -= left;
        left = 0;
    }
    if (top < 0) {
        bottom -= top;
        top = 0;
    }
    move(left, top);
    resize(g.width + width() - canvas_->width(), g.height + height() - canvas_->height());
    request_paint();
}

void MainWindow::fit_to_chart(int width, int height) {
    const WindowState& w = window_state;
    if (!w.chart_resizes_window || w.printer_device) return;
    const QSize chart(width, height), client(w.client_width, w.client_height);
    if (client == chart) return;
    // The new client area shows on the next paint, which the resize asks
    // for.  A size the window cannot take (beyond its limits) leaves the
    // size as it was, which asks for no further paint.
    resize(width + this->width() - canvas_->width(), height + this->height() - canvas_->height());
}

void MainWindow::clear_window(int colour) {
    if (frame_.isNull()) return;
    frame_.fill(window_colour(colour));
    canvas_->update();
}

void MainWindow::draw_mouse_shape(int kind, int x1, int y1, int x2, int y2) {
    if (frame_.isNull()) return;
    QPainter p(&frame_);
    p.setPen(QPen(window_colour(window_state.drawing_colour), 1));
    QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    switch (kind) {
        case 0: p.drawPoint(x2, y2); break;
        case 1: p.drawLine(x1, y1, x2, y2); break;
        case 2: p.drawRect(box); break;
        default: p.drawEllipse(box); break;
    }
    canvas_->update();
}

namespace {

// A click on the world map or astro-graph may set the chart's place: only
// on a graphic map that is not turned, not a constellation map and not in
// the Mollweide projection.
bool plain_map() {
    const GraphicsSettings& g = graphics_settings;
    return settings.graphics && g.map_rotation == 0 && !g.constellations && !g.mollweide;
}

// The place under (x, y) of the map as drawn: its own size at the chart
// scale, from its origin in the client area (not the client's size).
void map_place(int x, int y, double latitude_span, double* longitude, double* latitude) {
    int width = 0, height = 0;
    map_picture_size(&width, &height);
    if (width <= 0 || height <= 0) return;
    double lon = static_cast<double>(x - drawing_state.origin_x) / width * -360.0 + 180.0;
    double lat = static_cast<double>(y - drawing_state.origin_y) / height * -latitude_span + 90.0;
    *longitude = decimal_to_packed(std::clamp(lon, -180.0, 180.0));
    *latitude = decimal_to_packed(std::clamp(lat, -90.0, 90.0));
}

}  // namespace

void MainWindow::mouse_press(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    WindowState& w = window_state;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    if (button == Qt::RightButton) {
        if (!plain_map() || !(settings.show_astro_graph || graphics_state.chart_mode == 11)) return;
        map_place(x, y, 181.0, &chart_main.longitude, &chart_main.latitude);
        chart_current = chart_main;
        w.recast = 1;
        refresh_window();
        return;
    }
    if (button != Qt::LeftButton) return;
    if (mods & Qt::AltModifier) {
        // The place under the pointer goes into the main chart; the next
        // command line or macro starts from it.
        const int mode = graphics_state.chart_mode;
        if (!plain_map() || (mode != 9 && mode != 11)) return;
        map_place(x, y, 180.0, &chart_main.longitude, &chart_main.latitude);
        w.last_point_x = w.last_point_y = -1;
        w.recast = 1;
        return;
    }
    if (ctrl) {
        draw_mouse_shape(shift ? 3 : 2, w.last_point_x, w.last_point_y, x, y);
    } else if (shift) {
        if (w.last_point_x >= 0) draw_mouse_shape(1, w.last_point_x, w.last_point_y, x, y);
    } else {
        draw_mouse_shape(0, x, y, x, y);
        w.last_point_x = x;
        w.last_point_y = y;
    }
}

void MainWindow::mouse_drag(int x, int y, Qt::KeyboardModifiers mods) {
    WindowState& w = window_state;
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    if (w.last_point_x < 0) return;
    draw_mouse_shape(1, w.last_point_x, w.last_point_y, x, y);
    w.last_point_x = x;
    w.last_point_y = y;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!close_allowed()) {
        event->ignore();
        return;
    }
    timer_.stop();
    window_state.timer = 0;
    event->accept();
}

// What the command handler and the refresh step ask of the window.
void host_set_check(int command, int on) {
    if (main_window) main_window->set_check(command, on);
}
void host_redraw_menu_bar() {
    if (main_window) main_window->redraw_menu_bar();
}
void host_invalidate() {
    if (main_window) main_window->request_paint();
}
void host_post_scroll(ScrollBar bar, ScrollCode code, int position) {
    if (main_window) main_window->post_scroll(bar, code, position);
}
void host_size_window_to_chart() {
    if (main_window) main_window->size_window_to_chart();
}
void host_clear_window(int colour) {
    if (main_window) main_window->clear_window(colour);
}
