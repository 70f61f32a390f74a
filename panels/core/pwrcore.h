// SPDX-License-Identifier: MIT
// The loudspeakers' power control: texts and clamps of its three stepped values.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

namespace panelcore {

// Reduction threshold and reduction: step s is s × 0.2 − 30 dB; max counter: s × 0.1 s.
constexpr Range kPwrLevelFull{0, 150};
constexpr Range kPwrCounterFull{0, 100};

inline wxString PwrLevelText(int32_t step) { return LevelText(LevelDbFromIndex(step)); }
wxString PwrCounterText(int32_t step);

// Bypass 1 leaves the protection off; every other value shows it active.
inline bool PwrActive(int32_t bypass) { return bypass != 1; }
inline int32_t PwrBypassOf(bool active) { return active ? 0 : 1; }

}  // namespace panelcore
