// Texts of a device-properties block every family shares: the network id line and the
// status readings of the amplifier stages.
#pragma once
#include <cstdint>
#include <wx/string.h>

class CDeviceNode;

namespace panelcore {

// What every status block reads besides its registers: the device type, the application's
// online flag, the virtual flag and the device id.
struct StatusHead {
    int type = 0;
    bool online = false;
    bool isVirtual = false;
    int id = 0;
};
void ReadStatusHead(StatusHead& s, const CDeviceNode& node, bool online);

struct StatusText {
    wxString text;
    bool keep = false;    // a type without this reading leaves the text as it was
    bool alarm = false;   // red on black
};

// " 7", or "Virtual Device ( 7)".
wxString DeviceIdText(int id, bool isVirtual);
// What an offline device shows in place of a reading.
wxString OfflineText();
// Register 34 as a mains voltage ("260V", clamped to the table) or as a percentage (" 110%").
wxString SupplyVoltsText(int32_t reg);
wxString SupplyPercentText(int32_t reg);
// Register 35 as the stage temperature, clamped to the table.
wxString StageTemperatureText(int32_t reg);
// The label of the supply row.
wxString SupplyLabel(bool mainsPowered);

}  // namespace panelcore
