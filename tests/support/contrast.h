// SPDX-License-Identifier: MIT
// How well what is shown stands out from what it is shown on, as WCAG reckons contrast: 1 (the
// same) to 21 (black on white); 3 is what it asks of a control's parts.
#pragma once
#include <algorithm>
#include <cmath>
#include <wx/colour.h>
#include <wx/image.h>

constexpr double kControlContrast = 3;

inline double RelativeLuminance(unsigned char r, unsigned char g, unsigned char b) {
    auto linear = [](unsigned char v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The strongest contrast any pixel of `shown` has against `ground`.
inline double MostContrast(const wxImage& shown, const wxColour& ground) {
    const double l = RelativeLuminance(ground.Red(), ground.Green(), ground.Blue());
    double most = 1;
    const unsigned char* p = shown.IsOk() ? shown.GetData() : nullptr;
    for (int i = 0; p && i < shown.GetWidth() * shown.GetHeight(); ++i, p += 3) {
        const double q = RelativeLuminance(p[0], p[1], p[2]);
        most = std::max(most, (std::max(q, l) + 0.05) / (std::min(q, l) + 0.05));
    }
    return most;
}
