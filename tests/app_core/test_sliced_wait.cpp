// The waits of going online taken in slices that let the window repaint.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "app/core/sliced_wait.h"

namespace {

struct FakeClock {
    long long now = 5000;
    std::vector<long long> repaints;
    std::vector<int> sleeps;
    int overshoot = 0;  // a sleep may last longer than asked
    zwait::Clock Clock() {
        return {[this] { return now; },
                [this](int ms) {
                    sleeps.push_back(ms);
                    now += ms + overshoot;
                },
                [this] { repaints.push_back(now); }};
    }
};

TEST(SlicedWait, LastsItsWholeTimeAndNeverGoesASliceWithoutRepaint) {
    struct Case {
        int ms, overshoot;
    } cases[] = {{1000, 0}, {2000, 0}, {1000, 7}, {30, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        FakeClock fake;
        fake.overshoot = c.overshoot;
        const long long start = fake.now;
        const int slices = zwait::SlicedWait(c.ms, fake.Clock(), 50);
        EXPECT_GE(fake.now - start, c.ms);
        EXPECT_LT(fake.now - start, c.ms + 50 + c.overshoot);
        EXPECT_EQ(int(fake.sleeps.size()), slices);
        for (int s : fake.sleeps) EXPECT_LE(s, 50);
        // A repaint before every slice and one at the end: no gap longer than a slice.
        ASSERT_EQ(fake.repaints.size(), fake.sleeps.size() + 1);
        EXPECT_EQ(fake.repaints.front(), start);
        for (size_t i = 1; i < fake.repaints.size(); ++i) EXPECT_LE(fake.repaints[i] - fake.repaints[i - 1], 50 + c.overshoot);
    }
}

}  // namespace
