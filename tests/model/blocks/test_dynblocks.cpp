// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/dynblocks.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks three dynamics blocks by building them from parameter templates and comparing the words,
// bytes, text and values they give with exact expectations. The builders hand over addresses of
// local parameters, and the blocks are used after those locals are gone, so the constructors have
// to copy them. Two of the blocks carry a nested meter, and their values are flattened into lists
// so that one comparison covers block and meter and also shows what stayed untouched. The third
// holds its parameters in pairs and is driven through arrays of eight values. A last test creates
// blocks by class name.
const CGlobalInfo kRules(1, 1, 1, 2, 0, 0, 100);

// The three meter values take consecutive registers from firstReg on, so a block places its meter
// by passing one number. With firstReg 7 they sit at 7, 8 and 9.
CVum MeterAt(int32_t page, int32_t firstReg) {
    CGraphInfo gi(0, 128, 3, 0);
    CBaseData a = Param(page, firstReg, 1, 0, 0, 31), b = Param(page, firstReg + 1, 1, 0, 0, 3),
              c = Param(page, firstReg + 2, 1, 0, 0, 3);
    return CVum(&kRules, &gi, &a, &b, &c);
}

// The constructor takes its parameters in a different order from their registers: the limiter is
// passed sixth but sits at register 3, while the two thresholds sit at 4 and 5. The register tests
// rely on this difference to catch a mix-up of the two orders.
CComp MakeComp(int32_t page) {
    CGraphInfo gi(0, 128, 3, 0);
    CBaseData atk = Param(page, 0, 1, 0, 0, 127), rel = Param(page, 1, 1, 0, 0, 127),
              ratio = Param(page, 2, 1, 0, 0, 31), maxThr = Param(page, 4, 1, 0, 0, 255),
              thr = Param(page, 5, 1, 0, 0, 255), lim = Param(page, 3, 1, 0, 0, 1), unit = Param(page, 6, 1, 0, 0, 3);
    CVum m = MeterAt(page, 7);
    return CComp(&kRules, &gi, &atk, &rel, &ratio, &maxThr, &thr, &lim, &unit, &m);
}

// Registers 0 to 5, 7 and 8 belong to the block itself and 9 to 11 to the meter. Register 6 is
// left out on purpose of the tests that expect it to match nothing.
CCompbig MakeCompbig(int32_t page) {
    CGraphInfo gi(0, 0, 2, 0);
    CBaseData atk = Param(page, 0, 1, 0, 0, 127), rel = Param(page, 1, 1, 0, 0, 127), lim = Param(page, 4, 1, 0, 0, 1),
              ratio = Param(page, 2, 1, 0, 0, 31), knee = Param(page, 3, 1, 0, 0, 15),
              thr = Param(page, 5, 1, 0, 0, 255), gain = Param(page, 7, 1, 0, 0, 127), on = Param(page, 8, 1, 0, 0, 1);
    CVum m = MeterAt(page, 9);
    return CCompbig(&kRules, &gi, &atk, &rel, &lim, &ratio, &knee, &thr, &gain, &on, &m);
}

// Each array is one pair with neighbouring registers on page 3, so the four pairs fill registers 0
// to 7. The minimum is 1 throughout, which lets a test see a zero raised to it.
CPwrprotect MakePwr() {
    CGlobalInfo rules(1, 1, 1, 13, 0, 0);
    CGraphInfo gi(0, 256, 0, 0);
    CBaseData rt[2] = {Param(3, 0, 1, 150, 1, 150, 13), Param(3, 1, 1, 150, 1, 150, 13)};
    CBaseData red[2] = {Param(3, 2, 1, 150, 1, 150, 13), Param(3, 3, 1, 150, 1, 150, 13)};
    CBaseData mc[2] = {Param(3, 4, 1, 10, 1, 100, 13), Param(3, 5, 1, 10, 1, 100, 13)};
    CBaseData byp[2] = {Param(3, 6, 1, 1, 1, 1, 13), Param(3, 7, 1, 1, 1, 1, 13)};
    return CPwrprotect(&rules, &gi, rt, red, mc, byp);
}

// The order is that of the constructor and of the long C source form, not of the registers. The
// register map test below holds indexes into this list, so both must change together.
std::vector<int32_t> CompValues(const CComp& c) {
    return {c.attack.value,    c.release.value,       c.ratio.value,        c.maxThreshold.value,
            c.threshold.value, c.limiter.value,       c.thresholdUnit.value, c.meter.value0.value,
            c.meter.value1.value, c.meter.value2.value};
}

