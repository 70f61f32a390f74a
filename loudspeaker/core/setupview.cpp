// SPDX-License-Identifier: MIT
#include "loudspeaker/core/setupview.h"
#include <algorithm>
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/node/devicenode.h"

namespace lscore {

namespace {

bool IsIn(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}
bool IsVornType(int type) { return type >= 0 && type <= 9; }
bool IsMainsPowered(int type) { return IsIn(type, {36, 38, 39}); }

StatusText Flag(int32_t value, const char* alarmText) {
    StatusText t;
    t.alarm = value != 0;
    t.text = t.alarm ? alarmText : "Normal";
    return t;
}

}  // namespace

StatusSource StatusSourceOf(const CDeviceNode& node, bool online) {
    StatusSource s;
    panelcore::ReadStatusHead(s, node, online);
    // Without device data the four readings stay as StatusSource initialises them; only the head
    // is filled in.
    if (const CVornDeviceData* data = SpeakerData(node)) {
        s.supply = data->config.Value(CVornconfig::kSupply);
        s.temperature = data->config.Value(CVornconfig::kAmpTemperature);
        s.overload = data->config.Value(CVornconfig::kOverload);
        s.rms = data->config.Value(CVornconfig::kAvgProtection);
    }
    return s;
}

// Works from the source alone, without touching the node. Where a type has no known format, `keep`
// is set instead of a text.
SetupStatus StatusOf(const StatusSource& s) {
    SetupStatus out;
    out.id = panelcore::DeviceIdText(s.id, s.isVirtual);

    // The same register is worded in three ways: type 32 as a percentage, type 36 in volts, and
    // type 42 by looking the value up in the voltage step table.
    if (IsVornType(s.type) || IsIn(s.type, {32, 33, 34, 35, 37, 40, 41}))
        out.supply.text = panelcore::SupplyPercentText(s.supply);
    else if (IsMainsPowered(s.type))
        out.supply.text = panelcore::SupplyVoltsText(s.supply);
    else if (IsIn(s.type, {42, 43, 56}))
        out.supply.text = wxString::Format(" %d", StepAt(SupplyVoltageSteps, s.supply));
    else
        out.supply.keep = true;

    // This range covers exactly the types that have a supply format above, so a type gets both
    // texts or keeps both. A new type has to be added to both tests.
    if (IsVornType(s.type) || (s.type >= 32 && s.type <= 43) || s.type == 56)
        out.temperature.text = panelcore::StageTemperatureText(s.temperature);
    else
        out.temperature.keep = true;

    // Must come after the formatting, because it replaces both results whole, including a `keep`
    // set above. The id and the two protection flags are not replaced and still follow the source
    // when offline.
    if (!s.online) {
        out.supply = StatusText{panelcore::OfflineText()};
        out.temperature = StatusText{panelcore::OfflineText()};
    }
    out.overload = Flag(s.overload, "OVERLOAD");
    out.rms = Flag(s.rms, "RMS PROT.");
    return out;
}

// Uses the same type test that selects the volts format in StatusOf, so the label and the unit
// agree.
wxString SupplyLabel(int type) { return panelcore::SupplyLabel(IsMainsPowered(type)); }

// This decides only whether the rows are offered; StatusOf still produces texts for type 40.
bool HasStatusRows(int type) { return type != 40; }

void ApplyZone(CDeviceNode& node, int entry) { panelcore::ApplyZone(node, panelcore::EnvFamily::kLoudspeaker, entry); }

SetupAccess SetupAccessOf(const CDeviceNode& node, const COptions& options) {
    const panelcore::GeneralAccess g = panelcore::GeneralAccessOf(node, PropertiesRules(), options);
    SetupAccess a;
    a.fields = {g.name, g.group, g.zone};
    // Identify has no rule of its own: it is allowed exactly when the environment fields are.
    a.environment = a.identify = g.environment;
    a.firmware = g.firmware;
    return a;
}

namespace {

panelcore::StatusView Status(const CDeviceNode& node, bool online) {
    const SetupStatus s = StatusOf(StatusSourceOf(node, online));
    // The rows are told apart by position: supply, temperature, overload, RMS. Reordering them
    // would put readings under the wrong labels.
    return panelcore::MakeStatusView(s.id, {s.supply, s.temperature, s.overload, s.rms});
}

}  // namespace

// Binds this family's functions into the shared properties code; SetupAccessOf passes the same
// rules, so access and display rest on one set.
const panelcore::PropertiesRules& PropertiesRules() {
    // Built on the first call and then shared, so callers may keep the reference. The values are
    // positional and must follow the field order of PropertiesRules; the null entries leave those
    // hooks unset.
    static const panelcore::PropertiesRules rules{panelcore::EnvFamily::kLoudspeaker,
                                                  panelcore::NameShown::kTrailingTrimmed,
                                                  false,
                                                  true,
                                                  panelcore::kStatusRowCount,
                                                  SupplyLabel,
                                                  Status,
                                                  HasStatusRows,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr};
    return rules;
}

}  // namespace lscore
