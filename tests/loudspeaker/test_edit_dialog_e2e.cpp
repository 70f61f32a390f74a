// SPDX-License-Identifier: MIT
// The loudspeaker edit dialog against the real processes: the program's frame goes online with a
// daemon of its own on a free port, the simulator plays a satellite (type 3) and a Merix
// subwoofer (type 33); Edit on the unit's panel opens its dialog, and the live data the dialog's
// pages switch shows in the simulator's device list.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <wx/modalhook.h>
#include "app/daemon_process.h"
#include "comm/daemonauth.h"
#include "loudspeaker/ctrl_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "maps/nodefactory_rows.h"
#include "model/files/vendors.h"
#include "model/node/nodefactory.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/devsim_process.h"

using namespace kframe;
using lscore::Page;

namespace {

template <typename Pred>
bool PumpUntil(Pred done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (done()) return true;
        wxMilliSleep(5);
    }
    return done();
}

// Runs the dialog's modal turn in place of the user.
class ModalTurn : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> turn;
    ModalTurn() { Register(); }
    ~ModalTurn() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override { return turn ? turn(dialog) : wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class EditDialogE2E : public FrameTest {
protected:
    wxString oldXdg;
    bool hadXdg = false;
    std::unique_ptr<DevsimProcess> sim;

    void SetUp() override {
        FrameTest::SetUp();
        hadXdg = wxGetEnv("XDG_CONFIG_HOME", &oldXdg);
        wxSetEnv("XDG_CONFIG_HOME", wxString(scratch + "/config"));
        RegisterLoudspeakerNodeRows();
        ClearDeviceFrameBuilders();
        ClearDeviceDialogBuilders();
        RegisterLoudspeakerWindows();
        RegisterLoudspeakerEditDialogs();
    }
    void TearDown() override {
        if (frame) {
            wxCommandEvent off(wxEVT_MENU, MainFrame::ID_OFFLINE);
            frame->OnOffline(off);
        }
        sim.reset();
        ClearDeviceDialogBuilders();
        FrameTest::TearDown();
        NodeFactory::ClearRegistrations();
        if (hadXdg)
            wxSetEnv("XDG_CONFIG_HOME", oldXdg);
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
    }
    // Online with a daemon copy of the test's own on a free port, and the simulator on it.
    bool GoOnline(const std::vector<std::string>& devices) {
        const std::string own = scratch + "/bin";
        mkdir(own.c_str(), 0755);
        std::error_code copyError;
        std::filesystem::copy_file(std::string(ZENDAL_BINARY_DIR) + "/bin/vscpd", own + "/vscpd",
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        if (copyError) return false;
        FrameState state = State(wxString(own + "/vscpd"));
        state.daemonPort = 0;
        frame = new MainFrame(state);
        frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(1280, 800), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        wxCommandEvent on(wxEVT_MENU, MainFrame::ID_ONLINE);
        frame->OnOnline(on);
        const wxString login = DefaultDaemonLoginPath();
        std::ifstream in(std::string(wxFileName(login).GetPathWithSep().utf8_str()) + "vscpd.log");
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int port = DaemonProcess::ListeningPort(output);
        if (daemonPid <= 0 || port <= 0) return false;
        sim = std::make_unique<DevsimProcess>(
            DevsimProcess::Args(uint16_t(port), std::string(login.utf8_str()), CurrentVendorId(), devices));
        return sim->Running();
    }
    // The simulator's line for the device of `type` in a fresh device list.
    std::string ListLine(int type) {
        const std::string tail = "(type " + std::to_string(type) + ")";
        const size_t mark = sim->Output().size();
        if (!sim->Command("list")) return std::string();
        std::string line;
        PumpUntil(
            [&] {
                const std::string all = sim->Output();
                const size_t at = all.find(tail, mark);
                const size_t end = at == std::string::npos ? at : all.find('\n', at);
                if (end == std::string::npos) return false;
                const size_t start = all.rfind('\n', at);
                line = all.substr(start + 1, end - start - 1);
                return true;
            },
            5);
        return line;
    }
    // Waits until the simulator reports the stream of `type` switched as asked.
    bool LiveShown(int deviceType, int liveType, bool on) {
        return PumpUntil(
            [&] {
                const std::string line = ListLine(deviceType);
                const size_t at = line.find(", live ");
                const bool shown = at != std::string::npos &&
                                   (line.substr(at + 7) + ",").find(std::to_string(liveType) + ",") != std::string::npos;
                return shown == on;
            },
            10);
    }
};

TEST_F(EditDialogE2E, EditOpensTheDialogAndItsPagesSwitchTheUnitsLiveData) {
    // Advanced mode: the Merix units show "DEQ" only then.
    options.advanced = 1;
    options.advancedLevel = 3;
    ASSERT_TRUE(GoOnline({"3:3,name=Main Left", "4:33,name=Sub Left"}));
    ASSERT_TRUE(PumpUntil(
        [&] {
            CDeviceNode* a = frame->Devices().FindNode(3);
            CDeviceNode* b = frame->Devices().FindNode(4);
            return a && b && !a->GetDeviceName().empty() && !b->GetDeviceName().empty() && !frame->IsProgressOpen();
        },
        40))
        << "devices found: " << frame->Devices().GetCount();

    struct Case {
        int id, type;
        const char* className;
    } cases[] = {{3, 3, "VornSatEditDialog"}, {4, 33, "MerixSubEditDialog"}};
    ModalTurn modal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDeviceNode* node = frame->Devices().FindNode(c.id);
        ASSERT_TRUE(node->CreateControlFrame());
        auto* unit = dynamic_cast<LoudspeakerFrame*>(node->GetControlFrame());
        ASSERT_NE(unit, nullptr);
        unit->MakeActive();
        bool ran = false;
        modal.turn = [&](wxDialog* d) {
            auto* dialog = dynamic_cast<LoudspeakerEditDialog*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return wxID_CANCEL;
            ran = true;
            EXPECT_STREQ(dialog->GetClassInfo()->GetClassName(), wxString(c.className).wc_str());
            EXPECT_EQ(dialog->GetTitle(), wxString(node->GetTitle(wxString())).Trim());
            EXPECT_NE(dialog->GetTitle().Find(c.type == 3 ? "Main Left" : "Sub Left"), wxNOT_FOUND);
            // Opened on "In/Out": the main meters stream (live type 50), on a Merix unit also
            // the configuration status (54).
            EXPECT_TRUE(LiveShown(c.type, 50, true)) << ListLine(c.type);
            EXPECT_TRUE(LiveShown(c.type, 54, c.type == 33)) << ListLine(c.type);
            // "DEQ" streams the dynamic-EQ meters (53) while it is shown, and "In/Out" stops.
            EXPECT_TRUE(dialog->SelectPage(Page::Deq));
            EXPECT_TRUE(LiveShown(c.type, 53, true)) << ListLine(c.type);
            EXPECT_TRUE(LiveShown(c.type, 50, false)) << ListLine(c.type);
            EXPECT_TRUE(LiveShown(c.type, 54, false)) << ListLine(c.type);
            EXPECT_TRUE(dialog->SelectPage(Page::Peq));
            EXPECT_TRUE(LiveShown(c.type, 53, false)) << ListLine(c.type);
            EXPECT_TRUE(dialog->SelectPage(Page::Deq));
            EXPECT_TRUE(LiveShown(c.type, 53, true)) << ListLine(c.type);
            // The close box switches every stream off.
            dialog->Close();
            EXPECT_TRUE(LiveShown(c.type, 53, false)) << ListLine(c.type);
            EXPECT_EQ(ListLine(c.type).find(", live "), std::string::npos) << ListLine(c.type);
            return wxID_OK;
        };
        wxCommandEvent edit(wxEVT_BUTTON, LoudspeakerCtrlPanel::ID_EDIT);
        unit->GetPanel()->GetEventHandler()->ProcessEvent(edit);
        PumpUntil([&] { return ran; }, 5);
        EXPECT_TRUE(ran);
        EXPECT_EQ(frame->OpenEditDialog(), nullptr);
    }
}

}  // namespace
