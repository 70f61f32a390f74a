// SPDX-License-Identifier: MIT
// The device models the program knows and the 512-slot table through which every code is
// turned into a display name. The slot of a model is its device-type code.
#pragma once
#include <cstdint>
#include <wx/string.h>

struct DeviceTypeEntry {
    int32_t type;
    bool enabled;      // may be offered when the user adds a device or picks a library type
    const char* name;  // display name (UTF-8)
};

constexpr int kDeviceTypeDefaultsCount = 30;
extern const DeviceTypeEntry DeviceTypeDefaults[kDeviceTypeDefaultsCount];

// One program-wide instance, empty until the application fills it at start.
class DeviceTypeTable {
public:
    static constexpr int kSlots = 512;

    // Each entry goes into the slot of its code; codes outside 0..511 are dropped.
    static void Fill(const DeviceTypeEntry* entries, int count);
    static bool IsEnabled(int index);
    static wxString GetName(int index);
    // First slot (from 0) whose type field equals the code; -1 when none.
    static int IndexOfType(int type);
    // Type field of the first slot whose name equals the text exactly; -1 when none.
    static int FindTypeByName(const wxString& name);
    // Index of the first enabled slot; 0 when none is.
    static int FirstEnabledType();
};
