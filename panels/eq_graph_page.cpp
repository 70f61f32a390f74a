// SPDX-License-Identifier: MIT
#include "panels/eq_graph_page.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/blocks/composites.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/dyneq_panels.h"
#include "panels/edit_colours.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/xover_panels.h"
#include "widgets/drawn_captions.h"
#include "widgets/fonts.h"

// ---- shared

bool EqGraphPage::CreatePage(wxWindow* parent, CDeviceNode* node, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
    m_node = node;
    // The handlers below are bound only once the window exists; on false the caller has no page to
    // fill.
    if (!Create(parent, id, pos, size, style, "panel")) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    Bind(wxEVT_PAINT, &EqGraphPage::OnPaint, this);
    Bind(EVT_BAND_DRAGGED, &EqGraphPage::OnBandDragged, this);
    Bind(EVT_XOVEQ_DRAGGED, &EqGraphPage::OnXoverDragged, this);
    return true;
}

void EqGraphPage::ApplyColours() {
    ApplyEditColours(this);
    // The drawn captions hold a colour of their own, so changing the page's foreground would not
    // reach them.
    for (DrawnCaptions* c : m_drawn) c->Recolour(GetForegroundColour());
    Refresh(true);
}

bool EqGraphPage::ForThisNode(int32_t nodeId) const {
    // A page without a node passes -1 as its own id.
    return graphcore::ForThisNode(nodeId, m_node ? m_node->GetId() : -1);
}

// Stacks the crossover above the static EQ and returns the column without attaching it, so the
// caller must add it to the page's sizer. Both areas are also kept in m_framed for OnPaint, and
// must therefore live as long as the page paints. The 8 pixel borders lie inside the areas, which
// leaves room between the drawn frame and the panel.
wxSizer* EqGraphPage::BuildOutputColumns(XoverPanelBase* xover, CStaticEq* eq, int32_t access,
                                         const wxString& name) {
    m_xoverPanel = xover;
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* xoverArea = new wxBoxSizer(wxVERTICAL);
    if (!name.empty()) NameSection(name + " Xover");
    xoverArea->Add(xover, 0, wxALL, 8);
    auto* eqArea = new wxBoxSizer(wxVERTICAL);
    if (!name.empty()) NameSection(name + " Static Eq.");
    m_eqPanel = new StaticEqPanel(this, wxID_ANY, eq, m_node, access, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER);
    eqArea->Add(m_eqPanel, 0, wxALL, 8);
    left->Add(xoverArea, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(eqArea, 0, wxEXPAND);
    m_framed.push_back(xoverArea);
    m_framed.push_back(eqArea);
    return left;
}

void EqGraphPage::ReadOutputAs(const wxString& title, std::initializer_list<BlockPanel*> more) {
    if (m_xoverPanel) m_xoverPanel->ReadAfter(title);
    if (m_eqPanel) m_eqPanel->ReadAfter(title);
    for (BlockPanel* p : more)
        if (p) p->ReadAfter(title);
}

// Gives the graph the panel that edits each handle. One panel serves all its bands, so it is
// registered once per index, for the dynamic EQ as 0, 1 and 2. The graph and the panels must be
// set before this runs.
void EqGraphPage::LinkEditors() {
    if (m_dynPanel)
        for (int n = 0; n < DynamicEqPanel::kBands; ++n) m_graph->SetBandEditor(n, m_dynPanel);
    if (m_eqPanel)
        for (int n = 0; n < StaticEqPanel::kRows; ++n) m_graph->SetEqBandEditor(n, m_eqPanel);
    if (m_xoverPanel)
        for (int n = 0; n < XoverPanelBase::kRows; ++n) m_graph->SetXoverEditor(n, m_xoverPanel);
}

void EqGraphPage::ShowBandChange(const wxCommandEvent& e) {
    // m_graph is not tested here or in DrawBand, so callers must do it, as OnBandChanged and
    // OnBandDragged do.
    if (e.GetExtraLong() != kRowChangeDrawn) DrawBand(e.GetInt());
}

void EqGraphPage::DrawBand(int band) {
    m_graph->UpdateCurves(band, EqGraphPanel::kBand);
    // Drawing a band clears the active crossover filter, and DrawXover clears the active EQ band
    // in turn, so the two panels don't both keep one marked.
    if (m_xoverPanel) m_xoverPanel->SetActiveFilter(-1);
}

// The plot follows the pointer: the band is drawn before its writes wait for the unit's echoes.
void EqGraphPage::OnBandDragged(wxCommandEvent& e) {
    // This handler is bound in CreatePage, when the graph may not have been set yet.
    if (m_graph) DrawBand(e.GetInt());
}

void EqGraphPage::ShowXoverChange(const wxCommandEvent& e) {
    if (e.GetExtraLong() != kRowChangeDrawn) DrawXover(e.GetInt());
}

void EqGraphPage::DrawXover(int filter) {
    m_graph->UpdateCurves(filter, EqGraphPanel::kXover);
    if (m_eqPanel) m_eqPanel->SetActiveBand(-1);
}

// As a band's: the filter is drawn before its writes wait for the unit's echoes.
void EqGraphPage::OnXoverDragged(wxCommandEvent& e) {
    if (m_graph) DrawXover(e.GetInt());
}

// Turns the rights on one block into shown and enabled states for its windows and, if asked, the
// graph. Null windows are skipped, and a hidden window keeps its previous enabled state.
void EqGraphPage::ApplyGroupRights(const CGlobalInfo& info, const std::vector<wxWindow*>& windows, bool withGraph,
                                   const COptions& options, int32_t access, bool open, bool expert) {
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, access, &info);
    const graphcore::GroupState state = graphcore::GroupAccess(shown, editable, open, expert);
    for (wxWindow* w : windows) {
        if (!w) continue;
        w->Show(state.shown);
        if (state.shown) w->Enable(state.enabled);
    }
    if (!withGraph || !m_graph) return;
    if (!state.shown) {
        m_graph->Hide();
        return;
    }
    // Without m_revealGraph, a hidden graph stays hidden even when the rights allow it, though its
    // enabled state is still updated.
    if (m_revealGraph) m_graph->Show();
    m_graph->Enable(state.enabled);
}

