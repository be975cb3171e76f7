/*
 * Resets the three vector writers in turn, each through its own function.
 */
#include "output/vector_output.h"

void reset_postscript_state();
void reset_metafile_state();
void reset_svg_state();

void reset_vector_output() {
    reset_postscript_state();
    reset_metafile_state();
    reset_svg_state();
}
