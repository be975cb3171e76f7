// The menu bar and the accelerator keys: every command's caption and keys,
// and the order of the menus, submenus and separators.
#pragma once

#include <array>
#include <string>

constexpr int FIRST_COMMAND = 40001;
constexpr int LAST_COMMAND = 40241;
constexpr int FIRST_MACRO_COMMAND = 40104;  // macros 1..48 are 40104..40151

// One command: its menu caption (without the key text) and its keys as the
// key table writes them, separated by ", " (empty when it has none): a
// letter or digit alone is that key without Shift; Shift+, Ctrl+ and Alt+
// are held modifiers; a character in single quotes is matched as typed.
struct CommandEntry {
    int command;
    const char* caption;
    const char* keys;
};

enum MenuLineKind { MENU_BEGIN, SUBMENU_BEGIN, MENU_ITEM, MENU_SEPARATOR, MENU_END };

// The menu bar in order: a menu or submenu begins with its caption and runs
// to its MENU_END.
struct MenuLine {
    MenuLineKind kind;
    int command;
    const char* caption;
};

constexpr int COMMAND_ENTRY_COUNT = 193;  // every command but the 48 macros
constexpr int MENU_LINE_COUNT = 314;

extern const std::array<CommandEntry, COMMAND_ENTRY_COUNT> command_entries;
extern const std::array<MenuLine, MENU_LINE_COUNT> menu_lines;

// The caption of a command, with the macro captions made by their rule
// ("巨集 &1" .. "巨集 48") or set with _WM.  Empty for a number that is
// not a command.
std::string command_caption(int command);
// The keys of a command in the key table's form; empty when it has none.
std::string command_keys(int command);
