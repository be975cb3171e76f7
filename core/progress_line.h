// The progress text of a long search, on a terminal line that the program's
// other text shares.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    // `terminal` receives the progress text; `text` is the stream of the
    // program's text when it reaches the same terminal (flushed before the
    // progress is shown again), otherwise null.  Between lines of text the
    // progress is shown again at most once in `pause`, so that a search
    // writing many lines does not spend its time redrawing it.
    ProgressLine(FILE* terminal, FILE* text,
                 std::chrono::steady_clock::duration pause = std::chrono::milliseconds(100))
        : terminal_(terminal), text_(text), pause_(pause) {}

    // Replaces the progress text; an empty text clears it.  While other text
    // holds the line, the new text waits for that line to end.
    void show(const std::string& progress);
    // Erases the progress text before other text is written on the terminal.
    void before_text();
    // Shows the progress text again once the line of other text has ended
    // (unless it was shown less than `pause` ago: then at a later line end
    // or change of the text).
    void after_line();

private:
    void draw(const std::string& padding);

    FILE* terminal_;
    FILE* text_;
    std::chrono::steady_clock::duration pause_;
    std::chrono::steady_clock::time_point drawn_{};
    std::string shown_;     // the progress text, on the terminal or owed to it
    bool visible_ = false;  // on the terminal now
    bool in_line_ = false;  // other text has begun a line not yet ended
};
