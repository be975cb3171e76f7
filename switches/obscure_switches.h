// The three switch families with processors of their own: _Y (less common
// options), _X (graphics output) and _W (the window).  Each receives the
// count of items after the switch, the items from the switch on (items[0]
// is the switch itself), the position of the family letter in it and the
// set, clear and toggle prefix flags.  Each returns how many further items
// it consumed, or a negative number after it has shown an error.
#pragma once

#include <string>

int process_obscure_switch(int left, const std::string* items, int pos, int set, int clear,
                           int toggle);
int process_graphics_switch(int left, const std::string* items, int pos, int set, int clear,
                            int toggle);
int process_window_switch(int left, const std::string* items, int pos, int set, int clear,
                          int toggle);
