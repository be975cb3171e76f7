/*
 * Turns positions, aspects, midpoints and events into English paragraphs, joined from phrase
 * tables indexed by object, sign, house and aspect. Most public functions pass their arguments to
 * a shared paragraph builder, with a flag that picks the wording for one chart or for two. A
 * builder first returns silently on arguments it has no text for, then sets the colour, sends
 * sentence fragments to print_wrapped and closes with end_paragraph. Because sentences are built
 * from fragments, the order of the print calls is the grammar of the text. Positions come from the
 * shared chart_positions, while aspects and midpoints arrive as arguments.
 */
#include "interpret/interpretation.h"

#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/phrase_tables.h"
#include "astro/records_adapter.h"

namespace {

// Aspects above this number get no paragraph, and print_meanings stops its list here too.
constexpr int INTERPRETED_ASPECT_LAST = 11;
constexpr const char* BACKWARD_MANNER = "an independent, backward, introverted";

// Objects whose meanings the aspect and midpoint paragraphs use.
bool interpretable_object(int object) {
    return is_core_object(object) && !is_cusp_object(object);
}

bool aspect_interpreted(int aspect) {
    return aspect >= 1 && aspect <= INTERPRETED_ASPECT_LAST;
}

// The fallback is worded by the caller to fit its place in the sentence, such as "This person" at
// the start and "the person" further in.
std::string name_or(const ChartInfo& chart, const char* fallback) {
    return chart.name.empty() ? std::string(fallback) : chart.name;
}

std::string person_possessive(const std::string& person) {
    return person + "'s";
}

// True in the first 10 degrees of the sign.
bool early_in_sign(double longitude) {
    // The longitude is brought into the circle first, so that subtracting the start of its sign
    // leaves the degrees within the sign. For example, 95 is 5 degrees into sign 4 and counts as
    // early, while 100 is exactly 10 degrees in and does not.
    double x = longitude_in_circle(longitude);
    return x - 30.0 * (sign_of_longitude(x) - 1) < 10.0;
}

// "is [very] <adjectives>, and <desire>.": the nature of the sign the
// longitude stands in, "very" in its first 10 degrees.
void print_sign_nature(double longitude) {
    const int sign = sign_of_longitude(longitude);
    print_wrapped("is");
    if (early_in_sign(longitude)) print_wrapped("very");
    print_wrapped(sign_adjectives[sign] + ", and");
    print_wrapped(sign_desire[sign] + ".");
}

// Houses run in the same cycle of twelve as signs, so the sign wrap serves for them too. The
// result is used as an index into house_meaning and ordinal_suffix.
int house_number(int house) {
    return wrap_sign(house);
}

// Object name with the prefix or suffix it takes in prose.
std::string object_label(int object) {
    std::string label;
    if (object == OBJ_NODE) label = "North ";
    if (object == OBJ_FORTUNE) label = "Part of ";
    label += object_name[object];
    if (object == OBJ_PALLAS) label += " Athena";
    return label;
}

// n is used directly as an index into ordinal_suffix, so it must lie within that table; the
// callers here pass house numbers.
std::string ordinal(int n) {
    return std::to_string(n) + ordinal_suffix[n];
}

// The flush comes first, so that words still held for wrapping are written before the paragraph's
// colour is given up. Each paragraph has to end here, or its last words could run into the next
// one.
void end_paragraph() {
    flush_wrapped();
    set_text_colour(-1);
}

// In synastry the object is described as the second person's, and the area of life it touches as
// the first person's. Both forms read the object from chart_positions.
void position_paragraph(int object, bool synastry) {
    if (object < OBJ_SUN || object > OBJ_URANIAN_LAST || is_cusp_object(object)) return;
    const double longitude = chart_positions.longitude[object];
    // Only a negative velocity counts as retrograde; a velocity of exactly zero is treated as
    // direct.
    const bool retrograde = chart_positions.velocity[object] < 0.0;
    const int sign = sign_of_longitude(longitude);
    const int house = house_number(chart_positions.house[object]);
    const std::string first_person = name_or(chart_main, synastry ? "Person1" : "This person");
    const std::string second_person = name_or(chart_slot2, "Person2");

    set_text_colour(object_display_colour[object]);
    std::string heading = std::string(retrograde ? "Retrograde " : "") + object_label(object) +
                          " in " + sign_name[sign];
    if (synastry) heading += ",";
    print_wrapped(heading);
    print_wrapped((synastry ? "in their " : "and ") + ordinal(house) + " House:");
    print_wrapped(person_possessive(synastry ? second_person : first_person));
    print_wrapped(object_meaning[object]);
    print_sign_nature(longitude);

    // The lunar node normally moves backward, so its retrograde motion says nothing special. The
    // heading still calls it retrograde, but the sentence about manner is left out.
    const bool backward = retrograde && object != OBJ_NODE;
    if (!synastry) {
        print_wrapped("Most often this manifests");
        // With this fragment the sentence reads "Most often this manifests in an independent,
        // backward, introverted manner, and in the area of life dealing with ..."; without it, the
        // two outer parts join directly.
        if (backward) print_wrapped(std::string("in ") + BACKWARD_MANNER + " manner, and");
        print_wrapped("in the area of life dealing with");
        print_wrapped(house_meaning[house] + ".");
    } else {
        print_wrapped("This");
        if (backward)
            print_wrapped(std::string("manifests in ") + BACKWARD_MANNER + " manner, and");
        print_wrapped("affects " + first_person + " in the area of life dealing with " +
                      house_meaning[house] + ".");
    }

    // The letters are case-sensitive: 'R' and 'F' speak of how large a part the placement plays,
    // 'e' and 'd' of how easily it works. Any other letter adds no sentence.
    switch (dignity_letter(object, sign)) {
        case 'R':
            print_wrapped(synastry ? "This is a major aspect of " +
                                         person_possessive(second_person) + " psyche!"
                                   : std::string("This is a major aspect of their psyche!"));
            break;
        case 'F':
            print_wrapped(synastry
                              ? "(This bit plays only a minor part in " +
                                    person_possessive(second_person) + " psyche.)"
                              : std::string("(This bit plays only a minor part in their psyche.)"));
            break;
        case 'e':
            print_wrapped(
                synastry ? first_person + " is affected harmoniously in this way."
                         : std::string("It is easy for them to express this part of themself."));
            break;
        case 'd':
            print_wrapped(
                synastry
                    ? first_person + " is affected discordantly in this way."
                    : std::string("It is difficult for them to express this part of themself."));
            break;
        default:
            break;
    }
    end_paragraph();
}

// Restrictions and the central object are tested in this loop and not in position_paragraph, so a
// call for a single object prints it even when it is restricted.
void position_paragraphs(bool synastry) {
    print_char('\n');
    for (int object = OBJ_SUN; object <= OBJ_URANIAN_LAST; object++) {
        // The central object has no position of its own in the chart.
        if (restrict[object] || is_cusp_object(object) || object == settings.center_object)
            continue;
        position_paragraph(object, synastry);
    }
}

// The order of a and b matters: a is worded as the main chart's part and b as the part it acts on,
// which belongs to the second person in a comparison. A grid cell with aspect code 0 is dropped by
// the first test.
void aspect_paragraph(int a, int aspect, int orb_minutes, int b, bool comparison) {
    if (!interpretable_object(a) || !interpretable_object(b) || !aspect_interpreted(aspect)) return;
    const std::string person =
        comparison ? name_or(chart_main, "Person1") : name_or(chart_main, "the person");

    set_text_colour(aspect_colours[aspect]);
    print_wrapped(object_name[a] + " " + aspect_name[aspect] + " " + object_name[b] + ": " +
                  person_possessive(person));
    print_wrapped(object_meaning[a]);
    // The orb affects the text only here, through the adverb chosen for it.
    print_wrapped(aspect_phrase_with(aspect, aspect_adverb(aspect, orb_minutes)));
    if (comparison)
        print_wrapped(person_possessive(name_or(chart_slot2, "Person2")) + " " + object_meaning[b] +
                      ".");
    else
        print_wrapped("their " + object_meaning[b] + ".");
    // An aspect without a statement is skipped, as otherwise a lone full stop would be printed.
    if (!aspect_statement[aspect].empty()) {
        if (comparison && aspect == 1)
            print_wrapped("These parts affect each other prominently.");
        else
            print_wrapped(aspect_statement[aspect] + ".");
    }
    end_paragraph();
}

// The house is used only for a single chart. A comparison ends after the sign's nature, unless the
// midpoint moves backward.
void midpoint_paragraph(int a, int b, double midpoint_longitude, int house, double velocity_sum,
                        bool comparison) {
    if (!interpretable_object(a) || !interpretable_object(b)) return;
    const int sign = sign_of_longitude(midpoint_longitude);
    const std::string person =
        comparison ? name_or(chart_main, "Person1") : name_or(chart_main, "the person");

    set_text_colour(element_colours[sign_element(sign)]);
    print_wrapped(object_name[a] + " midpoint " + object_name[b] + " in " + sign_name[sign] +
                  ": The merging of " + person_possessive(person));
    print_wrapped(object_meaning[a]);
    print_wrapped(comparison ? "with " + person_possessive(name_or(chart_slot2, "Person2"))
                             : std::string("with their"));
    print_wrapped(object_meaning[b]);
    print_sign_nature(midpoint_longitude);

    // The midpoint moves at half the sum of the two velocities, so the sign of the sum gives its
    // direction. Velocities of 1.0 and -0.3 sum to 0.7 and count as forward, while 0.2 and -0.5
    // sum to -0.3 and count as backward. Pairs with the node never get the backward wording.
    const bool backward = velocity_sum < 0.0 && a != OBJ_NODE && b != OBJ_NODE;
    if (!comparison) {
        print_wrapped("Most often this manifests in");
        if (backward) print_wrapped(std::string(BACKWARD_MANNER) + " manner, and");
        print_wrapped("the area of life dealing with");
        print_wrapped(house_meaning[house_number(house)] + ".");
    } else if (backward) {
        print_wrapped("Most often this manifests in");
        print_wrapped(std::string(BACKWARD_MANNER) + " manner.");
    }
    end_paragraph();
}

}  // namespace

