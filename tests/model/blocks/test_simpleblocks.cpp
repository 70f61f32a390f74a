// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/simpleblocks.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks the small blocks CLevel, CRouting, CDelay and CMute against the ways their values travel:
// packed words, register writes, register matching, C source text and saved files. The Make
// functions build a block on a chosen page, so a test can move values between two pages and see
// that addresses stay with the target. Matching clamps a record to the template's limits, while
// writes, packing and unpacking ignore them, and packing cuts a value to its field's width. These
// rules give each block's head a level of 2, which the load tests compare with.
const CGlobalInfo kRules(1, 1, 1, 2, 0, 0);

CLevel MakeLevel(int32_t page) {
    CGraphInfo gi(0, 128, 1, 0);
    // The level's limit of 160 is below what its byte can hold, and the last parameter is limited
    // to 1 although its packed field takes two bits. Tests use both gaps to tell clamping from
    // masking.
    CBaseData g = Param(page, 0, 1, 0, 0, 255), l = Param(page, 1, 1, 0, 0, 160), m = Param(page, 2, 1, 0, 0, 1),
              p = Param(page, 3, 1, 0, 0, 1);
    return CLevel(&kRules, &gi, &g, &l, &m, &p);
}

CRouting MakeRouting(int32_t page) {
    CGraphInfo gi(0, 129, 0, 0);
    CBaseData s = Param(page, 0, 1, 0, 0, 6);
    return CRouting(&kRules, &gi, &s);
}

// tempUnitReg 6 is the device's layout; some templates use 4.
CDelay MakeDelay(int32_t page, int32_t tempUnitReg = 6) {
    // The delay and its maximum take four registers each, from 0 and from 8; the four parameters
    // between them take one register each, 4 to 7, unless tempUnitReg moves one.
    CGraphInfo gi(0, 0, 2, 0);
    CBaseData d = Param(page, 0, 4, 0, 0, 100000), du = Param(page, 4, 1, 0, 0, 3), t = Param(page, 5, 1, 0, 0, 300),
              tu = Param(page, tempUnitReg, 1, 0, 0, 1), h = Param(page, 7, 1, 0, 0, 63),
              md = Param(page, 8, 4, 0, 0, 100000);
    return CDelay(&kRules, &gi, &d, &du, &t, &tu, &h, &md);
}

CMute MakeMute(int32_t page) {
    CGraphInfo gi(0, 257, 0, 0);
    CBaseData s[9];
    // Switch i sits at register i, and the packed word uses the same number as its bit.
    for (int i = 0; i < 9; ++i) s[i] = Param(page, i, 1, 0, 0, 1);
    return CMute(&kRules, &gi, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8]);
}

}  // namespace

// ---- CLevel

TEST(Level, PackKeepsForeignBitsAndCutsWideValues) {
    CLevel b = MakeLevel(0x1100);
    b.gain.value = 255;
    b.level.value = 0;
    b.mute.value = 1;
    b.pol.value = 2;
    // Bits 20 to 31 belong to no field and are set here, so losing them would show.
    uint32_t w[1] = {0xFFF00000u};
    b.PackWords(w);
    // Gain 255 gives 0xFF, mute 1<<16 gives 0x10000 and pol 2<<18 gives 0x80000.
    EXPECT_EQ(w[0], 0xFFF900FFu);  // bits 0-7, 16, 19 and 20-31

    b.gain.value = 0x1AB;  // nine bits: the ninth is lost
    b.pol.value = 7;       // two-bit field
    w[0] = 0;
    b.PackWords(w);
    // 0x1AB is cut to 0xAB and 7 to 3. 3<<18 is 0xC0000, and with the mute bit that makes 0xD0000.
    EXPECT_EQ(w[0], 0x000D00ABu);
}

TEST(Level, UnpackZeroExtends) {
    CLevel b = MakeLevel(0x1100);
    // The D is binary 1101: its upper two bits are pol 3 and its lowest bit is mute 1.
    const uint32_t w[1] = {0x000D1234u};
    b.UnpackWords(w);
    EXPECT_EQ(b.gain.value, 0x34);
    EXPECT_EQ(b.level.value, 0x12);
    EXPECT_EQ(b.mute.value, 1);
    EXPECT_EQ(b.pol.value, 3);
    EXPECT_EQ(b.GetLevel(), 0x12);
    const uint32_t hi[1] = {0xFFFFFFFFu};
    // With all bits set, a sign-extending read would give -1 instead of 255 and 3.
    b.UnpackWords(hi);
    EXPECT_EQ(b.gain.value, 255);
    EXPECT_EQ(b.pol.value, 3);
}

