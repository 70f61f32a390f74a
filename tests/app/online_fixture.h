// SPDX-License-Identifier: MIT
// A main frame on the real controller record whose daemon is a copy of bin/vscpd of the test's
// own, on a free port, with its log-in file in the test's folder; for tests that go online with
// the real processes beside a Zendal that is online.
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <wx/statusbr.h>
#include "app/daemon_process.h"
#include "comm/daemonauth.h"
#include "frame_fixture.h"
#include "model/files/vendors.h"
#include "tests/support/devsim_process.h"

namespace kframe {

// Runs the event loop until `done` holds or the time is up.
template <typename Pred>
inline bool PumpUntil(Pred done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (done()) return true;
        wxMilliSleep(20);
    }
    return done();
}

// Counts the workers' events and timer ticks handled while a call runs: a call that handles
// any of them has waited for something inside itself, in a nested loop.
class InsideCallWatch : public wxEventFilter {
public:
    InsideCallWatch() { wxEvtHandler::AddFilter(this); }
    ~InsideCallWatch() override { wxEvtHandler::RemoveFilter(this); }
    template <typename Call>
    int During(Call call) {
        m_count = 0;
        m_armed = true;
        call();
        m_armed = false;
        return m_count;
    }
    int FilterEvent(wxEvent& e) override {
        if (m_armed && (dynamic_cast<wxThreadEvent*>(&e) || e.GetEventType() == wxEVT_TIMER)) ++m_count;
        return Event_Skip;
    }

private:
    bool m_armed = false;
    int m_count = 0;
};

// The port the daemon started by the frame says it took; 0 while it has not said so.
inline int DaemonPortFromItsOutput(const wxString& loginFile) {
    std::ifstream in(std::string(wxFileName(loginFile).GetPathWithSep().utf8_str()) + "vscpd.log");
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DaemonProcess::ListeningPort(output);
}

class OnlineE2E : public FrameTest {
protected:
    wxString oldXdg;
    bool hadXdg = false;
    void SetUp() override {
        FrameTest::SetUp();
        hadXdg = wxGetEnv("XDG_CONFIG_HOME", &oldXdg);
        // The log-in file the frame makes and the daemon reads, in the test's own folder.
        wxSetEnv("XDG_CONFIG_HOME", wxString(scratch + "/config"));
    }
    void TearDown() override {
        FrameTest::TearDown();
        if (hadXdg)
            wxSetEnv("XDG_CONFIG_HOME", oldXdg);
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
    }
    // A daemon copy of the test's own: going online ends any daemon run from the configured
    // file, and other tests run bin/vscpd at the same time.
    wxString OwnDaemon() {
        const std::string own = scratch + "/bin";
        mkdir(own.c_str(), 0755);
        std::error_code copyError;
        std::filesystem::copy_file(std::string(ZENDAL_BINARY_DIR) + "/bin/vscpd", own + "/vscpd",
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        EXPECT_FALSE(copyError) << copyError.message();
        return wxString(own + "/vscpd");
    }
    // A frame on the real controller record whose daemon takes `port` (0: a free one); the
    // daemon is `daemon`, or a fresh copy of the test's own.
    void BuildOnline(int port, const wxString& daemon = wxString()) {
        FrameState state = State(daemon.empty() ? OwnDaemon() : daemon);
        state.daemonPort = port;
        frame = new MainFrame(state);
        frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(900, 700), wxDEFAULT_FRAME_STYLE);
    }
    // Online by the Online command; the simulator's arguments for `devices` on the daemon the
    // frame started, empty when it did not start or did not say its port.
    std::vector<std::string> GoOnlineForSimulator(const std::vector<std::string>& devices) {
        wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
        frame->OnOnline(on);
        const wxString login = DefaultDaemonLoginPath();
        const int port = daemonPid > 0 ? DaemonPortFromItsOutput(login) : 0;
        if (port <= 0) return {};
        return DevsimProcess::Args(uint16_t(port), std::string(login.utf8_str()), CurrentVendorId(), devices);
    }
    wxString ConnectionText() const { return frame->GetStatusBar()->GetStatusText(1); }
};

}  // namespace kframe
