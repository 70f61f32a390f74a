// SPDX-License-Identifier: MIT
// The whole content of a loudspeaker unit's frame: name, group and preset lines, the state LEDs,
// MUTE and Edit. One class for the four panel kinds, told apart by their traits row; what it
// shows comes from the window-free view of loudspeaker/core.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "loudspeaker/core/ctrlview.h"
#include "widgets/own_look.h"

class CDeviceNode;
class wxFlexGridSizer;
class wxStaticText;
class zwxButton;
class zwxCheckButton;
class zwxLed;

class LoudspeakerCtrlPanel : public OwnLook<wxPanel> {
public:
    enum { ID_MUTE = 10400, ID_EDIT = 10401, ID_LED = 10410 };

    LoudspeakerCtrlPanel(wxWindow* parent, CDeviceNode* node, const lscore::PanelTraits& traits, wxWindowID id,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    void UpdateControls();
    void UpdateMuteButton();
    // A MUTE register gained its first write on its way or lost its last.
    void ShowPendingWrites() { UpdateMuteButton(); }
    void UpdateStateLeds();
    void ApplyMuteAccess();
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void OnEditCommand(const wxString& tag);
    void OnDeviceCommand(const wxString& tag);
    void ApplyColours();
    bool Enable(bool enable = true) override;

    const lscore::PanelTraits& Traits() const { return m_traits; }
    wxStaticText* NameText() const { return m_name; }
    wxStaticText* GroupText() const { return m_group; }
    wxStaticText* PresetText() const { return m_preset; }
    zwxCheckButton* MuteButton() const { return m_mute; }
    zwxButton* EditButton() const { return m_edit; }
    const std::vector<zwxLed*>& Leds() const { return m_leds; }
    const std::vector<wxStaticText*>& LedLabels() const { return m_ledLabels; }

    void OnMuteClicked(wxCommandEvent& event);
    void OnEditClicked(wxCommandEvent& event);

private:
    void CreateControls();
    wxFlexGridSizer* BuildGroup(int group, const wxString& caption);
    lscore::PanelView View() const;
    void OnPaint(wxPaintEvent& event);

    CDeviceNode* m_node;
    const lscore::PanelTraits& m_traits;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_group = nullptr;
    wxStaticText* m_preset = nullptr;
    std::vector<wxStaticText*> m_captions;
    std::vector<zwxLed*> m_leds;
    std::vector<wxStaticText*> m_ledLabels;
    wxFlexGridSizer* m_groups[2] = {};
    zwxCheckButton* m_mute = nullptr;
    zwxButton* m_edit = nullptr;
    int m_shownMuted = 0;
};

// The four panel kinds by their names.
class VornSatCtrlPanel : public LoudspeakerCtrlPanel {
public:
    VornSatCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);
};
class VornSubCtrlPanel : public LoudspeakerCtrlPanel {
public:
    VornSubCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);
};
class MerixSatCtrlPanel : public LoudspeakerCtrlPanel {
public:
    MerixSatCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);
};
class MerixSubCtrlPanel : public LoudspeakerCtrlPanel {
public:
    MerixSubCtrlPanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);
};
