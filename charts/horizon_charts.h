// The local horizon, space and sector charts.
#pragma once

void print_horizon_chart();
void print_space_chart();
void print_sector_chart();
