// SPDX-License-Identifier: MIT
#include "app/window_placement.h"

#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include "app/core/placement.h"
#include "platform/native.h"

namespace {

zplace::Rect Of(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }
zplace::Size Of(const wxSize& s) { return {s.x, s.y}; }

// A hidden window has no place on a screen yet (asking wx would only log that).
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
    native::DropClientSizeHold(window);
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
    // The frame reckoned with is the one wx last learnt, maybe from a window the window
    // manager framed otherwise (one without a title bar): once the window shows in its real
    // frame where it was put and reaches past the screen, it is moved whole onto it. A window
    // the user has moved is left where the user put it.
    struct Place {
        wxPoint at;
        wxRect screen;
        wxSize frame;   // the frame the place was reckoned with
    };
    auto place = std::make_shared<Place>(Place{wxPoint(r.x, r.y), screen, frame});
    const auto keepWhole = [window, place, around] {
        // The first window of its kind is placed with a frame guessed: once the window manager
        // has told the real one, it is centred as every later one of its kind will be, unless
        // the user has moved it.
        const wxSize real = FrameRoom(window);
        if (real != place->frame && window->GetPosition() == place->at) {
            place->frame = real;
            const zplace::Rect c = zplace::CentredOn(Of(around), Of(window->GetClientSize() + real), Of(place->screen));
            if (wxPoint(c.x, c.y) != place->at) {
                place->at = wxPoint(c.x, c.y);
                window->Move(place->at);
            }
        }
        const wxRect shown = window->GetScreenRect();
        if (shown.GetPosition() != place->at || place->screen.Contains(shown)) return;
        const zplace::Rect in = zplace::Inside(Of(shown), Of(place->screen));
        place->at = wxPoint(in.x, in.y);
        window->Move(place->at);
    };
    // wx can lose the place while it learns the window manager's frame at a window's
    // first show (the window then comes up at the screen's corner): it is put back once shown.
    auto pending = std::make_shared<bool>(true);
    window->Bind(wxEVT_SHOW, [window, place, pending, keepWhole](wxShowEvent& e) {
        e.Skip();
        if (!e.IsShown() || !*pending) return;
        *pending = false;
        window->CallAfter([window, place, keepWhole] {
            if (window->GetPosition() != place->at) window->Move(place->at);
            keepWhole();
        });
    });
    // The window manager tells the real frame and place in moves and sizes after the show.
    window->Bind(wxEVT_MOVE, [window, keepWhole](wxMoveEvent& e) {
        e.Skip();
        if (window->IsShown()) keepWhole();
    });
    window->Bind(wxEVT_SIZE, [window, keepWhole](wxSizeEvent& e) {
        e.Skip();
        if (window->IsShown()) keepWhole();
    });
}

namespace {

// Whether `inner` lies inside `outer` (or is it).
bool Within(const wxWindow* inner, const wxWindow* outer) {
    for (const wxWindow* w = inner; w; w = w->GetParent())
        if (w == outer) return true;
    return false;
}

class ModalFront : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        Run run{dialog, {}};
        for (wxWindow* top : wxTopLevelWindows) {
            auto* other = dynamic_cast<wxDialog*>(top);
            // The windows the run leaves working stay: those it lies in, those inside it, the
            // other runs, and a progress dialog that tells how work goes.
            if (!other || !other->IsShown() || other->IsModal() || Within(dialog, other) || Within(other, dialog) ||
                dynamic_cast<wxGenericProgressDialog*>(other))
                continue;
            other->Hide();
            run.hidden.emplace_back(other);
        }
        m_runs.push_back(std::move(run));
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it) {
            if (it->dialog != dialog) continue;
            for (wxWeakRef<wxDialog>& hidden : it->hidden)
                if (hidden) hidden->Show();
            m_runs.erase(std::next(it).base());
            return;
        }
    }

public:
    wxDialog* Innermost() const {
        for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it)
            if (it->dialog->IsShown()) return it->dialog;
        return nullptr;
    }

private:
    struct Run {
        wxDialog* dialog;
        std::vector<wxWeakRef<wxDialog>> hidden;
    };
    std::vector<Run> m_runs;
};

ModalFront& Front() {
    static ModalFront hook;
    return hook;
}

}  // namespace

wxDialog* InnermostModalRun() { return Front().Innermost(); }

void KeepModalRunsInFront() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Front().Register();
}
