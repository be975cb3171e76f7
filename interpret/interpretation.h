// Interpretation texts: English paragraphs assembled from the phrase tables
// (interpret/phrase_tables.h, object_meaning in core/vocabulary.h) and
// word-wrapped at settings.text_columns.  The text charts call these when
// settings.interpret is on.  Every paragraph is printed in its own colour
// through the text output layer, ends with a line end and leaves the
// default colour set.
//
// Names used in the sentences: chart_main's name, or "This person" in the
// position paragraphs and "the person" in the others; in the synastry and
// comparison forms chart_main's name or "Person1" for the first chart and
// chart_slot2's name or "Person2" for the second.
#pragma once

#include <string>

#include "astro/positions.h"

// ---- Word wrapping ----------------------------------------------------------

// Appends a phrase to the pending line, separated from what is there by one
// space, and prints every full line: a line is cut at its last space within
// text_columns - 1 characters, and the rest continues on the next line after
// an indent of two spaces.  A word too long for the line is broken at the
// line width, so no character is lost.  Control characters in the phrase
// print as spaces.  A null phrase flushes; an empty one adds nothing.
void print_wrapped(const char* phrase);
void print_wrapped(const std::string& phrase);
// Prints the pending line and a line end, and empties it.
void flush_wrapped();

// ---- Single chart -----------------------------------------------------------

// The paragraph of one object of chart_positions: its sign and house, its
// meaning and the sign's adjectives and desire, the house's area of life,
// and what its dignity in the sign says.  Nothing for objects outside 1..41
// or for the cusp objects 21..32.
void interpret_position(int object);
// The position list in interpretation mode: a line end, then the paragraph
// of every object 1..41 that is not restricted, not a cusp object and not
// the central object.
void interpret_positions();

// The paragraph of one aspect: objects a and b (0..41, no cusp objects
// 21..32), aspect 1..11 and the orb in minutes of arc (the grid value,
// either sign; it chooses the adverb).  Nothing for other aspects or
// objects.
void interpret_aspect(int a, int aspect, int orb_minutes, int b);

// The paragraph of the midpoint of a and b (0..41, no cusp objects) at
// midpoint_longitude (degrees), which falls in house; the direction clause
// reads the velocities of a and b in chart_positions.
void interpret_midpoint(int a, int b, double midpoint_longitude, int house);

// ---- From the aspect grid ---------------------------------------------------
// These read the grid of the run (charts/grid.h), which the caller
// has filled; they print nothing while there is no grid.

// The aspect of objects a and b as the single-chart grid holds it (the cell
// of the lower object's row and the higher object's column).
void interpret_aspect(int a, int b);
// The paragraphs of every aspect between objects 1..41 that are not
// restricted and not the central object (the aspect grid in interpretation
// mode).
void interpret_grid_aspects();
// The midpoint of objects a and b as the single-chart grid holds it (the
// cell of the higher object's row), in the house it falls in.
void interpret_midpoint(int a, int b);
// The comparison grid's aspect of object a of the first chart and object b
// of the second (cell (b, a)).
void interpret_comparison_aspect(int a, int b);
// The paragraphs of every aspect of the comparison grid between objects
// 1..41 listed in both charts.
void interpret_comparison_grid();
// The comparison grid's midpoint (filled in midpoint mode) of object a of
// the first chart and object b of the second, with the velocities of
// chart1_positions and chart2_positions.
void interpret_comparison_midpoint(int a, int b);

// ---- Relationship charts ----------------------------------------------------

// The position paragraph of a synastry chart: chart_positions holds the
// second chart's objects in the first chart's houses.  Nothing for the
// objects interpret_position skips.
void interpret_synastry_position(int object);
// A line end, then the synastry paragraph of every object 1..41 that
// interpret_positions would list.
void interpret_synastry_positions();

// The paragraph of an aspect between object a of the first chart and
// object b of the second (comparison grid cell (b, a) holds aspect and orb).
void interpret_comparison_aspect(int a, int aspect, int orb_minutes, int b);

// The paragraph of the midpoint of object a of the first chart (positions
// first) and object b of the second (positions second).
void interpret_comparison_midpoint(int a, const ChartPositions& first, int b,
                                   const ChartPositions& second, double midpoint_longitude);

// ---- Searches ---------------------------------------------------------------

// The paragraph of an event of the daily search: kind 1..11 an aspect
// between object and object2; kind -1 object enters sign object2; kind -2
// object turns retrograde (object2 1) or direct (object2 0).  Nothing for
// objects above 41, for aspects above 11, or when an object of the sentence
// has no meaning text.
void interpret_event(int object, int kind, int object2);

// The paragraph of a transit: transiting object (0..20) in aspect 1..11 to
// natal object (0..20).
void interpret_transit(int transiting, int aspect, int natal);

// ---- Meanings screen --------------------------------------------------------

// The meanings of signs, houses, objects and aspects as the paragraphs use
// them (the help screen of the interpretation texts).
void print_meanings();

// Puts the phrase tables and the pending line back to their initial state.
void reset_interpretation();
