// Built-in texts of the interpretation phrase tables.  The C++ table is the
// source: no generator stands behind it, so a text is corrected here.
#include "interpret/phrase_tables.h"

// Rows are found by position, so a row put in or taken out shifts the texts of every sign after
// it. A row missing at the end would be a null pointer, and reset_phrase_tables assigns each row
// to a std::string, which must not be given null. The same holds for the other tables copied
// there.
const std::array<const char*, SIGN_LAST + 1> INITIAL_SIGN_ADJECTIVES = {
    "",  // 0
    "forceful, energetic, direct, courageous",  // 1
    "practical, often skeptical and stubborn",  // 2
    "inquisitive, witty, perceptive, adaptable",  // 3
    "introspective, emotional, protective",  // 4
    "proud, gregarious, dramatic, dignified",  // 5
    "analytical, critical, modest, helpful",  // 6
    "affectionate, tolerant, often indecisive, appreciates beauty",  // 7
    "penetrating, suspicious, introspective",  // 8
    "jovial, open minded, loves freedom",  // 9
    "industrious, practical, disciplined",  // 10
    "progressive, erratic, revolutionary, idealistic, humanitarian, inventive",  // 11
    "imaginative, other worldly, impressionable",  // 12
};

// Each row starts with a verb in the third person and has no subject, capital or full stop,
// because it is a piece of a longer sentence. A replacement text needs the same form.
const std::array<const char*, SIGN_LAST + 1> INITIAL_SIGN_DESIRE = {
    "",  // 0
    "seeks adventure and challenge",  // 1
    "loves serenity and inner peace",  // 2
    "seeks out information",  // 3
    "wants inner and outer security",  // 4
    "desires self expression",  // 5
    "works toward perfection",  // 6
    "seeks balance, relationship, and calmness",  // 7
    "desires to transform and remove outer masks",  // 8
    "seeks meaning and new experience",  // 9
    "works for solitude and personal integrity",  // 10
    "desires individuality",  // 11
    "seeks transcendence of self",  // 12
};

// Rows are noun phrases, so that row 7 gives "the area of life dealing with personal relationships
// and intimacy". The array has the size of the sign tables, one house to each sign number, and
// reset_phrase_tables copies all three in one loop.
const std::array<const char*, SIGN_LAST + 1> INITIAL_HOUSE_MEANING = {
    "",  // 0
    "establishment of personal identity",  // 1
    "self image, self worth, and material security",  // 2
    "communicating to and receiving from the environment",  // 3
    "imagination, fantasies, inner feelings, and domestic life",  // 4
    "finding joy, pleasure, and creative expression",  // 5
    "work and feeling talented and useful",  // 6
    "personal relationships and intimacy",  // 7
    "sex, death, the occult, and other hard to grasp topics",  // 8
    "changes, exploration, and the breaking of routine",  // 9
    "career, social stature, and destiny",  // 10
    "the future, life goals, and association with friends and groups",  // 11
    "things that disrupt or cause disassociation with the personality",  // 12
};

// The marker stands directly against the next word because the adverb brings its own trailing
// space. Aspect 3 with "irreconcilably " becomes "is irreconcilably in conflict with", and with an
// empty adverb "is in conflict with", without a double space. Keep one marker per row: a second
// one would stay in the text as it is.
const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_PHRASE = {
    "",  // 0
    "is %sconnected and fused together with",  // 1
    "%sopposes and creates tension with",  // 2
    "is %sin conflict with",  // 3
    "is %sin harmony with",  // 4
    "has %sopportunity for growth, exchange, and harmony in relation with",  // 5
    "is %sdifferent from",  // 6
    "%sgets new perspectives in relation with",  // 7
    "%screates internal friction with",  // 8
    "%screates internal agitation with",  // 9
    "%screatively relates externally with",  // 10
    "%screatively relates internally with",  // 11
    "",  // 12
    "",  // 13
    "",  // 14
    "",  // 15
    "",  // 16
    "",  // 17
    "",  // 18
};

// Only aspects 1, 2, 3 and 6 have a closing sentence. The rows carry no full stop, and an empty
// row means that there is nothing to add.
const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_STATEMENT = {
    "",  // 0
    "Both parts are prominent in their psyche",  // 1
    "Balance is needed",  // 2
    "Adaptation is required by both sides",  // 3
    "",  // 4
    "",  // 5
    "They can often relate in a discordant way",  // 6
    "",  // 7
    "",  // 8
    "",  // 9
    "",  // 10
    "",  // 11
    "",  // 12
    "",  // 13
    "",  // 14
    "",  // 15
    "",  // 16
    "",  // 17
    "",  // 18
};

// The first index is the result of orb_class, the second the aspect. Class 0 is the closest and
// strengthens the phrase, class 1 leaves it plain and class 2 weakens it. Every word ends in a
// space, as the phrases expect. Aspect 5 needs "much " or "some " because a noun follows its
// marker: an orb of 100 minutes gives "has much opportunity for growth", one of 310 minutes "has
// some opportunity for growth".
const std::array<std::array<const char*, ASPECT_LAST + 1>, ORB_CLASS_COUNT> INITIAL_ASPECT_ADVERB = {{
    {{  // orb class 0
        "",  // 0
        "always ",  // 1
        "always ",  // 2
        "irreconcilably ",  // 3
        "always ",  // 4
        "much ",  // 5
        "completely ",  // 6
        "often ",  // 7
        "often ",  // 8
        "often ",  // 9
        "often ",  // 10
        "often ",  // 11
        "",  // 12
        "",  // 13
        "",  // 14
        "",  // 15
        "",  // 16
        "",  // 17
        "",  // 18
    }},
    {{  // orb class 1
        "",  // 0
        "",  // 1
        "",  // 2
        "",  // 3
        "",  // 4
        "",  // 5
        "",  // 6
        "",  // 7
        "",  // 8
        "",  // 9
        "",  // 10
        "",  // 11
        "",  // 12
        "",  // 13
        "",  // 14
        "",  // 15
        "",  // 16
        "",  // 17
        "",  // 18
    }},
    {{  // orb class 2
        "",  // 0
        "somewhat ",  // 1
        "somewhat ",  // 2
        "somewhat ",  // 3
        "somewhat ",  // 4
        "some ",  // 5
        "somewhat ",  // 6
        "sometimes ",  // 7
        "sometimes ",  // 8
        "sometimes ",  // 9
        "sometimes ",  // 10
        "sometimes ",  // 11
        "",  // 12
        "",  // 13
        "",  // 14
        "",  // 15
        "",  // 16
        "",  // 17
        "",  // 18
    }},
}};
