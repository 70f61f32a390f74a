// SPDX-License-Identifier: MIT
// Register values of the printed report as texts with their units. Every lookup is bounded: a
// value outside its table prints as an empty text. Numbers always use a point.
#pragma once
#include <cstdint>
#include <wx/string.h>

class CGroupArray;

namespace zreport {

wxString FormatFrequency(int32_t v);
wxString FormatGain(int32_t v);
wxString FormatGeqGain(int32_t v);
// shapeDisplay: 0 Q, 1 octaves (the user's setting).
wxString FormatEqShape(int32_t v, int32_t eqType, int shapeDisplay);
wxString FormatDynEqShape(int32_t v, int32_t bandType, int shapeDisplay);
wxString FormatSlope(int32_t v);
wxString FormatDbFromMinus30(int32_t v);
wxString FormatDbFromMinus6(int32_t v);
wxString FormatDbFromMinus23(int32_t v);
wxString FormatDbFromMinus44(int32_t v);
wxString FormatDynEqThreshold(int32_t v);
wxString FormatAttackTime(int32_t v);
wxString FormatReleaseTime(int32_t v);
wxString FormatRatio(int32_t v);
wxString FormatKnee(int32_t v);
// As the edit dialog's delay field shows it (panelcore::DelayMath): a temperature outside 0..90
// takes the speed of sound at the nearer end.
wxString FormatDelay(int32_t samples, int32_t temperature, int32_t unit, double sampleRate);
wxString FormatTemperature(int32_t v, int32_t unit);
wxString FormatGroup(int g, const CGroupArray& groups);
wxString FormatSceneValue(int32_t v, int kind, int channel);
int DynEqTimeClass(int32_t v);
wxString DynEqTimeLabel(int32_t v);

}  // namespace zreport
