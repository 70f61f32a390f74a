// SPDX-License-Identifier: MIT
// The environmental temperature every family keeps: a register value v of 0..90 in steps of
// 1 degree Celsius from -30, shown in Celsius or Fahrenheit, typed in the unit shown.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class CDeviceNode;
class CGlobalInfo;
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

// What a family's box reads and writes. Processors and amplifiers send only register 41 and let
// every delay in use follow in the data; loudspeakers send each delay copy themselves.
enum class EnvFamily { kProcessor, kAmplifier, kLoudspeaker };

struct TemperatureParams {
    int32_t value = 50;
    int32_t unit = 0;
    int32_t min = 0, max = 90;   // the temperature parameter's own range
    const CGlobalInfo* temperatureAccess = nullptr;
    const CGlobalInfo* unitAccess = nullptr;
};
// A node of another family, or with no data, gives the defaults and no access.
TemperatureParams TemperatureOf(const CDeviceNode& node, EnvFamily family);
// v becomes the configuration's temperature and that of the delays of the channels the device
// has (loudspeakers: input 1 and every output); placeholders are never sent to.
void SetTemperature(CDeviceNode& node, EnvFamily family, int32_t v);
// Only the unit parameter is written; the delays keep their own unit.
void SetTemperatureUnit(CDeviceNode& node, EnvFamily family, int32_t unit);

}  // namespace panelcore
