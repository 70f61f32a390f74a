// SPDX-License-Identifier: MIT
#include "amplifier/ctrl_frame.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/properties_dialog.h"
#include "model/node/devicenode.h"
#include "presets/reset_dialogs.h"

// Builds the amplifier's desktop frame around its control panel and registers the builders that
// create frames, properties dialogs and reset dialogs for both frame kinds. The frame and
// properties builders return null for a node without amplifier data, while the reset builder does
// not look at the node. The constructor dereferences TraitsOf(layout.kind) directly, so the layout
// must be of a kind that has traits.
AmplifierFrame::AmplifierFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout)
    : PanelFrame(node, kabcore::TraitsOf(layout.kind)->colourElement, kabcore::kRecallWindowId) {
    Build(area, layout, [&](wxWindow* content) {
        return new AmplifierCtrlPanel(content, node, *kabcore::TraitsOf(layout.kind));
    });
}

void RegisterAmplifierWindows() {
    for (FrameKind kind : {FrameKind::Kab7710, FrameKind::Kab7730}) {
        RegisterDeviceFrameBuilder(kind, [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                            const wxString&) -> DeviceChildFrame* {
            if (!kabcore::AmplifierData(node)) return nullptr;
            if (layout.kind == FrameKind::Kab7730) return new Kab7730Frame(area, node, layout);
            return new Kab7710Frame(area, node, layout);
        });
        // `kind` is captured by value because the builder is stored and called after this loop has
        // ended.
        RegisterPropertiesDialogBuilder(kind, [kind](wxWindow* parent, CDeviceNode& node) -> wxDialog* {
            if (!kabcore::AmplifierData(node)) return nullptr;
            if (kind == FrameKind::Kab7730) return new Kab7730ModifyDevicePropertiesDialog(parent, node);
            return new Kab7710ModifyDevicePropertiesDialog(parent, node);
        });
        RegisterResetDialogBuilder(kind, [](wxWindow* parent, CDeviceNode&) -> wxDialog* {
            return new KabResetPanel(parent);
        });
    }
}
