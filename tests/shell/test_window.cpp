#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "core/graphics_settings.h"
#include "shell/window_arguments.h"

#include "app/driver.h"
#include "graphics/graphics_pass.h"
#include "graphics/test_picture.h"
#include "shell/commands.h"
#include "shell/menu_table.h"
#include "shell/window_logic.h"
#include "switches/command_line.h"
#include "switches/macros.h"
#include "graphics/wheels.h"
#include "window_fixture.h"

namespace {

// The first line of a file, with its newline; empty when it cannot be read.
std::string first_line(const std::string& path) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return "";
    char line[256] = {};
    std::string text = fgets(line, sizeof line, f) ? line : "";
    fclose(f);
    return text;
}

std::vector<std::string> trimmed(std::vector<std::string> lines) {
    for (std::string& l : lines) l = trim_right(l);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

TEST_F(WindowTest, StartUpShowsThePositionListAsTheConsolePrintsIt) {
    start({"orrerium", "=v"});
    std::vector<std::string> expected = trimmed(console_lines("=v"));
    ASSERT_GT(expected.size(), 20u);
    EXPECT_EQ(trimmed(drawn_lines()), expected);
    EXPECT_EQ(window_state.cell_width, 8);  // scale 200
    EXPECT_EQ(window_state.cell_height, 12);
    // The characters reached the picture: the first text line is not blank.
    const QImage& picture = window->picture();
    int lit = 0;
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 200; x++) lit += picture.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(lit, 50);
    keep_screenshot("positions");
}

// A chart file that a file manager passes after "--" is shown as the
// console shows the same file read with _i.
TEST_F(WindowTest, AChartFileAfterTwoDashesIsOpened) {
    const std::string file = std::string(ORRERIUM_SHELL_SOURCE_DIR) + "/../data/sample_chart.dat";
    const char* argv[] = {"orrerium-gui", "=v", "--", file.c_str()};
    start(window_items(4, argv, nullptr));
    std::vector<std::string> expected = trimmed(console_lines("=v _i " + file));
    ASSERT_GT(expected.size(), 20u);
    EXPECT_NE(expected[0].find("Sample chart"), std::string::npos);
    EXPECT_EQ(trimmed(drawn_lines()), expected);
}

TEST_F(WindowTest, TheWheelAndTheGridAreDrawnAtTheirCellsLikeTheConsole) {
    // A name and a place in UTF-8, a wide one among them, keep their cells.
    const std::vector<std::string> charts[] = {
        {"=w"}, {"=g"}, {"=w", "_zi", "Zoë", "東京"}, {"=v", "_zi", "Zoë", "東京"}};
    for (const std::vector<std::string>& chart : charts) {
        SetUp();
        std::vector<std::string> items = {"orrerium"};
        std::string line;
        for (const std::string& item : chart) {
            items.push_back(item);
            line += (line.empty() ? "" : " ") + item;
        }
        start(items);
        EXPECT_EQ(trimmed(drawn_lines()), trimmed(console_lines(line))) << line;
        keep_screenshot(chart.size() > 1 ? "utf8" : chart[0].c_str() + 1);
        TearDown();
    }
}

// Names in any script are drawn whole, at the cells the console gives them.
TEST_F(WindowTest, Utf8NamesAreDrawnAtTheirCellsLikeTheConsole) {
    start({"orrerium", "_zi", "Zo\xC3\xAB", "\xE6\x9D\xB1\xE4\xBA\xAC", "=w", "=k0"});
    const std::vector<std::string> lines = trimmed(drawn_lines());
    EXPECT_EQ(lines, trimmed(console_lines("_zi Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC =w =k0")));
    int found = 0;
    for (const std::string& line : lines)
        found += line.find("Zo\xC3\xAB") != std::string::npos || line.find("\xE6\x9D\xB1") != std::string::npos;
    EXPECT_EQ(found, 2);
    keep_screenshot("utf8_names");
}

TEST_F(WindowTest, ScrollingALongChartShowsItsLaterLines) {
    start({"orrerium", "=v", "=U"});
    std::vector<std::string> expected = trimmed(console_lines("=v =U"));
    ASSERT_GT(expected.size(), 60u);
    window->scroll_bar(SCROLL_VERTICAL)->setValue(3);
    drawn.clear();
    settle();
    EXPECT_EQ(window_state.scroll_y, 3);
    std::vector<std::string> visible = drawn_lines(true);
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(trim_right(visible[0]), expected[30]);
    keep_screenshot("scrolled");

    // Past the end of the text the paint scrolls back to its last lines.
    window->scroll_bar(SCROLL_VERTICAL)->setValue(90);
    settle();
    settle();
    EXPECT_EQ(window_state.scroll_y, static_cast<int>(expected.size()) / 10 - 2);
}

TEST_F(WindowTest, ScrollRequestsStepAndStopAtTheEnds) {
    struct Case {
        int start, code, position, expected, changed;
    } cases[] = {
        {0, SCROLL_PAGE_ON, 0, 6, 1},     {96, SCROLL_PAGE_ON, 0, 96, 0},
        {3, SCROLL_PAGE_BACK, 0, 0, 1},   {0, SCROLL_LINE_BACK, 0, 0, 0},
        {5, SCROLL_LINE_ON, 0, 6, 1},     {5, SCROLL_THUMB, 200, 96, 1},
    };
    for (const Case& c : cases) {
        window_state.scroll_y = c.start;
        window_state.redraw = 0;
        EXPECT_EQ(scroll_window(SCROLL_VERTICAL, static_cast<ScrollCode>(c.code), c.position),
                  c.changed);
        EXPECT_EQ(window_state.scroll_y, c.expected);
        EXPECT_EQ(window_state.redraw, c.changed);
    }
    window_state.scroll_x = 20;
    scroll_window(SCROLL_HORIZONTAL, SCROLL_PAGE_ON, 0);
    EXPECT_EQ(window_state.scroll_x, 24);
}

