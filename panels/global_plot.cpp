// SPDX-License-Identifier: MIT
#include "panels/global_plot.h"

#include <algorithm>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/dcclient.h>
#include "model/blocks/access.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxradiobutton.h"

using namespace graphcore;

// Plots the overall magnitude response of a device's outputs, with one implementation steered by a
// GlobalPlotTraits row per family. Data passes through two stages: ComputeAllCurves turns the
// device's blocks into filter sections kept in m_curves, and SumAndPlotCurves evaluates them, adds
// up the included parts and hands the totals to the plot. Range and box choices start from the
// node's graph settings and are written back there. SetupAxes and ApplyOptions both clear the
// plot, so SumAndPlotCurves has to come last in any sequence.
wxIMPLEMENT_DYNAMIC_CLASS(VornGlobalGraphicPlot, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(TqGlobalGraphicPlot, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(KabGlobalGraphicPlot, wxPanel);

namespace {

wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

// Keeps a device's reported count between 1 and the family's limit: with a limit of 4, 0 gives 1,
// 3 stays 3 and 9 gives 4. The result sizes m_curves and bounds the channel indexes.
int Clamp(int32_t count, int most) { return std::max(1, std::min(int(count), most)); }

// The casts here and in the other families' helpers are unchecked, so a traits row may only be
// used with its own family's data. The typed constructors at the end keep that pairing.
ChannelBlocks SpeakerBlocks(CDeviceData& d, int k) { return SpeakerChannel(static_cast<CVornDeviceData&>(d), k); }
int SpeakerOutputs(const CDeviceData& d) {
    return Clamp(static_cast<const CVornDeviceData&>(d).outputCount, CVornDeviceData::kMaxChannels);
}

ChannelBlocks ProcessorBlocks(CDeviceData& d, int k) { return ProcessorChannel(static_cast<CTqDeviceData&>(d), k); }
int ProcessorOutputs(const CDeviceData& d) {
    return Clamp(static_cast<const CTqDeviceData&>(d).outputCount, CTqDeviceData::kOutputs);
}
wxString ProcessorName(const CDeviceData& d, int k) {
    wxString name = static_cast<const CTqDeviceData&>(d).outputs[k].GetName();
    // Trims the right end only; leading blanks stay in the caption.
    return name.Trim(true);
}

ChannelBlocks AmplifierBlocks(CDeviceData& d, int k) {
    return AmplifierChannel(static_cast<CKabdspDeviceData&>(d), k);
}
int AmplifierChannels(const CDeviceData& d) {
    const auto& kab = static_cast<const CKabdspDeviceData&>(d);
    // Only channels with both an input and an output count: 4 inputs and 2 outputs give 2 before
    // the clamp.
    return Clamp(std::min(kab.inputCount, kab.outputCount), CKabdspDeviceData::kChannels);
}

}  // namespace

// Box kinds, ids and captions are parallel lists, and their order is the order on screen. The last
// entry is null as this legend gets its texts from ApplyOptions instead of from device names.
const GlobalPlotTraits kSpeakerGlobal{&kSpeakerPlot,
                                      kGlobalRangeNarrow, kGlobalRangeWide, kGlobalPlot,
                                      3,
                                      {GlobalBox::InputEq, GlobalBox::OutputGains, GlobalBox::OutputEq},
                                      {kGlobalIncludeInputEq, kGlobalIncludeOutputGains, kGlobalIncludeOutputEq},
                                      {"Include Input Static EQ", "Include Ouput Gains", "Include Output EQ"},
                                      false, false, GlobalLegend::Speaker, true, false, true, false,
                                      wxSize(880, 480), &SpeakerBlocks, &SpeakerOutputs, nullptr};
// The box count is 2, so the third kind, id and caption are fillers that no loop reaches. Input EQ
// therefore has no box here, and Included ignores whatever the node stores for it.
const GlobalPlotTraits kProcessorGlobal{&kProcessorPlot,
                                        kTqGlobalRangeNarrow, kTqGlobalRangeWide, kTqGlobalPlot,
                                        2,
                                        {GlobalBox::OutputGains, GlobalBox::OutputEq, GlobalBox::InputEq},
                                        {kTqGlobalIncludeOutputGains, kTqGlobalIncludeOutputEq, 0},
                                        {"Include Ouput Gains", "Include Output EQ", ""},
                                        true, true, GlobalLegend::Names, true, true, false, false,
                                        wxSize(880, 480), &ProcessorBlocks, &ProcessorOutputs, &ProcessorName};
// With no legend, m_legend stays empty, and the null name function makes UpdateOutputNames return
// at once.
const GlobalPlotTraits kAmplifierGlobal{&kAmplifierPlot,
                                        kKabGlobalRangeNarrow, kKabGlobalRangeWide, kKabGlobalPlot,
                                        3,
                                        {GlobalBox::OutputGains, GlobalBox::InputEq, GlobalBox::OutputEq},
                                        {kKabGlobalIncludeOutputGains, kKabGlobalIncludeInputEq,
                                         kKabGlobalIncludeOutputEq},
                                        {"Include Ouput Gains", "Include Input EQ", "Include Output EQ"},
                                        true, true, GlobalLegend::None, false, false, false, true,
                                        wxSize(880, 450), &AmplifierBlocks, &AmplifierChannels, nullptr};

GlobalGraphicPlot::GlobalGraphicPlot(wxWindow* parent, const GlobalPlotTraits& traits, CDeviceNode* node,
                                     CDeviceData* data, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : m_traits(&traits), m_node(node), m_data(data) {
    // The channel count must be known before m_curves is sized and before CreateControls makes one
    // legend entry per channel.
    if (data) m_channels = traits.channels(*data);
    if (node) {
        // The node stores these choices as numbers, where anything but 0 means wide or included.
        // They are read before the controls exist so that the first ApplyOptions can show them.
        const NodeGraphSettings& g = node->GetGraphSettings();
        m_wide = g.magnitudeRange != 0;
        m_flags.inputEq = g.inputEqs != 0;
        m_flags.outputEq = g.outputEqs != 0;
        m_flags.outputGains = g.outputGains != 0;
    }
    // One slot per output when all are drawn together, otherwise a single slot that is refilled
    // for the selected channel.
    m_curves.resize(traits.allOutputs ? size_t(m_channels) : 1);
    if (!Create(parent, id, pos, size, style, "panel")) return;
    CreateControls();
    if (parent) CentreOnParent(wxBOTH);
}

bool GlobalGraphicPlot::Factory() const { return IsFactoryLevelOrAbove(PanelEnv().Options()); }

const DrawnCaptions::Caption* GlobalGraphicPlot::GetLegend(int output) const {
    // Null means either an index with no legend entry, such as output 2 where the legend has two
    // entries, or an entry whose cell is not among the captions. The cell pointer is what links
    // m_legend to the drawn text.
    if (output < 0 || output >= int(m_legend.size())) return nullptr;
    for (const DrawnCaptions::Caption& c : m_legendText.Captions())
        if (c.cell == m_legend[size_t(output)]) return &c;
    return nullptr;
}

void GlobalGraphicPlot::CreateControls() {
    const GlobalPlotTraits& t = *m_traits;
    SetBackgroundColour(Wx(PanelEnv().GraphColour(0)));
    SetForegroundColour(Wx(PanelEnv().GraphColour(1)));
    // The legend is drawn by the panel, in bold.
    m_legendText.SetFont(GetFont().Bold());
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* options = new wxGridBagSizer(t.gridCells ? 0 : 2, t.gridCells ? 0 : 4);
    // The two range radios with their captions, each in its cell.
    const int ids[2] = {t.narrowId, t.wideId};
    const char* captions[2] = {"+20dB/-20dB", "+20dB/-60dB"};
    for (int n = 0; n < 2; ++n) {
        // wxRB_GROUP on the first button starts the group and the second joins it, so choosing one
        // clears the other.
        m_range[n] = new zwxRadioButton(this, ids[n], captions[n], n == 0 ? wxRB_GROUP : 0);
        // Read by what they choose, as the response plots' range radios, though no caption shows.
        zwxaccess::NameInGroup(m_range[n], "Magnitude Range", captions[n]);
        options->Add(m_range[n], wxGBPosition(0, n), wxDefaultSpan,
                     wxALIGN_CENTER_VERTICAL | (t.gridCells ? wxALL : wxRIGHT), t.gridCells ? 3 : 12);
    }
    m_range[0]->SetValue(true);
    main->Add(options, 0, t.gridCells ? wxALIGN_CENTER_HORIZONTAL : wxLEFT | wxTOP, t.gridCells ? 0 : 4);
    m_plot = new zwxGraphicPlot(this, t.plotId, wxDefaultPosition, t.plotSize, wxNO_BORDER);
    // Gives the chart a role and a name for accessibility, since the plot carries no caption of
    // its own.
    zwxaccess::Describe(m_plot, [] {
        native::AccessState s;
        s.role = native::AccessRole::Chart;
        s.name = "Frequency response";
        return s;
    });
    main->Add(m_plot, 1, wxEXPAND | wxALL | wxFIXED_MINSIZE, 2);
    // The captions start empty and get their text from UpdateOutputNames, called by ApplyOptions
    // below. Entry k takes the colour that SumAndPlotCurves gives to total k, which is how a
    // reader matches name and curve.
    if (t.legend == GlobalLegend::Names) {
        auto* legends = new wxFlexGridSizer(6, 4, 24);
        for (int k = 0; k < m_channels; ++k)
            m_legend.push_back(m_legendText.Add(legends, wxString(), Wx(OutputCurveColours[k])));
        main->Add(legends, 0, wxLEFT | wxTOP, 6);
    } else if (t.legend == GlobalLegend::Speaker) {
        auto* legends = new wxBoxSizer(wxHORIZONTAL);
        // Both entries are made even for a single channel, because ApplyOptions addresses
        // m_legend[0] and m_legend[1] without checking the size.
        for (int k = 0; k < 2; ++k)
            m_legend.push_back(m_legendText.Add(legends, k == 0 ? "Output Low" : "Output High",
                                                Wx(OutputCurveColours[k]), wxRIGHT, 24));
        main->Add(legends, 0, wxLEFT | wxTOP, 6);
    }
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < t.boxCount; ++i) {
        m_boxes[i] = new zwxCheckBox(this, t.boxIds[i], t.boxCaptions[i]);
        m_boxes[i]->SetForegroundColour(GetForegroundColour());
        boxes->Add(m_boxes[i], 0, wxALIGN_CENTER_VERTICAL | (t.gridCells ? wxALL : wxRIGHT), t.gridCells ? 5 : 16);
        if (i == 0 && t.spacerAfterFirstBox) boxes->Add(20, 5);
    }
    main->Add(boxes, 0, t.gridCells ? int(wxALIGN_CENTER_HORIZONTAL) : int(wxALL), t.gridCells ? 0 : 6);
    SetSizer(main);
    // The captions are painted on the panel itself, so a change of their text needs a Refresh of
    // the panel to show.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        m_legendText.Paint(dc);
    });
    Bind(wxEVT_RADIOBUTTON, &GlobalGraphicPlot::OnRange, this, t.narrowId);
    Bind(wxEVT_RADIOBUTTON, &GlobalGraphicPlot::OnRange, this, t.wideId);
    for (int i = 0; i < t.boxCount; ++i) Bind(wxEVT_CHECKBOX, &GlobalGraphicPlot::OnBox, this, t.boxIds[i]);
    // All controls exist by now, which these calls rely on. Axes and options clear the plot, the
    // sections are computed next, and the curves are added last.
    SetupAxes();
    ApplyOptions();
    ComputeAllCurves();
    SumAndPlotCurves();
}

