#include "core/file_search.h"

#include <map>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/text_output.h"

#ifndef ORRERIUM_DATA_DIR
#define ORRERIUM_DATA_DIR ""
#endif
#ifndef ORRERIUM_SOURCE_DATA_DIR
#define ORRERIUM_SOURCE_DATA_DIR ""
#endif

namespace {

// Debian's ephemeris data directory (package swe-basic-data).
constexpr const char* DEBIAN_EPHEMERIS_DIR = "/usr/share/libswe/ephe";
// The library keeps its path in 256 bytes.
constexpr size_t EPHEMERIS_PATH_MAX = 255;

std::string environment(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

void add_directory(std::vector<std::string>& dirs, std::string dir) {
    if (dir.empty()) return;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
}

// The user's own directory: $XDG_CONFIG_HOME/orrerium, or ~/.config/orrerium.
std::string user_directory() {
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and is ignored.
    if (!config.empty() && config[0] == '/') return config + "/orrerium";
    std::string home = environment("HOME");
    if (home.empty()) return "";
    return home + "/.config/orrerium";
}

bool is_regular_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name with its last part in lower case.
std::string lower_last_part(const std::string& name) {
    std::string lower = name;
    size_t start = lower.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    for (size_t i = start; i < lower.size(); i++)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    return lower;
}

// Tries the name and then its lower-case form at one place.
std::string try_place(const std::string& prefix, const std::string& name) {
    std::string exact = prefix + name;
    if (is_regular_file(exact)) return exact;
    std::string lower = prefix + lower_last_part(name);
    if (lower != exact && is_regular_file(lower)) return lower;
    return "";
}

// The directory of the running program, or an empty string.
std::string program_directory() {
    // The program's file does not change while it runs: it is read once.
    static const std::string directory = [] {
        std::string path(4096, '\0');
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
        if (n <= 0) return std::string();
        path.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
    }();
    return directory;
}

bool is_directory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string installed_data_directory() {
    // The program's path is canonical, so its bin/ directory's parent is the
    // installed prefix.
    const std::string dir = program_directory();
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos) return "";
    return dir.substr(0, slash) + "/share/orrerium";
}

std::string searched_directories_text() {
    std::string text;
    for (const std::string& dir : data_search_directories()) {
        if (!text.empty()) text += ", ";
        text += dir == "." ? "the current directory" : dir;
    }
    return text;
}

std::string not_found_text(const std::string& name) {
    std::string text = string_printf("File '%s' not found.", name.c_str());
    // An absolute name is looked for nowhere else.
    if (!name.empty() && name[0] != '/') text += " Looked in: " + searched_directories_text() + ".";
    return text;
}

std::vector<std::string> data_search_directories() {
    std::vector<std::string> dirs;
    add_directory(dirs, ".");
    add_directory(dirs, environment((std::string("ORRE") + PROGRAM_VERSION).c_str()));
    add_directory(dirs, environment("ORRERIUM"));
    add_directory(dirs, environment("ORRE"));
    if (!getenv("ORRERIUM_NO_USER_DIRS")) add_directory(dirs, user_directory());
    // The data installed beside the program (bin/../share/orrerium, so that
    // an installed tree works wherever it is moved), then the directory the
    // build was configured to install to.  A program that has no data beside
    // it runs from its build tree and reads the source tree's data/.
    const std::string beside = installed_data_directory();
    const bool installed = is_directory(beside);
    if (installed) add_directory(dirs, beside);
    add_directory(dirs, ORRERIUM_DATA_DIR);
    if (!installed) add_directory(dirs, ORRERIUM_SOURCE_DATA_DIR);
    return dirs;
}

namespace {

// The answers of find_data_file while a DataFileMemo is alive.
std::mutex memo_mutex;
int memo_users = 0;
long memo_scope = 0, memo_scopes = 0;
std::map<std::string, std::string> memo_answers;

std::string search_data_file(const char* name);

}  // namespace

DataFileMemo::DataFileMemo() {
    std::lock_guard<std::mutex> lock(memo_mutex);
    if (memo_users++ == 0) memo_scope = ++memo_scopes;
}

DataFileMemo::~DataFileMemo() {
    std::lock_guard<std::mutex> lock(memo_mutex);
    if (--memo_users == 0) {
        memo_answers.clear();
        memo_scope = 0;
    }
}

long data_file_memo_scope() {
    std::lock_guard<std::mutex> lock(memo_mutex);
    return memo_scope;
}

std::string find_data_file(const char* name) {
    if (!name || !*name) return "";
    {
        std::lock_guard<std::mutex> lock(memo_mutex);
        if (memo_users > 0) {
            const auto known = memo_answers.find(name);
            if (known != memo_answers.end()) return known->second;
        }
    }
    const std::string found = search_data_file(name);
    std::lock_guard<std::mutex> lock(memo_mutex);
    if (memo_users > 0) memo_answers[name] = found;
    return found;
}

namespace {

std::string search_data_file(const char* name) {
    std::string file = name;
    std::string found = try_place("", file);
    if (!found.empty()) return found;
    // An absolute name is only ever the file it names.
    if (file[0] == '/') return "";
    for (const std::string& dir : data_search_directories()) {
        if (dir == ".") continue;  // the name as given was that already
        found = try_place(dir + "/", file);
        if (!found.empty()) return found;
    }
    return "";
}

}  // namespace

FILE* open_data_file(const char* name, int mode, std::string* found) {
    std::string path = find_data_file(name);
    FILE* f = path.empty() ? nullptr : fopen(path.c_str(), mode == 2 ? "rb" : "r");
    if (f && found) *found = path;
    if (f || mode != 1) return f;
    const char* shown = name ? name : "";
    struct stat st {};
    if (!path.empty())
        show_error(string_printf("File '%s' can not be read.", path.c_str()).c_str());
    else if (name && stat(name, &st) == 0 && !S_ISREG(st.st_mode))
        show_error(string_printf("File '%s' is not a regular file.", shown).c_str());
    else
        show_error(not_found_text(shown).c_str());
    return nullptr;
}

std::string ephemeris_search_path() {
    std::string path;
    size_t room = EPHEMERIS_PATH_MAX - strlen(DEBIAN_EPHEMERIS_DIR);
    for (const std::string& dir : data_search_directories()) {
        // The library splits its path at both ';' and ':'.
        if (dir.find_first_of(";:") != std::string::npos) continue;
        if (path.size() + dir.size() + 1 > room) continue;
        path += dir;
        path += ':';
    }
    return path + DEBIAN_EPHEMERIS_DIR;
}

int read_whole_file(FILE* f, std::string& text, size_t limit) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        if (text.size() > limit) return 0;
    }
    return 1;
}