void interpret_position(int object) {
    position_paragraph(object, false);
}

void interpret_positions() {
    position_paragraphs(false);
}

void interpret_synastry_position(int object) {
    position_paragraph(object, true);
}

void interpret_synastry_positions() {
    position_paragraphs(true);
}

void interpret_aspect(int a, int aspect, int orb_minutes, int b) {
    aspect_paragraph(a, aspect, orb_minutes, b, false);
}

void interpret_comparison_aspect(int a, int aspect, int orb_minutes, int b) {
    aspect_paragraph(a, aspect, orb_minutes, b, true);
}

void interpret_midpoint(int a, int b, double midpoint_longitude, int house) {
    // midpoint_paragraph makes the same test, but the velocities are looked up while its arguments
    // are evaluated, so the objects must be checked before the call.
    if (!interpretable_object(a) || !interpretable_object(b)) return;
    midpoint_paragraph(a, b, midpoint_longitude, house,
                       chart_positions.velocity[a] + chart_positions.velocity[b], false);
}

void interpret_comparison_midpoint(int a, const ChartPositions& first, int b,
                                   const ChartPositions& second, double midpoint_longitude) {
    if (!interpretable_object(a) || !interpretable_object(b)) return;
    // The house argument of 1 only fills the parameter, as the comparison wording prints no house.
    // Each velocity comes from the chart its object belongs to.
    midpoint_paragraph(a, b, midpoint_longitude, 1, first.velocity[a] + second.velocity[b], true);
}

