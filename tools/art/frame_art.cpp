// SPDX-License-Identifier: MIT
// The main frame's pictures (its tool bar's, its device tree's, its icon and the desktop's two
// built-in pictures), drawn here at build time into a C++ source of plain pixels: the program
// starts with them ready instead of drawing each one with its fonts as it opens.
#include "tools/art/frame_art.h"
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include "app/core/frame_pictures.h"
#include "app/core/logo.h"

namespace {

// Paints small pictures with cairo and writes their pixels out as C++ arrays. WriteFramePictures
// asks Render for one picture after another; Render prepares a surface, calls the paint function
// and reads the pixels back. For tools and tree entries that function picks a drawing by index and
// builds it from shape helpers on a 32-unit square, while the desktop pictures use cairo directly
// at full size. The helpers share the pen and brush held in Gc, which stay set until changed, so
// the order of calls decides both colours and what covers what.
struct Rgba {
    // Colours given as three values are opaque; the desktop picture's inks pass a fourth to be
    // translucent.
    unsigned char r, g, b, a = 255;
};

const Rgba kInk{40, 40, 48};
const Rgba kGrey{150, 150, 150};
const Rgba kLightGrey{205, 205, 205};
const Rgba kGreen{30, 170, 60};
const Rgba kRed{215, 45, 35};
const Rgba kBlue{40, 100, 200};
const Rgba kGold{215, 165, 30};
const Rgba kFolder{235, 190, 80};
const Rgba kWhite{255, 255, 255};
const Rgba kBody{70, 70, 80};

// The windows' pen and brush on a cairo context: a shape fills with the brush, then strokes with
// the pen, each only when set; the pens join and end round.
struct Gc {
    // Borrowed: Render creates the context and destroys it after painting.
    cairo_t* cr;
    bool pen = false, brush = false;
    Rgba penColour{}, brushColour{};
    double penWidth = 1;
};

void Source(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }
void Pen(Gc& gc, Rgba c, double w) {
    gc.pen = true;
    gc.penColour = c;
    gc.penWidth = w;
}
void NoPen(Gc& gc) { gc.pen = false; }
void Fill(Gc& gc, Rgba c) {
    gc.brush = true;
    gc.brushColour = c;
}
void NoFill(Gc& gc) { gc.brush = false; }

void Stroke(Gc& gc) {
    if (gc.pen) {
        Source(gc.cr, gc.penColour);
        // The width is in drawing units and scales with the picture: a pen of 1.5 on the 32-unit
        // square is 0.75 pixel wide in a 16-pixel picture.
        cairo_set_line_width(gc.cr, gc.penWidth);
        cairo_stroke_preserve(gc.cr);
    }
    // The path is dropped here even when no pen is set; otherwise it would still be there when the
    // next shape is filled or stroked.
    cairo_new_path(gc.cr);
}

// Filling comes first so that the inner half of the outline lies on top of the fill. The path is
// preserved for Stroke, which then discards it.
void Draw(Gc& gc) {
    if (gc.brush) {
        Source(gc.cr, gc.brushColour);
        cairo_fill_preserve(gc.cr);
    }
    Stroke(gc);
}

void Line(Gc& gc, double x1, double y1, double x2, double y2) {
    cairo_move_to(gc.cr, x1, y1);
    cairo_line_to(gc.cr, x2, y2);
    Stroke(gc);
}

// Angles are in radians and grow clockwise, since y points down: M_PI to 2 * M_PI is the upper
// half of the circle. The new sub-path keeps cairo from joining an earlier point to the arc's
// start.
void Arc(Gc& gc, double cx, double cy, double r, double a0, double a1) {
    cairo_new_sub_path(gc.cr);
    cairo_arc(gc.cr, cx, cy, r, a0, a1);
    Stroke(gc);
}

struct Pt {
    double x, y;
};

// An open polygon, filled as if closed and stroked as drawn.
void Lines(Gc& gc, std::initializer_list<Pt> points) {
    bool first = true;
    for (const Pt& p : points) {
        if (first) cairo_move_to(gc.cr, p.x, p.y); else cairo_line_to(gc.cr, p.x, p.y);
        first = false;
    }
    Draw(gc);
}

void Rectangle(Gc& gc, double x, double y, double w, double h) {
    cairo_rectangle(gc.cr, x, y, w, h);
    Draw(gc);
}

// Only the corners are drawn, clockwise from the top right: cairo joins each arc to the one before
// with a straight line, and closing the path adds the top side. The radius must not exceed half
// the shorter side.
void RoundedRectangle(Gc& gc, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(gc.cr);
    cairo_arc(gc.cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(gc.cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(gc.cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(gc.cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(gc.cr);
    Draw(gc);
}

void Ellipse(Gc& gc, double x, double y, double w, double h) {
    cairo_save(gc.cr);
    cairo_translate(gc.cr, x + w / 2, y + h / 2);
    cairo_scale(gc.cr, w / 2, h / 2);
    cairo_new_sub_path(gc.cr);
    cairo_arc(gc.cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(gc.cr);
    // The matrix is restored before drawing because the pen would otherwise be stretched with the
    // circle. The path keeps its shape, as cairo transforms points when they are added. Width and
    // height must not be zero, or the scale could not be inverted.
    cairo_restore(gc.cr);
    Draw(gc);
}

// The direction may have any length except zero, which would divide by zero. The head is 6 long
// and 8 wide: at (22, 2) pointing along (0, -1) its other corners are (26, 8) and (18, 8).
void Arrow(Gc& gc, double x, double y, double dx, double dy) {
    // Head at (x, y) pointing along (dx, dy).
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len;
    Lines(gc, {{x, y}, {x - 6 * ux - 4 * uy, y - 6 * uy + 4 * ux}, {x - 6 * ux + 4 * uy, y - 6 * uy - 4 * ux}});
}

void Folder(Gc& gc, bool open) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kFolder);
    Lines(gc, {{3, 9}, {12, 9}, {15, 12}, {29, 12}, {29, 27}, {3, 27}, {3, 9}});
    if (open) {
        // The front flap is painted over the closed folder with the same pen. Its lighter brush
        // stays set for whatever the caller draws next.
        Fill(gc, {250, 215, 120});
        Lines(gc, {{3, 27}, {8, 16}, {31, 16}, {29, 27}, {3, 27}});
    }
}

void Globe(Gc& gc, Rgba body, Rgba ink) {
    Pen(gc, ink, 1.5);
    Fill(gc, body);
    Ellipse(gc, 5, 5, 22, 22);
    NoFill(gc);
    Ellipse(gc, 11, 5, 10, 22);
    Line(gc, 5, 16, 27, 16);
    // Six units above the centre the disc of radius 11 is about 9.2 wide to either side, so a line
    // from 7 to 25 ends at its rim.
    Line(gc, 7, 10, 25, 10);
    Line(gc, 7, 22, 25, 22);
}

void CrossDisc(Gc& gc, Rgba body) {
    Pen(gc, kInk, 1.5);
    Fill(gc, body);
    Ellipse(gc, 5, 5, 22, 22);
    Pen(gc, kWhite, 3.5);
    Line(gc, 11, 11, 21, 21);
    Line(gc, 21, 11, 11, 21);
}

void Boxes(Gc& gc) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kLightGrey);
    Rectangle(gc, 4, 17, 12, 10);
    Rectangle(gc, 16, 17, 12, 10);
    // The upper box straddles the seam at x = 16 between the two lower ones.
    Rectangle(gc, 10, 7, 12, 10);
}

void ChainLink(Gc& gc, double x, double y, Rgba c) {
    Pen(gc, c, 3.5);
    NoFill(gc);
    RoundedRectangle(gc, x, y, 14, 8, 4);
}

void Padlock(Gc& gc, bool closed) {
    Pen(gc, kInk, 2.5);
    NoFill(gc);
    // Closed, the shackle spans x 10 to 22 and sits centred over the body. Open, it moves to 16 to
    // 28 and 2 higher, and only its right leg is drawn down to the body, so the left end hangs
    // free.
    if (closed)
        Arc(gc, 16, 14, 6, M_PI, 2 * M_PI);
    else
        Arc(gc, 22, 12, 6, M_PI, 2 * M_PI);
    if (closed) {
        Line(gc, 10, 14, 10, 16);
        Line(gc, 22, 14, 22, 16);
    } else {
        Line(gc, 28, 12, 28, 16);
    }
    Pen(gc, kInk, 1.5);
    Fill(gc, closed ? kGold : kLightGrey);
    // Drawn after the shackle so that the body covers the round ends of the legs, which reach past
    // y = 16.
    RoundedRectangle(gc, 7, 16, 18, 13, 2);
    Fill(gc, kInk);
    Ellipse(gc, 14.5, 20, 3, 3);
}

void Speaker(Gc& gc, Rgba cone) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kBody);
    RoundedRectangle(gc, 7, 3, 18, 26, 3);
    Fill(gc, cone);
    Ellipse(gc, 10, 13, 12, 12);
    Ellipse(gc, 13, 5, 6, 6);
}

