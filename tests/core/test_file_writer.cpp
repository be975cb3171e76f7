/*
 * Checks file writing that leaves the old content in place until the new is complete.
 * open_file_write fills a FileWrite whose stream takes the text; finish_file_write then puts the
 * result in place, or abandon_file_write drops it. The later tests cover the two steps this rests
 * on: working out what a name really leads to, and naming the temporary file beside it.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_writer.h"
#include "output_capture.h"

namespace {

// Names in the directory that start with the hidden temporary prefix of `base`.
int leftover_temporaries(const std::string& dir, const std::string& base) {
    int count = 0;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be read gives -1, so a test expecting 0 fails instead of passing by
    // accident.
    if (!d) return -1;
    const std::string prefix = "." + base + ".";
    while (dirent* e = readdir(d))
        if (std::string(e->d_name).rfind(prefix, 0) == 0) count++;
    closedir(d);
    return count;
}

// Runs one whole write and names its outcome in a word, so a failed comparison shows which step it
// ended at.
std::string write_whole(const std::string& path, const std::string& text, bool finish) {
    FileWrite w;
    if (!open_file_write(w, path.c_str(), false)) return "open failed";
    fputs(text.c_str(), w.stream);
    if (!finish) {
        abandon_file_write(w);
        return "abandoned";
    }
    return finish_file_write(w) ? "ok" : "failed";
}

}  // namespace

TEST(FileWriter, ReplacesTheTargetOnlyWhenComplete) {
    const std::string path = temp_path("writer.txt");
    unlink(path.c_str());
    MessageCapture messages;
    EXPECT_EQ(write_whole(path, "first\n", true), "ok");
    EXPECT_EQ(read_file(path), "first\n");
    EXPECT_EQ(write_whole(path, "second\n", false), "abandoned");
    EXPECT_EQ(read_file(path), "first\n");
    EXPECT_EQ(write_whole(path, "third\n", true), "ok");
    EXPECT_EQ(read_file(path), "third\n");
    const std::string dir = path.substr(0, path.rfind('/'));
    // Counted after two finished writes and one abandoned, so both ways of ending must clear their
    // temporary file.
    EXPECT_EQ(leftover_temporaries(dir, path.substr(path.rfind('/') + 1)), 0);
    EXPECT_TRUE(messages.messages.empty());
    unlink(path.c_str());
}

// The replacement is a new file with a mode of its own, so the old mode has to be carried over to
// it.
TEST(FileWriter, KeepsTheModeOfTheFileItReplaces) {
    const std::string path = temp_path("mode.txt");
    ASSERT_EQ(write_whole(path, "x", true), "ok");
    chmod(path.c_str(), 0640);
    ASSERT_EQ(write_whole(path, "y", true), "ok");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    unlink(path.c_str());
}

TEST(FileWriter, ReportsNamesThatCannotBeFiles) {
    const std::string missing_dir = temp_path("no-such-dir") + "/chart.dat";
    struct Case {
        std::string name, why;
    } cases[] = {{"", ""}, {"/tmp", " It is a directory."}, {missing_dir, ""}};
    for (const Case& c : cases) {
        // Made anew for each case, so the count of one message is that case's alone.
        MessageCapture messages;
        FileWrite w;
        EXPECT_EQ(open_file_write(w, c.name.c_str(), false), 0) << c.name;
        EXPECT_EQ(w.stream, nullptr);
        ASSERT_EQ(messages.messages.size(), 1u) << c.name;
        EXPECT_EQ(messages.messages[0], "Orrerium Error|File " + c.name + " can not be created." + c.why);
    }
}

// /dev/full accepts the open, and the short line only reaches the stream's buffer. The device
// refuses it when the buffer is flushed, so the error first shows at the finish.
TEST(FileWriter, AFullDeviceIsAFailure) {
    MessageCapture messages;
    FileWrite w;
    ASSERT_EQ(open_file_write(w, "/dev/full", false), 1);
    fputs("a line that cannot be stored\n", w.stream);
    EXPECT_EQ(finish_file_write(w), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Orrerium Error|File /dev/full could not be written completely.");
}

TEST(FileWriter, ResolvesLinksToWhatIsWritten) {
    const std::string dir = temp_path("resolve");
    mkdir(dir.c_str(), 0755);
    const std::string file = dir + "/file", rel = dir + "/rel", abs = dir + "/abs", chain = dir + "/chain",
                      dangling = dir + "/dangling", stdout_link = dir + "/out", loop = dir + "/loop";
    write_whole(file, "x", true);
    // A relative link counts from the directory holding it, not from the working directory; chain
    // needs two such steps to reach file.
    symlink("file", rel.c_str());
    symlink(file.c_str(), abs.c_str());
    symlink("rel", chain.c_str());
    symlink("missing", dangling.c_str());
    // Resolution stops at /proc/self/fd/1 and does not go on to whatever standard output is
    // connected to, so the expected name is the same under a terminal, a pipe or a file.
    symlink("/proc/self/fd/1", stdout_link.c_str());
    // This link points to itself. The resolver must give up on it and hand back the name it was
    // given.
    symlink("loop", loop.c_str());
    struct Case {
        std::string name;
        WriteTarget kind;
        std::string resolved;
    } cases[] = {
        {file, WriteTarget::REGULAR, file},
        {rel, WriteTarget::REGULAR, file},
        {abs, WriteTarget::REGULAR, file},
        {chain, WriteTarget::REGULAR, file},
        {dir + "/new", WriteTarget::NEW_FILE, dir + "/new"},
        {dangling, WriteTarget::DANGLING_LINK, dir + "/missing"},
        {dir, WriteTarget::DIRECTORY, dir},
        {"/dev/null", WriteTarget::IN_PLACE, "/dev/null"},
        {"/dev/stdout", WriteTarget::IN_PLACE, "/proc/self/fd/1"},
        {stdout_link, WriteTarget::IN_PLACE, "/proc/self/fd/1"},
        {loop, WriteTarget::UNRESOLVED, loop},
    };
    for (const Case& c : cases) {
        std::string resolved;
        EXPECT_EQ(resolve_write_target(c.name, resolved), c.kind) << c.name;
        EXPECT_EQ(resolved, c.resolved) << c.name;
    }
    // The names "new" and "missing" need no removal: resolving a target does not create it, and
    // rmdir would fail if it did.
    for (const std::string& n : {file, rel, abs, chain, dangling, stdout_link, loop}) unlink(n.c_str());
    rmdir(dir.c_str());
}

// The temporary name adds a leading dot and seven characters at the end. With 247 characters kept
// from the target it comes to 1 + 247 + 7 = 255, the usual limit for a name. A 255-character
// target is therefore cut to 247, and a target without a directory gets "./".
TEST(FileWriter, TemporaryNamesStayWithinTheNameLimit) {
    struct Case {
        std::string target, temporary;
    } cases[] = {
        {"chart.dat", "./.chart.dat.XXXXXX"},
        {"/tmp/a", "/tmp/.a.XXXXXX"},
        {"d/" + std::string(247, 'n'), "d/." + std::string(247, 'n') + ".XXXXXX"},
        {"d/" + std::string(255, 'n'), "d/." + std::string(247, 'n') + ".XXXXXX"},
    };
    for (const Case& c : cases) EXPECT_EQ(temporary_name_for(c.target), c.temporary) << c.target;
}
