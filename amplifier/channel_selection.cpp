// SPDX-License-Identifier: MIT
#include "amplifier/channel_selection.h"

#include <algorithm>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/core/eqcore.h"
#include "model/families/kabdata.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxradiobutton.h"

wxDEFINE_EVENT(EVT_KAB_CHANNEL_SELECTED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(Kab77x0ChannelSelection, wxPanel);

namespace {
constexpr int kIds[4] = {Kab77x0ChannelSelection::kCh1, Kab77x0ChannelSelection::kCh2, Kab77x0ChannelSelection::kCh3,
                         Kab77x0ChannelSelection::kCh4};

// GTK may measure a text before its font takes effect; the text's own extent in that
// font is right, so the pair texts never come out clipped. True when the text changed.
bool SetText(wxStaticText* text, const wxString& label) {
    if (text->GetLabel() == label && text->GetMinSize().x >= 0) return false;
    text->SetLabel(label);
    text->SetMinSize(wxSize(std::max(text->GetTextExtent(label).x, text->GetBestSize().x), -1));
    return true;
}
}  // namespace

Kab77x0ChannelSelection::Kab77x0ChannelSelection(wxWindow* parent, CDeviceNode*, CKabdspDeviceData* data,
                                                 wxWindowID id, bool vertical, int gangSide, bool twoChannel,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_data(data), m_vertical(vertical), m_side(gangSide), m_twoChannel(twoChannel) {
    if (!Create(parent, id, pos, size, style, "panel")) return;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void Kab77x0ChannelSelection::CreateControls() {
    ApplyEditColours(this);
    m_grid = new wxGridBagSizer(0, 0);
    m_grid->SetEmptyCellSize(wxSize(5, 5));
    SetSizer(m_grid);
    const wxFont small = ZwxFont(9, "Verdana", wxFONTWEIGHT_BOLD);
    for (int c = 0; c < 4; ++c) {
        m_boxes[c] = new wxBoxSizer(wxHORIZONTAL);
        // Drawn: each new look of a native radio makes the theme decode its bullet picture again.
        m_radios[c] = new zwxRadioButton(this, kIds[c], wxString(), c == 0 ? wxRB_GROUP : 0);
        m_radios[c]->SetFont(ZwxFont(11, "Verdana", wxFONTWEIGHT_BOLD));
        m_boxes[c]->Add(m_radios[c], 0, wxALL | wxALIGN_CENTRE_VERTICAL, 5);
        m_captions[c] = NewLabel(this, wxID_STATIC, wxGetTranslation(wxString::Format("Ch%d", c + 1)), small);
        NameRadio(c);
        m_boxes[c]->Add(m_captions[c], 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTRE_VERTICAL, 5);
        m_radios[c]->Bind(wxEVT_RADIOBUTTON, &Kab77x0ChannelSelection::OnRadio, this);
    }
    for (int p = 0; p < 2; ++p) {
        m_status[p] = NewLabel(this, wxID_STATIC, wxEmptyString, small);
    }
    auto at = [this](int i) { return m_vertical ? wxGBPosition(i, 0) : wxGBPosition(0, i); };
    const int flags = wxALIGN_CENTRE_VERTICAL;
    m_grid->Add(m_boxes[0], at(0), wxGBSpan(1, 1), flags);
    m_grid->Add(m_boxes[1], at(1), wxGBSpan(1, 1), flags);
    m_grid->Add(m_status[0], at(2), wxGBSpan(1, 1), flags | wxALL, 2);
    m_grid->Add(m_vertical ? 90 : 60, 20, at(3), wxGBSpan(1, 1), flags);
    m_grid->Add(m_boxes[2], at(4), wxGBSpan(1, 1), flags);
    m_grid->Add(m_boxes[3], at(5), wxGBSpan(1, 1), flags);
    m_grid->Add(m_status[1], at(6), wxGBSpan(1, 1), flags | wxALL, 2);
    m_radios[0]->SetValue(true);
    UpdateControls();
}

void Kab77x0ChannelSelection::NameRadio(int c) {
    // Read by the side it picks a channel of and the caption after it ("Output Ch1").
    zwxaccess::NameInGroup(m_radios[c], m_side == kabcore::kInputGang ? "Input" : "Output", m_captions[c]->GetLabel());
}

void Kab77x0ChannelSelection::SetSelection(int index) {
    m_selection = index;
    UpdateControls();
}

void Kab77x0ChannelSelection::UpdateControls() {
    if (!m_data || !m_grid) return;
    const kabcore::SelectionView v = kabcore::SelectionViewOf(*m_data, m_side, m_twoChannel, m_selection);
    const wxColour text = EditForeground();
    bool changed = false;
    for (int c = 0; c < 4; ++c) {
        m_radios[c]->SetValue(c == v.checked);
        changed |= SetText(m_captions[c], wxGetTranslation(v.captions[c]));
        NameRadio(c);
        changed |= m_radios[c]->Show(v.shown[c]);
        changed |= m_captions[c]->Show(v.shown[c]);
        m_captions[c]->SetForegroundColour(text);
    }
    for (int p = 0; p < 2; ++p) {
        changed |= SetText(m_status[p], wxGetTranslation(v.status[p]));
        m_status[p]->SetForegroundColour(text);
    }
    // Nothing shown otherwise (a page's refresh of every value): the layout stands.
    if (!changed) return;
    // The pair texts change width: the minimum follows, so the page's next layout makes room.
    m_grid->SetSizeHints(this);
    Layout();
}

void Kab77x0ChannelSelection::OnRadio(wxCommandEvent& e) {
    e.Skip();
    for (int c = 0; c < 4; ++c)
        if (e.GetId() == kIds[c]) SetSelection(c);
    wxCommandEvent selected(EVT_KAB_CHANNEL_SELECTED, GetId());
    selected.SetEventObject(this);
    GetEventHandler()->ProcessEvent(selected);
}
