#include "core/progress_line.h"

void ProgressLine::show(const std::string& progress) {
    if (erased_) {
        shown_ = progress;
        return;
    }
    const size_t old_width = shown_.size();
    const std::string pad(old_width > progress.size() ? old_width - progress.size() : 0, ' ');
    fprintf(terminal_, "\r%s%s\r%s", progress.c_str(), pad.c_str(), progress.c_str());
    fflush(terminal_);
    shown_ = progress;
}

void ProgressLine::before_text() {
    if (erased_ || shown_.empty()) return;
    fprintf(terminal_, "\r%s\r", std::string(shown_.size(), ' ').c_str());
    fflush(terminal_);
    erased_ = true;
}

void ProgressLine::after_line() {
    if (!erased_) return;
    erased_ = false;
    if (shown_.empty()) return;
    if (text_) fflush(text_);
    fprintf(terminal_, "\r%s", shown_.c_str());
    fflush(terminal_);
}
