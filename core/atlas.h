// The atlas of places: a place name as people type it ("Seattle", "New
// York", "München", "Москва", "Rome, IT", "Portland, OR, US", "Paris,
// France") looked up in the data file "atlas.bin" (made by
// scripts/make_atlas.py from GeoNames, found through the data-file search)
// for its coordinates and time zone.
#pragma once

#include <string>
#include <vector>

struct AtlasPlace {
    std::string name;           // UTF-8, as the atlas spells it
    std::string division;       // first-level division code ("WA", "07"), may be empty
    std::string division_name;  // its name ("Washington"), empty when the atlas has none
    std::string country;        // ISO 3166 two-letter code
    std::string country_name;   // "United States", may be empty
    double latitude = 0.0;      // decimal degrees, north positive
    double longitude = 0.0;     // decimal degrees, EAST positive (the atlas's sense)
    std::string zone;           // zone database name, e.g. "America/Los_Angeles"
    long population = 0;
};

enum AtlasResult {
    ATLAS_FOUND = 1,
    ATLAS_UNKNOWN = 0,     // no place of that name (and qualifiers)
    ATLAS_AMBIGUOUS = 2,   // several places: the candidates are filled in
    ATLAS_NO_FILE = 3,     // the atlas file is missing or unreadable
};

// Looks up a place: the name, then optionally one or two qualifiers after
// commas.  With one, it must match the country (code or name) or the
// division (code or name); with two, the division and then the country.
// Names compare folded (core/text_fold.h: case, accents and punctuation
// aside); any name the atlas holds for a place finds it (other languages
// and scripts, historic names).  Several places of one name, division and
// country give the most populous.  A bare name whose largest place has at
// least ten times the people of the next is taken: the result is
// ATLAS_FOUND with the others left in `candidates` (place_taken_note tells
// the user).  Returns an AtlasResult.
int find_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates);

// "Seattle, WA, US", "Paris, Île-de-France Region, FR": the division is its
// code when that is written in letters, else its name; with `with_code` a
// place without a division name shows its code ("Rome, 07, IT").
std::string place_label(const AtlasPlace& place, bool with_code);

// The error text for a look-up that did not find one place.
std::string place_error_text(const char* query, int result, const std::vector<AtlasPlace>& candidates);

// The note for a bare name taken as its largest place, naming the others
// (`others`, as find_place left them) and how to choose one.
std::string place_taken_note(const char* query, const AtlasPlace& place, const std::vector<AtlasPlace>& others);
