// SPDX-License-Identifier: MIT
// Going online and offline with the real processes: the frame starts bin/vscpd with the log-in
// file it uses itself, the simulator's satellites are discovered into the tree with their names,
// a satellite that falls silent is shown as no longer connected, and going offline ends the
// daemon. The daemon takes a free port of its own (the program's testing aid), so these tests
// run beside a Zendal that is online.
#include <csignal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <fcntl.h>
#include <sys/wait.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include "app/daemon_process.h"
#include "app/warning_dialogs.h"
#include "app/wx_services.h"
#include "comm/commevents.h"
#include "comm/daemonauth.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/datafile.h"
#include "model/files/vendors.h"
#include "model/node/nodefactory.h"
#include "model/zlog.h"
#include "online_fixture.h"
#include "tests/support/free_port.h"
#include "tests/support/clock.h"
#include "tests/support/devsim_process.h"
// Last: its macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#undef None
#undef Status
#undef Bool

using namespace kframe;

namespace {

// A port of the loopback held open by this test, as another program would hold it.
class HeldPort {
public:
    HeldPort() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_fd, 1);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~HeldPort() { close(m_fd); }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST_F(OnlineE2E, TheCauseIsNamedWhenTheDaemonCannotStartOrRefusesTheLogIn) {
    const wxString login = DefaultDaemonLoginPath();
    HeldPort held;
    ASSERT_GT(held.Port(), 0);
    const std::string changed = "changed-after-the-daemon-read-it";
    struct Case {
        const char* name;
        int port;
        std::function<void()> afterCreate;
        // Between the daemon's start and the controllers' log-in.
        std::function<void()> beforeLogIn;
        std::vector<const char*> named;
        bool daemonRuns;
    };
    const Case cases[] = {
        {"port held", held.Port(), [] {}, nullptr,
         {"its port is held by another program", "Address already in use"}, false},
        {"garbage log-in file", 0,
         [&] { std::ofstream(std::string(login.utf8_str()), std::ios::trunc) << "garbage\n"; }, nullptr,
         {"log-in file of the VSCP daemon cannot be used", ":1: expected key = value"}, false},
        // The daemon read the file before the password in it changed.
        {"log-in refused", 0, [] {},
         [&] { std::ofstream(std::string(login.utf8_str()), std::ios::trunc) << "password = " << changed << "\n"; },
         {"refused the log-in", "vscpd.conf"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (wxFileExists(login)) wxRemoveFile(login);
        services.messages.clear();
        BuildOnline(c.port);
        c.afterCreate();
        services.onProgressUpdate = [&c](const wxString& text) {
            if (c.beforeLogIn && text.StartsWith("Network Scan: searching")) c.beforeLogIn();
        };
        wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
        frame->OnOnline(on);
        EXPECT_EQ(online, 1);
        EXPECT_EQ(daemonPid > 0, c.daemonRuns);
        EXPECT_FALSE(frame->IsProgressOpen());
        EXPECT_EQ(ConnectionText(), "Connection: Not Connected ");
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].caption, "Network Scan");
        for (const char* part : c.named) EXPECT_NE(services.messages[0].text.Find(part), wxNOT_FOUND) << services.messages[0].text;
        EXPECT_EQ(services.messages[0].text.Find(changed), wxNOT_FOUND);
        const long pid = daemonPid;
        wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
        frame->OnOffline(off);
        EXPECT_FALSE(DaemonProcess::IsRunning(pid));
        EXPECT_EQ(ConnectionText(), "Connection: Offline ");
        delete frame;
        frame = nullptr;
        services.onProgressUpdate = nullptr;
    }
}

// A configuration folder the daemon's log cannot be written in (mode 0555; for root, who writes
// anywhere, a folder stands where the log would go): the program learns the daemon's port all
// the same, says once that the log cannot be written, and finds the simulator's units.
TEST_F(OnlineE2E, AReadOnlyConfigurationFolderKeepsNoUnitFromBeingFound) {
    RegisterLoudspeakerNodeRows();
    const uint16_t port = testsupport::FreeLoopbackPort();
    BuildOnline(port);
    frame->Show();
    const wxString login = DefaultDaemonLoginPath();
    ASSERT_TRUE(wxFileName::FileExists(login));
    const std::string config(wxFileName(login).GetPath().utf8_str());
    if (geteuid() == 0) {
        ASSERT_EQ(mkdir((config + "/vscpd.log").c_str(), 0755), 0);
    }
    ASSERT_EQ(chmod(config.c_str(), 0555), 0);
    struct Writable {
        std::string folder;
        ~Writable() { chmod(folder.c_str(), 0755); }
    } restore{config};
    const wxString said = "vscpd.log cannot be written: ";
    const auto status = [&] { return frame->GetStatusBar()->GetStatusText(0); };

    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    EXPECT_TRUE(status().StartsWith(said)) << status();
    DevsimProcess sim(DevsimProcess::Args(port, std::string(login.utf8_str()), CurrentVendorId(),
                                          {"5:0,name=Main Left", "9:WM6.2,name=Amp Main"}),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    EXPECT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 2 && !frame->IsProgressOpen(); }, 60))
        << "devices found: " << frame->Devices().GetCount() << ", status: " << status();
    EXPECT_EQ(ConnectionText(), "Connection: Online ");

    // Said once a run: going online again finds the units without a word of the log.
    frame->GetStatusBar()->SetStatusText(wxString(), 0);
    wxCommandEvent rescan(wxEVT_MENU, MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    EXPECT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 2 && !frame->IsProgressOpen(); }, 60))
        << "devices found after a rescan: " << frame->Devices().GetCount();
    EXPECT_FALSE(status().StartsWith(said)) << status();
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
}

