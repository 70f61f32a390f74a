// SPDX-License-Identifier: MIT
#include "model/blocks/eqscales.h"
#include <climits>
#include <cmath>

// Converts between whole steps and real values: frequencies at twenty steps per octave from a
// base, and gains on a linear scale. The index functions round to the nearest step and clamp to
// the int32_t range.
double ScaleByTwentiethOctaves(double base, int32_t steps) { return base * std::exp(steps * std::log(2.0) / 20.0); }

int32_t TwentiethOctaveIndex(double base, double frequency) {
    // The negated comparisons reject NaN as well as zero and negative input.
    if (!(frequency > 0.0) || !(base > 0.0)) return INT32_MIN;
    const double x = std::floor(std::log(frequency / base) / (std::log(2.0) / 20.0) + 0.5);
    if (!std::isfinite(x)) return x > 0 ? INT32_MAX : INT32_MIN;
    if (x <= double(INT32_MIN)) return INT32_MIN;
    if (x >= double(INT32_MAX)) return INT32_MAX;
    return int32_t(x);
}

double GainFromIndex(int32_t step, double stepSize) { return (double(step) - 76.0) * stepSize; }

bool IndexFromGain(double gain, double stepSize, int32_t& index) {
    if (!std::isfinite(gain) || !std::isfinite(stepSize) || stepSize == 0.0) return false;
    // Step 76 is zero gain; a gain of 3 in steps of 0.5 gives floor(82.5) = 82.
    const double x = std::floor(gain / stepSize + 76.0 + 0.5);
    if (!std::isfinite(x)) return false;
    index = x <= double(INT32_MIN) ? INT32_MIN : (x >= double(INT32_MAX) ? INT32_MAX : int32_t(x));
    return true;
}
