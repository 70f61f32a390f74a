// SPDX-License-Identifier: MIT
// How a drawn radio is held to a native one on the screen: by its indicator's extent and mean
// colour, within what wx's drawing of the theme's radio differs by.
#pragma once
#include <cstdlib>
#include <string>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// What a picture of a radio shows of its indicator: the pixels that stand out from `ground`,
// their extent and their mean colour.
struct RadioIndicator {
    wxRect extent;
    double mean[3] = {0, 0, 0};
    std::string Text() const {
        return wxString::Format("%d,%d %dx%d of %.0f,%.0f,%.0f", extent.x, extent.y, extent.width, extent.height,
                                mean[0], mean[1], mean[2])
            .ToStdString();
    }
};
inline RadioIndicator RadioIndicatorOf(const wxImage& picture, const wxColour& ground) {
    RadioIndicator found;
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const unsigned char p[3] = {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
            if (std::abs(p[0] - ground.Red()) + std::abs(p[1] - ground.Green()) + std::abs(p[2] - ground.Blue()) < 48)
                continue;
            found.extent = count++ ? found.extent.Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
            for (int c = 0; c < 3; ++c) found.mean[c] += p[c];
        }
    for (double& m : found.mean) m = count ? m / count : 0;
    return found;
}
// A drawn radio shows as the native one within what wx's drawing of the theme's radio differs
// by: its circle is 2 pixels smaller (one at each edge), its bullet white where the native one's
// takes its window's colour, and it has no look of its own for a disabled radio. Selected and not
// differ by more than 100 in a colour's mean, one place from the next by a whole pixel.
constexpr int kEdgeSlack = 1;
constexpr double kMeanSlack = 40;
inline bool IndicatorsAlike(const RadioIndicator& a, const RadioIndicator& b) {
    auto near = [](int p, int q) { return std::abs(p - q) <= kEdgeSlack; };
    if (a.extent.IsEmpty() || b.extent.IsEmpty()) return false;
    if (!near(a.extent.x, b.extent.x) || !near(a.extent.y, b.extent.y) || !near(a.extent.GetRight(), b.extent.GetRight()) ||
        !near(a.extent.GetBottom(), b.extent.GetBottom()))
        return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(a.mean[c] - b.mean[c]) > kMeanSlack) return false;
    return true;
}

