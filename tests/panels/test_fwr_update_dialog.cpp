// SPDX-License-Identifier: MIT
// The firmware update dialog of each family under the virtual display: what it is built of, its
// states as a transfer runs and ends (Close ignored while one runs or after one failed, Memory
// Reset as the family keeps it), and the launcher the general-properties panels run it through:
// channel, updating flag, the connected flag after a result, relays outside a run. Pictures of
// each family's dialog, and one during a transfer.
#include <functional>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "panels/fwr_launcher.h"
#include "panels/fwr_update_dialog.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels_core/fwr_fixture.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/screenshot.h"

using namespace fwrtest;

namespace {

// Gathers the label texts of the whole window tree, depth first, in child order. Only static
// texts, buttons and static boxes count, so what is typed in a text field does not appear in the
// result. The lambda sits in a std::function captured by reference because it has to call itself.
std::vector<wxString> LabelsOf(wxWindow* w) {
    std::vector<wxString> labels;
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child) ||
                dynamic_cast<wxStaticBox*>(child))
                labels.push_back(child->GetLabel());
            // Descends into each child whatever its kind, since panels add no label themselves but
            // hold the labelled controls, and a static box may have children of its own.
            walk(child);
        }
    };
    walk(w);
    return labels;
}

// Compares whole labels with case, so "device:" is not satisfied by "Device:" or by a longer text
// containing it.
bool Has(const std::vector<wxString>& labels, const wxString& text) {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
}

// Runs each of its tests once per family, with a hidden parent frame and a list of the dialogs
// opened. Dialogs are made with new and handed to that list, so a test that stops early at a
// failed assertion still has them destroyed in TearDown.
class FwrRowTest : public FwrTest, public ::testing::WithParamInterface<Family> {
protected:
    FakePanelEnv env;
    wxWindow* parent = nullptr;

    void SetUp() override {
        FwrTest::SetUp();
        parent = new wxFrame(nullptr, wxID_ANY, "edit", wxPoint(0, 0), wxSize(800, 600));
    }
    // The dialogs are children of the frame, so they are destroyed before it; the other way round
    // the list could hold dangling pointers. Destroy on a top-level window only queues the
    // deletion, and ProcessPendingEvents carries it out before the base fixture is torn down.
    void TearDown() override {
        for (wxWindow* w : opened) w->Destroy();
        parent->Destroy();
        wxTheApp->ProcessPendingEvents();
        FwrTest::TearDown();
    }
    const Family& F() const { return GetParam(); }
    const panelcore::FwrTraits& T() const { return F().traits; }
    FwrUpdateDialog* Open(CDeviceNode& node) {
        auto* d = new FwrUpdateDialog(parent, node, T());
        opened.push_back(d);
        return d;
    }
    // Writes both images and a descriptor naming them, and returns the descriptor's absolute path.
    // The sizes are deliberately not multiples of 512, so the last block of each image is a
    // partial one that still has to be counted.
    std::string Release() {
        Images("fw", F().offset + 1000, 508);   // offset / 512 + 2 blocks, and 1
        return wxFileName(Descriptor("fw", F().model, "one.bin", "two.bin")).GetAbsolutePath().ToStdString();
    }
    // The controls a transfer disables, with whether each is enabled now.
    std::vector<std::pair<int, bool>> UserControls(wxWindow* dialog) const {
        std::vector<std::pair<int, bool>> states;
        for (int id : {int(wxID_CANCEL), T().fileId, T().browseId, T().updateId})
            states.emplace_back(id, dialog->FindWindow(id)->IsEnabled());
        return states;
    }
    // Keeps the ids of the given list and replaces every flag, giving the expected value for a
    // comparison in which only the enabled states can differ.
    static std::vector<std::pair<int, bool>> All(const std::vector<std::pair<int, bool>>& controls, bool enabled) {
        std::vector<std::pair<int, bool>> expected = controls;
        for (auto& c : expected) c.second = enabled;
        return expected;
    }
    // Dialogs to destroy in TearDown; one created without Open has to be added here by hand.
    std::vector<wxWindow*> opened;
};

// Becomes the suffix of each test's name, so the family names must be unique and made of
// characters GoogleTest accepts there.
std::string FamilyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

