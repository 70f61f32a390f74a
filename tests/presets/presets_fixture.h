// SPDX-License-Identifier: MIT
// Group windows under the virtual display: a desktop in a shown frame, nodes on a recording
// host, a fake group environment, and a hook that answers modal dialogs in place of the user.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include "app/desktop_area.h"
#include "maps/nodefactory_rows.h"
#include "model/node/devicetypes.h"
#include "model/node/nodetable.h"
#include "presets/grpctrl_env.h"
#include "tests/model/node/nodefakes.h"
#include "tests/presets_core/sent_writes.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"

namespace presettest {

// Logs which node a frame was built for.
class IdHost : public nodefakes::FakeHost {
public:
    std::vector<int> builtFor;
    INodeFrame* BuildControlFrame(CDeviceNode& node, const FrameLayout& layout, const wxString& title) override {
        builtFor.push_back(node.GetId());
        return FakeHost::BuildControlFrame(node, layout, title);
    }
};

class FakeGroupEnv : public IGroupControlEnv {
public:
    bool link = true;
    DeviceNodeTable* devices = nullptr;
    FakeGroupEnv() { SetGroupControlEnv(this); }
    ~FakeGroupEnv() override { SetGroupControlEnv(nullptr); }
    bool IsGroupLinkOn() const override { return link; }
    DeviceNodeTable* Devices() override { return devices; }
};

// Answers every modal dialog with what `answer` returns for it (it may fill the dialog first);
// without an answer the dialog is cancelled.
class DialogAnswers : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> answer;
    std::vector<wxString> titles;
    DialogAnswers() { Register(); }
    ~DialogAnswers() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        dialog->InitDialog();
        return answer ? answer(dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

inline void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// A top-level window shown for a moment and saved as a picture under test-output.
inline void SaveShot(wxWindow* w, const wxString& name) {
    w->Show();
    w->Raise();
    w->Update();
    // The display draws on its own time: give it a few rounds.
    for (int i = 0; i < 10; ++i) {
        w->Refresh();
        w->Update();
        Pump();
        wxMilliSleep(20);
    }
    EXPECT_TRUE(SaveTestPicture(GrabScreen(w->GetScreenRect()), name)) << name;
    // A dialog shown for its picture leaves the screen before the next test draws.
    if (dynamic_cast<wxDialog*>(w)) {
        w->Hide();
        Pump();
    }
}

struct GroupFixture : ::testing::Test {
    FakeServices services;
    IdHost host;
    DeviceNodeTable devices;
    FakeGroupEnv env;
    wxFrame* top = nullptr;
    DesktopArea* area = nullptr;

    GroupFixture() {
        RegisterLoudspeakerNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        host.vendor = 0;
        devices.SetMaximum(254);
        env.devices = &devices;
    }
    void SetUp() override {
        top = new wxFrame(nullptr, wxID_ANY, "desktop", wxPoint(0, 0), wxSize(1280, 800));
        area = new DesktopArea(top);
        top->Show();
        Pump();
    }
    void TearDown() override {
        top->Destroy();
        Pump();
    }
    // A connected device of type 0 in `group` whose access level lets it take group records.
    CDeviceNode* AddDevice(int id, int group, int access = 1) {
        CDeviceNode* n = devices.InsertNode(&host, id, true, false, false, 0);
        EXPECT_NE(n, nullptr);
        n->SetGroup(group);
        n->GetData()->SetAccessLevel(access);
        n->UpdateEditable();
        return n;
    }
    std::vector<std::string> Sent() { return TakeSentWrites(host.comm); }
};

}  // namespace presettest
