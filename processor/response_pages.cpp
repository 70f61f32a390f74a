// SPDX-License-Identifier: MIT
#include "processor/response_pages.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "panels/global_plot.h"
#include "processor/core/eqpagecore.h"
#include "processor/edit_pages.h"
#include "processor/rta_panel.h"

// ---- Global

void TqGlobalPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return;
    ApplyEditColours(this);
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    // Without data the page stays an empty coloured panel. m_plot and m_notice remain null, which
    // is why the methods below test m_plot first.
    if (!data) return;
    m_plot = new TqGlobalGraphicPlot(this, node, data, wxID_ANY, wxPoint(0, 0), wxSize(900, 600), wxNO_BORDER);
    main->Add(m_plot, 0, wxEXPAND);
    // Drawn by the page, shown instead of the plot under a closed preset.
    m_notice = m_noticeText.Add(main, "Protected Preset: this section is not available!", GetForegroundColour(),
                                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_noticeText.PaintWithOwner();
    // Runs before the size hints: it hides either the plot or the notice, and a sizer leaves
    // hidden items out of its minimum size.
    RefreshPlot();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// The order matters: options are applied before the curves are computed, and the curves before
// they are summed and drawn. Visibility comes last.
void TqGlobalPage::RefreshPlot() {
    if (!m_plot) return;
    m_plot->ApplyOptions();
    m_plot->ComputeAllCurves();
    m_plot->SumAndPlotCurves();
    UpdateVisibility(PanelEnv().Options(), m_data->GetAccessLevel());
}

void TqGlobalPage::RefreshNames() {
    if (m_plot) m_plot->UpdateOutputNames();
}

// Decided by the preset type and the options alone; the access level is ignored. Exactly one of
// plot and notice is shown, and Layout gives it the space of the other.
void TqGlobalPage::UpdateVisibility(const COptions& options, int) {
    if (!m_plot) return;
    const bool shown = tqcore::OutputsShow(m_data->GetPresetType(), options);
    m_plot->Show(shown);
    m_notice->Show(!shown);
    Layout();
}

void TqGlobalPage::ApplyColours() {
    ApplyEditColours(this);
    m_noticeText.Recolour(GetForegroundColour());
    Refresh(true);
}

// ---- RTA

void TqRtaPage::Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
                      const wxSize& size, long style) {
    m_data = data;
    if (!Create(parent, id, pos, size, style, "panel")) return;
    ApplyEditColours(this);
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    // Bound before the test for data, so a page without an analyser still paints its background.
    Bind(wxEVT_PAINT, &TqRtaPage::OnPaint, this);
    if (!data) return;
    // The analyser gets a pointer to the RTA block inside the device data.
    m_rta = new RTAPanel(this, wxID_ANY, &data->utility.rta, node, data->GetAccessLevel(), wxPoint(0, 0),
                         wxSize(900, 600), wxNO_BORDER);
    main->Add(m_rta, 0, wxEXPAND);
    RefreshMeters();
    UpdateParameter(256, 256, 256, 256);
    UpdateAccess(PanelEnv().Options(), data->GetAccessLevel());
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void TqRtaPage::RefreshMeters() {
    if (m_rta) m_rta->UpdatePlot();
}

// Ignores its arguments: each call asks the analyser for the same update.
void TqRtaPage::UpdateParameter(int, int, int, int) {
    if (m_rta) m_rta->UpdateControls(256, 256, 256, 256);
}

// Access decides only whether the analyser is visible here; the editable result is not passed on.
// Layout then adjusts the page to the change.
void TqRtaPage::UpdateAccess(const COptions& options, int accessLevel) {
    if (!m_rta) return;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, &m_data->utility.rta.global);
    m_rta->Show(shown);
    Layout();
}

void TqRtaPage::ApplyColours() {
    ApplyEditColours(this);
    Refresh(true);
}

// The background only: the plot keeps its bars and draws them itself. Asking it for the bars
// here had every paint of the page ask for the next, the dialog drawn again at each frame.
void TqRtaPage::OnPaint(wxPaintEvent&) {
    // A paint handler has to create a wxPaintDC even if it draws little, because on Windows the
    // area otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
}

// Fixes the data class for the four pages below, which differ only in name and base, and is
// undefined again after them.
#define ZENDAL_TQ_PAGE_NAME_IMPL(Name, Base) ZENDAL_PAGE_NAME_IMPL(Name, Base, CTqDeviceData)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Globalpanel, TqGlobalPage)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Globalpanel, TqGlobalPage)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq51Rtapanel, TqRtaPage)
ZENDAL_TQ_PAGE_NAME_IMPL(Tq53Rtapanel, TqRtaPage)
#undef ZENDAL_TQ_PAGE_NAME_IMPL
