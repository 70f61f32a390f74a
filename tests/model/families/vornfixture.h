// SPDX-License-Identifier: MIT
// Small hand-built loudspeaker channels for the tests: every parameter on its device
// register, limits 0..max, values 0 unless a test sets them.
#pragma once
#include "model/families/vornconfig.h"
#include "model/families/vorndata.h"
#include "tests/model/blocks/blocktest.h"

namespace vornfix {

// Configuration on page 1: every parameter one byte with limits 0..100 except the two-byte
// preset location (0..1023); temperature 50; name "VIRTUAL     ", password of blanks.
inline CVornconfig Config() {
    static const int regs[23] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35, 36, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};
    CGlobalInfo g(1, 1, 1, 2, 0, 0);
    CGraphInfo gi(0, 256, 0, 0);
    CVscpInfo nv(1, 0, 4), pv(1, 12, 4);
    CGlobalInfo ng(1, 1, 1, 2, 0, 0);
    CBaseName name(&nv, &ng, "VIRTUAL     ", 12);
    CBasePwd pwd(&pv, &ng, "            ", 12);
    CBaseData p[23];
    const CBaseData* ptrs[23];
    for (int i = 0; i < 23; ++i) {
        p[i] = Param(1, regs[i], regs[i] == 45 ? 2 : 1, 0, 0, regs[i] == 45 ? 1023 : 100);
        ptrs[i] = &p[i];
    }
    p[16].value = 50;
    return CVornconfig(&g, &gi, &name, &pwd, ptrs);
}

inline CGlobalInfo Head(int32_t level = 1) { return CGlobalInfo(1, 1, 1, level, 0, 0); }

inline CBaseName Name(int32_t page, const char* text) {
    CVscpInfo v(page, 0, 4);
    CGlobalInfo g = Head(1);
    return CBaseName(&v, &g, text, 12);
}

// Configuration on page 1 of a family whose configuration takes its parameters as an array:
// one byte each with limits 0..100, except the registers `wide` names (two bytes; register 45
// with limits 0..1023); temperature 50, firmware release 10.
template <class Config>
Config ArrayConfig(bool (*wide)(int reg)) {
    CGlobalInfo g(1, 1, 1, 2, 0, 0);
    CGraphInfo gi(0, 256, 0, 0);
    CVscpInfo pv(1, 12, 4);
    CGlobalInfo ng(1, 1, 1, 2, 0, 0);
    CBaseName name = Name(1, "VIRTUAL     ");
    CBasePwd pwd(&pv, &ng, "            ", 12);
    CBaseData p[Config::kParams];
    const CBaseData* ptr[Config::kParams];
    for (int i = 0; i < Config::kParams; ++i) {
        const int reg = Config::kRegisters[i];
        p[i] = Param(1, reg, wide(reg) ? 2 : 1, 0, 0, reg == 45 ? 1023 : 100);
        ptr[i] = &p[i];
    }
    p[Config::kTemperature].value = 50;
    p[Config::kRelease].value = 10;
    return Config(&g, &gi, &name, &pwd, ptr);
}

inline CVum Meter(int32_t page, int32_t reg0) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData v0 = Param(page, reg0, 1, 0, 0, 31), v1 = Param(page, reg0 + 1, 1, 0, 0, 3),
              v2 = Param(page, reg0 + 2, 1, 0, 0, 3);
    return CVum(&g, &gi, &v0, &v1, &v2);
}

inline CLevel Level(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData gain = Param(page, 0, 1, 0, 0, 200), level = Param(page, 1, 1, 0, 0, 120),
              mute = Param(page, 2, 1, 0, 0, 1), pol = Param(page, 3, 1, 0, 0, 1);
    return CLevel(&g, &gi, &gain, &level, &mute, &pol);
}

inline CRouting Routing(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData src = Param(page, 0, 1, 0, 0, 6);
    return CRouting(&g, &gi, &src);
}

inline CDelay Delay(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData d = Param(page, 0, 4, 0, 0, 100000), du = Param(page, 4, 1, 0, 0, 2), t = Param(page, 5, 1, 50, 0, 90),
              tu = Param(page, 6, 1, 0, 0, 1), h = Param(page, 7, 1, 0, 0, 63), mx = Param(page, 8, 4, 0, 0, 100000);
    return CDelay(&g, &gi, &d, &du, &t, &tu, &h, &mx);
}

inline CComp Comp(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData atk = Param(page, 0, 1, 0, 0, 127), rel = Param(page, 1, 1, 0, 0, 127), ratio = Param(page, 2, 1, 0, 0, 31),
              maxT = Param(page, 4, 1, 0, 0, 255), thr = Param(page, 5, 1, 0, 0, 255), lim = Param(page, 3, 1, 0, 0, 1),
              unit = Param(page, 6, 1, 0, 0, 3);
    CVum m = Meter(page, 7);
    return CComp(&g, &gi, &atk, &rel, &ratio, &maxT, &thr, &lim, &unit, &m);
}

