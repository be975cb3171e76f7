// What the non-shell code needs from the platform: one character on the
// window at a cell, message boxes, printed-page breaks and the drawing
// primitives the graphics layer uses when it draws on the window.  The
// console front end installs its own operations (core/platform_console.cpp);
// the window shell installs others.
#pragma once

#include <cstdio>

enum MessageKind { MESSAGE_WARNING = 0, MESSAGE_ERROR = 1 };

struct PlatformOps {
    // Where window text goes when the window is a plain stream (the console
    // writes it to standard output, in order).  Null when characters are
    // drawn one by one with draw_char instead.
    FILE* (*window_stream)();
    // Draws character c at pixel x, y of the current device in palette
    // colour `colour`: an ASCII character or one of the program's special
    // characters (core/text_output.h; output_form gives its UTF-8 text and
    // code_page_value its code-page number).
    void (*draw_char)(unsigned char c, int x, int y, int colour);
    // Draws one character given as UTF-8 (text of a user or a file) the
    // same way; when null, such characters are drawn as '?'.
    void (*draw_utf8)(const char* utf8, int x, int y, int colour);
    // Shows a modal message box and returns when it is closed.
    void (*message_box)(const char* text, const char* caption, MessageKind kind);
    // Ends the printed page and starts the next one.
    void (*next_page)();
    // Drawing on the window device: pen colour, a pixel, a one-pixel line,
    // a filled box and an ellipse outline, all in palette colours.
    void (*draw_pixel)(int x, int y, int colour);
    void (*draw_line)(int x1, int y1, int x2, int y2, int colour);
    void (*fill_box)(int x1, int y1, int x2, int y2, int colour);
    void (*draw_ellipse)(int x1, int y1, int x2, int y2, int colour);
    // Called by the graphics pass before it draws on the window, with the
    // chart's size in pixels: the window may size itself to the chart.
    // Null where there is no window.
    void (*chart_size)(int width, int height);
    // Shows how far a long search has come, replacing the last such text;
    // an empty text clears it.  Null where no progress is shown.
    void (*show_progress)(const char* text);
    // Called before a character goes to standard output (false) and after
    // a newline has (true), when standard output shares the progress
    // text's terminal line.  Null otherwise.
    void (*text_beside_progress)(bool line_ended);
};

extern PlatformOps platform;

// The console operations: window text to standard output, message boxes
// to standard error as "CAPTION: TEXT", drawing on the window ignored.
void install_console_platform();

// Count of error boxes shown since start-up; the console program exits 1
// when it is not zero.
extern int error_boxes_shown;
