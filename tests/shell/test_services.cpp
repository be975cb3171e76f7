/*
 * Runs the print, copy and wallpaper commands against a live window and examines what they leave
 * behind: a PDF, the clipboard's contents, or the list of programs they asked for. The fixture
 * replaces functions in service_hooks, so no print dialog opens and no desktop setting is touched,
 * and puts the former ones back after each test. A test calls start before run, then changes hooks
 * or settings between runs to reach the cancelled, failed and denied paths. Printed pages are read
 * back with pdftotext, pdfinfo and pdftoppm, which must be installed.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/driver.h"
#include "core/graphics_settings.h"
#include "shell/host_services.h"
#include "shell/service_hooks.h"
#include "window_fixture.h"

namespace {

// Gives standard output only; the exit status is dropped, so a tool that is missing or fails shows
// up as empty or short text in the caller's checks.
std::string command_output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

// Runs of blanks made one, so that a line matches however the extractor
// spaced its words.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        // A blank is dropped at the start or after another blank, and the loop below removes one
        // left at the end: "  Sun   12 " becomes "Sun 12". Tabs are kept.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The per-run action, counting how deep paints nest.
int paint_depth = 0, deepest_paint = 0;
// A paint begun inside run_chart would enter here again and bring the depth to 2; deepest_paint
// keeps that peak after the depth has gone back to 0.
void counted_chart() {
    paint_depth++;
    deepest_paint = std::max(deepest_paint, paint_depth);
    run_chart();
    paint_depth--;
}

}  // namespace

class ServiceTest : public WindowTest {
protected:
    ServiceHooks kept_hooks;
    QTemporaryDir scratch;
    QString pdf;
    std::vector<QStringList> programs_run;
    std::map<QString, QString> stored;
    bool store_keeps_values = true;

    void SetUp() override {
        WindowTest::SetUp();
        // Has to come before the first replacement below, or TearDown would put back a test's
        // hook. Some of the new hooks capture this and must not outlive the fixture object.
        kept_hooks = service_hooks;
        pdf = scratch.filePath("chart.pdf");
        service_hooks.choose_printer = [this](QPrinter& printer, bool) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        service_hooks.printing_step = nullptr;
        // A desktop settings store: "set" keeps a value when the store
        // keeps values, "get" prints it as gsettings does.
        service_hooks.run_program = [this](const QString& program, const QStringList& args, QString* output) {
            // A set call has four arguments (set, schema, key, value) and a get call three (get,
            // schema, key), so args[2] is the key in both. A key never stored reads back as '' and
            // the status is always 0, so the store can lose a value without reporting an error.
            programs_run.push_back(QStringList{program} + args);
            if (args.size() == 4 && args[0] == "set" && store_keeps_values) stored[args[2]] = args[3];
            if (args.size() == 3 && args[0] == "get" && output) *output = "'" + stored[args[2]] + "'\n";
            return 0;
        };
        service_hooks.have_program = [](const QString&) { return true; };
    }
    void TearDown() override {
        service_hooks = kept_hooks;
        window_chart_action = run_chart;
        WindowTest::TearDown();
    }
};

TEST_F(ServiceTest, APrintedTextChartHoldsThePositionList) {
    start({"orrerium", "=v"});
    int steps = 0;
    service_hooks.printing_step = [this, &steps] {
        EXPECT_FALSE(window->isEnabled());
        // Only steps with a printer device in place are counted, so a count above 0 proves that
        // the hook ran during the print itself.
        if (window_state.printer_device) steps++;
    };
    run(40175);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window_state.printer_device, nullptr);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string text = command_output("pdftotext -layout '" + pdf.toStdString() + "' -");
    std::istringstream in(text);
    std::vector<std::string> printed;
    for (std::string line; std::getline(in, line);) printed.push_back(squeezed(line));
    int found = 0, wanted = 0;
    for (const std::string& line : console_lines("=v")) {
        if (squeezed(line).empty()) continue;
        wanted++;
        // Both sides are squeezed before the comparison. A line may be found anywhere, so page
        // breaks and extra lines in the print do no harm.
        if (std::find(printed.begin(), printed.end(), squeezed(line)) != printed.end())
            found++;
        else
            ADD_FAILURE() << "not printed: " << line;
    }
    // An empty console listing would make 0 equal 0 below.
    EXPECT_GT(wanted, 20);
    EXPECT_EQ(found, wanted);
    EXPECT_NE(text.find("Sun"), std::string::npos);
    if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS"))
        command_output("pdftoppm -r 50 -png -singlefile '" + pdf.toStdString() + "' '" + dir +
                       "/printed-text'");
}

TEST_F(ServiceTest, ALongTextChartGoesOnSeveralPages) {
    start({"orrerium", "=v", "=U"});
    run(40175);
    const std::string info = command_output("pdfinfo '" + pdf.toStdString() + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // Skips the six characters of "Pages:"; atoi passes over the blanks, so "Pages:   3" gives 3.
    EXPECT_GT(std::atoi(info.c_str() + at + 6), 1);
}

TEST_F(ServiceTest, APrintedGraphicChartFillsThePageAndNeverNests) {
    start({"orrerium", "=v"});
    window_chart_action = counted_chart;
    settings.graphics = 1;
    window_state.window_resizes_chart = 0;
    graphics_settings.width = graphics_settings.height = 480;
    deepest_paint = 0;
    service_hooks.printing_step = [this] {
        // Paints asked for while the page is drawn wait for its end.
        window->request_paint();
        // Both ways in are tried, the request and the direct call. The later settle() lets waiting
        // paints run one after the other, so the peak depth must stay 1.
        window->paint_window();
    };
    run(40175);
    settle();
    EXPECT_EQ(deepest_paint, 1);
    EXPECT_EQ(graphics_settings.width, 480);
    EXPECT_EQ(graphics_settings.height, 480);
    EXPECT_EQ(graphics_settings.scale, 200);
    const QString png = scratch.filePath("page");
    command_output("pdftoppm -r 30 -png -singlefile '" + pdf.toStdString() + "' '" +
                   png.toStdString() + "'");
    QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    // The limits start inside out, so the first pixel that is not white sets all four; a blank
    // page leaves right - left negative and fails. A4 at 30 dots per inch is about 248 pixels
    // wide, so the drawing must span more than about 210.
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); y++)
        for (int x = 0; x < page.width(); x++)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The wheel with its side bar, 480 by 480, on a portrait page: as wide
    // as the printable area, and square.
    EXPECT_GT(right - left, page.width() * 85 / 100);
    EXPECT_NEAR(static_cast<double>(bottom - top) / (right - left), 1.0, 0.05);
    if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS")) page.save(QString(dir) + "/printed.png");
}

TEST_F(ServiceTest, CancellingThePrintReEnablesTheWindow) {
    start({"orrerium", "=v", "=U"});
    service_hooks.printing_step = [] {
        // Cancels as a user would, by clicking the button of dialog201 from within a printing
        // step, while the command is still running.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "dialog201" && w->isVisible()) {
                w->findChild<QPushButton*>("cancel")->click();
            }
    };
    run(40175);
    EXPECT_EQ(window_state.print_aborted, 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(window_state.printer_device, nullptr);

    // The print dialog cancelled: no message, nothing printed.
    std::vector<bool> setups;
    // Returning false stands for a cancelled dialog. The flag is kept to tell the two commands
    // apart: 40175 passes false and 40176 true.
    service_hooks.choose_printer = [&setups](QPrinter&, bool setup) {
        setups.push_back(setup);
        return false;
    };
    run(40175);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(pdf));
    run(40176);  // the printer setup form of the dialog
    EXPECT_EQ(setups, std::vector<bool>({false, true}));

    // A document that cannot be started is a failure, and the window works on.
    service_hooks.choose_printer = [](QPrinter& printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the file cannot be created and the print fails after the
        // dialog was accepted.
        printer.setOutputFileName("/nonexistent/folder/chart.pdf");
        return true;
    };
    run(40175);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The printing was not completed successfully.");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ServiceTest, EachCopyPutsItsFormatOnTheClipboardAndLeavesNoFile) {
    // An empty TMPDIR of its own lets the test see at the end whether a copy left a temporary file
    // behind, hidden ones included.
    const QString temp = scratch.filePath("tmp");
    QDir().mkpath(temp);
    // qgetenv gives a null array for an unset variable and an empty one for an empty value, which
    // decides at the end between removing and restoring it.
    const QByteArray kept_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.toUtf8());
    start({"orrerium", "=v"});
    QClipboard* clipboard = QApplication::clipboard();

    run(40052);
    EXPECT_EQ(clipboard->text().split('\n')[0].toStdString(), console_lines("=v")[0]);
    EXPECT_EQ(settings.graphics, 0);

    run(40049);
    // Fetched again after each copy, since new contents replace the old mime data object and would
    // leave this pointer dangling.
    const QMimeData* data = clipboard->mimeData();
    ASSERT_TRUE(data->hasImage());
    EXPECT_TRUE(data->data("image/bmp").startsWith("BM"));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_GT(image.width(), 100);
    EXPECT_EQ(graphics_settings.bitmap_mode, 'B');

    run(40050);
    EXPECT_TRUE(clipboard->mimeData()->data("image/x-wmf").startsWith("\xD7\xCD\xC6\x9A"));

    run(40051);
    EXPECT_TRUE(clipboard->text().startsWith("%!PS"));
    EXPECT_NE(clipboard->text().indexOf("showpage"), -1);
    EXPECT_EQ(clipboard->mimeData()->data("application/postscript").left(4), "%!PS");

    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists("ORRERIUM.TMP"));
    EXPECT_EQ(graphics_settings.bitmap_file + graphics_settings.metafile + graphics_settings.postscript, 0);

    // While file output is denied the graphic copies do nothing.
    clipboard->clear();
    // The clipboard was emptied just before, so an image found now could only come from this run;
    // with nothing on it mimeData may be null.
    settings.deny_file_output = 1;
    run(40049);
    const QMimeData* after = clipboard->mimeData();
    EXPECT_TRUE(!after || !after->hasImage());
    if (kept_tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", kept_tmpdir);
}

TEST_F(ServiceTest, TheWallpaperIsWrittenToTheDataDirectoryAndHandedToTheDesktop) {
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    start({"orrerium", "=v"});
    run(40202);
    const QString bitmap = scratch.filePath("orrerium/Orrerium.bmp");
    EXPECT_EQ(wallpaper_path(), bitmap);
    QFile file(bitmap);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == "BM");
    EXPECT_TRUE(boxes.empty());
    const QString uri = "file://" + bitmap;
    // The store kept the value of the set call, so the closing get answers with the same URI in
    // quotes; the background counts as confirmed and no box appears.
    ASSERT_EQ(programs_run.size(), 5u);
    EXPECT_EQ(programs_run[0], QStringList({"gsettings", "list-keys", "org.gnome.desktop.background"}));
    EXPECT_EQ(programs_run[1],
              QStringList({"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri}));
    EXPECT_EQ(programs_run[3], QStringList({"gsettings", "set", "org.gnome.desktop.background",
                                            "picture-options", "wallpaper"}));
    // The picture is confirmed by reading the setting back.
    EXPECT_EQ(programs_run[4], QStringList({"gsettings", "get", "org.gnome.desktop.background", "picture-uri"}));

    // A desktop whose gsettings accepts every value and keeps none (no
    // settings store): the background is not confirmed, and the user is
    // told where the file is.
    store_keeps_values = false;
    // Without this the URI kept by the first run would still be read back and confirm a background
    // that was not set.
    stored.clear();
    run(40201);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(bitmap.toStdString()), std::string::npos) << boxes[0].text;
    boxes.clear();
    // A picture of its own the desktop kept from before is no confirmation.
    stored["picture-uri"] = "file:///usr/share/backgrounds/other.png";
    // The set is ignored again and the get returns other.png, which differs from the URI asked
    // for.
    run(40201);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(bitmap.toStdString()), std::string::npos);
    boxes.clear();
    store_keeps_values = true;

    // Without a documented way the user is told where the file is.
    service_hooks.have_program = [](const QString&) { return false; };
    run(40201);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(bitmap.toStdString()), std::string::npos);
    EXPECT_TRUE(QFile::exists(bitmap));

    boxes.clear();
    settings.deny_file_output = 1;
    run(40201);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File output is not allowed now.");
    if (kept.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", kept);
}
