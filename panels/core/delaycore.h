// SPDX-License-Identifier: MIT
// Delay arithmetic: samples at the device's sample rate against times and distances, with the
// speed of sound at the block's temperature.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class COptions;

namespace panelcore {

constexpr int kDelayUnits = 6;  // microseconds, milliseconds, millimetres, metres, inches, feet
constexpr Range kDelayFullRange{0, 57600};
constexpr Range kUnitFullRange{0, 6};

// m/s at temperature value v (degrees Celsius + 30); outside 0..90 the nearest end.
double SpeedOfSound(int32_t temperature);
// "microsec." .. "feet"; empty for any other unit.
wxString DelayUnitName(int32_t unit);

struct DelayMath {
    double sampleRate = 48000.0;
    int32_t temperature = 50;

    double Speed() const { return SpeedOfSound(temperature); }
    // The shown text of n samples in the unit; empty for a unit outside 0..5.
    wxString Format(int32_t samples, int32_t unit) const;
    // The number typed in the unit to samples (before clamping, in floating point).
    double StepsFromUnitValue(double x, int32_t unit) const;
    // Typed text to samples: unit words are dropped, the number is read in `unit`.
    bool Parse(const wxString& text, int32_t unit, int32_t& samples) const;
    // Samples of one click in the direction (+1 or -1).
    int32_t UnitStep(int32_t unit, int direction) const;
};

// The delay after one click: the stepped value is shown, then its text is read back, so the
// stored delay is what the text says. False when the shown text does not read back (a unit
// outside 0..5): nothing is to be written then. `text` is what the field shows.
bool StepDelay(const DelayMath& math, int32_t unit, int32_t current, int direction, const Range& param,
               const COptions& options, int32_t& stored, wxString& text);

// The unit chosen from the list: to 0..6, then to the unit parameter's range.
int32_t ClampUnit(int32_t unit, const Range& param);

// The units a list offers for the parameter's range: min up to max - 1, never beyond the six.
struct UnitList {
    int32_t first = 0, count = 0;
    // List position of a unit; -1 when the list does not hold it.
    int Position(int32_t unit) const { return unit >= first && unit < first + count ? unit - first : -1; }
    int32_t UnitAt(int position) const { return first + position; }
};
UnitList UnitListFor(const Range& param);

}  // namespace panelcore
