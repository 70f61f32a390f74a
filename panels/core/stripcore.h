// SPDX-License-Identifier: MIT
// The output strips' rules without windows: which groups the rights and the preset leave shown
// and enabled, and the source line.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

namespace panelcore {

struct GroupView {
    bool shown = false, enabled = false;
};
// A group that needs an open preset or expert mode besides its rights: an open preset leaves the
// rights to decide, expert mode alone enables it.
GroupView GatedGroup(bool shown, bool editable, bool presetOpen, bool expert);
// "Input A", "Input B", "Input A+B"; empty for any other source.
wxString SourceText(int32_t source);

// The level quantities of the channel strips: an input's level (0.2 dB over -30 dB up to
// +6 dB), an output's gain (the same steps up to +15 dB) and its trim (over -6 dB).
enum class StripLevel { InputLevel, Gain, Trim };
Range StripLevelFull(StripLevel q);
wxString StripLevelText(StripLevel q, int32_t step);
// Typed text ("db" dropped) to the step before clamping; false when it does not read.
bool ParseStripLevel(StripLevel q, const wxString& text, int32_t& step);
// Beyond the full range the parameter's limit, then the parameter range.
int32_t ClampStripLevel(StripLevel q, int32_t step, const Range& param);

// An amplifier input's analog gain label; empty outside the device's table.
wxString AnalogGainText(int32_t step);
// A device report of a level block's register 0 (its gain) touches only the analog gain; the
// compressor's register 0 is its attack and refreshes the whole strip.
inline bool GainOnlyRefresh(int32_t kind, int32_t reg) { return kind == 0 && reg == 0; }

// An amplifier pair's mode as its strips show it.
wxString PairModeText(int32_t mode);

}  // namespace panelcore