// A daemon that does not say which port it took (another VSCP daemon than the stand-in) is
// reached on the port it was told to take.
TEST_F(OnlineE2E, ADaemonThatDoesNotSayItsPortIsReachedOnTheOneItWasTold) {
    const wxString real = OwnDaemon();
    const std::string quiet = scratch + "/bin/vscpd-quiet";
    {
        std::ofstream script(quiet);
        script << "#!/bin/sh\nexec '" << real.utf8_str() << "' \"$@\" 2>/dev/null\n";
    }
    ASSERT_EQ(chmod(quiet.c_str(), 0755), 0);
    BuildOnline(testsupport::FreeLoopbackPort(), wxString(quiet));
    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    EXPECT_EQ(ConnectionText(), "Connection: Online ");
}

// A scan that finds no unit (the simulator on another daemon, units switched off) says so in the
// status line with where it looked, until a unit answers or the next scan begins.
TEST_F(OnlineE2E, AScanThatFindsNoUnitSaysSoInTheStatusLine) {
    RegisterLoudspeakerNodeRows();
    const uint16_t port = testsupport::FreeLoopbackPort();
    BuildOnline(port);
    frame->Show();
    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    const auto status = [&] { return frame->GetStatusBar()->GetStatusText(0); };
    const wxString none = wxString::Format("Network Scan: no device found on localhost:%u.", port);
    EXPECT_TRUE(PumpUntil([&] { return !frame->IsProgressOpen() && status() == none; }, 60)) << status();
    // Whole in its field at the narrowest screen the windows are tried at.
    frame->SetSize(wxSize(1366, 700));
    wxStatusBar* bar = frame->GetStatusBar();
    wxRect field;
    EXPECT_TRUE(PumpUntil([&] { return bar->GetSize().x >= 1300 && bar->GetFieldRect(0, field); }, 10));
    EXPECT_LE(bar->GetTextExtent(none).x, field.width - 8) << "the field is " << field.width;
    EXPECT_EQ(ConnectionText(), "Connection: Online ");
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();

    const wxString login = DefaultDaemonLoginPath();
    DevsimProcess sim(DevsimProcess::Args(port, std::string(login.utf8_str()), CurrentVendorId(), {"5:0,name=Main Left"}),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    // Found by the heartbeats' supervision, after the scan: the word goes.
    EXPECT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 1; }, 60));
    EXPECT_NE(status(), none);
    frame->GetStatusBar()->SetStatusText(none, 0);
    wxCommandEvent rescan(wxEVT_MENU, MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    EXPECT_NE(status(), none);
    EXPECT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 1 && !frame->IsProgressOpen(); }, 60));
    EXPECT_NE(status(), none);
}

