// SPDX-License-Identifier: MIT
// Constant texts and colours shared by panels, dialogs and reports. Each table is indexed
// from 0, usually by the raw value of a device parameter or a setting; since those values
// come from devices and files, read them through LabelAt/ColourAt, never by plain indexing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <wx/arrstr.h>
#include <wx/string.h>

// A colour as three components, fully opaque; windows turn it into their own colour type.
struct RgbColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Names and files
extern const char* const VendorField;  // 12 characters: the maker's name padded with '*'
extern const char* const ManualFileName;
extern const char* const SplashFiles[4];  // by advanced access level 0..3

// Page titles of the device edit dialogs
extern const char* const VornSatPageTitles[8];
extern const char* const VornSubPageTitles[7];
extern const char* const MerixSatPageTitles[8];
extern const char* const MerixSubPageTitles[7];
extern const char* const Tq51PageTitles[17];
extern const char* const Tq53PageTitles[19];
extern const char* const KabPageTitles[8];

// Channels and routing
extern const char* const InputLetters[8];
extern const char* const OutputNumbers[8];
extern const char* const RoutingSourceLabels[3];
extern const char* const SupplyVoltageLabels[16];
// The steps behind a reported supply index (per cent of nominal) and amplifier-temperature
// index (degrees Celsius); a device index outside 0..15 reads as the nearest end.
extern const int SupplyVoltageSteps[16];
extern const int TemperatureSteps[16];
extern const char* const TemperatureUnitLabels[2];

// Filters and dynamics
extern const char* const EqShapeLabels[2];
extern const char* const EqFilterTypeLabels[26];
extern const char* const XoverTypeLabels[26];
extern const char* const XoverSlopeLabels[26];
extern const char* const XoverSideLabels[2];
extern const char* const DynEqTypeLabels[3];
extern const char* const DynEqSpeedLabels[7];
extern const char* const RatioLabels[16];
extern const char* const KneeLabels[3];

// Units, delays, analyser and scenes
extern const char* const DelayUnitLabels[6];
extern const char* const DelayCaptions[4];
extern const char* const GeqBandLabels[31];
extern const char* const GeqCurveTypeLabels[3];
extern const char* const RtaGainLabels[6];
extern const char* const SceneDayLabels[8];
extern const char* const SceneTargetLabels[11];
extern const char* const SceneActionLabels[4];
extern const char* const TrimStepLabels[16];
extern const char* const InputGainLabels[62];

// Curve colours
extern const RgbColour EqBandColours[7];
extern const RgbColour EqBandShadowColours[7];
extern const RgbColour DynEqBandColours[3];
extern const RgbColour DynEqBandShadowColours[3];
extern const RgbColour XoverCurveColours[12];
extern const RgbColour OutputCurveColours[8];

extern const RgbColour PlotBackgroundColour;
extern const RgbColour PlotGridColour;
extern const RgbColour CurveBlueColour;
extern const RgbColour CurveTealColour;
extern const RgbColour MagnitudeCurveColour;
extern const RgbColour PhaseCurveColour;
extern const RgbColour SceneRowColour;
extern const RgbColour GraphFrameColour;

// Entry `index` of a text table; empty for an index outside the table.
template <size_t N>
wxString LabelAt(const char* const (&table)[N], int index) {
    if (index < 0 || static_cast<size_t>(index) >= N) return wxString();
    return wxString::FromUTF8(table[index]);
}

// The first `count` entries (all when count is negative or too large), for list controls.
template <size_t N>
wxArrayString LabelList(const char* const (&table)[N], int count = -1) {
    size_t n = (count < 0 || static_cast<size_t>(count) > N) ? N : static_cast<size_t>(count);
    wxArrayString out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.Add(wxString::FromUTF8(table[i]));
    return out;
}

// Entry `index` of a step table, the index first brought into the table.
template <size_t N>
int StepAt(const int (&table)[N], int index) {
    if (index < 0) return table[0];
    if (static_cast<size_t>(index) >= N) return table[N - 1];
    return table[index];
}
// The same for a text table.
template <size_t N>
wxString ClampedLabelAt(const char* const (&table)[N], int index) {
    return wxString::FromUTF8(table[index < 0 ? 0 : static_cast<size_t>(index) >= N ? N - 1 : index]);
}

// Entry `index` of a colour table; null for an index outside the table (no curve).
template <size_t N>
const RgbColour* ColourAt(const RgbColour (&table)[N], int index) {
    if (index < 0 || static_cast<size_t>(index) >= N) return nullptr;
    return &table[index];
}
