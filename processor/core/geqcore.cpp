// SPDX-License-Identifier: MIT
#include "processor/core/geqcore.h"

#include <algorithm>
#include "model/blocks/composites.h"
#include "model/labels.h"

namespace geqcore {

// Turns graphic EQ values into texts and limits, and writes whole blocks through the caller's
// Send, which stores and transmits. A type or flat change is one send; the bands then follow in
// the model only, which keeps both sides in step without a write for each band.
Range LimitsOf(const CBaseData& p) { return {p.global.min, p.global.max}; }

wxString ValueText(int32_t v) {
    if (v == 0) return "---";
    // Steps of 0.2 dB around 76: 136 gives 60 * 0.2 = 12.0 and 16 gives -12.0.
    return wxString::Format("%.1f", (v - kFlatGain) * 0.2);
}

wxString BandLabel(int32_t frequencyIndex) { return LabelAt(GeqBandLabels, frequencyIndex); }

// The minimum is applied last, so it wins if a range has min above max.
int32_t ClampTo(int32_t v, Range r) { return std::max(r.min, std::min(r.max, v)); }

int32_t ClampGain(int32_t v, Range band) {
    // With a band range of 16..100, 140 becomes 100.
    if (v > kHardMax) v = band.max;
    if (v < kHardMin) v = band.min;
    return ClampTo(v, band);
}

int TypeSelection(int32_t type) { return type >= 0 && type < kTypes ? int(type) : -1; }

void ApplyType(CGeq28& block, int32_t type, const Send& send) {
    send(block.type, type);
    for (CGeqln& b : block.bands) b.type.value = type;
}

void Flat(CGeq28& block, const Send& send) {
    send(block.param3, kFlatGain);
    for (CGeqln& b : block.bands) b.gain.value = kFlatGain;
}

void ApplyPreset(CGeq28& block, const CGeq28& source, Range typeLimits, Range bypassLimits, const Send& send,
                 const std::function<void(int)>& bandChanged) {
    for (int n = 0; n < CGeq28::kBands; ++n) {
        CBaseData& gain = block.bands[n].gain;
        send(gain, ClampGain(source.bands[n].gain.value, LimitsOf(gain)));
        if (bandChanged) bandChanged(n);
    }
    // ApplyType rather than a bare send, so the bands' types follow the clamped block type.
    ApplyType(block, ClampTo(source.type.value, typeLimits), send);
    send(block.bypass, ClampTo(source.bypass.value, bypassLimits));
}

void CopyType(const CGeq28& from, CGeq28& to, const Send& send) { ApplyType(to, from.type.value, send); }

void CopyBypass(const CGeq28& from, CGeq28& to, const Send& send) { send(to.bypass, from.bypass.value); }

void CopyFlat(const CGeq28& from, CGeq28& to, const Send& send) {
    send(to.param3, from.param3.value);
    for (CGeqln& b : to.bands) b.gain.value = kFlatGain;
}

void CopyBandGain(const CGeq28& from, CGeq28& to, int band, const Send& send) {
    if (band < 0 || band >= CGeq28::kBands) return;
    send(to.bands[band].gain, from.bands[band].gain.value);
}

}  // namespace geqcore
