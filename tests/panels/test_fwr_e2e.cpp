// SPDX-License-Identifier: MIT
// An amplifier and a processor get new firmware through the launcher and the dialog, against the
// real daemon and the simulator's boot loader on a free port: the devices found by discovery,
// progress and result relayed as the edit dialog relays them, what the device programmed read
// back from the simulator, a refused boot loader, a wrong block answer put right by a resend,
// and an image 1 too short for the transfer refused before anything is sent.
#include <wx/frame.h>
#include <wx/textctrl.h>
#include "comm/ctrlupdate.h"
#include "model/files/vendors.h"
#include "model/node/nodetable.h"
#include "panels/fwr_launcher.h"
#include "panels/fwr_update_dialog.h"
#include "tests/comm/online_rig.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels_core/fwr_fixture.h"

using namespace fwrtest;

namespace {

// An amplifier and a processor on one bus.
struct Device {
    const Family& family;
    int node;
};
const Device kDevices[] = {{kFamilies[0], 7}, {kFamilies[1], 8}};

// The edit dialog's firmware slots as a general-properties panel receives them.
struct Relay : nodefakes::FakeDialog {
    FwrUpdateLauncher* launcher = nullptr;
    int blocks = 0;
    void OnFirmwareProgress() override {
        ++blocks;
        launcher->OnProgress();
    }
    void OnFirmwareResult(int result) override { launcher->OnResult(result); }
};

bool RunUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return done();
}

class FwrE2eTest : public FwrTest {
protected:
    // Three launches on one discovered device, as its panel's button starts them: image 1 too
    // short, a success with one wrong block answer on the way, and a refused boot loader.
    void UpdateDevice(const Device& device, DeviceNodeTable& table, dumprig::OnlineHost& nodeHost, DevsimProcess& sim,
                      wxWindow* parent) {
        const Family& f = device.family;
        const std::string id = std::to_string(device.node);
        const int offset = ctrlUpdate::ImageStartOffset(f.type);
        CDeviceNode* node = table.FindNode(device.node);
        ASSERT_EQ(node->GetType(), f.type);
        ASSERT_TRUE(node->IsConnected());

        FwrUpdateLauncher launcher;
        Relay relay;
        relay.launcher = &launcher;
        relay.node = node;
        relay.log = &nodeHost.log;
        nodeHost.dialog = &relay;
        ASSERT_TRUE(node->CreateControlFrame());

        // Image 1 a few blocks past the start offset, image 2 a little over one block.
        const std::string folder = std::string("fw") + f.name;
        Images(folder, size_t(offset) + 3 * 512 - 100, 900);
        const wxString good = wxFileName(Descriptor(folder, f.model, "one.bin", "two.bin")).GetAbsolutePath();
        WriteAll((folder + "/short.bin").c_str(), Pattern(size_t(offset), 3));
        const wxString tooShort =
            wxFileName(Descriptor(folder, f.model, "short.bin", "two.bin", "short.fwr")).GetAbsolutePath();
        zfw::FirmwareBuffer expected(zfw::TraitsOfType(f.type));
        ASSERT_TRUE(expected.LoadImages(good, "one.bin", "two.bin"));

        // One launch with `script` acting inside the dialog's run after "Update Device Firmware!".
        auto launch = [&](const wxString& descriptor, std::function<void(FwrUpdateDialog*)> script) {
            return RunWithin([&] { return launcher.Run(parent, node, f.traits); },
                             [&, descriptor, script] {
                                 FwrUpdateDialog* d = launcher.Dialog();
                                 d->FileField()->ChangeValue(descriptor);
                                 Click(d, f.traits.updateId);
                                 script(d);
                             },
                             [&] { return launcher.Dialog(); }, 60);
        };

        // Too short to send from the offset: refused at once, the dialog free to close.
        int stateAfter = -1;
        EXPECT_EQ(launch(tooShort,
                         [&](FwrUpdateDialog* d) {
                             stateAfter = d->GetState();
                             d->EndModal(wxID_CANCEL);
                         }),
                  wxID_CANCEL);
        EXPECT_EQ(stateAfter, 0);
        EXPECT_EQ(ui.LastMessage(), "Firmware file n.1 (short.bin) is too short for this device: the device programs "
                                    "it from byte " + std::to_string(offset) +
                                        " on, and it holds nothing past that.\nNothing was sent.");
        EXPECT_TRUE(node->IsConnected());
        EXPECT_EQ(sim.Output().find("node " + id + ": boot mode"), std::string::npos)
            << "the device was not asked into its boot loader";

        // A wrong block answer is put right by sending the block again.
        ASSERT_TRUE(sim.Command("bootcrc " + id + " 1"));
        ui.messages.clear();
        relay.blocks = 0;
        EXPECT_EQ(launch(good, [](FwrUpdateDialog*) {}), FwrUpdateDialog::kResultDone) << sim.Output();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Remote Firmware updated!");
        EXPECT_EQ(ui.messages[0].icon, IServices::IconInfo);
        EXPECT_GT(relay.blocks, 0);
        EXPECT_FALSE(launcher.IsOpen());
        EXPECT_FALSE(node->IsUpdating());
        ASSERT_TRUE(sim.Command("programmed " + id));
        EXPECT_TRUE(sim.WaitFor(ProgrammedReport(device.node, expected.Image1(), expected.length1, expected.Image2(),
                                                  expected.length2, offset)))
            << sim.Output();

        // The device restarts and is heard again; then its boot loader refuses everything.
        ASSERT_TRUE(RunUntil([&] { return node->IsConnected(); }, 30)) << sim.Output();
        ASSERT_TRUE(sim.Command("bootnak " + id + " on"));
        ui.messages.clear();
        EXPECT_EQ(launch(good, [](FwrUpdateDialog*) {}), FwrUpdateDialog::kResultFailed) << sim.Output();
        EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated ERROR!");
        EXPECT_FALSE(node->IsConnected());
        nodeHost.dialog = nullptr;
    }
};

TEST_F(FwrE2eTest, AnAmplifierAndAProcessorUpdatedThroughTheSimulatedBootLoader) {
    commtest::InitSockets();
    commtest::Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    std::vector<std::string> devices;
    for (const Device& d : kDevices) devices.push_back(std::to_string(d.node) + ":" + std::to_string(d.family.type));
    std::vector<std::string> args = DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), devices);
    args.insert(args.begin(), "-v");
    DevsimProcess sim(args);

    // The boot loader's pauses, made short.
    commtest::FastClock clock{50};
    onlinerig::Online online(daemon, false);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    online.controllers.SetClock(&clock);
    online.controllers.StartScan();
    DeviceNodeTable& table = online.table;
    ASSERT_TRUE(RunUntil([&] { return online.frame.closed == 1 && table.FindNode(7) && table.FindNode(8); }, 30))
        << sim.Output();
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "edit");
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.family.name);
        UpdateDevice(device, table, online.nodeHost, sim, parent);
    }
    parent->Destroy();
}

}  // namespace