// Indexes 0 to 7 are the block's own values and 8 to 10 the meter's. Limit comes third here
// although its register is 4.
std::vector<int32_t> CompbigValues(const CCompbig& c) {
    return {c.attack.value, c.release.value, c.limit.value, c.ratio.value,       c.knee.value,         c.threshold.value,
            c.gain.value,   c.on.value,      c.meter.value0.value, c.meter.value1.value, c.meter.value2.value};
}

}  // namespace

// ---- CComp

TEST(Comp, PackSetsOnlyItsFields) {
    CComp c = MakeComp(0x1106);
    c.attack.value = 127;
    c.release.value = 0;
    c.ratio.value = 31;
    c.maxThreshold.value = 255;
    // Starting from zero words shows the field positions: attack 127 gives 0x7F, ratio 31 from bit
    // 14 gives 0x7C000, and maximum threshold 255 from bit 19 gives 0x7F80000. Together they make
    // 0x07FFC07F, with release leaving bits 7 to 13 clear.
    uint32_t w[3] = {0, 0, 0};
    c.PackWords(w);
    EXPECT_EQ(w[0], 0x07FFC07Fu);  // bits 0-6 and 14-26
    EXPECT_EQ(w[1], 0u);
    EXPECT_EQ(w[2], 0u);
}

TEST(Comp, PackKeepsForeignBitsUnpackReadsAllThreeWords) {
    CComp c = MakeComp(0x1106);
    c.threshold.value = 0xA5;
    c.limiter.value = 1;
    c.thresholdUnit.value = 2;
    c.meter.value0.value = 0x11;
    c.meter.value1.value = 1;
    c.meter.value2.value = 3;
    // Only bits that no field owns are set beforehand: 27 to 31, 11 to 31 and 9 to 31 of the three
    // words. Packing has to leave them as they are.
    uint32_t w[3] = {0xF8000000u, 0xFFFFF800u, 0xFFFFFE00u};
    c.PackWords(w);
    EXPECT_EQ(w[0], 0xF8000000u);
    EXPECT_EQ(w[1], 0xFFFFF800u | 0xA5u | (1u << 8) | (2u << 9));
    EXPECT_EQ(w[2], 0xFFFFFE00u | 0x11u | (1u << 5) | (3u << 7));

    CComp d = MakeComp(0x0106);
    // Release 0x55 goes into the gap at bits 7 to 13, so that all ten values come back non-zero.
    // The foreign bits still set in the other two words must not leak into any value.
    const uint32_t in[3] = {0x07FFC07Fu | (0x55u << 7), w[1], w[2]};
    d.UnpackWords(in);
    EXPECT_EQ(CompValues(d), (std::vector<int32_t>{127, 0x55, 31, 255, 0xA5, 1, 2, 0x11, 1, 3}));
}

TEST(Comp, ApplyWriteRegisterMap) {
    // register -> index into CompValues; -1 changes nothing
    const int target[] = {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, -1, -1};
    // A fresh block for each register keeps one write from hiding the effect of another. The value
    // 99 is stored as it is even in the limiter, whose maximum is 1, so ApplyWrite does not apply
    // parameter limits.
    for (int reg = 0; reg < 12; ++reg) {
        CComp c = MakeComp(0x1106);
        WriteEvent ev(0x1106, reg, {99});
        c.ApplyWrite(ev.get());
        std::vector<int32_t> expect(10, 0);
        if (target[reg] >= 0) expect[size_t(target[reg])] = 99;
        EXPECT_EQ(CompValues(c), expect) << "register " << reg;
    }
}

TEST(Comp, MatchRegisterSkipsMeter) {
    CComp c = MakeComp(0x1106);
    // The record carries the page high byte first, then the register at index 2 and the value from
    // index 4. A match also limits the value in place, so 5 becomes the limiter's maximum of 1.
    uint8_t lim[8] = {0x11, 0x06, 0x03, 0x01, 5, 0, 0, 0};
    EXPECT_TRUE(c.MatchRegister(lim));
    EXPECT_EQ(lim[4], 1);
    // Register 7 is the first meter value. ApplyWrite accepts it, but MatchRegister refuses it and
    // leaves the record's value alone.
    uint8_t meter[8] = {0x11, 0x06, 0x07, 0x01, 5, 0, 0, 0};
    EXPECT_FALSE(c.MatchRegister(meter));
    EXPECT_EQ(meter[4], 5);
}

TEST(Comp, CSourceBothForms) {
    CComp c = MakeComp(0x1106);
    c.attack.value = 10;
    c.release.value = 20;
    c.ratio.value = 3;
    c.maxThreshold.value = 200;
    c.threshold.value = 180;
    c.limiter.value = 1;
    c.thresholdUnit.value = 2;
    c.meter.value0.value = 7;
    EXPECT_EQ(CSourceWith(c, false), "{10,20,3,200,180,1,2,{7,0,0 }}");
    // The short form has its own order, with the limiter before the ratio and the threshold before
    // the maximum threshold. It leaves out the unit and the meter and ends with a comma.
    EXPECT_EQ(CSourceWith(c, true), "10,20,1,3,180,200,");
}

