// SPDX-License-Identifier: MIT
#include "bench/drag/drag_steps.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <iterator>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include "app/edit_dialog_base.h"
#include "app/zendalapp.h"
#include "widgets/graphicplot.h"
// Last: Xlib defines names (Status, None, Bool) that wx headers use.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace benchdrag {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

zwxGraphicPlot* FindPlot(wxWindow* w) {
    if (auto* p = dynamic_cast<zwxGraphicPlot*>(w)) return p;
    for (wxWindow* c : w->GetChildren())
        if (zwxGraphicPlot* p = FindPlot(c)) return p;
    return nullptr;
}

// The handle a press on the selected one drags: the selected one keeps the press, also where
// other handles lie at the same place (a new unit's bands).
size_t Dragged(const zwxPlotCore& core) {
    return core.selected >= 0 && size_t(core.selected) < core.handles.size() ? size_t(core.selected) : 0;
}

}  // namespace

void Settle() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

void Steps::Add(const Steps& more) {
    seen.insert(seen.end(), more.seen.begin(), more.seen.end());
    moves += more.moves;
    missed += more.missed;
}

namespace {

// The X server's own pointer, moved and pressed through XTest on a connection of its own: the
// program sees the motions as it sees a user's, compressed and queued by GTK.
class Pointer {
public:
    Pointer() : m_display(XOpenDisplay(nullptr)) {}
    ~Pointer() {
        if (m_display) XCloseDisplay(m_display);
    }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
    bool Usable() {
        int event = 0, error = 0, major = 0, minor = 0;
        return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
    }
    // Returns once the server has moved the pointer.
    void MoveTo(wxPoint screen) {
        XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, CurrentTime);
        XSync(m_display, False);
    }
    void Left(bool down) {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

// Pushed onto a window: each of its paints passes through `around`, which runs the window's own
// handlers by calling what it is given.
class PaintEnd : public wxEvtHandler {
public:
    using Around = std::function<void(const std::function<void()>&)>;
    explicit PaintEnd(Around around) : m_around(std::move(around)) {}
    bool ProcessEvent(wxEvent& e) override {
        if (e.GetEventType() != wxEVT_PAINT) return wxEvtHandler::ProcessEvent(e);
        bool handled = false;
        m_around([&] { handled = wxEvtHandler::ProcessEvent(e); });
        return handled;
    }

private:
    Around m_around;
};

template <class Done>
bool Until(const Done& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) wxTheApp->Yield(true);
    return done();
}

}  // namespace

