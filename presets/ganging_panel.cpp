// SPDX-License-Identifier: MIT
#include "presets/ganging_panel.h"
#include <algorithm>
#include <vector>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/blocks/access.h"
#include "model/blocks/ganging.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"

// Shows a ganging block as a square of check boxes and writes clicks back into it. The block holds
// the truth: a click goes through OnCheck into gangcore::SetGang, then UpdateCheckBoxes has
// gangcore work out every box again from the block, and only then is the host told. The reference
// block and the restricted flag feed the same recalculation, so their setters end in it too.
wxDEFINE_EVENT(EVT_GANGING_CHANGED, wxCommandEvent);

namespace {
constexpr int kStaticId = 5105;
}

// The channel count is clamped before any box is made: 0 becomes 1, and a number above kChannels
// becomes kChannels. m_access must be set here as well, since CreateControls reads it.
EditGangingPanel::EditGangingPanel(wxWindow* parent, wxWindowID id, int n, CGanging* ganging, CDeviceNode*,
                                   int accessLevel, const wxPoint& pos, const wxSize& size, long style)
    : m_n(std::min(std::max(n, 1), int(CGanging::kChannels))), m_ganging(ganging), m_access(accessLevel) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void EditGangingPanel::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxGridBagSizer(10, 20);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    const int side = m_ganging ? m_ganging->carried.value : 0;
    std::vector<wxString> rows, columns;
    for (int k = 0; k < m_n; ++k) {
        rows.push_back(gangcore::RowLabel(side, k));
        columns.push_back(gangcore::ColumnHeader(side, k));
        grid->Add(new wxStaticText(this, kStaticId, rows.back()), wxGBPosition(k + 1, 0), wxDefaultSpan,
                  wxALIGN_CENTER | wxALL, 5);
        grid->Add(new wxStaticText(this, kStaticId, columns.back()), wxGBPosition(0, k + 1), wxDefaultSpan,
                  wxALIGN_CENTER | wxALL, 5);
    }
    // Boxes are stored row by row, the order GetBox relies on: with 8 channels, box (2, 3) is
    // entry 2 * 8 + 3 = 19.
    m_boxes.resize(size_t(m_n) * m_n);
    for (int i = 0; i < m_n; ++i)
        for (int j = 0; j < m_n; ++j) {
            auto* box = new wxCheckBox(this, wxID_ANY, wxString());
            // Read by its row's caption and its column's ("Channel InA ganged with InB").
            wxString row = rows[size_t(i)];
            // Cuts a closing colon off the caption; without one, row stays as it was.
            row.EndsWith(":", &row);
            zwxaccess::Name(box, row + " " + columns[size_t(j)]);
            grid->Add(box, wxGBPosition(i + 1, j + 1), wxDefaultSpan, wxALIGN_CENTER | wxALL, 5);
            box->Bind(wxEVT_CHECKBOX, [this, i, j](wxCommandEvent& e) {
                OnCheck(i, j, e.IsChecked());
                e.Skip();
            });
            m_boxes[size_t(i) * m_n + j] = box;
        }
    UpdateCheckBoxes();
    ApplyAccess(PanelEnv().Options(), m_access);
}

void EditGangingPanel::UpdatePanel() { UpdateCheckBoxes(); }

void EditGangingPanel::SetReferenceGanging(const CGanging* reference) {
    // The reference is kept as a pointer and read again on later updates, so it must outlive its
    // use here. Its mode is read only in this call; after a change of mode, call this again.
    m_reference = reference;
    m_restricted = reference && reference->enable.value == 1;
    UpdateCheckBoxes();
}

void EditGangingPanel::SetRestricted(bool restricted) {
    m_restricted = restricted;
    UpdateCheckBoxes();
}

void EditGangingPanel::UpdateCheckBoxes() {
    if (!m_ganging) return;
    m_state.resize(m_boxes.size());
    // IsShown gives the box's own flag even while the panel is hidden, so UpdateBoxes starts from
    // the true state of each box.
    for (size_t k = 0; k < m_boxes.size(); ++k) m_state[k].shown = m_boxes[k]->IsShown();
    gangcore::UpdateBoxes(*m_ganging, m_n, m_reference, m_restricted, m_state);
    for (size_t k = 0; k < m_boxes.size(); ++k) {
        m_boxes[k]->Show(m_state[k].shown);
        // SetValue sends no check box event, so this refresh cannot lead back into OnCheck.
        m_boxes[k]->SetValue(m_state[k].checked);
        m_boxes[k]->Enable(m_state[k].enabled);
    }
}

void EditGangingPanel::ApplyAccess(const COptions& options, int accessLevel) {
    m_access = accessLevel;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, m_ganging ? &m_ganging->global : nullptr);
    Show(shown);
    if (shown) Enable(editable);
}

void EditGangingPanel::OnCheck(int row, int column, bool ticked) {
    // OnCheck is public, so positions outside the grid and a panel without a block are turned away
    // here.
    if (!m_ganging || row < 0 || column < 0 || row >= m_n || column >= m_n) return;
    gangcore::SetGang(*m_ganging, m_n, row, column, ticked);
    UpdateCheckBoxes();
    Refresh();
    NotifyChanged();
}

void EditGangingPanel::NotifyChanged() {
    wxCommandEvent e(EVT_GANGING_CHANGED, GetId());
    e.SetEventObject(this);
    GetEventHandler()->ProcessEvent(e);
}
