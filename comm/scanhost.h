// What device discovery needs of the main frame: the scan progress texts and the creation of
// the node of a device it found. The main frame implements it next to INodeHost, so the
// receiving node reaches it from the host it is given with a dynamic_cast.
#pragma once
#include <wx/string.h>

class CDeviceNode;

class IScanHost {
public:
    virtual ~IScanHost() = default;
    // Pulses the "Network Scan" progress dialog with a new text; nothing when none is open.
    virtual void PulseProgress(const wxString& text) = 0;
    virtual void CloseProgress() = 0;
    // The node of a device found on the network, placed in id order and shown in the tree;
    // null (after telling the user) when the device list is full.
    virtual CDeviceNode* AddDeviceNode(int id, bool connected, bool isVirtual, bool bootMode, int type) = 0;
    // May warn that more than the usual number of devices was found.
    virtual void ShowMultiDeviceWarning() = 0;
};
