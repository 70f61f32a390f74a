// SPDX-License-Identifier: MIT
// The loudspeakers' firmware update dialog under the virtual display: the unit's own texts, the
// descriptor it remembers across openings and a typed one, and an update of a satellite through
// the real daemon and the simulator's boot loader; a picture of it. What every family's dialog
// does alike is tested with the panels.
#include <functional>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include "comm/commmanager.h"
#include "model/node/nodetable.h"
#include "panels/fwr_update_dialog.h"
#include "tests/comm/dump_rig.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels_core/fwr_fixture.h"
#include "tests/support/fake_panel_env.h"

using namespace fwrtest;

namespace {

// The event is handed straight to the field's handler, so the dialog has finished reacting when
// this returns. The event object is set as well, because a handler may ask which control sent the
// event.
void PressEnter(wxTextCtrl* field) {
    wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
    e.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(e);
}

// The controls a user can operate, looked up by the ids in the dialog's own row of identifiers.
// They are checked as one group: either all are usable or none is.
const int kUserControls[] = {wxID_CANCEL, VornFwrUpdateDialog::Row().fileId, VornFwrUpdateDialog::Row().browseId,
                             VornFwrUpdateDialog::Row().updateId, VornFwrUpdateDialog::Row().memoryResetId};

// True only when all five controls are in the requested state; the first that differs ends the
// search. The result of FindWindow is used unchecked, so the dialog must contain every id of the
// list.
bool UserControlsEnabled(wxWindow* dialog, bool enabled) {
    for (int id : kUserControls)
        if (dialog->FindWindow(id)->IsEnabled() != enabled) return false;
    return true;
}

// Opens the dialogs without a parent, so no other window would destroy them: each goes into a list
// that TearDown empties. Several may be open at once, which the test of the remembered descriptor
// relies on.
class FwrDialogTest : public FwrTest {
protected:
    FakePanelEnv env;

