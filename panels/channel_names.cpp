// SPDX-License-Identifier: MIT
#include "panels/channel_names.h"
#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "model/blocks/access.h"
#include "model/blocks/basename.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/name_field.h"

// Lays out a captioned edit field for each name row of a trait table and keeps the fields in step
// with the node's names. Rows, labels and fields share one index, which the event handlers capture
// to find their row again. Typed text goes through Commit, which passes it to the node, shows the
// text that comes back and sends the row's change event; UpdateControls carries names the other
// way. The node must be kept before the controls are made, because building them ends by filling
// the fields and applying the access rights.
ChannelNamesPanel::ChannelNamesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int32_t access,
                                     const ChannelNameTraits& traits, const wxPoint& pos, const wxSize& size,
                                     long style)
    : m_traits(traits) {
    Keep(node, access);
    CreatePanel(parent, id, pos, size, style);
    CreateControls();
    // No frozen minimum (the size given is only the first): the fields grow once GTK
    // has realised them.
    SetMinSize(wxDefaultSize);
    Fit();
}

void ChannelNamesPanel::CreateControls() {
    m_column = new wxBoxSizer(wxVERTICAL);
    if (m_traits.title)
        Captions().Add(m_column, wxGetTranslation(m_traits.title), GetForegroundColour(),
                       wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 5));
    const wxFont font(wxFontInfo(8).Bold().FaceName("Tahoma"));
    const std::vector<panelcore::NameRow>& rows = *m_traits.rows;
    int gridRow = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // An empty row parts the inputs from the outputs.
        if (i > 0 && rows[i].output && !rows[i - 1].output) ++gridRow;
        // Drawn by the panel, shown as the row's rights say.
        const wxString caption = wxGetTranslation(rows[i].label);
        const wxSize extent = Captions().Extent(caption);
        auto* field = new wxTextCtrl(this, rows[i].id, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
        field->SetMaxLength(kNameChars);
        KeepDeviceCharacters(field);
        // The title drawn on the panel goes before the caption in the spoken name, or else the
        // page's caption; with neither, the row's caption stands alone.
        const char* box = m_traits.title ? m_traits.title : m_traits.pageCaption;
        zwxaccess::Name(field, box ? wxGetTranslation(box) + " " + caption : caption);
        field->SetForegroundColour(wxColour(0, 0, 140));
        field->SetBackgroundColour(wxColour(211, 240, 254));
        field->SetFont(font);
        // Twelve capitals whole ("BALCONY LEFT" was cut at GTK's default width).
        field->SetMinSize(
            wxSize(field->GetSizeFromTextSize(field->GetTextExtent(wxString('N', kNameChars)).x).x, -1));
        // No window stands behind the caption: a spacer of the text's size holds its cell, and the
        // drawn caption is tied to that item.
        wxSizerItem* label =
            grid->Add(extent.x, extent.y, wxGBPosition(gridRow, 0), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 2);
        Captions().Track(label, caption, GetForegroundColour());
        grid->Add(field, wxGBPosition(gridRow, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTRE_VERTICAL | wxALL, 2);
        ++gridRow;
        const int row = int(i);
        field->Bind(wxEVT_TEXT_ENTER, [this, row](wxCommandEvent& e) {
            e.Skip();
            Commit(row);
        });
        field->Bind(wxEVT_KILL_FOCUS, [this, row](wxFocusEvent& e) {
            e.Skip();
            // Enter commits even an unchanged name, while leaving the field commits only a user's
            // edit. Text set by the program does not count as modified, so a refreshed field is
            // not written back.
            if (m_fields[size_t(row)]->IsModified()) Commit(row);
        });
        m_labels.push_back(label);
        m_fields.push_back(field);
    }
    m_column->Add(grid, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    SetSizer(m_column);
    Bind(wxEVT_PAINT, &ChannelNamesPanel::OnPaint, this);
    // These two come last because they index `m_fields` and `m_labels`, which the loop above has
    // just filled.
    UpdateControls(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    ApplyAccessRights();
}

void ChannelNamesPanel::UpdateControls(int, int code, int what, int) {
    if (!m_node) return;
    for (int row : panelcore::NameRowsToRefresh(*m_traits.rows, m_node->GetType(), code, what)) {
        const panelcore::NameRow& r = (*m_traits.rows)[size_t(row)];
        // ChangeValue sends no text event, so a refresh is not taken for typing.
        m_fields[size_t(row)]->ChangeValue(panelcore::ShownChannelName(m_traits.name(*m_node, r)));
    }
}

void ChannelNamesPanel::ApplyAccessRights() {
    if (!m_node) return;
    const int type = m_node->GetType();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const panelcore::NameRow& r = (*m_traits.rows)[i];
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &m_traits.name(*m_node, r).global);
        // The field and its caption get separate flags, and boot mode and device type weigh in
        // besides the access rule.
        const panelcore::NameRowAccess a = panelcore::NameAccess(r, shown, editable, m_node->IsBootMode(), type);
        m_fields[i]->Show(a.fieldShown);
        m_fields[i]->Enable(a.fieldEnabled);
        m_labels[i]->Show(a.labelShown);
    }
    // Showing or hiding items does not move the others, so the sizer has to place them again.
    Layout();
}

void ChannelNamesPanel::Commit(int row) {
    if (!m_node) return;
    const panelcore::NameRow& r = (*m_traits.rows)[size_t(row)];
    wxTextCtrl* field = m_fields[size_t(row)];
    // The field shows the text the commit answers, which may differ from what was typed. The event
    // follows last, so its receivers meet the finished commit.
    field->ChangeValue(panelcore::CommitChannelName(*m_node, m_traits.name(*m_node, r), r, field->GetValue()));
    SendChange(*m_traits.changed, r.code, r.keyword);
}

void ChannelNamesPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Drawn after the clear, which would wipe it. The frame takes the sizer's current position and
    // size, so it follows the rows after each layout.
    ZwxArt::DrawOutline(dc, GetForegroundColour(), wxRect(m_column->GetPosition(), m_column->GetSize()), 5);
    Captions().Paint(dc);
}
