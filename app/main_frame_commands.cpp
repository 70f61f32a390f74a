// SPDX-License-Identifier: MIT
// The main frame's commands on one device, a group of devices or the device lists, the family
// dialogs they run, and the warnings about the device network.
#include <functional>
#include <map>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
#include "app/desktop_area.h"
#include "app/device_dialogs.h"
#include "app/device_tree.h"
#include "app/device_window.h"
#include "app/info_popup.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "app/warning_dialogs.h"
#include "app/window_placement.h"
#include "model/services.h"

using zcmd::ActiveRule;
using zcmd::Target;

namespace {

const char* const kWarningCaption = "Zendal Warning";
const char* const kSelectFirst = "Select a device first!";
const char* const kNoActiveDevice = "No Device selected: choose a device already open in Control Window";
const char* const kNoActiveCaption = "Modify Device Properties";
const char* const kLocked = "Device Locked!";
const char* const kLockedCaption = "Device Properties interface";

// Being a static inside the function, the map is built on the first call, so a builder can be
// registered during static initialisation of another source file, whatever the order.
std::map<GroupDialogKind, GroupDialogBuilder>& GroupDialogs() {
    static std::map<GroupDialogKind, GroupDialogBuilder> builders;
    return builders;
}

// The frame's own dialog with this id; controls deep inside device windows may share the id.
wxWindow* FindOwnDialog(wxWindow* parent, int id) {
    // Looks at direct children only, so a dialog must be created with the frame as its parent to
    // be found here. Returns null when there is none.
    for (wxWindow* child : parent->GetChildren())
        if (child->GetId() == id && child->IsTopLevel()) return child;
    return nullptr;
}

// A window opened while a modal dialog holds the input could not be used until that dialog
// closes: warnings wait for the last modal dialog to close and are shown then, except one made
// to be used beside the modal dialog it warns about.
class ModalWatch : public wxModalDialogHook {
public:
    static ModalWatch& Get() {
        static ModalWatch watch;
        return watch;
    }
    void Start() {
        // Runs each time a frame binds its commands, while the one shared hook may be registered
        // with wxWidgets only once.
        if (m_started) return;
        m_started = true;
        Register();
    }
    // True while any dialog in the program is modal, not only the frame's own: it walks wxWidgets'
    // list of top-level windows, where menu frames and modeless dialogs do not count.
    static bool Blocking() {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(w);
            if (dialog && dialog->IsModal()) return true;
        }
        return false;
    }
    // Callbacks run in the order they were deferred, once the last modal dialog is gone. They must
    // check for themselves that what they captured still exists.
    void Defer(std::function<void()> show) { m_pending.push_back(std::move(show)); }

protected:
    // wxID_NONE lets the dialog run as usual; any other value would become the result of ShowModal
    // without the dialog being shown.
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog*) override {
        if (m_pending.empty() || !wxTheApp) return;
        // After the dialog's own teardown; a dialog still modal below it keeps them waiting.
        wxTheApp->CallAfter([this] {
            // The list stays untouched on this return; the exit of the dialog still open schedules
            // another try.
            if (Blocking()) return;
            std::vector<std::function<void()>> pending;
            // Emptied before the callbacks run: one that defers again then appends to m_pending
            // and not to the vector being walked. If two dialogs end close together, the second
            // call finds nothing left and shows nothing twice.
            pending.swap(m_pending);
            for (auto& show : pending) show();
        });
    }

private:
    bool m_started = false;
    std::vector<std::function<void()>> m_pending;
};

