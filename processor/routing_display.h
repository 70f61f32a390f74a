// SPDX-License-Identifier: MIT
// The small routing picture of a processor's control panel: three buses, the inputs feeding
// them and, per output, the bus it is fed from. It only displays. One class for both models;
// the geometry is tqcore::PictureOf's, computed again only by UpdateRouting.
#pragma once
#include <wx/panel.h>
#include "processor/core/ctrlview.h"
#include "widgets/own_look.h"

class CDeviceNode;

class ProcessorRoutingDisplay : public ShownOnlyLook<wxPanel> {
public:
    ProcessorRoutingDisplay(wxWindow* parent, CDeviceNode& node, const tqcore::PanelTraits& traits,
                            wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);

    // Takes the routing (and the input source) from the device data and recomputes the picture
    // from the current client size.
    void UpdateRouting();
    void ApplyColours();

    const tqcore::RoutingPicture& Picture() const { return m_picture; }
    // Paints the picture as it looks now (the paint handler draws through this).
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);

    CDeviceNode& m_node;
    const tqcore::PanelTraits& m_traits;
    tqcore::RoutingPicture m_picture{};
};

class TQ51DisplayRouting : public ProcessorRoutingDisplay {
public:
    using ProcessorRoutingDisplay::ProcessorRoutingDisplay;
};
class TQ53DisplayRouting : public ProcessorRoutingDisplay {
public:
    using ProcessorRoutingDisplay::ProcessorRoutingDisplay;
};
