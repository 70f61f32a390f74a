// SPDX-License-Identifier: MIT
// The overall response of a unit: per output, or for one selected channel, the sum of the
// crossover filters with what the user includes (output EQ, output gain, input EQ), on a plot
// with the magnitude range choice. Range and boxes live in the node, so that every later plot of
// the device starts from them. One implementation; the families' plots are thin names.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "panels/core/graphcore.h"
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"

class CDeviceData;
class CDeviceNode;
class CKabdspDeviceData;
class CTqDeviceData;
class CVornDeviceData;
class zwxCheckBox;
class zwxRadioButton;
class zwxGraphicPlot;

// The loudspeaker's ids.
enum GlobalPlotId {
    kGlobalPlot = 30050,
    kGlobalRangeNarrow = 30051,
    kGlobalRangeWide = 30052,
    kGlobalIncludeInputEq = 30054,
    kGlobalIncludeOutputGains = 30055,
    kGlobalIncludeOutputEq = 30056,
};
enum TqGlobalPlotId {
    kTqGlobalRangeNarrow = 10130,
    kTqGlobalRangeWide = 10131,
    kTqGlobalPlot = 10132,
    kTqGlobalIncludeOutputGains = 10134,
    kTqGlobalIncludeOutputEq = 10135,
};
enum KabGlobalPlotId {
    kKabGlobalRangeNarrow = 10508,
    kKabGlobalRangeWide = 10509,
    kKabGlobalPlot = 10510,
    kKabGlobalIncludeOutputGains = 10511,
    kKabGlobalIncludeInputEq = 10570,
    kKabGlobalIncludeOutputEq = 10512,
};

enum class GlobalBox { InputEq, OutputGains, OutputEq };
enum class GlobalLegend {
    None,
    Names,    // the outputs' names in their colours
    Speaker,  // "Output Low" and "Output High", or one "GLobal Output" below factory level
};

struct GlobalPlotTraits {
    const graphcore::PlotTraits* plot;  // axis end and sample rate
    int narrowId, wideId, plotId;
    int boxCount;
    GlobalBox boxes[3];
    int boxIds[3];
    const char* boxCaptions[3];
    bool spacerAfterFirstBox;
    bool boxesPassOn;  // a box's event goes on to the parent; the range radios' stop here
    GlobalLegend legend;
    bool allOutputs;   // every output, else the selected channel
    bool lastFirst;    // the last output drawn first, so that output 1 lies on top
    bool speakerRule;  // below factory level one curve and no boxes
    bool gridCells;    // range radios in centred cells with 3-pixel borders
    wxSize plotSize;
    graphcore::ChannelBlocks (*blocks)(CDeviceData& data, int channel);
    int (*channels)(const CDeviceData& data);
    wxString (*name)(const CDeviceData& data, int output);  // null without names
};
extern const GlobalPlotTraits kSpeakerGlobal;
extern const GlobalPlotTraits kProcessorGlobal;
extern const GlobalPlotTraits kAmplifierGlobal;

class GlobalGraphicPlot : public OwnLook<wxPanel> {
public:
    GlobalGraphicPlot() = default;
    // Without node or data the plot stays empty and touches nothing.
    GlobalGraphicPlot(wxWindow* parent, const GlobalPlotTraits& traits, CDeviceNode* node, CDeviceData* data,
                      wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void ApplyOptions();
    void ComputeAllCurves();
    // Re-sums the stored curves; nothing is recomputed.
    void SumAndPlotCurves();
    // A channel outside the data's is ignored.
    void SelectChannel(int channel);
    void UpdateOutputNames();

    int Channel() const { return m_channel; }
    zwxGraphicPlot* GetPlot() const { return m_plot; }
    // By output (every output), or the selected channel's alone.
    const std::vector<zwxPointList>& Totals() const { return m_totals; }
    // An output's drawn legend (its text and colour); null past the last.
    const DrawnCaptions::Caption* GetLegend(int output) const;

private:
    void CreateControls();
    void SetupAxes();
    bool Factory() const;
    graphcore::GlobalFlags Included() const;
    void OnRange(wxCommandEvent& e);
    void OnBox(wxCommandEvent& e);

    const GlobalPlotTraits* m_traits = nullptr;
    CDeviceNode* m_node = nullptr;
    CDeviceData* m_data = nullptr;
    int m_channels = 1;
    int m_channel = 0;
    bool m_wide = false;
    graphcore::GlobalFlags m_flags;
    std::vector<graphcore::ChannelSections> m_curves;  // evaluated when summed
    std::vector<zwxPointList> m_totals;
    zwxGraphicPlot* m_plot = nullptr;
    zwxRadioButton* m_range[2] = {};
    DrawnCaptions m_legendText{this};
    std::vector<wxSizerItem*> m_legend;
    zwxCheckBox* m_boxes[3] = {};
};

#define ZENDAL_GLOBAL_PLOT(Name, Data)                                                                    \
    class Name : public GlobalGraphicPlot {                                                               \
    public:                                                                                               \
        Name() = default;                                                                                 \
        Name(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id = wxID_ANY,                   \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600), long style = 0);  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                    \
    };
ZENDAL_GLOBAL_PLOT(VornGlobalGraphicPlot, CVornDeviceData)
ZENDAL_GLOBAL_PLOT(TqGlobalGraphicPlot, CTqDeviceData)
ZENDAL_GLOBAL_PLOT(KabGlobalGraphicPlot, CKabdspDeviceData)
#undef ZENDAL_GLOBAL_PLOT
