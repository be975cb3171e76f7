#pragma once
// Releases the aspect grid storage of the run and clears its reference.
void release_aspect_grid();
