// SPDX-License-Identifier: MIT
// What the group controller's window needs of the application: the group link, the list of
// real and virtual devices and the "Group Control Panel" colours. The application installs its
// implementation at start; tests install a recording fake.
#pragma once
#include <wx/colour.h>

class DeviceNodeTable;

class IGroupControlEnv {
public:
    virtual ~IGroupControlEnv() = default;
    // The settings' "Enable Group Link".
    virtual bool IsGroupLinkOn() const { return false; }
    // The main window's list of real and virtual devices; null when there is none.
    virtual DeviceNodeTable* Devices() { return nullptr; }
    virtual wxColour Foreground() const { return wxColour(110, 130, 200); }
    virtual wxColour Background() const { return wxColour(0, 0, 110); }
};

// Never null: until one is installed, the link is off and there are no devices.
IGroupControlEnv& GroupControlEnv();
// Installs env (not owned); nullptr restores the default.
void SetGroupControlEnv(IGroupControlEnv* env);

// Registers the group controller's frame for its frame kind; the program calls this at start.
void RegisterGroupControlFrame();
