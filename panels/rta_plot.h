// SPDX-License-Identifier: MIT
// The analyser's bar plot: one filled bar per band over a logarithmic frequency axis and a
// linear level axis, with frame, grid, tick marks and labels. Passive: its owner sets the
// members, hands it the bars and asks it to lay itself out again.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>
#include "panels/core/rtacore.h"
#include "curves/curvedata.h"
#include "widgets/own_look.h"

class wxDC;

// It only shows: no Tab stop.
class GraphRTAPlot : public ShownOnlyLook<wxPanel> {
public:
    // Written by the owner; Relayout() after changing ranges, ticks, labels, band mode or scales.
    int32_t bandMode = 2;
    bool showScales = false;
    double xMin = 10.0, xMax = 20000.0;
    std::vector<double> xTicks;
    wxArrayString xLabels;  // one per tick; an empty one draws nothing
    double yMin = 0.000001, yMax = 1.0;
    std::vector<double> yTicks;
    wxArrayString yLabels;
    wxString valueFormat;  // the owner's; not drawn
    wxColour gridColour{48, 112, 108};
    wxColour xAxisColour{82, 102, 173};
    wxColour xLabelColour{4, 175, 167};
    wxColour yAxisColour{82, 102, 173};
    wxColour yLabelColour{4, 175, 167};
    wxColour barOutlineColour{118, 252, 245};
    int32_t thinPenWidth = 1;
    int32_t barPenWidth = 2;
    wxFont font;

    GraphRTAPlot();
    GraphRTAPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(880, 480), long style = wxNO_BORDER);

    // Drawn again only when they differ from the bars shown.
    void SetBars(const std::vector<zwxGraphicData>& bars);
    const std::vector<zwxGraphicData>& Bars() const { return m_bars; }
    void Relayout();
    void ToPixels(double x, double y, int& px, int& py) const;
    void ClampPoint(double& x, double& y) const;

    const panelcore::RtaLayout& PlotLayout() const { return m_layout; }
    // Draws the whole plot as the paint handler does.
    void Render(wxDC& dc);

private:
    panelcore::RtaAxes Axes() const;
    panelcore::TextExtent Extent(const wxArrayString& labels) const;
    wxString LabelOf(const wxArrayString& labels, size_t i) const { return i < labels.size() ? labels[i] : wxString(); }
    void OnPaint(wxPaintEvent& ev);

    wxSize m_panelSize;
    panelcore::RtaLayout m_layout;
    std::vector<zwxGraphicData> m_bars;

    wxDECLARE_DYNAMIC_CLASS(GraphRTAPlot);
};
