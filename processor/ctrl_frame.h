// SPDX-License-Identifier: MIT
// A processor's control frame on the desktop: holds its control panel and hands every
// notification of its node on to it. One class for both models; the named classes only choose
// the model.
#pragma once
#include "app/panel_frame.h"
#include "processor/ctrl_panel.h"

class ProcessorFrame : public PanelFrame<ProcessorCtrlPanel> {
public:
    ProcessorFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout);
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
