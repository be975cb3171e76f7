// The window in English and in Chinese: the translation file covers every
// program text of the window, the locale and the user's choices pick the
// language, and the menus read back from the window show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/reset.h"
#include "output_capture.h"
#include "shell/dialog_form.h"
#include "shell/dialogs.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/menu_table.h"
#include "shell/window_arguments.h"

namespace {

// The source and translation of every message of the translation file.
std::map<QString, QString> translation_file() {
    // An unreadable file gives an empty map instead of a failure here; the caller's check for an
    // empty map stops the test. The key is the source text alone, so a text that occurs twice in
    // the file keeps the translation read last.
    std::map<QString, QString> messages;
    QFile file(ORRERIUM_TRANSLATION_SOURCE);
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // readElementText moves the reader on to the closing tag of the same name, so after a
        // source the next test still sees the name "source" and does not match.
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) messages[source] = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Looks for UTF-16 units from 0x2E80 upwards, where the East Asian blocks begin. 檔 (0x6A94) and
// full-width punctuation such as 0xFF1A count; é (0x00E9) and a curly quote (0x2019) do not. An
// empty text gives false.
bool has_han(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x2E80) return true;
    return false;
}

// Every string literal of the window's sources that holds a Chinese
// character: the texts the window shows.
std::set<QString> chinese_literals() {
    // Captures keep their source spelling: an escape stays a backslash and a letter, and adjacent
    // literals count as separate texts.
    std::set<QString> found;
    const std::string dir = ORRERIUM_SHELL_SOURCE_DIR;
    DIR* d = opendir(dir.c_str());
    // An escape is taken as a pair, so a quote after a backslash does not end the literal, and a
    // newline is excluded, so a match cannot run on into the next line.
    static const QRegularExpression literal(R"RE("((?:[^"\\\n]|\\.)*)")RE");
    // A directory that cannot be opened ends the loop at once and leaves the set empty, which the
    // caller notices by its minimum size.
    while (dirent* e = d ? readdir(d) : nullptr) {
        const std::string name = e->d_name;
        // The length is tested first because size() - 4 is unsigned: for the entry "." it would
        // wrap to a huge position and substr would throw.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".cpp") continue;
        const QString text = QString::fromStdString(read_file(dir + "/" + name));
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString s = m.next().captured(1);
            if (has_han(s)) found.insert(s);
        }
    }
    if (d) closedir(d);
    return found;
}

int count_of(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

}  // namespace

// Checks both directions: the Chinese texts gathered from the command table, the menu lines, the
// dialog captions and the source literals must each have a translation, and each entry of the file
// must still be a literal in the sources. A text gathered twice is merely checked twice.
TEST(Language, TranslationFileCoversEveryCaptionAndDialogText) {
    const std::map<QString, QString> english = translation_file();
    ASSERT_FALSE(english.empty());
    std::vector<QString> texts;
    for (const CommandEntry& e : command_entries) texts.push_back(QString::fromUtf8(e.caption));
    for (const MenuLine& l : menu_lines)
        if (l.caption) texts.push_back(QString::fromUtf8(l.caption));
    for (int number = 201; number <= 218; number++)
        for (int variant = 0; variant < 3; variant++) texts.push_back(QString::fromUtf8(dialog_caption(number, variant)));
    const std::set<QString> literals = chinese_literals();
    EXPECT_GT(literals.size(), 200u);
    texts.insert(texts.end(), literals.begin(), literals.end());
    for (const QString& source : texts) {
        if (!has_han(source)) continue;  // the texts that are English already stay as they are
        auto it = english.find(source);
        // Has to end the test, because the next line dereferences the iterator.
        ASSERT_NE(it, english.end()) << "no translation of \"" << source.toStdString() << "\"";
        const QString& t = it->second;
        EXPECT_FALSE(t.trimmed().isEmpty()) << source.toStdString();
        EXPECT_FALSE(has_han(t)) << source.toStdString() << " -> " << t.toStdString();
        // The same mnemonics and the same printf fields.
        EXPECT_EQ(count_of(t, "&"), count_of(source, "&")) << t.toStdString();
        // Only the number is compared, so a translation may move a field to another place in the
        // sentence.
        EXPECT_EQ(count_of(t, "%d"), count_of(source, "%d")) << t.toStdString();
    }
    // Nothing in the file that the window no longer shows.
    for (const auto& [source, t] : english)
        EXPECT_TRUE(literals.count(source)) << "stale: " << source.toStdString();
}

TEST(Language, TheSwitchTheEnvironmentTheSettingsAndTheLocaleChooseInThatOrder) {
    const WindowLanguage ZH = LANGUAGE_CHINESE, EN = LANGUAGE_ENGLISH;
    // A row reads forced, environment, stored, locale. The first of the first three that names a
    // language wins; "auto" and "klingon" name none, so those rows fall through to zh_TW. In the
    // row with "ZH" the environment beats the stored "en", and its capitals do not matter. For the
    // locale, zh with or without a territory means Chinese, while zu_ZA shows that a leading z is
    // not enough.
    struct Case {
        const char *forced, *environment, *stored, *locale;
        WindowLanguage expected;
    } cases[] = {
        {"", "", "", "zh_TW.UTF-8", ZH},   {"", "", "", "zh_CN.UTF-8", ZH},
        {"", "", "", "zh_HK", ZH},         {"", "", "", "zh", ZH},
        {"", "", "", "en_US.UTF-8", EN},   {"", "", "", "C.UTF-8", EN},
        {"", "", "", "", EN},              {"", "", "", "POSIX", EN},
        {"", "", "", "de_DE.UTF-8", EN},   {"", "", "", "zu_ZA.UTF-8", EN},
        {"", "", "zh", "en_GB.UTF-8", ZH}, {"", "", "en", "zh_TW.UTF-8", EN},
        {"", "en", "zh", "zh_TW", EN},     {"", "ZH", "en", "C", ZH},
        {"zh", "en", "en", "C", ZH},       {"en", "zh", "zh", "zh_TW", EN},
        {"auto", "", "", "zh_TW", ZH},     {"", "klingon", "", "zh_TW", ZH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_language(c.forced, c.environment, c.stored, c.locale), c.expected)
            << c.forced << "|" << c.environment << "|" << c.stored << "|" << c.locale;
}

TEST(Language, TheSettingsFileKeepsTheChoiceAndItsOtherLines) {
    TempDirectory dir{"orrerium-language"};
    const std::string path = dir.path("config/orrerium/orrerium-gui.conf");
    EXPECT_EQ(stored_language(path), "");
    ASSERT_EQ(store_language(path, "en"), 1);
    EXPECT_EQ(read_file(path), "language=en\n");
    EXPECT_EQ(stored_language(path), "en");
    // Puts a foreign line and carriage returns into the file. The value must read back as "en"
    // without the trailing \r, and the foreign line must outlast both rewrites that follow.
    dir.write("config/orrerium/orrerium-gui.conf", "other=1\r\nlanguage=en\r\n");
    EXPECT_EQ(stored_language(path), "en");
    ASSERT_EQ(store_language(path, "zh"), 1);
    EXPECT_EQ(stored_language(path), "zh");
    ASSERT_EQ(store_language(path, ""), 1);
    EXPECT_EQ(stored_language(path), "");
    EXPECT_NE(read_file(path).find("other=1"), std::string::npos);
    // The tests' own environment keeps away from the user's files.
    EXPECT_EQ(window_settings_path(), "");
}

TEST(Language, FilesAfterTwoDashesAreOpenedAndLangIsTakenOut) {
    const char* argv[] = {"orrerium-gui", "=v", "--lang=en", "_q", "1", "1", "2000", "--",
                          "a b.dat", "--lang=zh", "-v"};
    std::string language;
    // The count must match the array above. Of the seven items before the two dashes one is the
    // language switch, which leaves six; each of the three after them gets its own _i, which adds
    // six: twelve in all. The second --lang stands after the dashes and is a file name, so the
    // language stays "en".
    const std::vector<std::string> items = window_items(11, argv, &language);
    const std::vector<std::string> expected = {"orrerium-gui", "=v", "_q", "1", "1", "2000",
                                               "_i", "a b.dat", "_i", "--lang=zh", "_i", "-v"};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(language, "en");
}

// The window built under each locale, its menus read back from the menu
// objects.
TEST(Language, TheWindowShowsTheLocalesLanguage) {
    struct Shown {
        std::vector<QString> menus;                // the menu bar's titles
        std::map<QString, QString> keys;           // action text before the tab -> key text
        std::vector<std::pair<QString, QString>> items;  // every item: caption, keys
    };
    auto build = [](const char* locale) {
        const char* old = getenv("LC_ALL");
        // Copied before setenv, which may invalidate the pointer from getenv; afterwards old only
        // tells whether the variable was set.
        const std::string kept = old ? old : "";
        // LC_ALL outranks LC_MESSAGES and LANG, so the machine's own locale cannot change the
        // outcome.
        setenv("LC_ALL", locale, 1);
        unsetenv("ORRERIUM_LANG");
        // The three stronger choices are passed empty, leaving the locale to decide. The language
        // is installed before the window is made, so the menus are built under it.
        const WindowLanguage language = choose_language("", "", "", message_locale_name());
        EXPECT_TRUE(install_language(*qApp, language));
        reset_all();
        auto window = std::make_unique<MainWindow>();
        window->redraw_menu_bar();
        if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS")) {
            window->menuBar()->actions()[0]->menu()->grab().save(QString("%1/menu_%2.png").arg(dir, locale));
            window->grab().save(QString("%1/window_%2.png").arg(dir, locale));
        }
        Shown shown;
        std::vector<QMenu*> menus;
        for (QAction* a : window->menuBar()->actions()) {
            shown.menus.push_back(a->text());
            if (a->menu()) menus.push_back(a->menu());
        }
        // Walks by index because menus grows during the loop: submenus are appended and reached
        // later, and push_back could invalidate iterators.
        for (size_t i = 0; i < menus.size(); i++)
            for (QAction* a : menus[i]->actions()) {
                if (a->menu()) menus.push_back(a->menu());
                if (a->isSeparator() || a->menu()) continue;
                const QString text = a->text();
                // The caption and the keys stand on either side of a tab; a text without one gives
                // empty keys.
                shown.items.push_back({text.section('\t', 0, 0), text.section('\t', 1)});
            }
        // The window goes first, so the change of language meets no live window of this build.
        // Chinese is put back whatever the locale was.
        window.reset();
        install_language(*qApp, LANGUAGE_CHINESE);
        if (old) setenv("LC_ALL", kept.c_str(), 1); else unsetenv("LC_ALL");
        return shown;
    };
    const Shown chinese = build("zh_TW.UTF-8");
    const Shown english = build("en_US.UTF-8");
    const Shown c_locale = build("C");

    ASSERT_EQ(chinese.menus.size(), 9u);
    const std::vector<QString> chinese_menus = {"檔案", "編輯", "檢視", "資訊", "設定格式", "星盤", "圖形", "轉動星盤", "說明"};
    const std::vector<QString> english_menus = {"File", "Edit", "View", "Info", "Settings", "Chart", "Graphics", "Animate", "Help"};
    EXPECT_EQ(std::vector<QString>(chinese.menus.begin(), chinese.menus.begin() + 9), chinese_menus);
    EXPECT_EQ(std::vector<QString>(english.menus.begin(), english.menus.begin() + 9), english_menus);
    EXPECT_EQ(english.menus, c_locale.menus);

    // Every item in the same place with the same keys; the Chinese captions
    // are the table's own, the English ones hold no Chinese.
    ASSERT_EQ(chinese.items.size(), english.items.size());
    ASSERT_GT(chinese.items.size(), 200u);
    std::set<QString> table;
    for (const CommandEntry& e : command_entries) table.insert(QString::fromUtf8(e.caption));
    for (size_t i = 0; i < chinese.items.size(); i++) {
        EXPECT_EQ(chinese.items[i].second, english.items[i].second) << i;
        EXPECT_FALSE(has_han(english.items[i].first)) << english.items[i].first.toStdString();
        if (!chinese.items[i].first.startsWith(QString::fromUtf8("巨集"))) {
            EXPECT_TRUE(table.count(chinese.items[i].first)) << chinese.items[i].first.toStdString();
        }
    }
    auto find = [](const Shown& s, const char* caption) {
        for (const auto& [text, keys] : s.items)
            if (text == QString::fromUtf8(caption)) return keys;
        // A marker instead of an empty text, so a missing caption is not mistaken for an item
        // without keys.
        return QString("(none)");
    };
    EXPECT_EQ(find(chinese, "設定顏色"), "Alt+Shift+K");
    EXPECT_EQ(find(english, "Set Colors"), "Alt+Shift+K");
    EXPECT_EQ(find(chinese, "巨集 &1"), "F1");
    EXPECT_EQ(find(english, "Macro &1"), "F1");
    EXPECT_EQ(find(english, "&Applying Aspects"), "Alt+X");
}

// Every dialog in English: its title, buttons, groups and labels hold no
// Chinese; in Chinese the titles are the program's own.
TEST(Language, EveryDialogShowsTheChosenLanguage) {
    ASSERT_TRUE(install_language(*qApp, LANGUAGE_ENGLISH));
    reset_all();
    for (int number = 202; number <= 218; number++) {
        std::unique_ptr<DialogForm> form(create_dialog(number, nullptr));
        if (!form) continue;
        // Pictures of the English dialogs, to be looked at by eye.
        if (const char* dir = std::getenv("ORRERIUM_SCREENSHOTS"))
            form->grab().save(QString("%1/dialog%2_en.png").arg(dir).arg(number));
        EXPECT_FALSE(has_han(form->windowTitle())) << number << " " << form->windowTitle().toStdString();
        // findChildren descends into nested widgets, so labels inside groups are reached. A widget
        // of another kind leaves text empty, which passes.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
            EXPECT_FALSE(has_han(text)) << number << ": " << text.toStdString();
        }
    }
    std::unique_ptr<DialogForm> aspects(create_dialog(207, nullptr));
    EXPECT_EQ(aspects->windowTitle(), "Aspect Settings");
    install_language(*qApp, LANGUAGE_CHINESE);
    std::unique_ptr<DialogForm> chinese(create_dialog(207, nullptr));
    EXPECT_EQ(chinese->windowTitle(), QString::fromUtf8("設定相位交角"));
}

// The window program itself: --lang keeps the choice in the user's
// settings file, and a language it does not know is refused.
TEST(Language, TheWindowProgramKeepsTheLangChoice) {
    TempDirectory dir{"orrerium-lang"};
    // The variable that keeps the tests away from the user's directories is removed for this run,
    // as the program has to write its settings; XDG_CONFIG_HOME sends them to the temporary
    // directory instead. The offscreen platform needs no display.
    const std::string run = "env -u ORRERIUM_NO_USER_DIRS XDG_CONFIG_HOME=" + dir.root +
                            " QT_QPA_PLATFORM=offscreen " + ORRERIUM_WINDOW_PROGRAM;
    const std::string conf = dir.path("orrerium/orrerium-gui.conf");
    // The "." switch ends the program once its switches have run.
    EXPECT_EQ(std::system((run + " --lang=en . >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(read_file(conf), "language=en\n");
    EXPECT_EQ(std::system((run + " --lang=zh . >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(stored_language(conf), "zh");
    // auto forgets the stored choice: its line was the only one, so the file is left empty. The
    // refused fr must exit with an error and leave it that way.
    EXPECT_EQ(std::system((run + " --lang=auto . >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(read_file(conf), "");
    EXPECT_NE(std::system((run + " --lang=fr . >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(read_file(conf), "");
    // A settings directory that cannot be made is reported; the window
    // still runs in the language asked for.
    const std::string nowhere = "env -u ORRERIUM_NO_USER_DIRS XDG_CONFIG_HOME=" + dir.path("file/below") +
                                " QT_QPA_PLATFORM=offscreen " + ORRERIUM_WINDOW_PROGRAM;
    // A regular file stands where a directory is needed, so creating file/below fails even for a
    // user whom permissions would not stop.
    dir.write("file", "not a directory\n");
    const std::string errors = dir.path("errors.txt");
    EXPECT_EQ(std::system((nowhere + " --lang=en . >/dev/null 2>" + errors).c_str()), 0);
    EXPECT_NE(read_file(errors).find("orrerium-gui.conf"), std::string::npos) << read_file(errors);
}
