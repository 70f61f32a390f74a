// SPDX-License-Identifier: MIT
// A processor node whose device data holds a hand-built schedule at the scheduler's page, with
// the limits the processor templates give it (switch 0..8, program 0..1, hour 0..23, minute
// 0..59), named programs and entries of every kind; the fake send path records what goes out.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

namespace schedrig {

constexpr int kPage = 0xFA0D;

inline CBaseData Param(int reg, int32_t min, int32_t max, int32_t value, uint8_t show = 1) {
    const CVscpInfo v(kPage, reg, 1);
    const CGlobalInfo g(0, show, 1, 0, max, min);
    return CBaseData(&v, &g, value);
}

struct EntryValues {
    int day, hour, minute, channel, parameter, value, enable;
};

inline CSingleScene Entry(int index, const EntryValues& e) {
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, 257, 0, 0);
    const CBaseData day = Param(0, 0, 7, e.day), hour = Param(0, 0, 23, e.hour), minute = Param(0, 0, 59, e.minute),
                    channel = Param(0, 0, 10, e.channel), parameter = Param(0, 0, 3, e.parameter),
                    value = Param(0, 0, 255, e.value), enable = Param(0, 0, 1, e.enable);
    return CSingleScene(&g, &gi, index, &day, &hour, &minute, &channel, &parameter, &value, &enable);
}

// Program p: its name, number p, active when p is the selected one, and sixteen entries that go
// through every channel and parameter kind.
inline CScene Program(int p, const char* name, bool active) {
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, 257, 0, 0);
    const CVscpInfo nv(kPage, 16 + 12 * p, 4);
    const CBaseName nm(&nv, &g, name, 12);
    const CBaseData number = Param(0, 0, 3, p), flag = Param(0, 0, 1, active ? 1 : 0);
    static const EntryValues kinds[] = {
        {0, 7, 0, 3, 1, 150, 1},    // Mon 07:00 all outputs level +0.0 dB
        {0, 8, 30, 1, 2, 120, 1},   // Mon 08:30 input A threshold +1.0 dB
        {1, 12, 15, 4, 0, 1, 1},    // Tue 12:15 output 1 muted
        {2, 18, 0, 10, 3, 4, 1},    // Wed 18:00 preset 5
        {4, 22, 45, 2, 1, 100, 0},  // Fri 22:45 input B level -10.0 dB, disabled
        {7, 23, 59, 0, 0, 0, 1},    // every day 23:59 inputs unmuted
        {5, 10, 5, 5, 1, 225, 1},   // Sat 10:05 output 2 level +15.0 dB
        {6, 9, 0, 7, 2, 45, 1},     // Sun 09:00 output 4 threshold -14.0 dB
    };
    CSingleScene entries[CScene::kEntries];
    for (int i = 0; i < CScene::kEntries; ++i)
        entries[i] = Entry(i, i < 8 ? kinds[(i + p) % 8] : EntryValues{0, 0, 0, 0, 0, 0, 0});
    return CScene(&g, &gi, &nm, &number, &flag, entries);
}

// Manager on, program 2 running, clock 1 February 2012 09:05 (day 1, month 1, year 112).
inline CAse Schedule() {
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, 257, 0, 0);
    const CBaseData on = Param(0, 0, 8, 1), program = Param(1, 0, 1, 2), hour = Param(2, 0, 23, 9),
                    minute = Param(3, 0, 59, 5), day = Param(4, 0, 31, 1), month = Param(5, 0, 11, 1),
                    year = Param(6, 0, 255, 112);
    const char* names[CAse::kScenes] = {"Weekdays    ", "Weekend     ", "Summer hours", "Night       "};
    CScene programs[CAse::kScenes];
    for (int p = 0; p < CAse::kScenes; ++p) programs[p] = Program(p, names[p], p == 2);
    return CAse(&g, &gi, &on, &program, &hour, &minute, &day, &month, &year, programs);
}

// A processor of `type` (64: four outputs, 65: six) at id 7 whose data holds Schedule().
class Processor {
public:
    nodefakes::FactoryOverride factory;
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;

    explicit Processor(int type = 64, bool isVirtual = false) {
        factory.Set(type, [type](bool) -> CDeviceData* {
            auto* d = new CTqDeviceData();
            d->outputCount = type == 64 ? 4 : 6;
            d->utility.schedule = Schedule();
            return d;
        });
        node.reset(new CDeviceNode(&host, isVirtual, type, 7));
        node->SetConnected(!isVirtual);
    }
    ~Processor() { node.reset(); }

    CTqDeviceData& data() { return *static_cast<CTqDeviceData*>(node->GetData()); }
    CAse& ase() { return data().utility.schedule; }
    std::vector<std::string>& sent() { return host.comm.log.calls; }
};

// A register write of the manager as the fake send path logs it (linked).
inline std::string Write(int reg, int32_t value) {
    return nodefakes::Fmt("WriteParameter 7 %d %d %d 1 1", kPage, reg, value);
}
inline std::string EntrySent(int program, int entry) { return nodefakes::Fmt("SendSceneEntry 7 %d %d", program, entry); }
inline std::string NameSent(int program) { return nodefakes::Fmt("SendSceneName 7 %d", program); }

// The logged calls with the entry's day cut off, for tests that follow entries by number.
inline std::vector<std::string> Kinds(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        if (c.rfind("SendSceneEntry", 0) == 0) {
            const size_t cut = c.find(' ', c.find(' ', c.find(' ', c.find(' ') + 1) + 1) + 1);
            out.push_back(c.substr(0, cut));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace schedrig
