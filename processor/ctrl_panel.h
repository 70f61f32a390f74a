// The whole content of a processor's control frame: the front-panel display, Edit, Setup and
// Recall, the routing picture, and per channel its signal and clip (limit) LEDs and MUTE. One
// class for both models, told apart by their traits row; what it shows comes from the
// window-free view of processor/core.
#pragma once
#include <memory>
#include <vector>
#include <wx/panel.h>
#include "processor/core/ctrlview.h"

class CDeviceNode;
class ProcessorRoutingDisplay;
class RecallHostOfPanel;
class wxBoxSizer;
class wxStaticText;
class zwxButton;
class zwxCheckButton;
class zwxLcdScreenPanel;
class zwxLed;

class ProcessorCtrlPanel : public wxPanel {
public:
    ProcessorCtrlPanel(wxWindow* parent, CDeviceNode& node, const tqcore::PanelTraits& traits,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    ~ProcessorCtrlPanel() override;

    void RefreshAll();
    void RefreshMuteButtons();
    void RefreshStateLeds();
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void OnEditCommand(const wxString& tag);
    void OnDeviceCommand(const wxString& tag);
    void ApplyColours();
    void SwitchLiveDataOn();

    const tqcore::PanelTraits& Traits() const { return m_traits; }
    zwxLcdScreenPanel* Display() const { return m_display; }
    ProcessorRoutingDisplay* Routing() const { return m_routing; }
    zwxButton* EditButton() const { return m_edit; }
    zwxButton* SetupButton() const { return m_setup; }
    zwxButton* RecallButton() const { return m_recall; }
    // Input A, B, then outputs 1..
    zwxCheckButton* MuteButton(int channel) const { return m_mutes[channel]; }
    // By state-record byte; null for a byte the model does not use.
    zwxLed* Led(int byte) const { return m_leds[byte]; }
    RecallHostOfPanel& Recall() const { return *m_recallHost; }

    void OnEdit(wxCommandEvent& event);
    void OnSetup(wxCommandEvent& event);
    void OnRecall(wxCommandEvent& event);
    void OnMute(wxCommandEvent& event);

private:
    void CreateControls();
    wxBoxSizer* BuildSection(bool outputs);
    tqcore::PanelView View() const;
    bool RefuseLocked();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);

    CDeviceNode& m_node;
    const tqcore::PanelTraits& m_traits;
    std::unique_ptr<RecallHostOfPanel> m_recallHost;
    zwxLcdScreenPanel* m_display = nullptr;
    ProcessorRoutingDisplay* m_routing = nullptr;
    zwxButton* m_edit = nullptr;
    zwxButton* m_setup = nullptr;
    zwxButton* m_recall = nullptr;
    zwxCheckButton* m_mutes[tqcore::kChannels] = {};
    zwxLed* m_leds[16] = {};
    std::vector<wxStaticText*> m_texts;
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
