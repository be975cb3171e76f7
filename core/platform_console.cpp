#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/platform.h"
#include "core/progress_line.h"
#include "core/utf8.h"

PlatformOps platform;
int error_boxes_shown = 0;

namespace {

FILE* console_stream() { return stdout; }

// Progress goes to standard error on one line that is rewritten, and only
// when that is a terminal: never into files or pipes.  Standard output on
// the same terminal shares that line, so the progress is erased before
// other text and shown again below it.
ProgressLine* progress_line = nullptr;

bool same_terminal(FILE* a, FILE* b) {
    struct stat sa, sb;
    return isatty(fileno(a)) && isatty(fileno(b)) && fstat(fileno(a), &sa) == 0 &&
           fstat(fileno(b), &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

void terminal_progress(const char* text) { progress_line->show(text ? text : ""); }

void text_beside_progress(bool line_ended) {
    if (line_ended)
        progress_line->after_line();
    else
        progress_line->before_text();
}

void console_draw_char(unsigned char c, int, int, int) { fputc(c, stdout); }

void console_message_box(const char* text, const char* caption, MessageKind kind) {
    if (kind == MESSAGE_ERROR) error_boxes_shown++;
    // Message texts of the switch reports end with a newline of their own.
    std::string body = text ? text : "";
    while (!body.empty() && body.back() == '\n') body.pop_back();
    // Switch texts and file names echoed in a message reach a terminal
    // without their control characters; the lines of the message stay.
    std::string clean;
    for (size_t start = 0; start <= body.size();) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        if (start > 0) clean += '\n';
        clean += clean_user_text(std::string_view(body).substr(start, end - start));
        start = end + 1;
    }
    body = clean;
    fflush(stdout);
    if (progress_line) progress_line->before_text();
    fprintf(stderr, "%s: %s\n", caption, body.c_str());
    fflush(stderr);
    if (progress_line) progress_line->after_line();
}

void ignore_page() {}
void ignore_pixel(int, int, int) {}
void ignore_shape(int, int, int, int, int) {}

}  // namespace

void install_console_platform() {
    platform.window_stream = console_stream;
    platform.draw_char = console_draw_char;
    platform.message_box = console_message_box;
    platform.next_page = ignore_page;
    platform.draw_pixel = ignore_pixel;
    platform.draw_line = ignore_shape;
    platform.fill_box = ignore_shape;
    platform.draw_ellipse = ignore_shape;
    delete progress_line;
    progress_line = nullptr;
    platform.show_progress = nullptr;
    platform.text_beside_progress = nullptr;
    if (isatty(fileno(stderr))) {
        const bool shared = same_terminal(stdout, stderr);
        progress_line = new ProgressLine(stderr, shared ? stdout : nullptr);
        platform.show_progress = terminal_progress;
        if (shared) platform.text_beside_progress = text_beside_progress;
    }
    platform.chart_size = nullptr;
}
