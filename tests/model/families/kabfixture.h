// SPDX-License-Identifier: MIT
// Small hand-built amplifier blocks for the tests: every parameter on its device register,
// limits 0..max, values 0 unless a test sets them.
#pragma once
#include <cstdio>
#include "model/families/kabconfig.h"
#include "model/families/kabdata.h"
#include "tests/model/families/vornfixture.h"

namespace kabfix {

using vornfix::Comp;
using vornfix::Delay;
using vornfix::DynamicEq;
using vornfix::Head;
using vornfix::Level;
using vornfix::Meter;
using vornfix::Name;
using vornfix::Routing;
using vornfix::StaticEq;
using vornfix::Xover;

// Configuration on page 1; the preset location (register 45) has two bytes.
inline CKabdspconfig Config() {
    return vornfix::ArrayConfig<CKabdspconfig>([](int reg) { return reg == 45; });
}

// Input n = 1..4 on pages 0x100 n + k.
inline CKabdspinputch Input(int n) {
    const int32_t base = 0x100 * n;
    CGlobalInfo g = Head(1);
    CGraphInfo gi(0, n - 1, 0, 0);
    char text[13];
    std::snprintf(text, sizeof text, "INPUT %d     ", n);
    CBaseName nm = Name(base + 1, text);
    CLevel lv = Level(base);
    CRouting rt = Routing(base + 1);
    CVum m = Meter(base + 3, 0);
    CComp c = Comp(base + 6);
    CStaticEq se = StaticEq(base + 8);
    CDelay d = Delay(base + 2);
    return CKabdspinputch(&g, &gi, &nm, &lv, &rt, &m, &c, &se, &d);
}

// Output m = 1..4 on pages 0x1000 + 0x100 m + k.
inline CKabdspoutputch Output(int m) {
    const int32_t base = 0x1000 + 0x100 * m;
    CGlobalInfo g = Head(1);
    CGraphInfo gi(0, 127 + m, 0, 0);
    char text[13];
    std::snprintf(text, sizeof text, "OUTPUT %d    ", m);
    CBaseName nm = Name(base + 1, text);
    CDelay d = Delay(base + 2);
    CXover xo = Xover(base + 7);
    CStaticEq se = StaticEq(base + 8);
    CDynamicEq de = DynamicEq(base + 9);
    CLevel lv = Level(base);
    CVum meter = Meter(base + 3, 0);
    CComp c = Comp(base + 6);
    return CKabdspoutputch(&g, &gi, &nm, &d, &xo, &se, &de, &lv, &meter, &c);
}

// "DEFAULT" (type 11) at location 0 and sixteen user locations "DEFAULT" of type 0.
inline CKabdspprst Table() {
    CSinglePrst e[CKabdspprst::kEntries];
    for (auto& x : e) x = CSinglePrst("DEFAULT     ", 0, 0);
    e[0] = CSinglePrst("DEFAULT     ", 0, 11);
    return CKabdspprst(1, 16, 0, e);
}

// An amplifier of `type` (70: two channels in use, else four).
inline CKabdspDeviceData Data(int type = 71) {
    CKabdspconfig cfg = Config();
    cfg.param[CKabdspconfig::kType].value = type;
    CKabdspprst table = Table();
    CVscpInfo nv(2, 0, 4);
    CGlobalInfo ng = Head(1);
    CBaseName name(&nv, &ng, "------------", 12);
    CBaseData state = Param(2, 12, 1, 0, 0, 15), ptype = Param(2, 13, 1, 3, 0, 15);
    CKabdspinputch ins[4] = {Input(1), Input(2), Input(3), Input(4)};
    CKabdspoutputch outs[4] = {Output(1), Output(2), Output(3), Output(4)};
    CBaseData pairs[CKabdspDeviceData::kPairParams];
    for (int i = 0; i < CKabdspDeviceData::kPairParams; ++i) pairs[i] = Param(2, 14 + i, 1, 0, 0, 3);
    const int n = type == 70 ? 2 : 4;
    return CKabdspDeviceData(1, &cfg, &table, n, n, &name, &state, &ptype, ins, outs, pairs);
}

}  // namespace kabfix
