// The wallpaper commands: the chart as a bitmap in the user's data
// directory, handed to the desktop where it has a documented setting.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "shell/host_services.h"
#include "shell/service_hooks.h"

int run_program(const QString& program, const QStringList& arguments, QString* output) {
    QProcess p;
    p.start(program, arguments);  // an argument list: no shell sees it
    if (!p.waitForStarted(5000)) return -1;
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    if (output) *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool have_program(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

namespace {

// A string value as gsettings prints it ('text', or "text" when it holds a
// single quote, with backslash escapes), or an empty string for anything
// else.
QString printed_string(const QString& printed) {
    const QString t = printed.trimmed();
    if (t.size() < 2 || (t[0] != '\'' && t[0] != '"') || t.back() != t[0]) return QString();
    QString value;
    for (int i = 1; i + 1 < t.size(); i++) {
        if (t[i] == '\\' && i + 2 < t.size()) i++;
        value += t[i];
    }
    return value;
}

// GNOME's documented background settings.  Returns 1 when they were set
// and the desktop's settings, read back, hold the new picture: a desktop
// without a settings store accepts the values and keeps nothing.
int apply_gnome_background(const QString& path, bool tiled) {
    const QString schema = "org.gnome.desktop.background";
    if (!service_hooks.have_program("gsettings")) return 0;
    if (service_hooks.run_program("gsettings", {"list-keys", schema}, nullptr) != 0) return 0;
    const QString uri = QUrl::fromLocalFile(path).toString();
    const QStringList settings_to_set[] = {
        {"set", schema, "picture-uri", uri},
        {"set", schema, "picture-uri-dark", uri},
        {"set", schema, "picture-options", tiled ? "wallpaper" : "centered"},
    };
    int ok = 1;
    for (const QStringList& arguments : settings_to_set) {
        // The dark variant exists only on newer desktops; the others must work.
        const int status = service_hooks.run_program("gsettings", arguments, nullptr);
        if (status != 0 && arguments[2] != "picture-uri-dark") ok = 0;
    }
    if (!ok) return 0;
    QString stored;
    if (service_hooks.run_program("gsettings", {"get", schema, "picture-uri"}, &stored) != 0) return 0;
    return printed_string(stored) == uri ? 1 : 0;
}

}  // namespace

QString wallpaper_path() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    return base + "/orrerium/Orrerium.bmp";
}

int set_wallpaper(int command) {
    if (settings.deny_file_output) {
        show_warning("File output is not allowed now.");
        return 0;
    }
    const QString path = wallpaper_path();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        show_warning(string_printf("The folder of %s could not be made.", path.toUtf8().constData())
                         .c_str());
        return 0;
    }
    // The file is made anew: a bitmap left from before is never installed
    // in place of one this paint could not write.
    QFile::remove(path);
    GraphicsSettings& g = graphics_settings;
    {
        // A desktop shows a Windows bitmap; the user's bitmap kind is kept.
        ScopedSetting<char> mode(g.bitmap_mode, 'B');
        graphics_state.output_name = path.toStdString();
        g.bitmap_file = 1;
        g.postscript = g.metafile = g.svg = g.pdf = 0;
        settings.graphics = 1;
        paint_into_file();
    }
    if (!QFileInfo::exists(path)) return 0;  // the paint has reported why
    const bool tiled = command == 40202;
    if (apply_gnome_background(path, tiled)) return 1;
    show_warning(string_printf("The chart was written to %s.  The desktop background could not be "
                               "set, or not confirmed as set, in a documented way: set it there "
                               "with the desktop's own settings.",
                               path.toUtf8().constData())
                     .c_str());
    return 1;
}