void GlobalGraphicPlot::SetupAxes() {
    RgbColour colours[kGraphColours];
    // The whole palette goes to the plot core. Entries 0 and 1 are also the background and
    // foreground, as for the panel itself.
    for (int i = 0; i < kGraphColours; ++i) colours[i] = PanelEnv().GraphColour(i);
    SetupPlot(m_plot->Core(), *m_traits->plot, m_wide, 0, colours);
    m_plot->SetBackgroundColour(Wx(colours[0]));
    m_plot->SetForegroundColour(Wx(colours[1]));
    m_plot->SetLabelFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    // Leaves the plot without curves, so each caller goes on to SumAndPlotCurves.
    m_plot->ClearAll();
}

void GlobalGraphicPlot::UpdateOutputNames() {
    // Returns early for families without a name function, whose legends are fixed or absent.
    if (!m_plot || !m_data || !m_traits->name) return;
    for (size_t k = 0; k < m_legend.size(); ++k) m_legendText.SetText(m_legend[k], m_traits->name(*m_data, int(k)));
    // New names can differ in width, so the cells are laid out again before the captions are
    // repainted.
    Layout();
    Refresh();
}

void GlobalGraphicPlot::ApplyOptions() {
    if (!m_plot) return;
    const GlobalPlotTraits& t = *m_traits;
    m_range[m_wide ? 1 : 0]->SetValue(true);
    // Under the speaker rule the boxes appear only at factory level or above; other families show
    // them at every level. Hidden boxes still receive their values below.
    const bool boxes = !t.speakerRule || Factory();
    for (int i = 0; i < t.boxCount; ++i) {
        const GlobalBox kind = t.boxes[i];
        m_boxes[i]->Show(boxes);
        // Any kind other than the two EQs is taken as the output gains, so a new GlobalBox value
        // would need its own case here.
        m_boxes[i]->SetValue(kind == GlobalBox::InputEq    ? m_flags.inputEq
                             : kind == GlobalBox::OutputEq ? m_flags.outputEq
                                                           : m_flags.outputGains);
    }
    // Without the boxes one caption stands for the whole loudspeaker. With them, the second
    // caption shows only if there is a second channel: one channel at factory level leaves just
    // "Output Low".
    if (t.legend == GlobalLegend::Speaker) {
        m_legendText.SetText(m_legend[0], boxes ? "Output Low" : "GLobal Output");
        m_legend[1]->Show(boxes && m_channels > 1);
    }
    UpdateOutputNames();
    Layout();
    m_plot->ClearAll();
}

