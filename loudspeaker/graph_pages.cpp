#include "loudspeaker/graph_pages.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "app/colours.h"
#include "model/devicenode.h"
#include "model/vorndata.h"
#include "model/zfuncs.h"
#include "panels/core/panel_env.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "widgets/fonts.h"

namespace {
wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }
}  // namespace

// ---- shared

bool LsGraphPage::CreatePage(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                             const wxPoint& pos, const wxSize& size, long style) {
    m_node = node;
    m_data = data;
    if (!Create(parent, id, pos, size, style, "panel")) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    Bind(wxEVT_PAINT, &LsGraphPage::OnPaint, this);
    return true;
}

void LsGraphPage::ApplyColours() {
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    Refresh(true);
}

wxStaticText* LsGraphPage::HiddenCaption(const wxString& text) {
    auto* caption = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    caption->SetFont(ZwxFont(10, "Tahoma"));
    caption->Hide();
    return caption;
}

bool LsGraphPage::ForThisNode(int32_t nodeId) const {
    return graphcore::ForThisNode(nodeId, m_node ? m_node->GetId() : -1);
}

void LsGraphPage::OnPaint(wxPaintEvent& e) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(ShadeColour(back), 4));
    for (wxSizer* area : m_framed) {
        if (!area || area->GetSize().x <= 0) continue;
        dc.DrawRoundedRectangle(wxRect(area->GetPosition(), area->GetSize()), 3);
    }
    e.Skip();
}

// ---- DEQ and PEQ

void LsInputEqPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                          const wxPoint& pos, const wxSize& size, long style) {
    if (!CreatePage(parent, node, data, id, pos, size, style) || !data) return;
    const int32_t access = data->GetAccessLevel();
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* graphArea = new wxBoxSizer(wxVERTICAL);
    auto* bandArea = new wxBoxSizer(wxVERTICAL);
    graphArea->Add(HiddenCaption(m_dynamic ? "Tonelift Graphic" : "Input Eq. Graphic"), 0, wxALIGN_CENTER_HORIZONTAL);
    if (m_dynamic)
        m_graph = new VornDynEqGraphPanel(this, &data->inputs[0].dynEq, wxID_ANY, wxDefaultPosition, wxSize(900, 300),
                                          wxTAB_TRAVERSAL | wxNO_BORDER);
    else
        m_graph = new VornInEqGraphPanel(this, &data->inputs[0].staticEq, wxID_ANY, wxDefaultPosition,
                                         wxSize(900, 300), wxTAB_TRAVERSAL | wxNO_BORDER);
    graphArea->Add(m_graph, 1, wxEXPAND);
    bandArea->Add(HiddenCaption(m_dynamic ? "Tonelift" : "Input Static Eq."), 0, wxALIGN_CENTER_HORIZONTAL);
    wxWindow* bands;
    if (m_dynamic) {
        m_dynPanel = new DynamicEqPanel(this, wxID_ANY, &data->inputs[0].dynEq, node, access, wxDefaultPosition,
                                        wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, true);
        for (int n = 0; n < DynamicEqPanel::kBands; ++n) m_graph->SetBandEditor(n, m_dynPanel->Editor(n));
        bands = m_dynPanel;
    } else {
        m_eqPanel = new StaticEqPanel(this, wxID_ANY, &data->inputs[0].staticEq, node, access, wxDefaultPosition,
                                      wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        for (int n = 0; n < StaticEqPanel::kRows; ++n) m_graph->SetBandEditor(n, m_eqPanel->Row(n));
        bands = m_eqPanel;
    }
    bandArea->Add(bands, 0, wxALL, 8);
    main->Add(graphArea, 1, wxEXPAND | wxALL, 4);
    main->Add(bandArea, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 6);
    m_framed = {bandArea};
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    Bind(m_dynamic ? EVT_DYNEQ_CHANGED : EVT_PAREQ_CHANGED, &LsInputEqPage::OnBandChanged, this);
    if (m_dynamic) UpdateParameter(graphcore::kAny, graphcore::kAny, graphcore::kAny, graphcore::kAny);
    ApplyAccessRights(PanelEnv().Options(), access);
    Centre(wxBOTH);
}

void LsInputEqPage::UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg) {
    if (!ForThisNode(nodeId) || !m_graph) return;
    if (m_dynPanel) m_dynPanel->UpdateParameter(nodeId, page, kind, reg);
    if (m_eqPanel) m_eqPanel->UpdateParameter(nodeId, page, kind, reg);
    m_graph->UpdateBandCurves(graphcore::kAny);
}

