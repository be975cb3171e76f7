// Casting the relationship charts.
#pragma once

// Casts the combined chart chosen by settings.relationship.  Returns 1 on success.
int cast_relationship();
