// The progress text of a long search, on a terminal line that the program's
// other text shares.
#pragma once

#include <cstdio>
#include <string>

class ProgressLine {
public:
    // `terminal` receives the progress text; `text` is the stream of the
    // program's text when it reaches the same terminal (flushed before the
    // progress is shown again), otherwise null.
    ProgressLine(FILE* terminal, FILE* text) : terminal_(terminal), text_(text) {}

    // Replaces the progress text; an empty text clears it.  While other text
    // holds the line, the new text waits for that line to end.
    void show(const std::string& progress);
    // Erases the progress text before other text is written on the terminal.
    void before_text();
    // Shows the progress text again once the line of other text has ended.
    void after_line();

private:
    FILE* terminal_;
    FILE* text_;
    std::string shown_;     // the text the line holds, or would hold
    bool erased_ = false;   // erased for other text, not yet shown again
};
