// SPDX-License-Identifier: MIT
#include "widgets/art.h"
#include "widgets/embedded_png.h"
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>
#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace ZwxArt {

// Returns an invalid bitmap when the data cannot be decoded, so callers can test IsOk.
wxBitmap EmbeddedPng(const unsigned char* data, unsigned size) {
    // The handler is added only if missing, because wxImage keeps a list of them; it also takes
    // over the new object and deletes it at shutdown.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(data, size);
    const wxImage image(in, wxBITMAP_TYPE_ANY);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap EmbeddedPngPair::Picture(bool second) const {
    // Decoded once: every dialog that shows the picture shares its pixels (a wxBitmap copy does).
    // Kept for the program's life, never destroyed after wx.
    static auto* decoded = new std::map<const unsigned char*, wxBitmap>;
    // The address of the data is the key, not its content, so the arrays must stay in place
    // unchanged for as long as the program runs.
    const unsigned char* png = data[second ? 1 : 0];
    auto it = decoded->find(png);
    // A picture that fails to decode is kept too, as an invalid bitmap, and is not tried again.
    if (it == decoded->end()) it = decoded->emplace(png, EmbeddedPng(png, size[second ? 1 : 0])).first;
    return it->second;
}

namespace {

struct Rgb {
    double r, g, b;
};

// Each look is drawn once and shared by every control that shows it: a copy of a wxBitmap shares
// its pixels, and drawing on one (through a memory DC) unshares it first. Kept for the program's
// life, never destroyed after wx.
enum class Kind { Led, Segment, Thumb, Key, KnobFace, KnobPointer };
// The numbers in `look` must cover everything `draw` depends on. If one is left out, two different
// looks share an entry and the second shows the first one's picture. `kind` keeps apart looks
// whose numbers agree, such as lamp 0 and thumb 0.
template <class Draw>
wxBitmap Kept(Kind kind, std::vector<double> look, Draw draw) {
    static auto* kept = new std::map<std::pair<Kind, std::vector<double>>, wxBitmap>;
    auto key = std::make_pair(kind, std::move(look));
    auto it = kept->find(key);
    // draw runs here, before Kept returns, and only when the key is new. That is why KeyOf can
    // pass a lambda that captures its arguments by reference.
    if (it == kept->end()) it = kept->emplace(std::move(key), draw()).first;
    return it->second;
}

// Splits 0xRRGGBB into channels from 0 to 255: 0xF4D733 becomes 244, 215, 51.
Rgb FromHex(unsigned hex) { return {double(hex >> 16 & 0xFF), double(hex >> 8 & 0xFF), double(hex & 0xFF)}; }
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    // Callers may overshoot: t below 0 gives a and t above 1 gives b, so a shading formula needs
    // no limits of its own.
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Not limited, so a factor above 1 can pass 255; Canvas::Put brings the channels back into range.
Rgb Scale(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

// A transparent picture painted pixel by pixel.
class Canvas {
public:
    Canvas(int w, int h) : img_(w, h) {
        // InitAlpha starts out opaque, so the loop below has to clear the alpha of each pixel.
        // Pixels that a drawing skips then stay transparent.
        img_.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                img_.SetRGB(x, y, 0, 0, 0);
                img_.SetAlpha(x, y, 0);
            }
    }
    int W() const { return img_.GetWidth(); }
    int H() const { return img_.GetHeight(); }
    // Replaces the pixel, colour and alpha, without blending with what is there, so the last call
    // for a pixel wins. Points outside the picture are ignored, which lets callers draw past the
    // border.
    void Put(int x, int y, const Rgb& c, double alpha = 1.0) {
        if (x < 0 || y < 0 || x >= W() || y >= H()) return;
        auto ch = [](double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); };
        img_.SetRGB(x, y, ch(c.r), ch(c.g), ch(c.b));
        img_.SetAlpha(x, y, ch(alpha * 255));
    }
    wxImage& Image() { return img_; }
    wxBitmap Bitmap() const { return wxBitmap(img_); }

private:
    wxImage img_;
};

// Coverage of a pixel by a rounded rectangle, for smooth corners.
double RoundRectCoverage(int x, int y, int w, int h, double r) {
    const double px = x + 0.5, py = y + 0.5;
    // The nearest point of the rectangle shrunk by r on each side. It needs w and h of at least
    // 2r, since std::clamp must not get a lower limit above the upper one.
    const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    const double d = std::hypot(px - cx, py - cy);
    // With r = 3 the corner pixel (0,0) lies 3.54 from that point and gets 0, its neighbour (1,0)
    // lies 2.92 away and gets about 0.58, and pixels along the straight sides get 1.
    return std::clamp(r + 0.5 - d, 0.0, 1.0);
}

// Lamp colours: unlit grey, then dark and bright of green, yellow and red.
const unsigned kLampColours[] = {0x5A5A5A, 0x007200, 0x03FF03, 0x836E00, 0xF4D733, 0x700000, 0xF40808};

}  // namespace

