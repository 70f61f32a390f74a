// SPDX-License-Identifier: MIT
#include "report/core/print_values.h"

#include <cmath>
#include "model/labels.h"
#include "model/node/grouparray.h"
#include "panels/core/delaycore.h"
#include "panels/core/valuecore.h"

using panelcore::FormatNumber;

namespace zreport {

namespace {

// Turns the integers held in registers into report texts with their units. Formatters with a plain
// scale multiply by a step and add an offset, FormatFrequency is exponential, and the ratio, knee
// and time class texts come from label tables. The EQ shape functions choose a helper by filter
// type, so the same register value can print as a Q, as octaves or as a phase. No state is kept
// between calls.
const wxString kDb = " dB";

// The bandwidth-defined filters keep N = (v + 1) / 20 octaves in the register.
wxString BandwidthShape(int32_t v, int shapeDisplay) {
    // v = 19 gives n = 1 octave, printed as "1.41 (Q)" or "1.00 oct".
    const double n = (double(v) + 1.0) * 0.05;
    if (shapeDisplay == 0) return FormatNumber("%.2f", std::pow(2.0, n / 2.0) / (std::pow(2.0, n) - 1.0)) + " (Q)";
    if (shapeDisplay == 1) return FormatNumber("%.2f", n) + " oct";
    return wxString();
}

wxString QShape(int32_t v) { return FormatNumber("%.2f", 3.3 - 0.05 * double(v)) + " (Q)"; }

}  // namespace

wxString FormatFrequency(int32_t v) {
    // ln 2 in single precision: a value half-way between two printed digits rounds up.
    const double ln2 = double(0.6931471824645996f);
    // Twenty steps make an octave: v = 120 gives 15.625 * 2^6 = 1000 Hz. v = 20 lands a hair above
    // 31.25 and so prints 31.3.
    const double f = 15.625 * std::exp(double(v) * ln2 / 20.0);
    return FormatNumber(f > 100.0 ? "%3.0f" : "%3.1f", f) + " Hz";
}

wxString FormatGain(int32_t v) {
    if (v == 0) return "-inf";
    // Steps of 0.2 dB around 76: v = 76 prints +0.0 and v = 1 prints -15.0, the lowest finite gain
    // for a register that is not negative.
    return FormatNumber("%+.1f", (double(v) - 76.0) * 0.2) + kDb;
}

wxString FormatGeqGain(int32_t v) {
    if (v == 0) return "---";
    return FormatNumber("%.1f", (double(v) - 76.0) * 0.2) + kDb;
}

wxString FormatEqShape(int32_t v, int32_t eqType, int shapeDisplay) {
    switch (eqType) {
        case 0: case 1: case 9: return BandwidthShape(v, shapeDisplay);
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 12: case 13: return QShape(v);
        case 11: {
            // Three degrees a step, from -3 at v = 0 to -177 at v = 58; from 59 on the text stays
            // at -179 instead of reaching -180.
            const double phase = v > 58 ? -179.0 : -3.0 * (double(v) + 1.0);
            return FormatNumber("%3.0f", phase) + wxString::FromUTF8("°");
        }
        default: return wxString();
    }
}

wxString FormatDynEqShape(int32_t v, int32_t bandType, int shapeDisplay) {
    if (bandType == 0) return BandwidthShape(v, shapeDisplay);
    if (bandType == 1 || bandType == 2) return QShape(v);
    return wxString();
}

wxString FormatSlope(int32_t v) { return FormatNumber("%2.1f", 0.5 * double(v) + 6.0) + " dB/oct"; }
wxString FormatDbFromMinus30(int32_t v) { return FormatNumber("%+2.1f", 0.2 * double(v) - 30.0) + kDb; }
wxString FormatDbFromMinus6(int32_t v) { return FormatNumber("%+2.1f", 0.2 * double(v) - 6.0) + kDb; }
wxString FormatDbFromMinus23(int32_t v) { return FormatNumber("%+3.1f", 0.2 * double(v) - 23.0) + kDb; }
wxString FormatDbFromMinus44(int32_t v) { return FormatNumber("%+3.1f", 0.2 * double(v) - 44.0) + kDb; }
wxString FormatDynEqThreshold(int32_t v) { return FormatNumber("%.1f", 0.2 * double(v) - 23.0) + kDb; }
wxString FormatAttackTime(int32_t v) { return FormatNumber("%3.0f", double(v) + 1.0) + " ms"; }
wxString FormatReleaseTime(int32_t v) { return FormatNumber("%1.2f", 0.01 * double(v) + 0.01) + " s"; }
wxString FormatRatio(int32_t v) { return LabelAt(RatioLabels, v); }
wxString FormatKnee(int32_t v) { return LabelAt(KneeLabels, v); }

wxString FormatDelay(int32_t samples, int32_t temperature, int32_t unit, double sampleRate) {
    panelcore::DelayMath math;
    math.sampleRate = sampleRate;
    math.temperature = temperature;
    return math.Format(samples, unit);
}

wxString FormatTemperature(int32_t v, int32_t unit) {
    const double c = double(v) - 30.0;
    if (unit == 0) return FormatNumber("%2.0f", c) + LabelAt(TemperatureUnitLabels, 0);
    // v = 50 is 20 degrees Celsius, which prints here as 20 * 9 / 5 + 32 = 68.0.
    if (unit == 1) return FormatNumber("%3.1f", c * 9.0 / 5.0 + 32.0) + LabelAt(TemperatureUnitLabels, 1);
    return wxString();
}

wxString FormatGroup(int g, const CGroupArray& groups) { return groups.GetLabel(g); }

wxString FormatSceneValue(int32_t v, int kind, int channel) {
    const bool known = channel >= 0 && channel <= 9;
    switch (kind) {
        case 0: return v == 1 ? "On" : "Off";
        // A channel outside 0..9 has no scale here, and its value prints as +0.0 dB, not as an
        // empty text.
        case 1: return FormatNumber("%+2.1f", known ? 0.2 * double(v) - 30.0 : 0.0) + kDb;
        case 2: return FormatNumber("%+3.1f", known ? 0.2 * double(v) - 44.0 : 0.0) + kDb;
        // Added in 64 bits because v + 1 would overflow a signed 32-bit integer at its largest
        // value.
        case 3: return wxString::Format("%2d", int(int64_t(v) + 1));
        default: return wxString();
    }
}

// The bounds are inclusive, so 7 is still class 2 and 8 is class 3. Negative values join class 0,
// which keeps the result within 0..6.
int DynEqTimeClass(int32_t v) {
    if (v <= 0) return 0;
    if (v <= 3) return 1;
    if (v <= 7) return 2;
    if (v <= 19) return 3;
    if (v <= 39) return 4;
    if (v <= 79) return 5;
    return 6;
}

wxString DynEqTimeLabel(int32_t v) { return LabelAt(DynEqSpeedLabels, DynEqTimeClass(v)); }

}  // namespace zreport
