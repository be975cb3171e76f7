// The drawing primitives every graphic chart is drawn with, in device
// coordinates (origin top left, y down).  They draw on the current target
// of the graphics pass: the window through the platform hooks, the bitmap
// canvas, or a vector file.
#pragma once

void set_color(int colour);
void draw_point(int x, int y);
void draw_thick_point(int x, int y);
void fill_box(int x1, int y1, int x2, int y2);
void draw_box(int x1, int y1, int x2, int y2, int thickness_x, int thickness_y);
// skip 0 solid; skip n lights one pixel and leaves n out.
void draw_line(int x1, int y1, int x2, int y2, int skip);
// A line on a map whose left and right edges meet (a negative `left`
// selects the asymmetric threshold); x1 < 0 means there is no previous point.
void draw_wrapped_line(int x1, int y1, int x2, int y2, int left, int right);
void draw_clipped_line(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom, int skip);
void draw_ellipse(int x1, int y1, int x2, int y2);
// The start of a chart drawing: the vector file's page set-up, then the
// canvas cleared to the background unless trails are kept.
void begin_canvas();
