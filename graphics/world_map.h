// The world map, the globe, the polar globe and the constellation maps,
// drawn from the outline tables on the current graphics target.
#pragma once

#include <string>

#include "graphics/outline_tables.h"

// The outline tables the maps are drawn from: the built-in tables unless
// others are put in their place.  A region table ends at its entry with an
// empty start or after `region_count` entries, whichever comes first;
// figures are entries 1..figure_count.
struct MapOutlines {
    const MapRegion* regions = world_map_regions.data();
    int region_count = MAP_REGION_COUNT + 1;
    const char* const* figures = constellation_figures.data();
    int figure_count = CONSTELLATION_FIGURE_COUNT;
};
extern MapOutlines map_outlines;

// Draws the map or globe of the current chart mode: the constellations when
// `sky` is set, otherwise the earth; the globe (modes 12 and 13) when
// `globe` is set, otherwise the flat map.  rotation in degrees.
void draw_map(int sky, int globe, int rotation);

// Canvas point of the sphere point (x-degree, colatitude) on the globe
// (chart mode 12) or the polar globe (other modes), centre (cx, cy) and
// radii (rx, ry).  Returns 1 when the point lies on the hidden side.
int project_globe_point(double x_degree, double colatitude, int* x, int* y, int cx, int cy, int rx, int ry,
                        int rotation);

// Hands out the current region of the world map and moves to the next one;
// returns 0, and starts again at the first, at the end of the table.
int next_map_region(std::string& label, std::string& start, std::string& path);

// The edges of an icosahedron and a dodecahedron laid on the flat earth map.
void draw_planetary_grid(int rotation);

// One straight edge of the planetary grid on the flat map; z is the sine of
// the latitude.
void draw_grid_edge(double x_degree1, double z1, double x_degree2, double z2);

// The built-in tables, and the region table's read position back at its
// first entry.
void reset_world_map();
