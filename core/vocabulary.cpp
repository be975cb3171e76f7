/*
 * Keeps the vocabulary tables that a run may change, and works out signs, dignities, genitives,
 * densities and display colours from them and from the constant tables. The strings start empty
 * and the numbers at zero, so reset_vocabulary() has to run before the first lookup.
 * derive_object_colours() stores a result built from object_rules, object_colour and the star
 * options, and resetting the tables does not redo it, so it has to run again after one of these
 * changes.
 */
#include "core/vocabulary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

// The mutable tables; reset_vocabulary() gives them their values.
std::array<std::string, OBJECT_COUNT> object_name;
std::array<std::string, CORE_OBJECT_COUNT> object_meaning;
std::array<int, 13> sign_ruler;
std::array<int, CORE_OBJECT_COUNT> object_rules;
std::array<int, CORE_OBJECT_COUNT> object_corules;
std::array<int, CORE_OBJECT_COUNT> object_exalted;
std::array<std::string, ASPECT_LAST + 1> aspect_name;
std::array<std::string, ASPECT_LAST + 1> aspect_abbrev;

namespace {

// The genitive of one word: the code letters from position pos of code
// are consumed (see constellation_genitive).
std::string genitive_word(std::string word, const std::string& code, size_t& pos) {
    // A blank picks the default rule for this word and leaves the rest of the code to the next:
    // with " is", Canis stays unchanged and Major becomes Majoris.
    if (pos < code.size() && code[pos] == ' ') {
        pos++;
    } else if (pos < code.size()) {
        if (std::isdigit(static_cast<unsigned char>(code[pos]))) {
            size_t cut = static_cast<size_t>(code[pos] - '0');
            // The cap keeps the unsigned subtraction from wrapping when the digit exceeds the
            // length of the word.
            word.erase(word.size() - std::min(cut, word.size()));
            pos++;
        }
        // The letters end at the next digit, which opens the code of the second word, so pos is
        // left standing on it.
        while (pos < code.size() && !std::isdigit(static_cast<unsigned char>(code[pos])))
            word += code[pos++];
        return word;
    }
    // The default rule of Latin first and second declension endings.
    size_t n = word.size();
    if (n >= 1 && word[n - 1] == 'a') {
        word += 'e';
    } else if (n >= 2 && (word.compare(n - 2, 2, "us") == 0 || word.compare(n - 2, 2, "um") == 0)) {
        word.replace(n - 2, 2, "i");
    } else if (n >= 1 && word[n - 1] == 'x') {
        word.replace(n - 1, 1, "cis");
    }
    return word;
}

}  // namespace

bool object_listed(int object) {
    if (object < 0 || object > OBJECT_LAST) return false;
    return !restrict[object] && object != settings.center_object;
}

double longitude_in_circle(double longitude) {
    if (!std::isfinite(longitude)) return 0.0;
    double x = std::fmod(longitude, 360.0);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
    if (x < 0.0) x += 360.0;
    // A value just below 0 lands on 360 itself: it is 0 Aries, as printed.
    if (x >= 360.0) x = 0.0;
    return x;
}

int sign_of_longitude(double longitude) {
    // The longitude is below 360, so the result never passes 12: 359.9 gives 359 / 30 + 1 = 12.
    return static_cast<int>(longitude_in_circle(longitude)) / 30 + 1;
}

void set_sign_ruler(int sign, int object) {
    if (sign >= 1 && sign <= SIGN_LAST) sign_ruler[sign] = object;
    if (is_core_object(object) && sign >= 0 && sign <= SIGN_LAST) object_rules[object] = sign;
}

const StarEntry& star_of_object(int object) {
    // Static, so that the reference returned for an object that is no star stays valid after the
    // call.
    static const StarEntry none = {"", "", 9.99};
    if (!is_star(object)) return none;
    return star_table[object - OBJ_STAR_FIRST];
}

double planet_density(int object) {
    if (object < OBJ_EARTH || object > OBJ_PLUTO) return 0.0;
    const PlanetData& p = planet_data[object];
    double radius_m = p.diameter * 500.0;
    // The mass factor is in units of 1000 kg, which turns kg/m^3 into g/cm^3: Earth gives about
    // 5.50.
    return p.mass * 5.974E21 / (4.1887902047863905 * radius_m * radius_m * radius_m);
}

