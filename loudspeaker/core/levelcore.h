// SPDX-License-Identifier: MIT
// The "In/Out" page of the loudspeaker edit dialogs and its crossover-frequency panels without
// windows: which panel a reported register refreshes, what a device type hides, the protection
// texts, and the frequency field's text, parse and clamp.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class COptions;

namespace lscore {

// ---- the crossover-frequency panel

constexpr panelcore::Range kFilterStepRange{0, 220};

struct FilterTraits {
    const char* caption;
    int textId, spinId;
    int typeMin, typeMax;  // the cell types with which the panel is enabled
    int cell;              // the cell of output 1's crossover it edits
    int windowId;          // as the level page places it
};
extern const FilterTraits kHighPassFilter;  // satellites
extern const FilterTraits kLowPassFilter;   // subwoofers

inline bool FilterEnabledFor(const FilterTraits& t, int32_t type) { return type >= t.typeMin && type <= t.typeMax; }

// "%3.0f Hz" above 100 Hz, "%3.1f Hz" at and below.
wxString FilterFrequencyText(int32_t step);
// A frequency in hertz to its step, in floating point: at or below 15.625 Hz (zero and negative
// numbers too) step 0, above it the nearest twentieth of an octave, never beyond 220. False for
// a value that is not finite.
bool FilterStepOfHz(double hz, int32_t& step);
// Typed hertz ("1000", "1000 Hz", " 1 000 HZ "): C locale, the whole text one finite number.
bool ParseFilterFrequency(const wxString& text, int32_t& step);
// To 0..220, then to the parameter's own range.
int32_t ClampFilterStep(int32_t step, const panelcore::Range& param, const COptions& options);

// ---- the level page

// The panels a reported register can refresh.
enum class LevelSlot {
    InLevel, InLimiter, InDelay,
    OutLevel1, OutLimiter1, OutDelay1, Filter,
    OutLevel2, OutLimiter2, OutDelay2,
    Status,
};

struct LevelPageTraits {
    bool subwoofer;
    int outputs;                  // output sections: 2 on a satellite, 1 on a subwoofer
    int inputMeters;              // 1 on a satellite, 2 on a subwoofer
    const char* inputKeyword;     // of the input level strip's change
    const FilterTraits* filter;
    const int* statusTypes;       // types that show the protection flags and hide the filter
    int statusTypeCount;
    int bareType;                 // a type that hides both the filter and the flags; -1 none
    int columnGap;                // between the sections
    int separatorOffset;          // of the input/output separator past the input column
    bool consumesInitAndClose;    // the dialog's init and close events end at the page
};
extern const LevelPageTraits kSatLevelPage;
extern const LevelPageTraits kSubLevelPage;

// The page's panels a report for (channel, block, register) refreshes, in refresh order; 256
// in a field means any. The node id is the caller's to check.
std::vector<LevelSlot> LevelRefreshSlots(const LevelPageTraits& t, int32_t channel, int32_t block, int32_t reg);

struct LevelHiding {
    bool filterHidden = false;      // hidden and disabled
    bool statusShown = false;
    bool secondMeterHidden = false; // with "Meter L" then reading "Meter"
};
LevelHiding LevelHidingOf(const LevelPageTraits& t, int type);

// One protection flag's text: `alarm` when the register is not 0, else "Normal".
struct AlarmText {
    const char* text;
    bool alarm;  // red on black
};
AlarmText StatusOf(int32_t value, const char* alarm);
constexpr int kOverloadRegister = 36;
constexpr int kRmsRegister = 37;
constexpr int kStatusRefreshRegister = 34;

}  // namespace lscore