TEST(Level, ApplyWriteRegisterMap) {
    struct Case { int reg; int32_t gain, level, mute, pol; };
    // Each row writes 200 to one register and lists all four values, so a write that also reached
    // a neighbour would fail. Registers 4 and 255 lie outside the map and change nothing.
    const Case cases[] = {{0, 200, 0, 0, 0}, {1, 0, 200, 0, 0}, {2, 0, 0, 200, 0}, {3, 0, 0, 0, 200},
                          {4, 0, 0, 0, 0},   {255, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        CLevel b = MakeLevel(0x1100);
        WriteEvent ev(0x1100, c.reg, {200});  // above some limits: writes do not clamp
        b.ApplyWrite(ev.get());
        EXPECT_EQ(b.gain.value, c.gain) << c.reg;
        EXPECT_EQ(b.level.value, c.level) << c.reg;
        EXPECT_EQ(b.mute.value, c.mute) << c.reg;
        EXPECT_EQ(b.pol.value, c.pol) << c.reg;
    }
}

TEST(Level, MatchRegisterStopsAtFirstSameAddress) {
    CLevel b = MakeLevel(0x1100);
    b.mute = Param(0x1100, 0, 1, 0, 0, 1);  // same address as gain, tighter limits
    // A record is the page high byte first, the register, the size, then up to four value bytes.
    // Matching clamps the value in place.
    uint8_t rec[8] = {0x11, 0x00, 0x00, 0x01, 200, 0, 0, 0};
    EXPECT_TRUE(b.MatchRegister(rec));
    EXPECT_EQ(rec[4], 200);  // clamped against gain (0..255), not mute (0..1)

    uint8_t lvl[8] = {0x11, 0x00, 0x01, 0x01, 200, 0, 0, 0};
    EXPECT_TRUE(b.MatchRegister(lvl));
    EXPECT_EQ(lvl[4], 160);

    // Page 0x1200 is not this block's, so the record must come back as it was; 5 is within the
    // limits in any case.
    uint8_t other[8] = {0x12, 0x00, 0x01, 0x01, 5, 0, 0, 0};
    EXPECT_FALSE(b.MatchRegister(other));
    EXPECT_EQ(other[4], 5);
}

TEST(Level, CSourceModes) {
    CLevel b = MakeLevel(0x1100);
    // Four different numbers, so the text shows the order of the fields.
    b.gain.value = 120;
    b.level.value = 96;
    b.mute.value = 1;
    b.pol.value = 0;
    EXPECT_EQ(CSourceWith(b, 0), "{120,96,1,0 }");
    // Mode 1 drops the braces and puts mute and pol before gain and level.
    EXPECT_EQ(CSourceWith(b, 1), "1,0,120,96 ");
    // Mode 2 keeps the order of mode 1 but leaves out the mute.
    EXPECT_EQ(CSourceWith(b, 2), "0,120,96 ");
}

TEST(Level, SaveLoadKeepsTargetAddressesTakesHeadAndValues) {
    CLevel src = MakeLevel(0x1100);
    // Head values unlike the template's, so the load below shows that the head is taken from the
    // file.
    src.global.level = 9;
    src.graph.stage = 5;
    src.gain.value = 77;
    src.pol.value = 1;
    const Bytes saved = Saved(src);
    ASSERT_EQ(saved.size(), 35u + 4 * 47u);
    EXPECT_EQ(Hex(Bytes(saved.begin(), saved.begin() + 35)),
              Hex(Cat({{1, 1, 1}, LE32(9), LE32(0), LE32(0), LE32(0), LE32(0), LE32(128), LE32(5), LE32(0)})));
    // gain record: page 0x1100 reg 0 size 1 ... limits 0..255, value 77
    EXPECT_EQ(Hex(Bytes(saved.begin() + 35, saved.begin() + 35 + 47)),
              Hex(Cat({LE32(0x1100), LE32(0), LE32(1), LE32(0), LE32(0), LE32(0), {1, 1, 1}, LE32(1), LE32(255),
                       LE32(0), LE32(0), LE32(77)})));

    // A target on another page: the file holds page 0x1100, but the loaded gain must stay at
    // 0x0100 or the block would address the wrong registers.
    CLevel dst = MakeLevel(0x0100);
    ASSERT_TRUE(LoadFrom(dst, saved));
    EXPECT_EQ(dst.global.level, 9);
    EXPECT_EQ(dst.graph.stage, 5);
    EXPECT_EQ(dst.gain.vscp.page, 0x0100);
    EXPECT_EQ(dst.gain.value, 77);
    EXPECT_EQ(dst.pol.value, 1);

    Bytes cut(saved.begin(), saved.end() - 1);
    CLevel keep = MakeLevel(0x0100);
    // One missing byte refuses the whole file, and neither the head nor the values read before it
    // may reach the block.
    EXPECT_FALSE(LoadFrom(keep, cut));
    EXPECT_EQ(keep.gain.value, 0);
    EXPECT_EQ(keep.global.level, 2);
}

TEST(Level, CopyValuesAcrossPagesAndSetVirtual) {
    CLevel a = MakeLevel(0x1100), b = MakeLevel(0x0100);
    b.gain.value = 1;
    b.level.value = 2;
    b.mute.value = 1;
    b.pol.value = 1;
    // Differs from the target's 128 to show that CopyValues leaves the graph data alone.
    b.graph.channel = 0;
    a.CopyValues(b);
    EXPECT_EQ(a.level.value, 2);
    EXPECT_EQ(a.pol.value, 1);
    EXPECT_EQ(a.gain.vscp.page, 0x1100);
    EXPECT_EQ(a.graph.channel, 128);
    a.SetVirtual(0);
    EXPECT_EQ(a.global.isVirtual, 0);
    for (const CBaseData* p : {&a.gain, &a.level, &a.mute, &a.pol}) EXPECT_EQ(p->global.isVirtual, 0);
}

// ---- CRouting

TEST(Routing, SourceTexts) {
    // Codes 0 to 6 have a text. 7 fits the packed field but has none, and like negative and large
    // codes it gives an empty string.
    const std::pair<int32_t, const char*> cases[] = {{0, "1"}, {1, "2"}, {2, "1+2"},     {3, "3"}, {4, "4"},
                                                     {5, "3+4"}, {6, "1+2+3+4"}, {7, ""}, {-1, ""}, {1000, ""}};
    CRouting r = MakeRouting(0x1101);
    for (const auto& c : cases) {
        r.source.value = c.first;
        EXPECT_EQ(r.GetSourceText(), wxString(c.second)) << c.first;
    }
}

TEST(Routing, PackUnpackWritesAndCSource) {
    CRouting r = MakeRouting(0x1101);
    // Four bits are set but the field has three, so the result is 7 and not 15.
    const uint32_t in[1] = {0x0Fu};
    r.UnpackWords(in);
    EXPECT_EQ(r.source.value, 7);

    r.source.value = 5;
    // The field's old value 2 has to be cleared first: 2 | 5 would give 7 instead of 5.
    uint32_t w[1] = {0xFFFFFFF8u | 2u};
    r.PackWords(w);
    EXPECT_EQ(w[0], 0xFFFFFFFDu);

    WriteEvent ev0(0x1101, 0, {3}), ev1(0x1101, 1, {4});
    r.ApplyWrite(ev0.get());
    EXPECT_EQ(r.source.value, 3);
    // Register 1 is outside the map, so the 3 from the write before stays.
    r.ApplyWrite(ev1.get());
    EXPECT_EQ(r.source.value, 3);
    EXPECT_EQ(CSource(r), "{3 }");

    uint8_t rec[8] = {0x11, 0x01, 0x00, 0x01, 9, 0, 0, 0};
    EXPECT_TRUE(r.MatchRegister(rec));
    // 9 is clamped to the template's maximum of 6.
    EXPECT_EQ(rec[4], 6);
}

// ---- CDelay

TEST(Delay, ApplyWriteRegisterMap) {
    // Data bytes arrive high byte first, so 00 00 12 34 is 0x1234 and FF FF FF FE is the signed
    // value -2. Registers 1 to 3 fall inside the four-byte delay and are not write addresses of
    // their own, so those rows expect no change.
    struct Case { int reg; std::vector<uint8_t> data; int32_t delay, unit, temp, tunit, hum, maxDelay; };
    const Case cases[] = {
        {0, {0x00, 0x00, 0x12, 0x34}, 0x1234, 0, 0, 0, 0, 0},
        {0, {0xFF, 0xFF, 0xFF, 0xFE}, -2, 0, 0, 0, 0, 0},
        {1, {9}, 0, 0, 0, 0, 0, 0},
        {2, {9}, 0, 0, 0, 0, 0, 0},
        {3, {9}, 0, 0, 0, 0, 0, 0},
        {4, {2}, 0, 2, 0, 0, 0, 0},
        {5, {200}, 0, 0, 200, 0, 0, 0},
        {6, {1}, 0, 0, 0, 1, 0, 0},
        {7, {40}, 0, 0, 0, 0, 40, 0},
        {8, {0x00, 0x01, 0x00, 0x00}, 0, 0, 0, 0, 0, 0x10000},
        {9, {9}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CDelay d = MakeDelay(0x1102);
        WriteEvent ev(0x1102, c.reg, c.data);
        d.ApplyWrite(ev.get());
        EXPECT_EQ(d.delay.value, c.delay) << c.reg;
        EXPECT_EQ(d.delayUnit.value, c.unit) << c.reg;
        EXPECT_EQ(d.temp.value, c.temp) << c.reg;
        EXPECT_EQ(d.tempUnit.value, c.tunit) << c.reg;
        EXPECT_EQ(d.humidity.value, c.hum) << c.reg;
        EXPECT_EQ(d.maxDelay.value, c.maxDelay) << c.reg;
    }
}

TEST(Delay, FourByteWriteNeedsAllFourBytes) {
    CDelay d = MakeDelay(0x1102);
    d.delay.value = 5;
    // Two bytes are too few for the delay. The write is dropped whole instead of combining part of
    // a new value with the old 5.
    WriteEvent ev(0x1102, 0, {0x12, 0x34});
    d.ApplyWrite(ev.get());
    EXPECT_EQ(d.delay.value, 5);
}

TEST(Delay, TemplateWithTempUnitAtFourMatchesByTemplateWritesByMap) {
    // Delay unit and temperature unit now share register 4. MatchRegister goes by these template
    // addresses, while ApplyWrite uses its fixed register numbers.
    CDelay d = MakeDelay(0x1102, 4);
    uint8_t r4[8] = {0x11, 0x02, 0x04, 0x01, 9, 0, 0, 0};
    EXPECT_TRUE(d.MatchRegister(r4));
    EXPECT_EQ(r4[4], 3);  // clamped by the delay unit (0..3), which comes first
    uint8_t r6[8] = {0x11, 0x02, 0x06, 0x01, 1, 0, 0, 0};
    // No parameter of this template is at register 6, yet the write to 6 below still sets the
    // temperature unit.
    EXPECT_FALSE(d.MatchRegister(r6));
    WriteEvent ev(0x1102, 6, {1});
    d.ApplyWrite(ev.get());
    EXPECT_EQ(d.tempUnit.value, 1);
    EXPECT_EQ(d.delayUnit.value, 0);
}

TEST(Delay, MatchFourByteRecordClamps) {
    CDelay d = MakeDelay(0x1102);
    uint8_t rec[8] = {0x11, 0x02, 0x08, 0x04, 0x00, 0x02, 0x00, 0x00};  // 131072 > 100000
    EXPECT_TRUE(d.MatchRegister(rec));
    // 100000 is 0x000186A0, written back into the record high byte first.
    EXPECT_EQ(Hex(Bytes(rec + 4, rec + 8)), "00 01 86 A0");
}

TEST(Delay, PackUnpack) {
    CDelay d = MakeDelay(0x1102);
    // The delay fills a word of its own, so -1 becomes all ones and comes back as -1.
    d.delay.value = -1;
    // 5 is above the template's maximum of 3 but fits the three-bit field, so packing has to keep
    // it.
    d.delayUnit.value = 5;
    // 511 fills the nine bits at 3 to 11. It is above the limit of 300 and must come back as 511,
    // neither clamped nor negative.
    d.temp.value = 0x1FF;
    d.tempUnit.value = 1;
    d.humidity.value = 0x2A;
    d.maxDelay.value = 0x12345678;
    uint32_t w[3] = {0, 0xFFF80000u, 0};
    d.PackWords(w);
    EXPECT_EQ(w[0], 0xFFFFFFFFu);
    // unit 5 | temp 0x1FF << 3 | tunit << 12 | humidity 0x2A << 13, bits 19-31 kept
    EXPECT_EQ(w[1], 0xFFF80000u | 5u | (0x1FFu << 3) | (1u << 12) | (0x2Au << 13));
    EXPECT_EQ(w[2], 0x12345678u);

    CDelay e = MakeDelay(0x0102);
    e.UnpackWords(w);
    EXPECT_EQ(e.delay.value, -1);
    EXPECT_EQ(e.delayUnit.value, 5);
    EXPECT_EQ(e.temp.value, 0x1FF);
    EXPECT_EQ(e.tempUnit.value, 1);
    EXPECT_EQ(e.humidity.value, 0x2A);
    EXPECT_EQ(e.maxDelay.value, 0x12345678);
}

TEST(Delay, CSourceAndRoundTrip) {
    CDelay d = MakeDelay(0x1102);
    d.delay.value = 480;
    d.delayUnit.value = 1;
    d.temp.value = 20;
    d.tempUnit.value = 0;
    d.humidity.value = 50;
    d.maxDelay.value = 96000;
    // The text lists the values in register order. Comparing the same text after loading checks
    // all six values at once.
    EXPECT_EQ(CSource(d), "{480,1,20,0,50,96000 }");
    const Bytes saved = Saved(d);
    ASSERT_EQ(saved.size(), 35u + 6 * 47u);
    CDelay e = MakeDelay(0x0102);
    ASSERT_TRUE(LoadFrom(e, saved));
    EXPECT_EQ(CSource(e), "{480,1,20,0,50,96000 }");
    EXPECT_EQ(e.maxDelay.vscp.page, 0x0102);
}

// ---- CMute

TEST(Mute, PackAndUnpackOneBitPerSwitch) {
    CMute m = MakeMute(0xFA10);
    m.switches[8].value = 1;
    // Bits 0 to 7 start set while their switches are 0, so packing has to clear bits as well as
    // set them.
    uint32_t w[1] = {0xABCDE000u | 0x0FFu};
    m.PackWords(w);
    EXPECT_EQ(w[0], 0xABCDE100u);  // bits 0-7 cleared, bit 8 set, bits 9-31 kept

    // The low byte 0x05 sets switches 0 and 2. In 0xFE only bit 8 is clear, so switch 8 reads 0
    // and the set bits above it are ignored.
    const uint32_t in[1] = {0xFFFFFE05u};
    m.UnpackWords(in);
    const int32_t expect[9] = {1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.switches[i].value, expect[i]) << i;
}

TEST(Mute, SaveLoadAssignVirtual) {
    CMute m = MakeMute(0xFA10);
    m.switches[3].value = 1;
    const Bytes saved = Saved(m);
    ASSERT_EQ(saved.size(), 35u + 9 * 47u);
    // Another page again, to show that loading brings the values and leaves the addresses.
    CMute n = MakeMute(0xFA11);
    ASSERT_TRUE(LoadFrom(n, saved));
    EXPECT_EQ(n.switches[3].value, 1);
    EXPECT_EQ(n.switches[3].vscp.page, 0xFA11);
    CMute c(n);
    EXPECT_EQ(c.switches[8].vscp.reg, 8);
    // Changes only the copy; the last check shows that the source has switches of its own and
    // stays virtual.
    c.SetVirtual(0);
    EXPECT_EQ(c.global.isVirtual, 0);
    for (const CBaseData& s : c.switches) EXPECT_EQ(s.global.isVirtual, 0);
    EXPECT_EQ(n.switches[0].global.isVirtual, 1);
}

TEST(SimpleBlocks, CreatableByName) {
    for (const char* name : {"CLevel", "CRouting", "CDelay", "CMute", "CVum"}) {
        // wxWidgets finds the class in its runtime class table and returns null for a name that is
        // not registered there. The new object belongs to the caller, so it is deleted here.
        wxObject* o = wxCreateDynamicObject(name);
        ASSERT_NE(o, nullptr) << name;
        delete o;
    }
}
