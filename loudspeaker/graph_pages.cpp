// SPDX-License-Identifier: MIT
#include "loudspeaker/graph_pages.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "widgets/fonts.h"

// ---- DEQ and PEQ

void LsInputEqPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                          const wxPoint& pos, const wxSize& size, long style) {
    // With null data the window may already exist, but it stays empty.
    if (!CreatePage(parent, node, id, pos, size, style) || !data) return;
    const long graphStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    CVorninputch& in = data->inputs[0];
    // Only one of the two equalizer pointers handed to BuildEq is set, matching the graph panel
    // created beside it; the other is null. Both variants edit input 0.
    if (m_dynamic)
        BuildEq(new VornDynEqGraphPanel(this, &in.dynEq, wxID_ANY, wxDefaultPosition, wxSize(900, 300), graphStyle),
                &in.dynEq, nullptr, data->GetAccessLevel(), "Tonelift Graphic", "Tonelift");
    else
        BuildEq(new VornInEqGraphPanel(this, &in.staticEq, wxID_ANY, wxDefaultPosition, wxSize(900, 300), graphStyle),
                nullptr, &in.staticEq, data->GetAccessLevel(), "Input Eq. Graphic", "Input Static Eq.");
}

// Does nothing on a static equalizer page, which has no dynamic panel.
void LsInputEqPage::RefreshMeters() {
    if (m_dynPanel) m_dynPanel->RefreshMeters();
}

// ---- output pages

void LsOutputPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    // Stored before the early return, so ApplyAccessRights can test it even when the page was not
    // built.
    m_data = data;
    if (!CreatePage(parent, node, id, pos, size, style) || !data) return;
    const int32_t access = data->GetAccessLevel();
    // m_output indexes the unit's outputs directly and must be valid for them; 0 is titled low and
    // any other value high.
    CVornoutputch& out = data->outputs[m_output];
    const wxString name = m_output == 0 ? "Output Low" : "Output High";
    const long panelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* graphArea = new wxBoxSizer(wxVERTICAL);
    NameSection(name + " Graphic");
    // The graph gets the same equalizer and crossover objects that the panels below edit, so an
    // edit needs only a redraw, not a copy.
    m_graph = new VornOutEqGraphPanel(this, &out.staticEq, &out.xover, m_colourSet, wxID_ANY, wxDefaultPosition,
                                      wxSize(900, 300), wxTAB_TRAVERSAL | (m_border ? wxSIMPLE_BORDER : wxNO_BORDER));
    graphArea->Add(m_graph, 1, wxEXPAND);
    main->Add(graphArea, 1, wxEXPAND | wxALL, 4);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxSizer* left = BuildOutputColumns(
        new XoverPanel(this, wxID_ANY, &out.xover, node, access, wxDefaultPosition, wxDefaultSize, panelStyle),
        &out.staticEq, access, name);
    auto* levelArea = new wxBoxSizer(wxVERTICAL);
    // The trim row with mute and polarity.
    m_level = new outputLevelLittleCtrlPanel(this, kLevelStripId, &out.level, node, access, 1, wxDefaultPosition,
                                             wxDefaultSize, panelStyle);
    levelArea->Add(m_level, 0, wxALL, 8);
    row->Add(left, 1, wxRIGHT, 8);
    row->Add(levelArea, 0, wxALIGN_TOP);
    main->Add(row, 0, wxALL, 6);
    m_framed.push_back(levelArea);
    SetSizer(main);
    GetSizer()->SetSizeHints(this);

    // Out Low and Out High show alike: each reads which output it shows.
    ReadOutputAs(name, {m_level});
    LinkEditors();
    Bind(EVT_PAREQ_CHANGED, &LsOutputPage::OnParEqChanged, this);
    Bind(EVT_XOVEQ_CHANGED, &LsOutputPage::OnXovEqChanged, this);
    Bind(EVT_OUTPUT_LEVEL_LITTLE_CHANGED, &LsOutputPage::OnOutputLevelChanged, this);
    // Runs after the panels are in place, since it hands all three of them to ApplyGroupRights.
    ApplyAccessRights(PanelEnv().Options(), access);
    Centre(wxBOTH);
}

