// The graphics pass of the per-run action.
#pragma once

#include <cstdio>

// Produces the graphic chart of the run for the current target (the chart
// dispatcher).  Returns 1 on success.
int run_graphics_output();

// The chart mode that the chart kinds of the settings ask for.
int chart_mode_for_settings();

// The whole graphics pass with `draw_chart` as the picture: chooses the
// target, sizes the canvas, opens and writes the output file, drawing the
// picture once (or once per band of a bitmap made in stages).  The picture
// starts with begin_canvas().  Returns 1 when everything was drawn and
// written; on failure nothing is left behind in place of the file.
int run_graphics_pass(void (*draw_chart)());

// Pixels of the classic layout below a modern grid or astro-graph kept for
// the information line, so that it covers neither; 0 elsewhere.
int modern_information_strip(int chart_mode);

// Where the output-file prompt reads its answer; null for standard input.
// The prompt is only asked on a terminal: at the end of input, or when the
// input is not a terminal, the pass stops with an error.
extern FILE* graphics_name_input;

// Whether a chart of the mode has the side bar's 160 pixels at its right
// (the wheels and the sector chart while the side bar is on), or the
// dispositor chart's room of the same width.
bool chart_has_side_bar(int chart_mode);

// The size in pixels of the world map and the astro-graph, whatever the
// canvas asked for: scale / 100 times 360 by 180.
void map_picture_size(int* width, int* height);

// Reports a graphic chart asked for without a file to draw it into.
void show_no_graphics_file();

// Puts the graphics state, canvas and writers back to their initial values.
void reset_graphics();
