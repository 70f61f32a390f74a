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

bool PaintedOnce(wxWindow* window) {
    bool painted = false;
    auto mark = [&painted](wxPaintEvent& e) {
        painted = true;
        e.Skip();
    };
    window->Bind(wxEVT_PAINT, mark);
    window->Refresh();
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!painted && Clock::now() < end) wxTheApp->Yield(true);
    window->Unbind(wxEVT_PAINT, mark);
    return painted;
}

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

Steps DragSteps(wxWindow* receiver, wxWindow* target, wxPoint from, int steps, const Shown& shown, int reach) {
    auto send = [receiver](wxEventType type, wxPoint at) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.m_leftDown = type != wxEVT_LEFT_UP;
        e.SetEventObject(receiver);
        receiver->GetEventHandler()->ProcessEvent(e);
    };
    send(wxEVT_LEFT_DOWN, from);
    Settle();
    Steps ms;
    struct Watch {
        wxPoint was;
        bool painted = false;
        int early = 0;
    };
    auto watch = std::make_shared<Watch>();
    // The target draws from what it holds at its paint: the paint shows the step once that moved.
    auto mark = [watch, &shown](wxPaintEvent& e) {
        if (shown() != watch->was) watch->painted = true;
        else ++watch->early;
        e.Skip();
    };
    target->Bind(wxEVT_PAINT, mark);
    for (int i = 1; i <= steps; ++i) {
        watch->was = shown();
        watch->painted = false;
        const auto t0 = Clock::now();
        send(wxEVT_MOTION, from + wxPoint((i % 2 ? 1 : -1) * (reach + i % 5), 0));
        ms.handled.push_back(Ms(Clock::now() - t0));
        const auto end = t0 + std::chrono::milliseconds(500);
        double moved = shown() != watch->was ? ms.handled.back() : -1;
        while (!watch->painted && Clock::now() < end) {
            wxTheApp->Yield(true);
            if (moved < 0 && shown() != watch->was) moved = Ms(Clock::now() - t0);
        }
        ms.painted.push_back(Ms(Clock::now() - t0));
        ms.moved.push_back(moved < 0 ? ms.painted.back() : moved);
        ms.missed += watch->painted ? 0 : 1;
    }
    ms.early = watch->early;
    send(wxEVT_LEFT_UP, from);
    Settle();
    target->Unbind(wxEVT_PAINT, mark);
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
    const Steps ms = DragSteps(panel, panel, from, steps, [&dot] { return dot; }, reach);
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
