// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "model/blocks/bands.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks the band blocks and the analyser block: which member a register write reaches, which bits
// each field takes in the packed words, the saved bytes, register matching, the C source text and
// copying. Values that arrive by write, unpack or load are kept as they come, while matching a
// register record clamps the value inside that record. Members mostly get distinct values, so that
// a swapped pair shows. The constant means "no member" and cannot clash with an index, since those
// start at 0.
constexpr int kNone = -1;

// A one-byte register record: page high, page low, register, size 1, value.
void Record(uint8_t* rec, int page, int reg, int value) {
    // The value sits in byte 4, which is where the matching tests look for the clamped result. The
    // buffer must hold all 8 bytes.
    const uint8_t r[8] = {uint8_t(page >> 8), uint8_t(page), uint8_t(reg), 1, uint8_t(value), 0, 0, 0};
    std::copy(r, r + 8, rec);
}

// Every value a write could reach, in a fixed order; each starts distinct so a stray
// write shows.
std::vector<CBaseData*> Members(CParEq& b) { return {&b.type, &b.frequency, &b.bandwidth, &b.gain, &b.flat, &b.slope}; }
// The expected tables below index into this order, so moving an entry here means changing those
// tables as well. The meter values live in nested blocks but are listed like the others.
std::vector<CBaseData*> Members(CDynEq& b) {
    return {&b.type,      &b.frequency, &b.bandwidth, &b.gain,          &b.attack,        &b.release,
            &b.threshold, &b.inverse,   &b.sideChain, &b.bypass,        &b.meter1.value0, &b.meter1.value1,
            &b.meter1.value2, &b.meter2.value0, &b.meter2.value1, &b.meter2.value2};
}
std::vector<CBaseData*> Members(CXovEq& b) { return {&b.type, &b.frequency, &b.bypass}; }
std::vector<CBaseData*> Members(CGeqln& b) { return {&b.type, &b.frequency, &b.gain, &b.active}; }

// Applies a one-byte write of 0xEE at `reg` and returns the index of the one member that
// took it (kNone when none did); fails the test when anything else moved.
template <class T>
int WrittenMember(int reg) {
    T b;
    auto m = Members(b);
    // The start values run from 10 to 25 at most, so none can be mistaken for the written 0xEE,
    // which is 238.
    for (size_t i = 0; i < m.size(); ++i) m[i]->value = int32_t(10 + i);
    // The parameters keep their default addresses here, so the write has to find its member from
    // the register number in the event alone.
    WriteEvent w(0x108, reg, {0xEE});
    b.ApplyWrite(w.get());
    int hit = kNone;
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i]->value == 0xEE) {
            EXPECT_EQ(hit, kNone) << "register " << reg << " reached two members";
            hit = int(i);
        } else {
            EXPECT_EQ(m[i]->value, int32_t(10 + i)) << "register " << reg << " member " << i;
        }
    }
    return hit;
}

}  // namespace

// Register offsets within a band: the member order differs from the register order.
TEST(ParEqWrite, RegisterOffsetReachesDocumentedMemberInEveryBandPosition) {
    // offset -> member index (type, frequency, bandwidth, gain, flat, slope)
    const int byOffset[6] = {0, 3, 2, 1, 4, 5};
    // Registers 0 to 41 are seven bands of six, and the remainder picks the member: 25 % 6 is 1,
    // and entry 1 is index 3, the gain. Register 42 would have remainder 0, the type, so the upper
    // bound is what keeps it from being written.
    for (int r = 0; r < 42; ++r) EXPECT_EQ(WrittenMember<CParEq>(r), byOffset[r % 6]) << "register " << r;
    for (int r : {42, 43, 47, 255}) EXPECT_EQ(WrittenMember<CParEq>(r), kNone) << "register " << r;
    EXPECT_EQ(WrittenMember<CParEq>(25), 3);  // gain
    EXPECT_EQ(WrittenMember<CParEq>(36), 0);  // type
}

