// SPDX-License-Identifier: MIT
#include "app/device_window.h"
#include <algorithm>
#include <map>
#include <vector>
#include <wx/weakref.h>
#include "app/base_device_frame.h"
#include "app/scheme_element.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "panels/blockpanel.h"
#include "panels/dragrow.h"

wxIMPLEMENT_CLASS(DeviceChildFrame, wxWindow);
wxIMPLEMENT_CLASS(DeviceEditDialog, wxDialog);

namespace {
void ShowPendingWritesBelow(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        auto* panel = dynamic_cast<BlockPanel*>(child);
        if (panel) panel->ShowPendingWrites();
        // A table of rows shows its editor's marks with its own (held while a drag steps).
        if (!dynamic_cast<DragRowPanel*>(panel)) ShowPendingWritesBelow(child);
    }
}
}  // namespace

void DeviceEditDialog::OnWritePending(int, int, int) { ShowPendingWritesBelow(this); }

bool DeviceChildFrame::Create(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& contentSize) {
    return DesktopChild::Create(area, id, title, pos, contentSize);
}

bool DeviceChildFrame::CreateForNode(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                     const wxString& title) {
    const int x = node.GetPanelX();
    const int y = node.GetPanelY();
    wxPoint where = wxDefaultPosition;
    // The caption always stays reachable, as a drag keeps it.
    if (x != -1 || y != -1) where = wxPoint(x, std::max(0, y - StoredYOffsetOf(node.GetType())));
    // Made hidden and shown once built (ShowFrame): a control made inside a shown window is on
    // screen at once, and one that updates itself then (a notebook's manager) paints the desktop
    // there and then, after waiting for the X server.
    Hide();
    if (!Create(area, layout.windowId, title, where, wxSize(layout.width, layout.height))) return false;
    // A place stored on a larger screen (or damaged) still leaves the caption in reach.
    if (where != wxDefaultPosition && Reachable(GetPosition()) != GetPosition()) Move(Reachable(GetPosition()));
    m_placedFor = &node;
    // A frame placed by the desktop, or kept inside it, stores where it really stands.
    OnMoved();
    return true;
}

void DeviceChildFrame::ShowFrame() {
    Show(true);
    MakeActive();
}

void DeviceChildFrame::Activate() {
    if (!IsShown()) Show(true);
    MakeActiveAndFocus();
}

int DeviceChildFrame::StoredYOffsetOf(int type) {
    return type == DeviceNodeTable::kGroupControlType ? 0 : kStoredYOffset;
}

CDeviceNode* DeviceChildFrame::PositionNode() const { return m_placedFor ? m_placedFor : GetDeviceNode(); }

int DeviceChildFrame::StoredYOffset() const {
    const CDeviceNode* node = PositionNode();
    return node ? StoredYOffsetOf(node->GetType()) : kStoredYOffset;
}

void DeviceChildFrame::MoveToPanelPosition(int x, int y) { Move(Reachable(wxPoint(x, y - StoredYOffset()))); }

void DeviceChildFrame::OnMoved() {
    CDeviceNode* node = PositionNode();
    if (!node || IsClosing()) return;
    const wxPoint p = GetPosition();
    node->SetPanelPosition(p.x, p.y + StoredYOffset());
}

bool DeviceChildFrame::AskDestroy() { return IsClosing() || Close(false); }

void DeviceChildFrame::DestroyNow() {
    // A pending destruction scheduled by the close goes away with the window.
    Destroy();
}

void DeviceChildFrame::ReleaseDeviceFrame(CDeviceNode* node) {
    m_placedFor = nullptr;
    if (node) node->MarkFrameOpen(false);
}

void DeviceChildFrame::TakeSchemeColours(int element) {
    const CElement_colour& scheme = SchemeElement(this, element);
    GetContent()->SetBackgroundColour(scheme.background);
    GetContent()->SetForegroundColour(scheme.foreground);
}

namespace {
void RefreshTree(wxWindow* window) {
    window->Refresh();
    for (wxWindow* child : window->GetChildren()) RefreshTree(child);
}

// GTK drops the focus of a window it darkens; it is given back when the window is live
// again, unless the user has put it somewhere since. One entry per darkened window.
struct DroppedFocus {
    wxWeakRef<wxWindow> panel, focus;
};
std::vector<DroppedFocus>& DroppedFocuses() {
    static std::vector<DroppedFocus> dropped;
    return dropped;
}

void KeepFocusOf(wxWindow* panel) {
    wxWindow* focus = wxWindow::FindFocus();
    const bool inside = focus && (focus == panel || panel->IsDescendant(focus));
    // Darkened twice over (not answering, then lost), the first one knew where the focus was.
    auto& dropped = DroppedFocuses();
    dropped.erase(std::remove_if(dropped.begin(), dropped.end(),
                                 [&](const DroppedFocus& d) { return !d.panel || (inside && d.panel == panel); }),
                  dropped.end());
    if (inside) dropped.push_back({panel, focus});
}

void GiveFocusBack(wxWindow* panel) {
    auto& dropped = DroppedFocuses();
    const auto it =
        std::find_if(dropped.begin(), dropped.end(), [panel](const DroppedFocus& d) { return d.panel == panel; });
    if (it == dropped.end()) return;
    wxWindow* focus = it->focus;
    dropped.erase(it);
    if (!wxWindow::FindFocus() && focus && focus->IsShownOnScreen() && focus->IsEnabled()) focus->SetFocus();
}
}  // namespace