// The kind decides what object2 means: for 1 to 11 it is the other object of that aspect, for -1
// the sign number, and for -2 a flag that is nonzero for backward motion. Any other kind prints
// nothing.
void interpret_event(int object, int kind, int object2) {
    if (object < 0 || object > OBJ_URANIAN_LAST || object_meaning[object].empty()) return;
    // The colour is chosen while the arguments are checked, so a rejected event returns before the
    // text colour is touched.
    int colour;
    if (aspect_interpreted(kind)) {
        if (object2 < 0 || object2 > OBJ_URANIAN_LAST || object_meaning[object2].empty()) return;
        colour = aspect_colours[kind];
    } else if (kind == -1) {
        if (object2 < 1 || object2 > SIGN_LAST) return;
        colour = element_colours[sign_element(object2)];
    } else if (kind == -2) {
        colour = object_display_colour[object];
    } else {
        return;
    }

    set_text_colour(colour);
    print_wrapped("Energy representing");
    print_wrapped(object_meaning[object]);
    // A positive kind is an aspect from 1 to 11 by now, so it can index the aspect tables; the
    // final else is left with the sign case, -1.
    if (kind > 0) {
        print_wrapped(aspect_phrase_with(kind, ""));
        print_wrapped("energies of " + object_meaning[object2] + ".");
        if (!aspect_statement[kind].empty())
            print_wrapped(kind == 1 ? std::string("They will affect each other prominently.")
                                    : aspect_statement[kind] + ".");
    } else if (kind == -2) {
        print_wrapped("will tend to manifest in");
        print_wrapped(object2 ? BACKWARD_MANNER : "the standard, direct, open");
        print_wrapped("manner.");
    } else {
        print_wrapped("will be " + sign_adjectives[object2] + ",");
        print_wrapped("and it " + sign_desire[object2] + ".");
    }
    end_paragraph();
}

