// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>
#include "model/blocks/composites.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Every value of a composite in a fixed order: own parameters first, then each band's
// members in member order (meter values last in a dynamic band).
std::vector<CBaseData*> Values(CStaticEq& e) {
    // Own parameters take indexes 0 and 1, and each band adds six more. StaticAt below relies on
    // exactly this layout, so a member added here shifts its results.
    std::vector<CBaseData*> v = {&e.param1, &e.param2};
    for (auto& b : e.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.bandwidth, &b.gain, &b.flat, &b.slope}) v.push_back(p);
    return v;
}
std::vector<CBaseData*> Values(CDynamicEq& e) {
    std::vector<CBaseData*> v = {&e.param1, &e.param2};
    // Sixteen values a band: ten settings at 0 to 9, then the two meters with three values each at
    // 10 to 15.
    for (auto& b : e.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.bandwidth, &b.gain, &b.attack, &b.release, &b.threshold,
                             &b.inverse, &b.sideChain, &b.bypass, &b.meter1.value0, &b.meter1.value1,
                             &b.meter1.value2, &b.meter2.value0, &b.meter2.value1, &b.meter2.value2})
            v.push_back(p);
    return v;
}
std::vector<CBaseData*> Values(CXover& x) {
    std::vector<CBaseData*> v = {&x.param1, &x.param2};
    for (auto& c : x.cells)
        for (CBaseData* p : {&c.type, &c.frequency, &c.bypass}) v.push_back(p);
    return v;
}
std::vector<CBaseData*> Values(CGeq28& g) {
    // Three own values here instead of two, which is why GeqAt starts counting at 3.
    std::vector<CBaseData*> v = {&g.type, &g.bypass, &g.param3};
    for (auto& b : g.bands)
        for (CBaseData* p : {&b.type, &b.frequency, &b.gain, &b.active}) v.push_back(p);
    return v;
}

// Indexes (into Values) of what a one-byte write of `value` at `reg` changed.
template <class T>
std::set<int> Changed(int reg, uint8_t value) {
    // The block is default-built and no member is given an address, so the register number alone
    // decides which member the write reaches.
    T block;
    auto v = Values(block);
    for (size_t i = 0; i < v.size(); ++i) v[i]->value = int32_t(100 + i);  // never equal to a written byte below 100
    WriteEvent w(0x108, reg, {value});
    block.ApplyWrite(w.get());
    std::set<int> changed;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->value != int32_t(100 + i)) {
            changed.insert(int(i));
            // A member that changed must hold the written byte itself, so a write that lands in
            // the right place with a wrong value also fails.
            EXPECT_EQ(v[i]->value, value) << "index " << i;
        }
    }
    return changed;
}

// Index of band b's member m in Values().
int StaticAt(int b, int m) { return 2 + 6 * b + m; }
int DynamicAt(int b, int m) { return 2 + 16 * b + m; }
int XoverAt(int c, int m) { return 2 + 3 * c + m; }
int GeqAt(int b, int m) { return 3 + 4 * b + m; }

// Positions in Values(), not register offsets. In the register map gain sits at offset 1 of a band
// and frequency at offset 3, so the two orders must not be mixed.
enum { kType = 0, kFreq = 1, kBw = 2, kGain = 3, kFlat = 4, kSlope = 5 };

using Set = std::set<int>;

}  // namespace