// Checks the dialog before anything is pressed. Optional parts are tested in both directions:
// present where the family's traits ask for them and absent where they do not.
TEST_P(FwrRowTest, BuiltAsTheFamilyHasIt) {
    auto node = Unit(F().type, 3);
    FwrUpdateDialog* d = Open(*node);
    EXPECT_EQ(d->GetId(), T().dialogId);
    EXPECT_EQ(d->GetTitle(), "Firmware Update");
    EXPECT_EQ(d->GetName(), "dialog");
    for (int id : {T().pageId, T().fileId, T().browseId, T().updateId, T().gaugeId, int(wxID_CANCEL)})
        EXPECT_NE(d->FindWindow(id), nullptr) << id;
    EXPECT_NE(dynamic_cast<wxHtmlWindow*>(d->FindWindow(T().pageId)), nullptr);
    EXPECT_EQ(d->FindWindow(wxID_CANCEL)->GetLabel(), "Close");
    EXPECT_EQ(d->FileField()->GetValue(), "*.fwr");
    EXPECT_EQ(d->Gauge()->GetRange(), 512);
    EXPECT_EQ(d->Gauge()->GetValue(), 1);
    EXPECT_EQ(d->GetState(), 0);

    const std::vector<wxString> labels = LabelsOf(d);
    for (const char* text : {"Update Firmware File", "Browse...", "Firmware Update", "Update Device Firmware!",
                             "Firmware Update Progress Control:", "Date:", T().deviceLabel, T().releaseLabel})
        EXPECT_TRUE(Has(labels, text)) << text;
    const bool reset = T().memoryResetId != 0;
    // A memoryResetId of 0 stands for a family without the button, and the lookup of id 0 must
    // then find nothing either.
    EXPECT_EQ(d->FindWindow(T().memoryResetId) != nullptr, reset);
    EXPECT_EQ(Has(labels, "Reset the preset memory. \n Switch off and restart the device to complete the reset procedure."),
              reset);
    EXPECT_EQ(Has(labels, "Device Informations"), T().deviceInfo);
    EXPECT_EQ(d->DeviceValue() != nullptr, T().deviceInfo);
    EXPECT_EQ(Has(labels, "device:"), F().traits.deviceInfo) << "loudspeakers label the descriptor in lower case";
}

// The chosen descriptor must outlive the dialog it was picked in: the second dialog is built
// without any browsing, yet shows the path and has already read the device, release and date from
// the file.
TEST_P(FwrRowTest, ReopeningShowsTheFamilysLastDescriptor) {
    auto node = Unit(F().type);
    const std::string path = Release();
    // Has to be set before the click on Browse, as this is the path the fake environment gives
    // back in place of a file chosen by a user.
    env.openAnswer = path;
    FwrUpdateDialog* first = Open(*node);
    Click(first, T().browseId);
    EXPECT_EQ(first->DescriptorDevice()->GetLabel(), F().model);
    FwrUpdateDialog* again = Open(*node);
    EXPECT_EQ(again->FileField()->GetValue(), path);
    EXPECT_EQ(again->DescriptorDevice()->GetLabel(), F().model);
    EXPECT_EQ(again->DescriptorRelease()->GetLabel(), " 2.3");
    EXPECT_EQ(again->DescriptorDate()->GetLabel(), "14/03/2026");
    // Another family's dialog still offers nothing.
    const Family& other = &T() == &kFamilies[0].traits ? kFamilies[1] : kFamilies[0];
    auto otherNode = Unit(other.type);
    // Built directly because Open uses the traits of the family under test; it is therefore added
    // to the list by hand.
    auto* foreign = new FwrUpdateDialog(parent, *otherNode, other.traits);
    opened.push_back(foreign);
    EXPECT_EQ(foreign->FileField()->GetValue(), "*.fwr");
    EXPECT_TRUE(ui.messages.empty());
}

