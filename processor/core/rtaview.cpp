// SPDX-License-Identifier: MIT
#include "processor/core/rtaview.h"

#include "model/blocks/bands.h"

namespace rtaview {

// Turns the analyser's registers into plot points and supplies the axis tables and the microphone
// gain's selector rule. In Columns a line's frequency index picks a band centre from this table,
// and its level index goes through LevelOf.
const double kBandFrequencies[kLines] = {20,   25,   31.5, 40,   50,   63,   80,    100,   125,   160,  200,
                                         250,  315,  400,  500,  630,  800,  1000,  1250,  1600,  2000, 2500,
                                         3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

double LevelOf(int32_t levelIndex) {
    if (levelIndex <= 0 || levelIndex > 31) return kHidden;
    // Index 1 gives -30 and 16 gives 0, where the higher indices stay.
    if (levelIndex <= 16) return -32.0 + 2.0 * levelIndex;
    return 0.0;
}

std::vector<zwxGraphicData> Columns(const CRta& rta) {
    std::vector<zwxGraphicData> out;
    for (int i = 0; i < kLines; ++i) {
        const int32_t f = rta.lines[i].frequency.value, l = rta.lines[i].level.value;
        if (f < 0 || f >= kLines || l < 0 || l > 31) continue;
        // Hiding goes by line number, not frequency index; a hidden line still adds a point, at
        // -100.
        out.push_back({kBandFrequencies[f], (i < 2 || i > 29) ? kHidden : LevelOf(l)});
    }
    return out;
}

Axis FrequencyAxis() {
    Axis a;
    for (double decade : {10.0, 100.0, 1000.0})
        for (int m = 1; m <= 9; ++m) a.ticks.push_back(m * decade);
    for (double f : {10000.0, 20000.0, 30000.0, 32000.0}) a.ticks.push_back(f);
    // Labels pair with ticks by position: 27 decade ticks and 4 more make 31.
    const char* labels[31] = {"",    "20Hz", "", "", "50Hz", "", "", "", "", "100Hz", "200Hz",
                              "",    "",     "500Hz", "", "", "", "", "1kHz", "2kHz", "", "",
                              "5kHz", "",    "", "", "", "10kHz", "20kHz", "", ""};
    for (const char* l : labels) a.labels.Add(l);
    return a;
}

Axis LevelAxis() {
    Axis a;
    // Labels are not the tick values: 0dB stands at -14, so +12dB falls at -2.
    a.ticks = {0, -2, -6, -10, -14, -18, -22, -26, -30};
    for (const char* l : {"  clip", " +12dB", "  +8dB", "  +4dB", "   0dB", "  -4dB", "  -8dB", " -12dB", "signal"})
        a.labels.Add(l);
    return a;
}

int GainSelection(int32_t value) { return value >= 1 && value <= 5 ? int(value) : 0; }

int32_t GainValue(int selection) { return selection >= 1 && selection <= 5 ? selection : 0; }

}  // namespace rtaview