void DrawOutline(wxDC& dc, const wxColour& colour, const wxRect& rect, double radius) {
    dc.SetPen(wxPen(colour, 1));
    // The transparent brush leaves the inside as it was. Pen and brush stay selected in the DC
    // afterwards.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(rect, radius);
}

void DrawPictureGround(wxDC& dc, const wxSize& size, const wxColour& fore, const wxColour& back, int greyWidth) {
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The grey line goes first and the thin line in the foreground colour is laid over the same
    // rectangle, so a wide grey line still shows beside it.
    dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), greyWidth));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, 5);
    DrawOutline(dc, fore, wxRect(size), 5);
}

static wxBitmap DrawLed(zwxcore::LedLook look) {
    const int index = static_cast<int>(look);
    // LedLook's numeric order has to match kLampColours; the clamp keeps a value outside the enum
    // from reading past the table.
    const Rgb base = FromHex(kLampColours[std::clamp(index, 0, 6)]);
    const bool bright = look == zwxcore::LedLook::BrightGreen || look == zwxcore::LedLook::BrightYellow ||
                        look == zwxcore::LedLook::BrightRed;
    Canvas c(kLedSize, kLedSize);
    const double mid = 6.0;
    for (int y = 0; y < kLedSize; ++y)
        for (int x = 0; x < kLedSize; ++x) {
            const double dx = x - mid, dy = y - mid, d = std::hypot(dx, dy);
            // Tested ahead of the round cutoff, because this pixel is about 7.07 from the middle
            // and would be dropped there.
            if (x == 11 && y == 11) {  // the lamp's shadow, lower right
                c.Put(x, y, {20, 20, 20}, 0.45);
                continue;
            }
            // 42.25 is 6.5 squared. Beyond that radius the pixel stays transparent; between 5 and
            // 6.5 lies the bezel.
            if (dx * dx + dy * dy > 42.25) continue;
            if (d > 5.0) {
                // Recessed bezel: dark above left, catching light below right.
                const double lightSide = (dx + dy) / (2 * d);
                c.Put(x, y, Mix({28, 28, 28}, {110, 110, 110}, 0.5 + 0.5 * lightSide));
                continue;
            }
            // Full colour in the middle, falling with the square of the distance to half at the
            // bezel.
            Rgb col = Scale(base, 1.0 - 0.5 * (d / 5.0) * (d / 5.0));
            // A spot of light at the upper left, fading to nothing 2.8 pixels from its centre. At
            // pixel (4,4) it is about 0.89, which whitens a bright lamp by 71 percent and a dark
            // one by 40.
            const double hl = std::max(0.0, 1.0 - std::hypot(x - 4.3, y - 4.0) / 2.8);
            col = Mix(col, kWhite, hl * (bright ? 0.8 : 0.45));
            // Brings back some of the lamp's own colour, so that the strong spot does not wash out
            // a bright lamp.
            if (bright) col = Mix(col, base, 0.15);
            c.Put(x, y, col);
        }
    return c.Bitmap();
}

wxBitmap Led(zwxcore::LedLook look) {
    return Kept(Kind::Led, {double(look)}, [look] { return DrawLed(look); });
}

wxColour SegmentBackground() { return wxColour(26, 26, 28); }