// Plays a full transfer twice on the same node, once ending in success and once in failure. The
// script acts inside the modal loop and stores what it sees in locals, which are checked after
// ShowModal has returned.
TEST_P(FwrRowTest, ATransferHoldsTheDialogUntilItsResultEndsTheRun) {
    const struct { int result; int code; int state; const char* message; } rows[] = {
        {0, FwrUpdateDialog::kResultDone, 2, "Remote Firmware updated!"},
        {1, FwrUpdateDialog::kResultFailed, 3, "Remote Firmware updated ERROR!"},
    };
    auto node = Unit(F().type, 4);
    const std::string path = Release();
    // One step per 512-byte block over both images. With an offset of 1024, for example, image 1
    // has 2024 bytes and takes 4 blocks, image 2 takes 1, and (1024 + 1024 + 512) / 512 gives the
    // same 5.
    const int blocks = int(F().offset + 1024 + 512) / 512;
    for (const auto& r : rows) {
        // Messages and logged calls are cleared for each pass, so the counts below concern one run
        // only. The transfers are not cleared, as they are totalled after the loop.
        ui.messages.clear();
        host.updates.log.calls.clear();
        FwrUpdateDialog* d = Open(*node);
        d->FileField()->ChangeValue(path);
        std::vector<std::pair<int, bool>> during;
        // The two held flags start at the opposite of what is expected, so a script that did not
        // get that far fails the test.
        bool resetDuring = false, heldWhileRunning = false, heldAfter = true;
        int gaugeMid = -1, rangeDuring = -1, gaugeAtMessage = -1;
        // Samples the gauge at the moment the message appears, which is before ShowModal returns.
        // The lambda refers to locals of this pass and must be removed before they go out of
        // scope.
        ui.onMessage = [&] { gaugeAtMessage = d->Gauge()->GetValue(); };
        const int code = RunWithin([&] { return d->ShowModal(); },
                                   [&] {
                                       Click(d, T().updateId);
                                       ASSERT_EQ(d->GetState(), 1);
                                       during = UserControls(d);
                                       rangeDuring = d->Gauge()->GetRange();
                                       if (T().memoryResetId) {
                                           resetDuring = d->FindWindow(T().memoryResetId)->IsEnabled();
                                           Click(d, T().memoryResetId);
                                       }
                                       // Three attempts to disturb the running transfer: a second
                                       // start, the Close button and the close box. None may end
                                       // the modal loop, and the second start must not add a
                                       // transfer.
                                       Click(d, T().updateId);
                                       Click(d, wxID_CANCEL);
                                       d->Close();
                                       heldWhileRunning = d->IsModal();
                                       d->OnFirmwareProgress(1);
                                       d->OnFirmwareProgress(1);
                                       // Two reports of one block give 2, not 3: the gauge counts
                                       // from the start of the transfer and not from the 1 it was
                                       // built with.
                                       gaugeMid = d->Gauge()->GetValue();
                                       d->OnFirmwareResult(r.result);
                                       // The result alone ends the modal state, so it is already
                                       // over when OnFirmwareResult returns.
                                       heldAfter = d->IsModal();
                                   },
                                   [&] { return d; });
        EXPECT_EQ(code, r.code) << r.result;
        EXPECT_EQ(during, All(during, false));
        // True only for a family that has the button and also leaves it enabled during a transfer.
        EXPECT_EQ(resetDuring, T().memoryResetId && T().resetDuringTransfer);
        // The amplifier's Memory Reset acts in every state; the loudspeaker's is off then.
        const std::vector<std::string> resets(resetDuring ? 1 : 0, "ResetPresetMemory 4");
        EXPECT_EQ(host.updates.log.calls, resets);
        EXPECT_EQ(rangeDuring, blocks);
        EXPECT_TRUE(heldWhileRunning);
        EXPECT_FALSE(heldAfter);
        EXPECT_EQ(gaugeMid, 2);
        // Only two blocks were reported, so it is the result that fills the gauge, after a failure
        // as well as after a success.
        EXPECT_EQ(gaugeAtMessage, blocks) << "full while the outcome is shown";
        ui.onMessage = nullptr;
        EXPECT_EQ(d->Gauge()->GetValue(), blocks);
        EXPECT_EQ(d->GetState(), r.state);
        EXPECT_EQ(UserControls(d), All(during, true));
        if (T().memoryResetId) {
            EXPECT_TRUE(d->FindWindow(T().memoryResetId)->IsEnabled());
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, r.message);
        // Shown again without a run of its own: after a failure neither Close nor the close box
        // takes it away.
        d->Show();
        Click(d, wxID_CANCEL);
        d->Close();
        // State 3, left by a failure, still ignores both ways of closing, while state 2 lets them
        // hide the dialog.
        EXPECT_EQ(d->IsShown(), r.state == 3) << r.state;
        // Takes the failed dialog off the screen, as closing it has no effect.
        d->Hide();
    }
    EXPECT_EQ(host.updates.transfers.size(), 2u) << "the second press during the run started nothing";
}

// With the transfer refused by the host, the dialog must fall back to state 0 with its controls
// enabled. The modal run at the end proves that Close works again.
TEST_P(FwrRowTest, ATransferThatCannotStartLeavesTheDialogUsable) {
    auto node = Unit(F().type);
    const std::string path = Release();
    host.updates.accept = false;
    FwrUpdateDialog* d = Open(*node);
    d->FileField()->ChangeValue(path);
    Click(d, T().updateId);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware update not started: the device cannot be reached!\nNothing was sent.");
    EXPECT_EQ(d->GetState(), 0);
    EXPECT_EQ(UserControls(d), All(UserControls(d), true));
    EXPECT_EQ(RunWithin([&] { return d->ShowModal(); }, [&] { Click(d, wxID_CANCEL); }, [&] { return d; }),
              wxID_CANCEL);
}

