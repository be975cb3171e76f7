#include <cstring>
#include <string>

#include "core/platform.h"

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
    fflush(stdout);
    fprintf(stderr, "%s: %s\n", caption, body.c_str());
    fflush(stderr);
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
}
