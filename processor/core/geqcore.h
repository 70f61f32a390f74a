// SPDX-License-Identifier: MIT
// The graphic equaliser without a window: value and band texts, the gain clamp, the type
// selection, and the writes of a flat, a preset and the copies to a ganged input, in order.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/string.h>

class CBaseData;
class CGeq28;
class CGeqln;

namespace geqcore {

constexpr int32_t kFlatGain = 76;  // 0 dB
constexpr int32_t kHardMin = 16;   // -12 dB
constexpr int32_t kHardMax = 136;  // +12 dB
constexpr int kTypes = 3;          // "Softarc", "Type 1", "Type 2"

struct Range {
    int32_t min = kHardMin, max = kHardMax;
};
Range LimitsOf(const CBaseData& p);

// "---" for 0, else the dB value with one decimal.
wxString ValueText(int32_t v);
// The third-octave label of a frequency index; empty outside the list.
wxString BandLabel(int32_t frequencyIndex);
// Beyond the hard range: the band's own limit on that side; then into the band's range.
int32_t ClampGain(int32_t v, Range band);
int32_t ClampTo(int32_t v, Range r);
// The type choice's item: none (-1) for a device value outside the list.
int TypeSelection(int32_t type);

// Stores a value in a parameter and writes it to the device.
using Send = std::function<void(CBaseData& param, int32_t value)>;

// The block's type written, then every band's type set to it in the model.
void ApplyType(CGeq28& block, int32_t type, const Send& send);
// One write: the flat command (76); every band's gain 76 in the model only.
void Flat(CGeq28& block, const Send& send);
// The gains (clamped to each band's range, each followed by bandChanged(n)), the type and the
// bypass (clamped to the given limits), in that order. Nothing else is taken from the source.
void ApplyPreset(CGeq28& block, const CGeq28& source, Range typeLimits, Range bypassLimits, const Send& send,
                 const std::function<void(int band)>& bandChanged);

// This block's values written into a ganged input's block.
void CopyType(const CGeq28& from, CGeq28& to, const Send& send);
void CopyBypass(const CGeq28& from, CGeq28& to, const Send& send);
void CopyFlat(const CGeq28& from, CGeq28& to, const Send& send);
void CopyBandGain(const CGeq28& from, CGeq28& to, int band, const Send& send);

}  // namespace geqcore