void EqGraphPage::OnPaint(wxPaintEvent& e) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    if (m_framesShown) {
        dc.SetBrush(wxBrush(back));
        dc.SetPen(wxPen(ShadeColour(back), m_framePen));
        for (wxSizer* area : m_framed) {
            // An area with no width has not been laid out, so there is nothing to frame.
            if (!area || area->GetSize().x <= 0) continue;
            dc.DrawRoundedRectangle(wxRect(area->GetPosition(), area->GetSize()), 3);
        }
    }
    // The captions come last because the rounded rectangles are filled and would cover them.
    for (const DrawnCaptions* c : m_drawn) c->Paint(dc);
    e.Skip();
}

// ---- one input's EQ

void InputEqGraphPage::BuildEq(EqGraphPanel* graph, CDynamicEq* dyn, CStaticEq* eq, int32_t access,
                               const wxString& graphCaption, const wxString& bandCaption, wxSizer* between) {
    m_graph = graph;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* graphArea = new wxBoxSizer(wxVERTICAL);
    auto* bandArea = new wxBoxSizer(wxVERTICAL);
    NameSection(graphCaption);
    graphArea->Add(m_graph, 1, wxEXPAND);
    if (!bandCaption.empty()) NameSection(bandCaption);
    const long style = wxTAB_TRAVERSAL | wxNO_BORDER;
    wxWindow* bands;
    // A dynamic block takes precedence and eq is then not used; without one, eq must not be null,
    // since its global member is taken below.
    if (dyn) {
        m_dynPanel = new DynamicEqPanel(this, wxID_ANY, dyn, m_node, access, wxDefaultPosition, wxDefaultSize, style,
                                        true);
        // This points into the block, so the block must outlive the page's use of its rights.
        m_info = &dyn->global;
        bands = m_dynPanel;
    } else {
        m_eqPanel = new StaticEqPanel(this, wxID_ANY, eq, m_node, access, wxDefaultPosition, wxDefaultSize, style);
        m_info = &eq->global;
        bands = m_eqPanel;
    }
    bandArea->Add(bands, 0, wxALL, 8);
    // Only the graph has a proportion, so it takes the spare height while the bands keep theirs.
    main->Add(graphArea, 1, wxEXPAND | wxALL, 4);
    if (between) main->Add(between, 0, wxALIGN_CENTER_HORIZONTAL);
    main->Add(bandArea, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
    m_framed = {bandArea};
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    // Needs m_graph and the panel made above. ApplyAccessRights further down likewise depends on
    // m_info being set.
    LinkEditors();
    Bind(dyn ? EVT_DYNEQ_CHANGED : EVT_PAREQ_CHANGED, &InputEqGraphPage::OnBandChanged, this);
    if (dyn) UpdateParameter(graphcore::kAny, graphcore::kAny, graphcore::kAny, graphcore::kAny);
    ApplyAccessRights(PanelEnv().Options(), access);
    Centre(wxBOTH);
}

void InputEqGraphPage::UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg) {
    if (!ForThisNode(nodeId) || !m_graph) return;
    if (m_dynPanel) m_dynPanel->UpdateParameter(nodeId, page, kind, reg);
    if (m_eqPanel) m_eqPanel->UpdateParameter(nodeId, page, kind, reg);
    // The panels are brought up to date first, and then the band curves are updated for kAny
    // rather than for one band.
    m_graph->UpdateBandCurves(graphcore::kAny);
}

void InputEqGraphPage::OnBandChanged(wxCommandEvent& e) {
    // The change ends here: the dialog hears of it through the page's own event, if at all.
    if (!m_graph) return;
    // The plot is redrawn before OnBandEdited passes the band and its keyword on.
    ShowBandChange(e);
    OnBandEdited(e.GetInt(), e.GetString());
}

void InputEqGraphPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_info || !m_graph) return;
    // The cast gives both branches a common type, as the two panel classes don't convert to each
    // other.
    wxWindow* bands = m_dynPanel ? static_cast<wxWindow*>(m_dynPanel) : m_eqPanel;
    ApplyGroupRights(*m_info, {bands}, true, options, access, true, false);
    // Showing or hiding windows changes the room they need, so the sizers run again.
    Layout();
}
