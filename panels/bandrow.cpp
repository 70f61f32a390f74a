// SPDX-License-Identifier: MIT
#include "panels/bandrow.h"

#include <wx/textctrl.h>
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"

// Wires the four typed fields of one band row to callbacks that commit, step and render a value,
// and ties keyboard focus to the row's highlight. A commit or a step changes the value first, then
// the field is rewritten from the text callback, and last the answered keyword goes out as the
// row's change event. The commit closures are kept per field so that typed text can also be
// flushed without a focus event.
wxDEFINE_EVENT(EVT_BAND_DRAGGED, wxCommandEvent);

BlockPanel::Field* BandRowBase::AddRowField(int i, wxWindowID textId, wxWindowID spinId, const wxSize& size,
                                            std::function<wxString(const wxString&)> commit,
                                            std::function<wxString(int)> step, std::function<wxString()> text) {
    auto show = [this, i, text] { ShowText(*m_fields4[i], text()); };
    m_commits[i] = [this, i, commit, show] {
        const wxString kw = commit(m_fields4[i]->text->GetValue());
        show();
        Post(kw);
    };
    m_fields4[i] = AddField(textId, spinId, size, wxTE_RIGHT | wxSUNKEN_BORDER, 19,
                            {[this, i](bool) { m_commits[i](); },
                             [this, show] {
                                 show();
                                 FocusLeft();
                             },
                             [this, i, step, show](int direction) {
                                 if (FindFocus() != m_fields4[i]->text) m_fields4[i]->text->SetFocus();
                                 const wxString kw = step(direction);
                                 show();
                                 Post(kw);
                             }});
    FollowFocus({m_fields4[i]->text}, [this] { FocusGained(); });
    return m_fields4[i];
}

// Asks each field's state as if focus had just left it, so an unedited field is passed over.
// Rebind has to call this before it swaps the record, because the commit closures look the record
// up when they run, not when they were made.
void BandRowBase::CommitTyped() {
    for (int i = 0; i < 4; ++i)
        if (m_fields4[i] && m_fields4[i]->state.FocusLost() == panelcore::ValueField::Action::Commit) m_commits[i]();
}

int BandRowBase::ShapeMode() { return PanelEnv().FilterShapeMode(); }

bool BandRowBase::CreateRow(RowTable* table) {
    if (!CreatePanel(table, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { OnPaint(e); });
    return true;
}

void BandRowBase::Post(const wxString& keyword, int index) {
    // An empty keyword means there is nothing to announce, so no event is sent.
    if (!keyword.empty()) SendChange(m_change, index, keyword);
}

void BandRowBase::ShowHighlight() {
    const wxColour ink = rowlook::Ink(IsHighlighted());
    for (Field* f : m_fields4)
        if (f) f->text->SetForegroundColour(ink);
    for (wxWindow* w : m_inked) w->SetForegroundColour(ink);
    Refresh();
}

void BandRowBase::FocusGained() {
    SetHighlight(true);
    Post("SETFOCUS");
}

void BandRowBase::FocusLeft() {
    SetHighlight(false);
    // Same keyword as on gaining focus; only the index differs, 256 in place of the row's own.
    Post("SETFOCUS", 256);
}
