// The default settings file: a command file of switches that sets every
// saved option back to its value when it is read.
#pragma once

// The name the start-up reads through the data-file search.
constexpr const char* SETTINGS_FILE_NAME = "orrerium.dat";

// Writes the current settings to `name` through the file writer.  Returns 1
// on success; 0 when file output is denied (silently) or the file could not
// be written (reported).
int write_settings_file(const char* name);
