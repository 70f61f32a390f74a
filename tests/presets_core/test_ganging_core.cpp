// SPDX-License-Identifier: MIT
// Ganging two channels keeps a gang on one mask, and the grid shows what may be clicked.
#include <gtest/gtest.h>
#include "model/blocks/ganging.h"
#include "presets/core/ganging_core.h"

using namespace gangcore;

namespace {

// Channel numbers, which also serve as bit positions in a gang mask.
constexpr int A = 0, B = 1, C = 2, D = 3;

// Builds a mask with one bit per channel: {A, C} gives 1 | 4 = 5.
int32_t Set(std::initializer_list<int> chans) {
    int32_t m = 0;
    for (int c : chans) m |= 1 << c;
    return m;
}

// After the reset each channel is ganged with itself alone, so its mask is its own bit. Mode 1 is
// the one in which the grid can be edited.
CGanging Fresh(int mode = 1) {
    CGanging g;
    for (int i = 0; i < CGanging::kChannels; ++i) g.ResetGangMask(i);
    g.enable.value = mode;
    return g;
}

// The masks of the first n channels, to compare a whole gang in one step.
std::vector<int32_t> Masks(const CGanging& g, int n) {
    std::vector<int32_t> m;
    for (int i = 0; i < n; ++i) m.push_back(g.GetGangMask(i));
    return m;
}

}  // namespace

TEST(SetGang, GangsJoinAndLeaveOnOneMask) {
    CGanging g = Fresh();
    SetGang(g, 4, A, C, true);
    EXPECT_EQ(Masks(g, 4), (std::vector<int32_t>{Set({A, C}), Set({B}), Set({A, C}), Set({D})}));
    // B is linked to A only, yet it also joins C: the three share mask 7, because members of a
    // gang must hold the same mask.
    SetGang(g, 4, A, B, true);
    const int32_t abc = Set({A, B, C});
    EXPECT_EQ(Masks(g, 4), (std::vector<int32_t>{abc, abc, abc, Set({D})}));
    // C falls back to its own bit, 4, while A and B stay together on 3.
    SetGang(g, 4, A, C, false);
    EXPECT_EQ(Masks(g, 4), (std::vector<int32_t>{Set({A, B}), Set({A, B}), Set({C}), Set({D})}));
}

// C moves from mask 12, shared with D, to mask 5, shared with A. D must not keep a bit for C, so
// it ends on 8.
TEST(SetGang, AChannelTakenFromAnotherGangLeavesIt) {
    CGanging g = Fresh();
    g.SetGangMask(C, Set({C, D}));
    g.SetGangMask(D, Set({C, D}));
    SetGang(g, 4, A, C, true);
    EXPECT_EQ(Masks(g, 4), (std::vector<int32_t>{Set({A, C}), Set({B}), Set({A, C}), Set({D})}));
}

TEST(GangBoxes, UpperTriangleEditedInTheRowOfTheLowestChannel) {
    CGanging g = Fresh();
    SetGang(g, 4, A, C, true);
    std::vector<Box> boxes;
    UpdateBoxes(g, 4, nullptr, false, boxes);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The boxes lie row by row, so row i, column j is at i * 4 + j.
            const Box& b = boxes[i * 4 + j];
            EXPECT_EQ(b.shown, j >= i) << i << j;
            if (j == i) {
                EXPECT_TRUE(b.checked && !b.enabled) << i;
            } else if (j > i) {
                EXPECT_EQ(b.enabled, i != C) << i << j;  // row C was ganged by row A
            }
        }
    EXPECT_TRUE(boxes[A * 4 + C].checked);
    EXPECT_FALSE(boxes[A * 4 + B].checked);
}

// With the restriction on, A to C is locked because the reference lacks that link, while A to B
// stays open. Switched off, the same reference locks nothing here.
TEST(GangBoxes, RestrictedReferenceLocksTheLinksItLacks) {
    CGanging g = Fresh();
    CGanging ref = Fresh();
    SetGang(ref, 4, A, B, true);
    std::vector<Box> boxes;
    UpdateBoxes(g, 4, &ref, true, boxes);
    EXPECT_FALSE(boxes[A * 4 + C].enabled);
    EXPECT_TRUE(boxes[A * 4 + B].enabled);
    UpdateBoxes(g, 4, &ref, false, boxes);
    EXPECT_TRUE(boxes[A * 4 + C].enabled);
}

TEST(GangBoxes, OtherModesShowEveryLinkAndTakeNoClick) {
    CGanging g = Fresh(0);
    g.SetGangMask(A, Set({A, D}));
    g.SetGangMask(D, Set({A, D}));
    // Sized beforehand so that one box can be hidden first: in mode 0 the update sets the checks,
    // below the diagonal too, but leaves that box hidden.
    std::vector<Box> boxes(16);
    boxes[D * 4 + A].shown = false;  // kept as it was
    UpdateBoxes(g, 4, nullptr, false, boxes);
    for (const Box& b : boxes) EXPECT_FALSE(b.enabled);
    EXPECT_TRUE(boxes[D * 4 + A].checked);
    EXPECT_FALSE(boxes[D * 4 + A].shown);
    EXPECT_TRUE(boxes[A * 4 + D].shown);
    EXPECT_FALSE(boxes[B * 4 + C].checked);
}

// The first argument 0 means inputs, while 1 and 2 give outputs. Channels count from zero, so 7
// becomes "InH" or "Out8".
TEST(GangLabels, InputsByLetterOutputsByNumber) {
    EXPECT_EQ(RowLabel(0, 0), "Channel InA ganged with:");
    EXPECT_EQ(RowLabel(1, 0), "Channel Out1 ganged with:");
    EXPECT_EQ(ColumnHeader(0, 7), "InH");
    EXPECT_EQ(ColumnHeader(2, 7), "Out8");
}
