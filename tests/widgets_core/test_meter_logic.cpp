// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "widgets/core/meter_logic.h"

using zwxcore::BarLogic;
using zwxcore::MeterKind;

namespace {

// Checks the meters in three layers: a column of segments, the translation of a meter's reading
// into lit segments, and the placing of column, labels and caption. Lit segments are compared as a
// bit mask in which bit 0 is segment 0, and this helper builds the expected runs. The mask depends
// on the column's mode and on what was lit before, so several cases send a series of levels to one
// column instead of starting afresh.
unsigned Bits(int from, int to) {  // segments from .. to - 1
    unsigned m = 0;
    for (int i = from; i < to; ++i) m |= 1u << i;
    return m;
}

BarLogic MeterColumn() {
    BarLogic b(16);
    b.SetMode(2);
    return b;
}

}  // namespace

TEST(BarLogicTest, BarModeLightsExactlyTheSegmentsBelowTheLevelAfterAnySequence) {
    BarLogic b = MeterColumn();
    // The series rises, falls, repeats a level and touches both ends, so a segment left lit by a
    // higher level would show up in the mask.
    const int levels[] = {5, 5, 12, 3, 16, 0, 7, 1, 16, 15, 9};
    for (int a : levels) {
        EXPECT_TRUE(b.SetLevel(a));
        EXPECT_EQ(b.LitMask(), Bits(0, a)) << a;
        EXPECT_EQ(b.Level(), a);
    }
    // Out of range: nothing, not even a redraw.
    EXPECT_FALSE(b.SetLevel(-1));
    EXPECT_FALSE(b.SetLevel(17));
    EXPECT_EQ(b.LitMask(), Bits(0, 9));
    EXPECT_EQ(b.Level(), 9);
}

TEST(BarLogicTest, DotModeLightsOnlyTheTopSegmentOfTheLevel) {
    BarLogic b(10);
    for (int a : {4, 9, 1, 10}) {
        b.SetLevel(a);
        EXPECT_EQ(b.LitMask(), 1u << (a - 1)) << a;
    }
    b.SetLevel(0);
    EXPECT_EQ(b.LitMask(), 0u);
}

TEST(BarLogicTest, CentreLevelLightsFromTheMiddle) {
    // Up to 8 the run reaches from segment a - 1 up to segment 7, so 5 lights 4 to 7 and a smaller
    // level lights more. From 9 on it grows upwards from segment 8, so 12 lights 8 to 11.
    struct Case { int a; unsigned mask; } cases[] = {
        {0, 0}, {1, Bits(0, 8)}, {5, Bits(4, 8)}, {8, Bits(7, 8)}, {9, Bits(8, 9)}, {12, Bits(8, 12)}, {16, Bits(8, 16)},
    };
    BarLogic b = MeterColumn();
    // Starting with every segment lit makes the first case, level 0, prove that centring clears
    // the column.
    b.SetLevel(16);
    for (const Case& c : cases) {
        b.SetCentreLevel(c.a);
        EXPECT_EQ(b.LitMask(), c.mask) << c.a;
    }
    EXPECT_FALSE(b.SetCentreLevel(17));
    EXPECT_EQ(b.LitMask(), Bits(8, 16));
    BarLogic bar(16);
    bar.SetMode(1);  // only mode 2 centres
    // The level is accepted and the call returns true, yet nothing lights outside mode 2.
    EXPECT_TRUE(bar.SetCentreLevel(3));
    EXPECT_EQ(bar.LitMask(), 0u);
}

