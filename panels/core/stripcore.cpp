#include "panels/core/stripcore.h"
#include "model/labels.h"

namespace panelcore {

GroupView GatedGroup(bool shown, bool editable, bool presetOpen, bool expert) {
    if (!shown || !(presetOpen || expert)) return {};
    return {true, presetOpen ? editable : true};
}

wxString SourceText(int32_t source) {
    const wxString name = LabelAt(RoutingSourceLabels, source);
    return name.empty() ? wxString() : "Input " + name;
}

}  // namespace panelcore
