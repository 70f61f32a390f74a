#include "panels/core/propcore.h"
#include "model/devicedata.h"
#include "model/devicenode.h"
#include "model/labels.h"

namespace panelcore {

void ReadStatusHead(StatusHead& s, const CDeviceNode& node, bool online) {
    s.type = node.GetType();
    s.online = online;
    s.isVirtual = node.IsVirtual();
    if (const CDeviceData* data = node.GetData()) s.id = data->GetId();
}

wxString DeviceIdText(int id, bool isVirtual) {
    const wxString text = wxString::Format(" %d", id);
    return isVirtual ? "Virtual Device (" + text + ")" : text;
}

wxString OfflineText() { return "---"; }

wxString SupplyVoltsText(int32_t reg) { return ClampedLabelAt(SupplyVoltageLabels, reg) + "V"; }

wxString SupplyPercentText(int32_t reg) { return wxString::Format(" %d", StepAt(SupplyVoltageSteps, reg)) + "%"; }

wxString StageTemperatureText(int32_t reg) { return wxString::Format(" %d", StepAt(TemperatureSteps, reg)); }

wxString SupplyLabel(bool mainsPowered) {
    return mainsPowered ? "Input Voltage Supply:" : "Input Voltage Supply (Nominal Value %):";
}

}  // namespace panelcore