void LsInputEqPage::RefreshMeters() {
    if (m_dynPanel) m_dynPanel->RefreshMeters();
}

void LsInputEqPage::OnBandChanged(wxCommandEvent& e) {
    // The change ends here: the dialog hears of it through the node's refresh.
    if (m_graph) m_graph->UpdateBandCurves(e.GetInt());
}

void LsInputEqPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    const CGlobalInfo& info = m_dynamic ? m_data->inputs[0].dynEq.global : m_data->inputs[0].staticEq.global;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, access, &info);
    wxWindow* bands = m_dynamic ? static_cast<wxWindow*>(m_dynPanel) : m_eqPanel;
    if (shown) {
        bands->Show();
        bands->Enable(editable);
        m_graph->Enable(editable);
    } else {
        bands->Hide();
        m_graph->Hide();
    }
    Layout();
}

// ---- output pages

void LsOutputPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    if (!CreatePage(parent, node, data, id, pos, size, style) || !data) return;
    const int32_t access = data->GetAccessLevel();
    CVornoutputch& out = data->outputs[m_output];
    const wxString name = m_output == 0 ? "Output Low" : "Output High";
    const long panelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* graphArea = new wxBoxSizer(wxVERTICAL);
    graphArea->Add(HiddenCaption(name + " Graphic"), 0, wxALIGN_CENTER_HORIZONTAL);
    m_graph = new VornOutEqGraphPanel(this, &out.staticEq, &out.xover, m_colourSet, wxID_ANY, wxDefaultPosition,
                                      wxSize(900, 300), wxTAB_TRAVERSAL | (m_border ? wxSIMPLE_BORDER : wxNO_BORDER));
    graphArea->Add(m_graph, 1, wxEXPAND);
    main->Add(graphArea, 1, wxEXPAND | wxALL, 4);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* xoverArea = new wxBoxSizer(wxVERTICAL);
    xoverArea->Add(HiddenCaption(name + " Xover"), 0, wxALIGN_CENTER_HORIZONTAL);
    m_xoverPanel = new XoverPanel(this, wxID_ANY, &out.xover, node, access, wxDefaultPosition, wxDefaultSize, panelStyle);
    xoverArea->Add(m_xoverPanel, 0, wxALL, 8);
    auto* eqArea = new wxBoxSizer(wxVERTICAL);
    eqArea->Add(HiddenCaption(name + " Static Eq."), 0, wxALIGN_CENTER_HORIZONTAL);
    m_eqPanel = new StaticEqPanel(this, wxID_ANY, &out.staticEq, node, access, wxDefaultPosition, wxDefaultSize,
                                  panelStyle);
    eqArea->Add(m_eqPanel, 0, wxALL, 8);
    left->Add(xoverArea, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(eqArea, 0, wxEXPAND);
    auto* levelArea = new wxBoxSizer(wxVERTICAL);
    // The trim row with mute and polarity.
    m_level = new outputLevelLittleCtrlPanel(this, kLevelStripId, &out.level, node, access, 1, wxDefaultPosition,
                                             wxDefaultSize, panelStyle);
    levelArea->Add(m_level, 0, wxALL, 8);
    row->Add(left, 1, wxRIGHT, 8);
    row->Add(levelArea, 0, wxALIGN_TOP);
    main->Add(row, 0, wxALL, 6);
    m_framed = {xoverArea, eqArea, levelArea};
    SetSizer(main);
    GetSizer()->SetSizeHints(this);

    for (int n = 0; n < StaticEqPanel::kRows; ++n) m_graph->SetEqBandEditor(n, m_eqPanel->Row(n));
    for (int n = 0; n < XoverPanel::kRows; ++n) m_graph->SetXoverEditor(n, m_xoverPanel->Row(n));
    Bind(EVT_PAREQ_CHANGED, &LsOutputPage::OnParEqChanged, this);
    Bind(EVT_XOVEQ_CHANGED, &LsOutputPage::OnXovEqChanged, this);
    Bind(EVT_OUTPUT_LEVEL_LITTLE_CHANGED, &LsOutputPage::OnOutputLevelChanged, this);
    ApplyAccessRights(PanelEnv().Options(), access);
    Centre(wxBOTH);
}

