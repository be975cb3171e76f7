// The library from several threads at once: every result line equals the
// one the same request gives alone, and the batch mode's line for it.  Run
// under ThreadSanitizer (the threads label) this also shows that the casts
// made outside the library's lock share nothing unguarded with the request
// being read into the records meanwhile.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/batch.h"
#include "orrerium/orrerium.h"

namespace {

constexpr int THREADS = 8;

// Requests of many kinds: places and coordinates, zone names and offsets,
// options and switches (heliocentric charts rename the node, relationship
// and progressed charts are made by the records), dates beyond the data
// files (a warning: made by the records too), and bad requests.
std::vector<std::string> requests() {
    const char* places[] = {"Seattle, WA, US", "London, GB", "Tokyo, JP", "Sydney, AU", "Kathmandu, NP"};
    const char* zones[] = {"America/New_York", "Europe/Berlin", "Asia/Kolkata", "+05:30", "-03:00", "UT"};
    const char* houses[] = {"Placidus", "Koch", "Equal", "Campanus", "Whole"};
    const char* switches[] = {"_C", "=u", "-h", "_A 3", "=s", "-p 1 1 2000", "_Xo x.png", "-r0"};
    std::vector<std::string> out;
    for (int i = 0; i < 96; i++) {
        const int year = i % 16 == 5 ? 1500 + i : 1850 + (i * 37) % 300;
        std::string r = "{\"id\": " + std::to_string(i) + ", \"date\": \"" + std::to_string(year) + "-" +
                        std::to_string(1 + i % 12 + 100).substr(1) + "-" + std::to_string(1 + i % 28 + 100).substr(1) +
                        "\", \"time\": \"" + std::to_string(i % 24 + 100).substr(1) + ":" +
                        std::to_string((i * 7) % 60 + 100).substr(1) + "\"";
        if (i % 3 == 0)
            r += std::string(", \"place\": \"") + places[i % 5] + "\"";
        else
            r += ", \"longitude\": " + std::to_string((i * 53) % 360 - 180) + ".25, \"latitude\": " +
                 std::to_string((i * 29) % 130 - 65) + ".5, \"zone\": \"" + zones[i % 6] + "\"";
        if (i % 4 == 1) r += std::string(", \"house_system\": \"") + houses[i % 5] + "\"";
        if (i % 7 == 2) r += ", \"objects\": [\"Sun\", \"Moon\", \"Venus\"]";
        if (i % 5 == 3) r += std::string(", \"switches\": \"") + switches[(i / 5) % 8] + "\"";
        if (i % 11 == 4) r += ", \"zodiac\": \"draconic\"";
        out.push_back(r + "}");
    }
    out.push_back("not json");
    out.push_back("{\"date\": \"2000-01-01\"}");
    return out;
}

TEST(LibraryThreads, EveryLineEqualsTheSameRequestAloneAndTheBatchModes) {
    const std::vector<std::string> all = requests();
    std::vector<std::string> alone;
    int charts = 0;
    for (size_t k = 0; k < all.size(); k++) {
        alone.push_back(orrerium::batch_line(all[k], static_cast<int>(k) + 1));
        if (alone.back().find("\"program\"") != std::string::npos) charts++;
    }
    EXPECT_GT(charts, 60);

    // The batch mode's lines of the same requests, one a line.
    std::string text;
    for (const std::string& r : all) text += r + "\n";
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    run_batch(text, BATCH_JSON_LINES, out);
    std::fclose(out);
    const std::string batch(buffer, size);
    std::free(buffer);
    std::string expected;
    for (const std::string& line : alone) expected += line + "\n";
    EXPECT_EQ(batch, expected);

    // Each thread runs every request, starting at a different one.
    std::vector<std::vector<std::string>> got(THREADS, std::vector<std::string>(all.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++)
        threads.emplace_back([&, t] {
            for (size_t n = 0; n < all.size(); n++) {
                const size_t k = (n + static_cast<size_t>(t) * 13) % all.size();
                got[t][k] = orrerium::batch_line(all[k], static_cast<int>(k) + 1);
            }
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < THREADS; t++)
        for (size_t k = 0; k < all.size(); k++) ASSERT_EQ(got[t][k], alone[k]) << "thread " << t << ", request " << k;
}

TEST(LibraryThreads, ChartsAndTheDefaultChartFromManyThreads) {
    const std::string request =
        R"({"date": "1971-11-19", "time": "11:01", "zone": "-08:00", "longitude": -122.3333, "latitude": 47.6})";
    const orrerium::Chart one = orrerium::cast(request);
    const orrerium::Chart default_one = orrerium::default_chart();
    ASSERT_TRUE(one.ok) << one.error;
    ASSERT_TRUE(default_one.ok) << default_one.error;
    std::vector<std::thread> threads;
    std::vector<int> same(THREADS, 0);
    for (int t = 0; t < THREADS; t++)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 6; n++) {
                const orrerium::Chart c = n % 2 ? orrerium::cast(request) : orrerium::default_chart();
                const orrerium::Chart& want = n % 2 ? one : default_one;
                same[t] += c.ok && c.json == want.json && c.objects.size() == want.objects.size() &&
                           c.aspects.size() == want.aspects.size();
            }
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < THREADS; t++) EXPECT_EQ(same[t], 6) << t;
}

}  // namespace
