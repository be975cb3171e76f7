// The astro-graph: where each object stands on an angle across the world.
#pragma once

void print_astro_graph();
