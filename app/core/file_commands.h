// SPDX-License-Identifier: MIT
// The decisions behind the main frame's data-file commands: which device types a data file may
// go into, what is sent after a load, the name proposed for a save, and which devices a file
// also reaches with group link on. Also what the device print dialog writes into the print
// options and the page count it shows.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>

class CDeviceNode;
class DeviceNodeTable;

namespace zfilecmd {

// The device types the device list holds (real and virtual devices); their data files may also
// be repeated on linked devices.
bool IsDeviceListType(int type);
// Where a data file loaded offline without a device creates its new virtual device.
enum class NewNodeList { None, Devices, GroupControls };
// None for the types whose nodes carry no data to load the file into and for unknown types.
NewNodeList NewNodeListOf(int fileType);
// Whether a node of the type takes the access options from the program after a load.
bool TakesAccessAfterLoad(int nodeType);
// A file of these types is sent as the current preset alone; any other as configuration and preset.
bool SendsPresetOnly(int fileType);
// Whether the preset text export applies to a device of the type (loudspeakers with data).
bool ExportsPresetText(int type);
// "myconfig.zcf" for a blank preset name; otherwise the name (trailing blanks off, characters a
// file name may not hold replaced) followed by ".zcf".
wxString DefaultDataFileName(const wxString& presetName);
// The ids of the other devices of `active`'s group, in list order, that a file loaded into
// `active` also goes into: none when `active` is in group 0; devices in boot mode left out.
std::vector<int> GroupLinkTargets(const DeviceNodeTable& devices, CDeviceNode& active);

}  // namespace zfilecmd

namespace zprint {

// What the device print dialog writes for the report: the fields of the print options.
struct PrintChoice {
    bool printEnabled = false;   // there is a device to print
    bool allDevices = false;
    int32_t devicePosition = 0;  // position of the chosen device in the device list
    int32_t dataSelection = 0;   // 0 inputs only, 1 outputs only, 2 all data
    bool globalGraphic = true;
    int32_t pageCount = 0;
};

// The dialog's state: one node id per line of its device list, in the order shown.
struct PrintDialogState {
    std::vector<int> lineIds;
    int selectedLine = 0;
    bool allDevices = false;
    int dataSelection = 0;
    bool globalGraphic = true;
};

// The fields as the dialog's state gives them, the page count left as it was. A line stands for
// its node: the position written is where that node is in the list now; a selected device that
// has gone leaves nothing to print.
void WriteChoice(const PrintDialogState& state, const DeviceNodeTable& devices, PrintChoice& out);
// The pages the choice prints: over every device of the list with "all devices", else those of
// the selected line's device. -1 when the selected device has gone (the count shown stays).
int CountPages(const PrintDialogState& state, const DeviceNodeTable& devices);

}  // namespace zprint
