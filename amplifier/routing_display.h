// SPDX-License-Identifier: MIT
// The small picture of how one channel pair is wired: straight paths in stereo, crossing paths
// through a junction in parallel, both inputs to the upper output in bridge. It only displays;
// mode and geometry are read again only by UpdateRouting.
#pragma once
#include <wx/panel.h>
#include "amplifier/core/ctrlview.h"
#include "widgets/own_look.h"

class CDeviceNode;

// It only shows: no Tab stop.
class Kab77x0DisplayRouting : public ShownOnlyLook<wxPanel> {
public:
    Kab77x0DisplayRouting(wxWindow* parent, CDeviceNode& node, wxWindowID id, const wxPoint& pos,
                          const wxSize& size, long style, int pair);

    int pair;   // 0 channels 1-2, 1 channels 3-4

    void UpdateRouting();
    void ApplyColours();

    const kabcore::RoutingPicture& Picture() const { return m_picture; }
    // Paints the picture as it looks now (the paint handler draws through this).
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);

    CDeviceNode& m_node;
    kabcore::RoutingPicture m_picture{};
};