void GlobalGraphicPlot::ComputeAllCurves() {
    // Sections depend on the blocks and the sample rate, not on the range or the boxes. That is
    // why OnRange and OnBox skip this step, and why it must run again when filter data changes.
    if (!m_plot || !m_data) return;
    const int32_t fs = m_traits->plot->sampleRate;
    // For a single drawn channel the result always goes into slot 0, whatever m_channel is.
    if (m_traits->allOutputs)
        for (int k = 0; k < m_channels; ++k) ComputeChannelSections(m_traits->blocks(*m_data, k), fs, m_curves[k]);
    else
        ComputeChannelSections(m_traits->blocks(*m_data, m_channel), fs, m_curves[0]);
}

// Only what the family offers a box for counts; the node may hold other flags.
GlobalFlags GlobalGraphicPlot::Included() const {
    // Flags without a box keep their GlobalFlags default. On the processor row, a stored input EQ
    // setting of 1 sets m_flags.inputEq, but the loop visits only gains and output EQ and never
    // copies it.
    GlobalFlags f;
    for (int i = 0; i < m_traits->boxCount; ++i) {
        switch (m_traits->boxes[i]) {
            case GlobalBox::InputEq: f.inputEq = m_flags.inputEq; break;
            case GlobalBox::OutputEq: f.outputEq = m_flags.outputEq; break;
            case GlobalBox::OutputGains: f.outputGains = m_flags.outputGains; break;
        }
    }
    return f;
}