void DeviceChildFrame::ShowDeviceOnline(wxWindow* panel, bool online) {
    if (!panel) return;
    if (!online) KeepFocusOf(panel);
    panel->Enable(online);
    // GTK gives no click to a window made live again under a resting pointer until the
    // pointer leaves it: shown anew, the window under the pointer takes the next click.
    if (wxWindow* under = online ? wxFindWindowAtPoint(wxGetMousePosition()) : nullptr)
        for (wxWindow* w = under; w && !w->IsTopLevel(); w = w->GetParent())
            if (w == panel) {
                under->Hide();
                under->Show();
                break;
            }
    if (online) GiveFocusBack(panel);
    // Owner-drawn children draw themselves from their window's enabled state.
    RefreshTree(panel);
}

void DeviceChildFrame::DisableForLostDevice(wxWindow* panel, int recallWindowId) {
    // The recall window of a gone device asks nothing more of it; its close runs here and now.
    if (wxWindow* recall = recallWindowId > 0 ? wxWindow::FindWindowById(recallWindowId) : nullptr)
        recall->Close(false);
    ShowDeviceOnline(panel, false);
}

bool HasOpenDeviceFrame(const CDeviceNode& node) {
    if (!node.IsFrameOpen()) return false;
    const auto* child = dynamic_cast<const DesktopChild*>(node.GetControlFrame());
    return !child || !child->IsClosing();
}

namespace {

// One registry per sort of family window, keyed by frame kind; the tag keeps apart the sorts
// that share a builder type.
struct FrameTag {};
struct EditTag {};
struct PropertiesTag {};
struct ResetTag {};
struct LoadPromptTag {};

template <typename Tag, typename Builder>
std::map<FrameKind, Builder>& Registry() {
    static std::map<FrameKind, Builder> builders;
    return builders;
}

template <typename Tag, typename Builder>
Builder Find(FrameKind kind) {
    auto& reg = Registry<Tag, Builder>();
    auto it = reg.find(kind);
    return it == reg.end() ? Builder() : it->second;
}

}  // namespace

void RegisterDeviceFrameBuilder(FrameKind kind, DeviceFrameBuilder builder) {
    Registry<FrameTag, DeviceFrameBuilder>()[kind] = std::move(builder);
}

void ClearDeviceFrameBuilders() { Registry<FrameTag, DeviceFrameBuilder>().clear(); }

DeviceChildFrame* BuildDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title) {
    if (layout.kind == FrameKind::None) return nullptr;
    if (DeviceFrameBuilder build = Find<FrameTag, DeviceFrameBuilder>(layout.kind))
        return build(area, node, layout, title);
    return new BaseDeviceFrame(area, node, layout);
}

void RegisterEditDialogBuilder(FrameKind kind, EditDialogBuilder builder) {
    Registry<EditTag, EditDialogBuilder>()[kind] = std::move(builder);
}

void RegisterPropertiesDialogBuilder(FrameKind kind, DeviceDialogBuilder builder) {
    Registry<PropertiesTag, DeviceDialogBuilder>()[kind] = std::move(builder);
}

void RegisterResetDialogBuilder(FrameKind kind, DeviceDialogBuilder builder) {
    Registry<ResetTag, DeviceDialogBuilder>()[kind] = std::move(builder);
}

void ClearDeviceDialogBuilders() {
    Registry<EditTag, EditDialogBuilder>().clear();
    Registry<PropertiesTag, DeviceDialogBuilder>().clear();
    Registry<ResetTag, DeviceDialogBuilder>().clear();
    Registry<LoadPromptTag, LoadPromptBuilder>().clear();
}

DeviceEditDialog* BuildEditDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node) {
    EditDialogBuilder build = Find<EditTag, EditDialogBuilder>(kind);
    return build ? build(parent, node) : nullptr;
}

wxDialog* BuildPropertiesDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node) {
    DeviceDialogBuilder build = Find<PropertiesTag, DeviceDialogBuilder>(kind);
    return build ? build(parent, node) : nullptr;
}

wxDialog* BuildResetDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node) {
    DeviceDialogBuilder build = Find<ResetTag, DeviceDialogBuilder>(kind);
    return build ? build(parent, node) : nullptr;
}

// The registry keyed by kind holds the one prompt under the kind None.
void RegisterLoadPromptBuilder(LoadPromptBuilder builder) {
    Registry<LoadPromptTag, LoadPromptBuilder>()[FrameKind::None] = std::move(builder);
}

wxDialog* BuildLoadPrompt(wxWindow* parent) {
    LoadPromptBuilder build = Find<LoadPromptTag, LoadPromptBuilder>(FrameKind::None);
    return build ? build(parent) : nullptr;
}
