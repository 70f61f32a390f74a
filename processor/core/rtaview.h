// SPDX-License-Identifier: MIT
// The analyser page without a window: which column each analyser line draws, the axis tables
// of the bar plot and the microphone gain's selector rule.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/arrstr.h>
#include "curves/curvedata.h"

class CRta;

namespace rtaview {

constexpr int kLines = 31;
constexpr double kHidden = -100.0;  // below the level axis: no column

// Third-octave centre frequencies, 20 Hz .. 20 kHz, by frequency index.
extern const double kBandFrequencies[kLines];
// Level index 0 -> -100, 1..16 -> -32 + 2n, 17..31 -> 0; -100 for an index outside 0..31.
double LevelOf(int32_t levelIndex);
// One (frequency, level) point per line; lines 0, 1 and 30 always hidden, and a line whose
// frequency index lies outside 0..30 or level index outside 0..31 draws no column.
std::vector<zwxGraphicData> Columns(const CRta& rta);

struct Axis {
    std::vector<double> ticks;
    wxArrayString labels;
};
Axis FrequencyAxis();  // 10 .. 24000 Hz
Axis LevelAxis();      // -32 .. 0
constexpr double kFrequencyMin = 10.0, kFrequencyMax = 24000.0;
constexpr double kLevelMin = -32.0, kLevelMax = 0.0;

// The selector shows the register value when it is 1..5, else the first entry.
int GainSelection(int32_t value);
// The value a chosen entry writes: its index when 1..5, else 0.
int32_t GainValue(int selection);

}  // namespace rtaview
