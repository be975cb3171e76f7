// Every kind of file the program writes, against the ways a write goes wrong
// or goes somewhere unusual.  The program runs as a child process with the
// default dispositions of SIGXFSZ, SIGINT and SIGTERM, as a shell would start
// it, so that what it does about them is its own doing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "output_capture.h"

namespace {

// One output format as the tests loop over it. The signature is searched for anywhere in the
// written file, so it must be text that the old content "old\n" lacks; otherwise a file left
// unwritten would pass.
struct Kind {
    const char* name;
    std::vector<std::string> switches;  // the file's name follows the last
    std::string signature;              // bytes the written file holds
};

// The last switch in each entry takes the file name, so with_name turns the first entry and "f"
// into `=v =os f`. A new entry must keep that order, and its output must exceed 32 bytes or the
// size limit test has nothing to trip.
const Kind KINDS[] = {
    {"text", {"=v", "=os"}, "Orrerium 5.41F chart for"},
    {"chart", {"=o"}, "@0102"},
    {"positions", {"=o0"}, "@0203"},
    {"settings", {"_od"}, "@0308"},
    {"JSON", {"=oj"}, "\"program\""},
    {"BMP", {"=Xb", "=Xo"}, "BM"},
    {"PNG", {"=XbP", "=Xo"}, "\x89PNG\r\n"},
    {"ASCII picture", {"=XbA", "=Xo"}, "7777"},
    {"X11 bitmap", {"=XbN", "=Xo"}, "#define"},
    {"X11 bitmap C", {"=XbC", "=Xo"}, "#define"},
    {"X11 bitmap V", {"=XbV", "=Xo"}, "#define"},
    {"PostScript", {"=Xp", "=Xo"}, "%!PS-Adobe"},
    {"EPS", {"=Xp0", "=Xo"}, "%!PS-Adobe"},
    {"metafile", {"=XM", "=Xo"}, "\xd7\xcd\xc6\x9a"},
    {"metafile with fonts", {"=XM0", "=Xo"}, "\xd7\xcd\xc6\x9a"},
    {"SVG", {"=Xv", "=Xo"}, "<svg"},
};

// How a child ended and what it printed. collect fills either status or signal, so the other keeps
// its default: a child killed by SIGTERM has status -1 and signal SIGTERM.
struct Outcome {
    int status = -1;   // exit status, -1 when ended by a signal
    int signal = 0;    // the signal that ended it
    std::string out, errors;
};

// The defaults leave the child unrestricted. The limit uses -1 for "none" because 0 is a real
// limit that allows no bytes at all.
struct RunOptions {
    long file_limit = -1;         // RLIMIT_FSIZE in bytes
    bool ordinary_user = false;   // run as uid/gid 65534 when we are root
    std::string stdout_file;      // standard output to this file instead of a pipe
};

// Exit status of the child when it fails to drop root before the program starts. It differs from 0
// and 1, which the tests expect of the program, and from 98 and 99, which start uses for a failed
// chdir and a failed exec.
constexpr int CANNOT_SWITCH_USER = 97;

// Reads both pipes until each reports end of file, and closes them. They are polled together
// because a child blocked on one full pipe would never finish the other if they were read in turn.
void drain(int out_fd, int err_fd, Outcome& r) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    int open_count = (out_fd >= 0) + (err_fd >= 0);
    char buffer[4096];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; i++) {
            // A closed write end can show up as POLLHUP without POLLIN; the read that follows then
            // returns 0 and retires the descriptor.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the finished pipe stays in the array
                // without waking the loop again.
                fds[i].fd = -1;
                open_count--;
            } else {
                (i == 0 ? r.out : r.errors).append(buffer, static_cast<size_t>(n));
            }
        }
    }
}

