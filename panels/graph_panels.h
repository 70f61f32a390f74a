// SPDX-License-Identifier: MIT
// Response graphs of one equaliser block: the plot with its option row (magnitude range,
// phase plot) and the EQ graph panel that feeds it band curves, totals and handles and passes
// the plot's mouse events on to the band editors. One implementation for every family; the
// named classes are thin names over it.
#pragma once
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include "panels/core/graphcore.h"
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"

class CDynamicEq;
class CStaticEq;
class CXover;
class zwxRadioButton;
class zwxGraphicPlot;

// Sent synchronously to the owner when an option of a response plot changes.
wxDECLARE_EVENT(EVT_GRAPHIC_PLOT_CHANGED, wxCommandEvent);

// The loudspeaker's option radio ids; other families take theirs from their plot traits.
enum ResponsePlotId { kPlotRangeNarrow = 10101, kPlotRangeWide, kPlotPhaseNone, kPlotPhaseSelected, kPlotPhaseAll };

class ResponsePlotPanel : public OwnLook<wxPanel> {
public:
    ResponsePlotPanel() = default;
    ResponsePlotPanel(wxWindow* parent, const graphcore::PlotTraits& traits, wxWindowID id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 300), long style = 0);

    const graphcore::PlotTraits& Family() const { return *m_traits; }
    // The window id of option radio r (graphcore::PlotRadio).
    int RadioId(int r) const { return m_traits->firstRadioId + r; }

    zwxGraphicPlot* GetPlot() const { return m_plot; }
    // The option captions, drawn by the panel.
    const DrawnCaptions& Captions() const { return m_captions; }
    bool IsWideRange() const { return m_wide; }
    int PhaseMode() const { return m_phase; }

    void SetPlotDragControls(const std::vector<zwxFilterDragControl>& handles);
    void SetFilterDragControl(int index, const zwxFilterDragControl& handle);
    void SetTotalMagnitudeCurve(zwxPointList curve);
    void SetTotalPhaseCurve(zwxPointList curve);
    const zwxPointList& TotalMagnitudeCurve() const;
    void ClearMagnitudeCurves();
    void ClearPhaseCurves();
    void AddMagnitudeCurve(const zwxPointList& curve, RgbColour colour, int width, int style);
    void AddPhaseCurve(const zwxPointList& curve, RgbColour colour, int width, int style);

private:
    void CreateControls();
    void ApplyOptions();
    void SetupAxes();
    void NotifyChanged();
    void OnRadio(wxCommandEvent& e);

    const graphcore::PlotTraits* m_traits = &graphcore::kSpeakerPlot;
    bool m_wide = false;
    int m_phase = 0;
    zwxGraphicPlot* m_plot = nullptr;
    std::vector<zwxRadioButton*> m_range;  // the magnitude range's radios
    std::vector<zwxRadioButton*> m_phases;  // the phase plot's
    DrawnCaptions m_captions{this};

    wxDECLARE_DYNAMIC_CLASS(ResponsePlotPanel);
};

class EqGraphPanel : public OwnLook<wxPanel> {
public:
    enum CurveKind { kBand = 0, kXover = 2 };

    ResponsePlotPanel* GetGraph() const { return m_graph; }
    const graphcore::EqGraphTraits& Traits() const { return m_traits; }

    // Slots: the bands first, then the crossover filters. A slot's editor takes the plot's
    // selections and drags with the index of what they reach; a panel of rows is the editor of
    // each of its rows' slots.
    void SetEditor(int slot, wxWindow* editor);
    void SetBandEditor(int band, wxWindow* editor) { SetEditor(band, editor); }
    void SetEqBandEditor(int band, wxWindow* editor) { SetEditor(band, editor); }
    void SetXoverEditor(int filter, wxWindow* editor) {
        if (filter >= 0 && filter < m_traits.xoverFilters) SetEditor(m_traits.bands + filter, editor);
    }

    // One band (kind kBand) or crossover filter (kXover) recomputed, 256 everything; the totals
    // re-summed and the edited curve drawn alone.
    void UpdateCurves(int index, int kind);
    void UpdateBandCurves(int band) { UpdateCurves(band, kBand); }

    // Rebinds to another channel's blocks and recomputes everything; an output graph keeps the
    // colours of the output it was built for.
    void SetData(CDynamicEq* block);
    void SetData(CStaticEq* block);
    void SetData(CStaticEq* eq, CXover* xover);