TEST_F(WindowTest, EveryCommandRunsAndLeavesTheMarksTheSettingsGive) {
    // From a text chart, and from a graphic one (the graphics toggle, 40061,
    // turns the other kind on halfway through).
    for (const char* chart : {"=v", "=X"}) {
        SetUp();
        start({"orrerium", chart});
        macro_text[1] = "=w";
        for (int command = FIRST_COMMAND; command <= LAST_COMMAND; command++) {
            if (command == 40060) continue;  // exit: below
            run(command);
            std::map<int, int> after;
            for (int c = FIRST_COMMAND; c <= LAST_COMMAND; c++) after[c] = window->check(c);
            update_menu_checks();
            for (int c = FIRST_COMMAND; c <= LAST_COMMAND; c++)
                ASSERT_EQ(after[c], window->check(c))
                    << "mark of " << c << " after " << command << " from " << chart;
            // A clipboard copy ends by forgetting its command.
            const bool copy = command >= 40049 && command <= 40052;
            EXPECT_EQ(window_state.last_command, copy ? 0 : command) << chart;
        }
        EXPECT_EQ(handle_command(40000), -1);
        EXPECT_EQ(handle_command(40240), -1);
        EXPECT_EQ(handle_command(40060), 1);
        TearDown();
    }
}

TEST_F(WindowTest, MenuBarHoldsEveryCommandWithItsCaptionAndKeys) {
    start({"orrerium", "=v"});
    for (int c = FIRST_COMMAND; c <= LAST_COMMAND; c++) ASSERT_NE(window->action(c), nullptr) << c;
    EXPECT_EQ(window->action(40044)->text().toStdString(), "文字正方盤\tAlt+Shift+V");
    EXPECT_EQ(window->action(40060)->text().toStdString(), "離開\tCtrl+C, Q, Esc");
    EXPECT_EQ(window->action(40075)->text().toStdString(), "列出關鍵字\t?, Shift+H");
    EXPECT_EQ(window->action(40104)->text().toStdString(), "巨集 &1\tF1");
    EXPECT_EQ(window->action(40113)->text().toStdString(), "巨集 1&0\tF10");
    EXPECT_EQ(window->action(40114)->text().toStdString(), "巨集 11\tF11");
    EXPECT_EQ(window->action(40116)->text().toStdString(), "巨集 1&3\tShift+F1");
    EXPECT_EQ(window->action(40151)->text().toStdString(), "巨集 48\tAlt+F12");
    EXPECT_EQ(window->action(40012)->text().toStdString(), "停止星盤轉動");
    // A key that is '&' shows as itself ("&&" in the text), not as a
    // mnemonic that leaves the key column empty; no key column has one.
    EXPECT_EQ(window->action(40019)->text().toStdString(), "十年\t&&");
    EXPECT_EQ(window->action(40018)->text().toStdString(), "年\t^");
    for (int c = FIRST_COMMAND; c <= LAST_COMMAND; c++) {
        const QString text = window->action(c)->text();
        const int tab = text.indexOf('\t');
        if (tab >= 0) {
            EXPECT_EQ(QString(text.mid(tab + 1)).remove("&&").indexOf('&'), -1) << c;
        }
    }
    EXPECT_EQ(window->windowTitle().toStdString(), "結合瑞士星曆表 之 Orrerium 5.41F   ");
    if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS")) {
        const QList<QAction*> menus = window->menuBar()->actions();
        for (int i = 0; i < menus.size(); i++) {
            QMenu* menu = menus[i]->menu();
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            menu->grab().save(QString("%1/menu%2.png").arg(dir).arg(i));
            menu->hide();
        }
    }
    // _WM gives a macro entry its own caption.
    window_state.macro_menu_text[13] = "Transits\tShift+F1";
    run(40235);
    EXPECT_EQ(window->action(40116)->text().toStdString(), "Transits\tShift+F1");
}