    void TearDown() override {
        // Destroy on a top-level window only schedules its deletion. Processing the pending events
        // carries it out while the nodes' base fixture still stands, so the base TearDown has to
        // come last.
        for (wxWindow* w : opened) w->Destroy();
        wxTheApp->ProcessPendingEvents();
        FwrTest::TearDown();
    }
    VornFwrUpdateDialog* Open(CDeviceNode& node) {
        auto* d = new VornFwrUpdateDialog(nullptr, node);
        opened.push_back(d);
        return d;
    }
    // Resolved against the current working directory, because the file chooser's answers and the
    // remembered folder are compared as absolute paths.
    static std::string Abs(const std::string& relative) { return wxFileName(relative).GetAbsolutePath().ToStdString(); }
    std::vector<wxWindow*> opened;
};

TEST_F(FwrDialogTest, BuiltForTheUnitAndShowingTheLastDescriptorAgain) {
    // The release is a whole number shown with one decimal: 12 here becomes " 1.2" in the dialog,
    // with a leading space.
    auto node = Unit(0, 3, 12);
    VornFwrUpdateDialog* first = Open(*node);
    EXPECT_EQ(first->GetId(), 10045);
    EXPECT_EQ(first->GetTitle(), "Firmware Update");
    EXPECT_EQ(first->GetName(), "dialog");
    for (int id : {10046, 10047, 10048, 10049, 10050, 10286, int(wxID_CANCEL)})
        EXPECT_NE(first->FindWindow(id), nullptr) << id;
    EXPECT_EQ(first->DeviceValue()->GetLabel(), "VORN-P01");
    EXPECT_EQ(first->ReleaseValue()->GetLabel(), " 1.2");
    // Before any descriptor has been chosen the field holds the search pattern, not a path, and
    // the descriptor's labels are empty.
    EXPECT_EQ(first->FileField()->GetValue(), "*.fwr");
    EXPECT_EQ(first->DescriptorDevice()->GetLabel(), "");
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_TRUE(UserControlsEnabled(first, true));

    Click(first, VornFwrUpdateDialog::Row().browseId);  // cancelled
    EXPECT_EQ(first->FileField()->GetValue(), "*.fwr");
    const std::string path = Abs(Descriptor("fw", "VORN-P01", "one.bin", "two.bin"));
    // The answer is set only after the first click, so that click stands for a chooser left
    // without a choice: the pattern stays in the field and nothing is remembered.
    env.openAnswer = path;
    Click(first, VornFwrUpdateDialog::Row().browseId);
    EXPECT_EQ(first->FileField()->GetValue(), path);
    EXPECT_EQ(first->DescriptorDevice()->GetLabel(), "VORN-P01");
    EXPECT_EQ(first->DescriptorRelease()->GetLabel(), " 2.3");
    EXPECT_EQ(first->DescriptorDate()->GetLabel(), "14/03/2026");

    // The first dialog is still open, and the second is built from the same node. What it shows
    // comes from the remembered descriptor, which is read again without any click.
    VornFwrUpdateDialog* again = Open(*node);
    EXPECT_EQ(again->FileField()->GetValue(), path);
    EXPECT_EQ(again->DescriptorDevice()->GetLabel(), "VORN-P01");
    EXPECT_EQ(again->DescriptorDate()->GetLabel(), "14/03/2026");
    Click(again, VornFwrUpdateDialog::Row().browseId);
    // Each entry holds the kind of chooser, its title, the pattern and the starting folder. The
    // first two have no folder, since the cancelled choice left none behind; the third starts in
    // the folder of the descriptor chosen by the second.
    const std::vector<std::string> asked = {"open|Open file|*.fwr|", "open|Open file|*.fwr|",
                                            "open|Open file|*.fwr|" + Abs("fw")};
    EXPECT_EQ(env.asked, asked);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FwrDialogTest, EnterReadsTheTypedDescriptorAndKeepsTheFolder) {
    auto node = Unit(36);
    VornFwrUpdateDialog* dialog = Open(*node);
    // Browsing first gives both the remembered path and the remembered folder a value, so the
    // later checks can tell which of the two Enter replaces.
    env.openAnswer = Abs(Descriptor("browsed", "LF-W06", "one.bin", "two.bin"));
    Click(dialog, VornFwrUpdateDialog::Row().browseId);
    // A one-line descriptor: after the vendor field come the device, the release, the date and the
    // two image names. The 31 is what the release label shows as " 3.1".
    Text("typed.fwr", std::string(VendorField) + " LF-W05 31 02 11 2025 a.bin b.bin");
    // ChangeValue sends no text event, so whatever the dialog does next is the work of the Enter
    // key alone.
    dialog->FileField()->ChangeValue("typed.fwr");
    PressEnter(dialog->FileField());
    EXPECT_EQ(dialog->DescriptorDevice()->GetLabel(), "LF-W05");
    EXPECT_EQ(dialog->DescriptorRelease()->GetLabel(), " 3.1");
    EXPECT_EQ(panelcore::kLoudspeakerFwr.remembered[0].path, "typed.fwr");
    // A typed name replaces the path but leaves the folder as browsing set it, so the next chooser
    // still opens in "browsed".
    EXPECT_EQ(panelcore::kLoudspeakerFwr.remembered[0].folder, Abs("browsed"));
    dialog->FileField()->ChangeValue("");
    PressEnter(dialog->FileField());
    EXPECT_EQ(panelcore::kLoudspeakerFwr.remembered[0].path, "typed.fwr") << "an empty field changes nothing";
    EXPECT_EQ(dialog->DescriptorDevice()->GetLabel(), "LF-W05");
}

// ---------------------------------------------------------------- against the simulator

// The edit dialog's relay as the properties page passes it on to the open update dialog.
struct Relay : nodefakes::FakeDialog {
    // Set only while an update dialog is in use. Outside that time results are dropped, while
    // progress reports are still counted.
    VornFwrUpdateDialog* update = nullptr;
    int blocks = 0;            // progress reports relayed
    int gaugeAtResult = -1;    // what the gauge showed when the result came
    // Counts before passing on, and moves the dialog by one step per report, so the count and the
    // gauge can be compared at the end.
    void OnFirmwareProgress() override {
        ++blocks;
        if (update) update->OnFirmwareProgress(1);
    }
    void OnFirmwareResult(int result) override {
        if (!update) return;
        // Read before the result is passed on, so the value is the one reached by the progress
        // reports alone, whatever the dialog does with its gauge on a result.
        gaugeAtResult = update->Gauge()->GetValue();
        update->OnFirmwareResult(result);
    }
};

// The same id is given to the simulator and to the node table; the two must agree for the node to
// reach the simulated unit.
constexpr int kNode = 7;

TEST_F(FwrDialogTest, ASatelliteIsUpdatedThroughTheSimulatedBootLoader) {
    commtest::InitSockets();
    commtest::Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    commtest::SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {std::to_string(kNode) + ":VORN-P01"});
    // Passes when the unit is announced, or when the wait runs out but the simulator is still
    // alive. Only a simulator that has ended stops the test here.
    ASSERT_TRUE(sim.WaitFor("node " + std::to_string(kNode)) || sim.Running());

