// SPDX-License-Identifier: MIT
#include "panels/core/stripcore.h"
#include "model/labels.h"
#include "panels/core/panel_env.h"

namespace panelcore {

// Decides what an output strip shows and turns its level steps into text and back. ParseStripLevel
// yields an unclamped step, which ClampStripLevel bounds by the quantity's full range and the
// parameter's limits. An open preset leaves enabling to `editable`, while expert mode without one
// enables a shown group whatever `editable` says.
GroupView GatedGroup(bool shown, bool editable, bool presetOpen, bool expert) {
    if (!shown || !(presetOpen || expert)) return {};
    return {true, presetOpen ? editable : true};
}

wxString SourceText(int32_t source) {
    const wxString name = LabelAt(RoutingSourceLabels, source);
    return name.empty() ? wxString() : "Input " + name;
}

Range StripLevelFull(StripLevel q) {
    switch (q) {
        case StripLevel::InputLevel: return {0, 180};
        case StripLevel::Gain: return {0, 225};
        case StripLevel::Trim: break;
    }
    return {0, 60};
}

wxString StripLevelText(StripLevel q, int32_t step) {
    return LevelText(q == StripLevel::Trim ? StepsToDbFromMinus6(step) : LevelDbFromIndex(step));
}

bool ParseStripLevel(StripLevel q, const wxString& text, int32_t& step) {
    double x = 0;
    if (!ParseTyped(text, {"db"}, x)) return false;
    step = q == StripLevel::Trim ? DbToStepsFromMinus6(x) : DbToStepsFromMinus30(x);
    return true;
}

int32_t ClampStripLevel(StripLevel q, int32_t step, const Range& param) {
    // For InputLevel a step of 200 lies above 180, so it becomes param.max rather than 180.
    return ClampToLimit(step, StripLevelFull(q), param, PanelEnv().Options());
}

wxString AnalogGainText(int32_t step) { return LabelAt(InputGainLabels, step); }

wxString PairModeText(int32_t mode) {
    if (mode == 1) return "PARALLEL";
    if (mode == 2) return "BRIDGE";
    return "STEREO";
}

}  // namespace panelcore