TEST(Accelerators, KeysReachTheirCommands) {
    const auto none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
               alt = Qt::AltModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int command;
    } cases[] = {
        {Qt::Key_V, none, "v", 40061},
        {Qt::Key_V, shift, "V", 40034},
        {Qt::Key_V, alt | shift, "", 40044},
        {Qt::Key_Q, none, "q", 40060},
        {Qt::Key_Escape, none, "", 40060},
        {Qt::Key_C, ctrl, "", 40060},
        {Qt::Key_Return, none, "\r", 40047},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 40047},
        {Qt::Key_Tab, none, "\t", 40231},
        {Qt::Key_Space, none, " ", 40235},
        {Qt::Key_Backspace, none, "", 40232},
        {Qt::Key_PageUp, none, "", 40212},
        {Qt::Key_PageDown, none, "", 40211},
        {Qt::Key_Home, none, "", 40210},
        {Qt::Key_End, none, "", 40209},
        {Qt::Key_Pause, none, "", 40010},
        {Qt::Key_P, none, "p", 40010},
        {Qt::Key_F1, none, "", 40104},
        {Qt::Key_F1, shift, "", 40116},
        {Qt::Key_F12, ctrl, "", 40139},
        {Qt::Key_F12, alt, "", 40151},
        {Qt::Key_1, none, "1", 40001},
        {Qt::Key_9, Qt::KeypadModifier, "9", 40009},
        {Qt::Key_0, none, "0", 40037},
        {Qt::Key_1, alt, "", 40101},
        {Qt::Key_0, ctrl, "", 40071},
        {Qt::Key_Percent, ctrl | shift, "", 40052},
        {Qt::Key_ParenRight, ctrl | shift, "", 40054},
        {Qt::Key_P, ctrl | shift, "", 40082},
        {Qt::Key_N, ctrl | shift, "", 40096},
        {Qt::Key_P, ctrl | alt, "", 40239},
        {Qt::Key_Exclam, shift, "!", 40013},
        {Qt::Key_At, shift, "@", 40014},
        {Qt::Key_ParenLeft, shift, "(", 40021},
        {Qt::Key_ParenRight, shift, ")", 40056},
        {Qt::Key_Question, shift, "?", 40075},
        {Qt::Key_H, shift, "H", 40075},
        {Qt::Key_Less, shift, "<", 40207},
        {Qt::Key_Greater, shift, ">", 40208},
        {Qt::Key_BracketLeft, none, "[", 40226},
        {Qt::Key_Plus, shift, "+", 40224},
        {Qt::Key_Minus, none, "-", 40223},
        {Qt::Key_Z, ctrl, "", 40159},
        {Qt::Key_A, ctrl, "", 40174},
        {Qt::Key_X, none, "x", 40066},
        {Qt::Key_W, none, "w", 0},
        {Qt::Key_F, ctrl | alt | shift, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accelerator_command(c.key, c.mods, QString::fromUtf8(c.text)), c.command)
            << "key " << c.key << " text " << c.text;
}

