// The language of the window's menus, dialogs and messages.  The program's
// own texts are Traditional Chinese; an English translation is built in.
#pragma once

#include <string>

class QCoreApplication;
class QString;

enum WindowLanguage { LANGUAGE_CHINESE, LANGUAGE_ENGLISH };

// "en" or "zh" (any case, "english", "chinese" and locale-like names such
// as "zh_TW" too) as a language; -1 for anything else ("auto", "").
int language_code(const std::string& text);

// The language to show: the --lang choice, else the ORRERIUM_LANG value,
// else the one kept in the window's settings, else the locale's (Chinese
// for a Chinese locale, English for every other).
WindowLanguage choose_language(const std::string& switch_value, const std::string& environment_value,
                               const std::string& stored_value, const std::string& locale_name);

// The locale that chooses the language of messages: LC_ALL, LC_MESSAGES or
// LANG, the first that is set and not empty.
std::string message_locale_name();

// Installs the English translation, or removes it for Chinese.  Returns
// false when the translation could not be loaded.
bool install_language(QCoreApplication& app, WindowLanguage language);

// The text as the chosen language shows it: the translation of a program
// text, or the text itself.
QString ui_text(const char* source);
std::string ui_string(const char* source);

// The window's settings file ($XDG_CONFIG_HOME/orrerium/orrerium-gui.conf,
// ~/.config/orrerium/orrerium-gui.conf), or "" while ORRERIUM_NO_USER_DIRS
// is set or no home is known.
std::string window_settings_path();
// The language kept in a settings file ("" when none is).
std::string stored_language(const std::string& path);
// Keeps the language ("en", "zh", or "" to follow the locale again) in the
// settings file, keeping its other lines.  Returns 1 when it was written.
int store_language(const std::string& path, const std::string& value);