// Refreshes only the panel that the changed parameter concerns. OutputPageRefresh decides from the
// node id and the kind; a page without a node compares with -1. Before Build has made the graph
// there is nothing to refresh.
void LsOutputPage::UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg) {
    if (!m_graph) return;
    using graphcore::OutRefresh;
    switch (graphcore::OutputPageRefresh(nodeId, m_node ? m_node->GetId() : -1, kind)) {
        case OutRefresh::Eq: m_eqPanel->UpdateParameter(nodeId, page, kind, reg); break;
        case OutRefresh::Xover: m_xoverPanel->UpdateParameter(nodeId, page, kind, reg); break;
        case OutRefresh::Level: m_level->UpdateControls(nodeId, page, kind, reg); break;
        // The panels reload first, then the graph is redrawn through the same handlers a user's
        // edit would reach. kAny stands in for a particular band. The handlers are called
        // directly, so these local events do not travel to the dialog, and the Skip in
        // OnXovEqChanged has no effect on them.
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

// The cast relies on Build, which passes a XoverPanel to BuildOutputColumns; another panel type
// there would break it.
XoverPanel* LsOutputPage::GetXoverPanel() const { return static_cast<XoverPanel*>(m_xoverPanel); }

void LsOutputPage::OnParEqChanged(wxCommandEvent& e) { ShowBandChange(e); }

void LsOutputPage::OnXovEqChanged(wxCommandEvent& e) {
    e.Skip();  // the dialog refreshes the level page's filter panel from it
    ShowXoverChange(e);
}

void LsOutputPage::OnOutputLevelChanged(wxCommandEvent& e) {
    // The string tells a receiver further up which kind of change this is, and Skip lets the event
    // climb on to it.
    e.SetString("OUTLEVEL");
    e.Skip();
}

// Equalizer, crossover and level each carry their own global settings, so each panel gets its
// rights separately. Call it again after the options or the access level change; the layout is
// redone once at the end.
void LsOutputPage::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_data || !m_graph) return;
    const CVornoutputch& out = m_data->outputs[m_output];
    ApplyGroupRights(out.staticEq.global, {m_eqPanel}, true, options, access, true, false);
    ApplyGroupRights(out.xover.global, {m_xoverPanel}, true, options, access, true, false);
    ApplyGroupRights(out.level.global, {m_level}, false, options, access, true, false);
    Layout();
}

// ---- names

#undef ZENDAL_LS_PAGE_NAME
// The header's use of this macro declares the page classes; redefined here, the same name
// generates their implementations.
#define ZENDAL_LS_PAGE_NAME(Name, Base, ...) ZENDAL_PAGE_NAME_IMPL(Name, Base, CVornDeviceData, __VA_ARGS__)

// The trailing arguments go to the base class and are what sets pages of one base apart. For the
// input pages, true selects the dynamic equalizer and false the static one; for the output pages,
// the high output uses 1, 1, true where the low ones use 0, 0, false.
ZENDAL_LS_PAGE_NAME(VornsatDyneqpanel, LsInputEqPage, true)
ZENDAL_LS_PAGE_NAME(VornsubDyneqpanel, LsInputEqPage, true)
ZENDAL_LS_PAGE_NAME(VornsatIneqpanel, LsInputEqPage, false)
ZENDAL_LS_PAGE_NAME(VornsubIneqpanel, LsInputEqPage, false)
ZENDAL_LS_PAGE_NAME(VornsubOutpanel, LsOutputPage, 0, 0, false)
ZENDAL_LS_PAGE_NAME(VornsatOutLowpanel, LsOutputPage, 0, 0, false)
ZENDAL_LS_PAGE_NAME(VornsatOutHighpanel, LsOutputPage, 1, 1, true)
