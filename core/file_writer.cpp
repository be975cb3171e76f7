#include "core/file_writer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text_output.h"

namespace {

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void report_not_created(const std::string& name) {
    show_error(string_printf("File %s can not be created.", name.c_str()).c_str());
}

}  // namespace

int open_file_write(FileWrite& w, const char* path, bool binary) {
    w = FileWrite{};
    w.target = path ? path : "";
    struct stat st {};
    const bool exists = !w.target.empty() && stat(w.target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        show_error(string_printf("File %s can not be created. It is a directory.", w.target.c_str()).c_str());
        return 0;
    }
    if (w.target.empty() || w.target.back() == '/') {
        report_not_created(w.target);
        return 0;
    }
    // A device or pipe (standard output as /dev/stdout, a FIFO) cannot be
    // replaced by a rename: it is written in place, and still checked.
    if (exists && !S_ISREG(st.st_mode)) {
        w.stream = fopen(w.target.c_str(), binary ? "wb" : "w");
        if (!w.stream) {
            report_not_created(w.target);
            return 0;
        }
        return 1;
    }
    std::string templ = directory_of(w.target) + "/." + base_of(w.target) + ".XXXXXX";
    int fd = mkstemp(templ.data());
    if (fd < 0) {
        report_not_created(w.target);
        return 0;
    }
    // mkstemp makes the file private; give it the permissions an ordinary new
    // file would get, or those of the file it replaces.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    w.stream = fdopen(fd, binary ? "wb" : "w");
    if (!w.stream) {
        close(fd);
        unlink(templ.c_str());
        report_not_created(w.target);
        return 0;
    }
    w.temporary = templ;
    return 1;
}

int finish_file_write(FileWrite& w, bool silent) {
    if (!w.stream) return 0;
    bool failed = fflush(w.stream) != 0 || ferror(w.stream) != 0;
    if (!failed && !w.temporary.empty() && fsync(fileno(w.stream)) != 0 && errno != EINVAL) failed = true;
    if (fclose(w.stream) != 0) failed = true;
    w.stream = nullptr;
    if (!failed && !w.temporary.empty() && rename(w.temporary.c_str(), w.target.c_str()) != 0)
        failed = true;
    if (failed) {
        if (!w.temporary.empty()) unlink(w.temporary.c_str());
        w.temporary.clear();
        if (!silent)
            show_error(
                string_printf("File %s could not be written completely.", w.target.c_str()).c_str());
        return 0;
    }
    w.temporary.clear();
    return 1;
}

void abandon_file_write(FileWrite& w) {
    if (w.stream) fclose(w.stream);
    w.stream = nullptr;
    if (!w.temporary.empty()) unlink(w.temporary.c_str());
    w.temporary.clear();
}