TEST(DynEqWrite, RegisterOffsetReachesDocumentedMember) {
    // Member indexes: 0 type,1 freq,2 bw,3 gain,4 atk,5 rel,6 thr,7 inv,8 side,9 byp,
    // 10..12 meter 1 values, 13..15 meter 2 values.
    const int byOffset[17] = {0, 3, 2, 1, 4, 5, 6, 8, 7, 9, kNone, 10, 11, 12, 13, 14, 15};
    // Three bands of 17 registers cover 0 to 50. Register 44 has remainder 10, which belongs to no
    // member, and 45 has remainder 11, the first meter value. Offsets 7 and 8 reach side chain and
    // inverse, the reverse of the member order.
    for (int r = 0; r <= 50; ++r) EXPECT_EQ(WrittenMember<CDynEq>(r), byOffset[r % 17]) << "register " << r;
    EXPECT_EQ(WrittenMember<CDynEq>(44), kNone);
    EXPECT_EQ(WrittenMember<CDynEq>(45), 10);  // meter 1, first value
    for (int r : {51, 52, 67, 255}) EXPECT_EQ(WrittenMember<CDynEq>(r), kNone) << "register " << r;
}

TEST(XovEqWrite, BothCellPositionsAndNothingBeyond) {
    // Two cells of three registers each: register 4 has remainder 1 and reaches the frequency,
    // while 6 is already past the end.
    const struct { int reg; int member; } cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 2}, {6, kNone}, {7, kNone}, {200, kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(WrittenMember<CXovEq>(c.reg), c.member) << "register " << c.reg;
}