// The warning window with this id shown and centred again, or built by `make` and shown; none
// of them blocks. `besideModal`: at once, also while a modal dialog runs.
wxWindow* ShowWarningWindow(MainFrame* parent, int id, const std::function<wxDialog*()>& make,
                            bool besideModal = false) {
    if (!besideModal && ModalWatch::Blocking()) {
        // The frame may be destroyed while the warning waits. `make` may capture the frame as a
        // plain pointer, so it is only run when the weak reference still holds.
        wxWeakRef<MainFrame> owner(parent);
        // The retry goes through this whole function again, so it waits once more if another modal
        // dialog has opened since. Two requests for the same id both queue up, but the second
        // finds the window the first one built and only raises it.
        ModalWatch::Get().Defer([owner, id, make] {
            if (owner) ShowWarningWindow(owner, id, make);
        });
        // Null therefore means either "held back" or "not built"; a caller cannot take it as a
        // failure.
        return nullptr;
    }
    wxWindow* window = FindOwnDialog(parent, id);
    if (!window) {
        window = make();
        if (!window) return nullptr;
        // Hidden by its Close or Escape, it had the keys; GTK may give them to nothing in the
        // window beneath (a warning held back until Settings closed).
        wxWeakRef<MainFrame> owner(parent);
        // Bound only when the window is built, so showing the same window again does not add a
        // second handler.
        window->Bind(wxEVT_SHOW, [owner](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown() || !owner || owner->IsBeingDeleted()) return;
            // The focus is looked at after the hide event has been fully handled. The frame may
            // start closing in between, hence the second check of the owner.
            owner->CallAfter([owner] {
                if (owner && !owner->IsBeingDeleted()) owner->KeysBackAfterWindowGone();
            });
        });
    }
    window->Show();
    window->Centre(wxBOTH);
    window->Raise();
    return window;
}

}  // namespace

void RegisterGroupDialogBuilder(GroupDialogKind kind, GroupDialogBuilder builder) {
    // A later registration for the same kind replaces the earlier one. An empty function counts as
    // unregistered, since the users of the map test the builder before calling it.
    GroupDialogs()[kind] = std::move(builder);
}

void ClearGroupDialogBuilders() { GroupDialogs().clear(); }

void MainFrame::BindDeviceCommands() {
    // Needed before any warning can be deferred: without the registered hook no Exit would arrive
    // and held-back warnings would never show.
    ModalWatch::Get().Start();
    using Handler = void (MainFrame::*)(wxCommandEvent&);
    // Menu items and tool bar buttons both arrive as wxEVT_MENU, so one table serves both, and two
    // ids may share a handler, as the two for adding a virtual device do.
    static const struct { int id; Handler handler; } commands[] = {
        {ID_ADD_VIRTUAL, &MainFrame::OnAddVirtual},
        {ID_TOOL_ADD, &MainFrame::OnAddVirtual},
        {ID_REMOVE_VIRTUAL, &MainFrame::OnRemoveVirtual},
        {ID_CLEAR_VIRTUAL, &MainFrame::OnClearVirtual},
        {ID_OPEN_PANEL, &MainFrame::OnOpenPanel},
        {ID_CLOSE_PANEL, &MainFrame::OnClosePanel},
        {ID_MANAGE_PANELS, &MainFrame::OnManagePanels},
        {ID_TOOL_CONTROL, &MainFrame::OnControlTool},
        {ID_DEVICE_INFO, &MainFrame::OnDeviceInfo},
        {ID_IDENTIFY, &MainFrame::OnIdentify},
        {ID_EDIT_PROPERTIES, &MainFrame::OnEditProperties},
        {ID_MODIFY_SETUP, &MainFrame::OnModifySetup},
        {ID_GROUP_SETTINGS, &MainFrame::OnGroupSettings},
        {ID_OPEN_GROUP, &MainFrame::OnOpenGroup},
        {ID_CLOSE_GROUP, &MainFrame::OnCloseGroup},
        {ID_TOOL_OPEN_GRP, &MainFrame::OnOpenGroupTool},
        {ID_TOOL_CLOSE_GRP, &MainFrame::OnCloseGroupTool},
        {ID_TOOL_LINK, &MainFrame::OnLinkTool},
        {ID_ADD_GROUP_CONTROL, &MainFrame::OnAddGroupControl},
        {ID_REMOVE_GROUP_CONTROL, &MainFrame::OnRemoveGroupControl},
    };
    for (const auto& c : commands) Bind(wxEVT_MENU, c.handler, this, c.id);
    // Bound without an id: a request from any window that reaches the frame is taken, and its
    // handler works on the active device window, not on the sender.
    Bind(EVT_DEVICE_EDIT_REQUEST, &MainFrame::OnEditProperties, this);
    Bind(EVT_DEVICE_SETUP_REQUEST, &MainFrame::OnSetupRequest, this);
}

