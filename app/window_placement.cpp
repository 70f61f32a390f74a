#include "app/window_placement.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include "app/core/placement.h"

namespace {

zplace::Rect Of(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }
zplace::Size Of(const wxSize& s) { return {s.x, s.y}; }

// A hidden window has no place on a screen yet (asking the toolkit would only log that).
bool OnScreen(const wxWindow* window) { return window && window->IsShownOnScreen(); }

wxRect WorkAreaOf(wxWindow* window) {
    const int n = OnScreen(window) ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(n == wxNOT_FOUND ? 0u : unsigned(n)).GetClientArea();
}

}  // namespace

wxWindow* OwnerOf(wxTopLevelWindow* window) {
    wxWindow* owner = window->GetParent();
    if (!owner && wxTheApp) owner = wxTheApp->GetTopWindow();
    return owner != window && OnScreen(owner) ? owner : nullptr;
}

wxSize FrameRoom(const wxTopLevelWindow* window) {
    const zplace::Size frame = zplace::FrameOf(Of(window->GetSize() - window->GetClientSize()));
    return wxSize(frame.w, frame.h);
}

void SizeForContent(wxTopLevelWindow* window, const wxSize& content, const wxSize& least) {
    const zplace::Size client =
        zplace::ClientSize(Of(content), Of(least), Of(FrameRoom(window)), Of(WorkAreaOf(OwnerOf(window))));
    window->SetClientSize(wxSize(client.w, client.h));
}

void CentreOnOwner(wxTopLevelWindow* window) {
    wxWindow* owner = OwnerOf(window);
    const wxRect screen = WorkAreaOf(owner ? owner : window);
    const wxRect around = owner ? owner->GetScreenRect() : screen;
    const wxSize frame = FrameRoom(window);
    // The outer size the window manager will give it.
    const wxSize outer = window->GetClientSize() + frame;
    const zplace::Rect r = zplace::CentredOn(Of(around), Of(outer), Of(screen));
    window->Move(r.x, r.y);
}
