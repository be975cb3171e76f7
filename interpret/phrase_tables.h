// The phrase tables of the interpretation texts: meanings of signs, houses
// and aspects and the adverbs that grade an aspect by its orb.  The tables
// are mutable (the user can replace any row) and reset_phrase_tables() puts
// the built-in texts back.  Object meanings live in core/vocabulary.h
// (object_meaning, filled from INITIAL_OBJECT_MEANING).
#pragma once

#include <array>
#include <string>

#include "core/records.h"

// Orb classes: 0 below 2°30', 1 from 2°30' to below 5°, 2 from 5°.
constexpr int ORB_CLASS_COUNT = 3;

// Signs 1..12 (index 0 unused): the adjectives that follow "is", and the
// verb phrase of what the sign wants.
extern std::array<std::string, SIGN_LAST + 1> sign_adjectives;
extern std::array<std::string, SIGN_LAST + 1> sign_desire;
// Houses 1..12: completes "the area of life dealing with".
extern std::array<std::string, SIGN_LAST + 1> house_meaning;
// Aspects 1..18 (every aspect number a user text may be given for; only
// 1..11 have built-in texts).  A phrase holds one "%s" where the adverb of
// the orb class goes; a statement is a closing sentence, often empty.
extern std::array<std::string, ASPECT_LAST + 1> aspect_phrase;
extern std::array<std::string, ASPECT_LAST + 1> aspect_statement;

// Built-in texts (interpret/phrase_tables.cpp).
extern const std::array<const char*, SIGN_LAST + 1> INITIAL_SIGN_ADJECTIVES;
extern const std::array<const char*, SIGN_LAST + 1> INITIAL_SIGN_DESIRE;
extern const std::array<const char*, SIGN_LAST + 1> INITIAL_HOUSE_MEANING;
extern const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_PHRASE;
extern const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_STATEMENT;
// Adverbs by orb class and aspect; fixed (no switch replaces them).
extern const std::array<std::array<const char*, ASPECT_LAST + 1>, ORB_CLASS_COUNT>
    INITIAL_ASPECT_ADVERB;

// Orb class of an orb in minutes of arc (either sign).
int orb_class(int orb_minutes);
// The adverb of an aspect for an orb in minutes ("" outside aspects 1..11).
const char* aspect_adverb(int aspect, int orb_minutes);
// The aspect's phrase with its "%s" replaced by adverb (plain text
// replacement: the phrase is never used as a format).  A phrase without
// "%s" is returned unchanged; only the first "%s" is replaced.
std::string aspect_phrase_with(int aspect, const std::string& adverb);

// Puts the built-in texts back into the tables above.
void reset_phrase_tables();
