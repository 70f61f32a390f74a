// SPDX-License-Identifier: MIT
// What the processor's EQ and output pages decide without a window: which channels a ganged
// change is copied to, the output page's title and what its refreshes and rights reach.
#pragma once
#include <functional>
#include <vector>
#include <wx/string.h>
#include "panels/core/graphcore.h"

class CGanging;
class COptions;

namespace tqcore {

// The other channels ganged with `own`, rising: each gets the copy and then its page's
// "CHAINED_UPDATE". None while ganging is off.
std::vector<int> GangedCopies(const CGanging& ganging, int count, int own);

// "Out: " and, with ganging on, the names of the outputs in `own`'s gang joined by " + ";
// with ganging off the page's own name. Names lose their trailing blanks.
wxString OutPageTitle(const CGanging& outputs, int count, int own, const std::function<wxString(int)>& nameOf);

// Advanced mode at level 2 or above opens a protected preset's output pages.
bool OutPageExpert(const COptions& options);
// The output pages and the global plot show their blocks (else a protected preset's notice).
bool OutputsShow(int32_t presetType, const COptions& options);

// What an output page refreshes: a single register of the EQ or crossover reaches only its band
// or filter; 0 the compact strip, 2 the delay, 256 everything.
enum class OutPart { Nothing, Eq, Xover, Level, Delay, All };
OutPart OutPageRefreshOf(int32_t nodeId, int32_t ownId, int32_t pageLow);

}  // namespace tqcore