void Rack(Gc& gc, Rgba led) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kBody);
    RoundedRectangle(gc, 2, 9, 28, 14, 2);
    Fill(gc, led);
    Ellipse(gc, 5, 13, 5, 5);
    Fill(gc, kLightGrey);
    Rectangle(gc, 13, 13, 14, 2);
    Rectangle(gc, 13, 17, 14, 2);
}

// Covers the lower right corner, from 19 to 31, so it has to be drawn after the picture it marks.
// It leaves a white pen and a red brush set.
void RedMark(Gc& gc) {
    NoPen(gc);
    Fill(gc, kRed);
    Ellipse(gc, 19, 19, 12, 12);
    Pen(gc, kWhite, 2.5);
    Line(gc, 22, 22, 28, 28);
    Line(gc, 28, 22, 22, 28);
}

// Points of the windows' fonts in cairo's units (pixels at the screen's 96 dots an inch).
constexpr double kPixelsPerPoint = 96.0 / 72.0;

void Font(cairo_t* cr, double points, bool bold) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // The size is in drawing units too: 16 points become 21.3 units, which is about 10.7 pixels in
    // a 16-pixel tool picture.
    cairo_set_font_size(cr, points * kPixelsPerPoint);
}

// An index without a case draws nothing and leaves the picture fully transparent. Each picture
// gets a new Gc, so pen and brush left over from one case cannot reach another.
void DrawTool(Gc& gc, int index) {
    switch (index) {
        case 0:   // load
            Folder(gc, true);
            Pen(gc, kBlue, 3);
            Line(gc, 22, 12, 22, 2);
            Arrow(gc, 22, 2, 0, -1);
            break;
        case 1:   // save
            Pen(gc, kInk, 1.5);
            Fill(gc, kBlue);
            RoundedRectangle(gc, 4, 4, 24, 24, 2);
            Fill(gc, kWhite);
            Rectangle(gc, 9, 4, 14, 9);
            Fill(gc, kLightGrey);
            Rectangle(gc, 8, 18, 16, 10);
            break;
        case 2:   // print
            Pen(gc, kInk, 1.5);
            Fill(gc, kWhite);
            Rectangle(gc, 9, 3, 14, 10);
            Fill(gc, kGrey);
            RoundedRectangle(gc, 3, 12, 26, 11, 2);
            Fill(gc, kWhite);
            Rectangle(gc, 9, 19, 14, 10);
            Pen(gc, kInk, 1);
            Line(gc, 11, 23, 21, 23);
            Line(gc, 11, 26, 21, 26);
            break;
        case 3: {   // settings: a gear
            Pen(gc, kInk, 1.5);
            Fill(gc, kGrey);
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8;
                // Sixteen points 22.5 degrees apart alternate between radius 13 and 9.5, which
                // gives eight teeth; the first lies at (29, 16).
                const double r = (i % 2 == 0) ? 13 : 9.5;
                const double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a);
                if (i == 0) cairo_move_to(gc.cr, x, y); else cairo_line_to(gc.cr, x, y);
            }
            cairo_close_path(gc.cr);
            Draw(gc);
            Fill(gc, kWhite);
            Ellipse(gc, 11, 11, 10, 10);
            break;
        }
        case 4: Globe(gc, kGreen, kInk); break;               // online, lit
        case 5: Globe(gc, kLightGrey, kGrey); break;          // online, dim
        case 6: CrossDisc(gc, kRed); break;                   // offline, lit
        case 7: CrossDisc(gc, kLightGrey); break;             // offline, dim
        case 8:   // rescan
            Pen(gc, kBlue, 3);
            NoFill(gc);
            Arc(gc, 16, 16, 10, M_PI * 0.15, M_PI * 0.95);
            Arc(gc, 16, 16, 10, M_PI * 1.15, M_PI * 1.95);
            // Each head sits at the end of its arc and points roughly along the tangent there. The
            // first arc ends near the left edge while running upwards, hence (-0.3, -1); the
            // second is its mirror image through the centre.
            Arrow(gc, 16 + 10 * std::cos(M_PI * 0.95), 16 + 10 * std::sin(M_PI * 0.95), -0.3, -1);
            Arrow(gc, 16 + 10 * std::cos(M_PI * 1.95), 16 + 10 * std::sin(M_PI * 1.95), 0.3, 1);
            break;
        case 9:   // control panel: three faders
            Pen(gc, kInk, 1.5);
            Fill(gc, {60, 60, 70});
            RoundedRectangle(gc, 3, 3, 26, 26, 3);
            Pen(gc, kLightGrey, 2);
            // The slots lie at x = 9, 16 and 23, the middles of the three 6-wide handles drawn
            // below.
            for (int i = 0; i < 3; ++i) Line(gc, 9 + 7 * i, 7, 9 + 7 * i, 25);
            NoPen(gc);
            Fill(gc, kGold);
            Rectangle(gc, 6, 17, 6, 4);
            Rectangle(gc, 13, 9, 6, 4);
            Rectangle(gc, 20, 14, 6, 4);
            break;
        // Both indexes share the outline of the plus; only the colours depend on the index.
        case 10:   // add, disabled look
        case 11:
            Pen(gc, index == 10 ? kGrey : kInk, 1.5);
            Fill(gc, index == 10 ? kLightGrey : kGreen);
            Lines(gc, {{12, 3}, {20, 3}, {20, 12}, {29, 12}, {29, 20}, {20, 20}, {20, 29},
                       {12, 29}, {12, 20}, {3, 20}, {3, 12}, {12, 12}, {12, 3}});
            break;
        case 12:   // open group
            Boxes(gc);
            Pen(gc, kGreen, 3);
            Line(gc, 26, 13, 26, 2);
            Arrow(gc, 26, 2, 0, -1);
            break;
        case 13:   // close group
            Boxes(gc);
            Pen(gc, kRed, 3);
            Line(gc, 22, 2, 30, 10);
            Line(gc, 30, 2, 22, 10);
            break;
        case 14:   // link off
            ChainLink(gc, 2, 12, kGrey);
            ChainLink(gc, 16, 12, kGrey);
            break;
        case 15:   // link on
            // Linked, the rings span 3 to 17 and 15 to 29 and overlap by 2; unlinked, 2 to 16 and
            // 16 to 30 only meet.
            ChainLink(gc, 3, 12, kGold);
            ChainLink(gc, 15, 12, kGold);
            break;
        case 16: Padlock(gc, false); break;
        case 17: Padlock(gc, true); break;
        case 18: {   // help: a white question mark, its ink centred on a blue disc
            Pen(gc, kInk, 1.5);
            Fill(gc, kBlue);
            Ellipse(gc, 3, 3, 26, 26);
            Font(gc.cr, 16, true);
            cairo_text_extents_t e;
            cairo_text_extents(gc.cr, "?", &e);
            // The bearings lead from the text's origin to the edge of its ink, so subtracting them
            // centres the ink and not the advance box. With a bearing of 1 and a width of 10 the
            // origin is at 10 and the ink runs from 11 to 21.
            cairo_move_to(gc.cr, 16 - e.x_bearing - e.width / 2, 16 - e.y_bearing - e.height / 2);
            // Set only now because drawing the disc left the outline's colour as the source, and
            // the text would take it.
            Source(gc.cr, kWhite);
            cairo_show_text(gc.cr, "?");
            break;
        }
        default: break;
    }
}

