// The switches that give a chart's place and time zone by name: _zL looks
// a town up in the atlas, _zZ a zone in the system's zone database.
#pragma once

#include "switches/switch_context.h"

// _zL <place> and _zZ <zone>; the letter after the z is in c.mod1.
int place_switch(SwitchContext& c);
