// SPDX-License-Identifier: MIT
#include "processor/core/setupcore.h"
#include "model/families/tqdata.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "panels/core/propcore.h"
#include "processor/core/ctrlview.h"

namespace tqcore {

namespace {
// Supplies the id text and the input trim of a processor's Setup page. PropertiesRules gathers the
// functions in a table for the general properties block. The list, the selection and the write
// must share one mapping, entry = 15 - value, or the item shown would differ from the trim sent.
constexpr int kTrimTop = 15;   // the value of the first entry
}

wxString IdText(const CDeviceNode& node) {
    const CTqDeviceData* data = ProcessorData(node);
    // Without processor data the node's own id is shown.
    return panelcore::DeviceIdText(data ? data->GetId() : node.GetId(), node.IsVirtual());
}

bool HasTrimRow(int type) { return type == 65; }

std::vector<wxString> TrimChoices() {
    std::vector<wxString> items;
    // Value 0 gets no item, so the entries run from 0 to 14.
    for (int value = kTrimTop; value >= 1; --value) items.push_back(wxString::FromUTF8(TrimStepLabels[value]));
    return items;
}

int TrimSelection(int32_t value) { return value >= 1 && value <= kTrimTop ? kTrimTop - value : -1; }

void ApplyTrim(CDeviceNode& node, int entry) {
    CTqDeviceData* data = ProcessorData(node);
    if (!data || entry < 0 || entry >= kTrimTop) return;
    CBaseData& trim = data->config.param[CTqconfig::kInputTrim];
    // The inverse of TrimSelection: entry 3 stores 12, and 12 selects entry 3 again. It is stored
    // first because the send reads it back from the parameter.
    trim.value = kTrimTop - entry;
    node.SendParameter(trim.vscp.page, trim.vscp.reg, trim.value, trim.vscp.size, 2, 1);
}

namespace {

panelcore::StatusView Status(const CDeviceNode& node, bool) { return panelcore::MakeStatusView(IdText(node), {}); }

int TrimSelectionOf(const CDeviceNode& node) {
    const CTqDeviceData* data = ProcessorData(node);
    return data ? TrimSelection(data->config.Value(CTqconfig::kInputTrim)) : -1;
}

}  // namespace

const panelcore::PropertiesRules& PropertiesRules() {
    // Initialised by position, so the order must match the fields of panelcore::PropertiesRules.
    static const panelcore::PropertiesRules rules{panelcore::EnvFamily::kProcessor,
                                                  panelcore::NameShown::kTrailingTrimmed,
                                                  true,
                                                  false,
                                                  0,
                                                  nullptr,
                                                  Status,
                                                  nullptr,
                                                  HasTrimRow,
                                                  TrimChoices,
                                                  TrimSelectionOf,
                                                  ApplyTrim};
    return rules;
}

}  // namespace tqcore
