// Response graphs of one equaliser block: the plot with its option row (magnitude range,
// phase plot) and the EQ graph panel that feeds it band curves, totals and handles and passes
// the plot's mouse events on to the band editors. One implementation for every family; the
// named classes are thin names over it.
#pragma once
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include "panels/core/graphcore.h"

class CDynamicEq;
class CStaticEq;
class CXover;
class wxRadioButton;
class zwxGraphicPlot;

// Sent synchronously to the owner when an option of a response plot changes.
wxDECLARE_EVENT(EVT_GRAPHIC_PLOT_CHANGED, wxCommandEvent);

enum ResponsePlotId { kPlotRangeNarrow = 10101, kPlotRangeWide, kPlotPhaseNone, kPlotPhaseSelected, kPlotPhaseAll };

class ResponsePlotPanel : public wxPanel {
public:
    ResponsePlotPanel() = default;
    ResponsePlotPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(900, 300), long style = 0);

    zwxGraphicPlot* GetPlot() const { return m_plot; }
    bool IsWideRange() const { return m_wide; }
    int PhaseMode() const { return m_phase; }

    void SetPlotDragControls(const std::vector<zwxFilterDragControl>& handles);
    void SetFilterDragControl(int index, const zwxFilterDragControl& handle);
    void SetTotalMagnitudeCurve(const zwxPointList& curve);
    void SetTotalPhaseCurve(const zwxPointList& curve);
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

    bool m_wide = false;
    int m_phase = 0;
    zwxGraphicPlot* m_plot = nullptr;
    wxRadioButton* m_radios[5] = {};

    wxDECLARE_DYNAMIC_CLASS(ResponsePlotPanel);
};

class EqGraphPanel : public wxPanel {
public:
    enum CurveKind { kBand = 0, kXover = 2 };

    ResponsePlotPanel* GetGraph() const { return m_graph; }
    const graphcore::EqGraphTraits& Traits() const { return m_traits; }

    // Slots: the bands first, then the crossover filters.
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

    // The stored (unforced) curves of a slot, and the totals.
    const zwxPointList& SlotMagnitude(int slot) const { return m_magnitude[slot]; }
    const zwxPointList& TotalMagnitude() const { return m_totalMagnitude; }

protected:
    EqGraphPanel(const graphcore::EqGraphTraits& traits) : m_traits(traits) {}
    bool Build(wxWindow* parent, CDynamicEq* dyn, CStaticEq* eq, CXover* xover, int colourSet, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    bool ComputeBand(int band, bool force, zwxPointList& magnitude, zwxPointList& phase) const;
    void ComputeXover(int filter);
    zwxFilterDragControl HandleOf(int slot) const;
    void BuildHandles();
    void Forward(const wxCommandEvent& e, const std::vector<graphcore::Forward>& targets);
    void OnPlotDrag(wxCommandEvent& e);
    void OnPlotSelect(wxCommandEvent& e);
    void OnPlotChanged(wxCommandEvent& e);

    const graphcore::EqGraphTraits& m_traits;
    CDynamicEq* m_dyn = nullptr;
    CStaticEq* m_eq = nullptr;
    CXover* m_xover = nullptr;
    int m_colourSet = 0;
    ResponsePlotPanel* m_graph = nullptr;
    std::vector<wxWindow*> m_editors;
    std::vector<zwxPointList> m_magnitude, m_phase;
    zwxPointList m_totalMagnitude, m_totalPhase;
};

class VornGraphicPlot : public ResponsePlotPanel {
public:
    VornGraphicPlot() = default;
    VornGraphicPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(900, 300), long style = 0)
        : ResponsePlotPanel(parent, id, pos, size, style) {}
    wxDECLARE_DYNAMIC_CLASS(VornGraphicPlot);
};

class VornDynEqGraphPanel : public EqGraphPanel {
public:
    VornDynEqGraphPanel();
    VornDynEqGraphPanel(wxWindow* parent, CDynamicEq* block, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 300),
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(VornDynEqGraphPanel);
};

class VornInEqGraphPanel : public EqGraphPanel {
public:
    VornInEqGraphPanel();
    VornInEqGraphPanel(wxWindow* parent, CStaticEq* block, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 300),
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(VornInEqGraphPanel);
};

class VornOutEqGraphPanel : public EqGraphPanel {
public:
    VornOutEqGraphPanel();
    // colourSet: 0 for output 1, 1 for output 2.
    VornOutEqGraphPanel(wxWindow* parent, CStaticEq* eq, CXover* xover, int colourSet, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 300),
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(VornOutEqGraphPanel);
};
