#pragma once

// A picture drawn through every primitive and every glyph: lines with each
// skip, boxes, filled boxes, points, ellipses and circles, clipped and
// wrapped lines, every sign, object, house and aspect glyph in every glyph
// choice, and every character of the stroke font.  Laid out in proportion
// to the canvas, so it serves at any size and on any target.
void draw_test_picture();
