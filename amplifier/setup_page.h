// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Setup page: the routing picture of the channel pairs, the general
// properties and the input and output channel names. One class each for both models, told apart
// by their pair count; the model names are thin.
#pragma once
#include <wx/bitmap.h>
#include "amplifier/core/layoutcore.h"
#include "amplifier/edit_dialog.h"
#include "panels/channel_names.h"
#include "widgets/own_look.h"

class KabGeneralPropertiesPanel;

// One side's names (0 inputs, 1 outputs): rows of the shared channel-name box.
const ChannelNameTraits& KabChannelNameTraits(int side);
class KabChannelName : public ChannelNamesPanel {
public:
    KabChannelName(wxWindow* parent, wxWindowID id, CDeviceNode* node, CKabdspDeviceData* data, int side,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(100, 100),
                   long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
};

// How the inputs reach the outputs in each pair's mode; it only shows (no Tab stop).
class AmpRoutingPicture : public ShownOnlyLook<wxPanel> {
public:
    // Takes the pair modes and lays the picture out on the current size.
    void UpdateRouting();
    void ApplyColours();
    const kabcore::RoutingDrawing& Drawing() const { return m_drawing; }
    void Render(wxDC& dc);

protected:
    explicit AmpRoutingPicture(int pairs) : m_pairs(pairs) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnPaint(wxPaintEvent& e);

    int m_pairs;
    CKabdspDeviceData* m_data = nullptr;
    wxBitmap m_inputChain, m_outputChain;
    kabcore::RoutingDrawing m_drawing;
};

ZENDAL_PAGE_NAME(Kab7710LayoutWithRouting, AmpRoutingPicture, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730LayoutWithRouting, AmpRoutingPicture, CKabdspDeviceData);

struct AmpSetupTraits {
    int pairs;
    const wxEventTypeTag<wxCommandEvent>* layoutChanged;
};

class AmpSetupPage : public AmpBlankPage {
public:
    // (id, page high byte, block kind, register) of a change; 256 for any.
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void ApplyColours();
    void OnFirmwareProgress();
    void OnFirmwareResult(int result);

    AmpRoutingPicture* Routing() const { return m_routing; }
    KabGeneralPropertiesPanel* General() const { return m_general; }
    KabChannelName* Names(int side) const { return m_names[side]; }

protected:
    explicit AmpSetupPage(const AmpSetupTraits& traits) : m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnGeneralChanged(wxCommandEvent& e);

    const AmpSetupTraits& m_traits;
    CDeviceNode* m_node = nullptr;
    AmpRoutingPicture* m_routing = nullptr;
    KabGeneralPropertiesPanel* m_general = nullptr;
    KabChannelName* m_names[2] = {};
};

ZENDAL_PAGE_NAME(Kab7710Layoutpanel, AmpSetupPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Layoutpanel, AmpSetupPage, CKabdspDeviceData);
