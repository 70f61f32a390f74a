// SPDX-License-Identifier: MIT
#include "panels/core/ctrlparts.h"
#include <algorithm>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/families/devicedata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "model/node/nodesinks.h"
#include "model/texts.h"

namespace panelcore {

// Window-free building blocks for control panels and properties dialogs: tags become refresh
// kinds, access limits and node state become button looks, and name or group edits are passed on
// to the node. FieldAccessOf is the base rule; MuteView adds the node's own edit right to it.
// NodeOptions and NodeGroups supply the tables these functions take, with shared defaults for a
// node without a host.
Refresh ForDeviceTag(const wxString& tag) { return tag == "STATECTRL" ? Refresh::Leds : Refresh::None; }

FieldAccess FieldAccessOf(const CDeviceNode& node, const COptions& options, int level, const CGlobalInfo& info) {
    FieldAccess a;
    bool editable = false;
    GetControlAccess(a.shown, editable, options, level, &info);
    // Shown is part of the condition, so a hidden control is never enabled even if its limits
    // record says editable.
    a.enabled = a.shown && editable && !node.IsBootMode();
    return a;
}

Refresh ForEditTag(const wxString& tag) { return tag == "LEVEL" ? Refresh::Mute : Refresh::Full; }

void SwitchLiveData(CDeviceNode& node, bool on) {
    // In boot mode the request is dropped for both on and off, and the caller is not told.
    if (!node.IsBootMode()) node.SetLiveDataFlag9(on);
}

wxString TitleOf(CDeviceNode& node, const CDeviceData& data) {
    static const char* const kLockTexts[] = {"TOTAL LOCKED", "PRESET LOCKED", "PARTIAL LOCKED"};
    // As every family's frame reads: two units of one model stand apart by their ids.
    wxString title = node.GetIdText() + ":" + node.GetTypeName();
    if (data.IsLocked()) {
        title << " - ";
        const int level = data.GetAccessLevel();
        // The range check guards the three-entry table; any other level adds no text after the
        // separator.
        if (level >= 0 && level < 3) title << kLockTexts[level];
    }
    return title;
}

wxString VirtualPresetLine(int index, bool edited, const char* uneditedMark, wxString name) {
    // The name is a by-value copy, so stripping it leaves the caller's string alone. Index 4,
    // edited, with "My Set" gives " 5*-MySet".
    RemoveSpaces(name);
    return wxString::Format("%2d", index + 1) + (edited ? "*" : uneditedMark) + "-" + name;
}

const COptions& NodeOptions(const CDeviceNode& node) {
    // Static, so the returned reference stays valid after the call; nodes without a host share
    // this one object.
    static const COptions none;
    return node.GetHost() ? node.GetHost()->Options() : none;
}

const CGroupArray& NodeGroups(const CDeviceNode& node) {
    static const CGroupArray defaults;
    return node.GetHost() ? node.GetHost()->Groups() : defaults;
}

std::vector<wxString> FillGroupChoice(const CGroupArray& groups) {
    std::vector<wxString> items{"Not Assigned Group"};
    // The count is cast to int before subtracting, so an empty table gives -1 and the loop adds
    // nothing. Entry 0 is already in the list, which makes each list position equal to its group
    // number.
    const int last = std::min(int(groups.count) - 1, CGroupArray::kEntries - 1);
    for (int i = 1; i <= last; ++i) items.push_back(groups.GetLabel(i));
    return items;
}

int GroupSelection(int group) { return group >= 0 && group < CGroupArray::kEntries ? group : -1; }

wxString ApplyName(CDeviceNode& node, CBaseName& name, const wxString& text) {
    name.SetName(text);
    // Sends the text as stored by SetName, not as typed, so the device and the returned name start
    // from the same value.
    node.SendDeviceName(name.text);
    node.RefreshControlFrame();
    return name.GetName();
}

void ApplyGroup(CDeviceNode& node, const CBaseData& groupParam, int entry) {
    if (entry < 0) return;
    node.SetGroup(entry);
    // The value is read from groupParam after SetGroup, not taken from entry, so the order matters
    // when groupParam is the node's own group parameter.
    node.SendParameter(groupParam.vscp.page, groupParam.vscp.reg, groupParam.value, groupParam.vscp.size, 2, 1);
    node.RefreshControlFrame();
}

bool BeginFrameView(const CDeviceNode& node, ButtonView& edit, ButtonView& setup, ButtonView& recall,
                    ButtonView* mutes, int muteCount) {
    const bool editable = node.IsEditable();
    edit.label = editable ? "Edit" : "Lock";
    setup.label = editable ? "Setup" : "Lock";
    recall.label = editable ? "Recall" : "Lock";
    // Hides the buttons in boot mode too, so a caller that stops on true leaves no MUTE showing.
    for (int i = 0; i < muteCount; ++i) mutes[i].shown = false;
    return node.IsBootMode();
}

ButtonView MuteView(const CDeviceNode& node, const COptions& options, int level, const CBaseData& mute,
                    const wxString& label) {
    const FieldAccess a = FieldAccessOf(node, options, level, mute.global);
    ButtonView m;
    m.label = label;
    m.shown = a.shown;
    // Needs both rights: the limits record with the boot check, and the node being editable.
    m.enabled = a.enabled && node.IsEditable();
    m.pressed = mute.value == 1;
    m.unconfirmed = node.IsWritePending(mute.vscp.page, mute.vscp.reg);
    return m;
}

}  // namespace panelcore
