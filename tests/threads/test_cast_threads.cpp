// Casts from several threads at once: every cast equals the same cast made
// alone.  Run under ThreadSanitizer (the threads label) this also shows that
// casts share no unguarded state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/houses.h"

namespace {

constexpr int CHARTS = 1000;
constexpr int THREADS = 8;

// Chart i: dates from 1800 to 2399 (the library's files) and a few
// beyond them (the formulas), places round the globe and both polar
// circles, and the options that change a cast in turn.
void chart_case(int i, ChartInfo* chart, CastOptions* options) {
    ChartInfo& c = *chart;
    c.month = 1 + i % 12;
    c.day = 1 + (i * 7) % 28;
    c.year = i % 50 == 0 ? 1500 + i % 7 : 1800 + (i * 37) % 600;
    c.time = (i * 13) % 24 + ((i * 7) % 60) / 100.0;
    c.zone = (i % 25) - 12;
    c.daylight = i % 3 == 0 ? 1.0 : 0.0;
    c.longitude = (i * 53) % 360 - 180 + 0.30;
    c.latitude = (i * 29) % 160 - 80 + 0.15;
    CastOptions& o = *options;
    o.house_system = i % (HOUSES_NONE + 1);
    o.sidereal = i % 5 == 1;
    o.zodiac_offset = i % 11 == 3 ? 2.5 : 0.0;
    o.center_object = i % 17 == 4 ? 1 : (i % 23 == 5 ? 5 : 0);
    o.include_uranians = i % 4 == 2;
    o.true_node = i % 6 == 1;
    o.circumpolar_flip = i % 9 == 2;
    o.harmonic = i % 13 == 7 ? 3 : 1;
    o.equator_positions = i % 19 == 8;
    o.stars_mode = i % 10 == 0 ? 'z' : 0;
    o.progressed = i % 31 == 9;
    o.progression_day = 2451545.0;
    o.use_ephemeris = i % 29 != 11;
}

Cast cast_case(int i) {
    ChartInfo chart;
    CastOptions options;
    chart_case(i, &chart, &options);
    return cast_of(chart, options);
}

void expect_same(const Cast& a, const Cast& b, int i) {
    EXPECT_EQ(a.chart, b.chart) << i;
    EXPECT_EQ(a.positions.longitude, b.positions.longitude) << i;
    EXPECT_EQ(a.positions.latitude, b.positions.latitude) << i;
    EXPECT_EQ(a.positions.velocity, b.positions.velocity) << i;
    EXPECT_EQ(a.positions.latitude_velocity, b.positions.latitude_velocity) << i;
    EXPECT_EQ(a.positions.cusp, b.positions.cusp) << i;
    EXPECT_EQ(a.positions.house, b.positions.house) << i;
    EXPECT_EQ(a.positions.space_x, b.positions.space_x) << i;
    EXPECT_EQ(a.state.ramc, b.state.ramc) << i;
    EXPECT_EQ(a.state.ascendant, b.state.ascendant) << i;
    EXPECT_EQ(a.state.midheaven, b.state.midheaven) << i;
    EXPECT_EQ(a.state.polar_state, b.state.polar_state) << i;
    EXPECT_EQ(a.julian_day, b.julian_day) << i;
    EXPECT_EQ(a.restrict, b.restrict) << i;
    EXPECT_EQ(a.star_order, b.star_order) << i;
    EXPECT_EQ(a.messages, b.messages) << i;
}

// Casts t, t + THREADS, t + 2 THREADS ... into casts.
void cast_share(int t, std::vector<Cast>* casts) {
    for (int i = t; i < CHARTS; i += THREADS) (*casts)[i] = cast_case(i);
    end_thread_ephemeris();
}

TEST(CastThreads, EightThreadsCastWhatOneThreadCasts) {
    setenv("ORRERIUM_NO_USER_DIRS", "1", 0);
    // The library keeps its state per thread, and beyond its data files its
    // own theory starts from values of its last computation, so each share
    // of the charts is first cast alone in a thread of its own, one thread
    // after the other, and then all shares at once.
    std::vector<Cast> alone(CHARTS);
    for (int t = 0; t < THREADS; t++) std::thread(cast_share, t, &alone).join();

    std::vector<Cast> together(CHARTS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++) threads.emplace_back(cast_share, t, &together);
    for (std::thread& thread : threads) thread.join();

    for (int i = 0; i < CHARTS; i++) expect_same(alone[i], together[i], i);

    // The cases reach the library, the formulas, the stars and the house
    // warnings of the polar circles.
    int polar = 0, stars = 0, coverage = 0;
    for (int i = 0; i < CHARTS; i++) {
        for (const CastMessage& m : alone[i].messages) {
            polar += m.text.find("extreme latitudes") != std::string::npos;
            coverage += m.key.rfind("coverage", 0) == 0;
        }
        stars += alone[i].star_order != catalogue_star_order();
    }
    EXPECT_GT(polar, 10);
    EXPECT_GT(coverage, 5);
    EXPECT_GT(stars, 50);
}

// A cast of a date beyond the library's files, and one inside them, are
// the same on a fresh thread and on a thread that cast other years first
// (the library keeps what it read from its files and would otherwise place
// a later date beyond them a little differently).
Cast cast_on_date(int year, int month, int variant) {
    ChartInfo c;
    c.month = month;
    c.day = 3;
    c.year = year;
    c.time = 23.5;
    c.zone = 0;
    c.longitude = 13.4;
    c.latitude = 52.5;
    CastOptions o;
    o.center_object = variant == 1 ? 1 : 0;  // around the Sun: the Moon from the Earth-Moon ratio
    o.include_uranians = variant == 2;
    o.stars_mode = variant == 2 && year == 1795 ? 'z' : 0;  // reading the star file is slow
    o.true_node = variant == 2;
    // A named sidereal mode: its ayanamsa is asked of the library too.
    o.sidereal = variant == 2;
    o.sidereal_mode = variant == 2 ? 1 : -1;
    return cast_of(c, o);
}

TEST(CastThreads, CastsBeyondTheFilesDoNotDependOnWhatTheThreadCastBefore) {
    setenv("ORRERIUM_NO_USER_DIRS", "1", 0);
    struct Date {
        int year, month;
    };
    const std::vector<Date> dates = {{1700, 7}, {1795, 7}, {2450, 7}, {2900, 7},
                                     {2400, 7}, {1799, 12}, {2000, 7}};
    const int variants = 3;
    std::vector<Cast> fresh, used;
    for (const Date& d : dates)
        for (int v = 0; v < variants; v++) {
            std::thread([&] {
                fresh.push_back(cast_on_date(d.year, d.month, v));
                end_thread_ephemeris();
            }).join();
        }
    std::thread([&] {
        for (const Date& d : dates)
            for (int v = 0; v < variants; v++) {
                // Other years first: inside the files, beyond them and at
                // their edge (January 2400 still comes from the planet
                // file, which reaches a little beyond its name's years).
                for (int year : {2000, 1750, 2399, 1800, 2400, 2600})
                    for (int w = 0; w < 2; w++) cast_on_date(year, 1, w);
                used.push_back(cast_on_date(d.year, d.month, v));
            }
        end_thread_ephemeris();
    }).join();
    ASSERT_EQ(fresh.size(), used.size());
    for (size_t i = 0; i < fresh.size(); i++)
        expect_same(fresh[i], used[i], dates[i / variants].year * 10 + int(i % variants));
}

// Beyond the files, on a thread that cast days inside them and at their
// edges first, the library's positions are swetest's (a library that has
// been asked nothing else), at 23:30 UT:
//   swetest -b3.7.2450 -ut23:30 -p1 -hel -fJl   2616088.47917  283.1407290
//   swetest -b3.7.2450 -ut23:30 -p4 -fJl        2616088.47917  154.9674509
//   swetest -b3.7.1795 -ut23:30 -p4 -fJl        2376854.47917  101.3168888
// A used state placed that Moon from 0.45" to more than half a degree away,
// depending on what the thread had cast before.
TEST(CastThreads, BeyondTheFilesAUsedThreadGivesSwetestsPositions) {
    setenv("ORRERIUM_NO_USER_DIRS", "1", 0);
    struct Expected {
        double jd_ut;
        int object, heliocentric;
        double longitude;
    };
    const double time = 23.5 / 24.0;
    const std::vector<Expected> table = {
        {2616087.5 + time, OBJ_MOON, 1, 283.1407290},
        {2616087.5 + time, OBJ_MARS, 0, 154.9674509},
        {2376853.5 + time, OBJ_MARS, 0, 101.3168888},
    };
    std::thread([&] {
        for (const Expected& e : table) {
            for (int year : {2000, 2399, 1800, 1799, 2400})
                for (int w = 0; w < 2; w++) cast_on_date(year, 1, w);
            EphemerisResult r;
            int source = -1;
            ASSERT_TRUE(ephemeris_position(e.object, e.jd_ut, e.heliocentric, 0, &r, &source, nullptr));
            EXPECT_EQ(source, SOURCE_LIBRARY_THEORY);
            EXPECT_NEAR(r.longitude, e.longitude, 2e-7) << e.jd_ut << " " << e.object;
        }
        end_thread_ephemeris();
    }).join();
}

}  // namespace
