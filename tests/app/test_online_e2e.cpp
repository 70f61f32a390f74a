// Going online and offline with the real processes: the frame starts bin/vscpd with the log-in
// file it uses itself, the simulator's satellites are discovered into the tree with their names,
// a satellite that falls silent is shown as no longer connected, and going offline ends the
// daemon. Uses the daemon's fixed port, as the program does.
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <chrono>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include "app/daemon_process.h"
#include "comm/daemonauth.h"
#include "model/vendors.h"
#include "frame_fixture.h"

using namespace kframe;

namespace {

// The simulator with a pipe to its control commands.
class Simulator {
public:
    Simulator(const std::string& login, const std::vector<std::string>& devices, int vendor) {
        int in[2];
        if (pipe(in) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            close(in[0]);
            close(in[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::vector<std::string> args = {std::string(ZENDAL_BINARY_DIR) + "/bin/devsim", "-c", login, "-V",
                                             std::to_string(vendor)};
            args.insert(args.end(), devices.begin(), devices.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        m_in = in[1];
    }
    ~Simulator() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    void Command(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(write(m_in, l.data(), l.size()), ssize_t(l.size()));
    }
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_in = -1;
};

// Runs the event loop until `done` holds or the time is up.
template <typename Pred>
bool PumpUntil(Pred done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (done()) return true;
        wxMilliSleep(20);
    }
    return done();
}

void SaveShot(wxFrame* frame, const wxString& name) {
    const wxRect r = frame->GetScreenRect();
    wxBitmap shot(r.width, r.height);
    {
        wxScreenDC screen;
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    const wxString outDir = wxString(ZENDAL_BINARY_DIR) + "/test-output";
    wxFileName::Mkdir(outDir, 0755, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    shot.SaveFile(outDir + "/" + name, wxBITMAP_TYPE_PNG);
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
};

TEST_F(OnlineE2E, DevicesAppearGoSilentAndTheDaemonEndsOffline) {
    const wxString daemon = wxString(ZENDAL_BINARY_DIR) + "/bin/vscpd";
    long stray = 0;
    if (DaemonProcess::FindDaemonProcess(stray, daemon)) GTEST_SKIP() << "a daemon of this build is running already";

    frame = new MainFrame(State(daemon));   // the real controller record
    frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(900, 700), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    const wxString login = DefaultDaemonLoginPath();
    ASSERT_TRUE(login.StartsWith(wxString(scratch)));
    ASSERT_TRUE(wxFileName::FileExists(login));

    // The simulator waits for the daemon and connects when it is there.
    Simulator sim(std::string(login.utf8_str()), {"5:0", "6:1", "7:2"}, CurrentVendorId());
    ASSERT_TRUE(sim.Running());

    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    const long pid = daemonPid;
    EXPECT_TRUE(DaemonProcess::IsRunning(pid));
    long found = 0;
    EXPECT_TRUE(frame->FindDaemonProcess(found));
    EXPECT_EQ(found, pid);
    // Logged in with the shared file: no complaint, and the scan dialog waits for discovery.
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();

    ASSERT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 3 && !frame->IsProgressOpen(); }, 40))
        << "devices found: " << frame->Devices().GetCount();
    TreeControl* tree = frame->GetTree();
    for (int id : {5, 6, 7}) {
        CDeviceNode* node = frame->Devices().FindNode(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_TRUE(node->IsConnected());
        const wxTreeItemId item(node->GetTreeItem());
        ASSERT_TRUE(item.IsOk());
        EXPECT_TRUE(tree->GetItemText(item).StartsWith(wxString::Format("ID%d:", id))) << tree->GetItemText(item);
        EXPECT_EQ(tree->GetItemBackgroundColour(item), wxColour(0, 255, 0));
    }
    PumpUntil([] { return false; }, 1);
    SaveShot(frame, "online_e2e.png");

    sim.Command("silent 6 on");
    CDeviceNode* silent = frame->Devices().FindNode(6);
    ASSERT_TRUE(PumpUntil([&] { return !silent->IsConnected(); }, 20));
    EXPECT_EQ(tree->GetItemBackgroundColour(wxTreeItemId(silent->GetTreeItem())), wxColour(255, 60, 0));
    EXPECT_TRUE(frame->Devices().FindNode(5)->IsConnected());

    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_FALSE(DaemonProcess::IsRunning(pid));
    EXPECT_FALSE(frame->FindDaemonProcess(found));
    EXPECT_EQ(frame->Devices().GetCount(), 0);
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Virtual");
}

}  // namespace
