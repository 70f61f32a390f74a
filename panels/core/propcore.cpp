// SPDX-License-Identifier: MIT
#include "panels/core/propcore.h"
#include "model/blocks/access.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/texts.h"
#include "panels/core/familydata.h"

namespace panelcore {

// Reads a node's status head and the state of its general properties block, and applies edits of
// name, group and zone to the node. WithFamilyData hands the family's own data object to a generic
// lambda, and GroupParam, ZoneParam and TrimInfo hide where each family's config keeps those
// parameters. PropertiesRules supplies what differs otherwise: the name style, the firmware rule
// and the trim callbacks. The access and selection functions only gather results, while the Apply
// functions change the node.
void ReadStatusHead(StatusHead& s, const CDeviceNode& node, bool online) {
    s.type = node.GetType();
    s.online = online;
    s.isVirtual = node.IsVirtual();
    // A node without data leaves s.id as it was, which is 0 in a fresh StatusHead.
    if (const CDeviceData* data = node.GetData()) s.id = data->GetId();
}

wxString DeviceIdText(int id, bool isVirtual) {
    const wxString text = wxString::Format(" %d", id);
    return isVirtual ? "Virtual Device (" + text + ")" : text;
}

wxString OfflineText() { return "---"; }

wxString SupplyVoltsText(int32_t reg) { return ClampedLabelAt(SupplyVoltageLabels, reg) + "V"; }

// The percent sign is appended outside Format, where it would need escaping.
wxString SupplyPercentText(int32_t reg) { return wxString::Format(" %d", StepAt(SupplyVoltageSteps, reg)) + "%"; }

wxString StageTemperatureText(int32_t reg) { return wxString::Format(" %d", StepAt(TemperatureSteps, reg)); }

wxString SupplyLabel(bool mainsPowered) {
    return mainsPowered ? "Input Voltage Supply:" : "Input Voltage Supply (Nominal Value %):";
}

namespace {

constexpr int kZones = 16;

template <class Data>
using ConfigOf = std::decay_t<decltype(std::declval<Data>().config)>;

template <class Data>
CBaseData& GroupParam(Data& d) {
    // The index comes from the family's own config class, so one template serves families that
    // keep the group at different places.
    return d.config.param[ConfigOf<Data>::kGroup];
}
template <class Data>
CBaseData& ZoneParam(Data& d) {
    return d.config.param[ConfigOf<Data>::kZone];
}

// The trim parameter of a processor; the others have none.
const CGlobalInfo* TrimInfo(const CTqDeviceData& d) { return &d.config.param[CTqconfig::kInputTrim].global; }
// Overload resolution prefers the plain function above for CTqDeviceData. This fallback lets
// GeneralAccessOf compile for data types whose config has no kInputTrim.
template <class Data>
const CGlobalInfo* TrimInfo(const Data&) {
    return nullptr;
}

// Sends the value the parameter holds at this moment, so callers must update it first.
void SendOwn(CDeviceNode& node, const CBaseData& p) {
    node.SendParameter(p.vscp.page, p.vscp.reg, p.value, p.vscp.size, 2, 1);
}

wxString Shown(const CBaseName& name, NameShown rule) {
    const wxString stored = name.GetName();
    // Collapsing comes before trimming, so a blank it leaves at the end goes too.
    return TrailingSpacesTrimmed(rule == NameShown::kCollapsed ? CollapseSpaces(stored) : stored);
}

}  // namespace

StatusView MakeStatusView(const wxString& id, std::initializer_list<StatusText> rows) {
    StatusView v;
    v.id = id;
    int row = 0;
    for (const StatusText& t : rows)
        if (row < kStatusRowCount) v.rows[row++] = t;
    return v;
}

GeneralAccess GeneralAccessOf(const CDeviceNode& node, const PropertiesRules& rules, const COptions& options) {
    GeneralAccess a;
    const bool boot = node.IsBootMode();
    a.environment = !boot;
    a.identifyShown = rules.identifyRow;
    WithFamilyData(node, rules.family, [&](auto& d) {
        const int level = d.GetAccessLevel();
        a.name = FieldAccessOf(node, options, level, d.config.name.global);
        a.group = FieldAccessOf(node, options, level, GroupParam(d).global);
        a.zone = FieldAccessOf(node, options, level, ZoneParam(d).global);
        // Must follow the assignment above, which overwrites the whole FieldAccess.
        a.zone.shown = false;
        if (const CGlobalInfo* trim = TrimInfo(d); trim && rules.hasTrim && rules.hasTrim(node.GetType()))
            a.trim = FieldAccessOf(node, options, level, *trim);
        if (!node.IsVirtual()) {
            // An update needs level 2 rights whatever the parameters say.
            const CGlobalInfo firmware(0, 1, 1, 2, 0, 0);
            bool shown = false, editable = false;
            GetControlAccess(shown, editable, options, level, &firmware);
            // With firmwareOnlyInBoot set, a node outside boot mode gets false even when the level
            // allows editing.
            a.firmware = editable && (boot || !rules.firmwareOnlyInBoot);
        }
    });
    return a;
}

GeneralSelection GeneralSelectionOf(const CDeviceNode& node, const PropertiesRules& rules) {
    GeneralSelection s;
    WithFamilyData(node, rules.family, [&](auto& d) {
        s.name = Shown(d.config.name, rules.name);
        s.group = GroupSelection(GroupParam(d).value);
        s.zone = ZoneSelection(ZoneParam(d).value);
    });
    // The callbacks are null for a family without a trim row, so both are tested before the call;
    // trim then stays -1.
    if (rules.trimSelection && rules.hasTrim && rules.hasTrim(node.GetType())) s.trim = rules.trimSelection(node);
    return s;
}

std::vector<wxString> FillZoneChoice() {
    std::vector<wxString> items{"Not Assigned Zone"};
    for (int n = 1; n <= kZones; ++n) items.push_back("Zone" + wxString::Format(" %d", n));
    return items;
}

// Values equal entry indexes because entry 0 is the unassigned one: zone 16 selects entry 16, the
// last of 17, and zone 17 gives -1.
int ZoneSelection(int zone) { return zone >= 0 && zone <= kZones ? zone : -1; }

wxString ApplyName(CDeviceNode& node, const PropertiesRules& rules, const wxString& text) {
    wxString shown;
    WithFamilyData(node, rules.family, [&](auto& d) {
        ApplyName(node, d.config.name, text);
        // Read back after storing, so the caller shows the stored name and not the typed text.
        shown = Shown(d.config.name, rules.name);
    });
    return shown;
}

void ApplyGroup(CDeviceNode& node, EnvFamily family, int entry) {
    WithFamilyData(node, family, [&](auto& d) { ApplyGroup(node, GroupParam(d), entry); });
}

void ApplyZone(CDeviceNode& node, EnvFamily family, int entry) {
    if (entry < 0) return;
    WithFamilyData(node, family, [&](auto& d) {
        // The zone is set before SendOwn, which takes the value from the parameter and not from
        // `entry`.
        node.SetZone(entry);
        SendOwn(node, ZoneParam(d));
    });
}

// 256 stands for every device in `id` and for everything in a, b and c. For example, (256, 256,
// 256, 256) sets `all`, and (ownId, 0, 1, 34) sets only `general`. Another device's id sets
// neither.
LayoutRefresh LayoutPageRefresh(int ownId, int id, int a, int b, int c) {
    constexpr int kAll = 256;
    LayoutRefresh r;
    if (id != kAll && id != ownId) return r;
    r.all = a == kAll && b == kAll && c == kAll;
    r.general = b == 1;
    return r;
}

}  // namespace panelcore
