// The relationship charts' arithmetic called directly: the composite of two
// position sets and the moment and place halfway between two charts,
// against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "core/records.h"
#include "search/relationship.h"

namespace {

// The two cusp sets lie 190 degrees apart, so the shorter arc between most pairs is the 170
// degrees backwards, and its midpoint falls opposite the one wanted once the Midheaven settles
// which half is right.
TEST(Composite, CuspInTheWrongHalfIsTurned) {
    ChartPositions first, second, out;
    for (int i = 1; i <= 12; i++) {
        first.cusp[i] = std::fmod(30.0 * (i - 1), 360.0);
        second.cusp[i] = std::fmod(190.0 + 30.0 * (i - 1), 360.0);
    }
    // Cusp 10 alone goes the other way round: halfway from 270 to 80 is 355.
    second.cusp[10] = 80.0;
    // The Ascendants repeat cusp 1 of each set, so the turn has to reach the object as well as the
    // cusp.
    first.longitude[OBJ_ASCENDANT] = 0.0;
    second.longitude[OBJ_ASCENDANT] = 190.0;
    composite_positions(first, second, 0.5, &out);
    EXPECT_DOUBLE_EQ(out.cusp[10], 355.0);
    // Halfway from 0 to 190 is 275, opposite where the Midheaven puts it.
    EXPECT_DOUBLE_EQ(out.cusp[1], 95.0);
    EXPECT_DOUBLE_EQ(out.longitude[OBJ_ASCENDANT], 95.0);
}

// UT Julian day of a date at 0h UT, from the Gregorian calendar.
double julian_day_0h(int year, int month, int day) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at a year's end. For 2 January 2000, a = 1, y = 6799 and m = 10 give 2451546, the day number
    // at noon; half a day less is 0h.
    int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    long jdn = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
    return jdn - 0.5;
}

TEST(TimeSpaceMidpoint, MomentAndPlaceMeetHalfway) {
    struct Case {
        const char* what;
        ChartInfo first, second;
        double jd1, jd2, u;
        int month, day, year;
        double time, zone, daylight, longitude, latitude;  // packed
    };
    // Date and time are left out because midpoint_chart takes the moments as Julian days.
    // Longitudes count west as positive.
    auto chart = [](double zone, double daylight, double longitude, double latitude) {
        ChartInfo c;
        c.zone = zone;
        c.daylight = daylight;
        c.longitude = longitude;
        c.latitude = latitude;
        c.name = "First";
        return c;
    };
    const double jan2 = julian_day_0h(2000, 1, 2);
    // In the last case 22:30 and 07:15 UT meet at 02:52:30 UT; zone 2 less half an hour of
    // daylight time makes that 1:22:30 local, packed as 1.225.
    const Case cases[] = {
        {"23:00 and 01:00 the next day meet at midnight", chart(0, 0, 0, 0), chart(0, 0, 0, 0),
         jan2 - 1.0 / 24, jan2 + 1.0 / 24, 0.5, 1, 2, 2000, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"179E and 179W meet at 180", chart(0, 0, -179.0, 10.0), chart(0, 0, 179.0, 20.0), jan2,
         jan2, 0.5, 1, 2, 2000, 0.0, 0.0, 0.0, 180.0, 15.0},
        {"weighted: a quarter of the way, on the eastern side", chart(0, 0, -179.0, 10.0),
         chart(0, 0, 179.0, 20.0), jan2 - 1.0 / 24, jan2 + 1.0 / 24, 0.25, 1, 1, 2000, 23.30, 0.0,
         0.0, -179.30, 12.30},
        {"local time before midnight goes back a day", chart(5.0, 0, 75.0, 40.0),
         chart(5.0, 0, 75.0, 40.0), jan2, jan2 + 2.0 / 24, 0.5, 1, 1, 2000, 20.0, 5.0, 0.0, 75.0,
         40.0},
        {"local time past midnight goes on a day", chart(-10.0, 0, -150.0, -30.0),
         chart(-10.0, 0, -150.0, -30.0), jan2 - 3.0 / 24, jan2 - 1.0 / 24, 0.5, 1, 2, 2000, 8.0,
         -10.0, 0.0, -150.0, -30.0},
        {"zones and daylight are weighted", chart(5.0, 1.0, 74.0, 40.42),
         chart(-1.0, 0.0, -13.24, 52.31), julian_day_0h(1985, 3, 20) + 22.5 / 24,
         julian_day_0h(1985, 3, 21) + 7.25 / 24, 0.5, 3, 21, 1985, 1.225, 2.0, 0.30, 30.18, 46.365},
    };
    for (const Case& c : cases) {
        ChartInfo m = midpoint_chart(c.first, c.jd1, c.second, c.jd2, c.u);
        EXPECT_EQ(m.month, c.month) << c.what;
        EXPECT_EQ(m.day, c.day) << c.what;
        EXPECT_EQ(m.year, c.year) << c.what;
        // Unpacked first, since packed values on either side of a full hour, such as 0.5999 and
        // 1.00, differ by far more than the time between them.
        EXPECT_NEAR(packed_to_decimal(m.time), packed_to_decimal(c.time), 1e-7) << c.what;
        EXPECT_NEAR(m.zone, c.zone, 1e-9) << c.what;
        EXPECT_NEAR(m.daylight, c.daylight, 1e-9) << c.what;
        EXPECT_NEAR(std::fabs(m.longitude), std::fabs(c.longitude), 1e-9) << c.what;
        // 180 east and 180 west are one meridian, so the sign is compared only short of it.
        if (std::fabs(c.longitude) < 180.0) {
            EXPECT_NEAR(m.longitude, c.longitude, 1e-9) << c.what;
        }
        EXPECT_NEAR(m.latitude, c.latitude, 1e-9) << c.what;
        EXPECT_EQ(m.name, "First");
    }
}

}  // namespace
