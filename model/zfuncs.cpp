/*
 * Turns device types, access records, names and typed numbers into yes-or-no answers, numbers and
 * texts. Nothing is kept between calls apart from one C locale made on first use. The two
 * equaliser scales work in both directions: one function turns a step into a frequency or gain,
 * its partner rounds back to the nearest step and stops at the int32 limits. Input that cannot be
 * used gives a fixed result or false.
 */
#include "model/zfuncs.h"
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include "model/basedata.h"
#include "model/options.h"

// A null record hides and locks the control. Outside advanced mode the record must be shown and
// editable and the user's level must reach its level: 5 can edit records of level 5 or less. In
// advanced mode accessLevel plays no part; an advancedLevel outside 0 to 3 leaves both results
// false.
void GetControlAccess(bool& shown, bool& editable, const COptions& options, int32_t accessLevel,
                      const CGlobalInfo* info) {
    shown = false;
    editable = false;
    if (!info) return;
    const bool show = info->show != 0;
    if (!options.advanced) {
        shown = show;
        editable = show && info->edit != 0 && accessLevel >= info->level;
        return;
    }
    switch (options.advancedLevel) {
        case 0:
            shown = show;
            editable = info->edit != 0;
            break;
        case 1:
            shown = show;
            editable = info->level <= 5;
            break;
        case 2:
            shown = true;
            editable = info->level <= 9;
            break;
        case 3:
            shown = true;
            editable = true;
            break;
        default: break;
    }
}

bool IsFactoryLevelOrAbove(const COptions& options) {
    return options.advanced != 0 && (options.advancedLevel == 2 || options.advancedLevel == 3);
}

bool HasUnrestrictedRange(const COptions&) { return false; }

bool IsEditablePresetKind(int32_t presetType, const COptions* options) {
    if (presetType == 3 || presetType == 11 || presetType == 12) return true;
    return options && IsFactoryLevelOrAbove(*options);
}

bool AreLinkCompatibleTypes(int32_t a, int32_t b) {
    if (a == b) return true;
    // The cast turns a negative type into a huge number, so -1 falls outside the range from 0 to
    // 5.
    auto in = [](int32_t t, uint32_t lo, uint32_t hi) { return uint32_t(t) >= lo && uint32_t(t) <= hi; };
    return (in(a, 0, 5) && in(b, 0, 5)) || (in(a, 6, 9) && in(b, 6, 9)) || (in(a, 70, 72) && in(b, 70, 72));
}

bool IsSupportedDeviceType(int32_t t) {
    return (t >= 0 && t <= 9) || (t >= 32 && t <= 43) || t == 56 || t == 64 || t == 65 || (t >= 70 && t <= 72);
}

int32_t DeviceKindOfType(int32_t t) {
    if ((t >= 0 && t <= 9) || (t >= 32 && t <= 43) || t == 56) return 2;
    if (t == 64 || t == 65 || (t >= 70 && t <= 72)) return 3;
    if (t == 260) return 4;
    return 1;
}

// Byte 0 is read as signed: 0xFF gives -1, and nothing above 127 can come out.
int32_t HeartbeatTypeByte(const uint8_t* d) { return int32_t(int8_t(d[0])); }
bool HeartbeatBit0(const uint8_t* d) { return (d[1] & 0x01) != 0; }
bool HeartbeatBit1(const uint8_t* d) { return (d[1] & 0x02) != 0; }
int32_t HeartbeatVendorId(const uint8_t* d) { return (d[1] >> 5) & 0x07; }

int GetDataFileRelease() { return 20303; }

wxString FormatReleaseText() { return wxString::Format("%d.%d.%d", 2, 3, 3); }

wxString PadName12(const wxString& text) {
    // Longer text is cut, so the result has exactly 12 characters.
    wxString s = text.Left(12);
    if (s.length() < 12) s.append(12 - s.length(), wxUniChar(' '));
    return s;
}

void RemoveSpaces(wxString& text) { text.Replace(" ", "", true); }

void TrimTrailingSpaces(wxString& text) {
    size_t n = text.length();
    while (n > 0 && text[n - 1] == ' ') --n;
    text.Truncate(n);
}

wxString TrailingSpacesTrimmed(wxString text) {
    TrimTrailingSpaces(text);
    return text;
}

wxString CollapseSpaces(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    bool blank = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const bool b = *it == ' ';
        // Only a blank right after a blank is dropped, so a run at either end still leaves one.
        if (!(b && blank)) out.append(1, *it);
        blank = b;
    }
    return out;
}

double ScaleByTwentiethOctaves(double base, int32_t steps) { return base * std::exp(steps * std::log(2.0) / 20.0); }

int32_t TwentiethOctaveIndex(double base, double frequency) {
    // Written as negated tests so that a NaN is caught too.
    if (!(frequency > 0.0) || !(base > 0.0)) return INT32_MIN;
    // Adding 0.5 before the floor rounds to the nearest step: 40 over a base of 20 is one octave,
    // index 20.
    const double x = std::floor(std::log(frequency / base) / (std::log(2.0) / 20.0) + 0.5);
    if (!std::isfinite(x)) return x > 0 ? INT32_MAX : INT32_MIN;
    // Converting a double outside the int32 range is undefined, so both ends are caught first.
    if (x <= double(INT32_MIN)) return INT32_MIN;
    if (x >= double(INT32_MAX)) return INT32_MAX;
    return int32_t(x);
}

double GainFromIndex(int32_t step, double stepSize) { return (double(step) - 76.0) * stepSize; }

// Undoes GainFromIndex: a gain of 3.0 in steps of 0.5 gives 6 + 76 = 82.
bool IndexFromGain(double gain, double stepSize, int32_t& index) {
    if (!std::isfinite(gain) || !std::isfinite(stepSize) || stepSize == 0.0) return false;
    const double x = std::floor(gain / stepSize + 76.0 + 0.5);
    if (!std::isfinite(x)) return false;
    index = x <= double(INT32_MIN) ? INT32_MIN : (x >= double(INT32_MAX) ? INT32_MAX : int32_t(x));
    return true;
}

bool LeadingDecimal(const wxString& text, double& value) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* p = utf8.data();
    const char* end = p + utf8.length();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    const char* start = p;
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* digits = q;
    while (q < end && *q >= '0' && *q <= '9') ++q;
    // Digits on both sides of the point count together, so "5." and ".5" are numbers while "-." is
    // not.
    size_t mantissa = size_t(q - digits);
    if (q < end && *q == '.') {
        const char* frac = ++q;
        while (q < end && *q >= '0' && *q <= '9') ++q;
        mantissa += size_t(q - frac);
    }
    if (mantissa == 0) {
        value = 0;
        return true;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (e < end && *e >= '0' && *e <= '9') ++e;
        // An exponent is taken only with digits after it: "5em" reads as 5.
        if (e > expDigits) q = e;
    }
    // Only the grammar above reaches strtod, in the C locale whatever the user's is.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // The copy ends at q, so strtod_l sees nothing of the rest.
    const std::string number(start, q);
    const double d = strtod_l(number.c_str(), nullptr, cLocale);
    if (!std::isfinite(d)) return false;
    value = d;
    return true;
}

double SampleRateOfType(int32_t type) {
    const bool loudspeaker = (type >= 0 && type <= 9) || (type >= 32 && type <= 43) || type == 56;
    return loudspeaker ? 96000.0 : 48000.0;
}
