// SPDX-License-Identifier: MIT
#include "loudspeaker/development_pages.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "panels/pwr_panels.h"
#include "widgets/fonts.h"

// Creation by class name uses the default constructor, which does not call Build: such a page has
// no power panels yet.
wxIMPLEMENT_DYNAMIC_CLASS(VornSatDevelopmentPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VornSubDevelopmentPanel, wxPanel);

// Builds one column per amplifier channel, a caption above its power panel. If the page cannot be
// created, it returns early and both entries of m_panels stay null, which UpdateParameter allows
// for.
void LsDevelopmentPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                              const wxPoint& pos, const wxSize& size, long style) {
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return;
    ApplyEditColours(this);
    auto* main = new wxBoxSizer(wxHORIZONTAL);
    const char* captions[2] = {"Low Output Power Prot.", "High Output Power Prot."};
    for (int channel = 0; channel < 2; ++channel) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        wxStaticText* caption = NewLabel(this, wxID_ANY, captions[channel], ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
        // The caption copies the page's foreground, so ApplyEditColours has to run before this
        // loop.
        caption->SetForegroundColour(GetForegroundColour());
        column->Add(caption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
        m_panels[channel] = new pwrcontrolpanel(this, wxID_ANY, node, data, channel, wxDefaultPosition, wxDefaultSize, 0);
        // The two sets show alike: each reads by its caption ("Low Output Power Prot. ON").
        m_panels[channel]->ReadAfter(captions[channel]);
        column->Add(m_panels[channel], 0, wxALL, 4);
        main->Add(column, 0, wxALL, 12);
    }
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // kAny passes the device check in UpdateParameter, so both panels load their first values
    // here.
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
}

// Only the device id is looked at; page and register do not narrow the update. On a page without a
// node a specific id is turned away, while kAny still goes through and finds no panels to update.
void LsDevelopmentPage::UpdateParameter(int id, int, int, int) {
    if (id != CDeviceNode::kAny && (!m_node || id != m_node->GetId())) return;
    for (pwrcontrolpanel* panel : m_panels)
        if (panel) panel->UpdateControls();
}

void LsDevelopmentPage::ApplyColours() {
    ApplyEditColours(this);
    Refresh(true);
}

VornSatDevelopmentPanel::VornSatDevelopmentPanel() = default;
VornSatDevelopmentPanel::VornSatDevelopmentPanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data,
                                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    Build(parent, node, data, id, pos, size, style);
    // The DC draws nothing, but a paint handler must create one: on Windows that marks the area as
    // painted, and without it paint events would keep coming.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });
}

VornSubDevelopmentPanel::VornSubDevelopmentPanel() = default;
VornSubDevelopmentPanel::VornSubDevelopmentPanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data,
                                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    Build(parent, node, data, id, pos, size, style);
}