// ---------------------------------------------------------------- the target of a command

zcmd::TreePick MainFrame::TreeSelection() const {
    // Returned as it is, with `present` not set here, whenever the tree offers nothing usable.
    zcmd::TreePick pick;
    if (!m_tree) return pick;
    // The tree's current item stays when the tree unselects everything on losing the focus:
    // only a highlighted item counts.
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk() || !m_tree->IsSelected(item) || item == m_tree->GetRootItem()) return pick;
    const TreeCtrlItemData* d = m_tree->Data(item);
    // A device item whose node is already gone counts as no selection.
    if (!d || (d->kind != zcmd::kGroupItem && !d->node)) return pick;
    // Past the checks above, an item that is not a group has a node; a group item's node may be
    // null, so group commands must go by `group`.
    pick.present = true;
    pick.kind = d->kind;
    pick.group = d->group;
    pick.node = d->node;
    return pick;
}

Target MainFrame::CommandTarget(unsigned kinds, ActiveRule rule, bool warn) {
    const Target t = zcmd::ChooseTarget(TreeSelection(), kinds, GetActiveDeviceNode(), rule);
    // Callers that have a fallback of their own, such as the group tools, pass `warn` as false to
    // keep this message away.
    if (t.source == Target::None && warn) Services().Message(kSelectFirst, kWarningCaption, IServices::IconError);
    return t;
}

void MainFrame::RemoveActiveNode(CDeviceNode& node) {
    DesktopChild* active = m_desktop ? m_desktop->GetActiveChild() : nullptr;
    if (active) {
        // The window opened or activated before it takes over.
        const std::vector<DesktopChild*>& children = m_desktop->GetChildren();
        // Stops at index 1, so `i - 1` stays valid. With three windows and the active one at index
        // 2, window 1 is activated; with the active one at index 0, or with a single window,
        // nothing is activated here.
        for (size_t i = children.size(); i-- > 1;)
            if (children[i] == active) {
                m_desktop->ActivateChild(children[i - 1]);
                break;
            }
        active->Close(false);
    }
    // Comes last, so that the window is asked to close while its node still exists. `node` must
    // not be used after this.
    RemoveDeviceNode(node.GetId());
}

// Takes over the dialog, which must be on the heap: it is destroyed here and the caller gets only
// the code. A null dialog counts as cancelled, so a builder's result can be passed in unchecked.
int MainFrame::RunDeviceDialog(wxDialog* dialog) {
    if (!dialog) return wxID_CANCEL;
    CentreOnOwner(dialog);
    const int code = dialog->ShowModal();
    dialog->Destroy();
    return code;
}

void MainFrame::RunGroupDialog(GroupDialogKind kind) {
    auto it = GroupDialogs().find(kind);
    if (it != GroupDialogs().end() && it->second) RunDeviceDialog(it->second(*this));
}

// ---------------------------------------------------------------- device commands

void MainFrame::OnAddVirtual(wxCommandEvent&) { RunDeviceDialog(new DeviceTypeSet(this)); }

CDeviceNode* MainFrame::AddVirtualDevice(int type) {
    // A full table and a failed AddNode end in the same message, and the tree is touched only once
    // a node exists.
    CDeviceNode* node = m_devices.CanAdd() ? m_devices.AddNode(this, true, type) : nullptr;
    if (!node) {
        Services().Message("Too many Devices!", "Create Device Node Interface", IServices::IconError);
        return nullptr;
    }
    if (m_tree) m_tree->AddDeviceItem(node);
    return node;
}

