#include "core/file_writer.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

void report_not_created(const std::string& name, const char* why = "") {
    show_error(string_printf("File %s can not be created.%s", name.c_str(), why).c_str());
}

void report_permission_denied(const std::string& name) {
    show_error(string_printf("File %s can not be written: permission denied.", name.c_str()).c_str());
}

// True when the link `path` lives under /proc, where a link names an open
// descriptor (a pipe, a socket, a terminal, a file) rather than a path: such
// a target is written in place through the link itself.
bool is_descriptor_link(const std::string& path) {
    char* real = realpath(directory_of(path).c_str(), nullptr);
    if (!real) return false;
    const bool proc = std::strncmp(real, "/proc/", 6) == 0 || std::strcmp(real, "/proc") == 0;
    std::free(real);
    return proc;
}

// The temporary files not yet renamed or removed, for the signal handler.
// A slot's path is changed only while the slot is inactive, and the handler
// reads only active slots, so the handler never sees a half-written name.
struct PendingSlot {
    std::atomic<bool> active{false};
    char* path = nullptr;
    size_t capacity = 0;
};
constexpr int PENDING_SLOTS = 32;
PendingSlot pending[PENDING_SLOTS];
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_pending_and_end(int sig) {
    const int saved = errno;
    for (PendingSlot& s : pending)
        if (s.active.load()) unlink(s.path);
    // End as the signal would: its default action, delivered once this
    // handler returns and the signal is no longer blocked.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
    errno = saved;
}

// Blocks the cleanup signals for the life of the object, so that a temporary
// file is never made or renamed without the handler knowing of it.
class CleanupSignalsBlocked {
public:
    CleanupSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : CLEANUP_SIGNALS) sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~CleanupSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
    CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

private:
    sigset_t old_;
};

int claim_slot(const std::string& path) {
    for (int i = 0; i < PENDING_SLOTS; i++) {
        PendingSlot& s = pending[i];
        if (s.active.load()) continue;
        if (s.capacity < path.size() + 1) {
            char* grown = static_cast<char*>(std::realloc(s.path, path.size() + 1));
            if (!grown) return -1;
            s.path = grown;
            s.capacity = path.size() + 1;
        }
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.active.store(true);
        return i;
    }
    return -1;  // more writes at once than slots: still written, not guarded
}

void release_slot(FileWrite& w) {
    if (w.slot >= 0) pending[w.slot].active.store(false);
    w.slot = -1;
}

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The descriptor N when `path` is /proc/self/fd/N (or the same under this
// process's own number), otherwise -1.
int own_descriptor(const std::string& path) {
    char* real = realpath(directory_of(path).c_str(), nullptr);
    if (!real) return -1;
    const bool own = std::string(real) == "/proc/" + std::to_string(getpid()) + "/fd";
    std::free(real);
    const std::string base = base_of(path);
    if (!own || base.empty() || base.size() > 9 || base.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(base.c_str());
}

int open_in_place(FileWrite& w, const std::string& name, bool binary) {
    // One of the program's own descriptors (standard output as /dev/stdout)
    // is written through a copy of it, sharing its place in the file, so that
    // what the program writes there besides stays in order.
    const int own = own_descriptor(name);
    if (own >= 0) {
        if (own == 1) fflush(stdout);
        if (own == 2) fflush(stderr);
        const int fd = dup(own);
        if (fd >= 0 && (w.stream = fdopen(fd, binary ? "wb" : "w")) != nullptr) return 1;
        if (fd >= 0) close(fd);
    }
    w.stream = fopen(name.c_str(), binary ? "wb" : "w");
    if (w.stream) return 1;
    if (errno == EACCES || errno == EPERM)
        report_permission_denied(w.target);
    else
        report_not_created(w.target);
    return 0;
}

}  // namespace

void protect_file_writes() {
    static bool done = false;
    if (done) return;
    done = true;
    signal(SIGXFSZ, SIG_IGN);
    for (int sig : CLEANUP_SIGNALS) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction act {};
        act.sa_handler = remove_pending_and_end;
        sigemptyset(&act.sa_mask);
        for (int other : CLEANUP_SIGNALS) sigaddset(&act.sa_mask, other);
        sigaction(sig, &act, nullptr);
    }
}