void GlobalGraphicPlot::SumAndPlotCurves() {
    if (!m_plot) return;
    const GlobalPlotTraits& t = *m_traits;
    // Emptied before the data check, so without device data the plot ends up with no curves.
    m_totals.clear();
    if (m_data) {
        const int32_t fs = t.plot->sampleRate;
        // The speaker rule needs the curves of all channels at once to form its totals, with the
        // factory level as one input. The other families get one independent total per entry of
        // m_curves.
        if (t.speakerRule) {
            std::vector<ChannelCurves> curves;
            for (const ChannelSections& c : m_curves) curves.push_back(EvaluateChannel(c, fs));
            m_totals = SpeakerTotals(curves.data(), Factory(), m_channels, Included());
        } else {
            for (const ChannelSections& c : m_curves) m_totals.push_back(ChannelTotal(EvaluateChannel(c, fs), Included(), fs));
        }
    }
    m_plot->ClearMagnitudeCurves();
    m_plot->ClearPhaseCurves();
    const int n = int(m_totals.size());
    for (int i = 0; i < n; ++i) {
        // Reverses the order of adding, not the numbering: with 3 totals k runs 2, 1, 0, so output
        // 0 is added last. Colour and data both use k, so each curve still matches its legend
        // entry.
        const int k = t.lastFirst ? n - 1 - i : i;
        m_plot->AddMagnitudeCurve(m_totals[size_t(k)], OutputCurveColours[k], 2, 1);
    }
}

