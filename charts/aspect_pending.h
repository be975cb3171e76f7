// Operations the aspect charts use from parts of the program that are
// still being written: the chart header of the text chart dispatcher.
// charts/aspect_pending.cpp holds stand-ins; both files go once the real ones
// are in the tree.
#pragma once

// The interpretation paragraphs the aspect charts print.
#include "interpret/interpretation.h"

// Prints the chart header once per run.
void print_chart_header();

// True when object k is shown in the charts: not restricted and not the
// object at the centre of the chart.
bool object_listed(int object);

// Sign 1..12 of a longitude in degrees.
int sign_of_longitude(double longitude);
