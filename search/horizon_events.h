// The horizon event search (_Z with _Zd): risings, upper culminations
// ("zeniths"), settings and lower culminations ("nadirs") of the listed
// objects within the local day of chart_main.
#pragma once

// Prints the events of the day in time order, or "No horizon events
// found.".  Kinds restricted in settings.horizon_event_restrict are left
// out.  The chart cast before the search is put back at the end.
// With a log, every event line's JSON record is added to it.
struct SearchEventLog;
void search_horizon_events(SearchEventLog* log = nullptr);
