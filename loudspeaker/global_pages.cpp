// SPDX-License-Identifier: MIT
#include "loudspeaker/global_pages.h"

#include <wx/sizer.h>
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"

// ---- the page

void LsGlobalPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    // On failure the page stays without a plot, which RefreshPlot tolerates by testing m_plot.
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return;
    ApplyColours();
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_plot = new VornGlobalGraphicPlot(this, node, data, wxID_ANY, wxPoint(0, 0), wxSize(900, 600), m_plotStyle);
    main->Add(m_plot, 1, wxEXPAND);
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    RefreshPlot();
    Centre(wxBOTH);
}

// The order counts: the options are applied before the curves are computed, and the sum is drawn
// from the curves just computed.
void LsGlobalPage::RefreshPlot() {
    if (!m_plot) return;
    m_plot->ApplyOptions();
    m_plot->ComputeAllCurves();
    m_plot->SumAndPlotCurves();
}

void LsGlobalPage::ApplyColours() {
    ApplyEditColours(this);
    Refresh(true);
}

wxIMPLEMENT_DYNAMIC_CLASS(VornsatGlobalpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VornsubGlobalpanel, wxPanel);
// The default constructors serve creation by class name and do not call Build, so m_plot stays
// null until then.
VornsatGlobalpanel::VornsatGlobalpanel() : LsGlobalPage(wxNO_BORDER) {}
VornsatGlobalpanel::VornsatGlobalpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : LsGlobalPage(wxNO_BORDER) {
    Build(parent, node, data, id, pos, size, style);
}
// Differs from the satellite page only in the plot's window style: 0 here, wxNO_BORDER there.
VornsubGlobalpanel::VornsubGlobalpanel() : LsGlobalPage(0) {}
VornsubGlobalpanel::VornsubGlobalpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : LsGlobalPage(0) {
    Build(parent, node, data, id, pos, size, style);
}
