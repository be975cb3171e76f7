// The line printer of one aspect or midpoint pair that every list and
// search shares.
#pragma once

// Prints one pair without a newline.  Directions are -1, 0 or +1 (the sign
// of the object's velocity).  aspect: 1..18, 0 for a midpoint, -1 for a
// change of sign (object2 then holds the new sign), -2 for a station
// (object2 nonzero when turning retrograde).  mode names the caller: 'a'
// aspect list, 'm' midpoint list, 'A' comparison aspects, 'M' comparison
// midpoints, 'D' daily aspects by influence, 'd' daily search, 'e' daily
// search in a progressed chart, 't' transit search, 'u' progressed transit
// search, 'T' transits by influence, 'U' progressions by influence.
void print_aspect_line(int object1, int sign1, int direction1, int aspect, int object2, int sign2,
                       int direction2, char mode);

// -1, 0 or +1: the sign of a velocity.
int direction_of(double velocity);

// The text colour of sign s's element.
int element_colour_of_sign(int sign);
