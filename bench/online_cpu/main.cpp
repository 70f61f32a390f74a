// SPDX-License-Identifier: MIT
// The real program online with many simulated devices, once the tree holds every device: first
// a PEQ handle dragged by the X server's pointer in an online satellite's edit dialog against a plain drawing panel, in
// alternating windows of steps (ZENDAL_BENCH_DRAG_WINDOWS, default 3 each; 0: none); then its
// CPU time with one loudspeaker edit dialog open against the same run without it; or, with
// ZENDAL_BENCH_FRAMES=N, with the control frames of the first N units open in place of the
// dialog (their meters following the units). The two CPU
// phases alternate over several windows (ZENDAL_BENCH_WINDOWS, default 3 each), so that a burst
// of traffic or of the machine's other load falls in one window, not in one phase. Started by
// bench/online_cpu.py, which runs the simulator and gives the daemon's port (ZENDAL_VSCPD_PORT)
// and executable (ZENDAL_VSCPD).
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <wx/app.h>
#include <wx/timer.h>
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "bench/drag/drag_steps.h"
#include "loudspeaker/core/ctrlview.h"
#include "loudspeaker/core/editcore.h"
#include "loudspeaker/edit_dialog.h"
#include "model/node/devicenode.h"
#include "zendal/families.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class ProbeApp : public ZendalApp {
public:
    ProbeApp() { onlineFlag = 1; }
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        const char* devices = std::getenv("ZENDAL_BENCH_DEVICES");
        m_want = devices ? std::atoi(devices) : 254;
        const char* seconds = std::getenv("ZENDAL_BENCH_SECONDS");
        m_seconds = seconds ? std::atof(seconds) : 5.0;
        const char* windows = std::getenv("ZENDAL_BENCH_WINDOWS");
        m_windows = std::max(1, windows ? std::atoi(windows) : 3);
        const char* drags = std::getenv("ZENDAL_BENCH_DRAG_WINDOWS");
        m_dragWindows = std::max(0, drags ? std::atoi(drags) : 3);
        const char* frames = std::getenv("ZENDAL_BENCH_FRAMES");
        m_frames = std::max(0, frames ? std::atoi(frames) : 0);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_timer.Start(100);
        m_start = Clock::now();
        return true;
    }

