// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/meter.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks the meter block, whose three values share the low nine bits of one word and sit at
// registers 0 to 2. The template page can be chosen, so tests can tell copied values from copied
// addresses. Packing, register writes, the saved form, value copies and C source are each compared
// with exact results. Loading replaces the head and the values but keeps the parameter addresses,
// and a short stream changes nothing.
CVum MakeVum(int32_t page = 0x1103) {
    CGlobalInfo g(1, 1, 0, 3, 0, 0);
    CGraphInfo gi(0, 128, 4, 0);
    CBaseData v0 = Param(page, 0, 1, 0, 0, 31), v1 = Param(page, 1, 1, 0, 0, 3), v2 = Param(page, 2, 1, 0, 0, 3);
    return CVum(&g, &gi, &v0, &v1, &v2);
}

}  // namespace

TEST(Vum, TemplateConstructorCopiesEverything) {
    CVum m = MakeVum();
    EXPECT_EQ(m.global.edit, 0);
    EXPECT_EQ(m.global.level, 3);
    EXPECT_EQ(m.graph.channel, 128);
    EXPECT_EQ(m.graph.stage, 4);
    EXPECT_EQ(m.value1.vscp.reg, 1);
    EXPECT_EQ(m.value2.global.max, 3);
    CVum copy(m);
    EXPECT_EQ(copy.value2.vscp.reg, 2);
    EXPECT_EQ(copy.graph.channel, 128);
}

TEST(Vum, PackKeepsForeignBitsAndCutsValues) {
    CVum m = MakeVum();
    m.value0.value = 0x3F;  // wider than five bits
    m.value1.value = 2;
    m.value2.value = 1;
    // The word starts as all ones, so packing must clear its nine bits before setting them. If
    // value0 were not cut to five bits, its bit 5 would turn value1 from 2 into 3.
    uint32_t w[1] = {0xFFFFFE00u | 0x1FFu};
    m.PackWords(w);
    // bits 0-4 = 0x1F, bits 5-6 = 2, bits 7-8 = 1, bits 9-31 unchanged
    EXPECT_EQ(w[0], 0xFFFFFE00u | 0x1Fu | (2u << 5) | (1u << 7));
}

TEST(Vum, UnpackZeroExtendsEachField) {
    CVum m = MakeVum();
    // Each field has its top bit set. Read as signed, they would come out as -11, -1 and -2.
    uint32_t w[1] = {0xFFFFFE00u | 0x15u | (3u << 5) | (2u << 7)};
    m.UnpackWords(w);
    EXPECT_EQ(m.value0.value, 0x15);
    EXPECT_EQ(m.value1.value, 3);
    EXPECT_EQ(m.value2.value, 2);
}

TEST(Vum, ApplyWriteRegisterMap) {
    struct Case { int reg; int32_t v0, v1, v2; };
    // The template's highest register is 2, so 3 tests the first one past the end and 255 one far
    // outside.
    const Case cases[] = {{0, 9, 0, 0}, {1, 0, 9, 0}, {2, 0, 0, 9}, {3, 0, 0, 0}, {255, 0, 0, 0}};
    for (const Case& c : cases) {
        CVum m = MakeVum();
        WriteEvent ev(0x1103, c.reg, {9});
        m.ApplyWrite(ev.get());
        EXPECT_EQ(m.value0.value, c.v0) << c.reg;
        EXPECT_EQ(m.value1.value, c.v1) << c.reg;
        EXPECT_EQ(m.value2.value, c.v2) << c.reg;
    }
}

TEST(Vum, ApplyWriteIgnoresEventTooShort) {
    CVum m = MakeVum();
    m.value0.value = 4;
    // The event names a valid register but carries no value, so there is nothing to store. A null
    // event is ignored in the same way.
    WriteEvent ev(0x1103, 0, {});
    m.ApplyWrite(ev.get());
    m.ApplyWrite(nullptr);
    EXPECT_EQ(m.value0.value, 4);
}

TEST(Vum, SaveLayoutAndLoadKeepsTemplateAddresses) {
    CVum src = MakeVum(0x1103);
    src.value0.value = 17;
    src.value2.value = 2;
    const Bytes saved = Saved(src);
    ASSERT_EQ(saved.size(), 35u + 3 * 47u);
    // rules: virtual 1, show 1, edit 0, level 3; placement channel 128 stage 4
    EXPECT_EQ(Hex(Bytes(saved.begin(), saved.begin() + 35)),
              "01 01 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 80 00 00 00 04 00 00 00 00 00 00 00");
    // first parameter starts with page 0x1103 and ends with value 17
    EXPECT_EQ(saved[35], 0x03);
    EXPECT_EQ(saved[36], 0x11);
    // Within a parameter the address takes 24 bytes and the rules 19, which puts the value at
    // offset 43.
    EXPECT_EQ(saved[35 + 43], 17);

    CVum dst = MakeVum(0x1203);
    // Level 9 differs from the saved 3, so the check after loading proves that the head was really
    // replaced.
    dst.global.level = 9;
    ASSERT_TRUE(LoadFrom(dst, saved));
    EXPECT_EQ(dst.global.level, 3);  // block rules come from the file
    EXPECT_EQ(dst.graph.channel, 128);
    EXPECT_EQ(dst.value0.vscp.page, 0x1203);  // parameter addresses stay
    EXPECT_EQ(dst.value0.value, 17);
    EXPECT_EQ(dst.value2.value, 2);
}

TEST(Vum, ShortLoadLeavesBlockUnchanged) {
    CVum src = MakeVum();
    src.value0.value = 5;
    Bytes saved = Saved(src);
    // Only the last byte of value2 is gone, so the head and value0 are complete in the stream.
    // Neither may reach the block, hence the different level and value set below.
    saved.pop_back();
    CVum dst = MakeVum();
    dst.value0.value = 1;
    dst.global.level = 9;
    EXPECT_FALSE(LoadFrom(dst, saved));
    EXPECT_EQ(dst.value0.value, 1);
    EXPECT_EQ(dst.global.level, 9);
}

TEST(Vum, CopyValuesAndSetVirtual) {
    CVum a = MakeVum(0x1103), b = MakeVum(0x0103);
    b.value0.value = 7;
    b.value1.value = 1;
    b.value2.value = 3;
    // Only the values move over; the target keeps its own page 0x1103.
    a.CopyValues(b);
    EXPECT_EQ(a.value0.value, 7);
    EXPECT_EQ(a.value2.value, 3);
    EXPECT_EQ(a.value0.vscp.page, 0x1103);
    a.SetVirtual(0);
    EXPECT_EQ(a.global.isVirtual, 0);
    EXPECT_EQ(a.value0.global.isVirtual, 0);
    EXPECT_EQ(a.value1.global.isVirtual, 0);
    EXPECT_EQ(a.value2.global.isVirtual, 0);
}

TEST(Vum, CSource) {
    CVum m = MakeVum();
    m.value0.value = 12;
    m.value1.value = 0;
    m.value2.value = 3;
    EXPECT_EQ(CSource(m), "{12,0,3 }");
}
