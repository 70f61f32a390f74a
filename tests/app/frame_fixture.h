// SPDX-License-Identifier: MIT
// A main frame built under the virtual display with recording stand-ins for the communication
// layer and for a device family's control frame.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include "app/desktop_area.h"
#include "app/device_tree.h"
#include "app/device_window.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "tests/support/fake_services.h"

namespace kframe {

struct CommLog {
    int attach = 0, start = 0, scan = 0, deleted = 0, shutdown = 0;
    int startResult = 0;
    INodeComm* nodeComm = nullptr;   // what the nodes write through; none by default
};

class FakeFrameComm : public IFrameComm {
public:
    explicit FakeFrameComm(CommLog* log) : m_log(log) {}
    void Attach(DeviceNodeTable*, CommManagerHost*) override { ++m_log->attach; }
    int StartControllers(DeviceNodeTable*, int treeWindowId, INodeHost*) override {
        EXPECT_EQ(treeWindowId, TreeControl::kWindowId);
        ++m_log->start;
        m_controllers = m_log->startResult != 4;
        return m_log->startResult;
    }
    void StartScan() override { ++m_log->scan; }
    void DeleteControllers() override {
        ++m_log->deleted;
        m_controllers = false;
    }
    bool HasControllers() const override { return m_controllers; }
    void ShutdownDaemon() override { ++m_log->shutdown; }
    INodeComm* NodeComm() override { return m_log->nodeComm; }

private:
    CommLog* m_log;
    bool m_controllers = false;
};

// What a family frame does that the bases leave to it: keep the node, mark it open and closed,
// close itself on request, and record the notifications it gets.
class TestDeviceFrame : public DeviceChildFrame {
public:
    TestDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title)
        : m_node(&node) {
        FrameLayout small = layout;
        small.height = 120;
        CreateForNode(area, node, small, title);
        node.MarkFrameOpen(true);
        ++alive;
    }
    ~TestDeviceFrame() override {
        --alive;
        ReleaseDeviceFrame(m_node);
    }
    CDeviceNode* GetDeviceNode() const override { return m_node; }
    void EnableControls(bool enable) override { enabled.push_back(enable); }
    void UpdateParameter(int, int, int, int) override { ++refreshes; }

    std::vector<bool> enabled;
    int refreshes = 0;
    static int alive;

private:
    CDeviceNode* m_node;
};
inline int TestDeviceFrame::alive = 0;

inline void RegisterTestFrames() {
    for (FrameKind k : {FrameKind::VornSat, FrameKind::VornSub, FrameKind::MerixSat, FrameKind::MerixSub,
                        FrameKind::Tq51, FrameKind::Tq53, FrameKind::Kab7710, FrameKind::Kab7730, FrameKind::GrpCtrl})
        RegisterDeviceFrameBuilder(k, [](DesktopArea* area, CDeviceNode& node, const FrameLayout& layout,
                                         const wxString& title) {
            return static_cast<DeviceChildFrame*>(new TestDeviceFrame(area, node, layout, title));
        });
}

// Answers every modal dialog in place of the user: the test looks at it, may press its
// buttons, and says how it ends. The dialog itself is never shown.
class ModalDriver : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> answer;
    std::vector<wxDialog*> shown;
    ModalDriver() { Register(); }
    ~ModalDriver() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        shown.push_back(dialog);
        return answer ? answer(dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Runs the pending events (closes scheduled by the desktop, CallAfter work).
inline void Pump() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// A mouse event of the left button at `at`, in the window's own coordinates.
inline void SendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent e(type);
    e.SetPosition(at);
    e.m_leftDown = leftDown;
    e.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(e);
}

// The window as the screen shows it, saved into the test output folder as `name` (PNG).
inline wxImage SaveShot(wxWindow* window, const wxString& name) {
    // Painted afresh: the screen may still show an earlier test's window there.
    window->Refresh();
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    window->Update();
    const wxRect r = window->GetScreenRect();
    wxBitmap shot(r.width, r.height);
    {
        wxScreenDC screen;
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    const wxString outDir = wxString(ZENDAL_BINARY_DIR) + "/test-output";
    wxFileName::Mkdir(outDir, 0755, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(outDir + "/" + name, wxBITMAP_TYPE_PNG)) << name;
    return shot.ConvertToImage();
}

inline std::string ScratchFolder() {
    char tmpl[] = "/tmp/zendal-k-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? std::string(d) : std::string();
}

class FrameTest : public ::testing::Test {
protected:
    uint8_t online = 0;
    COptions options;
    CSettings settings;
    int32_t daemonPid = 0;
    CommLog comm;
    FakeServices services;
    MainFrame* frame = nullptr;
    std::string scratch;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        settings.Assign(CSettings::FactoryDefaults());
        options = COptions();
        options.advanced = 0;
        options.advancedLevel = 0;
        options.lock = 0;
        scratch = ScratchFolder();
        RegisterTestFrames();
    }
    void TearDown() override {
        if (frame) {
            delete frame;
            frame = nullptr;
        }
        Pump();
        if (!scratch.empty()) wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
    }

    FrameState State(const wxString& daemonPath) {
        FrameState s;
        s.online = &online;
        s.options = &options;
        s.settings = &settings;
        s.daemonPid = &daemonPid;
        s.vendorId = 0;
        s.daemonPath = daemonPath;
        return s;
    }

    // A stand-in daemon: a script that keeps a child of its own running.
    std::string FakeDaemon() {
        const std::string path = scratch + "/vscpd";
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("#!/bin/sh\nsleep 60 &\nwait\n", f);
        std::fclose(f);
        chmod(path.c_str(), 0755);
        return path;
    }

    MainFrame* Build(const wxString& daemonPath = "/nonexistent/vscpd") {
        frame = new MainFrame(State(daemonPath), std::make_unique<FakeFrameComm>(&comm));
        frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(900, 700),
                      wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxTAB_TRAVERSAL);
        return frame;
    }
};

}  // namespace kframe
