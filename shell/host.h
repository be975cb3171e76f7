// What the command handler and the refresh step ask of the window itself.
// The Qt main window implements these; everything above them is plain
// record logic.
#pragma once

#include <string>

// Scroll requests, as the scroll bars and the scroll commands send them.
enum ScrollCode { SCROLL_LINE_BACK, SCROLL_LINE_ON, SCROLL_PAGE_BACK, SCROLL_PAGE_ON, SCROLL_THUMB };
enum ScrollBar { SCROLL_HORIZONTAL = 0, SCROLL_VERTICAL = 1 };

// Sets the check mark of a menu entry.
void host_set_check(int command, int on);
// Gives the macro entries their present captions and redraws the menu bar.
void host_redraw_menu_bar();
// Asks for a paint of the whole client area.
void host_invalidate();
// Queues a scroll, handled after the present command.
void host_post_scroll(ScrollBar bar, ScrollCode code, int position);
// Moves and sizes the window around the graphic chart.
void host_size_window_to_chart();
// Fills the client area now with palette colour `colour`.
void host_clear_window(int colour);
// Asks for a file name: the title, the type list ("All Files (*.*)" form)
// and the initial name.  Returns the empty string when cancelled.
std::string host_choose_file(const char* title, const char* filter, const char* initial,
                             int save);
// Opens a document or a web page with the desktop's opener.  `target` is a
// path or an http/https URL and passes as one argument, never through a
// shell.  Returns 1 when the opener was started.
int host_open(const std::string& target, int is_url);
