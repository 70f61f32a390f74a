// SPDX-License-Identifier: MIT
// An amplifier's control frame on the desktop: holds its control panel and hands every
// notification of its node on to it. One class for all three models; the named classes only
// choose the model.
#pragma once
#include "amplifier/ctrl_panel.h"
#include "app/panel_frame.h"

class AmplifierFrame : public PanelFrame<AmplifierCtrlPanel> {
public:
    AmplifierFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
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