void GlobalGraphicPlot::SelectChannel(int channel) {
    // Valid channels run from 0 to m_channels - 1; anything else leaves the current choice and the
    // plot as they are.
    if (!m_plot || !m_data || channel < 0 || channel >= m_channels) return;
    m_channel = channel;
    SetupAxes();
    ApplyOptions();
    ComputeAllCurves();
    SumAndPlotCurves();
}

void GlobalGraphicPlot::OnRange(wxCommandEvent& e) {
    // Both radios share this handler, so the id of the sender tells which range was chosen.
    m_wide = e.GetId() == m_traits->wideId;
    if (m_node) {
        // Reads the full settings, changes one member and writes them back, so the box choices
        // stored beside it survive.
        NodeGraphSettings g = m_node->GetGraphSettings();
        g.magnitudeRange = m_wide ? 1 : 0;
        m_node->SetGraphSettings(g);
    }
    // A new range needs new axes, which empties the plot; the totals are then summed again from
    // the sections already held.
    SetupAxes();
    ApplyOptions();
    SumAndPlotCurves();
}

void GlobalGraphicPlot::OnBox(wxCommandEvent& e) {
    const bool on = e.IsChecked();
    // Without a node a default object stands in, so the switch below can set both copies; it is
    // then dropped and the choice lives only in m_flags.
    NodeGraphSettings g = m_node ? m_node->GetGraphSettings() : NodeGraphSettings();
    for (int i = 0; i < m_traits->boxCount; ++i) {
        // Box ids are matched within the row's own list, and the kind at the same index names the
        // flag to change.
        if (m_traits->boxIds[i] != e.GetId()) continue;
        switch (m_traits->boxes[i]) {
            case GlobalBox::InputEq: m_flags.inputEq = on; g.inputEqs = on; break;
            case GlobalBox::OutputEq: m_flags.outputEq = on; g.outputEqs = on; break;
            case GlobalBox::OutputGains: m_flags.outputGains = on; g.outputGains = on; break;
        }
    }
    if (m_node) m_node->SetGraphSettings(g);
    SumAndPlotCurves();
    // Where the row asks for it, the event travels on to the parent, which by then finds the
    // settings stored and the curves redrawn.
    if (m_traits->boxesPassOn) e.Skip();
}

// Each family's class gets just a constructor that fixes its data type together with its traits
// row. This is what makes the downcasts in the row's functions valid, so the Data and Traits
// arguments have to belong to the same family.
#define ZENDAL_GLOBAL_PLOT_IMPL(Name, Data, Traits)                                                       \
    Name::Name(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id, const wxPoint& pos,        \
               const wxSize& size, long style)                                                            \
        : GlobalGraphicPlot(parent, Traits, node, data, id, pos, size, style) {}
ZENDAL_GLOBAL_PLOT_IMPL(VornGlobalGraphicPlot, CVornDeviceData, kSpeakerGlobal)
ZENDAL_GLOBAL_PLOT_IMPL(TqGlobalGraphicPlot, CTqDeviceData, kProcessorGlobal)
ZENDAL_GLOBAL_PLOT_IMPL(KabGlobalGraphicPlot, CKabdspDeviceData, kAmplifierGlobal)
#undef ZENDAL_GLOBAL_PLOT_IMPL
