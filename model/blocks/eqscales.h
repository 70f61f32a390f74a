// SPDX-License-Identifier: MIT
// Equaliser scales: frequency steps and gain steps.
#pragma once
#include <cstdint>

// Equaliser scales: steps of a twentieth of an octave over a base frequency, and gain steps
// around step 76 (0 dB).
double ScaleByTwentiethOctaves(double base, int32_t steps);
// A frequency at or below 0 (or not a number) gives the lowest index.
int32_t TwentiethOctaveIndex(double base, double frequency);
double GainFromIndex(int32_t step, double stepSize);
// False for a non-finite gain or a step size of 0; index untouched then.
bool IndexFromGain(double gain, double stepSize, int32_t& index);
