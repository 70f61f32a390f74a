// SPDX-License-Identifier: MIT
#include "panels/core/delaycore.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace panelcore {

namespace {

// Converts delays between samples and times or distances, and steps, clamps and lists the units
// they are shown in. The speed table is built on first use and feeds the distance units. Format
// turns samples into text and Parse goes back through StepsFromUnitValue, which rounds distances
// more coarsely than Format prints them. StepDelay runs both in turn, so the stored delay agrees
// with its text.
const std::array<double, 91>& SpeedTable() {
    static const std::array<double, 91> table = [] {
        std::array<double, 91> t{};
        // Index v stands for v - 30 degrees, rounded to 0.01 m/s: v = 30 gives 331.4 and v = 50
        // gives 343.32.
        for (int v = 0; v < 91; ++v) t[v] = std::floor(331.4 * std::sqrt(1.0 + (v - 30) / 273.0) * 100.0 + 0.5) / 100.0;
        return t;
    }();
    return table;
}

struct UnitText {
    const char* name;
    const char* format;
    const char* suffix;
};
// The position is the unit number; the array in Format and the cases in StepsFromUnitValue and
// UnitStep follow the same order and must change together.
const UnitText kUnits[kDelayUnits] = {
    {"microsec.", "%4.1f", " us"},   {"millisec.", "%4.3f", " ms"}, {"millimeters", "%4.1f", " mm"},
    {"meters", "%4.2f", " m"},       {"inches", "%4.2f", " in"},    {"feet", "%4.1f", " ft"},
};

// The device's own single-precision factors.
const double kMicro = double(1e-6f);
// Widening the float keeps its single-precision error; a plain double 0.001 could round
// differently at a half step.
const double kMilli = double(0.001f);
const double kInch = double(0.0254f);

}  // namespace

double SpeedOfSound(int32_t temperature) {
    return SpeedTable()[size_t(std::clamp<int32_t>(temperature, 0, 90))];
}

wxString DelayUnitName(int32_t unit) { return unit >= 0 && unit < kDelayUnits ? kUnits[unit].name : ""; }

wxString DelayMath::Format(int32_t samples, int32_t unit) const {
    if (unit < 0 || unit >= kDelayUnits) return wxString();
    const double n = samples, fs = sampleRate, c = Speed();
    // All six are computed and one is picked. At 48000 Hz and temperature 50, 480 samples show as
    // "10.000 ms" or "3.43 m".
    const double shown[kDelayUnits] = {n / fs * 1000000.0, n / fs * 1000.0, n * c / fs * 1000.0,
                                       n * c / fs,         n * c / fs * 1000.0 / 25.4, n * c / fs / 0.3048};
    return FormatNumber(kUnits[unit].format, shown[unit]) + kUnits[unit].suffix;
}

double DelayMath::StepsFromUnitValue(double x, int32_t unit) const {
    const double fs = sampleRate;
    double metres = 0;
    // Times are rounded only to whole samples, but distances first snap to a grid: 1 mm, 0.1 m,
    // 0.1 in or 0.05 ft. With the defaults, 3.43 m becomes 3.4 m and then 475 samples.
    switch (unit) {
        case 0: return std::floor(x * kMicro * fs + 0.5);
        case 1: return std::floor(x * kMilli * fs + 0.5);
        case 2: metres = std::floor(x + 0.5) * kMilli; break;
        case 3: metres = std::floor(10.0 * x + 0.5) / 10.0; break;
        case 4: metres = std::floor(10.0 * x + 0.5) / 10.0 * kInch; break;
        case 5: metres = std::floor(20.0 * x + 0.5) / 20.0 * 0.3048; break;
        default: return std::floor(x + 0.5);
    }
    return std::floor(metres * fs / Speed() + 0.5);
}

bool DelayMath::Parse(const wxString& text, int32_t unit, int32_t& samples) const {
    double x = 0;
    // The words do not select a unit: "5 ft" typed while metres are chosen means 5 metres. On
    // failure samples is left untouched.
    if (!ParseTyped(text, {"us", "ms", "mm", "m", "in", "ft"}, x)) return false;
    samples = StepFromDouble(StepsFromUnitValue(x, unit), kDelayFullRange);
    return true;
}

int32_t DelayMath::UnitStep(int32_t unit, int direction) const {
    switch (unit) {
        case 0: case 1: case 2: case 4: return direction;
        // One sample is only about 7 mm, which the 0.1 m grid could swallow on reading back, so a
        // click moves 0.1 m: 14 samples with the defaults.
        case 3: return int32_t(std::floor(direction * 0.1 * sampleRate / Speed() + 0.5));
        case 5: return int32_t(std::floor(direction * 0.5 * 0.3048 * sampleRate / Speed() + 0.5));
        default: return 0;
    }
}

bool StepDelay(const DelayMath& math, int32_t unit, int32_t current, int direction, const Range& param,
               const COptions& options, int32_t& stored, wxString& text) {
    // Summed in 64 bits so that a current value near the int32 limit cannot overflow.
    const int64_t sum = int64_t(current) + math.UnitStep(unit, direction);
    const int32_t stepped =
        ClampTwice(StepFromDouble(double(sum), kDelayFullRange), kDelayFullRange, param, options);
    // With the defaults and wide limits, 480 samples plus one click in metres is 494, shown as
    // "3.53 m"; that reads back as 3.5 m, or 489 samples, and the final text is "3.50 m".
    text = math.Format(stepped, unit);
    int32_t parsed = 0;
    if (!math.Parse(text, unit, parsed)) {
        stored = stepped;
        return false;
    }
    // Clamped again because the rounding in Parse can carry the value past the parameter's limits.
    stored = ClampTwice(parsed, kDelayFullRange, param, options);
    text = math.Format(stored, unit);
    return true;
}

int32_t ClampUnit(int32_t unit, const Range& param) {
    if (unit > kUnitFullRange.max) unit = kUnitFullRange.max;
    else if (unit < kUnitFullRange.min) unit = kUnitFullRange.min;
    // The parameter's range has the last word: 9 with a range of 0..5 goes to 6, then to 5.
    if (unit > param.max) unit = param.max;
    else if (unit < param.min) unit = param.min;
    return unit;
}

UnitList UnitListFor(const Range& param) {
    UnitList l;
    l.first = std::clamp<int32_t>(param.min, 0, kDelayUnits);
    // The maximum is exclusive, so 2..4 offers units 2 and 3. The lower bound l.first keeps the
    // count from going negative when max lies below min.
    const int32_t end = std::clamp<int32_t>(param.max, l.first, kDelayUnits);
    l.count = end - l.first;
    return l;
}

}  // namespace panelcore
