#include "loudspeaker/global_pages.h"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "model/devicenode.h"
#include "model/vorndata.h"
#include "model/zfuncs.h"
#include "panels/core/panel_env.h"
#include "widgets/core/curvecalc.h"
#include "widgets/graphicplot.h"

using namespace graphcore;

wxIMPLEMENT_DYNAMIC_CLASS(VornGlobalGraphicPlot, wxPanel);

namespace {
wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }
}  // namespace

VornGlobalGraphicPlot::VornGlobalGraphicPlot(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data,
                                             wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_data(data) {
    if (data) m_outputs = std::max(1, std::min(int(data->outputCount), CVornDeviceData::kMaxChannels));
    if (node) {
        const NodeGraphSettings& g = node->GetGraphSettings();
        m_wide = g.magnitudeRange != 0;
        m_flags.inputEq = g.inputEqs != 0;
        m_flags.outputEq = g.outputEqs != 0;
        m_flags.outputGains = g.outputGains != 0;
    }
    Create(parent, id, pos, size, style, "panel");
    CreateControls();
}

bool VornGlobalGraphicPlot::Factory() const { return IsFactoryLevelOrAbove(PanelEnv().Options()); }

void VornGlobalGraphicPlot::CreateControls() {
    SetBackgroundColour(Wx(PanelEnv().GraphColour(0)));
    SetForegroundColour(Wx(PanelEnv().GraphColour(1)));
    auto text = [&](const wxString& t) {
        auto* s = new wxStaticText(this, wxID_ANY, t);
        s->SetForegroundColour(GetForegroundColour());
        return s;
    };
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* options = new wxGridBagSizer(2, 4);
    m_radios[0] = new wxRadioButton(this, kGlobalRangeNarrow, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_radios[1] = new wxRadioButton(this, kGlobalRangeWide, wxString());
    m_radios[0]->SetValue(true);
    options->Add(m_radios[0], wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    options->Add(text("+20dB/-20dB"), wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    options->Add(m_radios[1], wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    options->Add(text("+20dB/-60dB"), wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
    main->Add(options, 0, wxLEFT | wxTOP, 4);
    m_plot = new zwxGraphicPlot(this, kGlobalPlot, wxDefaultPosition, wxSize(880, 480), wxNO_BORDER);
    main->Add(m_plot, 1, wxEXPAND | wxALL, 2);
    auto* legends = new wxBoxSizer(wxHORIZONTAL);
    const wxString names[2] = {"Output Low", "Output High"};
    for (int k = 0; k < 2; ++k) {
        m_legend[k] = text(names[k]);
        m_legend[k]->SetFont(m_legend[k]->GetFont().Bold());
        legends->Add(m_legend[k], 0, wxRIGHT, 24);
    }
    main->Add(legends, 0, wxLEFT | wxTOP, 6);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    const int ids[3] = {kGlobalIncludeInputEq, kGlobalIncludeOutputGains, kGlobalIncludeOutputEq};
    const wxString captions[3] = {"Include Input Static EQ", "Include Ouput Gains", "Include Output EQ"};
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new wxCheckBox(this, ids[i], captions[i]);
        m_boxes[i]->SetForegroundColour(GetForegroundColour());
        boxes->Add(m_boxes[i], 0, wxRIGHT, 16);
    }
    main->Add(boxes, 0, wxALL, 6);
    SetSizer(main);
    Bind(wxEVT_RADIOBUTTON, &VornGlobalGraphicPlot::OnRange, this, kGlobalRangeNarrow, kGlobalRangeWide);
    Bind(wxEVT_CHECKBOX, &VornGlobalGraphicPlot::OnInclude, this, kGlobalIncludeInputEq, kGlobalIncludeOutputEq);
    SetupAxes();
    ApplyOptions();
    ComputeAllCurves();
    SumAndPlotCurves();
}

void VornGlobalGraphicPlot::SetupAxes() {
    RgbColour colours[kGraphColours];
    for (int i = 0; i < kGraphColours; ++i) colours[i] = PanelEnv().GraphColour(i);
    SetupPlot(m_plot->Core(), kSpeakerPlot, m_wide, 0, colours);
    m_plot->SetBackgroundColour(Wx(colours[0]));
    m_plot->SetForegroundColour(Wx(colours[1]));
    m_plot->SetLabelFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_plot->ClearAll();
}

void VornGlobalGraphicPlot::ApplyOptions() {
    m_radios[m_wide ? 1 : 0]->SetValue(true);
    m_legend[0]->SetForegroundColour(Wx(kGlobalColours[0]));
    if (Factory()) {
        m_legend[0]->SetLabel("Output Low");
        m_legend[1]->SetForegroundColour(Wx(kGlobalColours[1]));
        m_legend[1]->Show(m_outputs > 1);
        const bool values[3] = {m_flags.inputEq, m_flags.outputGains, m_flags.outputEq};
        for (int i = 0; i < 3; ++i) {
            m_boxes[i]->Show();
            m_boxes[i]->SetValue(values[i]);
        }
    } else {
        m_legend[0]->SetLabel("GLobal Output");
        m_legend[1]->Hide();
        for (wxCheckBox* b : m_boxes) b->Hide();
    }
    Layout();
    m_plot->ClearAll();
}

void VornGlobalGraphicPlot::ComputeAllCurves() {
    if (m_data) ComputeGlobalCurves(*m_data, m_curves);
}

void VornGlobalGraphicPlot::SumAndPlotCurves() {
    const bool factory = Factory();
    m_totals = SpeakerTotals(m_curves, factory, m_outputs, m_flags);
    m_plot->ClearMagnitudeCurves();
    m_plot->ClearPhaseCurves();
    for (size_t k = 0; k < m_totals.size(); ++k) m_plot->AddMagnitudeCurve(m_totals[k], kGlobalColours[k], 2, 1);
}

void VornGlobalGraphicPlot::OnRange(wxCommandEvent& e) {
    m_wide = e.GetId() == kGlobalRangeWide;
    if (m_node) {
        NodeGraphSettings g = m_node->GetGraphSettings();
        g.magnitudeRange = m_wide ? 1 : 0;
        m_node->SetGraphSettings(g);
    }
    SetupAxes();
    ApplyOptions();
    SumAndPlotCurves();
}

void VornGlobalGraphicPlot::OnInclude(wxCommandEvent& e) {
    const bool on = e.IsChecked();
    NodeGraphSettings g = m_node ? m_node->GetGraphSettings() : NodeGraphSettings();
    switch (e.GetId()) {
        case kGlobalIncludeInputEq: m_flags.inputEq = on; g.inputEqs = on; break;
        case kGlobalIncludeOutputGains: m_flags.outputGains = on; g.outputGains = on; break;
        default: m_flags.outputEq = on; g.outputEqs = on; break;
    }
    if (m_node) m_node->SetGraphSettings(g);
    SumAndPlotCurves();
}

// ---- the page

void LsGlobalPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    m_node = node;
    m_data = data;
    if (!Create(parent, id, pos, size, style, "panel")) return;
    ApplyColours();
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_plot = new VornGlobalGraphicPlot(this, node, data, wxID_ANY, wxPoint(0, 0), wxSize(900, 600), m_plotStyle);
    main->Add(m_plot, 1, wxEXPAND);
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    RefreshPlot();
    Centre(wxBOTH);
}

void LsGlobalPage::RefreshPlot() {
    if (!m_plot) return;
    m_plot->ApplyOptions();
    m_plot->ComputeAllCurves();
    m_plot->SumAndPlotCurves();
}

void LsGlobalPage::ApplyColours() {
    SetBackgroundColour(Wx(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Wx(PanelEnv().EditPanelForeground()));
    Refresh(true);
}

wxIMPLEMENT_DYNAMIC_CLASS(VornsatGlobalpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VornsubGlobalpanel, wxPanel);
VornsatGlobalpanel::VornsatGlobalpanel() : LsGlobalPage(wxNO_BORDER) {}
VornsatGlobalpanel::VornsatGlobalpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : LsGlobalPage(wxNO_BORDER) {
    Build(parent, node, data, id, pos, size, style);
}
VornsubGlobalpanel::VornsubGlobalpanel() : LsGlobalPage(0) {}
VornsubGlobalpanel::VornsubGlobalpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : LsGlobalPage(0) {
    Build(parent, node, data, id, pos, size, style);
}
