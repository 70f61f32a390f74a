#include "amplifier/ctrl_frame.h"
#include <wx/sizer.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_panel.h"
#include "amplifier/properties_dialog.h"
#include "model/devicenode.h"
#include "presets/reset_dialogs.h"
#include "widgets/art.h"

AmplifierFrame::AmplifierFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout)
    : m_node(&node), m_traits(*kabcore::TraitsOf(layout.kind)) {
    CreateForNode(area, node, layout, node.GetIdText() + ":" + node.GetTypeName());
    node.MarkFrameOpen(true);
    SetIcon(ZwxArt::FrameIcon("User/frame16.xpm"));
    TakeSchemeColours(m_traits.colourElement);
    wxPanel* content = GetContent();
    m_panel = new AmplifierCtrlPanel(content, node, m_traits);
    m_panel->InitDialog();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_panel, 0, wxEXPAND | wxALL, 2);
    content->SetSizer(column);
    // The frame fits its panel; the layout's size is only where it starts.
    SetContentSize(column->GetMinSize());
    content->Layout();
    Bind(wxEVT_CLOSE_WINDOW, &AmplifierFrame::OnClose, this);
}

AmplifierFrame::~AmplifierFrame() { ReleaseDeviceFrame(m_node); }

void AmplifierFrame::OnClose(wxCloseEvent& event) {
    event.Skip();
    if (m_panel && !IsClosing()) m_panel->Close(false);
}

void AmplifierFrame::ApplyColours() {
    TakeSchemeColours(m_traits.colourElement);
    if (m_panel) m_panel->ApplyColours();
    Refresh();
}

void AmplifierFrame::RefreshLockState() {
    if (m_panel) m_panel->RefreshAll();
}

void AmplifierFrame::OnEditCommand(const wxString& tag) {
    if (m_panel) m_panel->OnEditCommand(tag);
}

void AmplifierFrame::RefreshPanel() {
    if (m_panel) m_panel->RefreshAll();
}

void AmplifierFrame::RefreshStateLeds() {
    if (m_panel) m_panel->RefreshStateLeds();
}

void AmplifierFrame::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (m_panel) m_panel->UpdateParameter(id, pageHigh, pageLow, reg);
}

void AmplifierFrame::OnDeviceCommand(const wxString& tag) {
    if (m_panel) m_panel->OnDeviceCommand(tag);
}

void AmplifierFrame::OnDataModified() {
    if (m_panel) m_panel->RefreshAll();
}

void AmplifierFrame::EnableControls(bool enable) {
    if (!m_panel) return;
    if (!enable) {
        DisableForLostDevice(*m_node, m_panel, kabcore::kRecallWindowId);
        return;
    }
    m_panel->Enable(true);
    kabcore::SwitchLiveData(*m_node, true);
    m_panel->RefreshAll();
}

void RegisterAmplifierWindows() {
    for (FrameKind kind : {FrameKind::Kab7710, FrameKind::Kab7730}) {
        RegisterDeviceFrameBuilder(kind, [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                            const wxString&) -> DeviceChildFrame* {
            if (!kabcore::AmplifierData(node)) return nullptr;
            if (layout.kind == FrameKind::Kab7730) return new Kab7730Frame(area, node, layout);
            return new Kab7710Frame(area, node, layout);
        });
        RegisterPropertiesDialogBuilder(kind, [kind](wxWindow* parent, CDeviceNode& node) -> wxDialog* {
            if (!kabcore::AmplifierData(node)) return nullptr;
            if (kind == FrameKind::Kab7730) return new Kab7730ModifyDevicePropertiesDialog(parent, node);
            return new Kab7710ModifyDevicePropertiesDialog(parent, node);
        });
        RegisterResetDialogBuilder(kind, [](wxWindow* parent, CDeviceNode&) -> wxDialog* {
            return new KabResetPanel(parent);
        });
    }
}