// No log-in file can be made (the home folder not writable): the advice is about the folder it
// belongs in, not about mending or deleting a file that is not there.
TEST_F(OnlineE2E, ALogInFileThatCannotBeMadeIsToldWithAdviceThatFits) {
    const std::string notAFolder = scratch + "/not-a-folder";
    std::ofstream(notAFolder) << "a file where the configuration folder would be\n";
    wxSetEnv("XDG_CONFIG_HOME", wxString(notAFolder));
    BuildOnline(0);
    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_EQ(ConnectionText(), "Connection: Not Connected ");
    ASSERT_EQ(services.messages.size(), 1u);
    const wxString text = services.messages[0].text;
    EXPECT_EQ(services.messages[0].caption, "Network Scan");
    for (const wxString& part : {wxString("The log-in file of the VSCP daemon could not be made:"),
                                 wxString(notAFolder + "/zendal/vscpd.conf: Not a directory"),
                                 wxString("Make its folder writable")})
        EXPECT_TRUE(text.Contains(part)) << part << "\n" << text;
    EXPECT_FALSE(text.Contains("delete it")) << text;
    EXPECT_FALSE(text.Contains("Correct it")) << text;
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// Another copy of the program, its daemon run from the same folder by the same user: going
// online and offline here starts and ends only this copy's daemon.
TEST_F(OnlineE2E, ASecondCopyLeavesTheFirstCopysDaemonAlone) {
    const wxString daemon = OwnDaemon();
    const std::string otherLogin = scratch + "/first-copy.conf";
    std::ofstream(otherLogin) << "user = user\npassword = first copy\n";
    const long first = DaemonProcess::StartDaemon(daemon, otherLogin, 0, wxString(scratch + "/first-copy.log"));
    ASSERT_GT(first, 0);
    struct Reaper {
        long pid;
        ~Reaper() { DaemonProcess::KillDaemon(pid); }
    } reaper{first};
    ASSERT_EQ(DaemonProcess::WatchStart(first, wxString(scratch + "/first-copy.log"), 5000).state,
              DaemonProcess::StartReport::Listening);

    BuildOnline(0, daemon);
    long found = 0;
    EXPECT_FALSE(frame->FindDaemonProcess(found)) << "nothing started yet";
    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    EXPECT_NE(daemonPid, first);
    EXPECT_TRUE(DaemonProcess::IsRunning(first));
    EXPECT_TRUE(DaemonProcess::IsOwnDaemon(daemonPid, DefaultDaemonLoginPath()));
    EXPECT_FALSE(DaemonProcess::IsOwnDaemon(daemonPid, wxString(otherLogin)));
    // Started by this test too, but with the other copy's log-in file.
    EXPECT_FALSE(DaemonProcess::IsOwnDaemon(first, DefaultDaemonLoginPath()));
    const long own = daemonPid;
    wxCommandEvent rescan(wxEVT_MENU, MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    EXPECT_FALSE(DaemonProcess::IsRunning(own));
    EXPECT_TRUE(DaemonProcess::IsRunning(first));
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_TRUE(DaemonProcess::IsRunning(first));
}

TEST_F(OnlineE2E, ALostDaemonIsToldOnceAndRescanReconnects) {
    BuildOnline(0);
    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    ASSERT_TRUE(services.messages.empty()) << services.LastMessage();
    EXPECT_EQ(ConnectionText(), "Connection: Online ");

    const long first = daemonPid;
    kill(pid_t(first), SIGKILL);
    ASSERT_TRUE(PumpUntil([&] { return !services.messages.empty(); }, 10));
    EXPECT_EQ(ConnectionText(), "Connection: Lost ");
    EXPECT_FALSE(frame->IsProgressOpen());
    EXPECT_EQ(services.messages[0].caption, "Connection");
    EXPECT_NE(services.messages[0].text.Find("was lost"), wxNOT_FOUND);
    EXPECT_NE(services.messages[0].text.Find("Rescan"), wxNOT_FOUND);
    PumpUntil([] { return false; }, 1);
    EXPECT_EQ(services.messages.size(), 1u);

    wxCommandEvent rescan(wxEVT_MENU, MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    ASSERT_GT(daemonPid, 0);
    EXPECT_NE(daemonPid, first);
    EXPECT_TRUE(DaemonProcess::IsRunning(daemonPid));
    EXPECT_EQ(ConnectionText(), "Connection: Online ");
    EXPECT_EQ(services.messages.size(), 1u) << services.LastMessage();
    // The killed daemon was collected, not left behind as a defunct child.
    EXPECT_NE(kill(pid_t(first), 0), 0);

    // The same for one killed and then taken offline.
    const long second = daemonPid;
    kill(pid_t(second), SIGKILL);
    ASSERT_TRUE(PumpUntil([&] { return services.messages.size() == 2; }, 10));
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_NE(kill(pid_t(second), 0), 0);
}

TEST_F(OnlineE2E, DevicesAppearGoSilentAndTheDaemonEndsOffline) {
    const wxString daemon = OwnDaemon();

    RegisterLoudspeakerNodeRows();
    FrameState state = State(daemon);
    state.daemonPort = 0;
    frame = new MainFrame(state);   // the real controller record
    frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(900, 700), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    const wxString login = DefaultDaemonLoginPath();
    ASSERT_TRUE(login.StartsWith(wxString(scratch)));
    ASSERT_TRUE(wxFileName::FileExists(login));

    wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    ASSERT_GT(daemonPid, 0);
    const int port = DaemonPortFromItsOutput(login);
    ASSERT_GT(port, 0);
    ASSERT_NE(port, 9598);
    DevsimProcess sim(DevsimProcess::Args(uint16_t(port), std::string(login.utf8_str()), CurrentVendorId(),
                                          {"5:0,name=Main Left", "6:1,name=Centre", "7:2,name=Front Fill",
                                           "8:WM5.1,name=Amp Monitor", "9:WM6.2,name=Amp Main", "10:WM6.1,name=Amp Fill"}),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    const long pid = daemonPid;
    EXPECT_TRUE(DaemonProcess::IsRunning(pid));
    long found = 0;
    EXPECT_TRUE(frame->FindDaemonProcess(found));
    EXPECT_EQ(found, pid);
    // Logged in with the shared file: no complaint, and the scan dialog waits for discovery.
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();

    const std::map<int, wxString> names = {{5, "Main Left"},   {6, "Centre"},   {7, "Front Fill"},
                                           {8, "Amp Monitor"}, {9, "Amp Main"}, {10, "Amp Fill"}};
    ASSERT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 6 && !frame->IsProgressOpen(); }, 40))
        << "devices found: " << frame->Devices().GetCount();
    TreeControl* tree = frame->GetTree();
    for (const auto& [id, name] : names) {
        CDeviceNode* node = frame->Devices().FindNode(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_TRUE(node->IsConnected());
        const wxTreeItemId item(node->GetTreeItem());
        ASSERT_TRUE(item.IsOk());
        EXPECT_TRUE(tree->GetItemText(item).StartsWith(wxString::Format("ID%d:", id))) << tree->GetItemText(item);
        EXPECT_EQ(tree->GetItemBackgroundColour(item), wxColour(0, 255, 0));
    }
    // The names come with the devices' data, read once each was found.
    EXPECT_TRUE(PumpUntil(
        [&] {
            for (const auto& [id, name] : names)
                if (frame->Devices().FindNode(id)->GetDeviceName().empty()) return false;
            return true;
        },
        20));
    for (const auto& [id, name] : names) {
        CDeviceNode* node = frame->Devices().FindNode(id);
        EXPECT_EQ(tree->GetItemText(wxTreeItemId(node->GetTreeItem())), node->GetTitle(wxString()));
        EXPECT_EQ(wxString(node->GetDeviceName()).Trim(), name) << id;
        EXPECT_TRUE(node->IsConnected()) << id;
    }
    // The amplifiers are named by their model in the tree.
    for (auto [id, model] : {std::pair{8, "WM5.1"}, std::pair{9, "WM6.2"}, std::pair{10, "WM6.1"}})
        EXPECT_TRUE(tree->GetItemText(wxTreeItemId(frame->Devices().FindNode(id)->GetTreeItem())).Contains(model))
            << tree->GetItemText(wxTreeItemId(frame->Devices().FindNode(id)->GetTreeItem()));
    SaveShot(frame, "online_e2e.png");

    ASSERT_TRUE(sim.Command("silent 6 on"));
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

// What the program holds of a unit, and so shows and prints, is what the unit holds, without
// any page asking for it: the preset running (the preset table's current index), the whole
// supply value (the configuration dump carries two bits of it) and the analyser microphone's
// gain changed on a processor while online.
TEST_F(OnlineE2E, WhatTheUnitsHoldIsWhatTheProgramHolds) {
    RegisterLoudspeakerNodeRows();
    RegisterProcessorNodeRows();
    RegisterAmplifierNodeRows();
    BuildOnline(0);
    const std::vector<std::string> args =
        GoOnlineForSimulator({"5:0,name=Main Left", "9:TQ510,name=FOH Proc", "11:WM6.2,name=Amp Main"});
    ASSERT_FALSE(args.empty());
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    // Set on the units before the program reads them.
    for (const char* line : {"set 9 1 45 3", "set 11 1 45 5", "set 11 1 34 12", "set 5 1 34 11"})
        ASSERT_TRUE(sim.Command(line)) << line;
    auto node = [&](int id) { return frame->Devices().FindNode(id); };
    auto tq = [&] { return node(9) ? dynamic_cast<CTqDeviceData*>(node(9)->GetData()) : nullptr; };
    auto amp = [&] { return node(11) ? dynamic_cast<CKabdspDeviceData*>(node(11)->GetData()) : nullptr; };
    auto sat = [&] { return node(5) ? dynamic_cast<CVornDeviceData*>(node(5)->GetData()) : nullptr; };
    ASSERT_TRUE(PumpUntil(
        [&] {
            return tq() && amp() && sat() && tq()->config.Value(CTqconfig::kPresetLocation) == 3 &&
                   amp()->config.Value(CKabdspconfig::kPresetLocation) == 5 &&
                   amp()->config.Value(CKabdspconfig::kSupply) == 12 && sat()->config.Value(CVornconfig::kSupply) == 11;
        },
        60))
        << "devices found: " << frame->Devices().GetCount();
    EXPECT_EQ(tq()->presets.GetCurrentPresetIndex(), 3);
    EXPECT_EQ(amp()->presets.GetCurrentPresetIndex(), 5);

    ASSERT_TRUE(sim.Command("set 9 0xFA0C 1 4"));
    EXPECT_TRUE(PumpUntil([&] { return tq()->utility.rta.micGain.value == 4; }, 10));
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// The warnings and windows of a running network: more than one device found shows the
// multi-device warning (not when the user switched it off); a double click opens a device's
// window; with link on and an edit dialog open, a device that stops answering its dumps is
// forced off and the edit-close warning shows, the same window each time.
TEST_F(OnlineE2E, NetworkWarningsAndADeviceWindowOnline) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    settings.deviceCountWarning = 1;
    settings.groupLink = 1;
    BuildOnline(0);
    frame->Show();
    const std::vector<std::string> args =
        GoOnlineForSimulator({"5:0,name=Main Left", "6:1,name=Centre", "7:2,name=Front Fill"});
    ASSERT_FALSE(args.empty());
    const wxString login = DefaultDaemonLoginPath();
    DevsimProcess sim(args, DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    auto multi = [&] { return wxWindow::FindWindowById(10416, frame); };
    ASSERT_TRUE(PumpUntil([&] { return multi() && multi()->IsShown(); }, 40))
        << "devices found: " << frame->Devices().GetCount();
    EXPECT_EQ(frame->Devices().GetCount(), 3);
    multi()->Close();

    CDeviceNode* main = frame->Devices().FindNode(5);
    ASSERT_TRUE(PumpUntil([&] { return !main->GetDeviceName().empty(); }, 20));
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), wxTreeItemId(main->GetTreeItem()));
    frame->GetTree()->GetEventHandler()->ProcessEvent(activate);
    ASSERT_TRUE(main->IsFrameOpen());
    auto* window = dynamic_cast<DesktopChild*>(main->GetControlFrame());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), main->GetTitle(wxString()));
    EXPECT_NE(window->GetTitle().Find("Main Left"), wxNOT_FOUND);

    // An edit dialog of device 5 runs while devices 6, then 7, stop answering.
    auto* edit = new DeviceEditDialog;
    edit->Create(frame, wxID_ANY, "edit");
    frame->m_editDialog = edit;
    auto editClose = [&] { return wxWindow::FindWindowById(10417, frame); };
    wxWindow* first = nullptr;
    for (int id : {6, 7}) {
        SCOPED_TRACE(id);
        CDeviceNode* silent = frame->Devices().FindNode(id);
        ASSERT_TRUE(silent->IsConnected());
        ASSERT_TRUE(sim.Command("dumps " + std::to_string(id) + " refuse"));
        silent->RequestPresetAndConfig();
        // Device 6 may come back by its heartbeats and be forced off again meanwhile: the
        // warning alone does not say which device it is for.
        ASSERT_TRUE(PumpUntil([&] { return !silent->IsConnected() && editClose() && editClose()->IsShown(); }, 30))
            << "connected: " << silent->IsConnected();
        if (!first) first = editClose();
        EXPECT_EQ(editClose(), first) << "the same window again";
        editClose()->Close();
    }
    frame->m_editDialog = nullptr;
    edit->Destroy();

    // Switched off: a new scan finds the devices without the warning.
    settings.deviceCountWarning = 0;
    wxCommandEvent rescan(wxEVT_MENU, MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    ASSERT_GT(daemonPid, 0);
    const int again = DaemonPortFromItsOutput(login);
    DevsimProcess sim2(DevsimProcess::Args(uint16_t(again), std::string(login.utf8_str()), CurrentVendorId(),
                                           {"5:0", "6:1"}),
                       DevsimProcess::Discard);
    ASSERT_TRUE(PumpUntil([&] { return frame->Devices().GetCount() == 2 && !frame->IsProgressOpen(); }, 40));
    PumpUntil([] { return false; }, 1);
    EXPECT_FALSE(multi()->IsShown());
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// A data file loaded into a simulated satellite reaches it: the device's next preset read
// brings the file's preset back, after the copy in the program was changed.
TEST_F(OnlineE2E, ADataFileLoadedIntoADeviceComesBackInItsNextPresetRead) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    RegisterLoadPromptBuilder([](wxWindow* parent) -> wxDialog* { return new wxDialog(parent, 10363, "Load Data"); });
    ModalDriver modal;
    modal.answer = [](wxDialog*) { return int(wxID_OK); };
    std::unique_ptr<CDeviceData> fileData(NodeFactory::CreateData(0, false));
    auto* vorn = dynamic_cast<CVornDeviceData*>(fileData.get());
    ASSERT_NE(vorn, nullptr);
    vorn->SetPresetName("Round Trip");
    vorn->inputs[0].level.mute.value = 1;
    vorn->inputs[0].level.pol.value = 1;
    const std::string path = scratch + "/roundtrip.zcf";
    ASSERT_TRUE(CDeviceFileNode(0).Save(path, fileData.get()));

    BuildOnline(0);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"5:0,name=Main Left"});
    ASSERT_FALSE(args.empty());
    DevsimProcess sim(args, DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    ASSERT_TRUE(PumpUntil([&] { return frame->Devices().FindNode(5) && !frame->IsProgressOpen(); }, 40));
    CDeviceNode* node = frame->Devices().FindNode(5);
    ASSERT_TRUE(PumpUntil([&] { return !node->GetDeviceName().empty(); }, 20));
    auto* data = dynamic_cast<CVornDeviceData*>(node->GetData());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(wxString(data->GetPresetName()).Trim(), "Round Trip");
    node->OpenControlFrame();
    ASSERT_EQ(frame->GetActiveDeviceNode(), node);

    frame->SetFileAsker([&](bool, const wxString&, const wxString&, const wxString&) { return wxString(path); });
    wxCommandEvent load(wxEVT_MENU, MainFrame::ID_LOAD_DATA);
    frame->GetEventHandler()->ProcessEvent(load);
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    EXPECT_EQ(modal.shown.size(), 1u);

    // The program's copy is changed back; only the device still holds the file's preset.
    data->SetPresetName("Changed");
    data->inputs[0].level.mute.value = 0;
    data->inputs[0].level.pol.value = 0;
    node->RequestPresetAndConfig();
    EXPECT_TRUE(PumpUntil([&] { return wxString(data->GetPresetName()).Trim() == "Round Trip"; }, 20))
        << data->GetPresetName();
    EXPECT_EQ(data->inputs[0].level.mute.value, 1);
    EXPECT_EQ(data->inputs[0].level.pol.value, 1);
    EXPECT_TRUE(node->IsConnected());
    RegisterLoadPromptBuilder(nullptr);
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// The scan has ended with each of `ids` found and its name read.
bool FoundAndNamed(MainFrame& frame, std::initializer_list<int> ids) {
    for (int id : ids) {
        CDeviceNode* n = frame.Devices().FindNode(id);
        if (!n || n->GetDeviceName().empty()) return false;
    }
    return !frame.IsProgressOpen();
}

// What reaches the program's handlers: one unit's live data, heartbeats and confirmed writes.
class TrafficCounter : public wxEventFilter {
public:
    explicit TrafficCounter(int node) : m_node(node) { wxEvtHandler::AddFilter(this); }
    ~TrafficCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
        const wxEventType t = e.GetEventType();
        if ((t == EVT_NODE_LIVE_DATA || t == EVT_NODE_HEARTBEAT) && static_cast<wxThreadEvent&>(e).GetInt() == m_node)
            ++(t == EVT_NODE_LIVE_DATA ? live : heartbeats);
        if (t == EVT_REGISTER_WRITE_RESULT) {
            const auto& r = static_cast<wxThreadEvent&>(e);
            if (r.GetExtraLong() == m_node && r.GetInt() == kWriteEqual) ++confirmed;
        }
        return Event_Skip;
    }
    int live = 0, heartbeats = 0, confirmed = 0;

private:
    int m_node;
};