// The transiting object acts on the natal one, so swapping the two changes the sentence. No orb is
// passed, and the aspect phrase therefore takes an empty adverb.
void interpret_transit(int transiting, int aspect, int natal) {
    if (transiting < 0 || transiting > OBJ_EAST_POINT || natal < 0 || natal > OBJ_EAST_POINT ||
        !aspect_interpreted(aspect))
        return;
    const std::string person = name_or(chart_main, "the person");

    set_text_colour(aspect_colours[aspect]);
    print_wrapped("Energy representing");
    print_wrapped(object_meaning[transiting]);
    print_wrapped(aspect_phrase_with(aspect, ""));
    // When an object meets its own natal place, this wording avoids repeating the meaning just
    // printed.
    if (transiting == natal)
        print_wrapped("the same aspect inside " + person_possessive(person) + " makeup.");
    else
        print_wrapped(person_possessive(person) + " " + object_meaning[natal] + ".");
    if (!aspect_statement[aspect].empty())
        print_wrapped(aspect == 1
                          ? std::string("This part of their psyche will be strongly influenced.")
                          : aspect_statement[aspect] + ".");
    end_paragraph();
}

void print_meanings() {
    print_text("Signs of the zodiac represent psychological characteristics.\n\n");
    for (int sign = 1; sign <= SIGN_LAST; sign++) {
        set_text_colour(element_colours[sign_element(sign)]);
        print_wrapped(std::string(sign_name[sign]) + " is");
        print_wrapped(sign_adjectives[sign] + ", and");
        print_wrapped(sign_desire[sign] + ".");
        end_paragraph();
    }

    print_text("\nHouses represent different areas within one's life.\n\n");
    for (int house = 1; house <= SIGN_LAST; house++) {
        // Houses take the element colours in a cycle of four: houses 1, 5 and 9 give index 0, and
        // house 6 gives index 1.
        set_text_colour(element_colours[(house - 1) % 4]);
        print_wrapped("The " + ordinal(house) + " House is the area of life dealing with");
        print_wrapped(house_meaning[house] + ".");
        end_paragraph();
    }

    print_text("\nPlanets represent various parts of one's mind or self.\n\n");
    for (int object = OBJ_SUN; object <= OBJ_URANIAN_LAST; object++) {
        // The central object is not skipped here, unlike in position_paragraphs, because a general
        // meaning needs no position in the chart.
        if (restrict[object] || is_cusp_object(object)) continue;
        set_text_colour(object_display_colour[object]);
        // Lilith takes the article only as the computed point, when the
        // library's apogee is not in use.
        bool article =
            object == OBJ_SUN || object == OBJ_MOON ||
            (object >= OBJ_NODE && object <= OBJ_EAST_POINT &&
             (object != OBJ_LILITH || !settings.use_ephemeris || settings.center_object != 0));
        if (article) print_wrapped("The");
        print_wrapped(object_label(object) + " represents one's");
        print_wrapped(object_meaning[object] + ".");
        end_paragraph();
    }

    print_text("\nAspects are different relationships between planets.\n\n");
    // The smaller of the two limits applies: an aspect_count of 5 lists aspects 1 to 5, and one of
    // 18 stops at 11.
    int last = settings.aspect_count < INTERPRETED_ASPECT_LAST ? settings.aspect_count
                                                               : INTERPRETED_ASPECT_LAST;
    for (int aspect = 1; aspect <= last; aspect++) {
        set_text_colour(aspect_colours[aspect]);
        print_wrapped("When planets are " + aspect_name[aspect] + ", one");
        // The phrase stands between "one" and "another", so aspect_phrase_with has to supply the
        // verb of the sentence.
        print_wrapped(aspect_phrase_with(aspect, ""));
        print_wrapped("another.");
        if (!aspect_statement[aspect].empty()) print_wrapped(aspect_statement[aspect] + ".");
        end_paragraph();
    }
}
