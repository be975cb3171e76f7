// The data-file search: where the settings file, chart files and report
// texts are looked for, and the matching search path of the ephemeris
// library.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The directories searched after the name as given, in order: the current
// directory, the directories named by the environment variables "ORRE5.41F",
// "ORRERIUM" and "ORRE", the user's configuration directory (skipped while
// ORRERIUM_NO_USER_DIRS is set) and the program's data directories.  Absent
// or empty entries are left out, and so are repeats.
std::vector<std::string> data_search_directories();

// The data directory of an installed program: share/orrerium beside the
// program's bin/ directory (it need not exist).
std::string installed_data_directory();

// The directories searched, joined with ", " for a message that a file
// was not found.
std::string searched_directories_text();

// "File 'NAME' not found." and, for a name that is not absolute, the
// directories that were searched.
std::string not_found_text(const std::string& name);

// The path of the first regular file that matches name along the search
// (exact name first, then the last part of the name in lower case), or an
// empty string.
std::string find_data_file(const char* name);

// While one is alive (a batch of many charts), find_data_file keeps its
// answers, so a file looked for again and again (the settings file of each
// request) is searched for once; the last to end forgets them.
struct DataFileMemo {
    DataFileMemo();
    ~DataFileMemo();
    DataFileMemo(const DataFileMemo&) = delete;
    DataFileMemo& operator=(const DataFileMemo&) = delete;
};
// The number of the memo scope alive now (one or more DataFileMemo at
// once), or 0 when there is none: what is read from a data file may be kept
// while the number stays the same.
long data_file_memo_scope();

// Opens a data file.  Mode 0: text, silent; mode 1: text, with an error
// when it cannot be opened ("File '%s' not found.", or that the name is not
// a regular file, or cannot be read); mode 2: binary, silent.  Returns the
// open stream or null; `found`, when given, receives the path opened.
FILE* open_data_file(const char* name, int mode, std::string* found = nullptr);

// Reads the rest of an open data file into text.  Returns 0 as soon as
// text holds more than limit bytes (the file is too large to be what the
// caller reads), 1 otherwise.
int read_whole_file(FILE* f, std::string& text, size_t limit);

// The ephemeris library's search path: the data-file directories joined
// with ':', then Debian's /usr/share/libswe/ephe.  Directories whose names
// hold a path separator of the library are left out, and the result fits
// the library's 255 characters.
std::string ephemeris_search_path();
