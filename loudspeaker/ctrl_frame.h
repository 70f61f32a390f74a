// SPDX-License-Identifier: MIT
// A loudspeaker unit's control frame on the desktop: holds its control panel and hands every
// notification of its node on to it. One class for the four frame kinds; the named classes only
// choose the kind.
#pragma once
#include "app/device_window.h"

class LoudspeakerCtrlPanel;
namespace lscore {
struct PanelTraits;
}

class LoudspeakerFrame : public DeviceChildFrame {
public:
    static constexpr int kPanelId = 10402;

    LoudspeakerFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
    ~LoudspeakerFrame() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    LoudspeakerCtrlPanel* GetPanel() const { return m_panel; }

    void ApplyColours() override;
    void RefreshLockState() override;
    void OnEditCommand(const wxString& tag) override;
    void RefreshPanel() override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;
    void OnWritePending(int pageHigh, int pageLow, int reg) override;
    void OnDeviceCommand(const wxString& tag) override;
    void OnDataModified() override;
    void EnableControls(bool enable) override;

private:
    CDeviceNode* m_node;
    const lscore::PanelTraits& m_traits;
    LoudspeakerCtrlPanel* m_panel = nullptr;
};

class VornSatFrame : public LoudspeakerFrame {
public:
    using LoudspeakerFrame::LoudspeakerFrame;
};
class VornSubFrame : public LoudspeakerFrame {
public:
    using LoudspeakerFrame::LoudspeakerFrame;
};
class MerixSatFrame : public LoudspeakerFrame {
public:
    using LoudspeakerFrame::LoudspeakerFrame;
};
class MerixSubFrame : public LoudspeakerFrame {
public:
    using LoudspeakerFrame::LoudspeakerFrame;
};

// Builders of the four frames, the properties dialog of every loudspeaker kind, for the main
// frame's registries.
void RegisterLoudspeakerWindows();
