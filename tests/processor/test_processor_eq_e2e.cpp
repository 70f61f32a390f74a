// SPDX-License-Identifier: MIT
// A PEQ handle dragged on a TQ530's input EQ page against the real daemon and simulator: Edit on
// the unit's frame opens the dialog, the drag of input A's handle 0 to 2 kHz writes the band's
// frequency, which the device holds, and input B's too while the inputs are ganged.
#include "model/families/tqdata.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "processor/edit_dialog.h"
#include "processor/eq_pages.h"
#include "tests/app/family_fixture.h"
#include "tests/panels/plot_event.h"
#include "tests/support/fake_panel_env.h"
#include "widgets/graphicplot.h"

using namespace kframe;
using tqcore::EditPage;

namespace {

// The simulator runs as a process of its own, so a value counts as held by the device when the
// simulator's own reply shows it, not when the model does.
class ProcessorEqE2E : public FamilyOnlineE2E {
protected:
    FakePanelEnv env;  // the drag options of the settings
    void RegisterWindows() override {
        RegisterProcessorWindows();
        RegisterProcessorEditDialogs();
    }
    static void Drag(EqGraphPanel* graph, int handle, long hz) { SendPlotEvent(graph, true, handle, "FREQ", hz); }
};

TEST_F(ProcessorEqE2E, PeqHandleDraggedOnATq530ReachesTheDeviceAndTheGangedInput) {
    // Set before the dialog opens, since the drags below move a handle along the frequency axis.
    env.frequencyDrag = true;
    BuildOnline(0);
    frame->SetSize(1280, 800);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"6:65,name=Main Hall"});
    ASSERT_FALSE(args.empty());
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(DevicesFound(1, {6}));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    OpenFromTree(hall);
    auto* unit = dynamic_cast<ProcessorFrame*>(hall->GetControlFrame());
    ASSERT_NE(unit, nullptr);
    unit->MakeActive();

    ModalDriver modal;
    bool ran = false;
    // This runs while the dialog is modal, so the whole drag sequence has to happen in here. It
    // checks with EXPECT and returns wxID_CANCEL by hand, because ASSERT needs a function
    // returning void.
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<Tq53EditDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return wxID_CANCEL;
        ran = true;
        EXPECT_TRUE(dialog->SelectPage(EditPage::PeqA));
        auto* a = dynamic_cast<TqInEqPage*>(dialog->GetPage(EditPage::PeqA));
        EXPECT_NE(a, nullptr);
        if (!a) return wxID_CANCEL;
        CTqDeviceData* data = tqcore::ProcessorData(*hall);
        // References into the live model, so the polling below sees each change as it arrives.
        const CParEq& bandA = data->inputs[0].staticEq.bands[0];
        const CParEq& bandB = data->inputs[1].staticEq.bands[0];
        EXPECT_EQ(bandA.frequency.vscp.page, 0x0108);
        EXPECT_EQ(bandA.frequency.vscp.reg, 3);
        EXPECT_EQ(bandB.frequency.vscp.page, 0x0208);

        Drag(a->GetGraph(), 0, 2000);
        // The register holds a step number, not hertz: 2000 Hz is 140 and 1000 Hz is 120, so this
        // octave spans 20 steps.
        EXPECT_TRUE(PumpUntil([&] { return bandA.frequency.value == 140; }, 5));
        EXPECT_TRUE(SimulatorSays("get 6 0x0108 3", "page 0x0108 register 3 holds 140")) << sim->Output();
        // Taken before ganging is switched on; it gives the later check of B its meaning.
        EXPECT_NE(bandB.frequency.value, 140) << "inputs not ganged";

        data->inputGanging.enable.value = 1;
        // Only the direction from A to B is set, which is the one the drag on A needs.
        data->inputGanging.SetGanged(0, 1, true);
        Drag(a->GetGraph(), 0, 1000);
        EXPECT_TRUE(PumpUntil([&] { return bandB.frequency.value == 120; }, 5));
        EXPECT_TRUE(SimulatorSays("get 6 0x0108 3", "page 0x0108 register 3 holds 120")) << sim->Output();
        EXPECT_TRUE(SimulatorSays("get 6 0x0208 3", "page 0x0208 register 3 holds 120")) << sim->Output();
        // The handle must end on the frequency asked for, within rounding.
        EXPECT_NEAR(PlotCoreOf(a->GetGraph()).handles[0].x, 1000.0, 1e-6);
        dialog->Close();
        return wxID_OK;
    };
    wxCommandEvent edit(wxEVT_BUTTON, unit->GetPanel()->Traits().editId);
    unit->GetPanel()->GetEventHandler()->ProcessEvent(edit);
    // If the button opened no dialog, the checks in the answer never ran; the flag turns that into
    // a failure.
    PumpUntil([&] { return ran; }, 5);
    EXPECT_TRUE(ran);
}

}  // namespace
