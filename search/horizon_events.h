// The horizon event search (_Z with _Zd): risings, upper culminations
// ("zeniths"), settings and lower culminations ("nadirs") of the listed
// objects within the local day of chart_main.
#pragma once

#include <array>

// Event kinds 1..4 (rises, zeniths, sets, nadirs) left out of the list;
// index 0 unused.  Set by _YRZ.
extern std::array<int, 5> horizon_event_restrict;

// Prints the events of the day in time order, or "No horizon events
// found.".  The chart cast before the search is put back at the end.
void search_horizon_events();

void reset_horizon_events();