WriteTarget resolve_write_target(const std::string& name, std::string& resolved) {
    std::string path = name;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st {};
        resolved = path;
        if (lstat(path.c_str(), &st) != 0)
            return errno != ENOENT ? WriteTarget::UNRESOLVED
                   : hops          ? WriteTarget::DANGLING_LINK
                                   : WriteTarget::NEW_FILE;
        if (S_ISLNK(st.st_mode)) {
            if (is_descriptor_link(path)) {
                return WriteTarget::IN_PLACE;
            }
            std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
            const ssize_t n = readlink(path.c_str(), link.data(), link.size());
            if (n < 0 || static_cast<size_t>(n) >= link.size()) return WriteTarget::UNRESOLVED;
            link.resize(static_cast<size_t>(n));
            path = link[0] == '/' ? link : directory_of(path) + "/" + link;
            continue;
        }
        if (S_ISDIR(st.st_mode)) return WriteTarget::DIRECTORY;
        return S_ISREG(st.st_mode) ? WriteTarget::REGULAR : WriteTarget::IN_PLACE;
    }
    return WriteTarget::UNRESOLVED;  // a loop of links
}

std::string temporary_name_for(const std::string& resolved) {
    const std::string dir = directory_of(resolved);
    long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    std::string base = base_of(resolved);
    const size_t room = static_cast<size_t>(limit) - 8;  // "." and ".XXXXXX"
    if (base.size() > room) base.resize(room);
    return dir + "/." + base + ".XXXXXX";
}

int open_file_write(FileWrite& w, const char* path, bool binary) {
    protect_file_writes();
    w = FileWrite{};
    w.target = path ? path : "";
    if (w.target.empty()) {
        report_not_created(w.target);
        return 0;
    }
    const WriteTarget kind = resolve_write_target(w.target, w.resolved);
    switch (kind) {
        case WriteTarget::DIRECTORY: report_not_created(w.target, " It is a directory."); return 0;
        case WriteTarget::DANGLING_LINK: report_not_created(w.target, " It is a link to a missing file."); return 0;
        case WriteTarget::IN_PLACE: return open_in_place(w, w.resolved, binary);
        case WriteTarget::UNRESOLVED: report_not_created(w.target); return 0;
        case WriteTarget::NEW_FILE:
        case WriteTarget::REGULAR: break;
    }
    if (w.resolved.back() == '/') {
        report_not_created(w.target);
        return 0;
    }
    struct stat st {};
    const bool exists = kind == WriteTarget::REGULAR && stat(w.resolved.c_str(), &st) == 0;
    if (exists && access(w.resolved.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        report_permission_denied(w.target);
        return 0;
    }
    std::string templ = temporary_name_for(w.resolved);
    int fd;
    {
        CleanupSignalsBlocked blocked;
        fd = mkstemp(templ.data());
        if (fd >= 0) w.slot = claim_slot(templ);
    }
    if (fd < 0) {
        report_not_created(w.target);
        return 0;
    }
    w.temporary = templ;
    // mkstemp makes the file private; give it the permissions an ordinary new
    // file would get, or those of the file it replaces (and, for root, its
    // owner), never the bits that would make a program of it run as another.
    if (exists && geteuid() == 0) {
        if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* keep root's ownership */ }
    }
    fchmod(fd, exists ? st.st_mode & 0777 : new_file_mode());
    w.stream = fdopen(fd, binary ? "wb" : "w");
    if (!w.stream) {
        close(fd);
        abandon_file_write(w);
        report_not_created(w.target);
        return 0;
    }
    // Pictures run to megabytes: a larger buffer than stdio's page-sized
    // one writes them in a few calls instead of hundreds.
    constexpr std::size_t BUFFER_SIZE = 1 << 16;
    w.buffer = std::make_shared<char[]>(BUFFER_SIZE);
    setvbuf(w.stream, w.buffer.get(), _IOFBF, BUFFER_SIZE);
    return 1;
}

int finish_file_write(FileWrite& w, bool silent) {
    if (!w.stream) return 0;
    bool failed = fflush(w.stream) != 0 || ferror(w.stream) != 0;
    if (!failed && !w.temporary.empty() && fsync(fileno(w.stream)) != 0 && errno != EINVAL) failed = true;
    if (fclose(w.stream) != 0) failed = true;
    w.stream = nullptr;
    if (!w.temporary.empty()) {
        CleanupSignalsBlocked blocked;
        if (failed || rename(w.temporary.c_str(), w.resolved.c_str()) != 0) {
            failed = true;
            unlink(w.temporary.c_str());
        }
        release_slot(w);
    }
    w.temporary.clear();
    if (failed) {
        if (!silent)
            show_error(
                string_printf("File %s could not be written completely.", w.target.c_str()).c_str());
        return 0;
    }
    return 1;
}

void abandon_file_write(FileWrite& w) {
    if (w.stream) fclose(w.stream);
    w.stream = nullptr;
    if (!w.temporary.empty()) {
        CleanupSignalsBlocked blocked;
        unlink(w.temporary.c_str());
        release_slot(w);
    }
    w.temporary.clear();
}
