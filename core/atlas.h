// The atlas of towns: a place name ("Seattle", "Rome, IT", "Portland, OR,
// US") looked up in the data file "atlas.tsv" (made by scripts/make_atlas.py,
// found through the data-file search) for its coordinates and time zone.
#pragma once

#include <string>
#include <vector>

struct AtlasPlace {
    std::string name;      // UTF-8, as the atlas spells it
    std::string division;  // first-level division code ("WA", "07"), may be empty
    std::string country;   // ISO 3166 two-letter code
    double latitude = 0.0;   // decimal degrees, north positive
    double longitude = 0.0;  // decimal degrees, EAST positive (the atlas's sense)
    std::string zone;        // zone database name, e.g. "America/Los_Angeles"
    long population = 0;
};

enum AtlasResult {
    ATLAS_FOUND = 1,
    ATLAS_UNKNOWN = 0,     // no town of that name (and qualifiers)
    ATLAS_AMBIGUOUS = 2,   // several towns: the candidates are filled in
    ATLAS_NO_FILE = 3,     // the atlas file is missing or unreadable
};

// Looks up a place: the town name, then optionally one or two qualifiers
// after commas.  With one, it must match the country or the division code;
// with two, the division and then the country.  Names and codes compare
// with ASCII letters in any case.  Several towns of one name, division and
// country give the most populous.  Returns an AtlasResult.
int find_place(const char* query, AtlasPlace* place, std::vector<AtlasPlace>* candidates);

// "Seattle, WA, US"; the division is shown when it is written in letters
// or when `with_code` asks for it.
std::string place_label(const AtlasPlace& place, bool with_code);

// The error text for a look-up that did not find one town.
std::string place_error_text(const char* query, int result, const std::vector<AtlasPlace>& candidates);
