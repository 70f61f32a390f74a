#include "loudspeaker/ctrl_art.h"
#include <algorithm>
#include <cmath>
#include <wx/image.h>

namespace LoudspeakerArt {

ZwxArt::ButtonLooks ControlButton(const wxColour& lit) {
    const wxSize size(kButtonWidth, kButtonHeight);
    auto toward = [&](const wxColour& to, double t) {
        return wxColour(wxColour::AlphaBlend(to.Red(), lit.Red(), t), wxColour::AlphaBlend(to.Green(), lit.Green(), t),
                        wxColour::AlphaBlend(to.Blue(), lit.Blue(), t));
    };
    ZwxArt::ButtonLooks looks;
    looks.normal = ZwxArt::Key(size, wxColour(236, 238, 242), wxColour(176, 182, 192), wxColour(40, 44, 52), 0.45, false);
    looks.highlighted =
        ZwxArt::Key(size, wxColour(250, 251, 253), wxColour(200, 206, 216), wxColour(120, 170, 230), 0.45, false);
    looks.pressed = ZwxArt::Key(size, toward(*wxWHITE, 0.2), toward(*wxBLACK, 0.25), wxColour(20, 20, 24), 0.0, true);
    looks.disabled = ZwxArt::Key(size, wxColour(150, 152, 156), wxColour(128, 130, 134), wxColour(70, 72, 76), 0.0, false);
    return looks;
}

ZwxArt::ButtonLooks PageButton() {
    const wxSize size(kButtonWidth, kButtonHeight);
    ZwxArt::ButtonLooks looks;
    looks.normal = ZwxArt::Key(size, wxColour(70, 110, 180), wxColour(22, 48, 104), wxColour(8, 16, 40), 0.35, false);
    looks.highlighted =
        ZwxArt::Key(size, wxColour(96, 140, 210), wxColour(34, 66, 132), wxColour(140, 190, 245), 0.35, false);
    looks.pressed = ZwxArt::Key(size, wxColour(214, 230, 250), wxColour(160, 190, 230), wxColour(8, 16, 40), 0.0, true);
    looks.disabled = ZwxArt::Key(size, wxColour(120, 126, 138), wxColour(92, 98, 110), wxColour(50, 54, 62), 0.0, false);
    return looks;
}

wxBitmap FrameIcon(const wxString& name) {
    if (name != "User/frame16.xpm") return wxNullBitmap;
    // A cabinet seen from the front: a tweeter above a woofer.
    wxImage image(16, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x <= 13;
            const bool edge = x == 2 || x == 13 || y == 0 || y == 15;
            const int tone = edge ? 16 : 56;
            image.SetRGB(x, y, tone, tone + 2, tone + 8);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    auto driver = [&](double cx, double cy, double r) {
        for (int y = 0; y < 16; ++y)
            for (int x = 3; x < 13; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
                if (cover <= 0) continue;
                // Dust cap, cone lighter towards the centre, dark surround.
                const int cone = d < r * 0.35 ? 64 : d > r - 0.8 ? 20 : int(176 + 60 * (1 - d / r));
                const auto mix = [&](int under) { return static_cast<unsigned char>(under + (cone - under) * cover); };
                image.SetRGB(x, y, mix(image.GetRed(x, y)), mix(image.GetGreen(x, y)), mix(image.GetBlue(x, y)));
            }
    };
    driver(8.0, 4.0, 2.2);
    driver(8.0, 10.5, 4.2);
    return wxBitmap(image);
}

}  // namespace LoudspeakerArt