static wxBitmap DrawSegment(int code, bool lit) {
    static const unsigned kUnlit[] = {0x4E4E4E, 0x4B5A45, 0xA1A012, 0x75694D, 0x621D0A};
    // Unlit yellow is as bright as the others lit: its body is darkened so it reads as off.
    static const double kUnlitBody[] = {1.0, 1.0, 0.5, 1.0, 1.0};
    static const unsigned kLit[] = {0xCDCDCD, 0x5AD944, 0xDDD844, 0xAC6818, 0xFF7274};
    static const unsigned kHighlight[] = {0xF0F0F0, 0xB6F5A8, 0xF7F3A6, 0xFF9E2B, 0xFFC2C3};
    // The clamped code indexes all five tables, so a new colour needs an entry in each of them.
    code = std::clamp(code, 0, 4);
    const Rgb body = FromHex(lit ? kLit[code] : kUnlit[code]);
    const Rgb hl = FromHex(lit ? kHighlight[code] : kUnlit[code]);
    Canvas c(kSegmentSize, kSegmentSize);
    // A 10 x 10 square with a gap of one pixel all round, so neighbours stand apart.
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x) {
            Rgb col = body;
            if (lit) {
                // Glows from the middle, highlight along the top.
                const double d = std::hypot(x - 5.5, y - 4.5) / 6.5;
                // The share of body colour grows from about 0.42 beside the middle to more than 1
                // at the lower right corner, where Mix limits it to the plain body colour.
                col = Mix(hl, body, 0.35 + 0.65 * d);
            } else {
                // Darkens evenly downwards, from the full value in row 1 to 85 percent of it in
                // row 10.
                col = Scale(body, kUnlitBody[code] * (0.85 + 0.15 * (10 - y) / 9.0));
            }
            // For an unlit segment the edge is made from the undarkened body, so unlit yellow
            // keeps a visible rim round its halved middle.
            if (!lit && (y == 1 || x == 1)) col = Mix(body, kWhite, 0.08);
            else if (y == 1 || x == 1) col = Mix(col, kWhite, 0.25);
            // Comes after the light edge, so the corners where both meet, (10,1) and (1,10), end
            // up dark.
            if (y == 10 || x == 10) col = Scale(col, 0.62);
            c.Put(x, y, col);
        }
    return c.Bitmap();
}

wxBitmap Segment(int code, bool lit) {
    // The key holds the code as given, before the clamp, so codes out of range get entries of
    // their own with the same picture.
    return Kept(Kind::Segment, {double(code), double(lit)}, [code, lit] { return DrawSegment(code, lit); });
}

static wxBitmap DrawFaderThumb(Thumb look) {
    const Rgb base = look == Thumb::Locked        ? Rgb{128, 128, 128}
                     : look == Thumb::Highlighted ? Rgb{72, 200, 88}
                                                  : Rgb{40, 150, 58};
    const int w = kThumbWidth, h = kThumbHeight, mid = h / 2;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double cover = RoundRectCoverage(x, y, w, h, 3.0);
            if (cover <= 0) continue;
            // Rounded cap: lit across the middle, falling off to the sides.
            const double across = std::fabs(x - (w - 1) / 2.0) / (w / 2.0);
            // From 1.05 times the base colour in the middle column to a little over 0.6 at the
            // sides.
            Rgb col = Scale(base, 1.05 - 0.45 * across * across);
            // Grip ridges above and below the index line, none at the very ends.
            const int fromMid = std::abs(y - mid);
            // Ridges repeat every four rows, a light one followed by a dark one: 5 and 6 rows from
            // the index line, then 9 and 10. The first four rows on either side of the line stay
            // plain.
            if (fromMid >= 5 && y >= 4 && y < h - 4) {
                if (fromMid % 4 == 1) col = Mix(col, kWhite, 0.28);
                else if (fromMid % 4 == 2) col = Scale(col, 0.55);
            }
            // The index line is two rows thick, mid - 1 and mid.
            if (y == mid || y == mid - 1) col = Mix(col, kWhite, look == Thumb::Locked ? 0.55 : 0.85);
            const bool edge = cover < 1.0 || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Applied last, so the dark border also cuts across the index line and the ridges.
            if (edge) col = Scale(col, 0.35);
            c.Put(x, y, col, cover);
        }
    return c.Bitmap();
}

wxBitmap FaderThumb(Thumb look) {
    return Kept(Kind::Thumb, {double(look)}, [look] { return DrawFaderThumb(look); });
}

namespace {

wxBitmap DrawKey(const wxSize& size, const Rgb& top, const Rgb& bottom, const Rgb& border, double innerLight, bool sunk) {
    // At least 8 pixels each way: the corner radius of 3.5 needs 7, and the gradient below divides
    // by h - 1.
    const int w = std::max(size.x, 8), h = std::max(size.y, 8);
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double cover = RoundRectCoverage(x, y, w, h, 3.5);
            if (cover <= 0) continue;
            Rgb col = Mix(top, bottom, double(y) / (h - 1));
            // Row 1 is the first row inside the border, so this is the light along the key's upper
            // edge; 0 leaves it out.
            if (y == 1 && innerLight > 0) col = Mix(col, kWhite, innerLight);
            if (sunk && (y == 1 || x == 1)) col = Scale(col, 0.7);
            const bool edge = cover < 1.0 || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The border colour replaces the shading on edge pixels, while the coverage still
            // makes the corners partly transparent.
            c.Put(x, y, edge ? border : col, cover);
        }
    return c.Bitmap();
}

