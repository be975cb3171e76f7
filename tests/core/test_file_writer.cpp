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
    if (!d) return -1;
    const std::string prefix = "." + base + ".";
    while (dirent* e = readdir(d))
        if (std::string(e->d_name).rfind(prefix, 0) == 0) count++;
    closedir(d);
    return count;
}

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
    EXPECT_EQ(leftover_temporaries(dir, path.substr(path.rfind('/') + 1)), 0);
    EXPECT_TRUE(messages.messages.empty());
    unlink(path.c_str());
}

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
        MessageCapture messages;
        FileWrite w;
        EXPECT_EQ(open_file_write(w, c.name.c_str(), false), 0) << c.name;
        EXPECT_EQ(w.stream, nullptr);
        ASSERT_EQ(messages.messages.size(), 1u) << c.name;
        EXPECT_EQ(messages.messages[0], "Orrerium Error|File " + c.name + " can not be created." + c.why);
    }
}

TEST(FileWriter, AFullDeviceIsAFailure) {
    MessageCapture messages;
    FileWrite w;
    ASSERT_EQ(open_file_write(w, "/dev/full", false), 1);
    fputs("a line that cannot be stored\n", w.stream);
    EXPECT_EQ(finish_file_write(w), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Orrerium Error|File /dev/full could not be written completely.");
}