private:
    double Since(Clock::time_point t) const { return std::chrono::duration<double>(Clock::now() - t).count(); }
    void Finish(int code) {
        std::printf("daemon_pid %d\n", int(daemonPid));
        std::fflush(stdout);
        _exit(code);
    }
    void Step() {
        auto* frame = dynamic_cast<MainFrame*>(GetTopWindow());
        if (!frame) return;
        switch (m_phase) {
            case 0: {  // every device in the tree (the scan of 254 takes some 280 s)
                const int count = frame->Devices().GetCount();
                if (count != m_seen) {
                    if (m_seen <= 0 && count > 0) std::printf("first device found after %.1f s\n", Since(m_start));
                    m_seen = count;
                    m_lastFound = Clock::now();
                }
                // Given up only when none came for two minutes, or after 15 minutes.
                if (count >= m_want || (count > 0 && Since(m_lastFound) > 120) || Since(m_start) > 900) {
                    std::printf("devices %d of %d found after %.1f s%s\n", count, m_want, Since(m_start),
                                count >= m_want ? "" : " (not all: the figures hold discovery traffic)");
                    if (count == 0) Finish(1);
                    m_phase = 1;
                    m_t = Clock::now();
                }
                break;
            }
            case 1:  // settle, then the drag windows once, then a window without a dialog
                if (Since(m_t) <= 3) break;
                if (m_dragWindows > 0) {
                    // The steps serve the event loop themselves: no tick may start another phase.
                    m_timer.Stop();
                    if (!Drag(*frame)) Finish(1);
                    m_dragWindows = 0;
                    m_timer.Start(100);
                    m_t = Clock::now();
                    break;
                }
                Begin(2);
                break;
            case 2:
                if (Since(m_t) > m_seconds) {
                    m_without.push_back(End());
                    if (!(m_frames > 0 ? OpenFrames(*frame) : OpenDialog(*frame))) Finish(1);
                    m_phase = 3;
                    m_t = Clock::now();
                }
                break;
            case 3:  // the dialog (or the frames) settles, then a window with it open
                if (Since(m_t) > 3) Begin(4);
                break;
            case 4:
                if (Since(m_t) > m_seconds) {
                    m_with.push_back(End());
                    if (m_frames > 0) {
                        for (CDeviceNode* node : m_framed) node->CloseControlFrame();
                        m_framed.clear();
                    } else {
                        frame->m_editDialog = nullptr;
                        m_dialog->Destroy();
                        m_dialog = nullptr;
                    }
                    if (int(m_with.size()) < m_windows) {
                        m_phase = 1;
                        m_t = Clock::now();
                        break;
                    }
                    Report();
                    Finish(0);
                }
                break;
        }
    }
    bool OpenDialog(MainFrame& frame) {
        for (size_t i = 0; i < frame.Devices().GetSize() && !m_dialog; ++i) {
            CDeviceNode* node = frame.Devices().GetNodeAt(i);
            if (node && lscore::EditTraitsForType(node->GetType()) && lscore::SpeakerData(*node)) {
                m_dialog = BuildLoudspeakerEditDialog(&frame, *node);
                frame.m_editDialog = m_dialog;
            }
        }
        if (!m_dialog) {
            std::printf("no loudspeaker to edit\n");
            return false;
        }
        m_dialog->Show();
        return true;
    }
    // The control frames of the first units online that have one, as a user opens them.
    bool OpenFrames(MainFrame& frame) {
        for (size_t i = 0; i < frame.Devices().GetSize() && int(m_framed.size()) < m_frames; ++i) {
            CDeviceNode* node = frame.Devices().GetNodeAt(i);
            if (!node || !node->IsConnected()) continue;
            node->OpenControlFrame();
            if (node->IsFrameOpen()) m_framed.push_back(node);
        }
        if (int(m_framed.size()) < m_frames) {
            std::printf("only %zu of %d control frames open\n", m_framed.size(), m_frames);
            return false;
        }
        return true;
    }
    // The first online satellite's edit dialog at its PEQ page, a handle dragged; then the plain
    // panel dragged alone on screen; in turns, each window opening its dialog afresh.
    bool Drag(MainFrame& frame) {
        constexpr int kSweeps = 10;
        CDeviceNode* node = nullptr;
        for (size_t i = 0; i < frame.Devices().GetSize() && !node; ++i) {
            CDeviceNode* n = frame.Devices().GetNodeAt(i);
            const lscore::EditTraits* traits = n ? lscore::EditTraitsForType(n->GetType()) : nullptr;
            if (traits && traits->satellite && !n->IsVirtual() && n->IsConnected() && lscore::SpeakerData(*n))
                node = n;
        }
        if (!node) {
            std::printf("no online satellite to drag on\n");
            return false;
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        const double loadBefore = load[0];
        benchdrag::Steps drag, floor;
        std::vector<benchdrag::Spread> dragWindows, floorWindows;
        for (int w = 0; w < m_dragWindows; ++w) {
            auto* dialog = dynamic_cast<EditDialogBase*>(BuildLoudspeakerEditDialog(&frame, *node));
            if (!dialog) return false;
            frame.m_editDialog = dialog;
            dialog->Show();
            wxPoint at;
            int reach = 0;
            wxWindow* plot = benchdrag::ShowPeqHandle(*dialog, at, reach);
            benchdrag::Steps steps;
            if (plot) steps = benchdrag::DragSweeps(plot, at, kSweeps, benchdrag::PeqHandleOf(plot), reach);
            frame.m_editDialog = nullptr;
            dialog->Destroy();
            wxTheApp->ProcessIdle();
            benchdrag::Settle();
            if (!plot) {
                std::printf("no PEQ plot to drag\n");
                return false;
            }
            const benchdrag::Steps plain = benchdrag::PlainPanelDrag(&frame, at, kSweeps, reach);
            dragWindows.push_back(benchdrag::SpreadOf(steps.seen));
            floorWindows.push_back(benchdrag::SpreadOf(plain.seen));
            drag.Add(steps);
            floor.Add(plain);
        }
        int online = 0;
        for (size_t i = 0; i < frame.Devices().GetSize(); ++i)
            if (CDeviceNode* n = frame.Devices().GetNodeAt(i)) online += n->IsConnected() ? 1 : 0;
        getloadavg(load, 3);
        std::printf("drag on node %d (type %d), %d devices in the tree (%d online), load average %.1f - %.1f\n",
                    node->GetId(), node->GetType(), frame.Devices().GetCount(), online, std::min(loadBefore, load[0]),
                    std::max(loadBefore, load[0]));
        std::printf("drag windows of %d sweeps, PEQ handle / plain panel, median and p90:", kSweeps);
        for (size_t i = 0; i < dragWindows.size(); ++i)
            std::printf(" %.1f, %.1f / %.1f, %.1f ms;", dragWindows[i].median, dragWindows[i].p90,
                        floorWindows[i].median, floorWindows[i].p90);
        const benchdrag::Spread d = benchdrag::SpreadOf(drag.seen), f = benchdrag::SpreadOf(floor.seen);
        std::printf("\nPEQ handle drag, pointer moved to the handle painted there: median %.1f ms, p90 %.1f ms; "
                    "plain drawing panel (floor): median %.1f ms, p90 %.1f ms; x%.2f median, x%.2f p90 (limit 2)\n",
                    d.median, d.p90, f.median, f.p90, f.median > 0 ? d.median / f.median : 0.0,
                    f.p90 > 0 ? d.p90 / f.p90 : 0.0);
        std::printf("%d moves timed (plain panel: %d); never painted: %d (plain panel: %d)\n", drag.moves, floor.moves,
                    drag.missed, floor.missed);
        std::printf("online_drag_ratio %.3f p90 %.3f\n", f.median > 0 ? d.median / f.median : 0.0,
                    f.p90 > 0 ? d.p90 / f.p90 : 0.0);
        std::fflush(stdout);
        return true;
    }
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    void Report() const {
        const char* what = m_frames > 0 ? "control frames" : "dialog";
        if (m_frames > 0) std::printf("%d control frames of units online\n", m_frames);
        std::printf("windows of %.0f s, without / with the %s:", m_seconds, what);
        for (size_t i = 0; i < m_with.size(); ++i) std::printf(" %.1f / %.1f %%", 100 * m_without[i], 100 * m_with[i]);
        const double without = Median(m_without), with = Median(m_with);
        std::printf("\ncpu without %s %.1f %% (%.1f - %.1f), with %s %.1f %% (%.1f - %.1f), medians of %d "
                    "windows: x%.2f\n",
                    what, 100 * without, 100 * *std::min_element(m_without.begin(), m_without.end()),
                    100 * *std::max_element(m_without.begin(), m_without.end()), what, 100 * with,
                    100 * *std::min_element(m_with.begin(), m_with.end()),
                    100 * *std::max_element(m_with.begin(), m_with.end()), int(m_with.size()),
                    without > 0 ? with / without : 0.0);
        std::printf("online_cpu_ratio %.3f\n", without > 0 ? with / without : 0.0);
    }
    void Begin(int phase) {
        m_phase = phase;
        m_t = Clock::now();
        m_cpu = CpuSeconds();
    }
    // The share of one core used since Begin.
    double End() const { return (CpuSeconds() - m_cpu) / Since(m_t); }

    wxTimer m_timer;
    int m_phase = 0, m_want = 254, m_seen = -1, m_windows = 3, m_dragWindows = 3, m_frames = 0;
    std::vector<CDeviceNode*> m_framed;
    Clock::time_point m_lastFound = Clock::now();
    double m_seconds = 5, m_cpu = 0;
    std::vector<double> m_without, m_with;
    Clock::time_point m_start, m_t;
    DeviceEditDialog* m_dialog = nullptr;
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new ProbeApp); }
