#pragma once
// Casts chart_current into the position arrays.  Returns 1 on success.
int cast_chart();
