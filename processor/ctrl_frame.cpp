// SPDX-License-Identifier: MIT
#include "processor/ctrl_frame.h"
#include "processor/core/ctrlview.h"
#include "processor/properties_dialog.h"

// Builds a processor's control frame and registers the builders that open it. The layout's kind
// picks the panel here and the frame class in the builder; both test for Tq53 and take anything
// else as Tq51, so a further kind needs a branch in each.
ProcessorFrame::ProcessorFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout)
    : PanelFrame(node, tqcore::TraitsOf(layout.kind)->colourElement, tqcore::kRecallWindowId) {
    Build(area, layout, [&](wxWindow* content) -> ProcessorCtrlPanel* {
        if (layout.kind == FrameKind::Tq53) return new Tq53CtrlPanel(content, node);
        return new Tq51CtrlPanel(content, node);
    });
}

void RegisterProcessorWindows() {
    for (FrameKind kind : {FrameKind::Tq51, FrameKind::Tq53})
        RegisterDeviceFrameBuilder(kind, [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                            const wxString&) -> DeviceChildFrame* {
            // A node without processor data gets no frame, and the caller receives null.
            if (!tqcore::ProcessorData(node)) return nullptr;
            if (layout.kind == FrameKind::Tq53) return new Tq53Frame(area, node, layout);
            return new Tq51Frame(area, node, layout);
        });
    RegisterProcessorPropertiesDialogs();
}
