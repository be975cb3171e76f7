/*
 * Checks, word for word, the paragraphs printed for aspects and midpoints, within one chart and
 * between two. The fixture sets a tiny chart by hand, the tests fill the grid where one is needed,
 * and OutputCapture collects the text for comparison. The grid functions read the shared
 * aspect_grid, so a fill has to come before them, while the two list functions are called without
 * one. TearDown releases the grid so that no cells reach the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "charts/grid_lists.h"
#include "core/records.h"
#include "interpret/interpretation.h"
#include "output_capture.h"

namespace {

// Sun at 0 Aries and Mars at 3°30' Cancer: a square with an orb of 210
// minutes (no adverb), their midpoint at 16°45' Taurus in the 2nd house of
// equal houses from 0 Aries.
class GridInterpretation : public ::testing::Test {
   protected:
    // The reset comes first so that it cannot undo the values set after it. Restricting everything
    // and then freeing the Sun and object 5, Mars in the printed text, leaves a single pair to
    // report.
    void SetUp() override {
        reset_all();
        restrict.fill(1);
        restrict[OBJ_SUN] = restrict[5] = 0;
        for (int i = 1; i <= 12; i++) chart_positions.cusp[i] = 30.0 * (i - 1);
        chart_positions.longitude[OBJ_SUN] = 0.0;
        chart_positions.velocity[OBJ_SUN] = 0.017;
        chart_positions.house[OBJ_SUN] = 1;
        chart_positions.longitude[5] = 93.5;
        chart_positions.velocity[5] = 0.01;
        chart_positions.house[5] = 4;
        settings.interpret = 1;
        run_state.header_printed = 1;  // the lists print no chart header here
    }
    void TearDown() override { release_aspect_grid(); }
};

// Line breaks and the two-space indent are part of the comparison, so a change in wrapping fails
// the tests as surely as a change in wording.
const char* const SQUARE =
    "Sun Square Mars: the person's spirit, ego, image of self, and sense of\n"
    "  aliveness is in conflict with their will, energy, activity, and aggressive,\n"
    "  assertive tendencies. Adaptation is required by both sides.\n";

const char* const MIDPOINT =
    "Sun midpoint Mars in Taurus: The merging of the person's spirit, ego, image of\n"
    "  self, and sense of aliveness with their will, energy, activity, and\n"
    "  aggressive, assertive tendencies is practical, often skeptical and stubborn,\n"
    "  and loves serenity and inner peace. Most often this manifests in the area of\n"
    "  life dealing with self image, self worth, and material security.\n";

TEST_F(GridInterpretation, AspectAndMidpointListsPrintParagraphs) {
    {
        OutputCapture out;
        print_aspect_list();
        EXPECT_EQ(out.text(), SQUARE);
    }
    OutputCapture out;
    print_midpoint_list();
    EXPECT_EQ(out.text(), MIDPOINT);
}

TEST_F(GridInterpretation, GridParagraphsReadTheCells) {
    ASSERT_EQ(fill_aspect_grid(0), 1);
    OutputCapture out;
    // The whole grid prints the pair once, Sun first. The single calls below name Mars first, and
    // the wording follows the order of the arguments while sign, house and aspect stay the same.
    interpret_grid_aspects();
    interpret_aspect(5, OBJ_SUN);  // either order names the same cell
    interpret_midpoint(5, OBJ_SUN);
    interpret_midpoint(OBJ_SUN, OBJ_SUN);  // the diagonal is no midpoint
    EXPECT_EQ(
        out.text(),
        std::string(SQUARE) +
            "Mars Square Sun: the person's will, energy, activity, and aggressive, assertive\n"
            "  tendencies is in conflict with their spirit, ego, image of self, and sense of\n"
            "  aliveness. Adaptation is required by both sides.\n" +
            "Mars midpoint Sun in Taurus: The merging of the person's will, energy,\n"
            "  activity, and aggressive, assertive tendencies with their spirit, ego, image\n"
            "  of self, and sense of aliveness is practical, often skeptical and stubborn,\n"
            "  and loves serenity and inner peace. Most often this manifests in the area of\n"
            "  life dealing with self image, self worth, and material security.\n");
}

TEST_F(GridInterpretation, CentralObjectCellsAreNotRead) {
    // The fill leaves the central object's cells as they were: a stale
    // aspect there must not be interpreted.
    ASSERT_EQ(fill_aspect_grid(0), 1);
    // The first fill is needed to have a grid to write to. This value then has to survive the
    // second fill for the test to mean anything.
    aspect_grid->code[OBJ_SUN][5] = 4;
    settings.center_object = OBJ_SUN;
    ASSERT_EQ(fill_aspect_grid(0), 1);
    OutputCapture out;
    interpret_grid_aspects();
    EXPECT_EQ(out.text(), "");
}

TEST_F(GridInterpretation, NothingWithoutAGrid) {
    // TearDown releases once more after this test, so release_aspect_grid must accept a call when
    // there is no grid.
    release_aspect_grid();
    OutputCapture out;
    interpret_grid_aspects();
    interpret_aspect(OBJ_SUN, 5);
    interpret_midpoint(OBJ_SUN, 5);
    interpret_comparison_grid();
    interpret_comparison_aspect(OBJ_SUN, 5);
    interpret_comparison_midpoint(OBJ_SUN, 5);
    EXPECT_EQ(out.text(), "");
}

TEST_F(GridInterpretation, ComparisonGridParagraphs) {
    // First chart: Sun 0, Moon 110, Mars 320; second chart: Sun 200, Moon 2
    // (a conjunction in orb class 0 with the first Sun), Mars 180 retrograde.
    settings.relationship = -1;
    restrict[OBJ_MOON] = 0;
    // Both charts start as copies of the fixture's, so the cusps and the first Sun at 0 carry
    // over. The Moon has no longitude there and is set in each chart.
    chart1_positions = chart_positions;
    chart2_positions = chart_positions;
    chart1_positions.longitude[OBJ_MOON] = 110.0;
    chart1_positions.longitude[5] = 320.0;
    chart2_positions.longitude[OBJ_SUN] = 200.0;
    chart2_positions.longitude[OBJ_MOON] = 2.0;
    chart2_positions.longitude[5] = 180.0;
    chart2_positions.velocity[5] = -0.03;
    chart_main.name = "Ann";
    chart_slot2.name = "Bob";
    ASSERT_EQ(fill_comparison_grid(0), 1);
    {
        OutputCapture out;
        interpret_comparison_grid();
        // The first object belongs to Ann's chart, the second to Bob's. Four of the nine pairs
        // print: 0 to 2 is a conjunction, 0 to 180 an opposition, 110 to 200 a square and 320 to
        // 200 a trine. The others, 160, 108, 70, 42 and 140 degrees apart, print nothing. The
        // exact square gains an adverb that the one 210 minutes off lacks.
        EXPECT_EQ(out.text(),
                  "Sun Conjunct Moon: Ann's spirit, ego, image of self, and sense of aliveness is\n"
                  "  always connected and fused together with Bob's emotional nature, moods,\n"
                  "  feelings, and caring tendencies. These parts affect each other prominently.\n"
                  "Sun Opposite Mars: Ann's spirit, ego, image of self, and sense of aliveness\n"
                  "  always opposes and creates tension with Bob's will, energy, activity, and\n"
                  "  aggressive, assertive tendencies. Balance is needed.\n"
                  "Moon Square Sun: Ann's emotional nature, moods, feelings, and caring\n"
                  "  tendencies is irreconcilably in conflict with Bob's spirit, ego, image of\n"
                  "  self, and sense of aliveness. Adaptation is required by both sides.\n"
                  "Mars Trine Sun: Ann's will, energy, activity, and aggressive, assertive\n"
                  "  tendencies is always in harmony with Bob's spirit, ego, image of self, and\n"
                  "  sense of aliveness.\n");
    }
    // The comparison grid is filled again with 1 before a midpoint is read; the 0 above served the
    // aspects. Points at 0 and 180 have two midpoints, 90 and 270, and the expected text settles
    // on 270.
    ASSERT_EQ(fill_comparison_grid(1), 1);
    OutputCapture out;
    interpret_comparison_midpoint(OBJ_SUN, 5);  // 0 Aries and 0 Libra: 0 Capricorn
    EXPECT_EQ(out.text(),
              "Sun midpoint Mars in Capricorn: The merging of Ann's spirit, ego, image of\n"
              "  self, and sense of aliveness with Bob's will, energy, activity, and\n"
              "  aggressive, assertive tendencies is very industrious, practical, disciplined,\n"
              "  and works for solitude and personal integrity. Most often this manifests in\n"
              "  an independent, backward, introverted manner.\n");
}

}  // namespace