void DrawTree(Gc& gc, int index) {
    switch (index) {
        case 0: Globe(gc, kGreen, kInk); break;
        case 1: Globe(gc, kLightGrey, kGrey); break;
        case 2: Folder(gc, false); break;
        case 3: Folder(gc, true); break;
        case 4: Speaker(gc, kLightGrey); break;
        case 5: Speaker(gc, kLightGrey); RedMark(gc); break;
        case 6: Rack(gc, kGreen); break;
        case 7: Rack(gc, kGrey); RedMark(gc); break;
        case 8:   // group controller: a knob
            Pen(gc, kInk, 1.5);
            Fill(gc, kGold);
            Ellipse(gc, 4, 4, 24, 24);
            Pen(gc, kInk, 3);
            Line(gc, 16, 16, 16, 6);
            break;
        default: break;   // 9: blank
    }
}

// Text whose top is at y, as the windows place a text (the font's ascent above its baseline).
void TextAt(cairo_t* cr, const char* text, double points, bool bold, double x, double y, Rgba c) {
    Font(cr, points, bold);
    cairo_font_extents_t f;
    cairo_font_extents(cr, &f);
    cairo_move_to(cr, x, y + f.ascent);
    Source(cr, c);
    cairo_show_text(cr, text);
}

// A loudspeaker's cone seen from the side with its sound spreading in arcs, and the name under
// it; the partner form adds the partner line. Light ink at low opacity so that it sits quietly on
// any desktop colour.
void DrawDesktop(cairo_t* cr, bool partner) {
    const Rgba ink{255, 255, 255, 70};
    const Rgba inkStrong{255, 255, 255, 110};
    cairo_move_to(cr, Logo::kCone[0].x, Logo::kCone[0].y);
    for (int i = 1; i < 6; ++i) cairo_line_to(cr, Logo::kCone[i].x, Logo::kCone[i].y);
    cairo_close_path(cr);
    Source(cr, inkStrong);
    cairo_fill(cr);
    cairo_set_line_width(cr, Logo::kArcWidth);
    for (int i = 0; i < Logo::kArcs; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, Logo::kArcCentre.x, Logo::kArcCentre.y, Logo::kArcRadius + Logo::kArcStep * i,
                  -Logo::kArcHalfAngle, Logo::kArcHalfAngle);
        // Opacity drops by 18 with each arc: 100, 82, 64 and so on. More than six arcs would take
        // it below zero, and -8 would wrap round to 248, nearly opaque.
        Source(cr, {255, 255, 255, static_cast<unsigned char>(100 - 18 * i)});
        cairo_stroke(cr);
    }
    // The partner form moves both texts up by 14 to make room for the rule at 134 and the extra
    // line at 142.
    TextAt(cr, Logo::kName, 34, true, 200, partner ? 58 : 72, inkStrong);
    TextAt(cr, Logo::kTagline, 11, false, 203, partner ? 108 : 122, ink);
    if (partner) {
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 203, 134);
        cairo_line_to(cr, 420, 134);
        Source(cr, ink);
        cairo_stroke(cr);
        TextAt(cr, "PARTNER EDITION", 12, true, 203, 142, inkStrong);
    }
}

