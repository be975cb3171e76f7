// The main window: menu bar, accelerators, the text canvas, both scroll
// bars and the animation timer.  Every paint runs the per-run action again
// onto an image of the client area, which the canvas then shows.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QScrollBar;
class Canvas;

class MainWindow : public QMainWindow {
public:
    MainWindow();
    ~MainWindow() override;

    // Start-up with the program's command line (item 0 is the program
    // name): settings file and switches, window size, menu marks, timer.
    void start(const std::vector<std::string>& items);

    // A menu command from the menu, a key or _W.  While a paint runs it
    // waits until the paint has ended.
    void command(int number);
    // A scroll request; also waits for a running paint.
    void scroll(int bar, int code, int position);
    // Asks for a paint; several requests before it runs give one paint.
    void request_paint();
    // One paint of the client area (the paint step).
    void paint_window();
    // Runs `work` (a print, or a paint into a file) as a paint: paints and
    // commands asked for meanwhile wait until it has ended, so paints never
    // nest.  Returns false, doing nothing, while a paint runs.
    bool run_as_paint(const std::function<void()>& work);
    // Moves and sizes the window around the graphic chart.
    void size_window_to_chart();
    // With chart_resizes_window on, sizes the client area to a graphic
    // chart of width x height pixels (asked for by the graphics pass).
    void fit_to_chart(int width, int height);
    // Fills the client area now.
    void clear_window(int colour);

    void set_check(int command, int on);
    int check(int command) const;
    void redraw_menu_bar();

    // Queues a scroll or a command, run once the present one has ended.
    void post_scroll(int bar, int code, int position);
    void post_command(int number);

    // The last picture painted, and whether a paint, a scroll or a command
    // is waiting or running.
    const QImage& picture() const { return frame_; }
    bool paint_waiting() const { return paint_scheduled_ || painting_ || posted_ > 0; }
    QAction* action(int command) const;
    QScrollBar* scroll_bar(int bar) const;
    QTimer& animation_timer() { return timer_; }
    QWidget* canvas() const;

    // Mouse gestures on the canvas (client coordinates).
    void mouse_press(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void mouse_drag(int x, int y, Qt::KeyboardModifiers mods);
    void canvas_resized(int width, int height);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menu_bar();
    void timer_tick();
    void run_deferred();
    void run_posted_commands();
    void draw_mouse_shape(int kind, int x1, int y1, int x2, int y2);

    Canvas* canvas_ = nullptr;
    QScrollBar* bars_[2] = {nullptr, nullptr};
    QTimer timer_;
    QImage frame_;
    std::map<int, QAction*> actions_;
    std::map<int, int> checks_;
    std::vector<std::function<void()>> deferred_;
    bool painting_ = false;
    bool paint_again_ = false;
    bool paint_scheduled_ = false;
    int posted_ = 0;  // posted scrolls and commands not yet run
};

// The one main window, or null before it exists.
extern MainWindow* main_window;

// The command a key press runs, or 0.  `text` is the typed text.
int accelerator_command(int key, Qt::KeyboardModifiers mods, const QString& text);

// Installs the window's platform operations: text drawn on the window,
// message boxes, drawing, posted commands.
void install_window_platform();
