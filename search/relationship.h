// Casting the relationship charts.
#pragma once

// Casts the combined chart chosen by settings.relationship.  Returns 1 on
// success, 0 after it has shown an error (nothing is then printed or saved).
int cast_relationship();