// Rows run from the top down without padding; rgb holds three bytes for each pixel and alpha one.
struct Pixels {
    std::string name;
    int width, height;
    std::vector<unsigned char> rgb, alpha;
};

// Drawn on a square of `units` scaled to the picture's width; kept as the windows keep a
// picture: colours not premultiplied, alpha apart.
template <typename Paint>
Pixels Render(const std::string& name, int width, int height, double units, Paint paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Zero units mean plain pixels, as the desktop pictures use. The same factor serves both
    // directions, so a picture that is not square keeps its proportions.
    if (units > 0) cairo_scale(cr, width / units, width / units);
    paint(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(s);
    Pixels p{name, width, height, {}, {}};
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // ARGB32 is a 32-bit value in the machine's byte order; reading it whole makes the
            // shifts right on either order. Rows are stepped by the stride, which may be larger
            // than 4 * width.
            const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            const unsigned a = v >> 24;
            for (int shift : {16, 8, 0}) {
                const unsigned c = (v >> shift) & 0xff;
                // Undoes the premultiplying, rounded to nearest: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. A stored colour never exceeds its alpha, so the result
                // fits a byte, and alpha 0 gives black instead of a division by zero.
                p.rgb.push_back(static_cast<unsigned char>(a ? (c * 255 + a / 2) / a : 0));
            }
            p.alpha.push_back(static_cast<unsigned char>(a));
        }
    cairo_surface_destroy(s);
    return p;
}

