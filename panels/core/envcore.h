// The environmental temperature every family keeps: a register value v of 0..90 in steps of
// 1 degree Celsius from -30, shown in Celsius or Fahrenheit, typed in the unit shown.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class COptions;

namespace panelcore {

constexpr Range kTemperatureFullRange{0, 90};
enum TemperatureUnit { kCelsius = 0, kFahrenheit = 1 };

double CelsiusFromRegister(int32_t v);
double CelsiusIndexToFahrenheit(int32_t v);
// A number in `unit` to the register step, rounded half up; still in floating point, so the
// caller clamps before any integer conversion.
double TemperatureToIndex(double x, int unit);

// "-30°C" ("%2.0f") or "-22.0°F" ("%3.1f"), no blank before the unit.
wxString FormatTemperature(int32_t v, int unit);

// Typed text to a clamped register value: the first "°c" and the first "°f" are dropped and the
// number is read in the unit shown, whatever unit was typed; clamped to 0..90, then to the
// parameter's own range. False when nothing readable was typed (v is then not to change).
bool ParseTemperature(const wxString& text, int unit, const Range& param, const COptions& options, int32_t& v);

// A step of the spin buttons from v (direction +1 or -1), clamped the same way.
int32_t StepTemperature(int32_t v, int direction, const Range& param, const COptions& options);

}  // namespace panelcore