// Starts the program in `dir`; returns its process id, with the read ends of
// its standard output (-1 when it goes to a file) and error.
pid_t start(const std::string& dir, const std::vector<std::string>& args, const RunOptions& o, int& out_fd,
            int& err_fd) {
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // An ignored signal stays ignored across exec, so dispositions inherited from the test
        // runner would otherwise reach the program.
        for (int sig : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
        // The signal mask survives exec too. A blocked SIGINT would stay pending and the
        // interruption test would wait for a program that never sees it.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (o.stdout_file.empty()) {
            dup2(out_pipe[1], 1);
        } else {
            int fd = open(o.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
        }
        dup2(err_pipe[1], 2);
        // Descriptors 1 and 2 are the child's own copies by now, so the originals can go.
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        if (chdir(dir.c_str()) != 0) _exit(98);
        // Groups go first: once setuid has given up root, the process may no longer change them.
        // When the tests already run as an ordinary user, nothing needs switching.
        if (o.ordinary_user && getuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(CANNOT_SWITCH_USER);
        // Set in the child, so the test's own writes are not limited. Both the soft and the hard
        // limit are lowered, which keeps an unprivileged program from raising it again.
        if (o.file_limit >= 0) {
            rlimit lim{static_cast<rlim_t>(o.file_limit), static_cast<rlim_t>(o.file_limit)};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        // Keeps a settings file in the user's own directories from changing the output.
        setenv("ORRERIUM_NO_USER_DIRS", "1", 1);
        std::vector<char*> argv;
        std::string program = ORRERIUM_BINARY;
        argv.push_back(program.data());
        // execv wants pointers to writable characters, so the arguments are copied. The copies
        // must stay unchanged until the call, since argv points into them.
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached when execv fails, as it does not return on success.
        _exit(99);
    }
    // The parent must drop its write ends, or drain would wait for an end of file that cannot come
    // while they are open.
    close(out_pipe[1]);
    close(err_pipe[1]);
    out_fd = out_pipe[0];
    err_fd = err_pipe[0];
    return pid;
}

void collect(pid_t pid, Outcome& r) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

// Drains before it waits: a child with more output than a pipe holds would block, and waiting for
// it first would hang. If the start fails, the status stays -1, which matches no expected exit
// status.
Outcome run(const std::string& dir, const std::vector<std::string>& args, const RunOptions& o = {}) {
    Outcome r;
    int out_fd = -1, err_fd = -1;
    pid_t pid = start(dir, args, o, out_fd, err_fd);
    if (pid < 0) return r;
    drain(out_fd, err_fd, r);
    collect(pid, r);
    return r;
}

// Makes an empty directory for one run. Spaces in a kind's name become underscores, as in
// `writes-X11_bitmap_C-` before the random part.
std::string fresh_dir(const std::string& label) {
    std::string templ = testing::TempDir() + "writes-" + label + "-XXXXXX";
    for (char& c : templ)
        if (c == ' ') c = '_';
    if (!mkdtemp(templ.data())) return "";
    // mkdtemp gives access to the owner alone; a program running as uid 65534 must also be able to
    // look up and create names here.
    chmod(templ.c_str(), 0777);
    return templ;
}

// Lists links by their own name without following them, so a dangling link is listed too. An
// unreadable directory gives an empty set.
std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// Removes one level: links go and their targets outside stay, while a subdirectory would make the
// rmdir fail. The names are collected before the first unlink, so the directory does not change
// while it is read.
void remove_tree(const std::string& dir) {
    for (const std::string& n : entries(dir)) unlink((dir + "/" + n).c_str());
    rmdir(dir.c_str());
}

void write_plain(const std::string& path, const std::string& text, mode_t mode = 0644) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    // Sets the mode exactly, since open applies the umask. It comes after the write because
    // writing to a file can clear its set-user-ID bit.
    chmod(path.c_str(), mode);
}

bool is_link(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself; stat would report its target.
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> with_name(const Kind& k, const std::string& name) {
    std::vector<std::string> args = k.switches;
    args.push_back(name);
    return args;
}

// Four bytes, so an intact old file is easily told from one truncated or partly rewritten.
const std::string OLD = "old\n";

std::string failure(const std::string& name) { return "Orrerium Error: File " + name + " could not be written completely.\n"; }

}  // namespace

// Each write to /dev/full fails for lack of space. The user should see the program's own message,
// without one from libpng beside it.
TEST(FileWrites, AFullDeviceIsReportedForEveryKind) {
    const std::string dir = fresh_dir("full");
    for (const Kind& k : KINDS) {
        Outcome r = run(dir, with_name(k, "/dev/full"));
        EXPECT_EQ(r.status, 1) << k.name;
        EXPECT_NE(r.errors.find(failure("/dev/full")), std::string::npos) << k.name << ": " << r.errors;
        EXPECT_EQ(r.errors.find("libpng"), std::string::npos) << k.name;
    }
    EXPECT_TRUE(entries(dir).empty());
    remove_tree(dir);
}

TEST(FileWrites, ASizeLimitIsReportedAndKeepsTheOldFile) {
    for (const Kind& k : KINDS) {
        const std::string dir = fresh_dir(k.name);
        write_plain(dir + "/f", OLD);
        RunOptions o;
        // Room for the start of each format but not the whole, so the write fails part way. By
        // default SIGXFSZ would kill the program, hence the check that no signal ended it.
        o.file_limit = 32;
        Outcome r = run(dir, with_name(k, "f"), o);
        EXPECT_EQ(r.signal, 0) << k.name << " ended by signal " << r.signal;
        EXPECT_EQ(r.status, 1) << k.name;
        EXPECT_NE(r.errors.find(failure("f")), std::string::npos) << k.name << ": " << r.errors;
        EXPECT_EQ(read_file(dir + "/f"), OLD) << k.name;
        // A leftover temporary file would appear here as a second name.
        EXPECT_EQ(entries(dir), std::set<std::string>{"f"}) << k.name;
        remove_tree(dir);
    }
}

TEST(FileWrites, ALinkToARegularFileStaysALink) {
    for (const Kind& k : KINDS) {
        const std::string dir = fresh_dir(k.name);
        // The mode carries the set-user-ID bit on purpose: 04755 before the run must become 0755
        // after it.
        write_plain(dir + "/target", OLD, 04755);
        ASSERT_EQ(symlink("target", (dir + "/link").c_str()), 0);
        Outcome r = run(dir, with_name(k, "link"));
        EXPECT_EQ(r.status, 0) << k.name << ": " << r.errors;
        EXPECT_TRUE(is_link(dir + "/link")) << k.name;
        const std::string written = read_file(dir + "/target");
        EXPECT_NE(written.find(k.signature), std::string::npos) << k.name;
        // The new file keeps the permission bits, never the set-user-ID bit.
        struct stat st {};
        ASSERT_EQ(stat((dir + "/target").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u) << k.name;
        EXPECT_EQ(entries(dir), (std::set<std::string>{"link", "target"})) << k.name;
        remove_tree(dir);
    }
}

TEST(FileWrites, ALinkToStandardOutputWritesThere) {
    for (const Kind& k : KINDS) {
        const std::string dir = fresh_dir(k.name);
        // /proc/self is resolved by the process that opens it, so the link leads to the child's
        // standard output, here out.txt. Replacing the link by a new file would leave out.txt
        // without the signature.
        ASSERT_EQ(symlink("/proc/self/fd/1", (dir + "/link").c_str()), 0);
        RunOptions o;
        o.stdout_file = dir + "/out.txt";
        Outcome r = run(dir, with_name(k, "link"), o);
        EXPECT_EQ(r.status, 0) << k.name << ": " << r.errors;
        EXPECT_TRUE(is_link(dir + "/link")) << k.name;
        EXPECT_NE(read_file(dir + "/out.txt").find(k.signature), std::string::npos) << k.name;
        EXPECT_EQ(entries(dir), (std::set<std::string>{"link", "out.txt"})) << k.name;
        remove_tree(dir);
    }
}

TEST(FileWrites, AProtectedFileIsRefusedToAnOrdinaryUser) {
    for (const Kind& k : KINDS) {
        const std::string dir = fresh_dir(k.name);
        write_plain(dir + "/prot.txt", OLD, 0444);
        RunOptions o;
        o.ordinary_user = true;
        Outcome r = run(dir, with_name(k, "prot.txt"), o);
        // This status comes from the child before the program ran, so it says nothing about the
        // program and the test is skipped.
        if (r.status == CANNOT_SWITCH_USER) {
            remove_tree(dir);
            GTEST_SKIP() << "cannot run as an ordinary user here";
        }
        EXPECT_EQ(r.status, 1) << k.name;
        EXPECT_NE(r.errors.find("Orrerium Error: File prot.txt can not be written: permission denied.\n"),
                  std::string::npos)
            << k.name << ": " << r.errors;
        EXPECT_EQ(read_file(dir + "/prot.txt"), OLD) << k.name;
        EXPECT_EQ(entries(dir), std::set<std::string>{"prot.txt"}) << k.name;
        // Text meant for the file is not shown on standard output instead.
        if (std::string(k.name) == "text") {
            EXPECT_EQ(r.out, "");
        }
        remove_tree(dir);
    }
}

TEST(FileWrites, NamesUpToTheLimitAreWritten) {
    for (const Kind& k : KINDS) {
        // 255 bytes is the longest name common Linux file systems accept. A temporary name formed
        // by adding to such a name would be refused, and 248 and 251 leave room for just 7 and 4
        // more bytes.
        for (size_t length : {248u, 251u, 255u}) {
            const std::string dir = fresh_dir(k.name);
            const std::string name = std::string(length - 4, 'n') + ".out";
            write_plain(dir + "/" + name, OLD);
            Outcome r = run(dir, with_name(k, name));
            EXPECT_EQ(r.status, 0) << k.name << " " << length << ": " << r.errors;
            EXPECT_NE(read_file(dir + "/" + name).find(k.signature), std::string::npos) << k.name << " " << length;
            EXPECT_EQ(entries(dir), std::set<std::string>{name}) << k.name << " " << length;
            remove_tree(dir);
        }
    }
}

TEST(FileWrites, ADanglingLinkIsNotFollowedIntoANewFile) {
    const std::string dir = fresh_dir("dangling");
    ASSERT_EQ(symlink("missing", (dir + "/link").c_str()), 0);
    Outcome r = run(dir, {"=v", "=os", "link"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "Orrerium Error: File link can not be created. It is a link to a missing file.\n");
    EXPECT_TRUE(is_link(dir + "/link"));
    // The name "missing" must not appear, which it would if the link had been followed.
    EXPECT_EQ(entries(dir), std::set<std::string>{"link"});
    remove_tree(dir);
}

TEST(FileWrites, ANewFileGetsTheUsualPermissions) {
    const std::string dir = fresh_dir("umask");
    // The child inherits the mask through fork and exec. A new file asked for with 0666 under mask
    // 027 gets 0640. The mask belongs to the whole process, so it is put back before any check can
    // leave the test.
    const mode_t old_mask = umask(027);
    Outcome r = run(dir, {"=v", "=os", "new.txt"});
    umask(old_mask);
    EXPECT_EQ(r.status, 0);
    struct stat st {};
    ASSERT_EQ(stat((dir + "/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    remove_tree(dir);
}

// A long search writing a long file, interrupted part way: the old file stays
// and the temporary file goes, and the program ends by the signal.
TEST(FileWrites, AnInterruptedWriteLeavesTheOldFile) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string dir = fresh_dir("signal");
        write_plain(dir + "/k.txt", OLD);
        int out_fd = -1, err_fd = -1;
        pid_t pid = start(dir, {"=EY", "100", "=os", "k.txt"}, {}, out_fd, err_fd);
        ASSERT_GT(pid, 0);
        // Wait until the temporary file exists and has grown.
        bool pending = false;
        // Waits up to 400 times 25 ms, about ten seconds. Requiring more than 4096 bytes makes
        // sure the signal arrives when output is already on disk, not just after the file was
        // created.
        for (int i = 0; i < 400 && !pending; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            for (const std::string& n : entries(dir)) {
                struct stat st {};
                if (n != "k.txt" && stat((dir + "/" + n).c_str(), &st) == 0 && st.st_size > 4096) pending = true;
            }
        }
        EXPECT_TRUE(pending) << "no temporary file appeared";
        kill(pid, sig);
        Outcome r;
        drain(out_fd, err_fd, r);
        collect(pid, r);
        // Dying by the signal itself, not exiting with a status, is what tells a calling shell
        // that the program was interrupted.
        EXPECT_EQ(r.signal, sig);
        EXPECT_EQ(read_file(dir + "/k.txt"), OLD);
        EXPECT_EQ(entries(dir), std::set<std::string>{"k.txt"});
        remove_tree(dir);
    }
}
