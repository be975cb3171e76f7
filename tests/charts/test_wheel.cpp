/*
 * Checks the wheel chart in two ways: as printed text, captured and compared line by line or in
 * fixed columns, and as the table of slots that place_wheel_objects fills before anything is
 * drawn. The fixture resets the global state and loads the small chart, after which a test changes
 * settings, positions or restrict. The last test goes through command-line items and run_chart,
 * with a positions file as its source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "chart_fixture.h"
#include "charts/wheel.h"
#include "app/driver.h"
#include "core/records.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all();
        load_small_chart();
    }
    std::string wheel() {
        OutputCapture out;
        print_wheel_chart();
        return out.text();
    }
};

// Number of characters on the screen (UTF-8 sequences count once).
size_t columns(const std::string& line) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of a
    // line-drawing character count as one column. Double-width characters would also count as one.
    size_t n = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) n++;
    return n;
}

TEST_F(Wheel, OneRowWheelMatchesTheHandWorkedText) {
    // With n rows per box the wheel has 4n + 5 lines, here 9. A box is 14 characters wide, and
    // four of them with five borders give 61 columns. The boxes run anticlockwise from house 1 at
    // the left, just below the middle; the r after Mercury marks it as retrograde.
    settings.wheel_rows = 1;
    const std::string expected =
        "+-------<11> 1Sag15----<10> 1Sco15-----<9> 1Lib15-----------+\n"
        "|              | Sun 26Sco30  |              | Mer 25Vir00r |\n"
        "<12> 1Cap15----|-----------------------------|----- 1Vir15<8>\n"
        "|              |    Orrerium 5.41F chart     |              |\n"
        "<1> 1Aqu15-----|         Test Person         |----- 1Leo15<7>\n"
        "|              |   Fri Nov 19 1971 11:01am   | Mar 10Can00  |\n"
        "<2> 1Pis15-----|-----------------------------|----- 1Can15<6>\n"
        "| Ven 20Pis00  | Moo 10Ari15  |              |              |\n"
        "+----------- 1Ari15<3>----- 1Tau15<4>----- 1Gem15<5>--------+\n";
    EXPECT_EQ(wheel(), expected);
}

TEST_F(Wheel, VedicWheelPutsEachSignInItsFixedBox) {
    settings.wheel_rows = 1;
    // Boxes now follow the sign and not the house: the Sun in Scorpio goes to box 8, though it is
    // in house 10. The numbers run clockwise from Aries in the second box of the top row.
    settings.vedic_wheel = 1;
    const std::string expected =
        "+-------<1> 0Ari00-----<2> 0Tau00------<3> 0Gem00-----------+\n"
        "| Ven 20Pis00  | Moo 10Ari15  |              |              |\n"
        "<12> 0Pis00----|-----------------------------|----- 0Can00<4>\n"
        "|              |    Orrerium 5.41F chart     | Mar 10Can00  |\n"
        "<11> 0Aqu00----|         Test Person         |----- 0Leo00<5>\n"
        "|              |   Fri Nov 19 1971 11:01am   |              |\n"
        "<10> 0Cap00----|-----------------------------|----- 0Vir00<6>\n"
        "|              | Sun 26Sco30  |              | Mer 25Vir00r |\n"
        "+----------- 0Sag00<9>----- 0Sco00<8>----- 0Lib00<7>--------+\n";
    EXPECT_EQ(wheel(), expected);
}

TEST_F(Wheel, CentreCarriesTheChartDataCentred) {
    // Four rows per box leave nine lines in the centre, enough for the full set of chart data.
    settings.wheel_rows = 4;
    const auto lines = text_lines(wheel());
    ASSERT_EQ(lines.size(), 21u);
    // Centre lines 0..3 are on wheel lines 6..9, line 4 on line 10 and
    // lines 5..8 on lines 11..14.
    const char* centre[] = {
        "    Orrerium 5.41F chart     ", "         Test Person         ",
        "   Fri Nov 19 1971 11:01am   ", "           Seattle           ",
        "  ST -08:00, 122:20W 47:36N  ", "   UT: 19:01, Sid.T: 22:30   ",
        "       Placidus Houses       ", "    Tropical / Geocentric    ",
        "  Julian Day = 2441275.2924  ",
    };
    // The centre starts at column 16, after a border, a 14-character box and another border, and
    // spans two boxes and the border between them, 29 columns. The expected values agree with each
    // other: 11:01 in zone -08:00 is 19:01 universal time, 0.7924 of a day after midnight, and
    // Julian days begin at noon, which gives the .2924.
    for (int i = 0; i < 9; i++) EXPECT_EQ(lines[6 + i].substr(16, 29), centre[i]) << i;
    for (const auto& line : lines) EXPECT_EQ(columns(line), 61u) << line;
}

TEST_F(Wheel, CentreMovesUpOverAMissingNameAndPlace) {
    chart_main.name.clear();
    chart_main.location.clear();
    settings.wheel_rows = 1;
    const auto lines = text_lines(wheel());
    // One row per box leaves three centre lines. Without a name just the heading and the date
    // remain, and the spare line goes to the top.
    EXPECT_EQ(lines[3].substr(16, 29), std::string(29, ' '));
    EXPECT_EQ(lines[4].substr(16, 29), "    Orrerium 5.41F chart     ");
    EXPECT_EQ(lines[5].substr(16, 29), "   Fri Nov 19 1971 11:01am   ");

    // Without a place only, the zone line follows the date.
    chart_main.name = "Test Person";
    settings.wheel_rows = 2;
    const auto two = text_lines(wheel());
    EXPECT_EQ(two[7].substr(16, 29), "  ST -08:00, 122:20W 47:36N  ");
}

TEST_F(Wheel, SecondsWidenEveryCellAndTheCentre) {
    // Seconds need four more characters, so boxes grow from 14 to 18 columns: the width becomes 4
    // * 18 + 5 = 77 and the centre 2 * 18 + 1 = 37, starting at column 20.
    run_state.seconds = 1;
    settings.wheel_rows = 1;
    const auto lines = text_lines(wheel());
    ASSERT_EQ(lines.size(), 9u);
    for (const auto& line : lines) EXPECT_EQ(columns(line), 77u) << line;
    EXPECT_EQ(lines[1], "|                  | Sun 26Sco30'00\"  |                  | Mer 25Vir00'00\"r |");
    EXPECT_EQ(lines[3].substr(20, 37), "        Orrerium 5.41F chart         ");
}

TEST_F(Wheel, LineCharactersWithTheSpecialCharacterSet) {
    settings.special_chars = 1;
    settings.wheel_rows = 1;
    const auto lines = text_lines(wheel());
    // The comparisons work on bytes, three for each line character, which is also why the last
    // corner is read as the final three bytes.
    EXPECT_EQ(lines[0].rfind("\xE2\x94\x8C\xE2\x94\x80", 0), 0u);                 // ┌─
    EXPECT_NE(lines[2].find("\xE2\x94\xBC\xE2\x94\x80"), std::string::npos);      // ┼─
    EXPECT_NE(lines[2].find("\xE2\x94\x80\xE2\x94\xB4\xE2\x94\x80"), std::string::npos);  // ─┴─
    EXPECT_NE(lines[4].find("\xE2\x94\x80\xE2\x94\xA4 "), std::string::npos);    // ─┤
    EXPECT_NE(lines[4].find(" \xE2\x94\x9C\xE2\x94\x80"), std::string::npos);    // ├─
    EXPECT_NE(lines[6].find("\xE2\x94\x80\xE2\x94\xAC\xE2\x94\x80"), std::string::npos);  // ─┬─
    EXPECT_EQ(lines[8].rfind("\xE2\x94\x94", 0), 0u);                              // └
    EXPECT_EQ(lines[8].substr(lines[8].size() - 3), "\xE2\x94\x98");               // ┘
    // The byte lengths now differ from line to line, so the width has to be measured in
    // characters.
    for (const auto& line : lines) EXPECT_EQ(columns(line), 61u) << line;
}

TEST_F(Wheel, FullBoxesOverflowIntoTheNextHouse) {
    // Four objects in house 10 with two rows per box.  Objects are placed in
    // number order, so the Sun (236.5) and Jupiter take house 10 and the
    // later ones move on to house 11.
    set_object(6, 215.0, 0, 0.1, 10);
    set_object(7, 225.0, 0, 0.1, 10);
    set_object(8, 230.0, 0, 0.1, 10);
    // Hides the other planets so that just the four objects in house 10 compete for slots.
    restrict[2] = restrict[3] = restrict[4] = restrict[5] = 1;
    WheelSlots slots = place_wheel_objects(2);
    // Inside a box the order is by longitude and not by placement: Jupiter at 215 comes before the
    // Sun at 236.5, although the Sun was placed first.
    EXPECT_EQ(slots[10][0], 6);
    EXPECT_EQ(slots[10][1], 1);
    EXPECT_EQ(slots[11][0], 7);
    EXPECT_EQ(slots[11][1], 8);
}

TEST_F(Wheel, PlacementStopsWhenEveryBoxIsFull) {
    // Releases far more objects than the 12 * 3 = 36 slots can take, so the search for a free box
    // must end by itself once none is left.
    restrict.fill(0);
    for (int k = 0; k <= OBJECT_LAST; k++) {
        chart_positions.longitude[k] = (k * 7) % 360 + 0.5;
        chart_positions.house[k] = k % 12 + 1;
    }
    settings.center_object = 0;
    WheelSlots slots = place_wheel_objects(3);
    std::vector<int> seen;
    for (int b = 1; b <= 12; b++)
        for (int i = 0; i < 3; i++) {
            // An empty slot here would mean that placement gave up while there was still room.
            ASSERT_NE(slots[b][i], WHEEL_EMPTY);
            seen.push_back(slots[b][i]);
        }
    // The first 36 objects that are listed and not standing on their cusp.
    std::sort(seen.begin(), seen.end());
    // Object 0 is the centre and is not placed, so the lowest number is 1.
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.size(), 36u);
    // Thirty-six objects numbered from 1 to at most 40 leave room for no more than four skipped
    // ones, which shows that the low numbers got the slots.
    EXPECT_LE(seen.back(), 40);
}

TEST_F(Wheel, BoxAcrossAriesAndTheReversedLowerHouses) {
    // Cusp 3 is 1Ari15 and cusp 2 is 1Pis15: house 2 spans 0 Aries.
    set_object(6, 0.5, 0, 0.1, 2);
    // Order is measured from the cusp at 331.25, not from 0 Aries: 350 is 18.75 degrees in, 355 is
    // 23.75 and 0.5 is 29.25. Sorting by plain longitude would put 0.5 first.
    set_object(7, 355.0, 0, 0.1, 2);
    set_object(8, 100.5, 0, 0.1, 6);  // Mars is at 100.0 in the same house
    WheelSlots slots = place_wheel_objects(4);
    EXPECT_EQ(slots[2][0], 4);  // Venus 350
    EXPECT_EQ(slots[2][1], 7);  // 355
    EXPECT_EQ(slots[2][2], 6);  // 0.5
    // Houses 4..9 read the other way round, empty slots first.
    EXPECT_EQ(slots[6][0], WHEEL_EMPTY);
    // Reversed, the larger longitude comes first: 100.5 before Mars at 100.0, with Mars in the
    // last slot.
    EXPECT_EQ(slots[6][2], 8);
    EXPECT_EQ(slots[6][3], 5);

    // This setting turns the lower houses back to rising order, with the objects first and the
    // empty slots after them.
    settings.wheel_reverse = 1;
    slots = place_wheel_objects(4);
    EXPECT_EQ(slots[6][0], 5);
    EXPECT_EQ(slots[6][1], 8);
    EXPECT_EQ(slots[6][2], WHEEL_EMPTY);
}

TEST_F(Wheel, CuspObjectsOnTheFrameAreLeftOut) {
    for (int k = 21; k <= 32; k++) restrict[k] = 0;
    // Objects 21 to 32 stand for cusps 1 to 12, so object 30 belongs to cusp 10. Half a degree is
    // enough for it to count as off the frame.
    chart_positions.longitude[30] = chart_positions.cusp[10] + 0.5;  // a Midheaven off its cusp
    chart_positions.house[30] = 10;
    WheelSlots slots = place_wheel_objects(4);
    int cusps = 0;
    for (int b = 1; b <= 12; b++)
        for (int i = 0; i < 4; i++)
            if (slots[b][i] >= 21 && slots[b][i] <= 32) {
                cusps++;
                EXPECT_EQ(slots[b][i], 30);
            }
    // Exactly one: the shifted object is placed once, and none of the eleven that stand on their
    // cusps gets a slot.
    EXPECT_EQ(cusps, 1);
}

TEST_F(Wheel, LongNamesAreClippedToTheCentre) {
    // Forty characters exceed the 29 columns of the centre. Two rows per box are needed for the
    // test to mean anything, since with one row the centre ends before the place line.
    chart_main.location = std::string(40, 'x');
    settings.wheel_rows = 2;
    for (const auto& line : text_lines(wheel())) EXPECT_EQ(columns(line), 61u) << line;
}

TEST(WheelFromPositions, PositionsFileChartHasNoMomentInTheCentre) {
    reset_all();
    MessageCapture boxes;
    const std::string file = std::string(ORRERIUM_TEST_DATA_DIR) + "/small_chart_positions.dat";
    // The items after =R are the objects to hide, 6 to 20, which leaves the five planets.
    std::vector<std::string> items = {"orrerium", "-i", file, "=w", "=R"};
    for (int k = 6; k <= 20; k++) items.push_back(std::to_string(k));
    ASSERT_EQ(run_command_items(items), 1);
    OutputCapture out;
    run_chart();
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
    // The file's chart has neither time nor place: the centre names the
    // person and the place and says so, with no date, zone, clock times or
    // day number.
    const std::string blank_row = "|              |              |              |              |\n";
    // With four rows per box, Mercury in house 8 and Mars in house 6 sit at the bottom of their
    // boxes, because houses 4 to 9 put the empty slots first. The centre keeps its line positions,
    // so the missing data leaves blank lines.
    const std::string expected =
        "+-------<11> 1Sag15----<10> 1Sco15-----<9> 1Lib15-----------+\n"
        "|              | Sun 26Sco30  |              |              |\n" +
        blank_row + blank_row +
        "|              |              |              | Mer 25Vir00r |\n"
        "<12> 1Cap15----|-----------------------------|----- 1Vir15<8>\n"
        "|              |    Orrerium 5.41F chart     |              |\n"
        "|              |         Test Person         |              |\n"
        "|              |      No time or space       |              |\n"
        "|              |           Seattle           |              |\n"
        "<1> 1Aqu15-----|                             |----- 1Leo15<7>\n"
        "|              |                             |              |\n"
        "|              |       Placidus Houses       |              |\n"
        "|              |    Tropical / Geocentric    |              |\n"
        "|              |                             | Mar 10Can00  |\n"
        "<2> 1Pis15-----|-----------------------------|----- 1Can15<6>\n"
        "| Ven 20Pis00  | Moo 10Ari15  |              |              |\n" +
        blank_row + blank_row + blank_row +
        "+----------- 1Ari15<3>----- 1Tau15<4>----- 1Gem15<5>--------+\n";
    EXPECT_EQ(out.text(), expected);
}

}  // namespace
