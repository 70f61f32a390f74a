// SPDX-License-Identifier: MIT
#include "panels/core/envcore.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include "panels/core/familydata.h"

namespace panelcore {

// Converts the stored temperature number to text and back, and reads or writes it in the data of
// three device families. Typed text passes through TemperatureToIndex and StepFromDouble and is
// clamped last by ClampTwice. The node functions let WithFamilyData find the concrete data type,
// and EnvRow then gives Read, Write and WriteUnit the rule for that type at compile time. Writes
// go through Store, which updates the data first and then decides whether to send.
double CelsiusFromRegister(int32_t v) { return double(v) - 30.0; }

double CelsiusIndexToFahrenheit(int32_t v) { return CelsiusFromRegister(v) * 9.0 / 5.0 + 32.0; }

// 68 °F gives 36 * 5 / 9 + 30 = 50, the same step as 20 °C.
double TemperatureToIndex(double x, int unit) {
    const double index = unit == kFahrenheit ? (x - 32.0) * 5.0 / 9.0 + 30.0 : x + 30.0;
    return std::floor(index + 0.5);
}

wxString FormatTemperature(int32_t v, int unit) {
    if (unit == kFahrenheit) return FormatNumber("%3.1f", CelsiusIndexToFahrenheit(v)) + wxString::FromUTF8("°F");
    return FormatNumber("%2.0f", CelsiusFromRegister(v)) + wxString::FromUTF8("°C");
}

bool ParseTemperature(const wxString& text, int unit, const Range& param, const COptions& options, int32_t& v) {
    wxString t = text.Lower();
    for (const char* unitWord : {"°c", "°f"}) {
        const wxString word = wxString::FromUTF8(unitWord);
        const int at = t.Find(word);
        if (at != wxNOT_FOUND) t.erase(size_t(at), word.length());
    }
    double x = 0;
    if (!ParseTyped(t, {}, x)) return false;
    // The step is a whole degree Celsius, so Fahrenheit text may come back changed: 70 °F gives
    // 51.1, step 51, which is shown as 69.8°F.
    const int32_t step = StepFromDouble(TemperatureToIndex(x, unit), kTemperatureFullRange);
    v = ClampTwice(step, kTemperatureFullRange, param, options);
    return true;
}

int32_t StepTemperature(int32_t v, int direction, const Range& param, const COptions& options) {
    // Widened to 64 bits so that a step from the largest int32_t cannot overflow before the clamp.
    // A direction of 0 counts as up.
    const int64_t next = int64_t(v) + (direction < 0 ? -1 : 1);
    const int32_t step = StepFromDouble(double(next), kTemperatureFullRange);
    return ClampTwice(step, kTemperatureFullRange, param, options);
}

namespace {

// How one family keeps its temperature: the configuration's two parameters, how many inputs
// follow (all, or only the first), whether each delay copy is sent, the kind of the unit write.
struct EnvRule {
    int temperature, unit;
    bool allInputs;
    bool sendDelays;
    int unitKind;
};

// Declared without a body, so a data type that has no row below fails to compile instead of
// running with a wrong rule.
template <class Data>
struct EnvRow;
template <>
struct EnvRow<CTqDeviceData> {
    static constexpr EnvRule rule{CTqconfig::kTemperature, CTqconfig::kTemperatureUnit, true, false, 0};
};
template <>
struct EnvRow<CKabdspDeviceData> {
    static constexpr EnvRule rule{CKabdspconfig::kTemperature, CKabdspconfig::kTemperatureUnit, true, false, 0};
};
template <>
struct EnvRow<CVornDeviceData> {
    static constexpr EnvRule rule{CVornconfig::kTemperature, CVornconfig::kTemperatureUnit, false, true, 2};
};

// A placeholder (page 0, register 0) is stored only.
void Store(CDeviceNode& node, CBaseData& p, int32_t v, int kind, bool send) {
    p.value = v;
    if (!send || (p.vscp.page == 0 && p.vscp.reg == 0)) return;
    node.SendParameter(p.vscp.page, p.vscp.reg, v, p.vscp.size, kind, 1);
}

// The two access pointers lead into d itself, so the result must not be used after the node's data
// is gone.
template <class Data>
TemperatureParams Read(const Data& d) {
    constexpr EnvRule r = EnvRow<Data>::rule;
    TemperatureParams t;
    const CBaseData& temp = d.config.param[r.temperature];
    t.value = temp.value;
    t.unit = d.config.param[r.unit].value;
    t.min = temp.global.min;
    t.max = temp.global.max;
    t.temperatureAccess = &temp.global;
    t.unitAccess = &d.config.param[r.unit].global;
    return t;
}

template <class Data>
void Write(CDeviceNode& node, Data& d, int32_t v) {
    constexpr EnvRule r = EnvRow<Data>::rule;
    // v is stored and sent as given; the clamping belongs to ParseTemperature and StepTemperature.
    Store(node, d.config.param[r.temperature], v, 0, true);
    // The counts come from the device data, so they are held to the array sizes before they index
    // anything. A negative count gives no pass, and with allInputs false a count of 4 gives 1.
    const int inputs = std::clamp(int(d.inputCount), 0, r.allInputs ? int(std::size(d.inputs)) : 1);
    const int outputs = std::clamp(int(d.outputCount), 0, int(std::size(d.outputs)));
    for (int k = 0; k < inputs; ++k) Store(node, d.inputs[k].delay.temp, v, 0, r.sendDelays);
    for (int k = 0; k < outputs; ++k) Store(node, d.outputs[k].delay.temp, v, 0, r.sendDelays);
}

template <class Data>
void WriteUnit(CDeviceNode& node, Data& d, int32_t unit) {
    constexpr EnvRule r = EnvRow<Data>::rule;
    Store(node, d.config.param[r.unit], unit, r.unitKind, true);
}

}  // namespace

TemperatureParams TemperatureOf(const CDeviceNode& node, EnvFamily family) {
    TemperatureParams t;
    WithFamilyData(node, family, [&t](auto& d) { t = Read(d); });
    return t;
}

void SetTemperature(CDeviceNode& node, EnvFamily family, int32_t v) {
    WithFamilyData(node, family, [&](auto& d) { Write(node, d, v); });
}

void SetTemperatureUnit(CDeviceNode& node, EnvFamily family, int32_t unit) {
    WithFamilyData(node, family, [&](auto& d) { WriteUnit(node, d, unit); });
}

}  // namespace panelcore
