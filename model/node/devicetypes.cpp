// SPDX-License-Identifier: MIT
#include "model/node/devicetypes.h"

// Holds the built-in device models and a table indexed by device code, so a name or enabled flag
// is found without a search. The defaults reach the lookups only when they are passed to Fill;
// before that, each slot is disabled, unnamed and of type 0. All the lookups read the same static
// slots and take no lock.
const DeviceTypeEntry DeviceTypeDefaults[kDeviceTypeDefaultsCount] = {
    {0, true, "VORN-P01"},   {1, true, "VORN-P02"},   {2, true, "VORN-P03"},
    {3, true, "VORN-P05"},   {4, true, "VORN-P06"},   {5, false, "NotUsed"},
    {6, false, "NotUsed"},   {7, true, "VORN-P04"},   {8, true, "VORN-P07"},
    {9, true, "VORN-P08"},   {32, true, "MX-A02"},    {33, true, "LF-W03"},
    {34, true, "MX-A03"},    {35, true, "LF-W02"},    {36, true, "LF-W06"},
    {37, true, "KX-01"},     {38, true, "LF-W05"},    {39, true, "LF-W04"},
    {40, true, "MX-A01"},    {41, true, "LF-W01"},    {42, false, "FENK-M02"},
    {43, false, "FENK-M01"}, {56, false, "FENK-W01"}, {64, true, "TQ510"},
    {65, true, "TQ530"},     {66, false, "NotUsed"},  {70, true, "WM5.1"},
    {71, true, "WM6.2"},     {72, true, "WM6.1"},     {260, false, "Group Control"},
};

namespace {

struct Slot {
    int32_t type = 0;
    bool enabled = false;
    wxString name;
};

// Built on first use, so lookups from other globals' constructors find it ready.
Slot* Slots() {
    static Slot slots[DeviceTypeTable::kSlots];
    return slots;
}

bool InRange(int index) { return index >= 0 && index < DeviceTypeTable::kSlots; }

}  // namespace

// Slots that no entry names keep what they held, and a code listed twice ends with its later
// entry.
void DeviceTypeTable::Fill(const DeviceTypeEntry* entries, int count) {
    if (!entries) return;
    Slot* slots = Slots();
    for (int i = 0; i < count; ++i) {
        const DeviceTypeEntry& e = entries[i];
        if (!InRange(e.type)) continue;
        slots[e.type].type = e.type;
        slots[e.type].enabled = e.enabled;
        slots[e.type].name = e.name ? wxString::FromUTF8(e.name) : wxString();
    }
}

bool DeviceTypeTable::IsEnabled(int index) { return InRange(index) && Slots()[index].enabled; }

wxString DeviceTypeTable::GetName(int index) {
    return InRange(index) ? Slots()[index].name : wxString();
}

// Unfilled slots also carry type 0, so 0 is found at slot 0 with or without a Fill.
int DeviceTypeTable::IndexOfType(int type) {
    const Slot* slots = Slots();
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].type == type) return i;
    return -1;
}

// With the defaults loaded, NotUsed stands at 5, 6 and 66 and gives 5.
int DeviceTypeTable::FindTypeByName(const wxString& name) {
    const Slot* slots = Slots();
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].name == name) return slots[i].type;
    return -1;
}

// The index serves as the type because Fill stores by code. A result of 0 can also mean an enabled
// type 0; IsEnabled(0) tells the two apart.
int DeviceTypeTable::FirstEnabledType() {
    const Slot* slots = Slots();
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].enabled) return i;
    return 0;
}