TEST(StaticEqWrite, RegisterReachesDocumentedMember) {
    // Each band takes six registers: 13 = 6 x 2 + 1 is band 2's gain and 41 = 6 x 6 + 5 is band
    // 6's slope. The own parameters follow at 42 and 43, and registers from 44 on must change
    // nothing.
    const struct { int reg; Set expect; } cases[] = {
        {0, {StaticAt(0, kType)}},
        {13, {StaticAt(2, kGain)}},
        {25, {StaticAt(4, kGain)}},
        {31, {StaticAt(5, kGain)}},
        {33, {StaticAt(5, kFreq)}},
        {34, {StaticAt(5, kFlat)}},
        {41, {StaticAt(6, kSlope)}},
        {42, {0}},
        {43, {1}},
        {44, {}},
        {45, {}},
        {255, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Changed<CStaticEq>(c.reg, 7), c.expect) << "register " << c.reg;
}

// A band takes 17 registers although it has 16 values, because offset 10 is unused; hence 10, 27
// and 44 reach nothing. The meters follow at offsets 11 to 16, so 28 = 17 + 11 is band 1's first
// meter value. Side chain and inverse are swapped against the member order. The own parameters
// come after the last band at 51 and 52.
TEST(DynamicEqWrite, RegisterReachesDocumentedBandAndMember) {
    // Member order in a dynamic band: type, freq, bw, gain, atk, rel, thr, inv, side, byp, meter values.
    const struct { int reg; Set expect; } cases[] = {
        {0, {DynamicAt(0, 0)}},
        {7, {DynamicAt(0, 8)}},    // side chain
        {8, {DynamicAt(0, 7)}},    // inverse
        {10, {}},                  // unused offset
        {16, {DynamicAt(0, 15)}},  // meter 2, value 2
        {17, {DynamicAt(1, 0)}},
        {27, {}},
        {28, {DynamicAt(1, 10)}},  // meter 1, value 0
        {44, {}},
        {45, {DynamicAt(2, 10)}},
        {50, {DynamicAt(2, 15)}},
        {51, {0}},
        {52, {1}},
        {53, {}},
        {200, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Changed<CDynamicEq>(c.reg, 7), c.expect) << "register " << c.reg;
}

TEST(XoverWrite, CellsOnlyOwnParametersNeverWritten) {
    // Two cells of three registers fill 0 to 5 in member order. Registers 6 and 7, where own
    // parameters would follow by the pattern of the equalizers, change nothing.
    const struct { int reg; Set expect; } cases[] = {
        {0, {XoverAt(0, 0)}}, {1, {XoverAt(0, 1)}}, {2, {XoverAt(0, 2)}}, {3, {XoverAt(1, 0)}},
        {4, {XoverAt(1, 1)}}, {5, {XoverAt(1, 2)}}, {6, {}},             {7, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Changed<CXover>(c.reg, 7), c.expect) << "register " << c.reg;
}

TEST(Geq28Write, TypeReachesEveryBandOthersOnlyTheirOwn) {
    // Register 0 sets the block's type and copies the same value to the type of all 28 bands.
    // Gains start at register 3, one a band, so 17 is band 14 and 30 is the last.
    Set typeAll = {0};
    for (int b = 0; b < 28; ++b) typeAll.insert(GeqAt(b, 0));
    const struct { int reg; Set expect; } cases[] = {
        {0, typeAll},
        {1, {1}},
        {2, {2}},
        {3, {GeqAt(0, 2)}},
        {17, {GeqAt(14, 2)}},
        {30, {GeqAt(27, 2)}},
        {31, {}},
        {255, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Changed<CGeq28>(c.reg, 2), c.expect) << "register " << c.reg;
}

// A block starts with 39 bytes: limits 19, placement 16, count 4. Two own values of 47 bytes bring
// the static equalizer to 133, and the remaining 2219 bytes are seven bands of 317, each 35 + 6 x
// 47. A member added to a band changes these sizes and with them the file format.
TEST(CompositeFile, SavedSizes) {
    EXPECT_EQ(Saved(CStaticEq()).size(), 2352u);
    EXPECT_EQ(Saved(CDynamicEq()).size(), 2704u);
    EXPECT_EQ(Saved(CXover()).size(), 485u);
    EXPECT_EQ(Saved(CGeq28()).size(), 6424u);
}

TEST(CompositeFile, XoverBytesInDocumentedOrder) {
    CGlobalInfo g(1, 1, 1, 9, 0, 0);
    CGraphInfo gi(0, 129, 5, 0);
    const CBaseData own = Param(0, 0, 1, 0, 0, 0, 9);
    // The two cells are given different members so that a swapped cell order changes the bytes.
    CXovEq cells[2];
    cells[0].type = Param(0x1107, 0, 1, 4);
    cells[1].bypass = Param(0x1107, 5, 1, 1);
    CXover x(&g, &gi, 2, &own, &own, cells);
    // Order in the file: limits, placement, count, both own parameters, then the cells.
    const Bytes expect = Cat({HeadBytes(g, gi), LE32(2), ParamBytes(own), ParamBytes(own), Saved(cells[0]),
                              Saved(cells[1])});
    EXPECT_EQ(Hex(Saved(x)), Hex(expect));
}

// A count beyond the band array, or a short file, refuses the load and changes nothing.
template <class T>
void ExpectRefusedCounts(int arraySize) {
    T src;
    // The largest legal count must load, which places the bound exactly at the array size.
    src.count = arraySize;
    src.graph.channel = 9;
    Bytes b = Saved(src);

    T ok;
    ASSERT_TRUE(LoadFrom(ok, b));
    EXPECT_EQ(ok.count, arraySize);
    EXPECT_EQ(ok.graph.channel, 9);

    // One past the array, a huge number and a negative one; -1 is stored as FF FF FF FF and must
    // not pass as a small count.
    for (int32_t bad : {arraySize + 1, 1000000, -1}) {
        Bytes c = b;
        const Bytes le = LE32(uint32_t(bad));
        // The count sits at byte 35, after 3 flag bytes, four limit fields and four placement
        // fields of 4 bytes each.
        std::copy(le.begin(), le.end(), c.begin() + 35);
        T keep;
        keep.count = 1;
        keep.graph.channel = 3;
        EXPECT_FALSE(LoadFrom(keep, c)) << bad;
        EXPECT_EQ(keep.count, 1);
        // The channel comes before the count in the file, yet keeps its old 3. The load therefore
        // must not touch the block until everything is known to be good.
        EXPECT_EQ(keep.graph.channel, 3);
    }

    T keep;
    keep.graph.channel = 3;
    // One byte off the end is enough, so the check has to cover the very last value.
    Bytes shortFile(b.begin(), b.end() - 1);
    EXPECT_FALSE(LoadFrom(keep, shortFile));
    EXPECT_EQ(keep.graph.channel, 3);
}

TEST(CompositeFile, CountsBoundedByArrays) {
    ExpectRefusedCounts<CStaticEq>(7);
    ExpectRefusedCounts<CDynamicEq>(3);
    ExpectRefusedCounts<CXover>(2);
    ExpectRefusedCounts<CGeq28>(28);
}

TEST(CompositeFile, ShortFileLeavesBandsUnchanged) {
    CStaticEq src;
    src.bands[6].slope.value = 40;
    Bytes b = Saved(src);
    b.resize(b.size() - 10);  // cut inside band 6
    CStaticEq keep;
    // Band 0 lies complete in the file with a gain of 0, so the 11 survives only if nothing is
    // applied before the whole file has been read.
    keep.bands[0].gain.value = 11;
    EXPECT_FALSE(LoadFrom(keep, b));
    EXPECT_EQ(keep.bands[0].gain.value, 11);
}

TEST(CompositeFile, LoadIntoOtherTemplateKeepsAddressesTakesValues) {
    CParEq tpl[7];
    // Gain is given register 6 x i + 1 and a maximum of 30, so the address and limit checked at
    // the end can come from this template alone.
    for (int i = 0; i < 7; ++i) tpl[i].gain = Param(0x1108, 6 * i + 1, 1, 0, 0, 30);
    const CBaseData p1 = Param(0x1108, 42, 1), p2 = Param(0x1108, 43, 1);
    // The block starts with 5 bands while the file says 7; the file's count wins.
    CStaticEq to(nullptr, nullptr, 5, &p1, &p2, tpl);

    CStaticEq from;
    from.count = 7;
    from.graph.stage = 4;
    from.bands[6].gain.value = 90;
    from.param2.value = 2;
    ASSERT_TRUE(LoadFrom(to, Saved(from)));
    EXPECT_EQ(to.count, 7);
    EXPECT_EQ(to.graph.stage, 4);
    EXPECT_EQ(to.param2.value, 2);
    EXPECT_EQ(to.param2.vscp.reg, 43);
    EXPECT_EQ(to.bands[4].gain.vscp.reg, 25);
    // Band 6 was not filled by the template, yet its value arrives, and 90 is not clamped on the
    // way in.
    EXPECT_EQ(to.bands[6].gain.value, 90);
    // Limits stay with the block just as addresses do; only the value, count and placement come
    // from the file.
    EXPECT_EQ(to.bands[4].gain.global.max, 30);
}

TEST(CompositeBuild, TemplateFillsOnlyCountBandsAndCopiesAreDeep) {
    CParEq tpl[7];
    for (int i = 0; i < 7; ++i) tpl[i].type = Param(0x108, 6 * i, 1, 3);
    CStaticEq e(nullptr, nullptr, 5, nullptr, nullptr, tpl);
    const CParEq fresh;
    EXPECT_EQ(e.count, 5);
    EXPECT_EQ(e.bands[4].type.vscp.reg, 24);
    // All seven template bands are filled in, but bands 5 and 6 lie beyond the count of 5 and must
    // look like freshly built ones.
    EXPECT_EQ(Hex(Saved(e.bands[5])), Hex(Saved(fresh)));
    EXPECT_EQ(Hex(Saved(e.bands[6])), Hex(Saved(fresh)));

    // A template count beyond the array fills the array and records its size, so the
    // saved block loads back.
    CStaticEq over(nullptr, nullptr, 9, nullptr, nullptr, tpl);
    EXPECT_EQ(over.count, 7);
    EXPECT_EQ(over.bands[6].type.vscp.reg, 36);
    CStaticEq back;
    EXPECT_TRUE(LoadFrom(back, Saved(over)));

    CXovEq cells[2];
    cells[1].frequency = Param(0x1107, 4, 1, 50);
    CXover x(nullptr, nullptr, 2, nullptr, nullptr, cells);
    CXover copy(x);
    // Changing both a value and an address in the copy shows that the cells are not shared with
    // the source.
    copy.cells[1].frequency.value = 60;
    copy.cells[1].frequency.vscp.reg = 9;
    EXPECT_EQ(x.cells[1].frequency.value, 50);
    EXPECT_EQ(x.cells[1].frequency.vscp.reg, 4);
}

TEST(CompositeCopy, CopyValuesAndSetVirtualReachEveryBand) {
    CDynamicEq a, b;
    // The two thresholds differ in page and limits, so the checks below can tell a copied value
    // from a copied record.
    a.bands[2].threshold = Param(0x109, 40, 1, 0, 0, 50);
    b.bands[2].threshold = Param(0x1209, 40, 1, 33);
    b.bands[1].meter2.value0.value = 4;
    b.param2.value = 1;
    b.count = 3;
    a.CopyValues(b);
    EXPECT_EQ(a.bands[2].threshold.value, 33);
    EXPECT_EQ(a.bands[2].threshold.vscp.page, 0x109);
    EXPECT_EQ(a.bands[1].meter2.value0.value, 4);
    EXPECT_EQ(a.param2.value, 1);
    // The count is not a value: b has 3, a keeps its 0.
    EXPECT_EQ(a.count, 0);

    CGeq28 g;
    // Flags start at 1, so a member that SetVirtual skipped would still read 1. The block's own
    // record, its own parameters and the last band are all sampled, down to a meter value inside a
    // band.
    g.SetVirtual(0);
    EXPECT_EQ(g.global.isVirtual, 0);
    EXPECT_EQ(g.param3.global.isVirtual, 0);
    EXPECT_EQ(g.bands[27].active.global.isVirtual, 0);
    a.SetVirtual(0);
    EXPECT_EQ(a.bands[2].meter2.value2.global.isVirtual, 0);
    EXPECT_EQ(a.param1.global.isVirtual, 0);
}

TEST(CompositePack, StaticEqLayoutAndForeignBits) {
    CStaticEq e;
    // The value is wider than its 4-bit field: 0x1F is cut to 0xF and must not spill into param2,
    // which starts at bit 4.
    e.param1.value = 0x1F;  // 4 bits: 0xF
    e.param2.value = 2;
    e.bands[0].type.value = 1;
    e.bands[6].slope.value = 0x21;
    // One word for the own parameters and two for each of seven bands make 15.
    uint32_t w[15];
    std::fill(w, w + 15, 0u);
    // Bits 6 to 31 of the first word belong to others and must come through packing unchanged.
    w[0] = 0xFFFFFFC0u;
    e.PackWords(w);
    EXPECT_EQ(w[0], 0xFFFFFFC0u | 0xFu | (2u << 4));
    EXPECT_EQ(w[1], 1u);      // band 0, word 0
    EXPECT_EQ(w[14], 0x21u);  // band 6, word 1

    CStaticEq u;
    u.UnpackWords(w);
    EXPECT_EQ(u.param1.value, 0xF);
    EXPECT_EQ(u.param2.value, 2);
    EXPECT_EQ(u.bands[0].type.value, 1);
    EXPECT_EQ(u.bands[6].slope.value, 0x21);

    // Packing again into zeroed words gives the same bands, while the first word now lacks the
    // foreign bits, so unpacking did not take them into any value.
    uint32_t again[15] = {};
    u.PackWords(again);
    EXPECT_EQ(again[0], 0xFu | (2u << 4));
    for (int i = 1; i < 15; ++i) EXPECT_EQ(again[i], w[i]) << i;
}

TEST(CompositePack, DynamicEqBandsAtFourWordsEach) {
    CDynamicEq e;
    e.param1.value = 3;
    e.param2.value = 1;
    // Band b starts at word 1 + 4 x b, so band 1 begins at word 5. Band 2 begins at 9 and its
    // second meter fills the fourth word, 12.
    e.bands[1].frequency.value = 0x55;    // word 5
    e.bands[2].meter2.value0.value = 0x1; // word 12
    uint32_t w[13] = {};
    w[0] = 0xABCDEF00u;
    e.PackWords(w);
    EXPECT_EQ(w[0], 0xABCDEF00u | 3u | (1u << 4));  // bits 6-31 as they were
    EXPECT_EQ(w[5], 0x55u);
    EXPECT_EQ(w[12], 1u);

    CDynamicEq u;
    u.UnpackWords(w);
    EXPECT_EQ(u.param1.value, 3);
    EXPECT_EQ(u.param2.value, 1);
    EXPECT_EQ(u.bands[1].frequency.value, 0x55);
    EXPECT_EQ(u.bands[2].meter2.value0.value, 1);
}

TEST(CompositePack, XoverCellTouchesOnlyItsBits) {
    CXover x;
    x.cells[1].type.value = 2;
    x.cells[1].frequency.value = 0x80;
    x.cells[1].bypass.value = 1;
    // All bits set at the start shows that the cell's old bits are cleared before the new ones go
    // in; bits 15 to 31 must stay set.
    uint32_t w = 0xFFFFFFFFu;
    // The index picks the cell, not a word: the pointer must already lead to that cell's word.
    x.PackCell(&w, 1);
    EXPECT_EQ(w, 0xFFFF8000u | 2u | (0x80u << 5) | (1u << 13));

    CXover u;
    // 0x6FFF splits into type 31 (bits 0 to 4), frequency 127 (bits 5 to 12) and bypass 3 (bits 13
    // and 14).
    const uint32_t in = 0x6FFF;
    u.UnpackCell(&in, 0);
    EXPECT_EQ(u.cells[0].type.value, 31);
    EXPECT_EQ(u.cells[0].frequency.value, 127);
    EXPECT_EQ(u.cells[0].bypass.value, 3);
    EXPECT_EQ(u.cells[1].type.value, 0);
}

TEST(CompositePack, Geq28UnpackZeroesThirdOwnValue) {
    CGeq28 g;
    g.type.value = 6;
    g.bypass.value = 3;
    g.param3.value = 77;
    g.bands[27].gain.value = 0x42;
    uint32_t w[29] = {};
    w[0] = 0xFFFFFFE0u;
    g.PackWords(w);
    // Type takes three bits and bypass two, so bits 5 to 31 are foreign and kept. The 77 in param3
    // has no place in the words.
    EXPECT_EQ(w[0], 0xFFFFFFE0u | 6u | (3u << 3));
    // Each band has one word after the first, so band 27 is word 28; its gain starts at bit 8,
    // giving 0x42 << 8.
    EXPECT_EQ(w[28], 0x4200u);

    CGeq28 u;
    u.param3.value = 5;
    u.UnpackWords(w);
    EXPECT_EQ(u.type.value, 6);
    EXPECT_EQ(u.bypass.value, 3);
    // Having no bits of its own, param3 is set to 0 by unpacking and the earlier 5 is lost, so a
    // pack and unpack pair does not preserve it.
    EXPECT_EQ(u.param3.value, 0);
    EXPECT_EQ(u.bands[27].gain.value, 0x42);
}

TEST(CompositeMatch, OwnParametersFirstThenBandsInOrder) {
    uint8_t rec[8] = {0x01, 0x08, 42, 1, 9, 0, 0, 0};
    CStaticEq e;
    e.param1 = Param(0x108, 42, 1, 0, 0, 3);
    e.bands[0].type = Param(0x108, 42, 1, 0, 0, 100);  // same address, must not be reached
    EXPECT_TRUE(e.MatchRegister(rec));
    // The search stops at the first match: the record is clamped to param1's maximum of 3 and the
    // band's 100 never comes into play.
    EXPECT_EQ(rec[4], 3);

    CDynamicEq d;
    d.bands[1].gain = Param(0x109, 35, 1, 0, 0, 10);
    d.bands[2].gain = Param(0x109, 35, 1, 0, 0, 20);
    uint8_t r2[8] = {0x01, 0x09, 35, 1, 50, 0, 0, 0};
    EXPECT_TRUE(d.MatchRegister(r2));
    EXPECT_EQ(r2[4], 10);  // band 1 comes before band 2
    uint8_t r3[8] = {0x01, 0x09, 36, 1, 50, 0, 0, 0};
    EXPECT_FALSE(d.MatchRegister(r3));

    CXover x;
    // A placeholder with address zero and limits zero still takes part in the search, so a record
    // for page 0, register 0 is caught here and its 12 becomes 0.
    x.param1 = Param(0, 0, 1, 0, 0, 0, 9);
    x.cells[0].type = Param(0, 0, 1, 0, 0, 24);
    uint8_t r4[8] = {0, 0, 0, 1, 12, 0, 0, 0};
    EXPECT_TRUE(x.MatchRegister(r4));
    EXPECT_EQ(r4[4], 0);  // clamped by the placeholder, not the cell

    CGeq28 g;
    g.type = Param(0x10A, 0, 1, 0, 0, 2);
    g.bands[0].type = Param(0x10A, 0, 1, 0, 0, 7);
    uint8_t r5[8] = {0x01, 0x0A, 0, 1, 5, 0, 0, 0};
    EXPECT_TRUE(g.MatchRegister(r5));
    // The block's type also comes before the band types, so 5 is cut to 2 and not left under the
    // band's limit of 7.
    EXPECT_EQ(r5[4], 2);
}

TEST(CompositeCSource, StaticEqWritesSevenBandsInBothListsWhateverTheCount) {
    CParEq tpl[7];
    // Five filled bands out of seven; the other two must still be printed, as zeros. Frequencies
    // 10 to 14 tell the bands apart.
    for (int i = 0; i < 5; ++i) {
        tpl[i].type.value = 1;
        tpl[i].frequency.value = 10 + i;
        tpl[i].bandwidth.value = 20;
        tpl[i].gain.value = 30;
        tpl[i].flat.value = 0;
        tpl[i].slope.value = 2;
    }
    CBaseData p1 = Param(0x108, 42, 1, 3), p2 = Param(0x108, 43, 1, 1);
    CStaticEq e(nullptr, nullptr, 5, &p1, &p2, tpl);
    // The text is compared exactly, tabs and blanks included. Flat and slope change places between
    // the two lists: the first ends a band with 0,2 and the commented one with 2,0.
    const std::string expect =
        "{3,1,\n"
        "\t\t\t\t\t{//StaticEQ:(Type,Freq,Band,Gain,Flat,Slope)\n"
        "\t\t\t\t\t{1,10,20,30,0,2 },{1,11,20,30,0,2 },{1,12,20,30,0,2 },{1,13,20,30,0,2 },{1,14,20,30,0,2 },"
        "{0,0,0,0,0,0 },{0,0,0,0,0,0 },\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t\t//DSP: Type,Freq,Band,Gain,Slope,Flat\n"
        "\t\t\t\t\t//{1,10,20,30,2,0,},{1,11,20,30,2,0,},{1,12,20,30,2,0,},{1,13,20,30,2,0,},{1,14,20,30,2,0,},"
        "{0,0,0,0,0,0,},{0,0,0,0,0,0,},\n"
        "\t\t\t\t}";
    EXPECT_EQ(CSource(e), expect);
}

TEST(CompositeCSource, DynamicEqOneBandALine) {
    CDynamicEq e;
    e.param1.value = 2;
    e.param2.value = 0;
    e.bands[1].frequency.value = 9;
    e.bands[1].type.value = 4;
    // The text of a band whose values are all zero, with each meter as an inner group of three.
    const std::string z = "{0,0,0,0,0,0,0,0,0,0,0,{0,0,0 },{0,0,0 }}";
    // In the first list frequency comes first and type fourth, so band 1 with frequency 9 and type
    // 4 starts with 9,0,0,4.
    const std::string expect =
        "{2,0,\n"
        "\t\t\t\t\t{//DynEQ:(Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp)\n"
        "\t\t\t\t\t" + z + ",\n"
        "\t\t\t\t\t{9,0,0,4,0,0,0,0,0,0,0,{0,0,0 },{0,0,0 }},\n"
        "\t\t\t\t\t" + z + ",\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t\t//DSP: Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp\n"
        "\t\t\t\t\t //0,0,0,0,0,0,0,0,0,0,\n"
        "\t\t\t\t\t //4,9,0,0,0,0,0,0,0,0,\n"
        "\t\t\t\t\t //0,0,0,0,0,0,0,0,0,0,\n"
        "\t\t\t\t}";
    EXPECT_EQ(CSource(e), expect);
}

TEST(CompositeCSource, Geq28FourLinesOfSevenWithoutThirdValue) {
    CGeq28 g;
    g.type.value = 1;
    g.bypass.value = 2;
    // Set to a number that would stand out, since param3 must not appear in the text.
    g.param3.value = 99;
    for (int b = 0; b < 28; ++b) g.bands[b].gain.value = b;
    std::string expect = "{1,2,\n\t\t\t\t\t{\n";
    for (int line = 0; line < 4; ++line) {
        expect += "\t\t\t\t\t";
        for (int k = 0; k < 7; ++k) expect += "{0,0," + std::to_string(line * 7 + k) + ",0 },";
        expect += "\n";
    }
    expect += "\t\t\t\t\t}\n\t\t\t\t}";
    EXPECT_EQ(CSource(g), expect);
}

namespace {
// Every parameter of the block given a template size of `size`; a two-byte write then sets
// what it reaches to the first byte alone, since every register of these maps is one byte.
template <class T>
void ExpectOneByteWrites(const char* kind, int lastReg, int32_t size) {
    int reached = 0;
    for (int reg = 0; reg <= lastReg; ++reg) {
        T block;
        auto v = Values(block);
        for (size_t i = 0; i < v.size(); ++i) {
            // Claims a wider value than the register map has; a write that trusted this size would
            // store 0x1234 instead of 0x12.
            v[i]->vscp.size = size;
            v[i]->value = int32_t(100 + i);
        }
        // The second byte must be dropped altogether. If it ran on into the next register, that
        // member would hold 0x34 and fail below.
        WriteEvent w(0x108, reg, {0x12, 0x34});
        block.ApplyWrite(w.get());
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i]->value == int32_t(100 + i)) continue;
            ++reached;
            EXPECT_EQ(v[i]->value, 0x12) << kind << " register " << reg << " index " << i << " size " << size;
        }
    }
    // Without this a block that ignored every write would pass, as untouched members are skipped
    // above. The register ranges run past the end of each map, so just over half is asked for.
    EXPECT_GT(reached, lastReg / 2) << kind;
}
}  // namespace

TEST(BlockWrite, ValueWidthComesFromTheRegisterMapNotTheTemplate) {
    // Sizes 2 and 4 are both wider than the one byte a register holds, and both must give the same
    // result.
    for (int32_t size : {2, 4}) {
        ExpectOneByteWrites<CStaticEq>("static", 50, size);
        ExpectOneByteWrites<CDynamicEq>("dynamic", 60, size);
        ExpectOneByteWrites<CXover>("crossover", 8, size);
        ExpectOneByteWrites<CGeq28>("graphic", 40, size);
    }
}
