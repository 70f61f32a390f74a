// SPDX-License-Identifier: MIT
// The processor edit dialog against the real daemon and simulator: Edit on a TQ530's frame opens
// its dialog; the pages switch the unit's live data as the simulator lists it, closing stops it
// all; a level typed into output 2's strip is held by the device, and by output 4 when ganged; a
// GEQ band on A with B ganged and "Flat" are held, the analyser's columns move, its gain is held.
#include <cctype>
#include <wx/textctrl.h>
#include "panels/rta_plot.h"
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "processor/geq_pages.h"
#include "processor/geq_panel.h"
#include "processor/response_pages.h"
#include "processor/rta_panel.h"
#include "widgets/zwxfader.h"
#include <wx/combobox.h>
#include "model/families/tqdata.h"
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
    // Online with a simulated TQ530 "Main Hall" as node 6, its frame open and active.
    void OpenHall(ProcessorFrame*& unit) {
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
        unit = dynamic_cast<ProcessorFrame*>(hall->GetControlFrame());
        ASSERT_NE(unit, nullptr);
        unit->MakeActive();
    }
    // The device holds `value` at page/register of node 6.
    bool Holds(int page, int reg, int value) { return DeviceHolds(6, page, reg, value); }
};

TEST_F(ProcessorEditE2E, EditOnATq530FrameSwitchesLiveDataByPageAndTypedLevelsReachTheDevice) {
    ProcessorFrame* unit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenHall(unit));
    CDeviceNode* hall = frame->Devices().FindNode(6);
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
            auto* field = dynamic_cast<zwxValueField*>(out->GetStrip(output)->FindWindow(10096));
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

TEST_F(ProcessorEditE2E, GangedBandFlatAnalyserAndGainReachTheTq530) {
    ProcessorFrame* unit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenHall(unit));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    CTqDeviceData* data = tqcore::ProcessorData(*hall);
    ASSERT_NE(data, nullptr);

    ModalDriver modal;
    bool ran = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<Tq53EditDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return wxID_CANCEL;
        ran = true;

        // Band 7 on A with B ganged.
        data->inputGanging.enable.value = 1;
        data->inputGanging.SetGanged(0, 1, true);
        EXPECT_TRUE(dialog->SelectPage(EditPage::GeqA));
        auto* geq = dynamic_cast<TqGeqPage*>(dialog->GetPage(EditPage::GeqA));
        EXPECT_NE(geq, nullptr);
        if (!geq) return wxID_CANCEL;
        zwxFader* fader = geq->GetEditor()->GetStrip(7)->GetFader();
        fader->SetValue(106.0f);
        wxCommandEvent slide(wxEVT_SLIDER, fader->GetId());
        fader->GetEventHandler()->ProcessEvent(slide);
        EXPECT_TRUE(Holds(0x010A, 10, 106)) << sim->Output();
        EXPECT_TRUE(Holds(0x020A, 10, 106)) << sim->Output();

        // Flat: one command; the device's own bands follow.
        services.answers = {true};
        wxCommandEvent flat(wxEVT_BUTTON, kGeqFlat);
        geq->GetEditor()->GetFlatButton()->GetEventHandler()->ProcessEvent(flat);
        for (int n = 0; n < 28; ++n) EXPECT_TRUE(Holds(0x010A, 3 + n, 76)) << n;
        EXPECT_TRUE(Holds(0x020A, 10, 76));

        // The analyser streams while its page is shown, and its columns move.
        EXPECT_TRUE(dialog->SelectPage(EditPage::Rta));
        auto* rta = dynamic_cast<TqRtaPage*>(dialog->GetPage(EditPage::Rta));
        EXPECT_NE(rta, nullptr);
        if (!rta) return wxID_CANCEL;
        GraphRTAPlot* plot = rta->GetAnalyser()->GetPlot();
        auto levels = [&] {
            std::vector<double> y;
            for (const zwxGraphicData& p : plot->Bars()) y.push_back(p.y);
            return y;
        };
        EXPECT_TRUE(PumpUntil([&] { return plot->Bars().size() == 31u; }, 10));
        const std::vector<double> first = levels();
        EXPECT_TRUE(PumpUntil([&] { return levels() != first; }, 10)) << "the columns move";

        zwxComboBox* gain = rta->GetAnalyser()->GetGain();
        gain->SetSelection(4);
        wxCommandEvent choose(wxEVT_COMBOBOX, kRtaGain);
        gain->GetEventHandler()->ProcessEvent(choose);
        EXPECT_TRUE(Holds(0xFA0C, 1, 4)) << sim->Output();
        dialog->Close();
        return wxID_OK;
    };
    wxCommandEvent edit(wxEVT_BUTTON, unit->GetPanel()->Traits().editId);
    unit->GetPanel()->GetEventHandler()->ProcessEvent(edit);
    PumpUntil([&] { return ran; }, 5);
    EXPECT_TRUE(ran);
}

}  // namespace