TEST(BarLogicTest, CountsColoursAndSingleSegmentsStayInBounds) {
    // The segment count is held to 1 to 16.
    EXPECT_EQ(BarLogic(0).Segments(), 1);
    EXPECT_EQ(BarLogic(40).Segments(), 16);
    BarLogic b(4);
    const int five[] = {1, 2, 3, 4, 4};
    b.SetColours(five, 5);  // longer than the column: ignored
    EXPECT_EQ(b.Colour(0), 0);
    b.SetColours(five, 3);
    EXPECT_EQ(b.Colour(2), 3);
    EXPECT_EQ(b.Colour(3), 0);
    // With four segments the valid indexes are 0 to 3, so 4 and -1 leave the mask alone.
    b.SetSegmentLit(true, 4);
    b.SetSegmentLit(true, -1);
    EXPECT_EQ(b.LitMask(), 0u);
    b.SetSegmentLit(true, 3);
    EXPECT_EQ(b.LitMask(), 8u);
}

TEST(BarLogicTest, OrientationGeometry) {
    struct Case { long style; int w, h; int x0, y0, x3, y3; } cases[] = {
        {0x10, 12, 48, 0, 36, 0, 0},
        {0x20, 12, 48, 0, 0, 0, 36},
        {0x40, 48, 12, 0, 0, 36, 0},
        {0x80, 48, 12, 36, 0, 0, 0},
        {0xF0, 12, 48, 0, 36, 0, 0},  // the first bit decides
        {0xC0, 48, 12, 0, 0, 36, 0},
        {0xA0, 12, 48, 0, 0, 0, 36},
        {0x0, 12, 48, 0, 36, 0, 0},   // none given: upright
    };
    for (const Case& c : cases) {
        // Four segments of 12 x 12: upright, segment 0 lies at the bottom, at y = 3 * 12 = 36, and
        // segment 3 at the top.
        const zwxcore::BarGeometry g = zwxcore::ComputeBarGeometry(c.style, 4, 12, 12);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(g.width, c.w);
        EXPECT_EQ(g.height, c.h);
        EXPECT_EQ(g.SegmentX(0), c.x0);
        EXPECT_EQ(g.SegmentY(0), c.y0);
        EXPECT_EQ(g.SegmentX(3), c.x3);
        EXPECT_EQ(g.SegmentY(3), c.y3);
    }
}

