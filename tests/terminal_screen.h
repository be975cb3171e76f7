// What a terminal shows after receiving some bytes: a carriage return goes
// back to the start of the line, a newline starts the next line, any other
// byte overwrites the cell under the cursor.  Trailing blanks are dropped.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> terminal_screen(const std::string& bytes) {
    std::vector<std::string> lines(1);
    size_t column = 0;
    for (char c : bytes) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (line.size() <= column) line.resize(column + 1, ' ');
            line[column++] = c;
        }
    }
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}
