// A processor's control frame on the desktop: holds its control panel and hands every
// notification of its node on to it. One class for both models; the named classes only choose
// the model.
#pragma once
#include "app/device_window.h"

class ProcessorCtrlPanel;
namespace tqcore {
struct PanelTraits;
}

class ProcessorFrame : public DeviceChildFrame {
public:
    ProcessorFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
    ~ProcessorFrame() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    ProcessorCtrlPanel* GetPanel() const { return m_panel; }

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
    const tqcore::PanelTraits& m_traits;
    ProcessorCtrlPanel* m_panel = nullptr;
};

class Tq51Frame : public ProcessorFrame {
public:
    using ProcessorFrame::ProcessorFrame;
};
class Tq53Frame : public ProcessorFrame {
public:
    using ProcessorFrame::ProcessorFrame;
};

// Builders of both processor frames for the main frame's registry.
void RegisterProcessorWindows();
