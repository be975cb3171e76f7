// The reset of every global record of the program.
#pragma once

// Puts every global record of the program back to its initial value
// (the records, the vocabulary tables and every subsystem's state).
void reset_all();
