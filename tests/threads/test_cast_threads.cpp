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

}  // namespace