TEST_F(WindowTest, AKeyPressOnTheWindowRunsItsCommand) {
    start({"orrerium", "=v"});
    QKeyEvent wheel(QEvent::KeyPress, Qt::Key_V, Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(window->canvas(), &wheel);
    settle();
    EXPECT_EQ(window_state.last_command, 40044);
    EXPECT_EQ(settings.show_wheel, 1);
    EXPECT_EQ(settings.show_positions, 0);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(window->canvas(), &tab);
    EXPECT_EQ(window_state.last_command, 40231);
    EXPECT_EQ(window_state.redraw_buffer, 1);
    EXPECT_EQ(window->check(40231), 1);
}

TEST_F(WindowTest, WindowSwitchesPostTheirCommands) {
    start({"orrerium", "=v", "_W", "40044", "_WN", "250", "_WM", "2", "Cusps"});
    EXPECT_EQ(window_state.last_command, 40044);
    EXPECT_EQ(settings.show_wheel, 1);
    EXPECT_EQ(window_state.timer_period, 250);
    EXPECT_EQ(window->action(40105)->text().toStdString(), "Cusps\tF2");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, PostedCommandsRunAfterTheCommandThatPostedThem) {
    start({"orrerium", "=v"});
    // The commands of a macro's _W run in order, after the macro.
    macro_text[2] = "=C _W 40044 _W 40211";
    run(40105);
    EXPECT_TRUE(window_state.posted_commands.empty());
    EXPECT_EQ(window_state.last_command, 40211);
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(settings.show_wheel, 1);
    EXPECT_EQ(window_state.scroll_y, 0);  // the wheel is short: scrolled back
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, APaintAskedForDuringAPaintWaitsForItsEnd) {
    // The text file cannot be created: the paint shows an error box, and
    // while the box is up a paint and a command arrive.
    int drawn_before_nested = -1, drawn_after_nested = -1, command_during = -1;
    on_box = [&] {
        drawn_before_nested = static_cast<int>(drawn.size());
        window->paint_window();
        window->command(40044);
        QApplication::processEvents();
        drawn_after_nested = static_cast<int>(drawn.size());
        command_during = window_state.last_command;
    };
    start({"orrerium", "=v", "_os", "/nonexistent-directory/chart.txt"});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(drawn_before_nested, drawn_after_nested);  // nothing drew inside
    EXPECT_NE(command_during, 40044);
    EXPECT_EQ(window_state.last_command, 40044);  // it ran after the paint
    EXPECT_EQ(settings.show_wheel, 1);
}

TEST_F(WindowTest, FastestAnimationLeavesTheWindowResponsive) {
    // A text chart, and a graphic wheel, whose paints take longer.
    for (const char* chart : {"=v", "=X"}) {
        SetUp();
        start({"orrerium", chart});
        window->animation_timer().setInterval(1);
        window_state.timer_period = 1;
        run(40016);  // animate by days
        const ChartInfo before = chart_current;
        bool closed = false;
        QTimer::singleShot(300, window.get(), [&] {
            QKeyEvent quit(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
            QApplication::sendEvent(window->canvas(), &quit);
            closed = !window->isVisible();
        });
        QElapsedTimer clock;
        clock.start();
        while (!closed && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(closed) << chart;
        EXPECT_LT(clock.elapsed(), 3000) << chart;
        EXPECT_FALSE(chart_current == before) << chart;  // the chart moved on meanwhile
        TearDown();
    }
}

TEST_F(WindowTest, ClosingIsRefusedWhileExitIsDenied) {
    start({"orrerium", "=v", "_0q"});
    run(40060);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Program exiting is not allowed now.");
    EXPECT_EQ(boxes[0].caption, "Orrerium Warning");
}

TEST_F(WindowTest, CommandEndingsAtTheirLimits) {
    start({"orrerium", "=v"});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int command;
        std::function<bool()> holds;
    } cases[] = {
        {"rate keeps its direction", [] { window_state.animation_rate = -2; }, 40003,
         [] { return window_state.animation_rate == -3; }},
        {"stop while none runs follows the clock", [] { graphics_settings.animation = 0; }, 40012,
         [] { return graphics_settings.animation == 10 && window_state.redraw_buffer == 1; }},
        {"smaller stops at 100", [] { graphics_settings.scale = 100; }, 40207,
         [] { return graphics_settings.scale == 100; }},
        {"larger stops at 400", [] { graphics_settings.scale = 400; }, 40208,
         [] { return graphics_settings.scale == 400; }},
        {"tilt stops at -90", [] { graphics_settings.globe_tilt = -85; }, 40226,
         [] { return graphics_settings.globe_tilt == -90.0; }},
        {"solar chart turns off any object", [] { settings.object_on_angle = 5; }, 40101,
         [] { return settings.object_on_angle == 0; }},
        {"null house system", [] { settings.house_system = 0; }, 40096,
         [] { return settings.house_system == 14; }},
        {"cusps show then hide", [] { settings.include_cusps = 0; }, 40189,
         [] { return restrict[OBJ_ASCENDANT] == 0 && restrict[OBJ_CUSP_LAST] == 0; }},
        {"date difference chart", [] {}, 40182,
         [] { return settings.relationship == 4 && graphics_state.chart_mode == 1; }},
        {"positions", [] { settings.show_wheel = 1; }, 40034,
         [] { return settings.show_positions == 1 && settings.show_wheel == 0; }},
    };
    for (const Case& c : cases) {
        c.prepare();
        update_menu_checks();
        handle_command(c.command);
        refresh_window();
        EXPECT_TRUE(c.holds()) << c.what;
    }
    // Cusps: on, then off again hides all twelve.
    handle_command(40189);
    EXPECT_EQ(restrict[OBJ_ASCENDANT], 1);
    EXPECT_EQ(restrict[OBJ_CUSP_LAST], 1);
}

TEST_F(WindowTest, MacrosRunOrSayTheyAreUndefined) {
    start({"orrerium", "=v"});
    run(40116);  // Shift+F1: macro 13
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Macro number 13 is not defined.");
    macro_text[13] = "=w";
    run(40116);
    EXPECT_EQ(settings.show_wheel, 1);
}

TEST_F(WindowTest, FileCommandsAskAndHonourTheDenials) {
    start({"orrerium", "=v"});
    chosen_file = "";
    run(40195);  // cancelled: nothing changes
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(run_state.chart_file_name.empty());

    const std::string text_file = testing::TempDir() + "shell_chart.txt";
    std::remove(text_file.c_str());
    chosen_file = text_file;
    run(40200);
    EXPECT_EQ(first_line(text_file), console_lines("=v")[0] + "\n");
    EXPECT_TRUE(run_state.output_file_name.empty());  // the window shows the chart again
    std::remove(text_file.c_str());

    // A bitmap of a graphic chart: the paint writes the file, and the
    // window goes back to its chart.
    const std::string bitmap = testing::TempDir() + "shell_chart.bmp";
    std::remove(bitmap.c_str());
    chosen_file = bitmap;
    run(40194);
    EXPECT_EQ(graphics_state.output_name, bitmap);
    EXPECT_EQ(settings.graphics, 1);
    EXPECT_EQ(graphics_settings.bitmap_file, 0);
    EXPECT_TRUE(boxes.empty());
    FILE* saved = fopen(bitmap.c_str(), "rb");
    ASSERT_NE(saved, nullptr);
    char magic[3] = {};
    EXPECT_EQ(fread(magic, 1, 2, saved), 2u);
    fclose(saved);
    EXPECT_EQ(std::string(magic), "BM");
    std::remove(bitmap.c_str());
    boxes.clear();
    run(40061);  // back to text

    // Saved, then opened again as the second chart: the main chart stays.
    const std::string chart_file = testing::TempDir() + "shell_chart.dat";
    chosen_file = chart_file;
    chart_current.name = "Saved";
    chart_main = chart_current;
    run(40195);
    chart_slot2 = ChartInfo{};
    chart_current.name = "Changed";
    chart_main = chart_current;
    ChartInfo before = chart_current;
    run(40157);
    EXPECT_EQ(chart_current, before);
    EXPECT_EQ(chart_slot2.name, "Saved");
    EXPECT_EQ(chart_slot2.month, before.month);
    EXPECT_EQ(chart_slot2.year, before.year);
    EXPECT_TRUE(boxes.empty());
    std::remove(chart_file.c_str());

    // The settings, written as a settings file.
    const std::string settings_file = testing::TempDir() + "shell_settings.dat";
    chosen_file = settings_file;
    run(40199);
    EXPECT_EQ(first_line(settings_file).substr(0, 5), "@0308");
    std::remove(settings_file.c_str());

    settings.deny_file_output = 1;
    run(40197);
    run(40049);  // a copy while file output is denied does nothing
    settings.deny_file_input = 1;
    run(40156);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "File output is not allowed now.");
    EXPECT_EQ(boxes[1].text, "File input is not allowed now.");
}

// A name typed without an extension in a save dialog gets the extension of
// the dialog's filter; a name with one of its own, or a dialog for all
// files, keeps the name as typed.
TEST_F(WindowTest, SaveDialogsAddTheFiltersExtensionToANameWithoutOne) {
    start({"orrerium", "=v"});
    const std::string dir = testing::TempDir() + "shell_names/";
    ASSERT_EQ(mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST, true);
    const struct {
        int command;
        const char* typed;
        const char* saved;
        const char* magic;
    } cases[] = {
        {40194, "wheel", "wheel.bmp", "BM"},
        {40198, "wheel", "wheel.eps", "%!PS-Adobe-2.0"},
        {40196, "wheel", "wheel.wmf", "\xD7\xCD\xC6\x9A"},
        {40199, "settings", "settings.dat", "@0308"},
        {40194, "wheel.pic", "wheel.pic", "BM"},
        {40200, "listing", "listing", "Orrerium"},
        {40195, "chart", "chart", "@0102"},
    };
    for (const auto& c : cases) {
        const std::string saved = dir + c.saved;
        std::remove(saved.c_str());
        chosen_file = dir + c.typed;
        run(c.command);
        settle();
        EXPECT_EQ(first_line(saved).substr(0, std::string(c.magic).size()), c.magic) << c.command << " " << c.typed;
        if (std::string(c.typed) != c.saved) {
            EXPECT_NE(access((dir + c.typed).c_str(), F_OK), 0) << c.typed;
        }
        std::remove(saved.c_str());
        run(40061);
        settings.graphics = 0;
    }
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    rmdir(dir.c_str());
}

TEST_F(WindowTest, DocumentsOpenThroughTheDesktopOpenerOnly) {
    const std::string dir = testing::TempDir() + "shell_documents";
    mkdir(dir.c_str(), 0700);
    auto write = [&](const char* name, const char* text) {
        FILE* f = fopen((dir + "/" + name).c_str(), "w");
        fputs(text, f);
        fclose(f);
    };
    write("readme.540", "Read me.\n");
    write("STARS.URL", "[InternetShortcut]\r\nURL=https://example.org/stars?a=1;b=$(x)\r\n");
    write("WATLAS.URL", "[InternetShortcut]\nURL=file:///etc/passwd\n");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    start({"orrerium", "=v"});
    run(40057);  // README.540, found in lower case
    run(40238);  // STARS.URL: its web address
    run(40237);  // WATLAS.URL: not a web address
    run(40059);  // UPDATE.540: missing
    ASSERT_EQ(chdir(old), 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], dir + "/readme.540");
    EXPECT_EQ(opened[1], "https://example.org/stars?a=1;b=$(x)");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("WATLAS.URL"), std::string::npos);
    EXPECT_EQ(boxes[1].text, "Cannot find the UPDATE.540 file.");
}

