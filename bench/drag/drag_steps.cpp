#include "bench/drag/drag_steps.h"
#include <algorithm>
#include <chrono>
#include <memory>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include "app/edit_dialog_base.h"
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
}

Steps DragSteps(wxWindow* receiver, wxWindow* target, wxPoint from, int steps) {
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
    auto paints = std::make_shared<int>(0);
    auto mark = [paints](wxPaintEvent& e) {
        ++*paints;
        e.Skip();
    };
    target->Bind(wxEVT_PAINT, mark);
    for (int i = 1; i <= steps; ++i) {
        const int before = *paints;
        const auto t0 = Clock::now();
        send(wxEVT_MOTION, from + wxPoint(0, (i % 2 ? -1 : 1) * (4 + i % 5)));
        ms.handled.push_back(Ms(Clock::now() - t0));
        const auto end = t0 + std::chrono::milliseconds(500);
        while (*paints == before && Clock::now() < end) wxTheApp->Yield(true);
        ms.painted.push_back(Ms(Clock::now() - t0));
    }
    send(wxEVT_LEFT_UP, from);
    Settle();
    target->Unbind(wxEVT_PAINT, mark);
    return ms;
}

wxWindow* ShowPeqHandle(EditDialogBase& dialog, wxPoint& handle) {
    wxAuiNotebook* book = dialog.GetNotebook();
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "PEQ") book->SetSelection(i);
    wxWindow* page = book->GetPage(size_t(book->GetSelection()));
    PaintedOnce(page);
    zwxGraphicPlot* plot = FindPlot(page);
    if (!plot || plot->Core().handles.empty()) return nullptr;
    plot->Core().MapX(plot->Core().handles[0].x, handle.x);
    plot->Core().MapLeft(plot->Core().handles[0].y, handle.y);
    return plot;
}

Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int steps) {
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
    const Steps ms = DragSteps(panel, panel, from, steps);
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
