// The menu command handler: every command number 40001..40239, the check
// marks, the relationship entries, the chart and save file dialogs and the
// document launcher.
#pragma once

// Runs one menu command.  Returns -1 for a number that is not a command
// (default handling), 1 for exit, 0 when handled.
int handle_command(int command);

// Sets every check mark from the settings and clears menu_update.
void update_menu_checks();

// Moves the relationship mark to the new kind, stores it and asks for a
// recast.
void select_relationship(int kind);

// The menu entry that shows a relationship kind.
int relationship_entry(int kind);

// Asks for a chart file and reads it into the slot dialog_slot.  Returns 1
// when a file was read.
int open_chart_dialog();

// The save commands 40194..40202 (the command is last_command).  Returns 1
// when done, 0 when cancelled, refused or failed.
int save_file_dialog();

// Opens one of the program's documents with the desktop's opener.  The file
// is looked for under its own name and along the data-file search; a file
// not found gives the warning "Cannot find the %s file.".  `program` is the
// kind of host program ("NOTEPAD ", "WRITE ", "START ").  Returns 1 when
// the opener was started.
int launch_document(const char* file_name, const char* program);
