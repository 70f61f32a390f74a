// SPDX-License-Identifier: MIT
// The Setup page's parts of a processor: the "Routing configuration" box and the signal-path
// picture. One class each for both models; the twins differ by a traits row.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include "panels/blockpanel.h"
#include "panels/channel_names.h"
#include "processor/core/layoutcore.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"

class CTqDeviceData;

struct TqSetupTraits {
    int type;
    int outputs;
    int outputIds[6];
    int inputSourceId;  // 0: no input-source row
    int border;
    const wxEventTypeTag<wxCommandEvent>* routingChanged;
};
const TqSetupTraits& TqSetupTraitsOf(int type);
// The processors' channel-name rows, names and event.
const ChannelNameTraits& TqChannelNameTraits();
// A read-only selector's items, and a rights outcome on it (a hidden one keeps its state).
wxArrayString SelectorItems(const std::vector<wxString>& items);
void ShowSelector(wxWindow* w, tqcore::SelectorAccess a);

class TqRoutingPanel : public BlockPanel {
public:
    TqRoutingPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, const TqSetupTraits& traits,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(100, 100),
                   long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    void UpdateControls();
    void ApplyAccessRights();

    zwxComboBox* OutputSelector(int output) const { return m_outputs[size_t(output)]; }
    zwxComboBox* InputSourceSelector() const { return m_inputSource; }

private:
    void CreateControls();
    void PostRoutingChanged();
    void OnPaint(wxPaintEvent& e);

    const TqSetupTraits& m_traits;
    CTqDeviceData* m_data = nullptr;
    wxBoxSizer* m_column = nullptr;
    zwxComboBox* m_inputSource = nullptr;
    std::vector<zwxComboBox*> m_outputs;
};

// The signal path; it only shows (no Tab stop).
class TqSignalPath : public ShownOnlyLook<wxPanel> {
public:
    TqSignalPath(wxWindow* parent, CDeviceNode* node, const TqSetupTraits& traits, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(880, 300),
                 long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // Takes the routing from the device data and lays the picture out on the current size.
    void UpdateRouting();
    void ApplyColours();
    const tqcore::SignalPathGeometry& Geometry() const { return m_geometry; }
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& e);

    CDeviceNode* m_node;
    const TqSetupTraits& m_traits;
    wxBitmap m_inputChain, m_outputChain;
    tqcore::SignalPathGeometry m_geometry;
};

// The names the Setup page and the class factory know them by.
class Tq51RoutingPanel : public TqRoutingPanel {
public:
    Tq51RoutingPanel(wxWindow* parent, CDeviceNode* node) : TqRoutingPanel(parent, wxID_ANY, node, TqSetupTraitsOf(64)) {}
};
class Tq53RoutingPanel : public TqRoutingPanel {
public:
    Tq53RoutingPanel(wxWindow* parent, CDeviceNode* node) : TqRoutingPanel(parent, wxID_ANY, node, TqSetupTraitsOf(65)) {}
};
class TQ51LayoutWithRouting : public TqSignalPath {
public:
    TQ51LayoutWithRouting(wxWindow* parent, CDeviceNode* node) : TqSignalPath(parent, node, TqSetupTraitsOf(64)) {}
};
class TQ53LayoutWithRouting : public TqSignalPath {
public:
    TQ53LayoutWithRouting(wxWindow* parent, CDeviceNode* node) : TqSignalPath(parent, node, TqSetupTraitsOf(65)) {}
};
class TqChannelName : public ChannelNamesPanel {
public:
    TqChannelName(wxWindow* parent, CDeviceNode* node, int32_t access)
        : ChannelNamesPanel(parent, wxID_ANY, node, access, TqChannelNameTraits()) {}
};
