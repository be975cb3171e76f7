// The charts and screens that a switch can select but that are not built
// yet.  The per-run action refuses a run that selects one of them, with an
// error naming it, rather than print nothing and report success.
#pragma once

// The name of the first selection of this run whose chart is not built
// (for example "The ephemeris (/E)"), or null when everything it selects
// is built.
const char* not_built_selection();
