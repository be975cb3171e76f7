// The daily aspect search (_d, _dm, _dy, _dY and the progressed _dp forms):
// aspects, parallels, sign changes and stations among the objects of one
// moving chart, and the aspects of the chart ordered by influence (_D).
#pragma once

// Steps through the day, month or years of the search and prints every
// event in time order, or "No transit events found.".  progress_flag
// searches the progressed chart of chart_main over chart_transit's month
// or years.  With show_eclipses a month or year of the (unprogressed)
// search lists the eclipses of its days among the events.  The chart cast
// before the search is put back at the end.
// With a log, every event line's JSON record is added to it.
void search_day_events(int progress_flag);
struct SearchEventLog;
void search_day_events(int progress_flag, SearchEventLog* log);

// The aspects in force in the current chart, by power with the transit
// weights.  Returns the number listed.  With a log, every line's JSON
// record is added to it.
int day_aspects_by_influence();
int day_aspects_by_influence(SearchEventLog* log);

// Ends the line of an event: the equinox, solstice and lunar phase notes, a
// newline, and with interpret on the event's paragraph.
void print_event_note(int object1, int kind, int object2);