// An empty file name is refused before the gauge is prepared, so range and value stay at 512 and
// 1.
TEST_P(FwrRowTest, ARefusedStartLeavesTheGaugeAsBuilt) {
    auto node = Unit(F().type);
    FwrUpdateDialog* d = Open(*node);
    d->FileField()->ChangeValue("");
    Click(d, T().updateId);
    EXPECT_EQ(ui.LastMessage(), "Insert a valid firmware file name!");
    EXPECT_EQ(d->Gauge()->GetValue(), 1);
    EXPECT_EQ(d->Gauge()->GetRange(), 512);
    d->OnFirmwareProgress(1);
    EXPECT_EQ(d->Gauge()->GetValue(), 1) << "progress outside a transfer only redraws";
}

// A result that arrives in state 0 must neither show a message nor end the run. Each way of
// closing gets a fresh dialog, and the script has to close it or ShowModal would not return.
TEST_P(FwrRowTest, CloseAndTheCloseBoxEndAnIdleDialogAndStrayResultsDoNot) {
    auto node = Unit(F().type);
    const std::function<void(FwrUpdateDialog*)> closers[] = {
        [](FwrUpdateDialog* d) { Click(d, wxID_CANCEL); },
        [](FwrUpdateDialog* d) { d->Close(); },
    };
    for (const auto& close : closers) {
        FwrUpdateDialog* d = Open(*node);
        bool stillOpen = false;
        const int code = RunWithin([&] { return d->ShowModal(); },
                                   [&] {
                                       d->OnFirmwareResult(1);
                                       stillOpen = d->IsModal();
                                       close(d);
                                   },
                                   [&] { return d; });
        EXPECT_EQ(code, wxID_CANCEL);
        EXPECT_TRUE(stillOpen) << "no transfer runs, so there is no result to take";
    }
    EXPECT_TRUE(ui.messages.empty());
}

// ---------------------------------------------------------------- the launcher

TEST_P(FwrRowTest, TheLauncherRunsTheDialogAndTidiesUpAfterAResult) {
    auto node = Unit(F().type, 3);
    const std::string path = Release();
    FwrUpdateLauncher launcher;
    bool updatingInside = false;
    // Starting at -1 tells a call that was not reached from one that returned 0.
    int openedInside = -1, secondRun = -1, gaugeInside = -1;
    wxWindowID idInside = wxID_NONE;
    const int code = RunWithin([&] { return launcher.Run(parent, node.get(), T()); },
                               [&] {
                                   FwrUpdateDialog* d = launcher.Dialog();
                                   ASSERT_NE(d, nullptr);
                                   idInside = d->GetId();
                                   updatingInside = node->IsUpdating();
                                   openedInside = host.updates.channelsOpened;
                                   // Called while the first run is still inside its modal loop. It
                                   // must return 0 at once, without a second dialog or another
                                   // channel; the count of one channel after the run confirms the
                                   // latter.
                                   secondRun = launcher.Run(parent, node.get(), T());
                                   d->FileField()->ChangeValue(path);
                                   Click(d, T().updateId);
                                   // Goes through the launcher, as a panel's relay would, and must
                                   // reach the dialog that is open.
                                   launcher.OnProgress();
                                   launcher.OnProgress();
                                   gaugeInside = d->Gauge()->GetValue();
                                   launcher.OnResult(0);
                               },
                               [&] { return launcher.Dialog(); });
    EXPECT_EQ(code, FwrUpdateDialog::kResultDone);
    EXPECT_EQ(idInside, T().dialogId);
    EXPECT_TRUE(updatingInside);
    EXPECT_EQ(openedInside, 1);
    EXPECT_EQ(secondRun, 0) << "a second press while open does nothing";
    EXPECT_EQ(gaugeInside, 2);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated!");
    EXPECT_EQ(launcher.Dialog(), nullptr);
    EXPECT_FALSE(launcher.IsOpen());
    EXPECT_EQ(host.updates.channelsOpened, 1);
    EXPECT_EQ(host.updates.channelsClosed, 1);
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_FALSE(node->IsConnected()) << "the device restarts after its update";
}

