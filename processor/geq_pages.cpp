// SPDX-License-Identifier: MIT
#include "processor/geq_pages.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "panels/graph_panels.h"
#include "processor/edit_pages.h"
#include "processor/geq_panel.h"
#include "processor/page_events.h"

namespace {
// Shows one input's graphic equaliser as a graph above its editor, both working on the same CGeq28
// record inside the device data. An edit arrives as an event from the editor or one of its strips;
// the page redraws the curves, has the editor copy the change to the ganged inputs, and sends its
// parent one command event for each input copied to. The two named pages differ only in the type
// of that event. A page built without data has neither graph nor editor.
constexpr int kAny = 256;
}

void TqGeqPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id,
                      const wxPoint& pos, const wxSize& size, long style) {
    // Only 0 and 1 are kept: -1 becomes 0 and 5 becomes 1.
    m_input = input < 0 ? 0 : input > 1 ? 1 : input;
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return;
    // wxAutoBufferedPaintDC in OnPaint requires this style, which leaves the whole background to
    // the paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    // Without data the page gets an empty sizer and null children, which the refresh, access and
    // paint methods test for.
    if (!data) {
        SetSizer(new wxBoxSizer(wxVERTICAL));
        return;
    }
    // This points into the device data and is no copy, so the data must outlive the page.
    CGeq28* block = &data->inputs[m_input].geq;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_graph = new TqGeqGraphPanel(this, block, wxID_ANY, wxDefaultPosition, wxSize(900, 300));
    top->Add(m_graph, 0, wxEXPAND | wxFIXED_MINSIZE);
    main->Add(top, 0, wxEXPAND | wxFIXED_MINSIZE);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    m_editorBox = new wxBoxSizer(wxVERTICAL);
    m_editor = new GeqPanel(this, wxID_ANY, block, node, data->GetAccessLevel());
    // The border of 4 belongs to m_editorBox, whose rectangle OnPaint frames, so the frame stands
    // 4 pixels clear of the editor.
    m_editorBox->Add(m_editor, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 4);
    bottom->Add(m_editorBox, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    main->Add(bottom, 0, wxEXPAND | wxFIXED_MINSIZE | wxALL, 2);
    SetSizer(main);
    // The handlers use m_graph and m_editor unchecked, so they are bound only once both exist.
    Bind(EVT_GEQ_CHANGED, &TqGeqPage::OnGeqChanged, this);
    Bind(EVT_GEQ_BAND_CHANGED, &TqGeqPage::OnBandChanged, this);
    Bind(EVT_GEQ_BAND_FOCUS, &TqGeqPage::OnBandFocus, this);
    Bind(wxEVT_PAINT, &TqGeqPage::OnPaint, this);
    RefreshAll();
    ApplyAccessRights(PanelEnv().Options(), data->GetAccessLevel());
    // The page is fitted after the rights are applied, because hidden windows take no room in a
    // sizer.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void TqGeqPage::RefreshAll() {
    if (!m_editor) return;
    m_editor->UpdateControls(kAny, kAny, kAny, kAny);
    m_graph->UpdateCurves(-1);
    Refresh(true);
}

void TqGeqPage::ApplyColours() {
    ApplyEditColours(this);
    Refresh(true);
}

void TqGeqPage::ApplyAccessRights(const COptions& options, int accessLevel) {
    if (!m_data || !m_editor) return;
    bool shown = false, editable = false;
    // The rights of the equaliser as a whole decide for graph and editor together.
    GetControlAccess(shown, editable, options, accessLevel, &m_data->inputs[m_input].geq.global);
    for (wxWindow* w : {static_cast<wxWindow*>(m_editor), static_cast<wxWindow*>(m_graph)}) {
        w->Show(shown);
        if (shown) w->Enable(editable);
    }
    Layout();
}

// Applies a change to every input ganged with this one, each followed by its notification.
template <class Copy>
void TqGeqPage::ToGanged(Copy copy) {
    const CGanging& gang = m_data->inputGanging;
    // Ganging acts only while its enable value is exactly 1.
    if (gang.enable.value != 1) return;
    for (int i = 0; i < m_data->inputCount && i < CTqDeviceData::kInputs; ++i) {
        // The page's own input already holds the change.
        if (i == m_input || !gang.IsGanged(m_input, i)) continue;
        // The copy comes before the event, so a handler that refreshes input i reads the new
        // values.
        copy(&m_data->inputs[i].geq);
        wxCommandEvent ev(m_chained, GetId());
        ev.SetEventObject(this);
        ev.SetString("CHAINED_UPDATE");
        // The int names the input that was changed, not the one this page shows.
        ev.SetInt(i);
        if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(ev);
    }
}

void TqGeqPage::OnGeqChanged(wxCommandEvent& e) {
    m_graph->UpdateCurves(-1);
    const wxString keyword = e.GetString();
    // The lambda runs once per ganged input, with the keyword choosing which part of the equaliser
    // is copied.
    ToGanged([&](CGeq28* other) {
        if (keyword == "TYPE") m_editor->CopyTypeToChannel(other);
        else if (keyword == "BYPASS") m_editor->CopyBypassToChannel(other);
        else if (keyword == "FLAT") m_editor->CopyFlatToChannel(other);
    });
}

void TqGeqPage::OnBandChanged(wxCommandEvent& e) {
    const int band = e.GetInt();
    m_graph->UpdateCurves(band);
    ToGanged([&](CGeq28* other) { m_editor->CopyBandGainToChannel(other, band); });
}

void TqGeqPage::OnBandFocus(wxCommandEvent& e) { m_graph->SelectBand(e.GetInt()); }

void TqGeqPage::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // No frame is drawn around an editor that the access rights have hidden.
    if (!m_editorBox || !m_editor || !m_editor->IsShown()) return;
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(ShadeColour(GetBackgroundColour()), 2));
    dc.DrawRoundedRectangle(m_editorBox->GetPosition(), m_editorBox->GetSize(), 3);
}

// The default constructor serves wxWidgets' dynamic creation and does not call Build. The event
// type is held by reference, so Event must name an object that outlives the page.
#define ZENDAL_TQ_GEQ_PAGE_IMPL(Name, Event)                                                               \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                              \
    Name::Name() : TqGeqPage(Event) {}                                                                     \
    Name::Name(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id,        \
               const wxPoint& pos, const wxSize& size, long style)                                         \
        : TqGeqPage(Event) {                                                                               \
        Build(parent, node, data, input, id, pos, size, style);                                            \
    }
ZENDAL_TQ_GEQ_PAGE_IMPL(Tq51Geqpanel, EVT_TQ51_GEQ_CHANGED)
ZENDAL_TQ_GEQ_PAGE_IMPL(Tq53Geqpanel, EVT_TQ53_GEQ_CHANGED)
#undef ZENDAL_TQ_GEQ_PAGE_IMPL
