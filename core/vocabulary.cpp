#include "core/vocabulary.h"

// Placeholder tables until the vocabulary is transcribed.
std::array<std::string, OBJECT_COUNT> object_name;
std::array<std::string, CORE_OBJECT_COUNT> object_meaning;
std::array<int, CORE_OBJECT_COUNT> object_rules;
std::array<int, CORE_OBJECT_COUNT> object_corules;
std::array<int, CORE_OBJECT_COUNT> object_exalted;
std::array<std::string, ASPECT_LAST + 1> aspect_name;
std::array<std::string, ASPECT_LAST + 1> aspect_abbrev;
std::array<int, 13> sign_ruler;
void derive_object_colours() {}
void reset_vocabulary() {}
const std::array<const char*, 13> sign_name = {"", "Aries", "Taurus", "Gemini", "Cancer", "Leo",
    "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
const std::array<const char*, 13> month_name = {"", "January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December"};