wxBitmap KeyOf(const wxSize& size, const Rgb& top, const Rgb& bottom, const Rgb& border, double innerLight, bool sunk) {
    // Lists everything DrawKey takes. A new parameter there must be added here as well, or keys
    // that differ only in it would share a picture.
    return Kept(Kind::Key, {double(size.x), double(size.y), top.r, top.g, top.b, bottom.r, bottom.g, bottom.b, border.r, border.g,
                 border.b, innerLight, double(sunk)},
                [&] { return DrawKey(size, top, bottom, border, innerLight, sunk); });
}

Rgb RgbOf(const wxColour& c) { return {double(c.Red()), double(c.Green()), double(c.Blue())}; }

}  // namespace

// Works on a copy, so a look shared through the cache stays as it is. An invalid bitmap is handed
// back unchanged.
wxBitmap Dimmed(const wxBitmap& look) {
    if (!look.IsOk()) return look;
    wxImage image = look.ConvertToImage();
    const int grey[3] = {128, 130, 134};
    unsigned char* rgb = image.GetData();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<unsigned char>((rgb[3 * i + c] + grey[c]) / 2);
    return wxBitmap(image);
}

wxBitmap Key(const wxSize& size, const wxColour& top, const wxColour& bottom, const wxColour& rim, double innerLight,
             bool sunk) {
    return KeyOf(size, RgbOf(top), RgbOf(bottom), RgbOf(rim), innerLight, sunk);
}

ButtonLooks ToggleButton(const wxSize& size, const wxColour& lit) {
    // The colour `lit` enters only the pressed look; the other three use fixed greys and are
    // therefore shared by all toggle buttons of the same size.
    const Rgb litRgb = RgbOf(lit);
    ButtonLooks looks;
    looks.normal = KeyOf(size, {96, 100, 108}, {52, 55, 61}, {18, 18, 22}, 0.25, false);
    looks.highlighted = KeyOf(size, {124, 129, 139}, {70, 74, 82}, {170, 176, 188}, 0.3, false);
    // From a slightly whitened top to 72 percent of the colour at the bottom: a lit channel of 200
    // runs from about 208 down to 144.
    looks.pressed = KeyOf(size, Mix(litRgb, kWhite, 0.15), Scale(litRgb, 0.72), {18, 18, 22}, 0.0, true);
    looks.disabled = KeyOf(size, {74, 75, 78}, {66, 67, 70}, {52, 52, 55}, 0.0, false);
    return looks;
}

namespace {

// A four-way arrow about a centre: arms of the given length, heads `head` pixels to each side,
// shafts `shaft` to each side; outlined so it reads on light and dark plots.
wxImage FourWayArrow(int size, int centre, int arm, int head, int shaft, const Rgb& fill, const Rgb& rim) {
    Canvas c(size, size);
    // The shape is marked here first and coloured afterwards, since the rim can be found only once
    // all four arms are known.
    std::vector<bool> on(size * size, false);
    auto mark = [&](int along, int across, int dir) {  // along the arm from the centre, across it
        // Directions 0 to 3 are up, down, left and right. `across` is applied along the other
        // axis, so one loop draws all the arms.
        const int x = dir == 0 ? centre + across : dir == 1 ? centre + across : dir == 2 ? centre - along : centre + along;
        const int y = dir == 0 ? centre - along : dir == 1 ? centre + along : centre + across;
        if (x >= 0 && y >= 0 && x < size && y < size) on[y * size + x] = true;
    };
    for (int dir = 0; dir < 4; ++dir)
        for (int along = 0; along <= arm; ++along) {
            const int fromTip = arm - along;
            // The head widens by one pixel to each side per step back from the tip. With arm 10,
            // head 3 and shaft 1 it is 1 pixel wide at the tip, 7 wide three steps back, and the
            // shaft after that is 3 wide.
            const int half = fromTip <= head ? fromTip : shaft;
            for (int across = -half; across <= half; ++across) mark(along, across, dir);
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (on[y * size + x]) {
                c.Put(x, y, fill);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // An unmarked pixel with a marked one among its eight neighbours belongs to
                    // the rim. The bounds are tested before `on` is read.
                    near |= nx >= 0 && ny >= 0 && nx < size && ny < size && on[ny * size + nx];
                }
            if (near) c.Put(x, y, rim, 0.8);
        }
    wxImage img = c.Image();
    // wxCursor takes its hotspot from these options when it is built from the image, so they must
    // be set before that; the pointer then acts at the middle of the arrows.
    img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, centre);
    img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, centre);
    return img;
}

}  // namespace

