// The outlines of the maps, walked in whole degrees: the coastlines of the
// world map's regions and the boundaries of the constellations.
#pragma once

#include <array>

// A region of the world map.  start: "+006+50", longitude in whole degrees
// ('+' west) then latitude ('+' north); path: one letter per degree, U north,
// D south, L west, R east, H north-west, E north-east, G south-west, F
// south-east; label: a colour digit (0 inland water, 1..7 continent group)
// and the region's name.
struct MapRegion {
    const char* label;
    const char* start;
    const char* path;
};

constexpr int MAP_REGION_COUNT = 60;
// Regions 0..59, then an end entry with an empty start.
extern const std::array<MapRegion, MAP_REGION_COUNT + 1> world_map_regions;

constexpr int CONSTELLATION_FIGURE_COUNT = 88;
// Entries 1..88 in the order of the constellation table (entry 0 empty):
// two label digits (across and down, eighths of the figure from '1' to '9'),
// right ascension hours and extra degrees (two digits each), the sign and
// two digits of the declination, then the walk: U D L R go to the next line
// of 10 degrees of declination or of whole hours of right ascension, u d l r
// take the count that follows (none means 1), and b before a command moves
// without drawing.
extern const std::array<const char*, CONSTELLATION_FIGURE_COUNT + 1> constellation_figures;
