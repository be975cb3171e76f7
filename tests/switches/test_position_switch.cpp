/*
 * Checks the /YF switch, which forces an object to a given position instead of having it computed.
 * A line gives degrees, sign and minutes, then latitude, speed and distance; the tests run it and
 * read the result from chart_positions. The house cusps pass through the same switch as objects 21
 * to 32, so one test sends all twelve and checks that the cusp list and the angles both come back.
 * Refused lines must leave the positions and the chart's date as the reset set them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

// Splits the line and passes the items straight to process_switches, so the result is that
// function's own return value.
int run(const char* line) {
    std::vector<std::string> items;
    split_line(line, items);
    return process_switches(items);
}

class ForcedPosition : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    MessageCapture boxes;
};

TEST_F(ForcedPosition, PlacesTheObjectAndClearsTheChartMoment) {
    ASSERT_EQ(run("/YF Sun: 19 Lib  23.500000000,   0   1.500000000,   0.985600000   1.000000000"), 1);
    // Libra starts at 180 degrees, so 19 Lib is 199, and 23.5 minutes add 23.5 / 60.
    EXPECT_NEAR(chart_positions.longitude[1], 199.0 + 23.5 / 60, 1e-12);
    EXPECT_NEAR(chart_positions.latitude[1], 0.025, 1e-12);
    // Speed is given in degrees but stored in radians, unlike the longitude and latitude.
    EXPECT_NEAR(chart_positions.velocity[1], 0.9856 * M_PI / 180, 1e-12);
    // With a distance of 1, the space coordinates are the plain unit vector of the two angles.
    double lon = (199.0 + 23.5 / 60) * M_PI / 180, lat = 0.025 * M_PI / 180;
    EXPECT_NEAR(chart_positions.space_x[1], std::cos(lat) * std::cos(lon), 1e-12);
    EXPECT_NEAR(chart_positions.space_z[1], std::sin(lat), 1e-12);
    // The reset leaves month 11; -1 marks that the positions no longer belong to a date.
    EXPECT_EQ(chart_current.month, -1);

    // A star by number; "-0" degrees is still a southern latitude.
    ASSERT_EQ(run("/YF  57:  14 Can   5.000000000,  -0  30.000000000,   0.000000000 999.000000000"), 1);
    EXPECT_NEAR(chart_positions.longitude[57], 104.0 + 5.0 / 60, 1e-12);
    // The sign has to come from the text "-0", since an integer zero cannot carry it: 30 minutes
    // south is -0.5.
    EXPECT_NEAR(chart_positions.latitude[57], -0.5, 1e-12);
}

TEST_F(ForcedPosition, CuspsOfAnySystemComeBackWhole) {
    // An equal-house chart: the Midheaven is not the tenth cusp.
    const double asc = 100.25, mc = 350.5;
    std::string lines;
    // Writes a longitude in the switch's own form. For 100.25 the sign is 3 + 1 = 4 and 10.25
    // degrees remain, giving "10 4 15.000000". The longitude must lie in 0 to below 360, or the
    // sign would leave 1 to 12.
    auto line = [](int object, double lon) {
        int sign = static_cast<int>(lon / 30) + 1;
        double d = lon - (sign - 1) * 30;
        return "/YF " + std::to_string(object) + ": " + std::to_string(static_cast<int>(d)) + " " +
               std::to_string(sign) + " " + std::to_string((d - static_cast<int>(d)) * 60) +
               ", 0 0, 0 1";
    };
    double cusp[13];
    // The wrap matters from cusp 10 on: 100.25 + 270 becomes 10.25.
    for (int i = 1; i <= 12; i++) cusp[i] = std::fmod(asc + 30 * (i - 1), 360.0);
    for (int object = 21; object <= 32; object++) {
        // As the writer does: 24..29 from the cusp list, the rest from the objects.
        double lon = object == 21 ? asc : object == 30 ? mc : cusp[object - 20];
        ASSERT_EQ(run(line(object, lon).c_str()), 1) << object;
    }
    // Object 30 carried the Midheaven, 350.5, so no line gave cusp 10 directly. It must still come
    // back as 10.25, the point opposite cusp 4 at 190.25.
    for (int i = 1; i <= 12; i++) EXPECT_NEAR(chart_positions.cusp[i], cusp[i], 1e-9) << i;
    EXPECT_NEAR(chart_positions.longitude[21], asc, 1e-9);
    EXPECT_NEAR(chart_positions.longitude[27], asc + 180, 1e-9);
    EXPECT_NEAR(chart_positions.longitude[30], mc, 1e-9);
    // Object 24 ends opposite the Midheaven at 170.5, although its own line gave 190.25, which
    // stays in the cusp list.
    EXPECT_NEAR(chart_positions.longitude[24], mc - 180, 1e-9);
    EXPECT_NEAR(chart_positions.longitude[25], cusp[5], 1e-9);
}

TEST_F(ForcedPosition, BadValuesAreReportedAndChangeNothing) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"/YF Sun: 19 Lib 23", "Orrerium Error|Too few options to switch /YF"},
        {"/YF 116: 1 1 0, 0 0, 0 1", "Orrerium Error|Value 116 passed to switch /YF out of range.\n"},
        {"/YF Sun: 1 13 0, 0 0, 0 1", "Orrerium Error|Value 13 passed to switch /YF out of range.\n"},
        {"/YF Sun: x 1 0, 0 0, 0 1", "Orrerium Error|Value 10000 passed to switch /YF out of range.\n"},
        {"/YF Sun: 1 1 0, 91 0, 0 1", "Orrerium Error|Value 91 passed to switch /YF out of range.\n"},
        {"/YF Sun: 1 1 0, 0 0, 0 -1", "Orrerium Error|Value -1 passed to switch /YF out of range.\n"},
    };
    for (const Case& c : cases) {
        reset_all();
        boxes.messages.clear();
        EXPECT_EQ(run(c.line), 0) << c.line;
        ASSERT_EQ(boxes.messages.size(), 1u) << c.line;
        EXPECT_EQ(boxes.messages[0], c.message);
        // Month 11 is the reset's value; -1 here would mean that a refused line had already
        // cleared the date.
        EXPECT_EQ(chart_current.month, 11) << c.line;
        EXPECT_EQ(chart_positions.longitude[1], 0.0) << c.line;
    }
}

}  // namespace
