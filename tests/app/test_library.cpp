/*
 * Checks the library's cast and batch calls: requests cast one by one on four threads must give
 * the same JSON as one batch call, and a chart must carry its objects, cusps and aspects or, when
 * refused, its error.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "orrerium/orrerium.h"

namespace {

// The remainders keep month, day and hour two digits wide after their literal first digit. For n =
// 7 this is 1921-08-17 at 07:15, longitude 7, latitude -23.
std::string request(int n) {
    return "{\"id\": " + std::to_string(n) + ", \"date\": \"" + std::to_string(1900 + n * 3) +
           "-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
           "\", \"time\": \"0" + std::to_string(n % 10) + ":15\", \"zone\": \"Europe/Paris\", \"longitude\": " +
           std::to_string(n % 50) + ", \"latitude\": " + std::to_string(n % 60 - 30) + "}";
}

}  // namespace

TEST(Library, ChartsFromSeveralThreadsEqualTheSequentialOnes) {
    constexpr int COUNT = 48;
    std::vector<std::string> requests;
    for (int n = 0; n < COUNT; n++) requests.push_back(request(n));
    const std::vector<orrerium::Chart> sequential = orrerium::batch(requests);
    ASSERT_EQ(sequential.size(), requests.size());
    std::vector<orrerium::Chart> parallel(COUNT);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            // Thread t takes requests t, t + 4, t + 8 and so on. No two threads write the same
            // element and the vector already has its full size, so no lock is needed.
            for (int n = t; n < COUNT; n += 4) parallel[n] = orrerium::cast(requests[n]);
        });
    for (std::thread& t : threads) t.join();
    for (int n = 0; n < COUNT; n++) {
        ASSERT_TRUE(sequential[n].ok) << requests[n] << ": " << sequential[n].error;
        EXPECT_EQ(parallel[n].json, sequential[n].json) << requests[n];
    }
}

TEST(Library, ChartsCarryTheirObjectsHousesAndAspectsOrTheirError) {
    // 1 Jan 2000 12:00 UT: the Sun at 280.368 (swetest: 280.3689187).
    const orrerium::Chart chart = orrerium::cast(
        R"({"date": "2000-01-01", "time": "12:00", "zone": "UT", "longitude": 0, "latitude": 51.5})");
    ASSERT_TRUE(chart.ok) << chart.error;
    // Stops the test here, since objects[0] is read next.
    ASSERT_FALSE(chart.objects.empty());
    EXPECT_EQ(chart.objects[0].name, "Sun");
    EXPECT_NEAR(chart.objects[0].longitude, 280.3689187, 1e-6);
    EXPECT_EQ(chart.house_cusps.size(), 12u);
    EXPECT_NEAR(chart.house_cusps[0], chart.ascendant, 1e-9);
    EXPECT_FALSE(chart.aspects.empty());

    const struct {
        const char* request;
        const char* error;
    } bad[] = {
        {"not json", "Not JSON"},
        {R"({"date": "2000-01-01", "place": "Paris, FR", "switches": "_os x.txt"})", "The switch /os is not allowed now."},
    };
    for (const auto& b : bad) {
        const orrerium::Chart c = orrerium::cast(b.request);
        EXPECT_FALSE(c.ok) << b.request;
        // Searching backwards from position 0 can only match a prefix, so the message may go on
        // after the expected words.
        EXPECT_EQ(c.error.rfind(b.error, 0), 0u) << c.error;
    }
}
