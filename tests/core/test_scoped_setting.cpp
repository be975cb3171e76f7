#include <gtest/gtest.h>

#include "core/records.h"
#include "core/scoped_setting.h"

namespace {

// Sets the setting for the computation and returns early halfway.
int borrow(bool leave_early) {
    ScopedSetting<int> all_cusps(settings.smart_cusps, 0);
    if (leave_early) return settings.smart_cusps;
    settings.smart_cusps = 7;  // what the computation does with it meanwhile
    return all_cusps.saved();
}

TEST(ScopedSetting, PutsTheValueBackOnEveryPathOut) {
    for (bool early : {true, false}) {
        settings.smart_cusps = 1;
        const int seen = borrow(early);
        EXPECT_EQ(seen, early ? 0 : 1);
        EXPECT_EQ(settings.smart_cusps, 1);
    }
    // Nested guards of one setting unwind in order.
    settings.smart_cusps = 2;
    {
        ScopedSetting<int> outer(settings.smart_cusps, 3);
        {
            ScopedSetting<int> inner(settings.smart_cusps, 4);
            EXPECT_EQ(settings.smart_cusps, 4);
        }
        EXPECT_EQ(settings.smart_cusps, 3);
    }
    EXPECT_EQ(settings.smart_cusps, 2);
    // A guard that only keeps the value lets the computation change it.
    {
        ScopedSetting<int> kept(settings.smart_cusps);
        EXPECT_EQ(settings.smart_cusps, 2);
        settings.smart_cusps = 5;
    }
    EXPECT_EQ(settings.smart_cusps, 2);
    settings = UserSettings{};
}

}  // namespace