// Uses one launcher for several runs in a row, so anything left over from a run would show in the
// next. The channel counts are running totals: 1 after the cancelled run, 2 after the failed one.
TEST_P(FwrRowTest, TheLauncherAfterAFailureAndAfterClose) {
    auto node = Unit(F().type, 3);
    const std::string path = Release();
    FwrUpdateLauncher launcher;
    auto run = [&](std::function<void(FwrUpdateDialog*)> script) {
        return RunWithin([&] { return launcher.Run(parent, node.get(), T()); },
                         [&] { script(launcher.Dialog()); }, [&] { return launcher.Dialog(); });
    };
    EXPECT_EQ(run([&](FwrUpdateDialog* d) { Click(d, wxID_CANCEL); }), wxID_CANCEL);
    // Cancelling leaves the node connected, whereas a reported result, even a failure, marks it as
    // disconnected.
    EXPECT_TRUE(node->IsConnected()) << "nothing was sent";
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_EQ(host.updates.channelsClosed, 1);
    // Reports with no dialog open change nothing.
    launcher.OnProgress();
    launcher.OnResult(1);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(run([&](FwrUpdateDialog* d) {
                  d->FileField()->ChangeValue(path);
                  Click(d, T().updateId);
                  // A result of 2 is treated like the 1 used in the dialog's own test: a failure.
                  launcher.OnResult(2);
              }),
              FwrUpdateDialog::kResultFailed);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated ERROR!");
    EXPECT_FALSE(node->IsConnected());
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_EQ(host.updates.channelsOpened, 2);
    EXPECT_EQ(host.updates.channelsClosed, 2);
    // Without a node the launcher returns 0 before it opens a channel, so the total stays at 2.
    EXPECT_EQ(launcher.Run(parent, nullptr, T()), 0);
    EXPECT_EQ(host.updates.channelsOpened, 2);
}

INSTANTIATE_TEST_SUITE_P(Families, FwrRowTest, ::testing::ValuesIn(kFamilies), FamilyName);

// ---------------------------------------------------------------- pictures

struct Shot {
    // Points into kFamilies, which has static storage and so outlives the tests.
    const Family* family;
    const char* file;
    bool running;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Shot& s, std::ostream* os) { *os << s.file; }
const Shot kShots[] = {
    {&kFamilies[0], "fwr_update_amplifier.png", false},
    {&kFamilies[1], "fwr_update_processor.png", false},
    {&kFamilies[1], "fwr_update_processor_running.png", true},
    {&kFamilies[2], "fwr_update_dialog.png", false},
};

// One picture per test program run, so that no other dialog is on the screen.
class FwrPictureTest : public FwrTest, public ::testing::WithParamInterface<Shot> {};

// Picks a descriptor through Browse, optionally starts a transfer, then shows the dialog without a
// modal loop and saves the screen area it covers.
TEST_P(FwrPictureTest, WithADescriptor) {
    FakePanelEnv env;
    const Family& f = *GetParam().family;
    auto node = Unit(f.type, 12, 21);
    // Image 1 has 40 blocks past the offset and image 2 takes 40 more, as 39 blocks hold only
    // 19968 of its 20000 bytes. The 50 reports below therefore leave the gauge partly filled.
    Images("fw", f.offset + 40 * 512, 20000);
    const std::string release = std::string(f.model) + "_r23.fwr";
    env.openAnswer = wxFileName(Descriptor("fw", f.model, "one.bin", "two.bin", release)).GetAbsolutePath();
    auto* d = new FwrUpdateDialog(nullptr, *node, f.traits);
    Click(d, f.traits.browseId);
    if (GetParam().running) {
        Click(d, f.traits.updateId);
        ASSERT_EQ(d->GetState(), 1) << ui.LastMessage();
        for (int i = 0; i < 50; ++i) d->OnFirmwareProgress(1);
    }
    d->Show();
    // Gives the dialog about 200 ms of event handling to be laid out and painted, since the
    // picture is taken from the screen itself.
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    const wxRect r = d->GetScreenRect();
    EXPECT_GE(r.width, 450);
    // Every text fits its place at the default font.
    for (wxStaticText* t : {d->DescriptorDevice(), d->DescriptorRelease(), d->DescriptorDate(), d->DeviceValue()})
        if (t) {
            // A control smaller than its best size would cut its text off. DeviceValue() is null
            // for families without device information, hence the check for null.
            EXPECT_GE(t->GetSize().x, t->GetBestSize().x) << t->GetLabel();
        }
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), GetParam().file));
    // This fixture keeps no list of dialogs, so the test destroys its own and lets the queued
    // deletion run while the node and the environment still exist.
    d->Destroy();
    wxTheApp->ProcessPendingEvents();
}

// Numbers the tests by index, because the picture file names contain a dot, which a test name may
// not.
INSTANTIATE_TEST_SUITE_P(Families, FwrPictureTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::to_string(info.index); });

}  // namespace
