// An amplifier's control frame on the desktop: holds its control panel and hands every
// notification of its node on to it. One class for all three models; the named classes only
// choose the model.
#pragma once
#include "app/device_window.h"

class AmplifierCtrlPanel;
namespace kabcore {
struct PanelTraits;
}

class AmplifierFrame : public DeviceChildFrame {
public:
    AmplifierFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
    ~AmplifierFrame() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    AmplifierCtrlPanel* GetPanel() const { return m_panel; }

    void ApplyColours() override;
    void RefreshLockState() override;
    void OnEditCommand(const wxString& tag) override;
    void RefreshPanel() override;
    void RefreshStateLeds() override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;
    void OnDeviceCommand(const wxString& tag) override;
    void OnDataModified() override;
    void EnableControls(bool enable) override;

private:
    void OnClose(wxCloseEvent& event);

    CDeviceNode* m_node;
    const kabcore::PanelTraits& m_traits;
    AmplifierCtrlPanel* m_panel = nullptr;
};

class Kab7710Frame : public AmplifierFrame {
public:
    using AmplifierFrame::AmplifierFrame;
};
class Kab7730Frame : public AmplifierFrame {
public:
    using AmplifierFrame::AmplifierFrame;
};

// Builders of the amplifier frames, properties dialogs and memory-reset dialogs for the main
// frame's registries.
void RegisterAmplifierWindows();
