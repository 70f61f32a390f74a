// SPDX-License-Identifier: MIT
// Live-data refreshes folded per window into one per paint interval.
#include <gtest/gtest.h>
#include "app/core/paint_fold.h"

namespace {

using Keys = std::vector<std::string>;

TEST(PaintFold, RequestsWithinAnIntervalBecomeOneRefreshOfEachKind) {
    zpaint::Fold fold(33);
    // After a quiet spell the first request is refreshed at once.
    EXPECT_EQ(fold.Note("MAIN", 1000), 0);
    EXPECT_EQ(fold.Note("MAIN", 1001), -1) << "already due";
    EXPECT_EQ(fold.Note("DYNEQ", 1002), -1);
    EXPECT_EQ(fold.Note("MAIN", 1003), -1);
    EXPECT_EQ(fold.Take(1004), (Keys{"MAIN", "DYNEQ"}));
    EXPECT_FALSE(fold.Pending());
    // Within the next interval: at its end, not before.
    EXPECT_EQ(fold.Note("DYNEQ", 1010), 27);
    for (int t = 1011; t < 1037; ++t) EXPECT_EQ(fold.Note(t % 2 ? "MAIN" : "DYNEQ", t), -1);
    EXPECT_EQ(fold.Take(1037), (Keys{"DYNEQ", "MAIN"}));
    // Long after: at once again.
    EXPECT_EQ(fold.Note("MAIN", 2000), 0);
    EXPECT_EQ(fold.Take(2000), (Keys{"MAIN"}));
    // Nothing pending: taking changes nothing, not even the interval.
    EXPECT_TRUE(fold.Take(2010).empty());
    EXPECT_EQ(fold.Note("MAIN", 2010), 23);
}

}  // namespace