// One unit that stops confirming writes stalls no other: the write to it returns at once, and
// while it waits for the echo (the give-up takes about 11 s) the main loop runs on: another
// unit's live data keeps arriving at its usual rate, its write is confirmed, the user's input is
// handled, and no unit that keeps sending heartbeats is taken offline. The silent unit is then
// taken offline, as the protocol wants, and the status line says which and why.
TEST_F(OnlineE2E, AUnitThatDropsItsEchoesStallsNoOtherUnit) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    BuildOnline(0);
    frame->Show();
    // A wait that serves would be a nested loop: there must be none.
    InsideCallWatch inside;
    const std::vector<std::string> args = GoOnlineForSimulator({"5:0,name=Quiet", "6:1,name=Busy", "7:2,name=Idle"});
    ASSERT_FALSE(args.empty());
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    ASSERT_TRUE(PumpUntil([&] { return FoundAndNamed(*frame, {5, 6, 7}); }, 60))
        << "devices found: " << frame->Devices().GetCount();
    CDeviceNode* quiet = frame->Devices().FindNode(5);
    CDeviceNode* busy = frame->Devices().FindNode(6);
    CDeviceNode* idle = frame->Devices().FindNode(7);
    busy->SetLiveDataFlag1(true);

    TrafficCounter counter(6);
    PumpUntil([&] { return counter.live > 0; }, 5);
    const auto before = std::chrono::steady_clock::now();
    const int liveBefore = counter.live;
    PumpUntil([] { return false; }, 3);
    const double normalRate = (counter.live - liveBefore) / SecondsSince(before);
    ASSERT_GT(normalRate, 2.0) << "the busy unit's live data does not flow";

    ASSERT_TRUE(sim.Command("echo 5 drop"));
    ASSERT_TRUE(sim.Command("list"));
    ASSERT_TRUE(sim.WaitFor("drops echoes"));
    const int liveAtStart = counter.live, beatsAtStart = counter.heartbeats;
    const auto start = std::chrono::steady_clock::now();
    // A register write that is never confirmed.
    EXPECT_EQ(inside.During([&] { quiet->SetLiveDataFlag4(false); }), 0) << "a wait served events inside itself";
    EXPECT_LT(SecondsSince(start), 0.5) << "the write held the main thread";

    wxEvtHandler clickTarget;
    bool clickRan = false;
    clickTarget.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { clickRan = true; });
    clickTarget.QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 1));
    const int confirmedBefore = counter.confirmed;
    EXPECT_EQ(inside.During([&] { busy->SetLiveDataFlag4(false); }), 0) << "a wait served events inside itself";
    ASSERT_TRUE(PumpUntil([&] { return clickRan && counter.confirmed > confirmedBefore; }, 20))
        << "click ran: " << clickRan << ", busy write confirmed: " << (counter.confirmed > confirmedBefore);
    EXPECT_TRUE(quiet->IsConnected()) << "the busy unit's write waited for the silent one's give-up";
    EXPECT_LT(SecondsSince(start), 9.0) << "the busy unit's write waited for the silent one's give-up";

    ASSERT_TRUE(PumpUntil([&] { return !quiet->IsConnected(); }, 25));
    const double waited = SecondsSince(start);
    EXPECT_GT(waited, 9.0) << "the write gave up early";
    const double rate = (counter.live - liveAtStart) / waited;
    EXPECT_GT(rate, 0.8 * normalRate) << "live data stalled while the write waited: " << rate << "/s against " << normalRate;
    EXPECT_GE(counter.heartbeats - beatsAtStart, int(waited) - 2) << "heartbeats were not taken in";
    EXPECT_TRUE(busy->IsConnected());
    EXPECT_TRUE(idle->IsConnected());

    // The unit that did not answer is offline, and the status line says so.
    const wxString said = frame->GetStatusBar()->GetStatusText(0);
    EXPECT_TRUE(said.StartsWith("ID5:")) << said;
    EXPECT_NE(said.Find("Quiet"), wxNOT_FOUND) << said;
    EXPECT_NE(said.Find("Quiet offline: change not confirmed"), wxNOT_FOUND) << said;
    EXPECT_TRUE(busy->IsConnected());
    EXPECT_TRUE(idle->IsConnected());

    // Back when it answers again.
    ASSERT_TRUE(sim.Command("echo 5 ok"));
    ASSERT_TRUE(PumpUntil([&] { return quiet->IsConnected(); }, 20));
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("online again"), wxNOT_FOUND)
        << frame->GetStatusBar()->GetStatusText(0);
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// A write whose echo comes back wrong while another unit's edit dialog is open and group link is
// on: the unit is shown offline at once, stays connected until the heartbeat supervision's next
// tick, which takes it offline with the edit-close warning and the supervision's two log lines;
// it is taken back by itself once it answers right again.
TEST_F(OnlineE2E, AFailedEchoWarnsOfTheDisconnectionAtTheNextTick) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    settings.groupLink = 1;
    const wxString logPath = wxFileName::CreateTempFileName("zlog");
    ASSERT_TRUE(ZLogStart(logPath));
    struct StopLog {
        wxString path;
        ~StopLog() {
            ZLogStop();
            wxRemoveFile(path);
        }
    } stopLog{logPath};
    auto logged = [&logPath](const std::string& start) {
        std::ifstream in(logPath.ToStdString());
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(start) != std::string::npos;
        return n;
    };
    BuildOnline(0);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"5:0,name=Main Left", "6:1,name=Centre"});
    ASSERT_FALSE(args.empty());
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    ASSERT_TRUE(PumpUntil([&] { return FoundAndNamed(*frame, {5, 6}); }, 60))
        << "devices found: " << frame->Devices().GetCount();
    CDeviceNode* centre = frame->Devices().FindNode(6);

    auto* edit = new DeviceEditDialog;
    edit->Create(frame, wxID_ANY, "edit");
    frame->m_editDialog = edit;
    auto editClose = [&] { return wxWindow::FindWindowById(10417, frame); };
    ASSERT_TRUE(sim.Command("echo 6 corrupt"));
    ASSERT_TRUE(sim.Command("list"));
    ASSERT_TRUE(sim.WaitFor("corrupts echoes"));
    centre->SetLiveDataFlag4(false);
    ASSERT_TRUE(PumpUntil([&] { return logged("ID6 - ERROR :OnWriteRegEvent::AutoDisconnect") > 0; }, 15));
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("Centre offline: change not confirmed"), wxNOT_FOUND)
        << frame->GetStatusBar()->GetStatusText(0);
    ASSERT_TRUE(PumpUntil([&] { return editClose() && editClose()->IsShown(); }, 5)) << "no edit-close warning";
    EXPECT_NE(dynamic_cast<EditCloseWarningDialog*>(editClose()), nullptr);
    EXPECT_FALSE(centre->IsConnected());
    EXPECT_EQ(logged("ID6 - ERROR :CheckRuntimeNodeList::Tick>Beat"), 1);
    EXPECT_EQ(logged("ID6 - ERROR :HB errors:"), 1);
    EXPECT_TRUE(frame->Devices().FindNode(5)->IsConnected());
    editClose()->Close();
    frame->m_editDialog = nullptr;
    edit->Destroy();

    ASSERT_TRUE(sim.Command("echo 6 ok"));
    ASSERT_TRUE(PumpUntil([&] { return centre->IsConnected(); }, 20)) << "the unit is not taken back";
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("online again"), wxNOT_FOUND)
        << frame->GetStatusBar()->GetStatusText(0);
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

