// Transits to the natal chart: the search through months and years (_t,
// _ty, _tY; progressions _tp, returns _tr) and the transits of one moment
// ordered by influence (_T, _Tp).
#pragma once

// Prints every exact aspect of a transiting (or progressed) object to a
// natal object within the months chosen by chart_transit, in time order,
// or "No transits found.".  The natal chart is left as it was.
// With a log, every event line's JSON record is added to it.  A span of
// several months is searched in pieces on up to `threads` threads; the
// listing is the one a single thread prints.
struct SearchEventLog;
void search_transits(int progress_flag, SearchEventLog* log, int threads);
// The same on one thread, with no log.
void search_transits(int progress_flag);

// Prints the transit-to-natal aspects in force at the chart_transit moment
// by power, or "Empty transit list.".  The natal chart is left as it was.
// With a log, every line's JSON record is added to it.
void transits_by_influence(int progress_flag);
void transits_by_influence(int progress_flag, SearchEventLog* log);
// Whether the transits by influence can be listed: shows why not and
// returns 0 when progressions lack a natal moment or no date was given.
int transits_by_influence_ready(int progress_flag);
