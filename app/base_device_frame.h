// SPDX-License-Identifier: MIT
// The plain frame of a device whose family window is not built yet: the device's title in the
// caption and its connection state inside, so that opening a device always shows something.
#pragma once
#include "app/device_window.h"

class wxStaticText;

class BaseDeviceFrame : public DeviceChildFrame {
public:
    BaseDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
    ~BaseDeviceFrame() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    void RefreshPanel() override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;
    void EnableControls(bool enable) override;

    wxStaticText* GetStateText() const { return m_state; }

private:
    CDeviceNode* m_node;
    wxStaticText* m_state = nullptr;
};
