// The one way the program writes a file.
//
// The name is resolved first: a symbolic link is followed to its final
// target, so the link stays a link.  A target that is not a regular file (a
// device, a FIFO, a socket, a descriptor under /proc such as /dev/stdout, a
// terminal) is written in place.  A regular target is written to a hidden
// temporary file beside it, which is renamed over the target only when every
// write, the flush and the close succeeded, so a failed write never leaves a
// half file behind nor destroys the file that was there before.
//
// A target the caller may not write is refused, as a shell's '>' would
// refuse it.  A replaced file keeps its permission bits, less the
// set-user-ID, set-group-ID and sticky bits; a new file gets 0666 less the
// umask.  While a temporary file is pending, SIGINT, SIGTERM and SIGHUP
// remove it before the program ends as the signal would; SIGXFSZ is ignored,
// so that a file-size limit shows as a failed write and is reported.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileWrite {
    FILE* stream = nullptr;     // where the caller writes; null when not open
    std::string target;         // the name the user gave, for messages
    std::string resolved;       // the file really written (links followed)
    std::string temporary;      // the temporary file beside it; empty when written in place
    int slot = -1;              // its entry in the list the signal handler removes
    std::shared_ptr<char[]> buffer;  // the stream's buffer, held until it is closed
};

// Opens `path` for writing.  An empty name, a directory, a link to no file or
// a place where no file can be made is reported as "File %s can not be
// created." (with the reason when one is known), a file the caller may not
// write as "File %s can not be written: permission denied."; both return 0
// with nothing opened.
int open_file_write(FileWrite& w, const char* path, bool binary);

// Checks every write, flushes, closes and renames the temporary file over
// the target.  On any failure the temporary file is removed, the target is
// left as it was, "File %s could not be written completely." is reported
// and 0 is returned.  `silent` leaves the reporting to the caller.
int finish_file_write(FileWrite& w, bool silent = false);

// Closes and removes the temporary file; the target is left as it was.
void abandon_file_write(FileWrite& w);

// Ignores SIGXFSZ and installs the handlers that remove pending temporary
// files on SIGINT, SIGTERM and SIGHUP (a signal the program was started
// ignoring stays ignored).  Done by the first open_file_write; the programs
// call it at start so that standard output under a size limit is reported too.
void protect_file_writes();

// How a name is written, found by following its links (for tests and for
// callers that must know before opening).
enum class WriteTarget { NEW_FILE, REGULAR, IN_PLACE, DIRECTORY, DANGLING_LINK, UNRESOLVED };
WriteTarget resolve_write_target(const std::string& name, std::string& resolved);

// The name of the temporary file for `resolved`, inside the name-length
// limit of its directory: "." + the base name (shortened when needed) +
// ".XXXXXX" for mkstemp.
std::string temporary_name_for(const std::string& resolved);

