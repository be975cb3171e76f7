/*
 * Runs the console program through the shell with the given switches and hands back its standard
 * output as lines, without trailing blanks or carriage returns; its error output is dropped.
 */
#include <cstdio>

#include "window_fixture.h"

std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

std::vector<std::string> console_lines(const std::string& switches) {
    std::string command = std::string(ORRERIUM_CONSOLE_PROGRAM) + " " + switches + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    if (!p) return lines;
    std::string all;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) all.append(buffer, n);
    pclose(p);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        // A last line without a newline still counts, and empty lines are kept.
        if (end == std::string::npos) end = all.size();
        lines.push_back(trim_right(all.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}
