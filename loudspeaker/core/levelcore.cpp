// SPDX-License-Identifier: MIT
#include "loudspeaker/core/levelcore.h"

#include <cmath>
#include "panels/core/eqcore.h"

namespace lscore {

namespace {
constexpr double kLowestHz = 15.625;
constexpr int kAny = 256;

const int kSatStatusTypes[] = {32, 34, 37};
const int kSubStatusTypes[] = {33, 35, 36, 38, 39, 41};

bool Matches(int32_t field, int32_t value) { return field == kAny || field == value; }
}  // namespace

// The enabling ranges, 13 to 24 here and 1 to 12 for the low pass, do not overlap, so no cell type
// enables both panels.
const FilterTraits kHighPassFilter{"HPF freq.", 10282, 10283, 13, 24, 0, 19009};
const FilterTraits kLowPassFilter{"LPF freq.", 10284, 10285, 1, 12, 1, 19057};

// The 3 here and the 6 below are the lengths of the type arrays. LevelHidingOf loops up to them,
// so they must change together with the arrays.
const LevelPageTraits kSatLevelPage{false, 2, 1, "INLEVEL", &kHighPassFilter, kSatStatusTypes, 3, 40, 20, 10, true};
const LevelPageTraits kSubLevelPage{true, 1, 2, "LEVEL", &kLowPassFilter, kSubStatusTypes, 6, -1, 80, 40, false};

wxString FilterFrequencyText(int32_t step) { return panelcore::FrequencyText(step); }

bool FilterStepOfHz(double hz, int32_t& step) {
    if (!std::isfinite(hz)) return false;
    // Handled before the logarithm, which has no finite value for zero or negative input.
    if (hz <= kLowestHz) {
        step = kFilterStepRange.min;
        return true;
    }
    // Twenty steps make an octave, and adding 0.5 before the floor rounds to the nearest: 1000 Hz
    // is 6 octaves above 15.625 Hz, giving step 120. The limits are applied while the value is
    // still a double, so the cast cannot overflow.
    double s = std::floor(20.0 * std::log2(hz / kLowestHz) + 0.5);
    if (s > kFilterStepRange.max) s = kFilterStepRange.max;
    if (s < kFilterStepRange.min) s = kFilterStepRange.min;
    step = static_cast<int32_t>(s);
    return true;
}

bool ParseFilterFrequency(const wxString& text, int32_t& step) {
    double hz = 0;
    return panelcore::ParseTyped(text, {"hz"}, hz) && FilterStepOfHz(hz, step);
}

int32_t ClampFilterStep(int32_t step, const panelcore::Range& param, const COptions& options) {
    return panelcore::ClampTwice(step, kFilterStepRange, param, options);
}

std::vector<LevelSlot> LevelRefreshSlots(const LevelPageTraits& t, int32_t channel, int32_t block, int32_t reg) {
    using S = LevelSlot;
    std::vector<LevelSlot> out;
    // Tests the blocks in refresh order: 0 level, 6 limiter, 2 delay, 7 filter. A block of 256
    // passes each test, so the channel's whole section is refreshed.
    auto channelSlots = [&](S level, S limiter, S delay, bool filter) {
        if (Matches(block, 0)) out.push_back(level);
        if (Matches(block, 6)) out.push_back(limiter);
        if (Matches(block, 2)) out.push_back(delay);
        if (filter && Matches(block, 7)) out.push_back(S::Filter);
    };
    // With any channel the block and register are not looked at: even (256, 0) refreshes the whole
    // page.
    if (channel == kAny) {
        out = {S::InLevel, S::InLimiter, S::InDelay, S::OutLevel1, S::OutLimiter1, S::OutDelay1, S::Filter};
        if (t.outputs > 1) out.insert(out.end(), {S::OutLevel2, S::OutLimiter2, S::OutDelay2});
        out.push_back(S::Status);
        return out;
    }
    switch (channel) {
        case 0:
            // The flags react only to block 1, register 34, or to 256 in either place; a report
            // for register 36 or 37 itself yields no slot.
            if (Matches(block, 1) && Matches(reg, kStatusRefreshRegister)) out.push_back(S::Status);
            break;
        case 1: channelSlots(S::InLevel, S::InLimiter, S::InDelay, false); break;
        case 17: channelSlots(S::OutLevel1, S::OutLimiter1, S::OutDelay1, true); break;
        case 18:
            if (t.outputs > 1) channelSlots(S::OutLevel2, S::OutLimiter2, S::OutDelay2, false);
            break;
        default: break;
    }
    return out;
}

// Type 33 on a subwoofer page hides the filter and second meter and shows the flags. Type 32 on a
// satellite keeps its only meter, and type 40 there just hides the filter.
LevelHiding LevelHidingOf(const LevelPageTraits& t, int type) {
    LevelHiding h;
    for (int i = 0; i < t.statusTypeCount; ++i)
        if (t.statusTypes[i] == type) {
            h.filterHidden = true;
            h.statusShown = true;
            h.secondMeterHidden = t.inputMeters > 1;
        }
    if (type == t.bareType) h.filterHidden = true;
    return h;
}

// The result keeps the caller's pointer without copying the text, so `alarm` must outlive it, as a
// string literal does.
AlarmText StatusOf(int32_t value, const char* alarm) {
    if (value != 0) return {alarm, true};
    return {"Normal", false};
}

}  // namespace lscore
