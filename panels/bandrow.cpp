#include "panels/bandrow.h"

#include <algorithm>
#include <wx/textctrl.h>
#include "model/blocks/basedata.h"
#include "panels/core/valuecore.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/graphicplot.h"

namespace {

// The edit dialogs' paint interval.
constexpr int kDragShowMs = 33;

}  // namespace

wxDEFINE_EVENT(EVT_BAND_DRAGGED, wxCommandEvent);

BandRowBase::BandRowBase(wxEventType change) : m_change(change), m_dragTimer(this) {
    Bind(wxEVT_TIMER, &BandRowBase::OnDragShow, this, m_dragTimer.GetId());
}

void BandRowBase::ShowDragged(std::function<void()> show) {
    m_dragShow = std::move(show);
    if (m_dragTimer.IsRunning()) {
        m_dragDue = true;
        return;
    }
    m_dragDue = false;
    m_dragShow();
    m_dragTimer.StartOnce(kDragShowMs);
}

void BandRowBase::OnDragShow(wxTimerEvent&) {
    if (!m_dragDue) return;
    m_dragDue = false;
    m_dragShow();
    m_dragTimer.StartOnce(kDragShowMs);
}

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

void BandRowBase::ListenAndPaint(std::function<void(const wxString&, long)> drag,
                                 std::function<void(wxPaintEvent&)> paint) {
    Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    Bind(zwxEVT_PLOT_DRAG, [drag](wxCommandEvent& e) { drag(e.GetString(), e.GetExtraLong()); });
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [paint](wxPaintEvent& e) { paint(e); });
}

void BandRowBase::SendRowWrite(CBaseData& param, int32_t value) {
    if (!m_dragStep) {
        panelcore::StoreAndSend(m_node, param, value);
        return;
    }
    if (param.value == value) return;
    // Stored at once: the core reads what it wrote, and the page draws from it before the send.
    param.value = value;
    if (std::find(m_dragHeld.begin(), m_dragHeld.end(), &param) == m_dragHeld.end()) m_dragHeld.push_back(&param);
}

void BandRowBase::DragStep(const std::function<wxString()>& take, std::function<void()> show) {
    m_dragHeld.clear();
    m_dragStep = true;
    const wxString keyword = take();
    m_dragStep = false;
    // A wait for an echo serves queued events: the next step may be taken inside these sends.
    std::vector<CBaseData*> held;
    held.swap(m_dragHeld);
    if (held.empty()) return;
    if (!keyword.empty()) SendChange(EVT_BAND_DRAGGED, RowIndex());
    for (CBaseData* param : held) panelcore::StoreAndSend(m_node, *param, param->value);
    if (keyword.empty()) return;
    ShowDragged(std::move(show));
    wxCommandEvent ev(m_change, GetId());
    ev.SetEventObject(this);
    ev.SetInt(RowIndex());
    ev.SetString(keyword);
    ev.SetExtraLong(kBandChangeDrawn);
    ProcessWindowEvent(ev);
}

void BandRowBase::Post(const wxString& keyword, int index) {
    if (!keyword.empty()) SendChange(m_change, index, keyword);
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
