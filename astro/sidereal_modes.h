// The ephemeris library's named sidereal zodiacs (Lahiri, Raman,
// Krishnamurti, the galactic-centre modes...): their names, looking one up
// by name or number, and the offset of the zodiac at a moment.
#pragma once

#include <string>

// Number of named modes; they are numbered 0..count-1 as in the library.
int sidereal_mode_count();

// The library's name of mode n ("Lahiri", "Galact. Center = 0 Sag"), or
// "" when there is no such mode.
std::string sidereal_mode_name(int mode);

// The mode whose name matches `text` (case, spaces and punctuation
// ignored: "fagan-bradley", "Lahiri", "galactcenter0sag"), or whose number
// it is ("m1" or "1" with allow_number); -1 when none.
int find_sidereal_mode(const char* text, bool allow_number);

// The zodiac offset (degrees, negative: added to a tropical longitude of
// date) of mode n at the UT Julian day: minus the library's true ayanamsa,
// which includes the nutation, so that the sidereal longitude is the
// apparent tropical longitude plus this offset.
double sidereal_mode_offset(int mode, double jd_ut);
