// SPDX-License-Identifier: MIT
// The wx ports without the GTK calls of gtk.cpp: the portable thing, or nothing.
#include "platform/native.h"

#ifndef __WXGTK3__
namespace native {
void SkipScreenRelayout(wxWindow*) {}
void DropNativeWindows(wxWindow*) {}
bool WatchFocus(wxWindow*, FocusMovedFn, void*) { return false; }
wxWindow* FocusOwner(wxWindow*) { return nullptr; }
void GiveRoom(wxWindow*, const wxRect&) {}
void PlaceNow(wxWindow*, const wxRect&) {}
bool DrawLast(wxWindow*) { return false; }
bool AddScreenStyle(const char*) { return false; }
void AddStyleClass(wxWindow*, const char*) {}
bool IsBackdrop(wxWindow*) { return false; }
cairo_surface_t* NewSurface(wxWindow&, const wxSize&) { return nullptr; }
void FreeSurface(cairo_surface_t*) {}
cairo_t* DrawOn(cairo_surface_t*) { return nullptr; }
void EndDrawing(cairo_t*) {}
void PaintSurface(cairo_t*, cairo_surface_t*, const wxPoint&) {}
RadioBox RadioMetrics() { return {}; }
bool DrawRadio(cairo_t*, const wxPoint&, int, bool, const wxColour&) { return false; }
void ForgetThemeLooks() {}
void DescribeForAccess(wxWindow*, DescribeFn) {}
void AccessChanged(wxWindow*) {}
void DescribePartsForAccess(wxWindow*, AccessParts) {}
void AccessPartChanged(wxWindow*, int) {}
void NameForAccess(wxWindow*, const wxString&) {}
void NameWhenShown(wxWindow*, std::function<wxString()>) {}
void* AccessibleOf(wxWindow*) { return nullptr; }
void RoleForAccess(wxWindow*, AccessRole) {}
void RangeForAccess(wxWindow*, double, double) {}
void ValueForAccess(wxWindow*, std::function<AccessValue()>) {}
}  // namespace native
#endif
