/*
 * Runs each interpretation printer with its output captured and compares the text, covering
 * wording, wrapping, colours and the cases that print nothing. Long paragraphs are mostly compared
 * with their wrapping undone, while the narrow 40-column cases spell out the line breaks
 * themselves. The fixture resets the program and lays out a small chart by hand before a test
 * starts. The tests steer the printers through shared globals such as settings, restrict, the
 * chart names and the phrase tables, so a value set halfway through a test still holds for the
 * statements after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "interpret/phrase_tables.h"
#include "output_capture.h"

namespace {

// The order matters: out has to exist before print() runs and be read before it is destroyed.
// Taking a std::function lets callers pass a plain function such as interpret_positions or a
// lambda with its arguments filled in.
std::string capture(const std::function<void()>& print) {
    OutputCapture out;
    print();
    return out.text();
}

// Undoes word wrapping at spaces: joins continuation lines back into the
// paragraph they came from.  Paragraphs come back one per line.
std::string unwrap(std::string text) {
    std::string joined;
    for (size_t i = 0; i < text.size(); i++) {
        // At a final newline i + 1 equals text.size(), which compare() accepts as an empty range,
        // so the test is false and nothing is thrown.
        if (text[i] == '\n' && text.compare(i + 1, 2, "  ") == 0) {
            joined += ' ';
            // Skips the two indent spaces, and the loop's own i++ skips the newline. For "a\n  b"
            // the newline at 1 becomes one space, i goes to 3 and then 4, and the result is "a b".
            i += 2;
        } else {
            joined += text[i];
        }
    }
    return joined;
}

// Blank lines in the middle are kept as empty strings, but a closing newline does not add one:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Keeps a last line that has no newline; without this its length would go unchecked.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Every line is shorter than columns, and each cut line is full: the first
// word of its continuation would not have fitted on it.
void expect_lines_shorter_than(const std::string& text, int columns) {
    std::vector<std::string> lines = lines_of(text);
    for (size_t i = 0; i < lines.size(); i++) {
        EXPECT_LT(static_cast<int>(lines[i].size()), columns) << "line: " << lines[i];
        // rfind with position 0 can match only at the start, so this is a starts-with test. Two
        // leading spaces mark a continuation, the same rule that unwrap relies on; an unindented
        // next line starts a new paragraph, and the line before it may be short.
        if (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0) {
            std::string next = lines[i + 1].substr(2);
            size_t word = next.find(' ');
            // A continuation holding a single word has no space, so the whole rest counts as the
            // word.
            if (word == std::string::npos) word = next.size();
            // The sum is the length this line would have had with the next word and a joining
            // space left on it. At 40 columns "  House: This person's karmic goals," is 36 long
            // and the next word is "and", giving 36 + 1 + 3 = 40.
            EXPECT_GE(static_cast<int>(lines[i].size() + 1 + word), columns - 1)
                << "line: " << lines[i];
        }
    }
}

// Writes straight into the global chart that the position printers read, with no casting involved.
// Longitude is in degrees at 30 to a sign, so 95 is 5 degrees of Cancer, and a velocity below zero
// gives the heading its "Retrograde".
void place(int object, double longitude, int house, double velocity) {
    chart_positions.longitude[object] = longitude;
    chart_positions.house[object] = house;
    chart_positions.velocity[object] = velocity;
}

// GoogleTest builds a new fixture and calls SetUp for each test, so the tests do not depend on the
// order they run in as long as reset_all restores what they change. A test that alters a global
// that reset_all leaves alone would have to put it back itself.
class Interpretation : public ::testing::Test {
   protected:
    // Sign and house numbers match in each placement, 95 degrees being sign 4 and house 4, but
    // neither is derived from the other here. Moving an object therefore means changing both,
    // along with the texts expected for it.
    void SetUp() override {
        reset_all();
        // The first four placements meet the traditional dignities, and each brings its own
        // closing sentence: the Sun exalted in Aries is "easy" to express, the Moon ruling Cancer
        // is "a major aspect", Venus in fall in Virgo is "difficult", and Mars in detriment in
        // Libra plays "only a minor part". The first two also get "very" before the sign's
        // adjectives.
        place(OBJ_SUN, 5.0, 1, 0.017);
        place(OBJ_MOON, 95.0, 4, 0.2);
        place(4, 160.0, 6, 0.02);           // Venus at exactly 10 Virgo
        place(5, 200.0, 7, -0.03);          // Mars retrograde in Libra
        place(7, 100.0, 4, 0.001);          // Saturn
        place(13, 45.0, 2, 0.003);          // Pallas
        // Moving backward earns the Node the word "Retrograde" in its heading, but not the
        // "independent, backward" clause that Mars gets.
        place(OBJ_NODE, 100.0, 4, -0.001);  // retrograde Node in Cancer
        place(OBJ_ASCENDANT, 10.0, 1, 6.28);
    }
};

// Worked out by hand: the sentence from the phrase tables, cut at the last
// space within 79 characters, continuation lines indented by two spaces.
TEST_F(Interpretation, PositionParagraphAt80ColumnsMatchesHandWrapping) {
    // No width is set here, so the result also rests on the one reset_all leaves. The first line
    // is exactly 79 characters long, which is why "of" moves down to the next.
    EXPECT_EQ(capture([] { interpret_position(OBJ_SUN); }),
              "Sun in Aries and 1st House: This person's spirit, ego, image of self, and sense\n"
              "  of aliveness is very forceful, energetic, direct, courageous, and seeks\n"
              "  adventure and challenge. Most often this manifests in the area of life\n"
              "  dealing with establishment of personal identity. It is easy for them to\n"
              "  express this part of themself.\n");
}

// Worked out by hand at 40 columns: lines hold at most 39 characters.
TEST_F(Interpretation, AspectParagraphAt40ColumnsMatchesHandWrapping) {
    // The width is read while printing, so it has to be set before capture() runs the printer.
    settings.text_columns = 40;
    // The arguments are first object, aspect, orb and second object, so this is the Sun, Square
    // and Mars. An orb of -100 falls in the closest class, which puts "irreconcilably" into the
    // phrase "is %sin conflict with".
    EXPECT_EQ(capture([] { interpret_aspect(OBJ_SUN, 3, -100, 5); }),
              "Sun Square Mars: the person's spirit,\n"
              "  ego, image of self, and sense of\n"
              "  aliveness is irreconcilably in\n"
              "  conflict with their will, energy,\n"
              "  activity, and aggressive, assertive\n"
              "  tendencies. Adaptation is required by\n"
              "  both sides.\n");
}

TEST_F(Interpretation, PositionListParagraphs) {
    // A nonzero entry leaves an object out, so everything is hidden first and only the wanted
    // objects are opened.
    restrict.fill(1);
    // The Ascendant is opened as well, yet the expected text ends with the Node: the list passes
    // over it whatever its restriction says.
    for (int o : {OBJ_MOON, 4, 5, 13, OBJ_NODE, OBJ_ASCENDANT}) restrict[o] = 0;
    // One expected text serves both widths because unwrap removes what the width changes. The
    // leading blank line belongs to the list; interpret_position on its own prints none.
    const std::string expected =
        "\n"
        "Moon in Cancer and 4th House: This person's emotional nature, moods, feelings, and caring "
        "tendencies is very introspective, emotional, protective, and wants inner and outer "
        "security. "
        "Most often this manifests in the area of life dealing with imagination, fantasies, inner "
        "feelings, and domestic life. This is a major aspect of their psyche!\n"
        "Venus in Virgo and 6th House: This person's creativity, tendencies for affection and "
        "calmness, "
        "and relationship needs is analytical, critical, modest, helpful, and works toward "
        "perfection. "
        "Most often this manifests in the area of life dealing with work and feeling talented and "
        "useful. It is difficult for them to express this part of themself.\n"
        "Retrograde Mars in Libra and 7th House: This person's will, energy, activity, and "
        "aggressive, "
        "assertive tendencies is affectionate, tolerant, often indecisive, appreciates beauty, and "
        "seeks "
        "balance, relationship, and calmness. Most often this manifests in an independent, "
        "backward, "
        "introverted manner, and in the area of life dealing with personal relationships and "
        "intimacy. "
        "(This bit plays only a minor part in their psyche.)\n"
        "Pallas Athena in Taurus and 2nd House: This person's tendency to direct energy away from "
        "emotional and into mental pursuits is practical, often skeptical and stubborn, and loves "
        "serenity and inner peace. Most often this manifests in the area of life dealing with self "
        "image, self worth, and material security.\n"
        "Retrograde North Node in Cancer and 4th House: This person's karmic goals, and best "
        "direction "
        "of evolutionary growth is introspective, emotional, protective, and wants inner and outer "
        "security. Most often this manifests in the area of life dealing with imagination, "
        "fantasies, "
        "inner feelings, and domestic life.\n";
    for (int columns : {80, 40}) {
        settings.text_columns = columns;
        std::string text = capture(interpret_positions);
        EXPECT_EQ(unwrap(text), expected) << columns;
        expect_lines_shorter_than(text, columns);
    }
    // Fixes the actual breaks for a long heading: "Retrograde North Node in Cancer and 4th" fills
    // all 39 characters, so the heading itself wraps.
    settings.text_columns = 40;
    EXPECT_EQ(capture([] { interpret_position(OBJ_NODE); }),
              "Retrograde North Node in Cancer and 4th\n"
              "  House: This person's karmic goals,\n"
              "  and best direction of evolutionary\n"
              "  growth is introspective, emotional,\n"
              "  protective, and wants inner and outer\n"
              "  security. Most often this manifests\n"
              "  in the area of life dealing with\n"
              "  imagination, fantasies, inner\n"
              "  feelings, and domestic life.\n");
    // The central object has no position of its own.
    settings.text_columns = 80;
    settings.center_object = OBJ_MOON;
    // With the Moon at the centre its paragraph disappears, and Venus, next in number, follows the
    // opening blank line. Comparing rfind(..., 0) with 0 checks only how the text begins.
    EXPECT_EQ(unwrap(capture(interpret_positions)).rfind("\nVenus in Virgo", 0), 0u);
    chart_main.name = "Ada";
    // 45 is the length of the expected opening including its last space, so another name or object
    // needs another count. A chart name takes the place of "This person".
    EXPECT_EQ(unwrap(capture([] { interpret_position(13); })).substr(0, 45),
              "Pallas Athena in Taurus and 2nd House: Ada's ");
}

TEST_F(Interpretation, SynastryPositionParagraphs) {
    // The planets belong to the person of chart_slot2 and the houses to the person of chart_main.
    // With only the latter named, the text speaks of "Person2's" spirit affecting Ann.
    chart_main.name = "Ann";
    restrict.fill(1);
    restrict[OBJ_SUN] = restrict[5] = 0;
    std::string text = capture(interpret_synastry_positions);
    EXPECT_EQ(
        unwrap(text),
        "\n"
        "Sun in Aries, in their 1st House: Person2's spirit, ego, image of self, and sense of "
        "aliveness is very forceful, energetic, direct, courageous, and seeks adventure and "
        "challenge. This affects Ann in the area of life dealing with establishment of personal "
        "identity. Ann is affected harmoniously in this way.\n"
        "Retrograde Mars in Libra, in their 7th House: Person2's will, energy, activity, and "
        "aggressive, assertive tendencies is affectionate, tolerant, often indecisive, appreciates "
        "beauty, and seeks balance, relationship, and calmness. This manifests in an independent, "
        "backward, introverted manner, and affects Ann in the area of life dealing with personal "
        "relationships and intimacy. (This bit plays only a minor part in Person2's psyche.)\n");
    expect_lines_shorter_than(text, 80);
    settings.text_columns = 40;
    EXPECT_EQ(capture([] { interpret_synastry_position(OBJ_SUN); }),
              "Sun in Aries, in their 1st House:\n"
              "  Person2's spirit, ego, image of self,\n"
              "  and sense of aliveness is very\n"
              "  forceful, energetic, direct,\n"
              "  courageous, and seeks adventure and\n"
              "  challenge. This affects Ann in the\n"
              "  area of life dealing with\n"
              "  establishment of personal identity.\n"
              "  Ann is affected harmoniously in this\n"
              "  way.\n");
    // Swaps which side is named, so the other fallback, "Person1", shows up too. Saturn in Cancer,
    // its sign of detriment, takes the "minor part" ending with Bob's name in it.
    chart_main.name.clear();
    chart_slot2.name = "Bob";
    EXPECT_EQ(
        unwrap(capture([] { interpret_synastry_position(7); })),
        "Saturn in Cancer, in their 4th House: Bob's part of mind that is disciplined, respectful, "
        "and solitary is introspective, emotional, protective, and wants inner and outer "
        "security. This affects Person1 in the area of life dealing with imagination, fantasies, "
        "inner feelings, and domestic life. (This bit plays only a minor part in Bob's psyche.)\n");
}

TEST_F(Interpretation, AspectParagraphsGradeByOrbClass) {
    const std::string head =
        "Sun Conjunct Moon: the person's spirit, ego, image of self, and sense of aliveness is ";
    const std::string tail =
        "connected and fused together with their emotional nature, moods, feelings, and caring "
        "tendencies. Both parts are prominent in their psyche.\n";
    // The orbs sit on the edges of the three classes: sizes up to 149 give "always", 150 to 299
    // give no adverb, and 300 upward gives "somewhat". The negative entries show that only the
    // size counts, not the sign.
    struct Case {
        int orb;
        const char* adverb;
    } cases[] = {{149, "always "}, {-149, "always "},  {150, ""},
                 {-299, ""},       {300, "somewhat "}, {9000, "somewhat "}};
    for (const Case& c : cases) {
        std::string text = capture([&] { interpret_aspect(OBJ_SUN, 1, c.orb, OBJ_MOON); });
        // head is a std::string, so adding the const char* adverb joins text; two bare literals
        // could not be added this way.
        EXPECT_EQ(unwrap(text), head + c.adverb + tail) << c.orb;
        expect_lines_shorter_than(text, 80);
    }
    // The Trine has no closing statement in the tables, so the paragraph ends after the meaning of
    // Jupiter, without a second sentence.
    EXPECT_EQ(
        unwrap(capture([] { interpret_aspect(OBJ_MOON, 4, 400, 6); })),
        "Moon Trine Jupiter: the person's emotional nature, moods, feelings, and caring tendencies "
        "is somewhat in harmony with their enthusiastic, faithful, wise, expansive, spontaneous "
        "nature.\n");
    // The adverbs belong to the aspect: the closest class reads "much" for a Sextile where a
    // Conjunct reads "always".
    EXPECT_EQ(
        unwrap(capture([] { interpret_aspect(OBJ_SUN, 5, 10, 33); })),
        "Sun Sextile Cupido: the person's spirit, ego, image of self, and sense of aliveness has "
        "much opportunity for growth, exchange, and harmony in relation with their group "
        "associations and matters relating to art.\n");
    settings.text_columns = 40;
    EXPECT_EQ(capture([] { interpret_aspect(OBJ_MOON, 11, 0, 7); }),
              "Moon Biquintile Saturn: the person's\n"
              "  emotional nature, moods, feelings,\n"
              "  and caring tendencies often\n"
              "  creatively relates internally with\n"
              "  their part of mind that is\n"
              "  disciplined, respectful, and\n"
              "  solitary.\n");
    // No paragraph beyond aspect 11, for cusp objects or for stars.
    EXPECT_EQ(capture([] {
                  // All seven calls share one capture, so output from any of them fails the
                  // comparison. Besides the cases named above, they try aspect 0, which stands for
                  // no aspect, and object -1, which lies below the first object.
                  interpret_aspect(OBJ_SUN, 12, 0, OBJ_MOON);
                  interpret_aspect(OBJ_SUN, 18, 0, OBJ_MOON);
                  interpret_aspect(OBJ_SUN, 0, 0, OBJ_MOON);
                  interpret_aspect(OBJ_SUN, 1, 0, OBJ_ASCENDANT);
                  interpret_aspect(OBJ_MIDHEAVEN, 1, 0, OBJ_SUN);
                  interpret_aspect(OBJ_SUN, 1, 0, 42);
                  interpret_aspect(-1, 1, 0, OBJ_SUN);
              }),
              "");
    chart_main.name = "Ann";
    // Object 0 is the Earth and has a meaning of its own, so it gets a paragraph like the planets.
    // The name is used once, for the first object; the second is still "their".
    EXPECT_EQ(
        unwrap(capture([] { interpret_aspect(0, 2, 0, OBJ_SUN); })),
        "Earth Opposite Sun: Ann's earthy nature always opposes and creates tension with their "
        "spirit, ego, image of self, and sense of aliveness. Balance is needed.\n");
}

// The first object belongs to chart_main and the second to chart_slot2, so both names appear. The
// Conjunct also closes with a sentence of its own here, "These parts affect each other
// prominently", in place of the one about a single psyche.
TEST_F(Interpretation, ComparisonAspectParagraphs) {
    chart_main.name = "Ann";
    chart_slot2.name = "Bob";
    EXPECT_EQ(
        unwrap(capture([] { interpret_comparison_aspect(OBJ_SUN, 1, 20, OBJ_MOON); })),
        "Sun Conjunct Moon: Ann's spirit, ego, image of self, and sense of aliveness is always "
        "connected and fused together with Bob's emotional nature, moods, feelings, and caring "
        "tendencies. These parts affect each other prominently.\n");
    // Clearing both names brings back "Person1" and "Person2". The orb of -200 is in the middle
    // class, so "is different from" stands without an adverb.
    chart_main.name.clear();
    chart_slot2.name.clear();
    std::string text = capture([] { interpret_comparison_aspect(5, 6, -200, 10); });
    EXPECT_EQ(
        unwrap(text),
        "Mars Inconjunct Pluto: Person1's will, energy, activity, and aggressive, assertive "
        "tendencies is different from Person2's destiny, and capacity to transform the self and "
        "the outer world. They can often relate in a discordant way.\n");
    settings.text_columns = 40;
    EXPECT_EQ(capture([] { interpret_comparison_aspect(5, 6, -200, 10); }),
              "Mars Inconjunct Pluto: Person1's will,\n"
              "  energy, activity, and aggressive,\n"
              "  assertive tendencies is different\n"
              "  from Person2's destiny, and capacity\n"
              "  to transform the self and the outer\n"
              "  world. They can often relate in a\n"
              "  discordant way.\n");
    EXPECT_EQ(capture([] { interpret_comparison_aspect(OBJ_SUN, 13, 0, OBJ_MOON); }), "");
}

TEST_F(Interpretation, MidpointParagraphs) {
    // The sign comes from the longitude passed in, not from the two objects: halfway between the
    // placed Sun at 5 and Moon at 95 would be 50 degrees, in Taurus, while 93.5 is in Cancer. The
    // house is likewise taken as given.
    std::string text = capture([] { interpret_midpoint(OBJ_SUN, OBJ_MOON, 93.5, 4); });
    EXPECT_EQ(
        unwrap(text),
        "Sun midpoint Moon in Cancer: The merging of the person's spirit, ego, image of self, and "
        "sense of aliveness with their emotional nature, moods, feelings, and caring tendencies is "
        "very introspective, emotional, protective, and wants inner and outer security. Most often "
        "this manifests in the area of life dealing with imagination, fantasies, inner feelings, "
        "and "
        "domestic life.\n");
    expect_lines_shorter_than(text, 80);
    // Venus and retrograde Mars: their velocities sum below zero.
    settings.text_columns = 40;
    // 0.02 for Venus and -0.03 for Mars add up to -0.01, which brings in the backward clause. The
    // longitude of 180.0 lies right on a boundary and counts as the start of Libra, not the end of
    // Virgo. In the midpoint cases here "very" appears where one of the pair rules the sign, as
    // Venus does Libra.
    EXPECT_EQ(capture([] { interpret_midpoint(4, 5, 180.0, 7); }),
              "Venus midpoint Mars in Libra: The\n"
              "  merging of the person's creativity,\n"
              "  tendencies for affection and\n"
              "  calmness, and relationship needs with\n"
              "  their will, energy, activity, and\n"
              "  aggressive, assertive tendencies is\n"
              "  very affectionate, tolerant, often\n"
              "  indecisive, appreciates beauty, and\n"
              "  seeks balance, relationship, and\n"
              "  calmness. Most often this manifests\n"
              "  in an independent, backward,\n"
              "  introverted manner, and the area of\n"
              "  life dealing with personal\n"
              "  relationships and intimacy.\n");
    // The Node never takes the backward clause.
    settings.text_columns = 80;
    // Mars at -0.03 and the Node at -0.001 sum to -0.031, so the sum alone would call for the
    // clause. Neither object rules Leo, and "very" is absent.
    EXPECT_EQ(
        unwrap(capture([] { interpret_midpoint(5, OBJ_NODE, 135.0, 6); })),
        "Mars midpoint Node in Leo: The merging of the person's will, energy, activity, and "
        "aggressive, assertive tendencies with their karmic goals, and best direction of "
        "evolutionary growth is proud, gregarious, dramatic, dignified, and desires self "
        "expression. Most often this manifests in the area of life dealing with work and feeling "
        "talented and useful.\n");
    EXPECT_EQ(capture([] {
                  // A valid partner does not help: an Ascendant in second place or a star in first
                  // place is enough to suppress the paragraph.
                  interpret_midpoint(OBJ_SUN, OBJ_ASCENDANT, 10.0, 1);
                  interpret_midpoint(42, OBJ_SUN, 10.0, 1);
              }),
              "");
}

TEST_F(Interpretation, ComparisonMidpointParagraphs) {
    chart_main.name = "Ann";
    chart_slot2.name = "Bob";
    // Velocities are taken from these two records, one per person, and not from the fixture's
    // chart. Only the entries the cases need are filled in. No house is passed, so the text has no
    // "area of life" clause.
    ChartPositions first, second;
    first.velocity[OBJ_SUN] = 0.017;
    second.velocity[5] = -0.03;
    second.velocity[OBJ_MOON] = 0.2;
    // 0.017 + 0.2 is above zero, so there is no backward clause. 123 degrees is 3 degrees of Leo,
    // which the Sun rules, hence "very".
    EXPECT_EQ(
        unwrap(capture(
            [&] { interpret_comparison_midpoint(OBJ_SUN, first, OBJ_MOON, second, 123.0); })),
        "Sun midpoint Moon in Leo: The merging of Ann's spirit, ego, image of self, and sense of "
        "aliveness with Bob's emotional nature, moods, feelings, and caring tendencies is very "
        "proud, gregarious, dramatic, dignified, and desires self expression.\n");
    settings.text_columns = 40;
    // 0.017 - 0.03 gives -0.013, so the backward clause appears and, with no house to name, ends
    // the paragraph.
    EXPECT_EQ(capture([&] { interpret_comparison_midpoint(OBJ_SUN, first, 5, second, 355.0); }),
              "Sun midpoint Mars in Pisces: The\n"
              "  merging of Ann's spirit, ego, image\n"
              "  of self, and sense of aliveness with\n"
              "  Bob's will, energy, activity, and\n"
              "  aggressive, assertive tendencies is\n"
              "  imaginative, other worldly,\n"
              "  impressionable, and seeks\n"
              "  transcendence of self. Most often\n"
              "  this manifests in an independent,\n"
              "  backward, introverted manner.\n");
}

TEST_F(Interpretation, SearchEventParagraphs) {
    struct Case {
        // The meaning of object2 depends on kind. For a positive kind, an aspect number, it is the
        // other object; for -1 it is the number of the sign being entered, 2 for Taurus; for -2 it
        // is 1 for turning backward and 0 for turning direct.
        int object, kind, object2;
        // An empty string means the event must print nothing at all, not even a newline. The last
        // rows get there by different ways, among them sign 13, which is past Pisces, and kind -3,
        // which has no text.
        const char* expected;
    } cases[] = {
        {OBJ_SUN, 3, 5,
         "Energy representing spirit, ego, image of self, and sense of aliveness is in conflict "
         "with "
         "energies of will, energy, activity, and aggressive, assertive tendencies. Adaptation is "
         "required by both sides.\n"},
        {OBJ_SUN, 1, OBJ_MOON,
         "Energy representing spirit, ego, image of self, and sense of aliveness is connected and "
         "fused "
         "together with energies of emotional nature, moods, feelings, and caring tendencies. They "
         "will "
         "affect each other prominently.\n"},
        {4, 4, 6,
         "Energy representing creativity, tendencies for affection and calmness, and relationship "
         "needs "
         "is in harmony with energies of enthusiastic, faithful, wise, expansive, spontaneous "
         "nature.\n"},
        {5, -2, 1,
         "Energy representing will, energy, activity, and aggressive, assertive tendencies will "
         "tend to "
         "manifest in an independent, backward, introverted manner.\n"},
        {5, -2, 0,
         "Energy representing will, energy, activity, and aggressive, assertive tendencies will "
         "tend to "
         "manifest in the standard, direct, open manner.\n"},
        {OBJ_SUN, -1, 2,
         "Energy representing spirit, ego, image of self, and sense of aliveness will be "
         "practical, often "
         "skeptical and stubborn, and it loves serenity and inner peace.\n"},
        // Nothing for aspects above 11, stars, or objects without a meaning.
        {OBJ_SUN, 12, OBJ_MOON, ""},
        {OBJ_SUN, 1, 42, ""},
        {42, -1, 3, ""},
        {OBJ_SUN, 1, 22, ""},
        {OBJ_SUN, -1, 13, ""},
        {OBJ_SUN, -3, 0, ""},
    };
    for (const Case& c : cases) {
        // Capturing c by reference is fine because capture() calls the lambda before it returns.
        std::string text = capture([&] { interpret_event(c.object, c.kind, c.object2); });
        EXPECT_EQ(unwrap(text), c.expected) << c.object << " " << c.kind << " " << c.object2;
        expect_lines_shorter_than(text, 80);
    }
    settings.text_columns = 40;
    EXPECT_EQ(capture([] { interpret_event(OBJ_SUN, -1, 2); }),
              "Energy representing spirit, ego, image\n"
              "  of self, and sense of aliveness will\n"
              "  be practical, often skeptical and\n"
              "  stubborn, and it loves serenity and\n"
              "  inner peace.\n");
}

TEST_F(Interpretation, TransitParagraphs) {
    // The first object is the transiting one and goes unowned; the second belongs to the person.
    // No orb is passed, so the phrase carries no adverb: "is in conflict with".
    EXPECT_EQ(
        unwrap(capture([] { interpret_transit(7, 3, OBJ_SUN); })),
        "Energy representing part of mind that is disciplined, respectful, and solitary is in "
        "conflict with the person's spirit, ego, image of self, and sense of aliveness. Adaptation "
        "is required by both sides.\n");
    chart_main.name = "Ann";
    settings.text_columns = 40;
    // An object meeting its own natal place gets different wording, "the same aspect inside Ann's
    // makeup", instead of having its meaning printed twice, and a different closing sentence.
    EXPECT_EQ(capture([] { interpret_transit(OBJ_SUN, 1, OBJ_SUN); }),
              "Energy representing spirit, ego, image\n"
              "  of self, and sense of aliveness is\n"
              "  connected and fused together with the\n"
              "  same aspect inside Ann's makeup. This\n"
              "  part of their psyche will be strongly\n"
              "  influenced.\n");
    // The Ascendant is refused on either side, so both orders are tried.
    EXPECT_EQ(capture([] {
                  interpret_transit(OBJ_ASCENDANT, 1, OBJ_SUN);
                  interpret_transit(OBJ_SUN, 1, OBJ_ASCENDANT);
                  interpret_transit(OBJ_SUN, 12, OBJ_MOON);
              }),
              "");
}

TEST_F(Interpretation, ParagraphsTakeTheirColours) {
    // Colour has to be switched on here; the other tests compare text without escape codes and so
    // rely on it being off after the reset.
    settings.ansi_level = 1;
    // Square: aspect colour 9 (bright red); the paragraph ends in the default colour.
    std::string text = capture([] { interpret_aspect(OBJ_SUN, 3, 0, 5); });
    EXPECT_EQ(text.rfind("\x1b[1;31mSun Square Mars:", 0), 0u);
    // Five characters are the newline plus the four of ESC [ 0 m, so the colour is put back after
    // the line has ended, not before.
    EXPECT_EQ(text.substr(text.size() - 5), "\n\x1b[0m");
    // Midpoint in Cancer: water colour 12.
    text = capture([] { interpret_midpoint(OBJ_SUN, OBJ_MOON, 93.5, 4); });
    EXPECT_EQ(text.rfind("\x1b[1;34mSun midpoint", 0), 0u);
}

TEST_F(Interpretation, UserPhrasesAreTextNotFormats) {
    // Only the "%s" may be replaced. The lone "% " and the "%d" have to come out as written, which
    // passing the phrase to a printf-style function as its format would not do.
    aspect_phrase[3] = "100% %d clashes %swith";
    // An empty statement drops the whole second sentence, and the paragraph ends after the meaning
    // of Mars.
    aspect_statement[3] = "";
    // The meaning has a "%s" of its own, printed ahead of the phrase. It stays untouched because
    // the adverb goes into the aspect phrase and not into the assembled paragraph.
    object_meaning[OBJ_SUN] = "%n%s self";
    EXPECT_EQ(
        unwrap(capture([] { interpret_aspect(OBJ_SUN, 3, 0, 5); })),
        "Sun Square Mars: the person's %n%s self 100% %d clashes irreconcilably with their will, "
        "energy, activity, and aggressive, assertive tendencies.\n");
    // Without "%s" the phrase stands as it is; only the first "%s" takes the adverb.
    aspect_phrase[4] = "agrees with";
    aspect_phrase[2] = "%sfaces %s";
    EXPECT_EQ(aspect_phrase_with(4, "always "), "agrees with");
    EXPECT_EQ(aspect_phrase_with(2, "always "), "always faces %s");
    // 19 is past the last row and 0 is not an aspect, and both give an empty string.
    EXPECT_EQ(aspect_phrase_with(19, "x"), "");
    EXPECT_EQ(aspect_phrase_with(0, "x"), "");
    // Rows for every aspect a user text may be given for, restored by reset_all.
    aspect_phrase[18] = "is %slinked with";
    // An empty adverb still uses up the marker, so no "%s" is left in the text.
    EXPECT_EQ(aspect_phrase_with(18, ""), "is linked with");
    // Called in the middle of the test to show that edited tables go back to their built-in texts;
    // the checks below cover a row that starts out empty as well as rows that start out filled.
    reset_all();
    EXPECT_EQ(aspect_phrase[18], "");
    EXPECT_EQ(aspect_phrase[3], "is %sin conflict with");
    EXPECT_EQ(aspect_statement[3], "Adaptation is required by both sides");
    EXPECT_EQ(object_meaning[OBJ_SUN], "spirit, ego, image of self, and sense of aliveness");
}

TEST_F(Interpretation, PhraseTablesHoldTheirBuiltInTexts) {
    // The sign tables count from 1, so 7 is Libra and 12 is Pisces. Adjectives and desire are kept
    // apart, and the paragraphs join them with ", and".
    EXPECT_EQ(sign_adjectives[7], "affectionate, tolerant, often indecisive, appreciates beauty");
    EXPECT_EQ(sign_desire[12], "seeks transcendence of self");
    EXPECT_EQ(house_meaning[8], "sex, death, the occult, and other hard to grasp topics");
    EXPECT_EQ(aspect_statement[4], "");
    EXPECT_EQ(aspect_statement[6], "They can often relate in a discordant way");
    // These objects have no meaning, which is why the event on object 22 prints nothing. Object 33
    // is not in the list: it has a text, used in the Sextile to Cupido.
    for (int o : {22, 23, 24, 25, 26, 27, 28, 29, 31, 32}) EXPECT_EQ(object_meaning[o], "") << o;
    EXPECT_EQ(object_meaning[OBJ_MIDHEAVEN],
              "view as seen in the eyes of others, reputation, and social standing");
    EXPECT_EQ(object_meaning[41], "idealistic, honorable side");
    for (int a = 12; a <= ASPECT_LAST; a++) {
        EXPECT_EQ(aspect_phrase[a], "") << a;
        // aspect_adverb returns a C string, so EXPECT_STREQ is needed to compare the characters;
        // EXPECT_EQ would compare pointers.
        EXPECT_STREQ(aspect_adverb(a, 0), "") << a;
    }
    // The trailing space is part of the adverb. It lets the phrase place "%s" directly before the
    // next word and close up neatly when the adverb is empty.
    EXPECT_STREQ(aspect_adverb(3, 149), "irreconcilably ");
    EXPECT_STREQ(aspect_adverb(5, 300), "some ");
    EXPECT_STREQ(aspect_adverb(9, -10), "often ");
    EXPECT_STREQ(aspect_adverb(11, 301), "sometimes ");
    // -32768 is the lowest 16-bit value, and its size, 32768, does not fit in that type. It still
    // has to land in the widest class and not wrap round to a small one.
    EXPECT_EQ(orb_class(-32768), 2);
}

TEST_F(Interpretation, MeaningsScreen) {
    // Limits the aspect section to the first four, Conjunct to Trine, so the Trine line is the
    // last of the screen.
    settings.aspect_count = 4;
    restrict.fill(0);
    std::string text = capture(print_meanings);
    expect_lines_shorter_than(text, 80);
    std::string joined = unwrap(text);
    // These are excerpts, not the whole screen. They are chosen around the section headings, so
    // the blank lines and the change from one section to the next are checked along with the
    // sentences.
    const char* parts[] = {
        "Signs of the zodiac represent psychological characteristics.\n\n"
        "Aries is forceful, energetic, direct, courageous, and seeks adventure and challenge.\n"
        "Taurus is practical, often skeptical and stubborn, and loves serenity and inner peace.\n",
        "Pisces is imaginative, other worldly, impressionable, and seeks transcendence of self.\n"
        "\nHouses represent different areas within one's life.\n\n"
        "The 1st House is the area of life dealing with establishment of personal identity.\n",
        "The 12th House is the area of life dealing with things that disrupt or cause "
        "disassociation "
        "with the personality.\n"
        "\nPlanets represent various parts of one's mind or self.\n\n"
        "The Sun represents one's spirit, ego, image of self, and sense of aliveness.\n"
        "The Moon represents one's emotional nature, moods, feelings, and caring tendencies.\n"
        "Mercury represents one's thoughts, intellect, and communicative activity.\n",
        "Pallas Athena represents one's tendency to direct energy away from emotional and into "
        "mental "
        "pursuits.\n",
        "The North Node represents one's karmic goals, and best direction of evolutionary growth.\n"
        "Lilith represents one's capacity to let go and accept their natural darker side.\n"
        "The Part of Fortune represents one's place where opportunity and success can be found.\n"
        "The Vertex represents one's karmic fate and method of reception of energies.\n"
        "The East Point represents one's generalized projected personality and outward "
        "appearance.\n"
        "Cupido represents one's group associations and matters relating to art.\n",
        "Proserpina represents one's idealistic, honorable side.\n"
        "\nAspects are different relationships between planets.\n\n"
        "When planets are Conjunct, one is connected and fused together with another. Both parts "
        "are "
        "prominent in their psyche.\n"
        "When planets are Opposite, one opposes and creates tension with another. Balance is "
        "needed.\n"
        "When planets are Square, one is in conflict with another. Adaptation is required by both "
        "sides.\n"
        "When planets are Trine, one is in harmony with another.\n",
    };
    size_t from = 0;
    for (const char* part : parts) {
        size_t at = joined.find(part, from);
        EXPECT_NE(at, std::string::npos) << part;
        // Searching from just past the last hit forces the parts to appear in this order. The
        // guard matters because npos + 1 wraps to 0, which would send the next search back to the
        // beginning.
        if (at != std::string::npos) from = at + 1;
    }
    // "When planets are Trine, one is in harmony with another." is 55 characters and its newline
    // makes 56, so any further output would raise the count.
    EXPECT_EQ(joined.size() - joined.rfind("When planets are Trine"),
              56u);  // nothing after the last aspect
    // All restrictions were cleared above, so the Ascendant is missing because the screen leaves
    // it out, not because it was hidden.
    EXPECT_EQ(joined.find("Ascendant"), std::string::npos);
    // An object with an empty meaning would produce this fragment, so its absence shows that such
    // objects are skipped.
    EXPECT_EQ(joined.find("represents one's ."), std::string::npos);

    // Lilith is "the" computed point without the library or off the Earth.
    settings.use_ephemeris = 0;
    EXPECT_NE(unwrap(capture(print_meanings)).find("\nThe Lilith represents one's"),
              std::string::npos);
    // Turned back on so that the centre is the only thing left that can bring the article back.
    settings.use_ephemeris = 1;
    settings.center_object = 1;
    restrict[OBJ_MOON] = 1;
    // The same capture also checks restriction: the Moon, hidden just above, must lose its line on
    // this screen too.
    joined = unwrap(capture(print_meanings));
    EXPECT_NE(joined.find("\nThe Lilith represents one's"), std::string::npos);
    EXPECT_EQ(joined.find("The Moon represents"), std::string::npos);
}

}  // namespace
