// SPDX-License-Identifier: MIT
// A hand-built processor for panel tests: two inputs and six outputs with delay and level
// blocks at realistic addresses and limits, input and output ganging (on, each channel alone),
// seen by the panels through the ganged-channels resolver while the rig lives.
#pragma once
#include "model/blocks/ganging.h"
#include "model/blocks/simpleblocks.h"
#include "panels/core/ganging.h"
#include "tests/model/node/nodefakes.h"

namespace rig {

inline CBaseData Param(int page, int reg, int size, int32_t min, int32_t max, int32_t value) {
    const CVscpInfo v(page, reg, size);
    const CGlobalInfo g(0, 1, 1, 0, max, min);
    return CBaseData(&v, &g, value);
}

// Delay block of a channel (0..3 inputs, 128.. outputs): samples limited to `maxDelay`.
inline CDelay MakeDelay(int channel, int32_t samples = 0, int32_t unit = 1, int32_t temperature = 50,
                        int32_t maxDelay = 28800) {
    const int page = ((channel & 0xFF) << 8) | 0x02;
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, 0);
    const CBaseData d = Param(page, 0, 4, 0, maxDelay, samples), u = Param(page, 4, 1, 0, 6, unit),
                    t = Param(page, 5, 1, 0, 90, temperature), tu = Param(page, 6, 1, 0, 1, 0),
                    h = Param(page, 7, 1, 0, 100, 50), m = Param(page, 8, 4, 0, 57600, maxDelay);
    return CDelay(&g, &gi, &d, &u, &t, &tu, &h, &m);
}

// Level block: gain, level, mute, polarity in registers 0..3 (outputs: level 0, trim 1).
inline CLevel MakeLevel(int channel, int32_t p0, int32_t p1, int32_t max0 = 180, int32_t max1 = 180) {
    const int page = ((channel & 0xFF) << 8) | 0x01;
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, 0);
    const CBaseData gain = Param(page, 0, 1, 0, max0, p0), level = Param(page, 1, 1, 0, max1, p1),
                    mute = Param(page, 2, 1, 0, 1, 0), pol = Param(page, 3, 1, 0, 1, 0);
    return CLevel(&g, &gi, &gain, &level, &mute, &pol);
}

inline void InitGanging(CGanging& g, int page) {
    g.enable = Param(page, 1, 1, 0, 1, 1);
    for (int i = 0; i < CGanging::kChannels; ++i) g.masks[i] = Param(page, 2 + i, 1, 0, 255, 1 << i);
}

class Processor : public panelcore::IGangedChannels {
public:
    nodefakes::FakeFactory factory{64};
    nodefakes::FakeHost host;
    CDeviceNode node{&host, false, 64, 7};
    CGanging inGang, outGang;
    int inputs = 2, outputs = 6;
    CDelay inDelay[2], outDelay[6];
    CLevel inLevel[2], outLevel[6];

    Processor() {
        node.SetConnected(true);
        InitGanging(inGang, 0xFA0E);
        InitGanging(outGang, 0xFA0F);
        for (int i = 0; i < 2; ++i) inDelay[i] = MakeDelay(i), inLevel[i] = MakeLevel(i, 150, 150);
        for (int i = 0; i < 6; ++i) outDelay[i] = MakeDelay(128 + i), outLevel[i] = MakeLevel(128 + i, 150, 30, 225, 60);
        current() = this;
        panelcore::SetGangedChannelsResolver([](CDeviceData* d) -> panelcore::IGangedChannels* {
            Processor* p = current();
            return p && d == p->node.GetData() ? p : nullptr;
        });
    }
    ~Processor() override {
        current() = nullptr;
        panelcore::SetGangedChannelsResolver(nullptr);
    }

    const CGanging* Ganging(bool out) const override { return out ? &outGang : &inGang; }
    int Count(bool out) const override { return out ? outputs : inputs; }
    CDelay* DelayOf(bool out, int i) override {
        return out ? (i >= 0 && i < 6 ? &outDelay[i] : nullptr) : (i >= 0 && i < 2 ? &inDelay[i] : nullptr);
    }
    CLevel* LevelOf(bool out, int i) override {
        return out ? (i >= 0 && i < 6 ? &outLevel[i] : nullptr) : (i >= 0 && i < 2 ? &inLevel[i] : nullptr);
    }

    void GangInputs(int a, int b) {
        inGang.SetGanged(a, b, true);
        inGang.SetGanged(b, a, true);
    }
    std::vector<std::string>& writes() { return host.comm.log.calls; }

private:
    static Processor*& current() {
        static Processor* p = nullptr;
        return p;
    }
};

// "WriteParameter <id> <page> <reg> <value> <size> 1" as the fake send path logs it.
inline std::string Write(int id, int page, int reg, int32_t value, int size) {
    return nodefakes::Fmt("WriteParameter %d %d %d %d %d 1", id, page, reg, value, size);
}

}  // namespace rig
