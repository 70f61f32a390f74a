// SPDX-License-Identifier: MIT
#include "panels/edit_colours.h"
#include <algorithm>
#include <cmath>
#include <wx/window.h>
#include "panels/core/panel_env.h"

// Works out a companion shade for a colour and gives windows the edit background and foreground.
// ShadeColour depends on its argument alone, whereas EditBackground and EditForeground ask
// PanelEnv() at each call. ApplyEditColours sets both on one window and keeps no link to it, so it
// has to run again after the scheme changes.
wxColour ShadeColour(const wxColour& c) {
    const int r = c.Red(), g = c.Green(), b = c.Blue();
    int kind;
    bool darken;
    if (r == g && g == b) {
        kind = (r == 0) ? 4 : (r == 255 ? 5 : 3);
        darken = r >= 180;
    } else {
        kind = 0;
        // The later test wins, so a tie of green and blue takes the blue case: (100, 150, 150) is
        // lightened to (150, 225, 300), and the clamp below cuts the 300 to 255.
        if (g >= r) kind = 1;
        if (b >= g) kind = 2;
        darken = r >= 180 || (g >= r && g >= 180) || (b >= g && b >= 180);
    }
    int nr = r, ng = g, nb = b;
    if (!darken) {
        switch (kind) {
            case 0: nr = r * 2; ng = int(g * 1.5); nb = int(b * 1.5); break;
            case 1: nr = int(r * 1.5); ng = g * 2; nb = int(b * 1.5); break;
            case 2: nr = int(r * 1.5); ng = int(g * 1.5); nb = b * 2; break;
            case 3: nr = r * 2; ng = g * 2; nb = b * 2; break;
            // Doubling would leave black as it is, so it gets a fixed grey.
            case 4: nr = ng = nb = 50; break;
            default: break;
        }
    } else {
        switch (kind) {
            case 0: nr = r / 2; ng = g / 3; nb = b / 3; break;
            case 1: nr = r / 2; ng = int(std::floor(g / 1.5)); nb = b / 2; break;
            case 2: nr = r / 3; ng = g / 3; nb = b / 2; break;
            case 3: nr = r / 2; ng = g / 2; nb = b / 2; break;
            case 5: nr = ng = nb = 210; break;
            default: break;
        }
    }
    auto clamp = [](int v) { return static_cast<unsigned char>(std::min(255, std::max(0, v))); };
    return wxColour(clamp(nr), clamp(ng), clamp(nb), 255);
}

namespace {
wxColour Wx(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }
}  // namespace

wxColour EditBackground() { return Wx(PanelEnv().EditPanelBackground()); }
wxColour EditForeground() { return Wx(PanelEnv().EditPanelForeground()); }

void ApplyEditColours(wxWindow* window) {
    window->SetBackgroundColour(EditBackground());
    window->SetForegroundColour(EditForeground());
}