char dignity_letter(int object, int sign) {
    if (!is_core_object(object)) return ' ';
    int s = wrap_sign(sign);
    int opposite = wrap_sign(s + 6);
    int rules = object_rules[object];
    int corules = object_corules[object];
    int exalted = object_exalted[object];
    // The first match wins, so rulership goes before exaltation. The Sun, with ruled sign 5 and
    // exaltation 1, gives R in sign 5, F in 11, e in 1 and d in 7. A table entry of 0 matches
    // nothing, as both signs lie in 1..12.
    if (s == rules || s == corules) return 'R';
    if (opposite == rules || opposite == corules) return 'F';
    if (s == exalted) return 'e';
    if (opposite == exalted) return 'd';
    return '-';
}

std::string constellation_genitive(int index) {
    if (index < 1 || index > CONSTELLATION_COUNT) return "";
    const ConstellationEntry& c = constellation_table[index];
    std::string name = c.name;
    std::string code = c.genitive;
    size_t pos = 0;
    size_t space = name.find(' ');
    if (!code.empty() && code[0] == '!') {
        pos = 1;
        return genitive_word(name.substr(0, space), code, pos);
    }
    if (space == std::string::npos) return genitive_word(name, code, pos);
    // The two calls must stay in this order, because pos carries the place reached in the code
    // from one to the other.
    std::string first = genitive_word(name.substr(0, space), code, pos);
    std::string second = genitive_word(name.substr(space + 1), code, pos);
    return first + " " + second;
}

int star_colour_for_magnitude(double magnitude) {
    if (magnitude < 1.0) return settings.star_colour_bright;
    if (magnitude < 2.0) return settings.star_colour_medium;
    return settings.star_colour_faint;
}

void derive_object_colours() {
    // The element of a ruled sign; a sign of 0 (no rulership) wraps to 12.
    auto ruled_element = [](int object) { return sign_element(wrap_sign(object_rules[object])); };
    // Set directly, since Earth's initial ruled sign of 0 would wrap to 12 and give water.
    object_display_colour[OBJ_EARTH] = element_colours[1];
    for (int i = OBJ_SUN; i <= OBJ_PLUTO; i++) object_display_colour[i] = element_colours[ruled_element(i)];
    for (int i = OBJ_CHIRON; i <= OBJ_VESTA; i++) object_display_colour[i] = main_colours[8];
    for (int i = OBJ_NODE; i <= OBJ_EAST_POINT; i++) object_display_colour[i] = main_colours[6];
    for (int i = OBJ_ASCENDANT; i <= OBJ_CUSP_LAST; i++)
        object_display_colour[i] = element_colours[sign_element(i - OBJ_ASCENDANT + 1)];
    for (int i = OBJ_URANIAN_FIRST; i <= OBJ_URANIAN_LAST; i++) object_display_colour[i] = rainbow_colours[7];
    // Runs after the derived colours so that a nonzero entry replaces them; 0 keeps them.
    for (int i = 0; i < CORE_OBJECT_COUNT; i++)
        if (object_colour[i] != 0) object_display_colour[i] = object_colour[i];
    for (int i = OBJ_STAR_FIRST; i <= OBJ_STAR_LAST; i++)
        object_display_colour[i] = star_colour_for_magnitude(star_of_object(i).magnitude);
}

void reset_vocabulary() {
    // Only what a run changed is written back, so that a reset between two
    // requests leaves the tables untouched for code reading them meanwhile.
    auto restore = [](auto& value, const auto& initial) {
        if (value != initial) value = initial;
    };
    for (int i = 0; i < OBJECT_COUNT; i++) restore(object_name[i], INITIAL_OBJECT_NAME[i]);
    for (int i = 0; i < CORE_OBJECT_COUNT; i++) restore(object_meaning[i], INITIAL_OBJECT_MEANING[i]);
    // The number arrays are compared and written whole, so one changed entry rewrites its array.
    restore(sign_ruler, INITIAL_SIGN_RULER);
    restore(object_rules, INITIAL_OBJECT_RULES);
    restore(object_corules, INITIAL_OBJECT_CORULES);
    restore(object_exalted, INITIAL_OBJECT_EXALTED);
    for (int i = 0; i <= ASPECT_LAST; i++) {
        restore(aspect_name[i], INITIAL_ASPECT_NAME[i]);
        restore(aspect_abbrev[i], INITIAL_ASPECT_ABBREV[i]);
    }
}
