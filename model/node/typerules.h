// SPDX-License-Identifier: MIT
// What a device type code says: supported, loudspeaker sample rate, tree item kind, link rule.
#pragma once
#include <cstdint>

bool IsSupportedDeviceType(int32_t type);
// Sample rate of curves, plots and delays: 96000 for the loudspeakers (0..9, 32..43, 56), else 48000.
double SampleRateOfType(int32_t type);
// Device-tree item kind: 2 loudspeaker, 3 processor or amplifier, 4 group controller, 1 other.
int32_t DeviceKindOfType(int32_t type);
// Devices whose groups link them: equal types, or both in 0..5, 6..9 or 70..72.
bool AreLinkCompatibleTypes(int32_t a, int32_t b);