void LsOutputPage::UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg) {
    if (!m_graph) return;
    using graphcore::OutRefresh;
    switch (graphcore::OutputPageRefresh(nodeId, m_node ? m_node->GetId() : -1, kind)) {
        case OutRefresh::Eq: m_eqPanel->UpdateParameter(nodeId, page, kind, reg); break;
        case OutRefresh::Xover: m_xoverPanel->UpdateParameter(nodeId, page, kind, reg); break;
        case OutRefresh::Level: m_level->UpdateControls(nodeId, page, kind, reg); break;
        case OutRefresh::All: {
            m_level->UpdateControls(nodeId, page, kind, reg);
            m_eqPanel->UpdateParameter(nodeId, page, kind, reg);
            m_xoverPanel->UpdateParameter(nodeId, page, kind, reg);
            wxCommandEvent eq(EVT_PAREQ_CHANGED, GetId());
            eq.SetEventObject(this);
            eq.SetInt(graphcore::kAny);
            OnParEqChanged(eq);
            wxCommandEvent xover(EVT_XOVEQ_CHANGED, GetId());
            xover.SetEventObject(this);
            xover.SetInt(graphcore::kAny);
            OnXovEqChanged(xover);
            break;
        }
        case OutRefresh::Nothing: break;
    }
}

void LsOutputPage::OnParEqChanged(wxCommandEvent& e) {
    m_graph->UpdateCurves(e.GetInt(), EqGraphPanel::kBand);
    m_xoverPanel->SetActiveFilter(-1);
}

void LsOutputPage::OnXovEqChanged(wxCommandEvent& e) {
    e.Skip();  // the dialog refreshes the level page's filter panel from it
    m_graph->UpdateCurves(e.GetInt(), EqGraphPanel::kXover);
    m_eqPanel->SetActiveBand(-1);
}

void LsOutputPage::OnOutputLevelChanged(wxCommandEvent& e) {
    e.SetString("OUTLEVEL");
    e.Skip();
}

void LsOutputPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    const CVornoutputch& out = m_data->outputs[m_output];
    auto govern = [&](const CGlobalInfo& info, wxWindow* panel, bool withGraph) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, options, access, &info);
        panel->Show(shown);
        if (shown) panel->Enable(editable);
        if (!withGraph) return;
        if (shown)
            m_graph->Enable(editable);
        else
            m_graph->Hide();
    };
    govern(out.staticEq.global, m_eqPanel, true);
    govern(out.xover.global, m_xoverPanel, true);
    govern(out.level.global, m_level, false);
    Layout();
}

// ---- names

#undef ZENDAL_LS_PAGE_NAME
#define ZENDAL_LS_PAGE_NAME(Name, Base, ...) ZENDAL_PAGE_NAME_IMPL(Name, Base, CVornDeviceData, __VA_ARGS__)

ZENDAL_LS_PAGE_NAME(VornsatDyneqpanel, LsInputEqPage, true)
ZENDAL_LS_PAGE_NAME(VornsubDyneqpanel, LsInputEqPage, true)
ZENDAL_LS_PAGE_NAME(VornsatIneqpanel, LsInputEqPage, false)
ZENDAL_LS_PAGE_NAME(VornsubIneqpanel, LsInputEqPage, false)
ZENDAL_LS_PAGE_NAME(VornsubOutpanel, LsOutputPage, 0, 0, false)
ZENDAL_LS_PAGE_NAME(VornsatOutLowpanel, LsOutputPage, 0, 0, false)
ZENDAL_LS_PAGE_NAME(VornsatOutHighpanel, LsOutputPage, 1, 1, true)
