/*
 * Chooses the window's language, loads its translation and keeps the choice in a settings file.
 * Text names become codes through one parser, and the first source that yields a valid code
 * decides, with the locale as the last resort. Program texts serve as their own lookup keys, so
 * Chinese needs no translator and only English installs one. That translator is held in a
 * function's static variable and must be installed before texts are looked up for display.
 */
#include "shell/language.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/file_search.h"
#include "core/file_writer.h"

namespace {

// The context of every program text in the translation file.
constexpr const char* CONTEXT = "orrerium";
// The English translation, built into the program as a Qt resource.
constexpr const char* ENGLISH_TRANSLATION = ":/i18n/orrerium_en.qm";
constexpr const char* LANGUAGE_KEY = "language=";

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string environment(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// Owns the installed translator between calls; Qt keeps only a bare pointer to it, so it must
// outlive its installation.
std::unique_ptr<QTranslator>& english_translator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

// Matches whole words or a prefix ending in an underscore: "zh_TW.UTF-8" gives Chinese, while
// "zh-TW" gives -1.
int language_code(const std::string& text) {
    const std::string t = lower(text);
    if (t == "en" || t == "english" || t.rfind("en_", 0) == 0) return LANGUAGE_ENGLISH;
    if (t == "zh" || t == "chinese" || t.rfind("zh_", 0) == 0) return LANGUAGE_CHINESE;
    return -1;
}

WindowLanguage choose_language(const std::string& switch_value, const std::string& environment_value,
                               const std::string& stored_value, const std::string& locale_name) {
    // An unrecognised value counts as unset: "auto" from the switch falls through to the
    // environment, then to the stored value.
    for (const std::string* v : {&switch_value, &environment_value, &stored_value}) {
        const int code = language_code(*v);
        if (code >= 0) return static_cast<WindowLanguage>(code);
    }
    // zh, zh_TW.UTF-8, zh_CN, zh_HK.Big5 ...: Chinese; C, POSIX, en_US and
    // every other locale: English.
    const std::string l = lower(locale_name);
    // The size test comes first because a bare "zh" has no third character to compare; "zhx" is
    // not taken as Chinese.
    const bool chinese = l.rfind("zh", 0) == 0 && (l.size() == 2 || l[2] == '_' || l[2] == '.' || l[2] == '@');
    return chinese ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
}

std::string message_locale_name() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment(name);
        if (!value.empty()) return value;
    }
    return "";
}

bool install_language(QCoreApplication& app, WindowLanguage language) {
    std::unique_ptr<QTranslator>& translator = english_translator();
    // The old translator is taken out of Qt before it is destroyed, which also makes repeated
    // calls safe to stack nothing.
    if (translator) {
        app.removeTranslator(translator.get());
        translator.reset();
    }
    if (language == LANGUAGE_CHINESE) return true;
    auto english = std::make_unique<QTranslator>();
    // On failure no translator remains installed, so texts appear in their Chinese source form.
    if (!english->load(QString::fromUtf8(ENGLISH_TRANSLATION))) return false;
    app.installTranslator(english.get());
    translator = std::move(english);
    return true;
}

QString ui_text(const char* source) {
    return QCoreApplication::translate(CONTEXT, source ? source : "");
}

std::string ui_string(const char* source) { return ui_text(source).toStdString(); }

std::string window_settings_path() {
    if (getenv("ORRERIUM_NO_USER_DIRS")) return "";
    const std::string config = environment("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG convention asks, and HOME is tried
    // instead.
    if (!config.empty() && config[0] == '/')
        base = config;
    else if (!environment("HOME").empty())
        base = environment("HOME") + "/.config";
    else
        return "";
    return base + "/orrerium/orrerium-gui.conf";
}

std::string stored_language(const std::string& path) {
    if (path.empty()) return "";
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return "";
    std::string text;
    read_whole_file(f, text, 1 << 16);
    fclose(f);
    std::string value;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A later language line replaces an earlier one, so the last in the file counts.
        if (line.rfind(LANGUAGE_KEY, 0) == 0) value = line.substr(strlen(LANGUAGE_KEY));
        start = end + 1;
    }
    return value;
}

int store_language(const std::string& path, const std::string& value) {
    if (path.empty()) return 0;
    // The other lines of the file stay as they are.
    std::string kept;
    if (FILE* f = fopen(path.c_str(), "r")) {
        std::string text;
        read_whole_file(f, text, 1 << 16);
        fclose(f);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            // Drops every language line, duplicates included, so that at most one remains after
            // the new one is added.
            if (line.rfind(LANGUAGE_KEY, 0) != 0) kept += line + "\n";
            start = end + 1;
        }
    }
    // The directories are made when they are missing, as mkdir -p does; a
    // directory that cannot be made is reported by the writer.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0777);
    FileWrite w;
    if (!open_file_write(w, path.c_str(), false)) return 0;
    fputs(kept.c_str(), w.stream);
    // An empty value writes no line, so the next start finds nothing stored and goes on to the
    // locale.
    if (!value.empty()) fprintf(w.stream, "%s%s\n", LANGUAGE_KEY, value.c_str());
    return finish_file_write(w);
}