void MainFrame::OnRemoveVirtual(wxCommandEvent&) {
    // The node is used below without a null check. That relies on the kinds asked for leaving out
    // group items, the only ones TreeSelection passes on without a node. A node found through its
    // window takes the other path, which closes that window first.
    const Target t = CommandTarget(zcmd::kDeviceItems, ActiveRule::NotController);
    if (t.source == Target::Tree)
        RemoveDeviceNode(t.node->GetId());
    else if (t.source == Target::ActiveFrame)
        RemoveActiveNode(*t.node);
}

void MainFrame::OnClearVirtual(wxCommandEvent&) { ClearDeviceList(); }

void MainFrame::OnOpenPanel(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kFrameItems);
    if (t.node) t.node->OpenControlFrame();
}

void MainFrame::OnClosePanel(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kFrameItems);
    if (t.node) t.node->CloseControlFrame();
}

void MainFrame::OnManagePanels(wxCommandEvent&) { RunDeviceDialog(new DeviceNodeChoose(this)); }

void MainFrame::OnControlTool(wxCommandEvent&) {
    // Passing null for the active node leaves the open windows out of the choice: only a
    // highlighted tree item counts, and without one the chooser opens in place of a warning.
    const Target t = zcmd::ChooseTarget(TreeSelection(), zcmd::kFrameItems, nullptr);
    if (t.node)
        t.node->OpenControlFrame();
    else
        RunDeviceDialog(new DeviceNodeChoose(this));
}

void MainFrame::OnDeviceInfo(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kFrameItems);
    if (t.node) ShowDeviceInfo(*t.node);
}

void MainFrame::ShowDeviceInfo(CDeviceNode& node) {
    // One popup at a time. The pointer must be null or point to a live window here, because
    // Destroy is called through it.
    if (m_infoPopup) m_infoPopup->Destroy();
    m_infoPopup = new InfoTransientPopup(this, &node, InfoTransientPopup::kWindowId, wxDefaultPosition, wxSize(200, 200));
    m_infoPopup->Popup();
}

void MainFrame::OnIdentify(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kFrameItems);
    if (t.node) t.node->Identify();
}

void MainFrame::OnEditProperties(wxCommandEvent&) { EditDeviceProperties(); }

void MainFrame::EditDeviceProperties() {
    CloseMultiDeviceWarning();
    CDeviceNode* node = GetActiveDeviceNode();
    if (!node) {
        Services().Message(kNoActiveDevice, kNoActiveCaption, IServices::IconError);
        return;
    }
    if (!node->IsEditable()) {
        Services().Message(kLocked, kLockedCaption, IServices::IconError);
        return;
    }
    const FrameKind kind = zcmd::DialogKindOf(zcmd::DeviceDialog::Edit, node->GetType());
    // Null when no dialog could be built for this kind; the command then ends silently.
    DeviceEditDialog* dialog = BuildEditDialog(kind, this, *node);
    if (!dialog) return;
    // Set before ShowModal, because events go on being served while the dialog runs and other
    // methods, such as ShowEditCloseWarning, check this pointer to learn that an edit is under
    // way.
    m_editDialog = dialog;
    // Cleared for each run, so that only a close by the program during this run is seen
    // afterwards.
    m_dialogClosedForUnit = false;
    // Copied beforehand because the node may be removed while the modal loop runs; after ShowModal
    // only the id is used.
    const int id = node->GetId();
    CentreOnOwner(dialog);
    dialog->ShowModal();
    // Cleared before Destroy, so that nothing reaches the dialog through the member once it is
    // going.
    m_editDialog = nullptr;
    dialog->Destroy();
    FocusUnitAfterDialog(id);
}

