// The processor edit dialog against the real daemon and simulator: Edit on a TQ530's frame opens
// its dialog; the pages switch the unit's live data as the simulator lists it, closing stops it
// all; a level typed into output 2's strip is held by the device, and by output 4 when ganged.
#include <cctype>
#include <wx/textctrl.h>
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "model/tqdata.h"
#include "panels/output_strips.h"
#include "tests/app/family_fixture.h"

using namespace kframe;
using tqcore::EditPage;

namespace {

class ProcessorEditE2E : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override {
        RegisterProcessorWindows();
        RegisterProcessorEditDialogs();
    }
    // The live-data types the simulator lists for the node.
    std::string Live(int id) {
        const size_t mark = sim->Output().size();
        if (!sim->Command("list")) return "?";
        const std::string head = "node " + std::to_string(id) + ":";
        std::string found = "?";
        PumpUntil(
            [&] {
                const std::string all = sim->Output().substr(mark);
                const size_t at = all.find(head);
                const size_t end = at == std::string::npos ? at : all.find('\n', at);
                if (end == std::string::npos) return false;
                const std::string line = all.substr(at, end - at);
                const size_t live = line.find(", live ");
                found = live == std::string::npos ? "" : line.substr(live + 7);
                while (!found.empty() && std::isspace(static_cast<unsigned char>(found.back()))) found.pop_back();
                return true;
            },
            5);
        return found;
    }
    bool LiveIs(int id, const std::string& want) {
        return PumpUntil([&] { return Live(id) == want; }, 10);
    }
};

TEST_F(ProcessorEditE2E, EditOnATq530FrameSwitchesLiveDataByPageAndTypedLevelsReachTheDevice) {
    BuildOnline(0);
    frame->SetSize(1280, 800);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"6:65,name=Main Hall"});
    ASSERT_FALSE(args.empty());
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(PumpUntil(
        [&] {
            CDeviceNode* n = frame->Devices().FindNode(6);
            return n && !n->GetDeviceName().empty() && !frame->IsProgressOpen();
        },
        40));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    OpenFromTree(hall);
    ASSERT_TRUE(hall->IsFrameOpen());
    auto* unit = dynamic_cast<ProcessorFrame*>(hall->GetControlFrame());
    ASSERT_NE(unit, nullptr);
    unit->MakeActive();
    // The frame's own stream (control data, 57) runs while it is open.
    ASSERT_TRUE(LiveIs(6, "57")) << "[" << Live(6) << "]";

    ModalDriver modal;
    bool ran = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<Tq53EditDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return wxID_CANCEL;
        ran = true;
        EXPECT_EQ(dialog->GetId(), 10256);
        EXPECT_NE(dialog->GetTitle().Find("Main Hall"), wxNOT_FOUND);
        EXPECT_TRUE(LiveIs(6, "50,57")) << Live(6);
        EXPECT_TRUE(dialog->SelectPage(EditPage::Out));
        EXPECT_TRUE(LiveIs(6, "55,57")) << Live(6);
        EXPECT_TRUE(dialog->SelectPage(EditPage::Splm));
        EXPECT_TRUE(LiveIs(6, "57,58")) << Live(6);
        EXPECT_TRUE(dialog->SelectPage(EditPage::Out));
        EXPECT_TRUE(LiveIs(6, "55,57")) << Live(6);

        // "-3" in output 2's level field; then with outputs 2 and 4 ganged.
        auto* out = dynamic_cast<TqLimiterPage*>(dialog->GetPage(EditPage::Out));
        EXPECT_NE(out, nullptr);
        if (!out) return wxID_CANCEL;
        auto type = [&](int output, const char* text) {
            auto* field = dynamic_cast<wxTextCtrl*>(out->GetStrip(output)->FindWindow(10096));
            field->SetValue(text);
            wxCommandEvent enter(wxEVT_TEXT_ENTER, 10096);
            field->GetEventHandler()->ProcessEvent(enter);
        };
        type(1, "-3");
        EXPECT_TRUE(SimulatorSays("get 6 0x1200 0", "node 6: page 0x1200 register 0 holds 135")) << sim->Output();
        CTqDeviceData* data = tqcore::ProcessorData(*hall);
        data->outputGanging.enable.value = 1;
        data->outputGanging.SetGanged(1, 3, true);
        type(1, "-4");
        EXPECT_TRUE(SimulatorSays("get 6 0x1200 0", "node 6: page 0x1200 register 0 holds 130")) << sim->Output();
        EXPECT_TRUE(SimulatorSays("get 6 0x1400 0", "node 6: page 0x1400 register 0 holds 130")) << sim->Output();
        EXPECT_EQ(out->GetStrip(3)->LevelStep(), 130);

        // The close box switches every stream of the dialog off; the frame's stays.
        dialog->Close();
        EXPECT_TRUE(LiveIs(6, "57")) << Live(6);
        return wxID_OK;
    };
    wxCommandEvent edit(wxEVT_BUTTON, unit->GetPanel()->Traits().editId);
    unit->GetPanel()->GetEventHandler()->ProcessEvent(edit);
    PumpUntil([&] { return ran; }, 5);
    EXPECT_TRUE(ran);
    EXPECT_EQ(frame->OpenEditDialog(), nullptr);
}

}  // namespace