// The transfers' ends as they reach the dump controller, by unit.
class DumpResults : public wxEventFilter {
public:
    DumpResults() { wxEvtHandler::AddFilter(this); }
    ~DumpResults() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() == EVT_DUMP_RESULT) {
            const auto& r = static_cast<wxThreadEvent&>(e);
            ended[r.GetInt()].push_back(std::to_string(r.GetExtraLong()) + " " + r.GetString().ToStdString());
        }
        return Event_Skip;
    }
    std::map<int, std::vector<std::string>> ended;
};

// A unit that leaves its dumps unanswered holds up no other unit's: a preset recall of a healthy
// unit asked for after the silent unit's completes while that one waits out its give-up, and
// neither call waits (nothing is handled inside them). The silent unit is then taken offline.
TEST_F(OnlineE2E, AUnitThatLeavesItsDumpsUnansweredHoldsUpNoOtherUnitsRecall) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    BuildOnline(0);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"5:0,name=Quiet", "6:1,name=Busy"});
    ASSERT_FALSE(args.empty());
    DevsimProcess sim(args);
    ASSERT_TRUE(sim.Running());
    ASSERT_TRUE(PumpUntil([&] { return FoundAndNamed(*frame, {5, 6}); }, 60))
        << "devices found: " << frame->Devices().GetCount();
    CDeviceNode* quiet = frame->Devices().FindNode(5);
    CDeviceNode* busy = frame->Devices().FindNode(6);
    ASSERT_TRUE(sim.Command("dumps 5 refuse"));
    ASSERT_TRUE(sim.Command("list"));
    ASSERT_TRUE(sim.WaitFor("refuse"));

    DumpResults results;
    InsideCallWatch inside;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(inside.During([&] { quiet->RecallPreset(1, 0); }), 0) << "the recall waited inside the call";
    EXPECT_EQ(inside.During([&] { busy->RecallPreset(2, 0); }), 0) << "the recall waited inside the call";
    EXPECT_LT(SecondsSince(start), 0.5) << "a recall held the main thread";
    ASSERT_TRUE(PumpUntil([&] { return !results.ended[6].empty(); }, 10));
    // The silent unit's recall is given up after more than 5 s.
    EXPECT_LT(SecondsSince(start), 4.0) << "the healthy unit's recall waited for the silent one";
    EXPECT_EQ(results.ended[6], (std::vector<std::string>{"37 OK"}));
    EXPECT_TRUE(results.ended[5].empty()) << "the silent unit's recall ended before its give-up";
    EXPECT_TRUE(quiet->IsConnected());

    ASSERT_TRUE(PumpUntil([&] { return !quiet->IsConnected(); }, 20));
    EXPECT_GT(SecondsSince(start), 5.0) << "the recall gave up early";
    EXPECT_EQ(results.ended[5], (std::vector<std::string>{"37 TIMEOUT"}));
    EXPECT_TRUE(busy->IsConnected());
    wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
    frame->OnOffline(off);
}

}  // namespace

