// Zone look-ups from several threads at once: every answer equals the same
// look-up made alone.  Run under ThreadSanitizer (the threads label) this
// also shows that look-ups share no unguarded state (no TZ, no tzset).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "astro/time_zones.h"

namespace {

const char* const ZONES[] = {"America/New_York",  "Europe/London",
                             "Europe/Dublin",     "Australia/Lord_Howe",
                             "Asia/Kathmandu",    "Pacific/Chatham",
                             "America/Sao_Paulo", "Antarctica/Troll",
                             "Africa/Casablanca", "America/St_Johns",
                             "Pacific/Apia",      "Europe/Rome",
                             "Etc/GMT+5",         "UTC",
                             "Europe/Atlantis"};
constexpr int ZONE_COUNT = sizeof ZONES / sizeof ZONES[0];
constexpr int CASES = 600;
constexpr int THREADS = 8;

struct Answer {
    int found = 0;
    ZoneOffsets offsets;
    std::string error;
};

// Local times in a gap or a fold.
struct Moment {
    const char* zone;
    int month, day, year;
    double hours;
} const CHANGES[] = {
    {"America/New_York", 3, 14, 2021, 2.5},    {"America/New_York", 11, 7, 2021, 1.5},
    {"Australia/Lord_Howe", 4, 4, 2021, 1.75}, {"Australia/Lord_Howe", 10, 3, 2021, 2.25},
    {"Europe/Dublin", 10, 31, 2021, 1.5},      {"Antarctica/Troll", 3, 28, 2021, 2.0},
    {"America/New_York", 3, 12, 2090, 2.5},    {"Pacific/Chatham", 4, 2, 2090, 3.0}};

// Case i: every tenth a gap or a fold, the others a zone in turn and a date
// from 1700 to 2100.
Answer look_up(int i) {
    Answer a;
    if (i % 10 == 0) {
        const Moment& m = CHANGES[i / 10 % (sizeof CHANGES / sizeof CHANGES[0])];
        a.found = zone_offsets_at(m.zone, m.month, m.day, m.year, m.hours, &a.offsets, &a.error);
        return a;
    }
    const int year = 1700 + (i * 37) % 400;
    const int month = 1 + (i * 5) % 12;
    const int day = 1 + (i * 11) % 28;
    const double hours = (i * 7) % 24 + 0.25;
    a.found = zone_offsets_at(ZONES[i % ZONE_COUNT], month, day, year, hours, &a.offsets, &a.error);
    return a;
}

void expect_same(const Answer& a, const Answer& b, int i) {
    EXPECT_EQ(a.found, b.found) << i;
    EXPECT_EQ(a.error, b.error) << i;
    EXPECT_EQ(a.offsets.zone, b.offsets.zone) << i;
    EXPECT_EQ(a.offsets.daylight, b.offsets.daylight) << i;
    EXPECT_EQ(a.offsets.abbreviation, b.offsets.abbreviation) << i;
    EXPECT_EQ(a.offsets.local_time, b.offsets.local_time) << i;
    EXPECT_EQ(a.offsets.other_zone, b.offsets.other_zone) << i;
    EXPECT_EQ(a.offsets.other_daylight, b.offsets.other_daylight) << i;
}

TEST(ZoneThreads, ConcurrentLookUpsOfDifferentZonesGiveTheSequentialAnswers) {
    std::vector<Answer> alone(CASES);
    for (int i = 0; i < CASES; i++) alone[i] = look_up(i);
    int gaps = 0, folds = 0, unknown = 0;
    for (const Answer& a : alone) {
        gaps += a.found && a.offsets.local_time == ZONE_TIME_GAP;
        folds += a.found && a.offsets.local_time == ZONE_TIME_FOLD;
        unknown += !a.found;
    }
    EXPECT_GE(gaps, 20);
    EXPECT_GE(folds, 20);
    EXPECT_GE(unknown, 20);

    std::vector<std::vector<Answer>> together(THREADS, std::vector<Answer>(CASES));
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++)
        threads.emplace_back([t, &together] {
            // Each thread starts elsewhere in the table, so that at any
            // moment the threads read different zones.
            for (int k = 0; k < CASES; k++) {
                const int i = (k + t * CASES / THREADS) % CASES;
                together[t][i] = look_up(i);
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < THREADS; t++)
        for (int i = 0; i < CASES; i++) expect_same(together[t][i], alone[i], i);
}

}  // namespace
