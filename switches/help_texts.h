// The lines of the switch lists (_H, _Y) and of the graphics key list (_HX).
#pragma once

#include <array>

extern const std::array<const char*, 219> HELP_SWITCH_LINES;
extern const std::array<const char*, 85> HELP_OBSCURE_LINES;
extern const std::array<const char*, 42> HELP_KEY_LINES;