// ---------------------------------------------------------------- the program itself

namespace {

// The process that owns a window, from the _NET_WM_PID property GTK sets; 0 when unknown.
long WindowPid(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == 32 && count == 1) pid = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The first window of the display named `title` that belongs to process `pid`; 0 when none.
// Other window tests may run on the same display at the same time with frames of the same title.
Window FindWindowNamed(Display* d, Window w, const char* title, long pid) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match && WindowPid(d, w) == pid) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = FindWindowNamed(d, children[i], title, pid);
    if (children) XFree(children);
    return found;
}

// What a window manager sends when the user clicks the close box.
void SendCloseBox(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream src(from, std::ios::binary);
    std::ofstream dst(to, std::ios::binary);
    dst << src.rdbuf();
    return src.good() && dst.good() && chmod(to.c_str(), 0755) == 0;
}

}  // namespace

TEST_F(OnlineE2E, TheProgramGoesOnlineAndOnClosingEndsItsDaemonAndWritesItsFiles) {
    // The program in a folder of its own, with settings that start it online.
    const std::string bin = scratch + "/bin";
    mkdir(bin.c_str(), 0755);
    mkdir((bin + "/Resources").c_str(), 0755);
    for (const char* f : {"zendal", "vscpd", "Resources/splzndal.101", "Resources/splzndal.102", "Resources/splzndal.103"})
        ASSERT_TRUE(CopyFile(std::string(ZENDAL_BINARY_DIR) + "/bin/" + f, bin + "/" + f)) << f;
    CSettings start = CSettings::FactoryDefaults();
    start.startOffline = 0;
    ASSERT_TRUE(start.SaveFile(wxString(bin + "/Zendalapp.set")));
    ASSERT_FALSE(wxFileName::FileExists(bin + "/Zendalapp.opt"));

    const pid_t program = fork();
    if (program == 0) {
        if (chdir(bin.c_str()) != 0) _exit(126);
        const int out = open((bin + "/output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        // Beside a Zendal of the user's: a daemon port and a single-instance lock of its own.
        setenv("ZENDAL_VSCPD_PORT", "0", 1);
        setenv("HOME", bin.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", bin.c_str(), 1);
        execl((bin + "/zendal").c_str(), "zendal", nullptr);
        _exit(127);
    }
    ASSERT_GT(program, 0);
    // Whatever fails below, nothing of this test outlives it.
    struct Reaper {
        pid_t program;
        bool done = false;
        ~Reaper() {
            if (!done) {
                kill(program, SIGKILL);
                waitpid(program, nullptr, 0);
            }
        }
    } reaper{program};
    int exitStatus = -1;
    auto exited = [&](int seconds) {
        for (int i = 0; i < seconds * 50; ++i) {
            if (waitpid(program, &exitStatus, WNOHANG) == program) {
                reaper.done = true;
                return true;
            }
            wxMilliSleep(20);
        }
        return false;
    };

    // Online at start: the daemon beside the program is running, started by it.
    long daemon = 0;
    for (int i = 0; i < 200 && !DaemonProcess::FindDaemonProcess(daemon, wxString(bin + "/vscpd")); ++i)
        wxMilliSleep(50);
    ASSERT_GT(daemon, 0) << "the program did not start its daemon";
    struct DaemonReaper {
        long pid;
        ~DaemonReaper() { kill(pid_t(pid), SIGKILL); }
    } daemonReaper{daemon};
    std::ifstream status("/proc/" + std::to_string(daemon) + "/status");
    std::string line;
    long parent = 0;
    while (std::getline(status, line))
        if (line.compare(0, 5, "PPid:") == 0) parent = std::stol(line.substr(5));
    EXPECT_EQ(parent, long(program));

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window main = 0;
    for (int i = 0; i < 200 && !main; ++i) {
        // Going online holds the main thread for a few seconds before the window is mapped.
        main = FindWindowNamed(display, DefaultRootWindow(display), "ZENDAL", long(program));
        if (!main) wxMilliSleep(100);
    }
    ASSERT_NE(main, Window(0));
    // No devices: the close box ends the program without a question.
    bool gone = false;
    for (int i = 0; i < 10 && !gone; ++i) {
        SendCloseBox(display, main);
        gone = exited(3);
    }
    XCloseDisplay(display);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(WIFEXITED(exitStatus)) << "signal " << (WIFSIGNALED(exitStatus) ? WTERMSIG(exitStatus) : 0);
    EXPECT_EQ(WEXITSTATUS(exitStatus), 0);
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) {
        std::ifstream out(bin + "/output.txt");
        std::cerr << out.rdbuf();
    }
    EXPECT_FALSE(DaemonProcess::IsRunning(daemon));
    // A start without GTK complaints: each names a control sized below what it needs.
    std::ifstream outFile(bin + "/output.txt");
    const std::string output((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
    for (const char* complaint : {"-CRITICAL", "-WARNING"})
        EXPECT_EQ(output.find(complaint), std::string::npos) << output;
    EXPECT_TRUE(wxFileName::FileExists(bin + "/Zendalapp.set"));
    EXPECT_TRUE(wxFileName::FileExists(bin + "/Zendalapp.opt"));
    CSettings written;
    ASSERT_TRUE(written.LoadFile(wxString(bin + "/Zendalapp.set")));
    EXPECT_EQ(written.startOffline, 0);
}

// ---------------------------------------------------------------- the run script

namespace {

// The processes of a run: those run from its program folder or working in it.
std::vector<long> ProcessesOfRun(const std::string& bin) {
    std::vector<long> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        for (const char* link : {"/exe", "/cwd"}) {
            std::error_code e;
            const std::string target = std::filesystem::read_symlink(entry.path().string() + link, e).string();
            if (!e && (target == bin || target.compare(0, bin.size() + 1, bin + "/") == 0)) {
                found.push_back(std::stol(name));
                break;
            }
        }
    }
    return found;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program's log says that it has read the configuration of each of the run's 13 devices.
bool AllDevicesRead(const std::string& log) {
    for (int id = 1; id <= 13; ++id)
        if (log.find("ID" + std::to_string(id) + " - vscpd :event config") == std::string::npos) return false;
    return true;
}

}  // namespace

// tools/run.sh as a user runs it in a terminal with a display, online with the simulator's
// devices, ended by closing the terminal (hang-up to its process group), by Ctrl+C (interrupt)
// or by a terminate signal: nothing of the run is left, and the next run on the same port goes
// online and finds the devices again.
TEST_F(OnlineE2E, EveryRunOfTheRunScriptEndsWholeAndTheNextFindsTheDevices) {
    const std::string build = scratch + "/build";
    const std::string bin = build + "/bin";
    mkdir(build.c_str(), 0755);
    mkdir(bin.c_str(), 0755);
    mkdir((bin + "/Resources").c_str(), 0755);
    for (const char* f : {"zendal", "vscpd", "devsim", "Resources/splzndal.101", "Resources/splzndal.102",
                          "Resources/splzndal.103"})
        ASSERT_TRUE(CopyFile(std::string(ZENDAL_BINARY_DIR) + "/bin/" + f, bin + "/" + f)) << f;
    CSettings start = CSettings::FactoryDefaults();
    start.startOffline = 0;
    ASSERT_TRUE(start.SaveFile(wxString(bin + "/Zendalapp.set")));
    const std::string port = std::to_string(testsupport::FreeLoopbackPort());

    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        // The program logs only into a log file that is there.
        { std::ofstream(bin + "/zendallog.txt"); }
        const pid_t run = fork();
        if (run == 0) {
            // A process group of its own, as a terminal's foreground job.
            setpgid(0, 0);
            const int out = open((scratch + "/run.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, 1);
            dup2(out, 2);
            // Beside a Zendal of the user's: a port and a single-instance lock of its own.
            setenv("ZENDAL_VSCPD_PORT", port.c_str(), 1);
            setenv("HOME", bin.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", bin.c_str(), 1);
            execl("/bin/bash", "bash", ZENDAL_SOURCE_DIR "/tools/run.sh", "--inside-display", build.c_str(), nullptr);
            _exit(127);
        }
        ASSERT_GT(run, 0);
        setpgid(run, run);
        struct Reaper {
            pid_t run;
            std::string bin;
            ~Reaper() {
                kill(-run, SIGKILL);
                waitpid(run, nullptr, 0);
                for (long p : ProcessesOfRun(bin)) kill(pid_t(p), SIGKILL);
            }
        } reaper{run, bin};

        // Online with every device of the run found.
        bool found = false;
        for (int i = 0; i < 1200 && !found; ++i) {
            wxMilliSleep(100);
            found = AllDevicesRead(ReadWhole(bin + "/zendallog.txt"));
        }
        ASSERT_TRUE(found) << ReadWhole(bin + "/zendallog.txt") << ReadWhole(scratch + "/run.txt");
        long daemon = 0;
        ASSERT_TRUE(DaemonProcess::FindDaemonProcess(daemon, wxString(bin + "/vscpd")));

        ASSERT_EQ(kill(-run, signal), 0);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = waitpid(run, &status, WNOHANG) == run;
            if (!ended) wxMilliSleep(20);
        }
        ASSERT_TRUE(ended) << "the run script did not end";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        std::vector<long> left = ProcessesOfRun(bin);
        for (int i = 0; i < 250 && !left.empty(); ++i) {
            wxMilliSleep(20);
            left = ProcessesOfRun(bin);
        }
        EXPECT_TRUE(left.empty()) << left.size() << " left, the first " << left[0];
        EXPECT_FALSE(DaemonProcess::IsRunning(daemon));
    }
}
