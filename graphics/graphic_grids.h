// The graphic charts other than the wheels.
#pragma once

void draw_aspect_grid();
void draw_comparison_grid();
void draw_horizon_chart();
void draw_polar_horizon_chart();
void draw_space_chart();
void draw_sector_chart();
void draw_calendar_chart();
void draw_dispositor_chart();
void draw_ephemeris_chart();
void draw_biorhythm_chart();
