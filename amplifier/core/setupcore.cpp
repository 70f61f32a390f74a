// SPDX-License-Identifier: MIT
#include "amplifier/core/setupcore.h"
#include "amplifier/core/ctrlview.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"

namespace kabcore {

namespace {

// Each flag is 0 or 1; anything else is no reading and leaves the text.
StatusText Overload(int32_t pair12, int32_t pair34) {
    StatusText t;
    const auto isFlag = [](int32_t v) { return v == 0 || v == 1; };
    // One bad flag holds back the whole text: (1, 5) keeps what is shown rather than reporting
    // "OVERLOAD 1-2".
    if (!isFlag(pair12) || !isFlag(pair34)) {
        t.keep = true;
        return t;
    }
    t.alarm = pair12 || pair34;
    // Both flags are known to be 0 or 1 here, so once "Normal", both and the first pair are ruled
    // out, only the second pair is left.
    t.text = !t.alarm ? "Normal" : pair12 && pair34 ? "OVERLOAD ALL" : pair12 ? "OVERLOAD 1-2" : "OVERLOAD 3-4";
    return t;
}

}  // namespace

// Copies the readings out of the node into plain values, so that StatusOf can work without a node.
// A node without amplifier data leaves the four readings at 0.
StatusSource StatusSourceOf(const CDeviceNode& node, bool online) {
    StatusSource s;
    panelcore::ReadStatusHead(s, node, online);
    if (const CKabdspDeviceData* data = AmplifierData(node)) {
        s.supply = data->config.Value(CKabdspconfig::kSupply);
        s.temperature = data->config.Value(CKabdspconfig::kAmpTemperature);
        s.overload12 = data->config.Value(CKabdspconfig::kOverload12);
        // Register 37 also holds the power protection; only the member is this flag.
        s.overload34 = data->config.Value(CKabdspconfig::kOverload34);
    }
    return s;
}

SetupStatus StatusOf(const StatusSource& s) {
    SetupStatus out;
    out.id = panelcore::DeviceIdText(s.id, s.isVirtual);
    // Offline, supply and temperature give way to the offline text, while the id and the overload
    // are worked out in both cases.
    if (s.online) {
        out.supply.text = IsMainsPowered(s.type) ? panelcore::SupplyVoltsText(s.supply)
                                                 : panelcore::SupplyPercentText(s.supply);
        out.temperature.text = panelcore::StageTemperatureText(s.temperature);
    } else {
        out.supply.text = out.temperature.text = panelcore::OfflineText();
    }
    out.overload = Overload(s.overload12, s.overload34);
    return out;
}

// Decides both the unit of the supply reading and its label, so the two cannot disagree for a
// type.
bool IsMainsPowered(int type) { return type == 70; }

wxString SupplyLabel(int type) { return panelcore::SupplyLabel(IsMainsPowered(type)); }

namespace {

panelcore::StatusView Status(const CDeviceNode& node, bool online) {
    const SetupStatus s = StatusOf(StatusSourceOf(node, online));
    // The readings are passed in the order supply, temperature, overload.
    return panelcore::MakeStatusView(s.id, {s.supply, s.temperature, s.overload});
}

}  // namespace

const panelcore::PropertiesRules& PropertiesRules() {
    // The initialiser goes by position, so its entries, the null ones included, must keep the
    // member order of panelcore::PropertiesRules. The object is built once and shared by all
    // callers; SupplyLabel and Status are handed over as functions and so are evaluated per
    // device.
    static const panelcore::PropertiesRules rules{panelcore::EnvFamily::kAmplifier,
                                                  panelcore::NameShown::kCollapsed,
                                                  false,
                                                  true,
                                                  panelcore::kRmsRow,
                                                  SupplyLabel,
                                                  Status,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr};
    return rules;
}

}  // namespace kabcore
