#include "panels/core/envcore.h"
#include <cmath>

namespace panelcore {

double CelsiusFromRegister(int32_t v) { return double(v) - 30.0; }

double CelsiusIndexToFahrenheit(int32_t v) { return CelsiusFromRegister(v) * 9.0 / 5.0 + 32.0; }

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
    const int32_t step = StepFromDouble(TemperatureToIndex(x, unit), kTemperatureFullRange);
    v = ClampTwice(step, kTemperatureFullRange, param, options);
    return true;
}

int32_t StepTemperature(int32_t v, int direction, const Range& param, const COptions& options) {
    const int64_t next = int64_t(v) + (direction < 0 ? -1 : 1);
    const int32_t step = StepFromDouble(double(next), kTemperatureFullRange);
    return ClampTwice(step, kTemperatureFullRange, param, options);
}

}  // namespace panelcore
