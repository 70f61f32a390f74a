// SPDX-License-Identifier: MIT
#include "app/toolbar_art.h"
#include "app/core/logo.h"
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/image.h>

namespace ToolbarArt {
namespace {

// Every picture is drawn on a 32-unit square; smaller pictures scale the context.
using Gc = wxGraphicsContext;

const wxColour kInk(40, 40, 48);
const wxColour kGrey(150, 150, 150);
const wxColour kLightGrey(205, 205, 205);
const wxColour kGreen(30, 170, 60);
const wxColour kRed(215, 45, 35);
const wxColour kBlue(40, 100, 200);
const wxColour kGold(215, 165, 30);
const wxColour kFolder(235, 190, 80);

void Pen(Gc* gc, const wxColour& c, double w) { gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(c, w))); }
void NoPen(Gc* gc) { gc->SetPen(*wxTRANSPARENT_PEN); }
void Fill(Gc* gc, const wxColour& c) { gc->SetBrush(wxBrush(c)); }
void NoFill(Gc* gc) { gc->SetBrush(*wxTRANSPARENT_BRUSH); }

void Line(Gc* gc, double x1, double y1, double x2, double y2) { gc->StrokeLine(x1, y1, x2, y2); }

void Arc(Gc* gc, double cx, double cy, double r, double a0, double a1) {
    wxGraphicsPath p = gc->CreatePath();
    p.AddArc(cx, cy, r, a0, a1, true);
    gc->StrokePath(p);
}

void Arrow(Gc* gc, double x, double y, double dx, double dy) {
    // Head at (x, y) pointing along (dx, dy).
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len;
    wxPoint2DDouble pts[3] = {{x, y}, {x - 6 * ux - 4 * uy, y - 6 * uy + 4 * ux}, {x - 6 * ux + 4 * uy, y - 6 * uy - 4 * ux}};
    gc->DrawLines(3, pts);
}

void Folder(Gc* gc, bool open) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kFolder);
    wxGraphicsPath p = gc->CreatePath();
    p.MoveToPoint(3, 9);
    p.AddLineToPoint(12, 9);
    p.AddLineToPoint(15, 12);
    p.AddLineToPoint(29, 12);
    p.AddLineToPoint(29, 27);
    p.AddLineToPoint(3, 27);
    p.CloseSubpath();
    gc->DrawPath(p);
    if (open) {
        Fill(gc, wxColour(250, 215, 120));
        wxPoint2DDouble f[5] = {{3, 27}, {8, 16}, {31, 16}, {29, 27}, {3, 27}};
        gc->DrawLines(5, f);
    }
}

void Globe(Gc* gc, const wxColour& body, const wxColour& ink) {
    Pen(gc, ink, 1.5);
    Fill(gc, body);
    gc->DrawEllipse(5, 5, 22, 22);
    NoFill(gc);
    gc->DrawEllipse(11, 5, 10, 22);
    Line(gc, 5, 16, 27, 16);
    Line(gc, 7, 10, 25, 10);
    Line(gc, 7, 22, 25, 22);
}

void CrossDisc(Gc* gc, const wxColour& body) {
    Pen(gc, kInk, 1.5);
    Fill(gc, body);
    gc->DrawEllipse(5, 5, 22, 22);
    Pen(gc, *wxWHITE, 3.5);
    Line(gc, 11, 11, 21, 21);
    Line(gc, 21, 11, 11, 21);
}

void Boxes(Gc* gc) {
    Pen(gc, kInk, 1.5);
    Fill(gc, kLightGrey);
    gc->DrawRectangle(4, 17, 12, 10);
    gc->DrawRectangle(16, 17, 12, 10);
    gc->DrawRectangle(10, 7, 12, 10);
}

void ChainLink(Gc* gc, double x, double y, const wxColour& c) {
    Pen(gc, c, 3.5);
    NoFill(gc);
    gc->DrawRoundedRectangle(x, y, 14, 8, 4);
}

void Padlock(Gc* gc, bool closed) {
    Pen(gc, kInk, 2.5);
    NoFill(gc);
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
    gc->DrawRoundedRectangle(7, 16, 18, 13, 2);
    Fill(gc, kInk);
    gc->DrawEllipse(14.5, 20, 3, 3);
}

void Speaker(Gc* gc, const wxColour& cone) {
    Pen(gc, kInk, 1.5);
    Fill(gc, wxColour(70, 70, 80));
    gc->DrawRoundedRectangle(7, 3, 18, 26, 3);
    Fill(gc, cone);
    gc->DrawEllipse(10, 13, 12, 12);
    gc->DrawEllipse(13, 5, 6, 6);
}

void Rack(Gc* gc, const wxColour& led) {
    Pen(gc, kInk, 1.5);
    Fill(gc, wxColour(70, 70, 80));
    gc->DrawRoundedRectangle(2, 9, 28, 14, 2);
    Fill(gc, led);
    gc->DrawEllipse(5, 13, 5, 5);
    Fill(gc, kLightGrey);
    gc->DrawRectangle(13, 13, 14, 2);
    gc->DrawRectangle(13, 17, 14, 2);
}

void RedMark(Gc* gc) {
    NoPen(gc);
    Fill(gc, kRed);
    gc->DrawEllipse(19, 19, 12, 12);
    Pen(gc, *wxWHITE, 2.5);
    Line(gc, 22, 22, 28, 28);
    Line(gc, 28, 22, 22, 28);
}

