// SPDX-License-Identifier: MIT
#include "loudspeaker/ctrl_frame.h"
#include <algorithm>
#include <wx/sizer.h>
#include "loudspeaker/core/ctrlview.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/properties_dialog.h"
#include "model/node/devicenode.h"
#include "widgets/art.h"

// TraitsOf is dereferenced unchecked, so layout.kind must have a traits row. The frame keeps a
// reference to that row, which therefore has to outlive it.
LoudspeakerFrame::LoudspeakerFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout)
    : m_node(&node), m_traits(*lscore::TraitsOf(layout.kind)) {
    CreateForNode(area, node, layout, node.GetIdText() + ":" + node.GetTypeName());
    node.MarkFrameOpen(true);
    SetIcon(ZwxArt::FrameIcon("User/frame16.xpm"));
    TakeSchemeColours(m_traits.colourElement);
    wxPanel* content = GetContent();
    // A traits row without a width passes the default size, which the panel takes as "as large as
    // the texts need". Otherwise the row's size is a minimum the panel may exceed.
    const wxSize panelSize = m_traits.panelWidth > 0 ? wxSize(m_traits.panelWidth, m_traits.panelHeight) : wxDefaultSize;
    m_panel = new LoudspeakerCtrlPanel(content, &node, m_traits, kPanelId, wxDefaultPosition, panelSize);
    m_panel->InitDialog();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_panel, 0, wxEXPAND | wxALL, 2);
    content->SetSizer(column);
    // The frame fits its panel: the requested width, as tall as the panel needs.
    const wxSize fit = column->GetMinSize();
    SetContentSize(wxSize(std::max(fit.x, layout.width), fit.y));
    content->Layout();
}

LoudspeakerFrame::~LoudspeakerFrame() { ReleaseDeviceFrame(m_node); }

// The panel is created midway through the constructor. The null check here and in the handlers
// below lets a call that arrives earlier pass without effect.
void LoudspeakerFrame::ApplyColours() {
    TakeSchemeColours(m_traits.colourElement);
    if (m_panel) m_panel->ApplyColours();
    Refresh();
}

void LoudspeakerFrame::RefreshLockState() {
    if (m_panel) m_panel->UpdateControls();
}

void LoudspeakerFrame::OnEditCommand(const wxString& tag) {
    if (m_panel) m_panel->OnEditCommand(tag);
}

void LoudspeakerFrame::RefreshPanel() {
    if (!m_panel) return;
    m_panel->UpdateControls();
    m_panel->Refresh();
}

void LoudspeakerFrame::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (m_panel) m_panel->UpdateParameter(id, pageHigh, pageLow, reg);
}

// The register is dropped: the panel reads its MUTE state anew from the node, whichever write is
// pending.
void LoudspeakerFrame::OnWritePending(int, int, int) {
    if (m_panel) m_panel->ShowPendingWrites();
}

void LoudspeakerFrame::OnDeviceCommand(const wxString& tag) {
    if (m_panel) m_panel->OnDeviceCommand(tag);
}

void LoudspeakerFrame::OnDataModified() {
    if (m_panel) m_panel->UpdateControls();
}

void LoudspeakerFrame::EnableControls(bool enable) {
    if (!m_panel) return;
    if (!enable) {
        DisableForLostDevice(m_panel, 0);
        return;
    }
    // The online look comes first and the update last, so the controls end in the state the node's
    // data gives them. The path for a lost device returns without an update.
    ShowDeviceOnline(m_panel, true);
    m_panel->UpdateControls();
}

void RegisterLoudspeakerWindows() {
    auto frame = [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString&) {
        DeviceChildFrame* f = nullptr;
        // The default branch builds the MerixSub frame. The loop below registers this builder for
        // the four loudspeaker kinds only.
        switch (layout.kind) {
        case FrameKind::VornSat: f = new VornSatFrame(area, node, layout); break;
        case FrameKind::VornSub: f = new VornSubFrame(area, node, layout); break;
        case FrameKind::MerixSat: f = new MerixSatFrame(area, node, layout); break;
        default: f = new MerixSubFrame(area, node, layout); break;
        }
        return f;
    };
    for (FrameKind kind : {FrameKind::VornSat, FrameKind::VornSub, FrameKind::MerixSat, FrameKind::MerixSub}) {
        RegisterDeviceFrameBuilder(kind, frame);
        RegisterPropertiesDialogBuilder(kind, [](wxWindow* parent, CDeviceNode& node) -> wxDialog* {
            // A node without loudspeaker data gets no dialog: the builder then answers null, which
            // callers have to expect.
            if (!lscore::SpeakerData(node)) return nullptr;
            return new VornModifyDevicePropertiesDialog(parent, &node);
        });
    }
}
