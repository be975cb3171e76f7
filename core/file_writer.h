// The one way the program writes a file.  The bytes go to a temporary file
// in the target's directory, which is renamed over the target only when
// every write, the flush and the close succeeded, so a failed write never
// leaves a half file behind nor destroys the file that was there before.
#pragma once

#include <cstdio>
#include <string>

struct FileWrite {
    FILE* stream = nullptr;     // where the caller writes; null when not open
    std::string target;         // the name the user gave
    std::string temporary;      // the temporary file beside it
};

// Opens a temporary file beside `path` for writing.  An empty name, a
// directory or a place where no file can be made is reported as
// "File %s can not be created." and returns 0 with nothing opened.
// The file's permissions follow the umask, as an ordinary new file's would;
// an existing target keeps its permission bits.
int open_file_write(FileWrite& w, const char* path, bool binary);

// Checks every write, flushes, closes and renames the temporary file over
// the target.  On any failure the temporary file is removed, the target is
// left as it was, "File %s could not be written completely." is reported
// and 0 is returned.  `silent` leaves the reporting to the caller.
int finish_file_write(FileWrite& w, bool silent = false);

// Closes and removes the temporary file; the target is left as it was.
void abandon_file_write(FileWrite& w);