TEST(Comp, SaveLoadCopyAndVirtualReachTheMeter) {
    CComp src = MakeComp(0x1106);
    src.attack.value = 44;
    src.meter.value2.value = 2;
    src.meter.graph.stage = 6;
    const Bytes saved = Saved(src);
    // The block head takes 35 bytes and each parameter 47, and the meter adds a head of its own,
    // 540 bytes in all. The slices below need this size to hold.
    ASSERT_EQ(saved.size(), 35u + 7 * 47u + 35u + 3 * 47u);
    // meter head follows the seven parameters
    const size_t meterAt = 35 + 7 * 47;
    EXPECT_EQ(Hex(Bytes(saved.begin() + meterAt, saved.begin() + meterAt + 35)),
              Hex(HeadBytes(src.meter.global, src.meter.graph)));

    CComp dst = MakeComp(0x0106);
    ASSERT_TRUE(LoadFrom(dst, saved));
    EXPECT_EQ(dst.attack.value, 44);
    EXPECT_EQ(dst.meter.value2.value, 2);
    EXPECT_EQ(dst.meter.graph.stage, 6);
    // Loading brings the values and the meter's stage 6, but the parameters keep the page they
    // were built with.
    EXPECT_EQ(dst.meter.value2.vscp.page, 0x0106);

    CComp keep = MakeComp(0x0106);
    // The four missing bytes are the last meter value. Attack was complete in the stream, yet it
    // must stay 0, because a failed load may not leave a half-filled block.
    EXPECT_FALSE(LoadFrom(keep, Bytes(saved.begin(), saved.end() - 4)));
    EXPECT_EQ(keep.attack.value, 0);
    EXPECT_EQ(keep.meter.graph.stage, 3);

    CComp other = MakeComp(0x0106);
    // Unlike a load, CopyValues moves values only: the meter stays at stage 3 and the addresses
    // stay on page 0x0106.
    other.CopyValues(src);
    EXPECT_EQ(other.attack.value, 44);
    EXPECT_EQ(other.meter.value2.value, 2);
    EXPECT_EQ(other.meter.graph.stage, 3);
    EXPECT_EQ(other.attack.vscp.page, 0x0106);

    other.SetVirtual(0);
    EXPECT_EQ(other.global.isVirtual, 0);
    EXPECT_EQ(other.thresholdUnit.global.isVirtual, 0);
    EXPECT_EQ(other.meter.global.isVirtual, 0);
    EXPECT_EQ(other.meter.value0.global.isVirtual, 0);
    EXPECT_EQ(other.meter.value2.global.isVirtual, 0);

    CComp copy(src);
    EXPECT_EQ(copy.global.spare, 100);
    EXPECT_EQ(copy.meter.value1.vscp.reg, 8);
}

// ---- CCompbig

TEST(Compbig, UnpackFromDocumentedWords) {
    CCompbig c = MakeCompbig(0x010B);
    // The first word splits into attack 0x63 = 99 at bit 0, release 0 at bit 7, limit 0 at bit 14,
    // ratio 31 at bit 15, knee 4 at bit 20 and threshold 0xDC = 220 at bit 24. In the second, 0xBC
    // is gain 60 plus the on flag at bit 7.
    const uint32_t w[3] = {0xDC4F8063u, 0xBCu, 0x0u};
    c.UnpackWords(w);
    EXPECT_EQ(CompbigValues(c), (std::vector<int32_t>{99, 0, 0, 31, 4, 220, 60, 1, 0, 0, 0}));
}

TEST(Compbig, PackRoundTripKeepsForeignBits) {
    CCompbig c = MakeCompbig(0x010B);
    c.attack.value = 99;
    c.ratio.value = 31;
    c.knee.value = 4;
    c.threshold.value = 220;
    c.gain.value = 60;
    c.on.value = 1;
    c.limit.value = 1;
    c.meter.value0.value = 30;
    // The first word is filled completely by its fields, so only the second word can show foreign
    // bits, from bit 8 upward.
    uint32_t w[3] = {0, 0xFFFFFF00u, 0};
    c.PackWords(w);
    EXPECT_EQ(w[0], 0xDC4F8063u | (1u << 14));
    EXPECT_EQ(w[1], 0xFFFFFFBCu);
    EXPECT_EQ(w[2], 30u);
}

