#pragma once
#include <string>
// _YF <obj> <deg> <sign> <min> <latdeg> <latmin> <speed> <dist>: forces one
// object's position into the cast chart (the lines of a positions file).
// `items[0]` is the switch; returns the items consumed, or -1 after an error.
int forced_position_switch(int left, const std::string* items);
