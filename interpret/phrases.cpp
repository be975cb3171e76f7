/*
 * Holds the replaceable phrase tables and grades an aspect by its orb: orb_class picks the row of
 * adverbs, and aspect_phrase_with puts the adverb into the aspect's phrase. The tables are empty
 * strings until reset_phrase_tables has run.
 */
#include <cstdlib>

#include "interpret/phrase_tables.h"

std::array<std::string, SIGN_LAST + 1> sign_adjectives;
std::array<std::string, SIGN_LAST + 1> sign_desire;
std::array<std::string, SIGN_LAST + 1> house_meaning;
std::array<std::string, ASPECT_LAST + 1> aspect_phrase;
std::array<std::string, ASPECT_LAST + 1> aspect_statement;

int orb_class(int orb_minutes) {
    // 150 minutes is 2°30'; the class is capped at 2.
    long magnitude = std::labs(static_cast<long>(orb_minutes));
    // Whole steps of 150 minutes: 149 gives 0, -170 gives 1, 300 gives 2, and 900 gives 6, which
    // is capped to 2.
    long c = magnitude / 150;
    return c > 2 ? 2 : static_cast<int>(c);
}

const char* aspect_adverb(int aspect, int orb_minutes) {
    if (aspect < 1 || aspect > ASPECT_LAST) return "";
    return INITIAL_ASPECT_ADVERB[orb_class(orb_minutes)][aspect];
}

std::string aspect_phrase_with(int aspect, const std::string& adverb) {
    if (aspect < 1 || aspect > ASPECT_LAST) return "";
    // Works on a copy, so the table keeps its marker for the next call.
    std::string phrase = aspect_phrase[aspect];
    size_t at = phrase.find("%s");
    if (at != std::string::npos) phrase.replace(at, 2, adverb);
    return phrase;
}

void reset_phrase_tables() {
    for (int i = 0; i <= SIGN_LAST; i++) {
        sign_adjectives[i] = INITIAL_SIGN_ADJECTIVES[i];
        sign_desire[i] = INITIAL_SIGN_DESIRE[i];
        house_meaning[i] = INITIAL_HOUSE_MEANING[i];
    }
    for (int i = 0; i <= ASPECT_LAST; i++) {
        aspect_phrase[i] = INITIAL_ASPECT_PHRASE[i];
        aspect_statement[i] = INITIAL_ASPECT_STATEMENT[i];
    }
}