TEST(Compbig, ApplyWriteRegisterMap) {
    // register -> index into CompbigValues; register 6 is unused
    const int target[] = {0, 1, 3, 4, 2, 5, -1, 6, 7, 8, 9, 10, -1};
    for (int reg = 0; reg < 13; ++reg) {
        CCompbig c = MakeCompbig(0x010B);
        WriteEvent ev(0x010B, reg, {77});
        c.ApplyWrite(ev.get());
        std::vector<int32_t> expect(11, 0);
        if (target[reg] >= 0) expect[size_t(target[reg])] = 77;
        EXPECT_EQ(CompbigValues(c), expect) << "register " << reg;
    }
}

TEST(Compbig, CSourceMatchAndFileSize) {
    CCompbig c = MakeCompbig(0x010B);
    c.attack.value = 1;
    c.release.value = 2;
    c.limit.value = 1;
    c.ratio.value = 4;
    c.knee.value = 5;
    c.threshold.value = 6;
    c.gain.value = 7;
    c.on.value = 1;
    c.meter.value0.value = 9;
    // The ninth number, 0, stands between the on flag and the meter and matches none of the values
    // set above.
    EXPECT_EQ(CSource(c), "{1,2,1,4,5,6,7,1,0,{9,0,0 }}");

    uint8_t knee[8] = {0x01, 0x0B, 0x03, 0x01, 200, 0, 0, 0};
    EXPECT_TRUE(c.MatchRegister(knee));
    EXPECT_EQ(knee[4], 15);
    uint8_t unused[8] = {0x01, 0x0B, 0x06, 0x01, 200, 0, 0, 0};
    EXPECT_FALSE(c.MatchRegister(unused));
    EXPECT_EQ(Saved(c).size(), 35u + 8 * 47u + 35u + 3 * 47u);
}

// ---- CPwrprotect

TEST(Pwrprotect, CSourceText) {
    EXPECT_EQ(CSource(MakePwr()), "{{150,150},{150,150},{10,10},{1,1} }");
}

TEST(Pwrprotect, ValuesInPairOrder) {
    CPwrprotect p = MakePwr();
    // The tens digit tells the pair and the units digit the element, so a swapped pair or element
    // shows at once.
    const int32_t in[8] = {11, 12, 21, 22, 31, 32, 41, 42};
    p.SetValues(in);
    EXPECT_EQ(p.reductThresh[0].value, 11);
    EXPECT_EQ(p.reductThresh[1].value, 12);
    EXPECT_EQ(p.reduction[1].value, 22);
    EXPECT_EQ(p.maxCounter[0].value, 31);
    EXPECT_EQ(p.bypass[1].value, 42);
    int32_t out[8] = {};
    p.GetValues(out);
    EXPECT_EQ(std::vector<int32_t>(out, out + 8), std::vector<int32_t>(in, in + 8));
    EXPECT_EQ(CSource(p), "{{11,12},{21,22},{31,32},{41,42} }");
}

TEST(Pwrprotect, MatchAssignVirtual) {
    CPwrprotect p = MakePwr();
    // Register 5 is the second maximum counter. Its value 0 is below the minimum, so the match
    // raises it to 1; register 8 lies just past the last pair.
    uint8_t rec[8] = {0x00, 0x03, 0x05, 0x01, 0, 0, 0, 0};
    EXPECT_TRUE(p.MatchRegister(rec));
    EXPECT_EQ(rec[4], 1);  // maximum counter 2: min 1
    uint8_t none[8] = {0x00, 0x03, 0x08, 0x01, 0, 0, 0, 0};
    EXPECT_FALSE(p.MatchRegister(none));

    CPwrprotect q(p);
    EXPECT_EQ(q.graph.channel, 256);
    EXPECT_EQ(q.bypass[1].vscp.reg, 7);
    q.SetVirtual(0);
    EXPECT_EQ(q.global.isVirtual, 0);
    for (const CBaseData* d : {&q.reductThresh[0], &q.reduction[1], &q.maxCounter[0], &q.bypass[1]})
        EXPECT_EQ(d->global.isVirtual, 0);
    // The copy was switched, not the source, so the two must not share parameters.
    EXPECT_EQ(p.bypass[1].global.isVirtual, 1);
}

TEST(DynBlocks, CreatableByName) {
    for (const char* name : {"CHumCanc", "CNoise", "CComp", "CCompbig", "CPwrprotect"}) {
        // wxWidgets finds the class by its name at run time and returns null for a name that is
        // not registered as creatable. The caller owns the new object.
        wxObject* o = wxCreateDynamicObject(name);
        ASSERT_NE(o, nullptr) << name;
        delete o;
    }
}
