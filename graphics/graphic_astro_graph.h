// The graphic astro-graph: the angle lines of the chart's objects over the
// world map, and the map chart modes drawn together.
#pragma once

// The Midheaven, Nadir, rising and setting lines of every visible object,
// the zenith places, the chart's place and the glyph labels, drawn over the
// earth map of chart mode 9 (360 by 180 glyph steps).
void draw_astro_graph_chart();

// The picture of a map chart mode: 9 the earth map with the astro-graph,
// 11 the world map (and the planetary grid), 12 the globe, 13 the polar
// globe.  Other modes draw nothing.
void draw_map_chart();
