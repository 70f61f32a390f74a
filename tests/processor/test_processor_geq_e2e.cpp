// The GEQ and RTA pages of a TQ530 against the real daemon and simulator: a fader on GEQ A with
// B ganged is held on both inputs, "Flat" leaves all 28 bands at 0 dB on the device, the
// analyser streams and its columns move, and the microphone gain is held.
#include "model/tqdata.h"
#include "panels/rta_plot.h"
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "processor/edit_dialog.h"
#include "processor/geq_pages.h"
#include "processor/geq_panel.h"
#include "processor/response_pages.h"
#include "processor/rta_panel.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxfader.h"
#include <wx/combobox.h>

using namespace kframe;
using tqcore::EditPage;

namespace {

// Drives the edit dialog of node 6 through its own controls and asks the simulator process what
// the registers then hold. The test first goes online, waits for the node and opens its control
// frame; the edit dialog is opened by the click at the very end. The checks on its pages sit in
// the callback that the modal driver runs for that dialog. Inside it the order matters: the
// ganging set for the fader step is also what the Flat check on B relies on.
class ProcessorGeqE2E : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override {
        RegisterProcessorWindows();
        RegisterProcessorEditDialogs();
    }
    bool Holds(int page, int reg, int value) {
        char command[64], text[96];
        std::snprintf(command, sizeof command, "get 6 0x%04X %d", page, reg);
        // The expected text ends in a space to close the number: "holds 10 " is no prefix of
        // "holds 106 ", so a longer value cannot pass for a shorter one.
        std::snprintf(text, sizeof text, "node 6: page 0x%04X register %d holds %d ", page, reg, value);
        return SimulatorSays(command, text);
    }
};

TEST_F(ProcessorGeqE2E, GangedBandFlatAnalyserAndGainReachTheTq530) {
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
    auto* unit = dynamic_cast<ProcessorFrame*>(hall->GetControlFrame());
    ASSERT_NE(unit, nullptr);
    unit->MakeActive();
    CTqDeviceData* data = tqcore::ProcessorData(*hall);
    ASSERT_NE(data, nullptr);

    ModalDriver modal;
    bool ran = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<Tq53EditDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        // The callback has to return a button id, so a fatal ASSERT, which returns nothing, cannot
        // be used here; a null pointer is reported by EXPECT and then ends the run with a cancel.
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
        // The event carries only the fader's id, so the new value must be on the fader before it
        // is sent.
        wxCommandEvent slide(wxEVT_SLIDER, fader->GetId());
        fader->GetEventHandler()->ProcessEvent(slide);
        EXPECT_TRUE(Holds(0x010A, 10, 106)) << sim->Output();
        EXPECT_TRUE(Holds(0x020A, 10, 106)) << sim->Output();

        // Flat: one command; the device's own bands follow.
        services.answers = {true};
        wxCommandEvent flat(wxEVT_BUTTON, kGeqFlat);
        geq->GetEditor()->GetFlatButton()->GetEventHandler()->ProcessEvent(flat);
        // Band n sits in register 3 + n, so the loop covers registers 3 to 30; band 7, moved to
        // 106 in register 10 above, must be back at 76.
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
        // All 31 columns must be there before the first sample is taken, or their mere arrival
        // would count as movement.
        EXPECT_TRUE(PumpUntil([&] { return plot->Bars().size() == 31u; }, 10));
        const std::vector<double> first = levels();
        EXPECT_TRUE(PumpUntil([&] { return levels() != first; }, 10)) << "the columns move";

        wxComboBox* gain = rta->GetAnalyser()->GetGain();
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
    // The expectations on the pages sit in the callback, so without this check a dialog that never
    // opened would pass.
    EXPECT_TRUE(ran);
}

}  // namespace
