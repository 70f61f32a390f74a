// SPDX-License-Identifier: MIT
#include "processor/core/eqpagecore.h"

#include "model/blocks/access.h"
#include "model/blocks/ganging.h"
#include "model/files/options.h"
#include "model/texts.h"

namespace tqcore {

// Decides from ganging, preset and option values alone where an EQ change is copied and what an
// output page shows and refreshes. No state is kept between calls. Gangs count only while the
// ganging's enable value is 1; otherwise a channel stands alone.
std::vector<int> GangedCopies(const CGanging& ganging, int count, int own) {
    std::vector<int> targets;
    if (ganging.enable.value != 1) return targets;
    for (int i = 0; i < count; ++i)
        if (i != own && ganging.IsGanged(own, i)) targets.push_back(i);
    return targets;
}

wxString OutPageTitle(const CGanging& outputs, int count, int own, const std::function<wxString(int)>& nameOf) {
    wxString title = "Out: ";
    if (outputs.enable.value != 1) return title + TrailingSpacesTrimmed(nameOf(own));
    bool first = true;
    // The page's own output is not put first: with output 2 ganged to output 0, the name of 0
    // leads.
    for (int i = 0; i < count; ++i) {
        if (!outputs.IsGanged(own, i)) continue;
        if (!first) title += " + ";
        title += TrailingSpacesTrimmed(nameOf(i));
        first = false;
    }
    return title;
}

bool OutPageExpert(const COptions& options) { return options.advanced && options.advancedLevel >= 2; }

bool OutputsShow(int32_t presetType, const COptions& options) {
    return IsEditablePresetKind(presetType) || OutPageExpert(options);
}

OutPart OutPageRefreshOf(int32_t nodeId, int32_t ownId, int32_t pageLow) {
    // Delay is settled before the shared graph rule is asked, because none of the results handled
    // below stands for a delay.
    if (pageLow == 2 && graphcore::ForThisNode(nodeId, ownId)) return OutPart::Delay;
    switch (graphcore::OutputPageRefresh(nodeId, ownId, pageLow)) {
        case graphcore::OutRefresh::Eq: return OutPart::Eq;
        case graphcore::OutRefresh::Xover: return OutPart::Xover;
        case graphcore::OutRefresh::Level: return OutPart::Level;
        case graphcore::OutRefresh::All: return OutPart::All;
        case graphcore::OutRefresh::Nothing: break;
    }
    return OutPart::Nothing;
}

}  // namespace tqcore
