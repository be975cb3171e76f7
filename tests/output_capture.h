// Test helpers: capture window text and message boxes, temporary files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/records.h"

// Sends window text to a temporary stream for the life of the object.
struct OutputCapture {
    static FILE*& stream() {
        static FILE* f = nullptr;
        return f;
    }
    PlatformOps saved;
    OutputCapture() {
        saved = platform;
        stream() = tmpfile();
        platform.window_stream = [] { return stream(); };
        run_state.output = window_sentinel();
    }
    ~OutputCapture() {
        fclose(stream());
        stream() = nullptr;
        platform = saved;
    }
    std::string text() {
        FILE* f = stream();
        fflush(f);
        long end = ftell(f);
        std::string s(static_cast<size_t>(end), '\0');
        rewind(f);
        size_t n = fread(s.data(), 1, s.size(), f);
        s.resize(n);
        fseek(f, 0, SEEK_END);
        return s;
    }
};

// Records message boxes as "CAPTION|TEXT" for the life of the object.
struct MessageCapture {
    static MessageCapture*& current() {
        static MessageCapture* c = nullptr;
        return c;
    }
    std::vector<std::string> messages;
    int errors = 0;
    PlatformOps saved;
    MessageCapture() {
        saved = platform;
        current() = this;
        platform.message_box = [](const char* text, const char* caption, MessageKind kind) {
            current()->messages.push_back(std::string(caption) + "|" + text);
            if (kind == MESSAGE_ERROR) current()->errors++;
        };
    }
    ~MessageCapture() {
        platform = saved;
        current() = nullptr;
    }
};

inline std::string temp_path(const std::string& name) {
    const char* dir = getenv("TMPDIR");
    std::string base = dir && *dir ? dir : "/tmp";
    return base + "/orrerium-test-" + std::to_string(getpid()) + "-" + name;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The lines of a text, without their newlines; a last line without one counts too.
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A private temporary directory with its files, removed with everything in
// it at the end of the object's life.
struct TempDirectory {
    std::string root;
    explicit TempDirectory(const char* prefix) {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (!mkdtemp(pattern.data())) abort();
        root = pattern;
    }
    ~TempDirectory() {
        std::string command = "rm -rf '" + root + "'";
        if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", root.c_str());
    }
    std::string path(const std::string& name) const { return root + "/" + name; }
    // Writes the file and returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        std::string p = path(name);
        FILE* f = fopen(p.c_str(), "wb");
        if (f) {
            fwrite(content.data(), 1, content.size(), f);
            fclose(f);
        }
        return p;
    }
};
