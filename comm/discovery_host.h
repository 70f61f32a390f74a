// SPDX-License-Identifier: MIT
// What discovery needs of the main frame: the scan progress dialog, new device nodes and the
// more-than-one-device warning. The main frame implements it; tests use a recording fake.
#pragma once
#include <wx/string.h>

class CDeviceNode;

class IDiscoveryHost {
public:
    virtual ~IDiscoveryHost() = default;
    // Moves the scan progress dialog on, with `text` when it is not empty.
    virtual void PulseProgress(const wxString& text) = 0;
    // Adds a node found on the network to the real-device list (and the device tree); null
    // when the list is full.
    virtual CDeviceNode* AddDeviceNode(int id, bool connected, bool isVirtual, bool bootMode, int type) = 0;
    virtual void CloseProgress() = 0;
    // Shows the more-than-one-device warning when its conditions hold.
    virtual void ShowMultiDeviceWarning() = 0;
    // The scan has added every unit it found (none, perhaps).
    virtual void ScanEnded() {}
    // The receiving node's connection to the daemon closed, failed or could not log in.
    virtual void ConnectionLost() {}
};