    // The stored (unforced) curve of a slot, as last computed, and the totals.
    zwxPointList SlotMagnitude(int slot) const;
    const zwxPointList& TotalMagnitude() const;

protected:
    EqGraphPanel(const graphcore::EqGraphTraits& traits, const graphcore::PlotTraits& plot)
        : m_traits(traits), m_plotTraits(plot) {}
    // output: the output or channel index whose crossover colours the graph takes.
    bool Build(wxWindow* parent, CDynamicEq* dyn, CStaticEq* eq, CXover* xover, int output, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void Rebind(CDynamicEq* dyn, CStaticEq* eq, CXover* xover);
    bool ComputeBand(int band, bool force, zwxSections& sections) const;
    void ComputeXover(int filter);
    zwxFilterDragControl HandleOf(int slot) const;
    void BuildHandles();
    void Forward(const wxCommandEvent& e, const std::vector<graphcore::Forward>& targets);
    void OnPlotDrag(wxCommandEvent& e);
    void OnPlotSelect(wxCommandEvent& e);
    void OnPlotChanged(wxCommandEvent& e);

    const graphcore::EqGraphTraits& m_traits;
    const graphcore::PlotTraits& m_plotTraits;
    CDynamicEq* m_dyn = nullptr;
    CStaticEq* m_eq = nullptr;
    CXover* m_xover = nullptr;
    int m_output = 0;
    ResponsePlotPanel* m_graph = nullptr;
    std::vector<wxWindow*> m_editors;
    // Each slot's curve kept as its biquads: a graph holds many bands, each curve 7 KB of points.
    std::vector<zwxSections> m_sections;
};

// The named plots and graphs of each family.
#define ZENDAL_NAMED_PLOT(Name, Traits)                                                                    \
    class Name : public ResponsePlotPanel {                                                                \
    public:                                                                                                \
        Name() = default;                                                                                  \
        Name(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,                      \
             const wxSize& size = wxSize(900, 300), long style = 0)                                        \
            : ResponsePlotPanel(parent, Traits, id, pos, size, style) {}                                   \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    };
ZENDAL_NAMED_PLOT(VornGraphicPlot, graphcore::kSpeakerPlot)
ZENDAL_NAMED_PLOT(TqGraphicPlot, graphcore::kProcessorPlot)
ZENDAL_NAMED_PLOT(KabGraphicPlot, graphcore::kAmplifierPlot)
#undef ZENDAL_NAMED_PLOT

#define ZENDAL_NAMED_BAND_GRAPH(Name, Block)                                                               \
    class Name : public EqGraphPanel {                                                                     \
    public:                                                                                                \
        Name();                                                                                            \
        Name(wxWindow* parent, Block* block, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, \
             const wxSize& size = wxSize(900, 300), long style = wxTAB_TRAVERSAL | wxNO_BORDER);           \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    };
ZENDAL_NAMED_BAND_GRAPH(VornDynEqGraphPanel, CDynamicEq)
ZENDAL_NAMED_BAND_GRAPH(VornInEqGraphPanel, CStaticEq)
ZENDAL_NAMED_BAND_GRAPH(TqDynEqGraphPanel, CDynamicEq)
ZENDAL_NAMED_BAND_GRAPH(TqInEqGraphPanel, CStaticEq)
ZENDAL_NAMED_BAND_GRAPH(KabDynEqGraphPanel, CDynamicEq)
ZENDAL_NAMED_BAND_GRAPH(KabInEqGraphPanel, CStaticEq)
#undef ZENDAL_NAMED_BAND_GRAPH

// output: 0-based output (loudspeaker 0-1, processor 0-5) or channel (amplifier 0-3).
#define ZENDAL_NAMED_OUT_GRAPH(Name)                                                                       \
    class Name : public EqGraphPanel {                                                                     \
    public:                                                                                                \
        Name();                                                                                            \
        Name(wxWindow* parent, CStaticEq* eq, CXover* xover, int output, wxWindowID id = wxID_ANY,         \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 300),                \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    };
ZENDAL_NAMED_OUT_GRAPH(VornOutEqGraphPanel)
ZENDAL_NAMED_OUT_GRAPH(TqOutEqGraphPanel)
ZENDAL_NAMED_OUT_GRAPH(KabOutEqGraphPanel)
#undef ZENDAL_NAMED_OUT_GRAPH

class CGeq28;

// The 28-band graphic equaliser of a processor input: its total (drawn even while bypassed) and
// the marked band's own curve in grey; no handles, no editors.
class TqGeqGraphPanel : public OwnLook<wxPanel> {
public:
    TqGeqGraphPanel() = default;
    TqGeqGraphPanel(wxWindow* parent, CGeq28* block, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(900, 300), long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // The total recomputed; band -1 no band curve.
    void UpdateCurves(int band);
    // The band curve alone; the total stays.
    void SelectBand(int band);

    ResponsePlotPanel* GetGraph() const { return m_graph; }
    int SelectedBand() const { return m_band; }
    const zwxPointList& TotalMagnitude() const { return m_graph->TotalMagnitudeCurve(); }

private:
    CGeq28* m_block = nullptr;
    ResponsePlotPanel* m_graph = nullptr;
    int m_band = -1;

    wxDECLARE_DYNAMIC_CLASS(TqGeqGraphPanel);
};