TEST(GeqlnWrite, TypeActiveAndAnyGainRegister) {
    // Registers 3, 17 and 30 all land in the one gain member, because a single block stands for
    // whichever band was written. None of these registers reaches index 1, the frequency.
    const struct { int reg; int member; } cases[] = {
        {0, 0}, {1, 3}, {2, kNone}, {3, 2}, {17, 2}, {30, 2}, {31, kNone}, {255, kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(WrittenMember<CGeqln>(c.reg), c.member) << "register " << c.reg;
}

TEST(BandWrite, ShortEventChangesNothing) {
    CParEq b;
    b.gain.value = 5;
    // The event is 4 bytes long, so a value read at index 4 would lie past its data. The write
    // must be dropped, as must a null event below.
    WriteEvent w(0x108, 1, {});  // register but no value byte
    b.ApplyWrite(w.get());
    EXPECT_EQ(b.gain.value, 5);
    b.ApplyWrite(nullptr);
    EXPECT_EQ(b.gain.value, 5);
}

TEST(BandWrite, ValueIsNotClamped) {
    CParEq b;
    // The limits are 0 to 10, yet the written 200 is stored whole. Clamping belongs to the
    // matching step, not to applying a write.
    b.gain = Param(0x108, 1, 1, 0, 0, 10);
    WriteEvent w(0x108, 1, {200});
    b.ApplyWrite(w.get());
    EXPECT_EQ(b.gain.value, 200);
}

TEST(BandPack, ParEqFieldsLandInDocumentedBits) {
    CParEq b;
    b.type.value = 0x15;       // bits 0-4
    b.frequency.value = 0xA5;  // bits 5-12
    b.bandwidth.value = 0x3C;  // bits 13-20
    b.gain.value = 0xFF;       // bits 21-28
    b.flat.value = 2;          // bits 29-30
    b.slope.value = 0x2A;      // word 1 bits 0-5
    // Packing leaves bits outside its fields as they were, so the words must start at zero for the
    // exact comparison. The first five fields use 5 + 8 + 8 + 8 + 2 = 31 bits, which leaves no
    // room for the six-bit slope in word 0.
    uint32_t w[2] = {0, 0};
    b.PackWords(w);
    // 0x15 | 0xA5<<5 | 0x3C<<13 | 0xFF<<21 | 2<<29
    EXPECT_EQ(w[0], 0x15u | 0x14A0u | 0x78000u | 0x1FE00000u | 0x40000000u);
    EXPECT_EQ(w[1], 0x2Au);

    CParEq u;
    u.UnpackWords(w);
    EXPECT_EQ(u.type.value, 0x15);
    EXPECT_EQ(u.frequency.value, 0xA5);
    EXPECT_EQ(u.bandwidth.value, 0x3C);
    EXPECT_EQ(u.gain.value, 0xFF);
    EXPECT_EQ(u.flat.value, 2);
    EXPECT_EQ(u.slope.value, 0x2A);
}

TEST(BandPack, ParEqKeepsForeignBitsAndCutsWideValues) {
    CParEq b;
    // 0x3F is cut to 0x1F. Without the cut its sixth bit would land in bit 5, the lowest bit of
    // the frequency.
    b.type.value = 0x3F;  // one bit too wide for 5 bits
    uint32_t w[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    b.PackWords(w);
    // type 0x1F; frequency, bandwidth, gain, flat zero; bit 31 untouched
    EXPECT_EQ(w[0], 0x8000001Fu);
    // The slope is zero and owns only bits 0 to 5, so just those six are cleared.
    EXPECT_EQ(w[1], 0xFFFFFFC0u);
}

TEST(BandPack, DynEqWordZeroBytes) {
    CDynEq b;
    b.frequency.value = 0xAB;
    b.gain.value = 0xCD;
    // 63 and 7 are six and three set bits, packed side by side from bit 16. Together they give
    // 0x1FF, which reads FF 01 in little-endian order.
    b.bandwidth.value = 63;
    b.type.value = 7;
    uint32_t w[4] = {0, 0, 0, 0};
    b.PackWords(w);
    EXPECT_EQ(Hex(LE32(w[0])), "AB CD FF 01");
}

TEST(BandPack, DynEqSecondWordAndMeters) {
    CDynEq b;
    b.threshold.value = 0x81;  // bits 0-7
    b.attack.value = 0x7F;     // bits 8-14
    b.release.value = 0x01;    // bits 15-21
    b.inverse.value = 3;       // bits 22-23
    b.sideChain.value = 1;     // bits 24-25
    b.bypass.value = 2;        // bits 26-27
    b.meter1.value0.value = 0x1F;
    b.meter2.value2.value = 3;
    // The fields of word 1 take 8 + 7 + 7 + 2 + 2 + 2 = 28 bits. The top four are set beforehand
    // to show that packing preserves them.
    uint32_t w[4] = {0, 0xF0000000u, 0, 0};
    b.PackWords(w);
    EXPECT_EQ(w[1], 0xF0000000u | 0x81u | 0x7F00u | 0x8000u | 0xC00000u | 0x1000000u | 0x8000000u);
    EXPECT_EQ(w[2], 0x1Fu);          // meter 1: value 0 in bits 0-4
    EXPECT_EQ(w[3], 3u << 7);        // meter 2: value 2 in bits 7-8

    CDynEq u;
    u.UnpackWords(w);
    EXPECT_EQ(u.threshold.value, 0x81);
    EXPECT_EQ(u.attack.value, 0x7F);
    EXPECT_EQ(u.release.value, 1);
    EXPECT_EQ(u.inverse.value, 3);
    EXPECT_EQ(u.sideChain.value, 1);
    EXPECT_EQ(u.bypass.value, 2);
    EXPECT_EQ(u.meter1.value0.value, 0x1F);
    EXPECT_EQ(u.meter2.value2.value, 3);
}

TEST(BandPack, XovEqUnpackTakesFieldsBeyondLimits) {
    CXovEq c;
    c.type = Param(0x1107, 0, 1, 0, 0, 24);
    // This is 31 | 127 << 5 | 3 << 13. The type comes out as 31 although its maximum is 24, so
    // unpacking does not apply the limits.
    const uint32_t w = 0x6FFF;
    c.UnpackWords(&w);
    EXPECT_EQ(c.type.value, 31);
    EXPECT_EQ(c.frequency.value, 127);
    EXPECT_EQ(c.bypass.value, 3);

    uint32_t out = 0xFFFF8000u;
    c.PackWords(&out);
    EXPECT_EQ(out, 0xFFFF8000u | 0x6FFFu);
}

TEST(BandPack, GeqlnAndAnalyserLayouts) {
    CGeqln g;
    g.type.value = 5;        // bits 0-2
    g.frequency.value = 27;  // bits 3-7
    g.gain.value = 0x9C;     // bits 8-15
    g.active.value = 2;      // bits 16-17
    uint32_t w = 0;
    g.PackWords(&w);
    EXPECT_EQ(w, 5u | (27u << 3) | 0x9C00u | 0x20000u);

    CRta r;
    r.param0.value = 5;   // bits 7-9
    r.micGain.value = 3;  // bits 0-6
    r.param2.value = 2;   // bits 10-11
    r.lines[0].frequency.value = 30;  // line: bits 0-4
    r.lines[30].level.value = 17;     // line: bits 5-9
    uint32_t words[32] = {};
    r.PackWords(words);
    EXPECT_EQ(words[0], 3u | (5u << 7) | (2u << 10));
    EXPECT_EQ(words[1], 30u);
    EXPECT_EQ(words[31], 17u << 5);

    CRta u;
    u.UnpackWords(words);
    EXPECT_EQ(u.param0.value, 5);
    EXPECT_EQ(u.micGain.value, 3);
    EXPECT_EQ(u.param2.value, 2);
    EXPECT_EQ(u.lines[0].frequency.value, 30);
    EXPECT_EQ(u.lines[30].level.value, 17);
}

TEST(BandFile, SizesOfSavedBlocks) {
    // A block is a 35-byte head plus 47 bytes per parameter, with nested blocks saved whole. The
    // dynamic band has ten parameters and two meters of 35 + 3 * 47 = 176 bytes: 35 + 470 + 352 =
    // 857.
    EXPECT_EQ(Saved(CParEq()).size(), 317u);
    EXPECT_EQ(Saved(CDynEq()).size(), 857u);
    EXPECT_EQ(Saved(CXovEq()).size(), 176u);
    EXPECT_EQ(Saved(CGeqln()).size(), 223u);
    EXPECT_EQ(Saved(CRtaln()).size(), 129u);
    // The 39 is the head plus the four-byte line count. All 31 lines of 129 bytes are saved
    // whatever that count says.
    EXPECT_EQ(Saved(CRta()).size(), 39u + 3 * 47 + 31 * 129);
}

TEST(BandFile, XovEqBytesAreHeadThenParametersInOrder) {
    CGlobalInfo g(0, 1, 0, 9, 4, 1, 7);
    CGraphInfo gi(0, 129, 3, 1);
    const CBaseData t = Param(0x1107, 0, 1, 12), f = Param(0x1107, 1, 1, 80), b = Param(0x1107, 2, 1, 1);
    CXovEq c(&g, &gi, &t, &f, &b);
    EXPECT_EQ(Hex(Saved(c)), Hex(Cat({HeadBytes(g, gi), ParamBytes(t), ParamBytes(f), ParamBytes(b)})));
}

TEST(BandFile, LoadKeepsAddressesTakesHeadAndValues) {
    CGlobalInfo g(0, 0, 0, 2, 0, 0);
    CGraphInfo gi(0, 130, 4, 2);
    CBaseData src[6];
    for (int i = 0; i < 6; ++i) src[i] = Param(0x1208, i, 1, 40 + i);
    CParEq from(&g, &gi, &src[0], &src[1], &src[2], &src[3], &src[4], &src[5]);

    CBaseData tpl[6];
    // The saved block has page 0x1208, registers 0 to 5 and values 40 to 45, while this target has
    // page 0x108, registers 10 to 15 and maximum 20. Loading passes over the stored addresses and
    // limits, takes the values and replaces the block's head.
    for (int i = 0; i < 6; ++i) tpl[i] = Param(0x108, 10 + i, 1, 0, 0, 20);
    CParEq to(nullptr, nullptr, &tpl[0], &tpl[1], &tpl[2], &tpl[3], &tpl[4], &tpl[5]);
    ASSERT_TRUE(LoadFrom(to, Saved(from)));
    EXPECT_EQ(to.graph.channel, 130);
    EXPECT_EQ(to.global.level, 2);
    EXPECT_EQ(to.global.isVirtual, 0);
    EXPECT_EQ(to.type.vscp.page, 0x108);
    EXPECT_EQ(to.slope.vscp.reg, 15);
    EXPECT_EQ(to.gain.global.max, 20);
    EXPECT_EQ(to.type.value, 40);
    EXPECT_EQ(to.slope.value, 45);  // not clamped to the template's maximum
}

TEST(BandFile, ShortStreamRefusedAndBlockUnchanged) {
    CDynEq from;
    from.type.value = 3;
    from.meter2.value2.value = 2;
    Bytes b = Saved(from);
    // Only the last byte is missing, so nearly everything could still be read. The loader must not
    // touch the block until the whole form has been read, or the values checked below would
    // already have changed.
    b.pop_back();

    CDynEq to;
    to.type.value = 1;
    to.meter1.value0.value = 9;
    to.graph.channel = 77;
    EXPECT_FALSE(LoadFrom(to, b));
    EXPECT_EQ(to.type.value, 1);
    EXPECT_EQ(to.meter1.value0.value, 9);
    EXPECT_EQ(to.graph.channel, 77);
}

TEST(RtaFile, CountZeroStillSavesAllLinesAndCountIsBounded) {
    CRta empty;
    Bytes b = Saved(empty);
    ASSERT_EQ(b.size(), 4179u);
    EXPECT_EQ(Hex(Bytes(b.begin() + 35, b.begin() + 39)), "00 00 00 00");

    CRta loaded;
    loaded.lines[30].level.value = 6;
    b[35] = 31;
    // The offset adds the head, the count, three own parameters, 30 lines, then this line's head,
    // its frequency and the 43 bytes in front of the level's value. That gives 4175, the last word
    // of the 4179 bytes.
    b[35 + 4 + 3 * 47 + 30 * 129 + 35 + 47 + 43] = 12;  // line 30, level value
    ASSERT_TRUE(LoadFrom(loaded, b));
    EXPECT_EQ(loaded.count, 31);
    EXPECT_EQ(loaded.lines[30].level.value, 12);

    // 32 is one more than the 31 lines there are, and -1 checks the lower end. Either one must
    // refuse the load and leave the old count and lines alone.
    for (int32_t bad : {32, -1}) {
        Bytes c = b;
        const Bytes le = LE32(uint32_t(bad));
        std::copy(le.begin(), le.end(), c.begin() + 35);
        CRta keep;
        keep.count = 4;
        keep.lines[0].frequency.value = 3;
        EXPECT_FALSE(LoadFrom(keep, c)) << bad;
        EXPECT_EQ(keep.count, 4);
        EXPECT_EQ(keep.lines[0].frequency.value, 3);
    }
}

TEST(RtaBuild, TemplateCopiesOnlyCountLinesAndAssignCopiesAll) {
    CRtaln tpl[31];
    for (int i = 0; i < 31; ++i) {
        // Frequencies take registers 3 to 33 and levels 34 to 64, right after the block's own
        // three parameters in registers 0 to 2.
        CBaseData f = Param(0xFA0C, 3 + i, 1, i), l = Param(0xFA0C, 34 + i, 1, 1);
        tpl[i] = CRtaln(nullptr, nullptr, &f, &l);
    }
    const CBaseData p0 = Param(0xFA0C, 0, 1), p1 = Param(0xFA0C, 1, 1, 3), p2 = Param(0xFA0C, 2, 1);
    CRta r(nullptr, nullptr, 2, &p0, &p1, &p2, tpl);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.lines[1].frequency.vscp.reg, 4);
    EXPECT_EQ(r.lines[2].frequency.vscp.reg, 0);  // beyond the count: default line

    r.lines[30].level.value = 9;
    CRta copy(r);
    EXPECT_EQ(copy.lines[30].level.value, 9);
    EXPECT_EQ(copy.micGain.value, 3);
}

TEST(RtaMatch, OwnParametersOnlyNeverLines) {
    CRta r;
    r.param0 = Param(0xFA0C, 0, 1);
    r.micGain = Param(0xFA0C, 1, 1, 0, 1, 5);
    r.param2 = Param(0xFA0C, 2, 1);
    r.lines[0].frequency = Param(0xFA0C, 3, 1);
    uint8_t rec[8];
    Record(rec, 0xFA0C, 3, 7);
    EXPECT_FALSE(r.MatchRegister(rec));
    Record(rec, 0xFA0C, 1, 9);
    EXPECT_TRUE(r.MatchRegister(rec));
    EXPECT_EQ(rec[4], 5);  // clamped to the microphone gain's maximum
}

TEST(BandMatch, FirstMatchingParameterClampsAndMetersAreNotOffered) {
    CParEq b;
    b.type = Param(0x108, 0, 1, 0, 0, 10);
    // Both members would accept the record. The result of 10 instead of 50 shows that the type is
    // tried first and that its limits decide.
    b.bandwidth = Param(0x108, 0, 1, 0, 0, 100);  // same address as type
    uint8_t rec[8];
    Record(rec, 0x108, 0, 50);
    EXPECT_TRUE(b.MatchRegister(rec));
    EXPECT_EQ(rec[4], 10);

    CDynEq d;
    // The meter value has exactly the record's address and is still refused, while the bypass
    // below matches and has its 3 cut to 1.
    d.meter1.value0 = Param(0x109, 11, 1);
    Record(rec, 0x109, 11, 1);
    EXPECT_FALSE(d.MatchRegister(rec));
    d.bypass = Param(0x109, 9, 1, 0, 0, 1);
    Record(rec, 0x109, 9, 3);
    EXPECT_TRUE(d.MatchRegister(rec));
    EXPECT_EQ(rec[4], 1);
}

TEST(BandCSource, TextsOfEachBand) {
    CParEq p;
    // Numbering the members in order lets the expected text show the output order directly. The
    // flag swaps flat and slope and changes how the text ends.
    p.type.value = 1; p.frequency.value = 2; p.bandwidth.value = 3; p.gain.value = 4; p.flat.value = 5; p.slope.value = 6;
    EXPECT_EQ(CSourceWith(p, false), "{1,2,3,4,5,6 }");
    EXPECT_EQ(CSourceWith(p, true), "{1,2,3,4,6,5,}");

    CDynEq d;
    d.type.value = 1; d.frequency.value = 2; d.bandwidth.value = 3; d.gain.value = 4; d.attack.value = 5;
    d.release.value = 6; d.threshold.value = 7; d.inverse.value = 8; d.sideChain.value = 9; d.bypass.value = 10;
    d.meter1.value0.value = 11; d.meter1.value1.value = 12; d.meter1.value2.value = 13;
    d.meter2.value0.value = 14; d.meter2.value1.value = 15; d.meter2.value2.value = 16;
    // freq, gain, band, type, thr, atk, rel, inv, side, byp, 0, meters
    EXPECT_EQ(CSourceWith(d, false), "{2,4,3,1,7,5,6,8,9,10,0,{11,12,13 },{14,15,16 }}");
    // With the flag set the ten own parameters appear in member order, without braces and without
    // the meters.
    EXPECT_EQ(CSourceWith(d, true), "1,2,3,4,5,6,7,8,9,10,");

    CXovEq x;
    x.type.value = 12; x.frequency.value = 80; x.bypass.value = 1;
    EXPECT_EQ(CSource(x), "{12,80,1 }");

    CGeqln g;
    g.type.value = 0; g.frequency.value = 17; g.gain.value = 120; g.active.value = 1;
    EXPECT_EQ(CSource(g), "{0,17,120,1 }");
}

TEST(BandCopy, CopyValuesTakesValuesOnlyAndVirtualReachesMeters) {
    CDynEq a, b;
    a.gain = Param(0x109, 1, 1, 0, 0, 100);
    b.gain = Param(0x1209, 18, 1, 77, 0, 200);
    // The changed value sits inside a nested meter, so the copy must descend into it. It must
    // still leave the target's page there at 0.
    b.meter1.value1 = Param(0x1209, 12, 1, 3);
    a.CopyValues(b);
    EXPECT_EQ(a.gain.value, 77);
    EXPECT_EQ(a.gain.vscp.page, 0x109);
    EXPECT_EQ(a.gain.global.max, 100);
    EXPECT_EQ(a.meter1.value1.value, 3);
    EXPECT_EQ(a.meter1.value1.vscp.page, 0);

    a.SetVirtual(0);
    EXPECT_EQ(a.global.isVirtual, 0);
    EXPECT_EQ(a.bypass.global.isVirtual, 0);
    EXPECT_EQ(a.meter2.global.isVirtual, 0);
    EXPECT_EQ(a.meter2.value2.global.isVirtual, 0);

    CRta r;
    r.SetVirtual(0);
    EXPECT_EQ(r.lines[30].level.global.isVirtual, 0);
    EXPECT_EQ(r.param2.global.isVirtual, 0);
}
