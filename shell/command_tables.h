// The menu commands that only choose a display mode, open a dialog or open
// one of the program's documents.
#pragma once

#include <array>

enum GraphicsChange { GRAPHICS_KEPT, GRAPHICS_OFF, GRAPHICS_ON };

struct DisplayCommand {
    int command;
    int display_mode;  // the pending_display value the command asks for
    GraphicsChange graphics;
};

struct DialogCommand {
    int command;
    int dialog;  // dialog template number
};

struct DocumentCommand {
    int command;
    const char* file_name;
    const char* program;  // the kind of host program that opens it
};

extern const std::array<DisplayCommand, 27> display_commands;
extern const std::array<DialogCommand, 20> dialog_commands;
extern const std::array<DocumentCommand, 8> document_commands;

// The entry of a command in one of the tables above (or any table of
// records with a `command` field), or null.
template <typename Table>
auto find_in(const Table& table, int command) -> decltype(&table[0]) {
    for (const auto& e : table)
        if (e.command == command) return &e;
    return nullptr;
}
