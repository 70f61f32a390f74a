// SPDX-License-Identifier: MIT
// The whole content of an amplifier's control frame: name, preset and group, Edit, Setup and
// Recall, and per channel pair its mode, routing picture, signal and protection LEDs and the
// input and output mutes. One class for all models, told apart by their traits row; what it
// shows comes from the window-free view of amplifier/core.
#pragma once
#include "presets/family_ctrl_panel.h"
#include "amplifier/core/ctrlview.h"

class CDeviceNode;
class Kab77x0DisplayRouting;
class wxGridBagSizer;
class wxSizer;
class wxStaticText;
class zwxCheckButton;
class zwxLed;
class zwxMultiLed;

class AmplifierCtrlPanel : public FamilyCtrlPanel {
public:
    AmplifierCtrlPanel(wxWindow* parent, CDeviceNode& node, const kabcore::PanelTraits& traits,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(180, 310),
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

    const kabcore::PanelTraits& Traits() const { return m_traits; }
    wxStaticText* NameText() const { return m_name; }
    wxStaticText* PresetText() const { return m_preset; }
    wxStaticText* GroupText() const { return m_group; }
    wxStaticText* ModeText(int pair) const { return m_mode[pair]; }
    wxStaticText* FirstOutLabel(int pair) const { return m_firstOut[pair]; }
    Kab77x0DisplayRouting* Routing(int pair) const { return m_routing[pair]; }
    // Inputs 0..3, then outputs 4..7; null for a channel the model lacks.
    zwxCheckButton* MuteButton(int control) const { return m_mutes[control]; }
    zwxMultiLed* SignalLed(int channel) const { return m_signal[channel]; }
    zwxLed* ProtectionLed(int channel) const { return m_prot[channel]; }
    RecallHostOfPanel* Recall() const { return RecallHost(); }
    // The rounded frame drawn around channel pair `pair` (-1: around name, preset and buttons).
    wxRect FrameOfArea(int pair) const;

    void OnMute(wxCommandEvent& event);

private:
    void CreateControls() override;
    wxSizer* BuildPair(int pair);
    kabcore::PanelView View() const;
    void OnPaint(wxPaintEvent& event);

    const kabcore::PanelTraits& m_traits;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_preset = nullptr;
    wxStaticText* m_group = nullptr;
    wxStaticText* m_mode[kabcore::kMaxPairs] = {};
    wxStaticText* m_firstOut[kabcore::kMaxPairs] = {};
    wxStaticText* m_secondOut[kabcore::kMaxPairs] = {};
    Kab77x0DisplayRouting* m_routing[kabcore::kMaxPairs] = {};
    wxGridBagSizer* m_grids[kabcore::kMaxPairs] = {};
    zwxCheckButton* m_mutes[kabcore::kMuteControls] = {};
    zwxMultiLed* m_signal[kabcore::kMaxChannels] = {};
    zwxLed* m_prot[kabcore::kMaxChannels] = {};
    wxSizer* m_left = nullptr;
};

class Kab7710CtrlPanel : public AmplifierCtrlPanel {
public:
    Kab7710CtrlPanel(wxWindow* parent, CDeviceNode& node);
};
class Kab7730CtrlPanel : public AmplifierCtrlPanel {
public:
    Kab7730CtrlPanel(wxWindow* parent, CDeviceNode& node);
};
