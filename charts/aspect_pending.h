// Operations the aspect charts use from parts of the program that are
// still being written: the chart header of the text chart dispatcher and the
// interpretation paragraphs.  charts/aspect_pending.cpp holds stand-ins;
// both files go once the real ones are in the tree.
#pragma once

// Prints the chart header once per run.
void print_chart_header();

// True when object k is shown in the charts: not restricted and not the
// object at the centre of the chart.
bool object_listed(int object);

// Sign 1..12 of a longitude in degrees.
int sign_of_longitude(double longitude);

// Interpretation paragraphs of the grid's aspects, of one aspect and of one
// midpoint.
void interpret_grid_aspects();
void interpret_aspect(int a, int b);
void interpret_midpoint(int a, int b);