inline CStaticEq StaticEq(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData p1 = Param(page, 42, 1, 0, 0, 15), p2 = Param(page, 43, 1, 0, 0, 3);
    CStaticEq eq(&g, &gi, 0, &p1, &p2, nullptr);
    return eq;
}

inline CDynamicEq DynamicEq(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    CBaseData p1 = Param(page, 51, 1, 0, 0, 15), p2 = Param(page, 52, 1, 0, 0, 3);
    CDynamicEq eq(&g, &gi, 0, &p1, &p2, nullptr);
    return eq;
}

inline CXover Xover(int32_t page) {
    CGlobalInfo g = Head();
    CGraphInfo gi;
    // The own parameters are placeholders at page 0 register 0, as the maps build them.
    CBaseData p1 = Param(0, 0, 1, 0, 0, 0), p2 = Param(0, 0, 1, 0, 0, 0);
    CXovEq cells[2];
    for (int c = 0; c < 2; ++c) {
        CBaseData t = Param(page, 3 * c, 1, 0, 0, 24), f = Param(page, 3 * c + 1, 1, 0, 0, 255),
                  b = Param(page, 3 * c + 2, 1, 0, 0, 1);
        cells[c] = CXovEq(&g, &gi, &t, &f, &b);
    }
    return CXover(&g, &gi, 2, &p1, &p2, cells);
}

// Input channel on pages 0x100 + k (both inputs of a two-input model share them).
inline CVorninputch Input() {
    CGlobalInfo g = Head(1);
    CGraphInfo gi(0, 0, 0, 0);
    CLevel lv = Level(0x100);
    CRouting rt = Routing(0x101);
    CVum m = Meter(0x103, 0);
    CComp c = Comp(0x106);
    CStaticEq se = StaticEq(0x108);
    CDynamicEq de = DynamicEq(0x109);
    CDelay d = Delay(0x102);
    return CVorninputch(&g, &gi, &lv, &rt, &m, &c, &se, &de, &d);
}

// Output m (1 or 2) on pages 0x1000 + 0x100 m + k.
inline CVornoutputch Output(int m) {
    const int32_t base = 0x1000 + 0x100 * m;
    CGlobalInfo g = Head(13);
    CGraphInfo gi(0, 127 + m, 0, 0);
    CRouting rt = Routing(base + 1);
    CDelay d = Delay(base + 2);
    CStaticEq se = StaticEq(base + 8);
    CLevel lv = Level(base + 0);
    CVum meter = Meter(base + 3, 0);
    CComp c = Comp(base + 6);
    CXover xo = Xover(base + 7);
    return CVornoutputch(&g, &gi, &rt, &d, &xo, &se, &lv, &meter, &c);
}

inline CPwrprotect PwrProtect() {
    CGlobalInfo g = Head(13);
    CGraphInfo gi(0, 256, 0, 0);
    CBaseData rt[2] = {Param(3, 0, 1, 150, 1, 150), Param(3, 1, 1, 150, 1, 150)};
    CBaseData rd[2] = {Param(3, 2, 1, 150, 1, 150), Param(3, 3, 1, 150, 1, 150)};
    CBaseData mc[2] = {Param(3, 4, 1, 10, 1, 100), Param(3, 5, 1, 10, 1, 100)};
    CBaseData by[2] = {Param(3, 6, 1, 1, 1, 1), Param(3, 7, 1, 1, 1, 1)};
    return CPwrprotect(&g, &gi, rt, rd, mc, by);
}

// Two factory presets ("Flat", "HPF", type 3) and sixteen user slots; the rest filler.
inline CVornprst Table(int factory = 2, int user = 16) {
    CSinglePrst e[32];
    for (int i = 0; i < 32; ++i) e[i] = CSinglePrst("default     ", 0, 0);
    e[0] = CSinglePrst("Flat        ", 0, 3);
    e[1] = CSinglePrst("HPF         ", 0, 3);
    return CVornprst(factory, user, 0, e);
}

// A loudspeaker with `in` inputs and `out` outputs built from the channels above.
inline CVornDeviceData Data(int in = 2, int out = 2) {
    CVornconfig cfg = Config();
    CVornprst table = Table();
    CVscpInfo nv(2, 0, 4);
    CGlobalInfo ng = Head(1);
    CBaseName name(&nv, &ng, "------------", 12);
    CBaseData state = Param(2, 12, 1, 0, 0, 15), type = Param(2, 13, 1, 3, 0, 15);
    CVorninputch ins[2] = {Input(), Input()};
    CVornoutputch outs[2] = {Output(1), Output(2)};
    CPwrprotect pwr = PwrProtect();
    return CVornDeviceData(1, &cfg, &table, in, out, &name, &state, &type, ins, outs, &pwr);
}

}  // namespace vornfix
