// SPDX-License-Identifier: MIT
// The owner's side of a firmware update dialog, kept by the general-properties panel that opens
// it: opens the node's firmware channel, runs the dialog, relays the transfer's progress and
// result to it and tidies up after the run.
#pragma once

class CDeviceNode;
class FwrUpdateDialog;
class wxWindow;
namespace panelcore {
struct FwrTraits;
}

class FwrUpdateLauncher {
public:
    // Marks the node as updating, opens its firmware channel and runs the family's dialog
    // modally; after the run the dialog is destroyed, the channel closed and the mark cleared,
    // and after a result (not Cancel) the node counts as not connected until it is heard again.
    // Nothing when a dialog is already open or there is no node. The run's code, or 0 when none
    // ran.
    int Run(wxWindow* parent, CDeviceNode* node, const panelcore::FwrTraits& traits);

    // Relayed to the open dialog; nothing without one.
    void OnProgress();
    void OnResult(int result);

    bool IsOpen() const { return m_open; }
    FwrUpdateDialog* Dialog() const { return m_dialog; }

private:
    FwrUpdateDialog* m_dialog = nullptr;
    bool m_open = false;
};
