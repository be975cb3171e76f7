// The window's behaviour on its events, apart from the toolkit: the refresh
// step, scrolling, the animation tick, the close request and the sizing of
// the chart to the client area.
#pragma once

#include "shell/host.h"

// After a command, scroll or timer step: menu marks, the pending display
// mode, and a paint request when the picture changed.
void refresh_window();

// Applies a scroll request to scroll_x or scroll_y (clamped to 0..24 and
// 0..96).  Returns 1 when the position changed (then the picture is redrawn).
int scroll_window(ScrollBar bar, ScrollCode code, int position);

// One tick of the animation timer: steps the chart when an animation runs
// and is not paused.  Returns 1 when it stepped.
int animation_tick();

// The client area has a new size.
void window_resized(int width, int height);

// Returns 1 when the window may close; with deny_exit on it shows "Program
// exiting is not allowed now." and returns 0.
int close_allowed();

// The scroll thumb the paint asks for when the text ended above the visible
// part, or -1 when none is needed.
int scroll_back_position();

// The text cell size for a scale (percent).
void text_cell_size(int scale, int* width, int* height);

// Message boxes of the paints: a paint does not show again a message that
// an earlier paint showed for the same chart selection (a chart that is not
// built says so once, not on every resize), until the selection changes.
// The paint calls begin_paint_messages before the per-run action and
// end_paint_messages after it.
void begin_paint_messages();
void end_paint_messages();
// Forgets the messages shown.
void reset_paint_messages();