void MainFrame::OnModifySetup(wxCommandEvent&) {
    // The highlighted tree item has precedence; the active window is tried only when the tree
    // gives no node, and that path also brings its own message when no window is open.
    const Target t = zcmd::ChooseTarget(TreeSelection(), zcmd::kFrameItems, nullptr);
    if (t.node) {
        ModifyDeviceSetup(*t.node);
        RefreshDeviceTree();
    } else {
        ModifySetupOfActiveDevice();
    }
}

void MainFrame::OnSetupRequest(wxCommandEvent&) { ModifySetupOfActiveDevice(); }

void MainFrame::ModifyDeviceSetup(CDeviceNode& node) {
    if (!node.IsEditable()) {
        Services().Message(kLocked, kLockedCaption, IServices::IconError);
        return;
    }
    const FrameKind kind = zcmd::DialogKindOf(zcmd::DeviceDialog::Properties, node.GetType());
    wxDialog* dialog = BuildPropertiesDialog(kind, this, node);
    if (!dialog) return;
    // Follows the same order as EditDeviceProperties: member set before the modal run and cleared
    // before Destroy, with the id copied since `node` may not outlive the run.
    m_propertiesDialog = dialog;
    m_dialogClosedForUnit = false;
    const int id = node.GetId();
    CentreOnOwner(dialog);
    dialog->ShowModal();
    m_propertiesDialog = nullptr;
    dialog->Destroy();
    FocusUnitAfterDialog(id);
}

void MainFrame::ModifySetupOfActiveDevice() {
    if (CDeviceNode* node = GetActiveDeviceNode())
        ModifyDeviceSetup(*node);
    else
        Services().Message(kNoActiveDevice, kNoActiveCaption, IServices::IconError);
}

void MainFrame::OnResetHotKey(wxCommandEvent&) {
    CDeviceNode* node = GetActiveDeviceNode();
    if (!node) {
        Services().Message(kSelectFirst, kWarningCaption, IServices::IconError);
        return;
    }
    // Tested before the lock, so a type without a reset dialog ignores the key silently even when
    // the device is locked.
    if (zcmd::DialogKindOf(zcmd::DeviceDialog::Reset, node->GetType()) == FrameKind::None) return;
    if (!node->IsEditable()) {
        Services().Message(kLocked, kLockedCaption, IServices::IconError);
        return;
    }
    ShowMemoryReset(*node);
}

// Does not test the lock itself; OnResetHotKey does that before calling, and any other caller has
// to as well.
void MainFrame::ShowMemoryReset(CDeviceNode& node) {
    const FrameKind kind = zcmd::DialogKindOf(zcmd::DeviceDialog::Reset, node.GetType());
    // Only OK resets the memory: Cancel does not, nor does a kind without a dialog, because
    // RunDeviceDialog answers wxID_CANCEL for null.
    if (RunDeviceDialog(BuildResetDialog(kind, this, node)) == wxID_OK) node.ResetPresetMemory();
}

// ---------------------------------------------------------------- groups

void MainFrame::OnGroupSettings(wxCommandEvent&) { RunGroupDialog(GroupDialogKind::Settings); }

void MainFrame::OpenGroup(int group) { m_devices.OpenGroupControlFrames(group); }

void MainFrame::CloseGroup(int group) { m_devices.CloseGroupControlFrames(group); }

void MainFrame::OnOpenGroup(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kGroupCommandItems);
    // Tests the source and not the node, since a group item is a valid target without one.
    if (t.source != Target::None) OpenGroup(t.group);
}

void MainFrame::OnCloseGroup(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kGroupCommandItems);
    if (t.source != Target::None) CloseGroup(t.group);
}

void MainFrame::OnOpenGroupTool(wxCommandEvent&) {
    // With no target the tool opens the group settings, so the usual warning is switched off.
    const Target t = CommandTarget(zcmd::kGroupToolItems, ActiveRule::Any, false);
    if (t.source != Target::None)
        OpenGroup(t.group);
    else
        RunGroupDialog(GroupDialogKind::Settings);
}

