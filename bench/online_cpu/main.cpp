// The real program online with many simulated devices: its CPU time with one loudspeaker edit
// dialog open against the same run without it. Started by bench/online_cpu.py, which runs the
// simulator and gives the daemon's port (ZENDAL_VSCPD_PORT) and executable (ZENDAL_VSCPD).
#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/timer.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "loudspeaker/core/ctrlview.h"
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
            case 0: {  // every device found, or no more found for a while
                const int count = frame->Devices().GetCount();
                if (count != m_seen) {
                    m_seen = count;
                    m_lastFound = Clock::now();
                }
                if (count >= m_want || (count > 0 && Since(m_lastFound) > 20) || Since(m_start) > 240) {
                    std::printf("devices %d of %d found after %.1f s\n", count, m_want, Since(m_start));
                    if (count == 0) Finish(1);
                    m_phase = 1;
                    m_t = Clock::now();
                }
                break;
            }
            case 1:  // settle, then the run without a dialog
                if (Since(m_t) > 3) Begin(2);
                break;
            case 2:
                if (Since(m_t) > m_seconds) {
                    m_without = End();
                    for (size_t i = 0; i < frame->Devices().GetSize() && !m_dialog; ++i) {
                        CDeviceNode* node = frame->Devices().GetNodeAt(i);
                        if (node && lscore::EditTraitsForType(node->GetType()) && lscore::SpeakerData(*node)) {
                            m_dialog = BuildLoudspeakerEditDialog(frame, *node);
                            frame->m_editDialog = m_dialog;
                        }
                    }
                    if (!m_dialog) {
                        std::printf("no loudspeaker to edit\n");
                        Finish(1);
                    }
                    m_dialog->Show();
                    m_phase = 3;
                    m_t = Clock::now();
                }
                break;
            case 3:  // the dialog settles, then the run with it open
                if (Since(m_t) > 3) Begin(4);
                break;
            case 4:
                if (Since(m_t) > m_seconds) {
                    const double with = End();
                    std::printf("cpu without dialog %.1f %%, with dialog %.1f %%: x%.2f (limit 1.5)\n", 100 * m_without,
                                100 * with, m_without > 0 ? with / m_without : 0.0);
                    std::printf("online_cpu_ratio %.3f\n", m_without > 0 ? with / m_without : 0.0);
                    Finish(0);
                }
                break;
        }
    }
    void Begin(int phase) {
        m_phase = phase;
        m_t = Clock::now();
        m_cpu = CpuSeconds();
    }
    // The share of one core used since Begin.
    double End() const { return (CpuSeconds() - m_cpu) / Since(m_t); }

    wxTimer m_timer;
    int m_phase = 0, m_want = 254, m_seen = -1;
    Clock::time_point m_lastFound = Clock::now();
    double m_seconds = 5, m_cpu = 0, m_without = 0;
    Clock::time_point m_start, m_t;
    DeviceEditDialog* m_dialog = nullptr;
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new ProbeApp); }
