// The searches through time that print their events as text charts.
#pragma once

// Aspects and changes within the day (or longer span) of the chart.
void search_day_events(int progress_flag);
// The same aspects ordered by influence.
void day_aspects_by_influence();
// Transits (or progressions) to the natal chart within a month or longer.
void search_transits(int progress_flag);
// The transits of one day ordered by influence.
void transits_by_influence(int progress_flag);
// Risings, settings and meridian crossings within the day.
void search_horizon_events();
