// SPDX-License-Identifier: MIT
// Small hand-built processor blocks for the tests: every parameter on its device register,
// limits 0..max, values 0 unless a test sets them.
#pragma once
#include "model/families/tqconfig.h"
#include "tests/model/families/vornfixture.h"

namespace tqfix {

using vornfix::Delay;
using vornfix::DynamicEq;
using vornfix::Head;
using vornfix::Level;
using vornfix::Meter;
using vornfix::Name;
using vornfix::Routing;
using vornfix::StaticEq;
using vornfix::Xover;

// Configuration on page 1; registers 45 and 47 have two bytes.
inline CTqconfig Config() {
    // ArrayConfig asks this lambda only about a register's width. The limits come from its own
    // test for register 45, so register 45 gets 0..1023 while register 47 gets two bytes with
    // limits 0..100.
    return vornfix::ArrayConfig<CTqconfig>([](int reg) { return reg == 45 || reg == 47; });
}

inline CCompbig Compbig(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData p[8];
    for (int i = 0; i < 8; ++i) p[i] = Param(page, i, 1, 0, 0, 127);
    CVum m = Meter(page, 9);
    return CCompbig(&g, &gi, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &m);
}

// Band b has its gain on register 3 + b and its last parameter on register 31 + b. The two runs
// stay apart only while kBands is at most 28: band 27 uses registers 30 and 58.
inline CGeq28 Geq(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData type = Param(page, 0, 1, 0, 0, 7), byp = Param(page, 1, 1, 0, 0, 3), p3 = Param(page, 2, 1, 0, 0, 1);
    CGeqln bands[CGeq28::kBands];
    for (int b = 0; b < CGeq28::kBands; ++b) {
        // The frequency is a placeholder on page 0 register 0 whose value is the band index b, and
        // the gain starts at 76 of 0..151. These two do not start at 0 like the other parameters
        // here.
        CBaseData t = Param(page, 0, 1, 0, 0, 7), f = Param(0, 0, 1, b, 0, 31), gn = Param(page, 3 + b, 1, 76, 0, 151),
                  a = Param(page, 31 + b, 1, 0, 0, 3);
        bands[b] = CGeqln(&g, &gi, &t, &f, &gn, &a);
    }
    return CGeq28(&g, &gi, CGeq28::kBands, &type, &byp, &p3, bands);
}

// Input n = 1 (A) or 2 (B) on pages 0x100 n + k.
inline CTqinputch Input(int n) {
    // For n = 2 the base is 0x200, which puts the delay on page 0x202, the graphic equaliser on
    // 0x20A and the big compressor on 0x20B.
    const int32_t base = 0x100 * n;
    CGlobalInfo g = Head(1);
    CGraphInfo gi(0, n - 1, 0, 0);
    CBaseName nm = Name(base + 1, n == 1 ? "INPUT A     " : "INPUT B     ");
    CLevel lv = Level(base);
    CRouting rt = Routing(base + 1);
    CVum m = Meter(base + 3, 0);
    CCompbig c = Compbig(base + 11);
    CGeq28 ge = Geq(base + 10);
    CStaticEq se = StaticEq(base + 8);
    CDynamicEq de = DynamicEq(base + 9);
    CDelay d = Delay(base + 2);
    return CTqinputch(&g, &gi, &nm, &lv, &rt, &m, &c, &ge, &se, &de, &d);
}

// Output m = 1..6 on pages 0x1000 + 0x100 m + k.
inline CTqoutputch Output(int m) {
    const int32_t base = 0x1000 + 0x100 * m;
    CGlobalInfo g = Head(1);
    CGraphInfo gi(0, 127 + m, 0, 0);
    char text[13];
    // Seven characters, one digit and four blanks make the 12 name characters, and the terminator
    // fills the 13th byte. A two-digit m would lose its last blank to snprintf's limit.
    std::snprintf(text, sizeof text, "OUTPUT %d    ", m);
    CBaseName nm = Name(base + 1, text);
    CRouting rt = Routing(base + 1);
    CDelay d = Delay(base + 2);
    CXover xo = Xover(base + 7);
    CStaticEq se = StaticEq(base + 8);
    CLevel lv = Level(base);
    CVum meter = Meter(base + 3, 0);
    CComp c = vornfix::Comp(base + 6);
    return CTqoutputch(&g, &gi, &nm, &rt, &d, &xo, &se, &lv, &meter, &c);
}

// "FLAT" (type 11) first, two factory presets (type 10), the rest "FLAT" copies of type 0.
inline CTqprst Table() {
    CSinglePrst e[CTqprst::kEntries];
    for (auto& x : e) x = CSinglePrst("FLAT        ", 0, 0);
    e[0] = CSinglePrst("FLAT        ", 0, 11);
    e[1] = CSinglePrst("SUB 80HZ    ", 0, 10);
    e[2] = CSinglePrst("TOP 2WAY    ", 0, 10);
    return CTqprst(0, 80, 0, e);
}

inline CMute Mute(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData s[CMute::kSwitches];
    for (int i = 0; i < CMute::kSwitches; ++i) s[i] = Param(page, i, 1, 0, 0, 1);
    return CMute(&g, &gi, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8]);
}

// Masks go to the channels in order from register 2, and channels without a mask get 0. With {1,
// 2}, registers 2 and 3 hold 1 and 2 and the following ones 0. The list must not hold more than
// kChannels masks, as the first loop has no bound of its own.
inline CGanging Ganging(int32_t page, int32_t enable, std::initializer_list<int32_t> masks) {
    CGlobalInfo g = Head();
    CGraphInfo gi(0, 257, 0, 0);
    CBaseData c = Param(page, 0, 1, 0, 0, 8), e = Param(page, 1, 1, enable, 0, 8);
    CBaseData m[CGanging::kChannels];
    int i = 0;
    for (int32_t v : masks) m[i] = Param(page, 2 + i, 1, v, 0, 255), ++i;
    for (; i < CGanging::kChannels; ++i) m[i] = Param(page, 2 + i, 1, 0, 0, 255);
    return CGanging(&g, &gi, &c, &e, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7]);
}

inline CTqUtility Utility() {
    CGlobalInfo g = Head(3);
    CGraphInfo gi(0, 257, 0, 0);
    // The second parameter starts at 1 because its limits are 1..5, so 0 would be out of range.
    CBaseData p0 = Param(0xFA0C, 0, 1, 0, 0, 7), p1 = Param(0xFA0C, 1, 1, 1, 1, 5), p2 = Param(0xFA0C, 2, 1, 0, 0, 3);
    CRta rta(&g, &gi, 31, &p0, &p1, &p2, nullptr);
    CAse schedule;
    CMute m1 = Mute(0xFA10), m2 = Mute(0xFA11);
    // The second block gives channel i the mask 1 << i, one bit of its own for each of eight
    // channels. The first does so for two channels and leaves the others at 0.
    CGanging g1 = Ganging(0xFA0E, 1, {1, 2}), g2 = Ganging(0xFA0F, 1, {1, 2, 4, 8, 16, 32, 64, 128});
    return CTqUtility(&g, &gi, &rta, &schedule, &m1, &m2, &g1, &g2);
}

}  // namespace tqfix