wxImage PlotCursorImage(PlotCursor kind) {
    // With a head of 1 and a shaft of 0 the hover arrow is a one-pixel cross with small tips; the
    // other kind gets the larger, thicker arrow.
    if (kind == PlotCursor::Hover) return FourWayArrow(13, 5, 5, 1, 0, kWhite, kBlack);
    return FourWayArrow(23, 12, 10, 3, 1, {20, 90, 240}, kWhite);
}

wxCursor MakePlotCursor(PlotCursor kind) { return wxCursor(PlotCursorImage(kind)); }

static wxBitmap DrawKnobBackground() {
    const int n = kKnobSize;
    const double mid = (n - 1) / 2.0;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x - mid, dy = y - mid, d = std::hypot(dx, dy);
            // Solid up to 16.5 pixels from the middle and gone at 17.5, which smooths the edge of
            // the disc.
            const double cover = std::clamp(17.5 - d, 0.0, 1.0);
            if (cover <= 0) continue;
            // Lit from above left: a soft dome with a bright rim line.
            Rgb col = Mix({92, 96, 104}, {34, 36, 40}, (dx + dy + 2 * 17) / (4 * 17));
            // Rim pixels replace the dome's colour but use the same direction of light, with a
            // wider span between bright and dark.
            if (d > 15.5) col = Mix({150, 154, 162}, {20, 20, 24}, (dx + dy + 2 * 17) / (4 * 17));
            c.Put(x, y, col, cover);
        }
    // Scale: eleven ticks over the 270 degrees of travel, from lower left round to lower right.
    for (int t = 0; t <= 10; ++t) {
        // Tick 0 lies at 225 degrees (lower left), tick 5 at 90 (top) and tick 10 at -45 (lower
        // right).
        const double a = (225.0 - 27.0 * t) * M_PI / 180.0;  // degrees from the right, counter-clockwise
        // The sine is negated because y grows downwards in the picture.
        const double ux = std::cos(a), uy = -std::sin(a);
        // The first, middle and last ticks start one pixel further in, so they are longer. Even
        // these begin outside the disc's edge at 17.5.
        const double r0 = (t % 5 == 0) ? 19.0 : 20.0;
        // Steps of a quarter pixel leave no gaps in slanting ticks after rounding; pixels met
        // twice are simply written again.
        for (double r = r0; r <= 23.0; r += 0.25) {
            const int x = static_cast<int>(std::lround(mid + ux * r)), y = static_cast<int>(std::lround(mid + uy * r));
            c.Put(x, y, {215, 215, 220});
        }
    }
    return c.Bitmap();
}

wxBitmap KnobBackground() {
    // The look has no parameters, so the empty list makes one entry for all knobs.
    return Kept(Kind::KnobFace, {}, DrawKnobBackground);
}

static wxBitmap DrawKnobPointer() {
    // Points left when not turned; the knob turns it by its angle.
    const int n = kKnobSize;
    const int mid = n / 2;
    Canvas c(n, n);
    // A bar 10 pixels long and 3 high, starting 6 pixels left of the middle. The rest stays
    // transparent, so the face shows through around it.
    for (int x = mid - 15; x <= mid - 6; ++x)
        for (int y = mid - 1; y <= mid + 1; ++y) c.Put(x, y, y == mid ? kWhite : Rgb{200, 200, 205});
    return c.Bitmap();
}

wxBitmap KnobPointer() {
    return Kept(Kind::KnobPointer, {}, DrawKnobPointer);
}

