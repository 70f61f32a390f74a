// SPDX-License-Identifier: MIT
// Where a dialog opens and how large, and which lazily built pages exist, without a window.
#include <gtest/gtest.h>
#include "app/core/lazy_slots.h"
#include "app/core/placement.h"

using zplace::Rect;
using zplace::Size;

namespace {

TEST(Placement, ClientAreaFromContentLeastAndScreen) {
    const Rect screen{0, 0, 1280, 800};
    const Size frame{10, 40};
    struct Case {
        Size content, least, want;
    } cases[] = {
        {{600, 400}, {930, 670}, {920, 630}},     // small content: the least outer size
        {{1000, 700}, {930, 670}, {1000, 700}},   // the content wins
        {{1200, 900}, {930, 670}, {1200, 760}},   // taller than the screen once framed
        {{1400, 500}, {930, 670}, {1270, 630}},   // wider than the screen
    };
    for (const Case& c : cases) {
        const Size s = zplace::ClientSize(c.content, c.least, frame, screen);
        EXPECT_EQ(s.w, c.want.w) << c.content.w << "x" << c.content.h;
        EXPECT_EQ(s.h, c.want.h) << c.content.w << "x" << c.content.h;
    }
}

TEST(Placement, AFocusedSpanIsScrolledIntoViewByAsLittleAsNeeded) {
    struct Case {
        int start, length, view, shift;
    } cases[] = {
        {10, 20, 100, 0},     // in view
        {0, 100, 100, 0},     // filling it exactly
        {90, 20, 100, 10},    // half below the end: up by what is hidden
        {250, 20, 100, 170},  // far below
        {-15, 20, 100, -15},  // half above the start: back to it
        {-300, 20, 100, -300},
        {40, 150, 100, 40},   // longer than the view: its start at the view's
        {-40, 150, 100, -40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zplace::RevealShift(c.start, c.length, c.view), c.shift) << c.start << "+" << c.length;
}

TEST(Placement, FrameUnknownBeforeAFirstShowTakesTheAllowance) {
    EXPECT_EQ(zplace::FrameOf({0, 0}).h, zplace::kFrameAllowance.h);
    EXPECT_EQ(zplace::FrameOf({0, 0}).w, zplace::kFrameAllowance.w);
    EXPECT_EQ(zplace::FrameOf({4, 30}).h, 30);
    // A screen-high dialog then still fits once the window manager frames it.
    const Rect screen{0, 0, 1280, 800};
    const Size frame = zplace::FrameOf({0, 0});
    EXPECT_EQ(zplace::ClientSize({900, 2000}, {930, 670}, frame, screen).h + frame.h, 800);
}

TEST(Placement, CentredOnTheOwnerAndKeptOnTheScreen) {
    const Rect screen{0, 24, 1280, 776};
    struct Case {
        Rect owner;
        Size outer;
        int x, y;
    } cases[] = {
        {{100, 100, 1000, 600}, {400, 300}, 400, 250},
        {{0, 24, 1280, 776}, {946, 800}, 167, 24},    // taller than the work area: at its top
        {{900, 500, 800, 600}, {600, 400}, 680, 400},  // owner partly off screen: pulled back in
        {{-300, -200, 400, 300}, {600, 400}, 0, 24},
    };
    for (const Case& c : cases) {
        const Rect r = zplace::CentredOn(c.owner, c.outer, screen);
        EXPECT_EQ(r.x, c.x) << c.owner.x << "," << c.owner.y;
        EXPECT_EQ(r.y, c.y) << c.owner.x << "," << c.owner.y;
        EXPECT_EQ(r.w, c.outer.w);
        EXPECT_EQ(r.h, c.outer.h);
    }
}

TEST(LazySlots, APageIsBuiltOnceOnItsFirstShowAndOnlyBuiltPagesTakeRefreshes) {
    zpages::LazySlots slots;
    const int a = slots.Add(true), b = slots.Add(true), out = slots.Add(false);
    EXPECT_EQ(slots.Count(), 3);
    EXPECT_FALSE(slots.InBook(out));
    EXPECT_TRUE(slots.InBook(b));
    EXPECT_EQ(slots.BuiltCount(), 0);
    EXPECT_FALSE(slots.Reaches(a));
    EXPECT_TRUE(slots.TakeFirstShow(a));
    EXPECT_FALSE(slots.TakeFirstShow(a)) << "a second show builds nothing";
    EXPECT_TRUE(slots.Reaches(a));
    EXPECT_FALSE(slots.Reaches(b));
    EXPECT_FALSE(slots.Reaches(out));
    // Out of the notebook, built only when asked for.
    EXPECT_TRUE(slots.TakeFirstShow(out));
    EXPECT_EQ(slots.BuiltCount(), 2);
    EXPECT_FALSE(slots.TakeFirstShow(7));
    EXPECT_FALSE(slots.TakeFirstShow(-1));
    EXPECT_FALSE(slots.IsBuilt(7));
}

}  // namespace