TEST_F(WindowTest, GraphicsArePaintedOnTheWindow) {
    start({"orrerium", "=v"});
    // Graphics on: the wheel is painted on the window in lines, not text.
    static int lines_painted = 0;
    static void (*window_line)(int, int, int, int, int) = nullptr;
    window_line = platform.draw_line;
    platform.draw_line = [](int x1, int y1, int x2, int y2, int colour) {
        lines_painted++;
        window_line(x1, y1, x2, y2, colour);
    };
    run(40061);
    platform.draw_line = window_line;
    EXPECT_EQ(settings.graphics, 1);
    EXPECT_EQ(window->check(40061), 1);
    EXPECT_TRUE(drawn.empty());
    EXPECT_GT(lines_painted, 500);
    EXPECT_TRUE(boxes.empty());
}

namespace {

// The fraction of lit pixels of `a` with a pixel of the same colour at most
// one pixel away in `b` (lines and ellipses of the window and of the bitmap
// may round a pixel differently).
double matched_share(const QImage& a, const QImage& b) {
    long lit = 0, matched = 0;
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++) {
            QRgb c = a.pixel(x, y) & 0xFFFFFF;
            if (c == 0) continue;
            lit++;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; dy++)
                for (int dx = -1; dx <= 1 && !found; dx++) {
                    int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.width() && v < b.height() &&
                            (b.pixel(u, v) & 0xFFFFFF) == c;
                }
            matched += found;
        }
    return lit ? static_cast<double>(matched) / lit : 0.0;
}

void draw_test_pass() { run_graphics_pass(draw_test_picture); }

}  // namespace

TEST_F(WindowTest, AGraphicPictureOnTheWindowMatchesItsPngFile) {
    start({"orrerium", "=v"});
    window_state.window_resizes_chart = 0;
    graphics_settings.width = 480;
    graphics_settings.height = 360;
    window_chart_action = draw_test_pass;
    run(40061);
    window_chart_action = run_chart;
    ASSERT_TRUE(boxes.empty());
    const QImage on_window = window->picture();
    keep_screenshot("test-picture");

    // The same picture written by the graphics pass as a PNG file.
    const std::string png = testing::TempDir() + "shell_picture.png";
    graphics_settings.bitmap_file = 1;
    graphics_settings.bitmap_mode = 'P';
    graphics_state.output_name = png;
    ASSERT_EQ(run_graphics_pass(draw_test_picture), 1);
    QImage file(QString::fromStdString(png));
    std::remove(png.c_str());
    ASSERT_EQ(file.width(), 480);
    ASSERT_EQ(file.height(), 360);
    const QImage window_part = on_window.copy(0, 0, 480, 360).convertToFormat(QImage::Format_RGB32);
    file = file.convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(matched_share(file, window_part), 0.97);
    EXPECT_GT(matched_share(window_part, file), 0.97);
}

