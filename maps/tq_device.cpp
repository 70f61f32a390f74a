// SPDX-License-Identifier: MIT
#include "maps/tq_device.h"
#include "maps/block_build.h"
#include "maps/generated/tq_tables.h"

using namespace tq_tables;

namespace tq_device {
namespace {

// The block record and graph record of instance i of a device-wide block; a band row takes `band`.
struct Head {
    // The block constructors take both records by address, so a Head has to stay in scope until
    // the constructor call that uses it has returned.
    CGlobalInfo g;
    CGraphInfo gi;
    Head(const BlockRow* rows, int i, int32_t band = 0)
        : g(tmpl::BlockLimits(rows[i])), gi(tmpl::Graph(rows[i], band)) {}
};

// The N parameters of instance i (of band b), in constructor order.
template <int N>
struct Params {
    CBaseData p[N];
    // Registers and values are worked out for band b, and a row with level -1 takes blk.level, so
    // the block row and the parameter rows must belong to the same instance.
    Params(const BlockRow& blk, const ParamRow* rows, int32_t b = 0) {
        for (int k = 0; k < N; ++k) p[k] = tmpl::Param(rows[k], b, blk.level);
    }
};

// Builds a single event; Schedule() copies it into each slot of each program.
CSingleScene Event() {
    const Head h(kDeviceEventBlock, 0);
    const Params<kDeviceEventCount> p(kDeviceEventBlock[0], kDeviceEvent[0]);
    return CSingleScene(&h.g, &h.gi, 0, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6]);
}

}  // namespace

CTqconfig Config() {
    static_assert(kDeviceConfigurationCount == 2 + CTqconfig::kParams, "name, password, then the parameters");
    const Head h(kDeviceConfigurationBlock, 0);
    // Rows 0 and 1 are the name and the password, which have builders of their own; the numeric
    // parameters start at row 2.
    const ParamRow* rows = kDeviceConfiguration[0];
    const CBaseName name = tmpl::Name(rows[0]);
    const CBasePwd pwd = tmpl::Pwd(rows[1]);
    CBaseData params[CTqconfig::kParams];
    const CBaseData* ptrs[CTqconfig::kParams];
    for (int i = 0; i < CTqconfig::kParams; ++i) {
        // Parameter i comes from row 2 + i, so the last one comes from row kParams + 1, which the
        // assertion above makes the final row.
        params[i] = tmpl::Param(rows[2 + i], 0, kDeviceConfigurationBlock[0].level);
        ptrs[i] = &params[i];
    }
    return CTqconfig(&h.g, &h.gi, &name, &pwd, ptrs);
}

CTqprst Presets(const std::string& model) {
    CSinglePrst entries[CTqprst::kEntries];
    for (const PresetListRow& list : kPresetLists) {
        // The scan goes on after a match: if two lists carried the same model, the later one would
        // overwrite the entries they share. With no match the entries stay default-built.
        if (model != list.model) continue;
        for (int i = 0; i < list.count; ++i) {
            const PresetRow& r = list.entries[i];
            if (!r.name) continue;  // entries built without values
            // One object per row; a range holds copies of it.
            const CSinglePrst e(r.name, r.state, r.type);
            // Both ends are included: a row with first 10 and last 12 fills entries 10, 11 and 12.
            // A range that runs past the table is cut off at kEntries.
            for (int n = r.first; n <= r.last && n < CTqprst::kEntries; ++n) entries[n] = e;
        }
    }
    return CTqprst(kFactoryCount, kUserCount, kCurrentIndex, entries);
}

CRta Analyser() {
    const BlockRow& lb = kDeviceAnalyserLineBlock[0];
    CRtaln lines[kDeviceAnalyserBands];
    for (int l = 0; l < kDeviceAnalyserBands; ++l) {
        const Head h(kDeviceAnalyserLineBlock, 0, l);
        const Params<kDeviceAnalyserLineCount> p(lb, kDeviceAnalyserLine[0], l);
        lines[l] = CRtaln(&h.g, &h.gi, &p.p[0], &p.p[1]);
    }
    const Head h(kDeviceAnalyserBlock, 0);
    const Params<kDeviceAnalyserCount> p(kDeviceAnalyserBlock[0], kDeviceAnalyser[0]);
    return CRta(&h.g, &h.gi, kDeviceAnalyserBands, &p.p[0], &p.p[1], &p.p[2], lines);
}

CAse Schedule() {
    static_assert(kDeviceProgramInstances == CAse::kScenes && kDeviceScheduleBands == CAse::kScenes &&
                      kDeviceProgramBands == CScene::kEntries, "four programs of sixteen events");
    const CSingleScene event = Event();
    CSingleScene events[CScene::kEntries];
    for (CSingleScene& e : events) e = event;
    CScene programs[CAse::kScenes];
    for (int k = 0; k < CAse::kScenes; ++k) {
        const Head h(kDeviceProgramBlock, k);
        // Programs have rows of their own instead of band arithmetic: the band is 0, so regMul
        // drops out and the register is the regOff of table k.
        const ParamRow* rows = kDeviceProgram[k];
        const CBaseName name = tmpl::Name(rows[0]);
        const CBaseData number = tmpl::Param(rows[1], 0, kDeviceProgramBlock[k].level);
        const CBaseData active = tmpl::Param(rows[2], 0, kDeviceProgramBlock[k].level);
        programs[k] = CScene(&h.g, &h.gi, &name, &number, &active, events);
    }
    // The array holds copies, which number their events 0 to 15.
    CScene copies[CAse::kScenes];
    for (int k = 0; k < CAse::kScenes; ++k) copies[k] = programs[k];
    const Head h(kDeviceScheduleBlock, 0);
    const Params<kDeviceScheduleCount> p(kDeviceScheduleBlock[0], kDeviceSchedule[0]);
    return CAse(&h.g, &h.gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], copies);
}

// The index picks both the block row and the parameter rows, and it must be 0 or 1 because it goes
// straight into the tables.
CMute Mute(int index) {
    const Head h(kDeviceMuteBlock, index);
    const Params<kDeviceMuteCount> p(kDeviceMuteBlock[index], kDeviceMute[index]);
    return CMute(&h.g, &h.gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], &p.p[7], &p.p[8]);
}

CGanging Ganging(int index) {
    const Head h(kDeviceGangingBlock, index);
    const Params<kDeviceGangingCount> p(kDeviceGangingBlock[index], kDeviceGanging[index]);
    return CGanging(&h.g, &h.gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], &p.p[7], &p.p[8],
                    &p.p[9]);
}

// The parts must be complete before this call, since the utility holds copies: a later change to
// rta or schedule would not reach it.
CTqUtility Utility(const CRta& rta, const CAse& schedule, const CMute& mute1, const CMute& mute2,
                   const CGanging& inGang, const CGanging& outGang) {
    const Head h(kDeviceUtilityBlock, 0);
    return CTqUtility(&h.g, &h.gi, &rta, &schedule, &mute1, &mute2, &inGang, &outGang);
}

}  // namespace tq_device
