/*
 * Rewrites one terminal line in place with carriage returns, and remembers the progress text apart
 * from whether it is on screen, so that other output can interrupt it.
 */
#include "core/progress_line.h"

void ProgressLine::draw(const std::string& padding) {
    if (text_) fflush(text_);
    fprintf(terminal_, "\r%s%s\r%s", shown_.c_str(), padding.c_str(), shown_.c_str());
    fflush(terminal_);
    drawn_ = std::chrono::steady_clock::now();
    visible_ = !shown_.empty();
}

void ProgressLine::show(const std::string& progress) {
    const size_t old_width = visible_ ? shown_.size() : 0;
    shown_ = progress;
    // A line of other text that has begun keeps the terminal line; the
    // progress is shown when it ends.
    if (in_line_) return;
    if (progress.empty() && !visible_) return;
    // The padding covers the tail of a longer old text: 12 characters replaced by 9 get 3 blanks.
    draw(std::string(old_width > progress.size() ? old_width - progress.size() : 0, ' '));
}

void ProgressLine::before_text() {
    in_line_ = true;
    if (!visible_) return;
    fprintf(terminal_, "\r%s\r", std::string(shown_.size(), ' ').c_str());
    fflush(terminal_);
    visible_ = false;
}

void ProgressLine::after_line() {
    in_line_ = false;
    if (visible_ || shown_.empty()) return;
    if (std::chrono::steady_clock::now() - drawn_ < pause_) return;
    draw("");
}
