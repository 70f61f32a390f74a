// SPDX-License-Identifier: MIT
#include "model/node/typerules.h"

// Sorts device codes into families by fixed ranges; each function decides from the code alone.
// Types 0 and 5 link, 5 and 6 do not, and 32 links only with 32.
bool AreLinkCompatibleTypes(int32_t a, int32_t b) {
    if (a == b) return true;
    // The unsigned cast turns negative codes into huge values outside every range.
    auto in = [](int32_t t, uint32_t lo, uint32_t hi) { return uint32_t(t) >= lo && uint32_t(t) <= hi; };
    return (in(a, 0, 5) && in(b, 0, 5)) || (in(a, 6, 9) && in(b, 6, 9)) || (in(a, 70, 72) && in(b, 70, 72));
}

// 260 is not supported here, although DeviceKindOfType gives it kind 4.
bool IsSupportedDeviceType(int32_t t) {
    return (t >= 0 && t <= 9) || (t >= 32 && t <= 43) || t == 56 || t == 64 || t == 65 || (t >= 70 && t <= 72);
}

int32_t DeviceKindOfType(int32_t t) {
    if ((t >= 0 && t <= 9) || (t >= 32 && t <= 43) || t == 56) return 2;
    if (t == 64 || t == 65 || (t >= 70 && t <= 72)) return 3;
    if (t == 260) return 4;
    return 1;
}

double SampleRateOfType(int32_t type) {
    const bool loudspeaker = (type >= 0 && type <= 9) || (type >= 32 && type <= 43) || type == 56;
    return loudspeaker ? 96000.0 : 48000.0;
}