TEST_F(WindowTest, MapClicksSetThePlaceAndOtherClicksDraw) {
    start({"orrerium", "=v"});
    // Mouse drawing goes straight onto the picture in the drawing colour.
    window_state.drawing_colour = 12;
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(30, 300), QPointF(30, 300), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->canvas(), &click);
    EXPECT_EQ(window->picture().pixel(30, 300), window_colour(12).rgb());
    EXPECT_EQ(window_state.last_point_x, 30);
    QMouseEvent line(QEvent::MouseButtonPress, QPointF(60, 300), QPointF(60, 300), Qt::LeftButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window->canvas(), &line);
    EXPECT_EQ(window->picture().pixel(45, 300), window_colour(12).rgb());
    EXPECT_EQ(window_state.last_point_x, 30);  // a line keeps the last point

    settings.graphics = 1;
    settings.show_astro_graph = 1;
    graphics_settings.scale = 100;  // the map is drawn 360 x 180
    struct Case {
        int x, y, rotation;
        double longitude, latitude;
    } cases[] = {
        {0, 90, 0, 180.0, -0.30},  // the left edge; the centre row is 0°30' south
        {180, 0, 0, 0.0, 90.0},
        {270, 45, 0, -90.0, 44.45},
        {100, 100, 15, 0.0, 0.0},  // a rotated map takes no clicks
    };
    for (const Case& c : cases) {
        graphics_settings.map_rotation = c.rotation;
        chart_main.longitude = chart_main.latitude = 0.0;
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(c.x, c.y), QPointF(c.x, c.y),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &right);
        EXPECT_NEAR(chart_main.longitude, c.longitude, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(chart_main.latitude, c.latitude, 1e-9) << c.x << "," << c.y;
        if (c.rotation == 0) {
            EXPECT_EQ(chart_current.longitude, chart_main.longitude);
        }
    }
    // Alt and the left button on the world map: the main chart only, the
    // latitude with the factor 180.
    graphics_settings.map_rotation = 0;
    graphics_state.chart_mode = 11;
    settings.show_astro_graph = 0;
    chart_current.latitude = 12.0;
    QMouseEvent alt(QEvent::MouseButtonPress, QPointF(90, 90), QPointF(90, 90), Qt::LeftButton,
                    Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(window->canvas(), &alt);
    EXPECT_NEAR(chart_main.longitude, 90.0, 1e-9);
    EXPECT_NEAR(chart_main.latitude, 0.0, 1e-9);
    EXPECT_EQ(chart_current.latitude, 12.0);
    EXPECT_EQ(window_state.last_point_x, -1);
}

// In a window larger than the map, the map is drawn at its own size (360 x
// 180 pixels per 100% of scale) at the top left, and a click reads the
// place from the map, not from the client area: its centre is 0E 0:30S,
// pixel (540, 90) of a 720 x 360 map is 90E and 44:45N (factor 181), or
// 45N with Alt (factor 180).
TEST_F(WindowTest, MapClicksUseTheMapsOwnSizeAndOrigin) {
    for (const char* chart : {"=XW", "=L"}) {
        start({"orrerium", chart});
        window->resize(1186, 713);
        settle();
        ASSERT_GT(window->picture().width(), 1000);
        const QImage picture = window->picture();
        int inside = 0, outside = 0;
        const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                (x < 720 && y < 360 ? inside : outside) += picture.pixel(x, y) != background;
        EXPECT_GT(inside, 1000) << chart;
        EXPECT_EQ(outside, 0) << chart;
        struct Case {
            int x, y;
            Qt::MouseButton button;
            Qt::KeyboardModifiers mods;
            double longitude, latitude;
        } cases[] = {
            {360, 180, Qt::RightButton, Qt::NoModifier, 0.0, -0.30},
            {540, 90, Qt::RightButton, Qt::NoModifier, -90.0, 44.45},
            {0, 0, Qt::RightButton, Qt::NoModifier, 180.0, 90.0},
            {540, 90, Qt::LeftButton, Qt::AltModifier, -90.0, 45.0},
        };
        for (const Case& c : cases) {
            chart_main.longitude = chart_main.latitude = 12.0;
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(c.x, c.y), QPointF(c.x, c.y), c.button, c.button, c.mods);
            QApplication::sendEvent(window->canvas(), &e);
            EXPECT_NEAR(chart_main.longitude, c.longitude, 1e-9) << chart << " " << c.x << "," << c.y;
            EXPECT_NEAR(chart_main.latitude, c.latitude, 1e-9) << chart << " " << c.x << "," << c.y;
        }
    }
}

