// SPDX-License-Identifier: MIT
#include "processor/rta_panel.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include "model/blocks/access.h"
#include "model/blocks/bands.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/rta_plot.h"
#include "processor/core/rtaview.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxlist.h"

// Shows the analyser's bars and lets the user choose the microphone gain. The constructor builds
// the controls, sets up the plot and loads the gain and its access rights; the bars arrive later,
// through UpdatePlot. The gain runs both ways: UpdateControls copies it from the block to the
// selector, and a selection goes through OnGainSelected to SendGain, which writes the block and
// then the node. Block and node are kept as plain pointers, and either may be null.
wxIMPLEMENT_DYNAMIC_CLASS(RTAPanel, wxPanel);

namespace {
wxColour Graph(int index) {
    const RgbColour c = PanelEnv().GraphColour(index);
    return wxColour(c.red, c.green, c.blue);
}
}  // namespace

RTAPanel::RTAPanel(wxWindow* parent, wxWindowID id, CRta* block, CDeviceNode* node, int accessLevel,
                   const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_block(block), m_access(accessLevel) {
    // The base was only default-constructed, so no window exists before this call. If it fails, no
    // children are made and m_plot stays null, which UpdatePlot tests for.
    if (!Create(parent, id, pos, size, style, "panel")) return;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent(wxBOTH);
}

void RTAPanel::CreateControls() {
    SetBackgroundColour(Graph(0));
    SetForegroundColour(Graph(1));
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The captions are drawn by the panel: a blank line above the plot, the gain's caption.
    m_captions.Add(main, wxString(), GetForegroundColour(), wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_plot = new GraphRTAPlot(this, wxID_ANY, wxDefaultPosition, wxSize(880, 480), wxNO_BORDER);
    main->Add(m_plot, 1, wxFIXED_MINSIZE | wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    main->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_gain = new zwxComboBox(this, kRtaGain, wxDefaultPosition, wxDefaultSize, LabelList(RtaGainLabels));
    zwxaccess::Name(m_gain, "RTA mic Gain:");
    m_gain->SetForegroundColour(wxColour(0, 0, 140));
    m_gain->SetBackgroundColour(wxColour(211, 240, 254));
    m_gain->SetFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
    // Stands until a block's value replaces it; without a block UpdateControls returns early and
    // this entry remains.
    m_gain->SetSelection(0);
    m_gainLabel = m_captions.Add(row, "RTA mic Gain:", GetForegroundColour(), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(m_gain, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    main->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(main);
    m_captions.PaintWithOwner();
    Bind(wxEVT_COMBOBOX, &RTAPanel::OnGainSelected, this, kRtaGain);
    SetupPlot();
    // UpdateControls ignores its four arguments, so the numbers passed here have no effect.
    UpdateControls(256, 256, 256, 256);
    UpdateAccess(PanelEnv().Options(), m_access);
}

void RTAPanel::SetupPlot() {
    GraphRTAPlot& p = *m_plot;
    p.bandMode = 2;  // a third of an octave
    p.showScales = true;
    p.xMin = rtaview::kFrequencyMin;
    p.xMax = rtaview::kFrequencyMax;
    const rtaview::Axis x = rtaview::FrequencyAxis(), y = rtaview::LevelAxis();
    p.xTicks = x.ticks;
    p.xLabels = x.labels;
    p.yMin = rtaview::kLevelMin;
    p.yMax = rtaview::kLevelMax;
    p.yTicks = y.ticks;
    p.yLabels = y.labels;
    p.valueFormat = "%.1f";
    p.SetBackgroundColour(Graph(0));
    p.SetForegroundColour(Graph(1));
    p.gridColour = Graph(1);
    p.xAxisColour = Graph(2);
    p.xLabelColour = Graph(3);
    p.yAxisColour = Graph(4);
    p.yLabelColour = Graph(5);
    p.barOutlineColour = Graph(8);
    p.thinPenWidth = 1;
    p.barPenWidth = 2;
    p.font = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // Comes last, so that the layout works from the ranges, ticks and font set above.
    p.Relayout();
}

void RTAPanel::UpdatePlot() {
    if (m_plot && m_block) m_plot->SetBars(rtaview::Columns(*m_block));
}

void RTAPanel::UpdateControls(int, int, int, int) {
    if (!m_block) return;
    m_value = m_block->micGain.value;
    m_gain->SetSelection(rtaview::GainSelection(m_value));
}

void RTAPanel::UpdateAccess(const COptions& options, int accessLevel) {
    // The level is stored even when there is no block to take rights from.
    m_access = accessLevel;
    if (!m_block) return;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, accessLevel, &m_block->micGain.global);
    m_gain->Show(shown);
    // A hidden gain is disabled too, whatever the editable flag says.
    m_gain->Enable(shown && editable);
    // The caption is a sizer item and no window, so it is hidden through the item; Layout then
    // rearranges what is left.
    m_gainLabel->Show(shown);
    Layout();
}

void RTAPanel::OnGainSelected(wxCommandEvent&) {
    // The list index is translated to the device's value here; UpdateControls makes the opposite
    // translation with GainSelection.
    const int value = rtaview::GainValue(m_gain->GetSelection());
    m_value = value;
    SendGain(value);
}

// Kind 3: the analyser's gain is no preset edit.
void RTAPanel::SendGain(int value) {
    // The block takes the new value before it is sent, so a later UpdateControls shows the choice
    // again. Without a node only the block changes.
    if (!m_block) return;
    CBaseData& p = m_block->micGain;
    p.value = value;
    if (m_node) m_node->SendParameter(p.vscp.page, p.vscp.reg, value, p.vscp.size, 3, 1);
}
