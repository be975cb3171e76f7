#include "charts/time_searches.h"

// Placeholders: the time searches are not built yet.
void search_day_events(int) {}
void day_aspects_by_influence() {}
void search_transits(int) {}
void transits_by_influence(int) {}
void search_horizon_events() {}
