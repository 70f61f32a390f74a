// SPDX-License-Identifier: MIT
#include "app/desktop_art.h"
#include "app/core/logo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace DesktopArt {
namespace {

using Gc = wxGraphicsContext;

// A loudspeaker's cone seen from the side with its sound spreading in arcs, and the name
// under it; B adds the partner line. Light ink at low opacity so that it sits quietly on any
// desktop colour.
wxFont Sans(int points, bool bold) {
    wxFontInfo info(points);
    info.Family(wxFONTFAMILY_SWISS);
    if (bold) info.Bold();
    return wxFont(info);
}

void Draw(Gc* gc, bool partner) {
    const wxColour ink(255, 255, 255, 70);
    const wxColour inkStrong(255, 255, 255, 110);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(inkStrong));
    wxGraphicsPath cone = gc->CreatePath();
    cone.MoveToPoint(Logo::kCone[0].x, Logo::kCone[0].y);
    for (int i = 1; i < 6; ++i) cone.AddLineToPoint(Logo::kCone[i].x, Logo::kCone[i].y);
    cone.CloseSubpath();
    gc->FillPath(cone);
    for (int i = 0; i < Logo::kArcs; ++i) {
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(wxColour(255, 255, 255, 100 - 18 * i), Logo::kArcWidth)));
        wxGraphicsPath arc = gc->CreatePath();
        arc.AddArc(Logo::kArcCentre.x, Logo::kArcCentre.y, Logo::kArcRadius + Logo::kArcStep * i,
                   -Logo::kArcHalfAngle, Logo::kArcHalfAngle, true);
        gc->StrokePath(arc);
    }
    gc->SetFont(Sans(34, true), inkStrong);
    gc->DrawText(Logo::kName, 200, partner ? 58 : 72);
    gc->SetFont(Sans(11, false), ink);
    gc->DrawText(Logo::kTagline, 203, partner ? 108 : 122);
    if (partner) {
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(ink, 1)));
        gc->StrokeLine(203, 134, 420, 134);
        gc->SetFont(Sans(12, true), inkStrong);
        gc->DrawText("PARTNER EDITION", 203, 142);
    }
}

}  // namespace

wxBitmap Picture(zbg::BuiltinPicture which) {
    if (which == zbg::BuiltinPicture::None) return wxBitmap();
    wxImage image(kWidth, kHeight);
    image.InitAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + kWidth * kHeight, 0);
    {
        std::unique_ptr<Gc> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            Draw(gc.get(), which == zbg::BuiltinPicture::B);
        }
    }
    return wxBitmap(image);
}

}  // namespace DesktopArt
