#include "processor/ctrl_frame.h"
#include <algorithm>
#include <wx/sizer.h>
#include "model/devicenode.h"
#include "processor/core/ctrlview.h"
#include "processor/ctrl_panel.h"
#include "widgets/art.h"

ProcessorFrame::ProcessorFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout)
    : m_node(&node), m_traits(*tqcore::TraitsOf(layout.kind)) {
    CreateForNode(area, node, layout, node.GetIdText() + ":" + node.GetTypeName());
    node.MarkFrameOpen(true);
    SetIcon(ZwxArt::FrameIcon("User/frame16.xpm"));
    TakeSchemeColours(m_traits.colourElement);
    wxPanel* content = GetContent();
    if (layout.kind == FrameKind::Tq53) m_panel = new Tq53CtrlPanel(content, node);
    else m_panel = new Tq51CtrlPanel(content, node);
    m_panel->InitDialog();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_panel, 0, wxEXPAND | wxALL, 2);
    content->SetSizer(column);
    // The frame fits its panel; the layout's size is only where it starts.
    SetContentSize(column->GetMinSize());
    content->Layout();
    Bind(wxEVT_CLOSE_WINDOW, &ProcessorFrame::OnClose, this);
}

ProcessorFrame::~ProcessorFrame() { ReleaseDeviceFrame(m_node); }

void ProcessorFrame::OnClose(wxCloseEvent& event) {
    event.Skip();
    if (m_panel && !IsClosing()) m_panel->Close(false);
}

void ProcessorFrame::ApplyColours() {
    TakeSchemeColours(m_traits.colourElement);
    if (m_panel) m_panel->ApplyColours();
    Refresh();
}

void ProcessorFrame::RefreshLockState() {
    if (m_panel) m_panel->RefreshAll();
}

void ProcessorFrame::OnEditCommand(const wxString& tag) {
    if (m_panel) m_panel->OnEditCommand(tag);
}

void ProcessorFrame::RefreshPanel() {
    if (m_panel) m_panel->RefreshAll();
}

void ProcessorFrame::RefreshStateLeds() {
    if (m_panel) m_panel->RefreshStateLeds();
}

void ProcessorFrame::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    if (m_panel) m_panel->UpdateParameter(id, pageHigh, pageLow, reg);
}

void ProcessorFrame::OnDeviceCommand(const wxString& tag) {
    if (m_panel) m_panel->OnDeviceCommand(tag);
}

void ProcessorFrame::OnDataModified() {
    if (m_panel) m_panel->RefreshAll();
}

void ProcessorFrame::EnableControls(bool enable) {
    if (!m_panel) return;
    if (!enable) {
        DisableForLostDevice(*m_node, m_panel, tqcore::kRecallWindowId);
        return;
    }
    m_panel->Enable(true);
    m_panel->SwitchLiveDataOn();
    m_panel->RefreshAll();
}

void RegisterProcessorWindows() {
    for (FrameKind kind : {FrameKind::Tq51, FrameKind::Tq53})
        RegisterDeviceFrameBuilder(kind, [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                            const wxString&) -> DeviceChildFrame* {
            if (!tqcore::ProcessorData(node)) return nullptr;
            if (layout.kind == FrameKind::Tq53) return new Tq53Frame(area, node, layout);
            return new Tq51Frame(area, node, layout);
        });
}
