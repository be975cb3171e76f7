#include <cstring>
#include <string>

#include <unistd.h>

#include "core/platform.h"
#include "core/utf8.h"

PlatformOps platform;
int error_boxes_shown = 0;

namespace {

FILE* console_stream() { return stdout; }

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
    fprintf(stderr, "%s: %s\n", caption, body.c_str());
    fflush(stderr);
}

// Progress goes to standard error on one line that is rewritten, and only
// when that is a terminal: never into files or pipes.
void terminal_progress(const char* text) {
    static size_t width = 0;
    std::string line = text ? text : "";
    std::string pad(width > line.size() ? width - line.size() : 0, ' ');
    fprintf(stderr, "\r%s%s\r%s", line.c_str(), pad.c_str(), line.empty() ? "" : line.c_str());
    fflush(stderr);
    width = line.size();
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
    platform.show_progress = isatty(fileno(stderr)) ? terminal_progress : nullptr;
    platform.chart_size = nullptr;
    platform.draw_image = nullptr;
}
