#include "loudspeaker/ctrl_art.h"
#include <algorithm>
#include <cmath>
#include <wx/image.h>

namespace LoudspeakerArt {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An RGBA picture drawn pixel by pixel; uncovered pixels stay clear.
class Canvas {
public:
    Canvas(int w, int h) : m_image(w, h) {
        m_image.InitAlpha();
        std::fill(m_image.GetAlpha(), m_image.GetAlpha() + w * h, 0);
    }
    void Put(int x, int y, const Rgb& c, double cover = 1.0) {
        auto clamp = [](double v) { return static_cast<unsigned char>(std::clamp(v, 0.0, 255.0) + 0.5); };
        m_image.SetRGB(x, y, clamp(c.r), clamp(c.g), clamp(c.b));
        m_image.SetAlpha(x, y, clamp(255.0 * cover));
    }
    wxBitmap Bitmap() const { return wxBitmap(m_image); }

private:
    wxImage m_image;
};

// How much of pixel (x, y) lies inside a w x h rectangle with corners of radius r.
double Coverage(int x, int y, int w, int h, double r) {
    const double cx = std::clamp(x + 0.5, r, w - r);
    const double cy = std::clamp(y + 0.5, r, h - r);
    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return std::clamp(r - d + 0.5, 0.0, 1.0);
}

wxBitmap Key(const Rgb& top, const Rgb& bottom, const Rgb& rim, bool sunk) {
    Canvas c(kButtonWidth, kButtonHeight);
    for (int y = 0; y < kButtonHeight; ++y)
        for (int x = 0; x < kButtonWidth; ++x) {
            const double cover = Coverage(x, y, kButtonWidth, kButtonHeight, 4.0);
            if (cover <= 0) continue;
            Rgb col = Mix(top, bottom, double(y) / (kButtonHeight - 1));
            if (!sunk && y == 1) col = Mix(col, {255, 255, 255}, 0.45);
            if (sunk && (y <= 2 || x <= 1)) col = Mix(col, {0, 0, 0}, 0.25);
            const bool edge = cover < 1.0 || x == 0 || y == 0 || x == kButtonWidth - 1 || y == kButtonHeight - 1;
            c.Put(x, y, edge ? rim : col, cover);
        }
    return c.Bitmap();
}

}  // namespace

ZwxArt::ButtonLooks ControlButton(const wxColour& lit) {
    const Rgb l{double(lit.Red()), double(lit.Green()), double(lit.Blue())};
    ZwxArt::ButtonLooks looks;
    looks.normal = Key({236, 238, 242}, {176, 182, 192}, {40, 44, 52}, false);
    looks.highlighted = Key({250, 251, 253}, {200, 206, 216}, {120, 170, 230}, false);
    looks.pressed = Key(Mix(l, {255, 255, 255}, 0.2), Mix(l, {0, 0, 0}, 0.25), {20, 20, 24}, true);
    looks.disabled = Key({150, 152, 156}, {128, 130, 134}, {70, 72, 76}, false);
    return looks;
}

wxBitmap FrameIcon(const wxString& name) {
    if (name != "User/frame16.xpm") return wxNullBitmap;
    // A cabinet seen from the front: a tweeter above a woofer.
    Canvas c(16, 16);
    const Rgb cabinet{52, 56, 64}, rim{16, 16, 20}, cone{170, 176, 186}, dust{60, 64, 72};
    for (int y = 0; y < 16; ++y)
        for (int x = 2; x < 14; ++x) {
            const bool edge = x == 2 || x == 13 || y == 0 || y == 15;
            c.Put(x, y, edge ? rim : cabinet);
        }
    auto driver = [&](double cx, double cy, double r) {
        for (int y = 0; y < 16; ++y)
            for (int x = 3; x < 13; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d > r + 0.5) continue;
                const Rgb col = d < r * 0.35 ? dust : d > r - 0.8 ? rim : Mix(cone, {255, 255, 255}, 0.3 * (1 - d / r));
                c.Put(x, y, Mix(cabinet, col, std::clamp(r + 0.5 - d, 0.0, 1.0)));
            }
    };
    driver(8.0, 4.0, 2.2);
    driver(8.0, 10.5, 4.2);
    return c.Bitmap();
}

}  // namespace LoudspeakerArt
