// SPDX-License-Identifier: MIT
#include "panels/bandrow.h"

#include <wx/textctrl.h>
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/graphicplot.h"

wxDEFINE_EVENT(EVT_BAND_DRAGGED, wxCommandEvent);

BandRowBase::BandRowBase(wxEventType change) : DragRowPanel(EVT_BAND_DRAGGED, change) {}

BlockPanel::Field* BandRowBase::AddRowField(int i, wxWindowID textId, wxWindowID spinId, const wxSize& size,
                                            std::function<wxString(const wxString&)> commit,
                                            std::function<wxString(int)> step, std::function<wxString()> text) {
    auto show = [this, i, text] { ShowText(*m_fields4[i], text()); };
    m_fields4[i] = AddField(textId, spinId, size, wxTE_RIGHT | wxSUNKEN_BORDER, 19,
                            {[this, i, commit, show](bool) {
                                 const wxString kw = commit(m_fields4[i]->text->GetValue());
                                 show();
                                 Post(kw);
                             },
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

int BandRowBase::ShapeMode() { return PanelEnv().FilterShapeMode(); }

void BandRowBase::ListenAndPaint() {
    Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    Bind(zwxEVT_PLOT_DRAG, [this](wxCommandEvent& e) { HandlePlotDrag(e.GetString(), e.GetExtraLong()); });
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { OnPaint(e); });
}

void BandRowBase::Post(const wxString& keyword, int index) {
    if (!keyword.empty()) SendChange(ChangeEvent(), index, keyword);
}

void BandRowBase::SetHighlight(bool on) {
    m_highlight = on;
    const wxColour ink = rowlook::Ink(on);
    // A drawn row (no controls yet) shows the ink in its picture.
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
    Post("SETFOCUS", 256);
}

void BandRowBase::HandlePlotSelect(int band) {
    if (band == RowIndex()) FocusGained();
    else SetHighlight(false);
}
