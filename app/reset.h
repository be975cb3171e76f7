// The reset of every global record of the program.
#pragma once

// Puts every global record of the program back to its initial value
// (the records, the vocabulary tables and every subsystem's state).
void reset_all();

// reset_all() but for the ephemeris library, whose open files and path stay
// as they are: the batch mode's reset between two requests, whose path and
// data files are the same (they come from the environment alone).
void reset_for_request();
