// The accelerator keys, read from the key texts of the command table.
#include <QString>
#include <QStringList>
#include <vector>

#include "shell/main_window.h"
#include "shell/menu_table.h"

namespace {

struct Accelerator {
    int key = 0;        // Qt key code; 0 for a typed character
    int modifiers = 0;  // Shift, Ctrl and Alt held
    QChar typed;        // a character matched as typed, whatever keys make it
    int command = 0;
};

int named_key(const QString& name) {
    static const struct {
        const char* name;
        int key;
    } names[] = {{"Pause", Qt::Key_Pause},       {"Tab", Qt::Key_Tab},
                 {"Space", Qt::Key_Space},       {"Enter", Qt::Key_Return},
                 {"Esc", Qt::Key_Escape},        {"Backspace", Qt::Key_Backspace},
                 {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                 {"PageUp", Qt::Key_PageUp},     {"PageDown", Qt::Key_PageDown}};
    for (const auto& n : names)
        if (name == n.name) return n.key;
    if (name.size() == 1) {
        QChar c = name[0];
        if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c.unicode() - 'A');
        if (c >= '0' && c <= '9') return Qt::Key_0 + (c.unicode() - '0');
    }
    if (name.startsWith('F')) {
        bool ok = false;
        int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12) return Qt::Key_F1 + n - 1;
    }
    return 0;
}

// One key of the table: "Ctrl+Shift+P", "Q", "'?'", "F1".
Accelerator parse_key(const QString& spec, int command) {
    Accelerator a;
    a.command = command;
    if (spec.size() == 3 && spec.startsWith('\'') && spec.endsWith('\'')) {
        a.typed = spec[1];
        return a;
    }
    QStringList parts = spec.split('+');
    for (int i = 0; i + 1 < parts.size(); i++) {
        if (parts[i] == "Shift") a.modifiers |= Qt::ShiftModifier;
        if (parts[i] == "Ctrl") a.modifiers |= Qt::ControlModifier;
        if (parts[i] == "Alt") a.modifiers |= Qt::AltModifier;
    }
    a.key = named_key(parts.last());
    return a;
}

const std::vector<Accelerator>& accelerators() {
    static const std::vector<Accelerator> table = [] {
        std::vector<Accelerator> t;
        for (int c = FIRST_COMMAND; c <= LAST_COMMAND; c++) {
            QString keys = QString::fromStdString(command_keys(c));
            if (keys.isEmpty()) continue;
            for (const QString& k : keys.split(", ")) t.push_back(parse_key(k, c));
        }
        return t;
    }();
    return table;
}

}  // namespace

int accelerator_command(int key, Qt::KeyboardModifiers mods, const QString& text) {
    const int held = static_cast<int>(mods & (Qt::ShiftModifier | Qt::ControlModifier |
                                              Qt::AltModifier));
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    // With Ctrl or Alt, Shift and a digit may come as the digit's shifted
    // symbol (US layout); the table names the digit.
    if ((held & Qt::ShiftModifier) && (held & (Qt::ControlModifier | Qt::AltModifier))) {
        static const char shifted[] = ")!@#$%^&*(";
        for (int d = 0; d < 10; d++)
            if (key == shifted[d]) key = Qt::Key_0 + d;
    }
    for (const Accelerator& a : accelerators())
        if (a.key && a.key == key && a.modifiers == held) return a.command;
    if (!(held & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1)
        for (const Accelerator& a : accelerators())
            if (!a.key && a.typed == text[0]) return a.command;
    return 0;
}