void MainFrame::OnCloseGroupTool(wxCommandEvent&) {
    const Target t = CommandTarget(zcmd::kGroupToolItems, ActiveRule::Any, false);
    if (t.source != Target::None)
        CloseGroup(t.group);
    else
        RunGroupDialog(GroupDialogKind::Settings);
}

void MainFrame::OnLinkTool(wxCommandEvent&) {
    if (!m_state.settings) return;
    // Any value but 0 becomes 0, and 0 becomes 1, so the result is always one of the two;
    // ShowEditCloseWarning compares with exactly 1. The change comes before the refreshes below so
    // that they can show the new state.
    m_state.settings->groupLink = m_state.settings->groupLink ? 0 : 1;
    RefreshStatusBar();
    UpdateToolBarState();
    ShowMultiDeviceWarning();
}

void MainFrame::OnAddGroupControl(wxCommandEvent&) { AddGroupControl(); }

void MainFrame::AddGroupControl() {
    auto it = GroupDialogs().find(GroupDialogKind::ControllerChooser);
    if (it == GroupDialogs().end() || !it->second) return;
    // The chooser runs before anything is added, so cancelling it leaves the list and the tree as
    // they were.
    if (RunDeviceDialog(it->second(*this)) != wxID_OK) return;
    CDeviceNode* node = m_groupControls.AddNode(this, true, DeviceNodeTable::kGroupControlType);
    if (!node) return;
    if (m_tree) m_tree->AddDeviceItem(node);
    // The tree item is added first so that there is one to carry the label.
    node->UpdateTreeLabel(node->GetTitle("Controller"));
}

void MainFrame::OnRemoveGroupControl(wxCommandEvent&) {
    // The counterpart of OnRemoveVirtual, with the rule for the active window turned round: here
    // it counts only when it belongs to a controller.
    const Target t = CommandTarget(zcmd::kControllerItems, ActiveRule::ControllerOnly);
    if (t.source == Target::Tree)
        RemoveDeviceNode(t.node->GetId());
    else if (t.source == Target::ActiveFrame)
        RemoveActiveNode(*t.node);
}

// ---------------------------------------------------------------- warnings

void MainFrame::ShowEditCloseWarning() {
    // Without settings the link counts as off.
    const bool link = m_state.settings && m_state.settings->groupLink == 1;
    if (!zcmd::EditCloseWarningDue(IsOnline(), link, m_devices.GetSize(), m_editDialog != nullptr)) return;
    // The edit dialog it is about stays open: the warning comes over it at once.
    ShowWarningWindow(this, EditCloseWarningDialog::kWindowId, [this] { return new EditCloseWarningDialog(this); },
                      true);
}

void MainFrame::ShowMultiDeviceWarning() {
    if (!zcmd::MultiDeviceWarningApplies(IsOnline(), m_devices.GetSize())) return;
    // Looked up afresh, so the member matches the window that exists now, or is null. This happens
    // before the setting is tested, so CloseMultiDeviceWarning can still reach a window built
    // earlier when the warning has since been switched off.
    m_multiDeviceWarning = dynamic_cast<LineArrayWarningDialog*>(FindOwnDialog(this, LineArrayWarningDialog::kWindowId));
    if (!m_state.settings || m_state.settings->deviceCountWarning != 1) return;
    ShowWarningWindow(this, LineArrayWarningDialog::kWindowId, [this] {
        // Stored by the builder itself, because the window may be built much later, after a modal
        // dialog has closed, when this method has long returned.
        m_multiDeviceWarning = new LineArrayWarningDialog(this, m_state.settings);
        return m_multiDeviceWarning;
    });
}

void MainFrame::CloseMultiDeviceWarning() {
    if (m_multiDeviceWarning) m_multiDeviceWarning->Close(false);
}

void MainFrame::ShowFirmwareWarning() {
    // Shown whatever the mode or number of devices, but, unlike the edit warning, held back while
    // a modal dialog runs.
    ShowWarningWindow(this, ErrorFwrWarningDialog::kWindowId, [this] { return new ErrorFwrWarningDialog(this); });
}
