#include "charts/calendar_charts.h"

// Placeholders: the calendar and ephemeris charts are not built yet.
void print_month_calendar() {}
void print_year_calendar() {}
void print_ephemeris() {}
void print_time_span() {}
