// SPDX-License-Identifier: MIT
#include "panels/core/pwrcore.h"

namespace panelcore {

wxString PwrCounterText(int32_t step) { return FormatNumber("%2.1f", static_cast<float>(step * 0.1)) + " s"; }

}  // namespace panelcore
