// SPDX-License-Identifier: MIT
// What the inner plot of a response graph sends up when the mouse selects or drags a handle,
// and the plot's state, for the tests of the graphs and the pages that host them.
#pragma once
#include <wx/event.h>
#include "panels/graph_panels.h"
#include "widgets/graphicplot.h"

inline void SendPlotEvent(EqGraphPanel* graph, bool drag, int index, const wxString& keyword = wxString(),
                          long value = 0) {
    wxCommandEvent e(drag ? zwxEVT_PLOT_DRAG : zwxEVT_PLOT_SELECT, wxID_ANY);
    e.SetInt(index);
    e.SetString(keyword);
    e.SetExtraLong(value);
    graph->GetGraph()->GetPlot()->GetEventHandler()->ProcessEvent(e);
}

inline zwxPlotCore& PlotCoreOf(EqGraphPanel* graph) { return graph->GetGraph()->GetPlot()->Core(); }