void DrawTool(Gc* gc, int index) {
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
            gc->DrawRoundedRectangle(4, 4, 24, 24, 2);
            Fill(gc, *wxWHITE);
            gc->DrawRectangle(9, 4, 14, 9);
            Fill(gc, kLightGrey);
            gc->DrawRectangle(8, 18, 16, 10);
            break;
        case 2:   // print
            Pen(gc, kInk, 1.5);
            Fill(gc, *wxWHITE);
            gc->DrawRectangle(9, 3, 14, 10);
            Fill(gc, kGrey);
            gc->DrawRoundedRectangle(3, 12, 26, 11, 2);
            Fill(gc, *wxWHITE);
            gc->DrawRectangle(9, 19, 14, 10);
            Pen(gc, kInk, 1);
            Line(gc, 11, 23, 21, 23);
            Line(gc, 11, 26, 21, 26);
            break;
        case 3: {   // settings: a gear
            Pen(gc, kInk, 1.5);
            Fill(gc, kGrey);
            wxGraphicsPath p = gc->CreatePath();
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8;
                const double r = (i % 2 == 0) ? 13 : 9.5;
                const double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a);
                if (i == 0) p.MoveToPoint(x, y); else p.AddLineToPoint(x, y);
            }
            p.CloseSubpath();
            gc->DrawPath(p);
            Fill(gc, *wxWHITE);
            gc->DrawEllipse(11, 11, 10, 10);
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
            Arrow(gc, 16 + 10 * std::cos(M_PI * 0.95), 16 + 10 * std::sin(M_PI * 0.95), -0.3, -1);
            Arrow(gc, 16 + 10 * std::cos(M_PI * 1.95), 16 + 10 * std::sin(M_PI * 1.95), 0.3, 1);
            break;
        case 9:   // control panel: three faders
            Pen(gc, kInk, 1.5);
            Fill(gc, wxColour(60, 60, 70));
            gc->DrawRoundedRectangle(3, 3, 26, 26, 3);
            Pen(gc, kLightGrey, 2);
            for (int i = 0; i < 3; ++i) Line(gc, 9 + 7 * i, 7, 9 + 7 * i, 25);
            NoPen(gc);
            Fill(gc, kGold);
            gc->DrawRectangle(6, 17, 6, 4);
            gc->DrawRectangle(13, 9, 6, 4);
            gc->DrawRectangle(20, 14, 6, 4);
            break;
        case 10:   // add, disabled look
        case 11: {
            const wxColour c = index == 10 ? kLightGrey : kGreen;
            Pen(gc, index == 10 ? kGrey : kInk, 1.5);
            Fill(gc, c);
            wxPoint2DDouble plus[13] = {{12, 3}, {20, 3}, {20, 12}, {29, 12}, {29, 20}, {20, 20}, {20, 29},
                                        {12, 29}, {12, 20}, {3, 20}, {3, 12}, {12, 12}, {12, 3}};
            gc->DrawLines(13, plus);
            break;
        }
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
            ChainLink(gc, 3, 12, kGold);
            ChainLink(gc, 15, 12, kGold);
            break;
        case 16: Padlock(gc, false); break;
        case 17: Padlock(gc, true); break;
        case 18: {   // help
            Pen(gc, kInk, 1.5);
            Fill(gc, kBlue);
            gc->DrawEllipse(3, 3, 26, 26);
            gc->SetFont(wxFont(wxFontInfo(16).Bold().Family(wxFONTFAMILY_SWISS)), *wxWHITE);
            double w, h;
            gc->GetTextExtent("?", &w, &h);
            gc->DrawText("?", 16 - w / 2, 16 - h / 2);
            break;
        }
        default: break;
    }
}

void DrawTree(Gc* gc, int index) {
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
            gc->DrawEllipse(4, 4, 24, 24);
            Pen(gc, kInk, 3);
            Line(gc, 16, 16, 16, 6);
            break;
        default: break;
    }
}

template <typename Draw>
wxBitmap Render(int size, Draw draw) {
    wxImage image(size, size);
    image.InitAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + size * size, 0);
    {
        std::unique_ptr<Gc> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gc->Scale(size / 32.0, size / 32.0);
            draw(gc.get());
        }
    }
    return wxBitmap(image);
}

}  // namespace

namespace {

// The tool bar is rebuilt and its pictures swapped as the state changes; the tree's list is made
// again with every new picture size.
// Never destroyed: a picture must not outlive GTK, which holds its surface.
using KeptPictures = std::map<std::pair<int, int>, wxBitmap>;

template <typename Draw>
wxBitmap Kept(KeptPictures& kept, int index, int size, Draw draw) {
    auto found = kept.find({index, size});
    if (found == kept.end()) found = kept.emplace(std::make_pair(index, size), Render(size, draw)).first;
    return found->second;
}

}  // namespace

wxBitmap ToolPicture(int index, int size) {
    static auto* kept = new KeptPictures;
    return Kept(*kept, index, size, [index](Gc* gc) { DrawTool(gc, index); });
}

wxBitmap TreePicture(int index, int size) {
    static auto* kept = new KeptPictures;
    return Kept(*kept, index, size, [index](Gc* gc) { DrawTree(gc, index); });
}

wxIcon FrameIcon() {
    wxBitmap bmp = Render(32, [](Gc* gc) {
        using namespace Logo;
        Pen(gc, wxColour(kIconOutline.r, kIconOutline.g, kIconOutline.b), kIconOutlineWidth);
        Fill(gc, wxColour(kIconFill.r, kIconFill.g, kIconFill.b));
        gc->DrawRoundedRectangle(kIconBoxX, kIconBoxY, kIconBoxSide, kIconBoxSide, kIconBoxRadius);
        Pen(gc, *wxWHITE, kIconZWidth);
        wxPoint2DDouble z[4];
        for (int i = 0; i < 4; ++i) z[i] = wxPoint2DDouble(kIconZ[i].x, kIconZ[i].y);
        gc->DrawLines(4, z);
    });
    wxIcon icon;
    icon.CopyFromBitmap(bmp);
    return icon;
}

}  // namespace ToolbarArt