Steps DragSweeps(wxWindow* target, wxPoint from, int sweeps, const Shown& shown, int reach) {
    Steps ms;
    Pointer pointer;
    if (!pointer.Usable()) {
        ms.missed = sweeps;
        return ms;
    }
    // Bound for the target's life, never unbound: a handler of the target may run a loop of its
    // own, and wx's table of bound handlers must not shrink under it.
    struct Watch {
        Shown shown;
        bool timing = false;
        std::vector<std::pair<Clock::time_point, int>> paints;  // when, and where it showed the thing
        int motions = 0, presses = 0, releases = 0;
    };
    auto watch = std::make_shared<Watch>();
    watch->shown = shown;
    // The target draws from what it holds at its paint; it shows it once its own handlers have
    // drawn it.
    auto paintEnd = std::make_unique<PaintEnd>([watch](const std::function<void()>& paint) {
        if (!watch->timing) return paint();
        const int x = watch->shown().x;
        paint();
        watch->paints.emplace_back(Clock::now(), x);
    });
    target->PushEventHandler(paintEnd.get());
    auto mouse = [watch](wxMouseEvent& e) {
        watch->motions += e.GetEventType() == wxEVT_MOTION;
        watch->presses += e.GetEventType() == wxEVT_LEFT_DOWN;
        watch->releases += e.GetEventType() == wxEVT_LEFT_UP;
        e.Skip();
    };
    target->Bind(wxEVT_MOTION, mouse);
    target->Bind(wxEVT_LEFT_DOWN, mouse);
    target->Bind(wxEVT_LEFT_UP, mouse);
    const wxPoint origin = target->ClientToScreen(wxPoint(0, 0));
    // The pointer moved to x, the motion handled by the target (its handlers run after ours).
    auto moveHandled = [&](int x) {
        watch->motions = 0;
        pointer.MoveTo(origin + wxPoint(x, from.y));
        Until([&] { return watch->motions > 0; }, std::chrono::seconds(2));
        Settle();
    };
    pointer.MoveTo(origin + from);
    Until([&] { return watch->motions > 0; }, std::chrono::seconds(5));
    pointer.Left(true);
    Until([&] { return watch->presses > 0; }, std::chrono::seconds(5));
    Settle();
    // Where the target puts the thing for each pointer position: a plot's handle goes by its band's
    // steps of frequency, not pixel by pixel.
    const int left = from.x - reach, right = from.x + reach;
    std::vector<int> at(size_t(right - left + 1));
    for (int x = left; x <= right; ++x) {
        moveHandled(x);
        at[size_t(x - left)] = shown().x;
    }
    constexpr int kStride = 2;
    constexpr auto kPeriod = std::chrono::milliseconds(4);
    for (int s = 0; s < sweeps; ++s) {
        const int dir = s % 2 ? -1 : 1;
        const int start = dir > 0 ? left : right, end = dir > 0 ? right : left;
        moveHandled(start);
        Until([] { return false; }, std::chrono::milliseconds(60));  // its paint done
        const int startShown = shown().x;
        watch->paints.clear();
        watch->timing = true;
        std::vector<std::pair<Clock::time_point, int>> moves;  // when, and where it should show the thing
        auto next = Clock::now();
        for (int x = start + dir * kStride; dir * (x - end) <= 0; x += dir * kStride) {
            while (Clock::now() < next) wxTheApp->Yield(true);
            pointer.MoveTo(origin + wxPoint(x, from.y));
            moves.emplace_back(Clock::now(), at[size_t(x - left)]);
            next += kPeriod;
        }
        const int last = at[size_t(end - left)];
        Until([&] { return !watch->paints.empty() && watch->paints.back().second == last; },
              std::chrono::milliseconds(500));
        watch->timing = false;
        // A move counts where it asks for a position the move before did not: before it, no paint
        // could show that position. Its time is when the first paint after it that reaches the
        // position would have passed it, moving evenly from the paint before.
        int before = startShown;
        for (const auto& [t, want] : moves) {
            if (want == before) continue;
            before = want;
            ++ms.moves;
            auto reached = std::find_if(watch->paints.begin(), watch->paints.end(), [&, t = t, want = want](const auto& p) {
                return p.first >= t && dir * (p.second - want) >= 0;
            });
            if (reached == watch->paints.end()) {
                ++ms.missed;
                continue;
            }
            const int fromShown = reached == watch->paints.begin() ? startShown : std::prev(reached)->second;
            const Clock::time_point fromTime =
                reached == watch->paints.begin() ? t : std::max(t, std::prev(reached)->first);
            const double share = reached->second == fromShown ? 1.0
                                                               : double(want - fromShown) / double(reached->second - fromShown);
            ms.seen.push_back(Ms(fromTime - t) + share * Ms(reached->first - fromTime));
        }
    }
    pointer.Left(false);
    Until([&] { return watch->releases > 0; }, std::chrono::seconds(5));
    Settle();
    target->RemoveEventHandler(paintEnd.get());
    return ms;
}

wxWindow* ShowPeqHandle(EditDialogBase& dialog, wxPoint& handle, int& reach) {
    wxGetApp().settings.frequencyDrag = 1;
    wxGetApp().settings.gainDrag = 1;
    wxAuiNotebook* book = dialog.GetNotebook();
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "PEQ") book->SetSelection(i);
    wxWindow* page = book->GetPage(size_t(book->GetSelection()));
    PaintedOnce(page);
    zwxGraphicPlot* plot = FindPlot(page);
    if (!plot || plot->Core().handles.empty()) return nullptr;
    handle = PeqHandleOf(plot)();
    // A third of an octave.
    int right = 0;
    plot->Core().MapX(plot->Core().handles[Dragged(plot->Core())].x * 1.26, right);
    reach = std::max(4, std::abs(right - handle.x));
    return plot;
}

Shown PeqHandleOf(wxWindow* plot) {
    return [plot = static_cast<zwxGraphicPlot*>(plot)] {
        const zwxPlotCore& core = plot->Core();
        wxPoint at;
        core.MapX(core.handles[Dragged(core)].x, at.x);
        core.MapLeft(core.handles[Dragged(core)].y, at.y);
        return at;
    };
}

Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int sweeps, int reach) {
    auto* plain = new wxDialog(parent, wxID_ANY, "plain", wxDefaultPosition, wxSize(930, 670));
    auto* panel = new wxPanel(plain);
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPoint dot(100, 100);
    panel->Bind(wxEVT_PAINT, [panel, &dot](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(panel);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(*wxBLUE_BRUSH);
        dc.DrawCircle(dot, 6);
    });
    panel->Bind(wxEVT_MOTION, [panel, &dot](wxMouseEvent& e) {
        dot = e.GetPosition();
        panel->Refresh();
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    plain->SetSizer(sizer);
    plain->Show();
    PaintedOnce(panel);
    const Steps ms = DragSweeps(panel, from, sweeps, [&dot] { return dot; }, reach);
    plain->Destroy();
    wxTheApp->ProcessIdle();
    Settle();
    return ms;
}

Spread SpreadOf(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 90 / 100]};
}

}  // namespace benchdrag
