// SPDX-License-Identifier: MIT
#include "app/base_device_frame.h"
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/node/devicenode.h"

// Shows a node's title and state text and keeps both current while the frame is open. Construction
// marks the node's frame open, and destruction hands the node to ReleaseDeviceFrame. In between,
// UpdateParameter and EnableControls both go through RefreshPanel, which rereads the texts from
// the node. The node is held by plain pointer, so it must stay valid until the destructor has
// passed it on.
BaseDeviceFrame::BaseDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout) : m_node(&node) {
    CreateForNode(area, node, layout, node.GetTitle(wxString()));
    node.MarkFrameOpen(true);
    wxPanel* content = GetContent();
    m_state = new wxStaticText(content, wxID_ANY, node.GetStateText(), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    wxFont font = m_state->GetFont();
    font.MakeBold();
    m_state->SetFont(font);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The spacers share the spare height 1 to 2: of 90 spare pixels, 30 go above the text and 60
    // below.
    column->AddStretchSpacer(1);
    column->Add(m_state, 0, wxEXPAND | wxALL, 8);
    column->AddStretchSpacer(2);
    content->SetSizer(column);
    content->Layout();
}

BaseDeviceFrame::~BaseDeviceFrame() { ReleaseDeviceFrame(m_node); }

void BaseDeviceFrame::RefreshPanel() {
    // The name arrives with the configuration, the state with every heartbeat change.
    SetTitle(m_node->GetTitle(wxString()));
    m_state->SetLabel(m_node->GetStateText());
    GetContent()->Layout();
}

void BaseDeviceFrame::UpdateParameter(int id, int, int, int) {
    if (id == CDeviceNode::kAny || id == m_node->GetId()) RefreshPanel();
}

void BaseDeviceFrame::EnableControls(bool enable) {
    RefreshPanel();
    GetContent()->Enable(enable);
}
