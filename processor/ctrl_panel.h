// SPDX-License-Identifier: MIT
// The whole content of a processor's control frame: the front-panel display, Edit, Setup and
// Recall, the routing picture, and per channel its signal and clip (limit) LEDs and MUTE. One
// class for both models, told apart by their traits row; what it shows comes from the
// window-free view of processor/core.
#pragma once
#include "presets/family_ctrl_panel.h"
#include "processor/core/ctrlview.h"

class CDeviceNode;
class ProcessorRoutingDisplay;
class wxBoxSizer;
class wxStaticText;
class zwxCheckButton;
class zwxLcdScreenPanel;
class zwxLed;

class ProcessorCtrlPanel : public FamilyCtrlPanel {
public:
    ProcessorCtrlPanel(wxWindow* parent, CDeviceNode& node, const tqcore::PanelTraits& traits,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    void RefreshAll();
    void RefreshMuteButtons();
    // A MUTE register gained its first write on its way or lost its last.
    void ShowPendingWrites() { RefreshMuteButtons(); }
    void RefreshStateLeds();
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void OnEditCommand(const wxString& tag);
    void OnDeviceCommand(const wxString& tag);
    void ApplyColours();

    const tqcore::PanelTraits& Traits() const { return m_traits; }
    zwxLcdScreenPanel* Display() const { return m_display; }
    ProcessorRoutingDisplay* Routing() const { return m_routing; }
    // Input A, B, then outputs 1..
    zwxCheckButton* MuteButton(int channel) const { return m_mutes[channel]; }
    // By state-record byte; null for a byte the model does not use.
    zwxLed* Led(int byte) const { return m_leds[byte]; }
    RecallHostOfPanel& Recall() const { return *RecallHost(); }

    void OnMute(wxCommandEvent& event);

private:
    void CreateControls() override;
    wxBoxSizer* BuildSection(bool outputs);
    tqcore::PanelView View() const;
    void OnPaint(wxPaintEvent& event);

    const tqcore::PanelTraits& m_traits;
    zwxLcdScreenPanel* m_display = nullptr;
    ProcessorRoutingDisplay* m_routing = nullptr;
    zwxCheckButton* m_mutes[tqcore::kChannels] = {};
    zwxLed* m_leds[16] = {};
    wxBoxSizer* m_sections[2] = {};
};

class Tq51CtrlPanel : public ProcessorCtrlPanel {
public:
    Tq51CtrlPanel(wxWindow* parent, CDeviceNode& node);
};
class Tq53CtrlPanel : public ProcessorCtrlPanel {
public:
    Tq53CtrlPanel(wxWindow* parent, CDeviceNode& node);
};
