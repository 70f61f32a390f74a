// SPDX-License-Identifier: MIT
#include "panels/core/valuecore.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/node/devicenode.h"
#include "model/texts.h"

namespace panelcore {

namespace {

// Converts between level steps, dB values and typed text, and bounds and stores the results. Typed
// text becomes a double in ParseTyped, a step in the rounding conversions, and a bounded value in
// one of the two clamp forms. Formatting and parsing share this one C locale object, made on first
// use and kept from then on, so a decimal comma in the user's locale affects neither.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

double LevelDbFromIndex(int32_t i) { return i * 0.2 - 30.0; }
double StepsToDbFromMinus6(int32_t i) { return i * 0.2 - 6.0; }

int32_t DbToStepsFromMinus30(double x) {
    // Adding 0.5 before the floor rounds to the nearest step: 0.15 dB gives 150.75, then 151.25,
    // so step 151. The range stops one short of the int32 limits to leave room for the step
    // outside it.
    return StepFromDouble(std::floor((x + 30.0) / 0.2 + 0.5), Range{INT32_MIN + 1, INT32_MAX - 1});
}

int32_t DbToStepsFromMinus6(double x) {
    return StepFromDouble(std::floor((x + 6.0) / 0.2 + 0.5), Range{INT32_MIN + 1, INT32_MAX - 1});
}

wxString FormatNumber(const char* format, double value) {
    char buf[64];
    const locale_t old = uselocale(CLocale());
    std::snprintf(buf, sizeof buf, format, value);
    // uselocale acts on the whole calling thread, so the former locale must be restored before
    // returning.
    uselocale(old);
    return wxString::FromAscii(buf);
}

wxString LevelText(double db) { return FormatNumber("%+2.1f", static_cast<float>(db)) + " dB"; }

int32_t StepFromDouble(double step, const Range& full) {
    // NaN fails both comparisons below and would reach the cast, whose behaviour is then
    // undefined.
    if (std::isnan(step)) return full.min;
    if (step > double(full.max)) return full.max == INT32_MAX ? INT32_MAX : full.max + 1;
    if (step < double(full.min)) return full.min == INT32_MIN ? INT32_MIN : full.min - 1;
    return static_cast<int32_t>(step);
}

namespace {

// The second stage of both clamp forms.
int32_t ClampToParam(int32_t step, const Range& param, const COptions& options) {
    if (HasUnrestrictedRange(options)) return step;
    if (step > param.max) return param.max;
    if (step < param.min) return param.min;
    return step;
}

}  // namespace

int32_t ClampTwice(int32_t step, const Range& full, const Range& param, const COptions& options) {
    if (step > full.max) step = full.max;
    else if (step < full.min) step = full.min;
    return ClampToParam(step, param, options);
}

int32_t ClampToLimit(int32_t step, const Range& full, const Range& param, const COptions& options) {
    // With full 0..180, param 0..150 and an unrestricted range, 200 becomes 150 here, yet 170
    // stays 170.
    if (step > full.max) step = param.max;
    else if (step < full.min) step = param.min;
    return ClampToParam(step, param, options);
}

bool ParseTyped(const wxString& text, std::initializer_list<const char*> unitWords, double& value) {
    if (text.empty()) return false;
    wxString t = text.Lower();
    for (const char* word : unitWords) {
        const int at = t.Find(word);
        if (at != wxNOT_FOUND) t.erase(size_t(at), std::char_traits<char>::length(word));
    }
    RemoveSpaces(t);
    if (t.empty()) return false;
    // Decimal only: no hexadecimal, infinity or not-a-number spellings.
    for (wxUniChar ch : t)
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' || ch == 'e')) return false;
    const wxScopedCharBuffer ascii = t.ToAscii();
    const char* begin = ascii.data();
    char* end = nullptr;
    errno = 0;
    const double v = strtod_l(begin, &end, CLocale());
    // The end check refuses leftovers such as the "-2" of "1-2", and ERANGE refuses "1e999".
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void StoreAndSend(CDeviceNode* node, CBaseData& param, int32_t value, int link) {
    param.value = value;
    if (!node || (param.vscp.page == 0 && param.vscp.reg == 0)) return;
    node->SendParameter(param.vscp.page, param.vscp.reg, value, param.vscp.size, 0, link);
}

}  // namespace panelcore