TEST(MeterLogicTest, ReadingsOfTheConcreteMeters) {
    struct Step { int reading; unsigned mask; };
    // In16 readings above 16 light the top segment plus reading - 17 lower ones, so 20 lights
    // three of them, while 31 fills the column. Out16 subtracts 16 instead, so 22 lights six. In7
    // makes 7 * 16 / 32 = 3 after truncation, and Out7 doubles that to 6.
    struct Case { MeterKind kind; std::vector<Step> steps; } cases[] = {
        {MeterKind::In16, {{16, Bits(0, 16)}, {20, Bits(0, 3) | 1u << 15}, {3, Bits(0, 3)}, {31, Bits(0, 16)},
                           {17, 1u << 15}, {-4, Bits(0, 0)}}},
        {MeterKind::In16Clipped, {{30, Bits(0, 13) | 1u << 15}, {0, 0}}},
        {MeterKind::Out16, {{15, Bits(0, 15)}, {16, 1u << 15}, {22, Bits(0, 6) | 1u << 15}, {40, Bits(0, 16)}}},
        {MeterKind::LevelDbu16, {{9, Bits(0, 9)}, {17, Bits(0, 9)}, {-1, Bits(0, 9)}, {0, 0}}},
        {MeterKind::Reduct16, {{4, Bits(0, 4)}, {17, Bits(0, 4)}}},
        {MeterKind::DGain16, {{0, 0}, {8, 1u << 7}, {9, 1u << 8}, {1, Bits(0, 8)}, {16, Bits(8, 16)}}},
        // Known to the factory only: reading x 16 / 32, twice that for the 7-segment output meter.
        {MeterKind::In32, {{32, Bits(0, 16)}, {9, Bits(0, 4)}}},
        {MeterKind::Out32, {{20, Bits(0, 10)}}},
        {MeterKind::In7, {{7, Bits(0, 3)}}},
        {MeterKind::Out7, {{7, Bits(0, 6)}, {32, Bits(0, 6)}}},  // 32 is beyond the column: ignored
        {MeterKind::Level16, {{5, Bits(0, 5)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zwxcore::MeterInfo(c.kind).className);
        // One column serves all steps of a case, so a reading that is ignored must show the
        // previous step's mask, as 17 after 9 does for LevelDbu16.
        BarLogic column = MeterColumn();
        for (const Step& s : c.steps) {
            EXPECT_TRUE(zwxcore::ApplyMeterReading(c.kind, s.reading, column));
            EXPECT_EQ(column.LitMask(), s.mask) << "reading " << s.reading;
        }
    }
}

TEST(MeterLogicTest, TablesOfColoursLabelsAndSizes) {
    const auto& in = zwxcore::MeterInfo(MeterKind::In16);
    EXPECT_STREQ(in.labels[0], "Clip");
    EXPECT_STREQ(in.labels[15], "sig");
    EXPECT_EQ(in.colours[8], 1);
    EXPECT_EQ(in.colours[9], 2);
    EXPECT_EQ(in.colours[14], 3);
    EXPECT_EQ(in.colours[15], 4);
    EXPECT_STREQ(zwxcore::MeterInfo(MeterKind::In16Clipped).labels[1], "- 3");
    EXPECT_STREQ(zwxcore::MeterInfo(MeterKind::Out16).labels[0], "limit");
    EXPECT_EQ(zwxcore::MeterInfo(MeterKind::Out16).colours[15], 3);
    EXPECT_STREQ(zwxcore::MeterInfo(MeterKind::LevelDbu16).labels[9], "  0");
    EXPECT_EQ(zwxcore::MeterInfo(MeterKind::DGain16).colours[7], 4);
    EXPECT_EQ(zwxcore::MeterInfo(MeterKind::DGain16).colours[8], 2);
    EXPECT_EQ(zwxcore::MeterInfo(MeterKind::LevelDbu16).bestWidth, 50);
    EXPECT_EQ(zwxcore::MeterInfo(MeterKind::Out7).bestHeight, 110);
}

TEST(MeterLogicTest, LayoutFromMeasuredTexts) {
    // 60 x 230, caption 24 x 11, labels up to 15 x 10, column 12 x 192.
    const long right = 0x207210, left = 0x7110;
    // The label column is 15 + 5 = 20 wide. With the 12 of the segments that leaves 60 - 32 = 28,
    // or 14 on each side, hence columnX 14 and labelX 14 + 12 = 26.
    zwxcore::MeterLayout m = zwxcore::ComputeMeterLayout(right, 60, 230, 24, 11, true, 15, 10, 12, 192);
    EXPECT_EQ(m.labelWidth, 20);
    EXPECT_EQ(m.labelHeight, 10);
    EXPECT_EQ(m.columnX, 14);
    EXPECT_EQ(m.labelX, 26);
    EXPECT_EQ(m.columnY, 13);
    EXPECT_EQ(m.labelTop, 13);
    EXPECT_EQ(m.captionX, 18);
    EXPECT_EQ(m.captionY, 214);
    EXPECT_EQ(m.LabelTextX(right, 9), 31);

    m = zwxcore::ComputeMeterLayout(left, 60, 230, 24, 11, true, 15, 10, 12, 192);
    EXPECT_EQ(m.labelX, 14);
    EXPECT_EQ(m.columnX, 34);
    EXPECT_EQ(m.LabelTextX(left, 9), 20);  // right-aligned 5 before the column

    // Incomplete labels reserve no column.
    m = zwxcore::ComputeMeterLayout(right, 60, 230, 24, 11, false, 15, 10, 12, 192);
    EXPECT_FALSE(m.showLabels);
    EXPECT_EQ(m.labelWidth, 0);
    // Without labels the segments are centred alone: (60 - 12) / 2 = 24.
    EXPECT_EQ(m.columnX, 24);
    // Without a labels bit neither.
    m = zwxcore::ComputeMeterLayout(0x1010, 60, 230, 24, 11, true, 15, 10, 12, 192);
    EXPECT_FALSE(m.showLabels);
    EXPECT_EQ(m.columnX, 24);
}