// "Make the window square" (Shift+Q) from a wide window: the client area
// becomes a square for the wheel plus the 160 pixels of its side bar (added
// once), and the wheel drawn there is round; a chart without the side bar
// gets a square client area.
TEST_F(WindowTest, MakingTheWindowSquareEndsWithARoundWheel) {
    const struct {
        const char* chart;
        int bar;
    } cases[] = {{"=v", 160}, {"=l", 160}, {"=S", 0}};
    for (const auto& c : cases) {
        start({"orrerium", "=X", c.chart});
        window->resize(847, 542);
        settle();
        const int height = window->canvas()->height();
        ASSERT_GT(window->canvas()->width(), height + 200) << c.chart;
        run(40068);
        settle();
        EXPECT_EQ(window->canvas()->height(), height) << c.chart;
        EXPECT_EQ(window->canvas()->width(), height + c.bar) << c.chart;
        EXPECT_EQ(graphics_settings.width, height + c.bar) << c.chart;
        EXPECT_EQ(graphics_settings.height, height) << c.chart;
        keep_screenshot((std::string("square") + c.chart).c_str());
        if (c.bar) {
            EXPECT_EQ(wheel_frame.rx, wheel_frame.ry) << c.chart;
            EXPECT_EQ(wheel_frame.cx, height / 2 - 1) << c.chart;
        }
    }
}

TEST_F(WindowTest, NoRedrawSkipsPaintsUntilARedrawIsForced) {
    start({"orrerium", "=v"});
    window_state.no_redraw = 1;
    run(40044);  // the wheel is asked for, but nothing is painted
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(settings.show_wheel, 1);
    run(40235);  // force redraw: one paint, then paints are skipped again
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(window_state.no_redraw, 1);
    EXPECT_EQ(trimmed(drawn_lines()), trimmed(console_lines("=w")));
    run(40034);
    EXPECT_TRUE(drawn.empty());
}

TEST(TextCells, FollowTheScale) {
    struct Case {
        int scale, width, height;
    } cases[] = {{100, 6, 8}, {200, 8, 12}, {300, 10, 18}, {400, 12, 16}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        text_cell_size(c.scale, &w, &h);
        EXPECT_EQ(w, c.width) << c.scale;
        EXPECT_EQ(h, c.height) << c.scale;
    }
}

TEST(Relationships, EachKindHasItsMenuEntry) {
    const int entries[][2] = {{1, 40186},  {2, 40181},  {3, 40183},  {4, 40182},
                              {5, 40179},  {-5, 40185}, {-4, 40187}, {-3, 40180},
                              {-2, 40180}, {-1, 40180}, {0, 40184},  {7, 40184}};
    for (const auto& e : entries) EXPECT_EQ(relationship_entry(e[0]), e[1]) << e[0];
}

namespace {

// The share of all pixels of `a` whose colour `b` has at the same place.
double exact_share(const QImage& a, const QImage& b) {
    long same = 0;
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++)
            same += (a.pixel(x, y) & 0xFFFFFF) == (b.pixel(x, y) & 0xFFFFFF);
    return static_cast<double>(same) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace

// A graphic chart painted on the window against the PNG the console
// program writes for the same switches.  The window draws lines and
// ellipses with the toolkit and the bitmap with its own integer walk; they
// may put a pixel of a slanted line or a curve one pixel apart, so nearly
// every lit pixel must have its colour within one pixel in the other
// picture, and all but a few pixels in a hundred must agree exactly.
TEST_F(WindowTest, AGraphicChartOnTheWindowMatchesTheConsolePng) {
    struct Case {
        const char* name;
        std::vector<std::string> switches;
        int width, height;  // the chart's size; 0 x 0: its own, the window follows it
    } cases[] = {
        {"wheel", {"=Xw", "640", "480"}, 640, 480},
        {"horizon", {"=Z", "=Xw", "400", "400"}, 400, 400},
        {"grid", {"=g", "=X"}, 0, 0},
        {"map", {"=XW"}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string png = testing::TempDir() + "shell_" + c.name + ".png";
        std::remove(png.c_str());
        std::string line;
        for (const std::string& s : c.switches) line += s + " ";
        console_lines(line + "=Xo " + png);
        QImage file(QString::fromStdString(png));
        std::remove(png.c_str());
        ASSERT_FALSE(file.isNull()) << c.name;
        file = file.convertToFormat(QImage::Format_RGB32);

        std::vector<std::string> items = {"orrerium"};
        items.insert(items.end(), c.switches.begin(), c.switches.end());
        start(items);
        window_state.window_resizes_chart = 0;
        if (c.width) {
            graphics_settings.width = c.width;
            graphics_settings.height = c.height;
        } else {
            // Until the chart resizes the window, the window keeps its size.
            const QSize before = window->size();
            run(40235);
            EXPECT_EQ(window->size(), before) << c.name;
            run(40040);
            EXPECT_EQ(window->check(40040), 1);
        }
        run(40235);
        ASSERT_TRUE(boxes.empty()) << c.name;
        keep_screenshot(c.name);
        const QImage& picture = window->picture();
        if (!c.width) {
            EXPECT_EQ(picture.width(), file.width()) << c.name;
            EXPECT_EQ(picture.height(), file.height()) << c.name;
        }
        ASSERT_GE(picture.width(), file.width()) << c.name;
        ASSERT_GE(picture.height(), file.height()) << c.name;
        const QImage on_window =
            picture.copy(0, 0, file.width(), file.height()).convertToFormat(QImage::Format_RGB32);
        EXPECT_GT(matched_share(file, on_window), 0.995) << c.name;
        EXPECT_GT(matched_share(on_window, file), 0.995) << c.name;
        EXPECT_GT(exact_share(file, on_window), 0.97) << c.name;
        TearDown();
    }
}

TEST_F(WindowTest, AChartThatCannotBeDrawnSaysSoOncePerChoiceOfChart) {
    // A chart that reports the same error on every paint.
    window_chart_action = [] {
        show_error("This chart is not available in this version.");
        run_chart();
    };
    start({"orrerium", "=w"});
    ASSERT_EQ(boxes.size(), 1u);
    // Resizing and a forced redraw paint again, with no further box.
    for (int width : {700, 650, 720}) {
        window->resize(width, 500);
        settle();
    }
    run(40235);
    EXPECT_EQ(boxes.size(), 1u);
    // Another chart: it says so again, once.
    run(40034);
    EXPECT_EQ(boxes.size(), 2u);
    window->resize(640, 480);
    settle();
    window_chart_action = run_chart;
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "This chart is not available in this version.");
}

namespace {

// A saved picture read back by the real decoder of its kind (bmp, wmf,
// ps); a null image when the decoder fails.
QImage decoded(const char* kind, const std::string& path) {
    const std::string ppm = path + ".ppm";
    const std::string command = std::string("/usr/bin/python3 '") + ORRERIUM_TEST_TOOLS_DIR +
                                "/decode_picture.py' " + kind + " '" + path + "' '" + ppm + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    QImage image(QString::fromStdString(ppm));
    std::remove(ppm.c_str());
    return image.convertToFormat(QImage::Format_RGB32);
}

// The number of colours other than the most common one (the background).
int colours_drawn(const QImage& image) {
    std::map<QRgb, long> counts;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++) counts[image.pixel(x, y)]++;
    return static_cast<int>(counts.size()) - 1;
}

}  // namespace