// Positive angles turn counter-clockwise on screen: at a quarter turn, what pointed left points
// down. The result has the size of the source, so parts turned past its border are cut off.
wxImage Turned(const wxImage& src, double radians) {
    const int w = src.GetWidth(), h = src.GetHeight();
    Canvas c(w, h);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const double cs = std::cos(radians), sn = std::sin(radians);
    // GetAlpha may be called only on an image that has alpha; without it each source pixel counts
    // as opaque.
    const bool alpha = src.HasAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            // Goes backwards from each target pixel to its source. Moving source pixels forwards
            // would leave holes where rounding skips a target. The nearest pixel is taken, without
            // smoothing.
            const int sx = static_cast<int>(std::lround(cx + dx * cs - dy * sn));
            const int sy = static_cast<int>(std::lround(cy + dx * sn + dy * cs));
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            const double a = alpha ? src.GetAlpha(sx, sy) / 255.0 : 1.0;
            if (a > 0)
                c.Put(x, y, {double(src.GetRed(sx, sy)), double(src.GetGreen(sx, sy)), double(src.GetBlue(sx, sy))}, a);
        }
    return c.Image();
}

ButtonLooks ControlButton(const wxColour& lit) {
    const wxSize size(kControlButtonWidth, kControlButtonHeight);
    // t is the share of `to` and the rest is `lit`: a channel of 100 moved 0.2 toward white
    // becomes 131.
    auto toward = [&](const wxColour& to, double t) {
        return wxColour(wxColour::AlphaBlend(to.Red(), lit.Red(), t), wxColour::AlphaBlend(to.Green(), lit.Green(), t),
                        wxColour::AlphaBlend(to.Blue(), lit.Blue(), t));
    };
    ButtonLooks looks;
    looks.normal = Key(size, wxColour(236, 238, 242), wxColour(176, 182, 192), wxColour(40, 44, 52), 0.45, false);
    looks.highlighted =
        Key(size, wxColour(250, 251, 253), wxColour(200, 206, 216), wxColour(120, 170, 230), 0.45, false);
    // The chosen colour shows only in the pressed look, with a lighter top, a darker bottom and
    // the sunken shading.
    looks.pressed = Key(size, toward(*wxWHITE, 0.2), toward(*wxBLACK, 0.25), wxColour(20, 20, 24), 0.0, true);
    looks.disabled = Key(size, wxColour(150, 152, 156), wxColour(128, 130, 134), wxColour(70, 72, 76), 0.0, false);
    return looks;
}

void DrawUnconfirmed(wxDC& dc, const wxRect& face, const wxColour& ink) {
    // No pen, so the hatch gets no border line. The pen stays transparent afterwards, and a caller
    // that goes on to draw lines has to set its own.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(ink.Red(), ink.Green(), ink.Blue(), 110), wxBRUSHSTYLE_BDIAGONAL_HATCH));
    dc.DrawRectangle(face);
    dc.SetBrush(wxNullBrush);
}

wxBitmap FrameIcon(const wxString& name) {
    // Just this one name has a picture; for others the result is an invalid bitmap that the caller
    // can test.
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
            // Columns 0, 1, 14 and 15 are transparent, which makes the cabinet 12 pixels wide and
            // the full 16 high.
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
                // Blends with the pixel already there, so the cabinet has to be painted before the
                // drivers and a soft edge takes on its tone.
                const auto mix = [&](int under) { return static_cast<unsigned char>(under + (cone - under) * cover); };
                image.SetRGB(x, y, mix(image.GetRed(x, y)), mix(image.GetGreen(x, y)), mix(image.GetBlue(x, y)));
            }
    };
    driver(8.0, 4.0, 2.2);
    driver(8.0, 10.5, 4.2);
    return wxBitmap(image);
}

ButtonLooks PageButton() {
    const wxSize size(kControlButtonWidth, kControlButtonHeight);
    ButtonLooks looks;
    // Unlike ControlButton these looks take no colour from the caller, so the cache holds one set
    // for all page buttons.
    looks.normal = Key(size, wxColour(70, 110, 180), wxColour(22, 48, 104), wxColour(8, 16, 40), 0.35, false);
    looks.highlighted = Key(size, wxColour(96, 140, 210), wxColour(34, 66, 132), wxColour(140, 190, 245), 0.35, false);
    // The pressed key turns light where the normal one is dark blue, so the two states differ by
    // more than the sunken edge.
    looks.pressed = Key(size, wxColour(214, 230, 250), wxColour(160, 190, 230), wxColour(8, 16, 40), 0.0, true);
    looks.disabled = Key(size, wxColour(120, 126, 138), wxColour(92, 98, 110), wxColour(50, 54, 62), 0.0, false);
    return looks;
}

}  // namespace ZwxArt
