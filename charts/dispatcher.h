#pragma once
// Prints every text chart whose flag is on, in the fixed order, each after
// a blank-line separator; the position list when no chart was asked for.
// Returns 1, or 0 when the aspect grid could not be allocated (the charts
// after that point are then not printed).
// With a log, the searches add the JSON record of every event line to it.
struct SearchEventLog;
int print_text_charts(int progress_search, SearchEventLog* log = nullptr);