    // The controllers get this object's address. Being declared before them, it is destroyed after
    // them.
    commtest::FastClock clock{50};
    AppComMng manager;
    dumprig::OnlineHost nodeHost(manager);
    Relay relay;
    nodeHost.dialog = &relay;
    DeviceNodeTable table;
    table.SetMaximum(255);
    CDeviceNode* node = table.InsertNode(&nodeHost, kNode, true, false, false, 0);
    ASSERT_NE(node, nullptr);
    relay.node = node;
    relay.log = &nodeHost.log;
    ASSERT_TRUE(node->CreateControlFrame());
    CommControllers controllers;
    DaemonEndpoint endpoint;
    endpoint.port = daemon.Port();
    endpoint.login = daemon.file.login;
    // Endpoint and clock are set before the start, so the controllers connect to this daemon's
    // port with its login from the outset.
    controllers.SetEndpoint(endpoint);
    controllers.SetClock(&clock);
    ASSERT_EQ(controllers.StartControllers(&table, 0, &nodeHost), CommControllers::kAllStarted);
    manager.Attach(&table, &controllers, &nodeHost);

    const std::string path = Descriptor("fw", "VORN-P01", "one.bin", "two.bin");
    // The first image is 24576 + 1536 - 100 = 26012 bytes, deliberately no multiple of 512, and
    // the second is 900. Rounded up to blocks of 512 they make 51 and 2.
    Images("fw", 0x6000 + 3 * 512 - 100, 900);

    // As the page runs it: the channel opened, the dialog run, the channel closed.
    auto updateOnce = [&](int& progress) {
        EXPECT_EQ(node->StartFirmwareUpdateChannel(), CommControllers::kAllStarted);
        VornFwrUpdateDialog* dialog = Open(*node);
        relay.update = dialog;
        dialog->FileField()->ChangeValue(path);
        // ShowModal blocks until the dialog ends, so the click on Update is passed along as a step
        // to be run meanwhile. The last argument limits the wait, so a stuck update cannot hang
        // the test.
        const int code = RunWithin([&] { return dialog->ShowModal(); }, [&] { Click(dialog, VornFwrUpdateDialog::Row().updateId); },
                                   [&] { return dialog; }, 60);
        // The dialog can still be read after its modal run, because it is destroyed only in
        // TearDown.
        progress = dialog->Gauge()->GetValue();
        // Cleared before the channel is closed, so a late report can no longer reach a dialog
        // whose run is over.
        relay.update = nullptr;
        node->StopFirmwareUpdateChannel();
        return code;
    };
    int progress = 0;
    // Makes the simulated boot loader refuse, so the failing path is tried first. The successful
    // run that follows also shows that the same node can be updated again after a failure.
    ASSERT_TRUE(sim.Command("bootnak " + std::to_string(kNode) + " on"));
    EXPECT_EQ(updateOnce(progress), VornFwrUpdateDialog::kResultFailed);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated ERROR!");

    ASSERT_TRUE(sim.Command("clear " + std::to_string(kNode)));
    ui.messages.clear();
    // The failed run may have relayed reports too. Without this reset they would be added to the
    // second run's count, while its new gauge starts afresh.
    relay.blocks = 0;
    EXPECT_EQ(updateOnce(progress), VornFwrUpdateDialog::kResultDone);
    EXPECT_GT(relay.blocks, 0);
    EXPECT_EQ(relay.gaugeAtResult, relay.blocks) << "each block reached the gauge during the run";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Remote Firmware updated!");
    // Works out as (24576 + 1536 + 1024) / 512 = 53, the 51 and 2 padded blocks of the two images.
    EXPECT_EQ(progress, (0x6000 + 3 * 512 + 1024) / 512);
    EXPECT_TRUE(sim.WaitFor("restarting"));
    // Stopped explicitly while the table, the node host and the relay they report to still exist.
    controllers.DeleteControllers();
}

}  // namespace