TEST_F(WindowTest, TheGraphicsCommandsSaveTheChartShown) {
    start({"orrerium", "=v"});
    run(40061);  // graphics on
    ASSERT_EQ(settings.graphics, 1);
    EXPECT_EQ(window->check(40061), 1);
    EXPECT_TRUE(drawn.empty());
    const QImage shown = window->picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(colours_drawn(shown), 8);
    const int width = graphics_settings.width, height = graphics_settings.height;
    EXPECT_EQ(width, window_state.client_width);

    struct Case {
        int command;
        const char* kind;
    } cases[] = {{40194, "bmp"}, {40196, "wmf"}, {40198, "ps"}};
    for (const Case& c : cases) {
        const std::string path = testing::TempDir() + "shell_saved-" + std::to_string(getpid()) + "." + c.kind;
        std::remove(path.c_str());
        chosen_file = path;
        run(c.command);
        EXPECT_TRUE(boxes.empty()) << c.kind;
        // The window shows its chart again, at the size it had.
        const GraphicsSettings& g = graphics_settings;
        EXPECT_EQ(g.bitmap_file + g.metafile + g.postscript, 0) << c.kind;
        EXPECT_EQ(g.width, width) << c.kind;
        EXPECT_EQ(g.height, height) << c.kind;
        EXPECT_EQ(window->picture().convertToFormat(QImage::Format_RGB32), shown) << c.kind;
        const QImage file = decoded(c.kind, path);
        std::remove(path.c_str());
        ASSERT_FALSE(file.isNull()) << c.kind;
        EXPECT_GT(colours_drawn(file), 5) << c.kind;
        if (std::string(c.kind) == "bmp") {
            // The bitmap is the picture of the window (lines within a pixel).
            ASSERT_EQ(file.size(), QSize(width, height));
            EXPECT_GT(matched_share(file, shown.copy(0, 0, width, height)), 0.995);
        }
    }
    run(40061);  // graphics off: the text chart again
    EXPECT_EQ(settings.graphics, 0);
    EXPECT_EQ(window->check(40061), 0);
    EXPECT_EQ(trimmed(drawn_lines()), trimmed(console_lines("=v")));
}

// The menu's aspect power totals are the side bar's option.
TEST_F(WindowTest, ThePowerTotalsCommandSetsTheSideBarOption) {
    start({"orrerium"});
    run(40236);
    EXPECT_EQ(graphics_settings.show_powers, 1);
    EXPECT_EQ(window->check(40236), 1);
    run(40236);
    EXPECT_EQ(graphics_settings.show_powers, 0);
}

// Alt+U makes the client area the chart's size, whose width already holds
// the side bar of a wheel; the frame, menu bar and scroll bars come on top,
// as large as the toolkit makes them.
TEST_F(WindowTest, SizeWindowToChartMakesTheClientAreaTheChartsSize) {
    struct Case {
        std::vector<std::string> switches;
        int width, height;  // the client area after Alt+U
    } cases[] = {
        {{"=Xw", "300", "250"}, 300, 250},         // a wheel: its side bar inside the 300
        {{"=XW", "=Xw", "400", "200"}, 400, 200},  // the world map
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<std::string> items = {"orrerium"};
        items.insert(items.end(), c.switches.begin(), c.switches.end());
        window_state.window_resizes_chart = 0;
        start(items);
        window->resize(700, 650);
        settle();
        run(40221);
        EXPECT_EQ(window->canvas()->size(), QSize(c.width, c.height)) << c.switches[0];
        const QSize frame = window->frameGeometry().size();
        EXPECT_GT(frame.width(), c.width) << c.switches[0];
        EXPECT_GT(frame.height(), c.height) << c.switches[0];
        TearDown();
    }
}