void WriteBytes(std::FILE* f, const std::string& name, const std::vector<unsigned char>& bytes) {
    std::fprintf(f, "const unsigned char %s[] = {", name.c_str());
    // A line break comes before every 32nd value, the first included. The trailing comma is valid
    // in an initialiser.
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(f, "%s%u,", i % 32 ? "" : "\n", bytes[i]);
    std::fprintf(f, "\n};\n");
}

}  // namespace

bool WriteFramePictures(const std::string& path) {
    std::vector<Pixels> tools16, tools32, tree16;
    for (int i = 0; i < FramePictures::kToolPictures; ++i) {
        for (int size : {16, 32}) {
            // Both sizes are appended in index order, so a picture's place in either table is its
            // tool index.
            auto& into = size == 16 ? tools16 : tools32;
            into.push_back(Render("kTool" + std::to_string(size) + "_" + std::to_string(i), size, size, 32,
                                  [i](cairo_t* cr) { Gc gc{cr}; DrawTool(gc, i); }));
        }
    }
    for (int i = 0; i < FramePictures::kTreePictures; ++i)
        tree16.push_back(Render("kTree16_" + std::to_string(i), 16, 16, 32, [i](cairo_t* cr) { Gc gc{cr}; DrawTree(gc, i); }));
    const Pixels icon = Render("kIcon", 32, 32, Logo::kIconUnits, DrawIcon);
    const Pixels desktopA = Render("kDesktopA", FramePictures::kDesktopWidth, FramePictures::kDesktopHeight, 0,
                                   [](cairo_t* cr) { DrawDesktop(cr, false); });
    const Pixels desktopB = Render("kDesktopB", FramePictures::kDesktopWidth, FramePictures::kDesktopHeight, 0,
                                   [](cairo_t* cr) { DrawDesktop(cr, true); });

    // Any file already at the path is replaced, but only once all pictures have been drawn.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "// Drawn at build time by tools/art; not kept in the sources.\n"
                    "#include \"app/core/frame_pictures.h\"\n\nnamespace FramePictures {\n\nnamespace {\n\n");
    // These point into the vectors above, which must not grow from here on.
    std::vector<const Pixels*> all;
    for (auto* set : {&tools16, &tools32, &tree16})
        for (const Pixels& p : *set) all.push_back(&p);
    for (const Pixels* p : {&icon, &desktopA, &desktopB}) all.push_back(p);
    // The byte arrays come before the tables because the tables refer to them by name.
    for (const Pixels* p : all) {
        WriteBytes(f, p->name + "Rgb", p->rgb);
        WriteBytes(f, p->name + "Alpha", p->alpha);
    }
    std::fprintf(f, "\n}  // namespace\n\n");
    auto entry = [](const Pixels& p) {
        // Gives, for example, "16, 16, kTool16_0Rgb, kTool16_0Alpha"; the order has to match the
        // members of Raw.
        return std::to_string(p.width) + ", " + std::to_string(p.height) + ", " + p.name + "Rgb, " + p.name + "Alpha";
    };
    for (auto [set, name] : {std::pair{&tools16, "kTools16"}, {&tools32, "kTools32"}, {&tree16, "kTree16"}}) {
        std::fprintf(f, "const Raw %s[] = {\n", name);
        for (const Pixels& p : *set) std::fprintf(f, "    {%s},\n", entry(p).c_str());
        std::fprintf(f, "};\n");
    }
    for (auto [p, name] : {std::pair{&icon, "kIcon32"}, {&desktopA, "kDesktopA"}, {&desktopB, "kDesktopB"}})
        std::fprintf(f, "const Raw %s = {%s};\n", name, entry(*p).c_str());
    std::fprintf(f, "\n}  // namespace FramePictures\n");
    // Closing writes out what is still buffered, so a failure at that point also makes the result
    // false.
    return std::fclose(f) == 0;
}
