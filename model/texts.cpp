// SPDX-License-Identifier: MIT
#include "model/texts.h"
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

// The result has exactly 12 characters: "Main" gets 8 blanks and a longer text is cut.
wxString PadName12(const wxString& text) {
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

// Blanks at either end shrink to one but do not go away: "  a   b " gives " a b ".
wxString CollapseSpaces(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    bool blank = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const bool b = *it == ' ';
        if (!(b && blank)) out.append(1, *it);
        blank = b;
    }
    return out;
}

// Scans the number by hand first and then converts just that part, so "-12.5e3 dB" gives -12500.
// On false, value is left untouched.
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
    size_t mantissa = size_t(q - digits);
    if (q < end && *q == '.') {
        const char* frac = ++q;
        while (q < end && *q >= '0' && *q <= '9') ++q;
        mantissa += size_t(q - frac);
    }
    // Digits on both sides of the point count, so ".5" and "5." are numbers while "-" or "." alone
    // reads 0.
    if (mantissa == 0) {
        value = 0;
        return true;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (e < end && *e >= '0' && *e <= '9') ++e;
        // An exponent counts only with digits after it; "2e+" is read as 2 and the rest ignored.
        if (e > expDigits) q = e;
    }
    // Only the grammar above reaches strtod, in the C locale whatever the user's is.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string number(start, q);
    const double d = strtod_l(number.c_str(), nullptr, cLocale);
    // strtod gives infinity on overflow, as for "1e999".
    if (!std::isfinite(d)) return false;
    value = d;
    return true;
}
