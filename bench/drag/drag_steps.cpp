#include "bench/drag/drag_steps.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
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
    painted.insert(painted.end(), more.painted.begin(), more.painted.end());
    handled.insert(handled.end(), more.handled.begin(), more.handled.end());
    moved.insert(moved.end(), more.moved.begin(), more.moved.end());
    early += more.early;
    missed += more.missed;
}

namespace {

// The X server's own pointer, moved and pressed through XTest on a connection of its own: the
// program sees the motions as it sees a user's, compressed and queued by the toolkit.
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

template <class Done>
bool Until(const Done& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) wxTheApp->Yield(true);
    return done();
}

}  // namespace

Steps DragSteps(wxWindow* target, wxPoint from, int steps, const Shown& shown, int reach) {
    Steps ms;
    Pointer pointer;
    if (!pointer.Usable()) {
        ms.missed = steps;
        return ms;
    }
    // Bound for the target's life, never unbound: a handler of the target may run a loop of its
    // own, and the toolkit's table of bound handlers must not shrink under it.
    struct Watch {
        Shown shown;
        bool timing = false, painted = false;
        wxPoint was;
        int early = 0;
        int motions = 0, presses = 0, releases = 0;
        Clock::time_point arrived;
    };
    auto watch = std::make_shared<Watch>();
    watch->shown = shown;
    // The target draws from what it holds at its paint: the paint shows the step once that moved.
    target->Bind(wxEVT_PAINT, [watch](wxPaintEvent& e) {
        if (watch->timing) {
            if (watch->shown() != watch->was) watch->painted = true;
            else ++watch->early;
        }
        e.Skip();
    });
    auto mouse = [watch](wxMouseEvent& e) {
        if (e.GetEventType() == wxEVT_MOTION && watch->motions++ == 0) watch->arrived = Clock::now();
        watch->presses += e.GetEventType() == wxEVT_LEFT_DOWN;
        watch->releases += e.GetEventType() == wxEVT_LEFT_UP;
        e.Skip();
    };
    target->Bind(wxEVT_MOTION, mouse);
    target->Bind(wxEVT_LEFT_DOWN, mouse);
    target->Bind(wxEVT_LEFT_UP, mouse);
    const wxPoint origin = target->ClientToScreen(wxPoint(0, 0));
    pointer.MoveTo(origin + from);
    Until([&] { return watch->motions > 0; }, std::chrono::seconds(5));
    pointer.Left(true);
    Until([&] { return watch->presses > 0; }, std::chrono::seconds(5));
    Settle();
    watch->timing = true;
    for (int i = 1; i <= steps; ++i) {
        watch->was = shown();
        watch->painted = false;
        watch->motions = 0;
        const auto t0 = Clock::now();
        pointer.MoveTo(origin + from + wxPoint((i % 2 ? 1 : -1) * (reach + i % 5), 0));
        double moved = -1;
        const auto end = t0 + std::chrono::milliseconds(500);
        while (!watch->painted && Clock::now() < end) {
            wxTheApp->Yield(true);
            if (moved < 0 && shown() != watch->was) moved = Ms(Clock::now() - t0);
        }
        ms.painted.push_back(Ms(Clock::now() - t0));
        ms.handled.push_back(watch->motions ? Ms(watch->arrived - t0) : ms.painted.back());
        ms.moved.push_back(moved < 0 ? ms.painted.back() : moved);
        ms.missed += watch->painted ? 0 : 1;
    }
    watch->timing = false;
    ms.early = watch->early;
    pointer.Left(false);
    Until([&] { return watch->releases > 0; }, std::chrono::seconds(5));
    Settle();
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

Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int steps, int reach) {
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
    const Steps ms = DragSteps(panel, from, steps, [&dot] { return dot; }, reach);
    plain->Destroy();
    wxTheApp->ProcessIdle();
    Settle();
    return ms;
}

Spread SpreadOf(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100]};
}

}  // namespace benchdrag
