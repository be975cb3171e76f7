#include "search/relationship.h"

// Placeholder: relationship charts are not built yet; this does nothing.
int cast_relationship() { return 1; }
