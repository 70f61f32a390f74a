// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/ganging.h"
#include "tests/model/blocks/blocktest.h"

namespace {
// The input ganging of the templates: carried 0, enabled, channels 0 and 1 alone.
CGanging InputGanging() {
    // Checks the ganging block, which keeps one bit mask per channel, where bit j of a channel's
    // mask ties it to channel j. The tests start from a template block and cover the mask
    // operations, the 16-byte dump, the saved form and copying. Reading and writing treat a bad
    // channel number differently, and a refused load must leave the block as it was.
    CGlobalInfo g(1, 1, 1, 3, 0, 0);
    CGraphInfo gi(0, 257, 0, 0);
    CBaseData p[10];
    const int32_t values[10] = {0, 1, 1, 2, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) p[i] = Param(0xFA0E, i, 1, values[i], 0, i < 2 ? 8 : 255);
    return CGanging(&g, &gi, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9]);
}
}  // namespace

// Resetting leaves a channel ganged with itself alone, so mask n becomes 1 << n: 8 for channel 3
// and 128 for channel 7. Adding channel 5 to channel 0 gives 1 + 32 = 33, and removing it restores
// 1.
TEST(GangMask, ResetSetAndQuery) {
    CGanging g = InputGanging();
    g.ResetGangMask(3);
    EXPECT_EQ(g.GetGangMask(3), 8);
    EXPECT_TRUE(g.IsGanged(3, 3));
    EXPECT_FALSE(g.IsGanged(3, 0));

    EXPECT_EQ(g.GetGangMask(0), 1);
    g.SetGanged(0, 5, true);
    EXPECT_EQ(g.GetGangMask(0), 33);
    EXPECT_TRUE(g.IsGanged(0, 5));
    g.SetGanged(0, 5, false);
    EXPECT_EQ(g.GetGangMask(0), 1);

    g.SetGangMask(7, 0x81);
    EXPECT_EQ(g.masks[7].value, 0x81);
    g.ResetGangMask(7);
    EXPECT_EQ(g.GetGangMask(7), 128);
}

TEST(GangMask, OutOfRangeChannelsAndBits) {
    CGanging g = InputGanging();
    g.SetGangMask(0, 0x55);
    // Reading an invalid channel falls back to the mask of channel 0, whereas the writes further
    // down are dropped. Code that reads, changes and writes back a bad channel number therefore
    // changes nothing.
    for (int n : {9, 8, -1, 0}) EXPECT_EQ(g.GetGangMask(n), 0x55) << n;
    EXPECT_TRUE(g.IsGanged(9, 0));   // channel 0's mask
    EXPECT_FALSE(g.IsGanged(0, 8));
    EXPECT_FALSE(g.IsGanged(0, -1));

    g.SetGangMask(8, 3);   // ignored
    g.SetGangMask(-1, 3);  // ignored
    g.ResetGangMask(8);    // ignored
    EXPECT_EQ(g.GetGangMask(0), 0x55);
    EXPECT_EQ(g.masks[1].value, 2);
}

// Partner numbers from 0 to 31 work although there are only eight masks, and bit 31 turns the
// stored value negative. Numbers 32 and -1 leave the mask alone. The masks are not cut to the
// template's maximum of 255.
TEST(GangMask, SetGangedReachesEveryBitOfTheMask) {
    const struct { int j; bool on; int32_t before, after; } cases[] = {
        {8, true, 0x01, 0x101},          {15, true, 0, 0x8000},  {30, true, 0, 0x40000000},
        {31, true, 0, int32_t(0x80000000u)}, {31, false, -1, 0x7FFFFFFF}, {8, false, 0x1FF, 0xFF},
        {32, true, 0x01, 0x01},          {-1, true, 0x01, 0x01},
    };
    for (const auto& c : cases) {
        CGanging g = InputGanging();
        g.SetGangMask(3, c.before);
        g.SetGanged(3, c.j, c.on);
        EXPECT_EQ(g.GetGangMask(3), c.after) << c.j << " " << c.on;
    }
}

TEST(GangDump, PackAndUnpackBytes) {
    CGanging g = InputGanging();
    g.carried.value = 0x01020304;
    // The first two values take four bytes each, low byte first, but a mask takes just one. The
    // mask 300 is 0x12C, so only 0x2C is written.
    const int32_t masks[8] = {1, 2, 4, 8, 16, 32, 64, 300};
    for (int i = 0; i < 8; ++i) g.masks[i].value = masks[i];
    uint8_t out[16];
    g.PackWords(out);
    EXPECT_EQ(Hex(Bytes(out, out + 16)), "04 03 02 01 01 00 00 00 01 02 04 08 10 20 40 2C");

    const uint8_t in[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x80, 0, 0, 0, 0, 0, 0x03};
    CGanging u;
    u.UnpackWords(in);
    EXPECT_EQ(u.carried.value, -1);
    EXPECT_EQ(u.enable.value, 1);
    // Mask bytes are read as unsigned, giving 255 and not -1, while the four-byte value before
    // them is signed.
    EXPECT_EQ(u.masks[0].value, 255);
    EXPECT_EQ(u.masks[1].value, 128);
    EXPECT_EQ(u.masks[7].value, 3);
}

TEST(GangFile, SaveLayoutAndRefusedShortLoad) {
    CGanging g = InputGanging();
    g.masks[5].value = 32;
    Bytes expect = HeadBytes(g.global, g.graph);
    expect = Cat({expect, ParamBytes(g.carried), ParamBytes(g.enable)});
    for (const auto& m : g.masks) expect = Cat({expect, ParamBytes(m)});
    const Bytes b = Saved(g);
    // A head of 35 bytes and ten parameters of 47 bytes each make 505.
    EXPECT_EQ(b.size(), 505u);
    EXPECT_EQ(Hex(b), Hex(expect));

    CGanging to = InputGanging();
    ASSERT_TRUE(LoadFrom(to, b));
    EXPECT_EQ(to.masks[5].value, 32);

    CGanging keep = InputGanging();
    // Only the final byte is missing, long after masks[5] with its 32, yet that mask must keep its
    // old 0.
    EXPECT_FALSE(LoadFrom(keep, Bytes(b.begin(), b.end() - 1)));
    EXPECT_EQ(keep.masks[5].value, 0);
}

TEST(GangCopy, CSourceVirtualAndDeepCopy) {
    CGanging g = InputGanging();
    EXPECT_EQ(CSource(g), "{0,1,1,2,0,0,0,0,0,0 }");

    g.SetVirtual(0);
    EXPECT_EQ(g.global.isVirtual, 0);
    EXPECT_EQ(g.enable.global.isVirtual, 0);
    EXPECT_EQ(g.masks[7].global.isVirtual, 0);

    CGanging c(g);
    c.masks[1].value = 7;
    // The address is changed as well as the value, because both have to be separate in the copy.
    // The masks start at register 2, so masks[1] sits at 3.
    c.masks[1].vscp.reg = 40;
    EXPECT_EQ(g.masks[1].value, 2);
    EXPECT_EQ(g.masks[1].vscp.reg, 3);
}
