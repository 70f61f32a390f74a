// SPDX-License-Identifier: MIT
#include "tests/panels/panel_fixture.h"

#include <wx/sizer.h>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/screenshot.h"

// The six panels as a satellite's and a processor's pages would place them, with the values of
// a tuned system, for a reviewer to look at.
TEST_F(PanelTest, PictureOfTheSixPanels) {
    frame->SetBackgroundColour(wxColour(60, 60, 60));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CDelay satIn = rig::MakeDelay(0, 288, 3), satOut = rig::MakeDelay(129, 96, 1);
    CLevel satInLevel = rig::MakeLevel(0, 165, 140), satOut0 = rig::MakeLevel(128, 160, 35, 225, 60),
           satOut1 = rig::MakeLevel(129, 145, 28, 225, 60);
    // Mute on one block and polarity on another, so that the picture also shows buttons in their
    // switched state.
    satInLevel.mute.value = 1;
    satOut0.pol.value = 1;
    // The small panels get no UpdateControls in this test, so their values must be in the blocks
    // before the panels are constructed.
    tq.inDelay[0].delay.value = 1398;
    tq.inDelay[0].delayUnit.value = 3;
    tq.outDelay[2].delay.value = 480;
    tq.inLevel[1].level.value = 132;

    auto* speaker = new wxBoxSizer(wxVERTICAL);
    auto* d1 = new DelayPanel(frame, wxID_ANY, &satIn, &satellite, 3);
    auto* d2 = new DelayPanel(frame, wxID_ANY, &satOut, &satellite, 3);
    auto* little = new outputLevelLittleCtrlPanel(frame, wxID_ANY, &satOut1, &satellite, 3, 2);
    d1->UpdateControls();
    d2->UpdateControls();
    speaker->Add(d1, 0, wxALL, 4);
    speaker->Add(d2, 0, wxALL, 4);
    speaker->Add(little, 0, wxALL, 4);
    // Added without a border, since each panel inside the column already has its own 4 pixels.
    row->Add(speaker);
    auto* lsIn = new inputLevelCtrlPanel(frame, wxID_ANY, &satInLevel, &satellite, 3);
    lsIn->UpdateControls();
    row->Add(lsIn, 0, wxALL, 4);
    row->Add(new outputLevelCtrlPanel(frame, wxID_ANY, &satOut0, &satellite, 3), 0, wxALL, 4);
    row->Add(new inputLevelCtrlPanelSmall(frame, wxID_ANY, &tq.inLevel[1], &tq.node, 3), 0, wxALL, 4);
    auto* small = new wxBoxSizer(wxVERTICAL);
    small->Add(new DelaySmallPanel(frame, wxID_ANY, &tq.inDelay[0], &tq.node, 3), 0, wxALL, 4);
    small->Add(new DelaySmallPanel(frame, wxID_ANY, &tq.outDelay[2], &tq.node, 3), 0, wxALL, 4);
    row->Add(small);
    // The frame takes ownership of the row and the columns nested in it, lays the panels out and
    // sizes itself around them. The size checks at the end rely on this layout.
    frame->SetSizerAndFit(row);
    // The picture is read from the screen, so a window lying over the frame would be in it.
    frame->Raise();
    // Being laid out does not mean being drawn: without this wait the grab could catch panels that
    // are still blank.
    ASSERT_TRUE(PumpUntilPainted(WithItsPanels(frame)));
    // The client area in screen coordinates, which leaves the title bar and borders out of the
    // picture.
    const wxRect r(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    ASSERT_TRUE(SaveTestPicture(GrabScreen(r), "block_panels.png"));
    // Nothing is cut off: every panel gets at least the size its controls ask for.
    for (wxWindow* w : frame->GetChildren()) {
        // The class name in the message tells which of the panels came out too small.
        EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << w->GetClassInfo()->GetClassName();
        EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << w->GetClassInfo()->GetClassName();
    }
}

// The processor panels on a virtual TQ530 and TQ510 built from their templates, as their input
// and output pages would show them after an evening's tuning.
TEST_F(PanelTest, PictureOfTheProcessorPanelsOnTemplateProcessors) {
    // The rows must be registered before a node is built from a processor type; the last line of
    // the test clears them again for the tests that follow.
    RegisterProcessorNodeRows();
    panelcore::SetGangedChannelsResolver(nullptr);
    struct Shot {
        int type;
        const char* file;
    } const shots[] = {{65, "processor_panels_tq530.png"}, {64, "processor_panels_tq510.png"}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.type);
        // Declared before the node, so that it is destroyed after it: the node is given a pointer
        // to the host.
        nodefakes::FakeHost host;
        CDeviceNode node(&host, true, shot.type, 12);
        // The cast gives null if the factory built another kind of data, and the assertion then
        // stops before the values are set.
        auto* data = dynamic_cast<CTqDeviceData*>(node.GetData());
        ASSERT_NE(data, nullptr);
        data->inputs[0].delay.delay.value = 96;  // 2 ms
        data->inputs[0].delay.delayUnit.value = 1;
        data->inputs[1].level.level.value = 140;
        data->outputs[2].delay.delay.value = 1398;
        data->outputs[2].delay.delayUnit.value = 3;
        data->outputs[2].delay.temp.value = 50;
        frame->SetBackgroundColour(wxColour(60, 60, 60));
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The access level comes from the template's own data here, where the test above passes a
        // fixed 3.
        const int access = data->GetAccessLevel();
        row->Add(new DelaySmallPanel(frame, wxID_ANY, &data->inputs[0].delay, &node, access), 0, wxALL, 4);
        row->Add(new inputLevelCtrlPanelSmall(frame, wxID_ANY, &data->inputs[1].level, &node, access), 0, wxALL,
                 4);
        row->Add(new DelaySmallPanel(frame, wxID_ANY, &data->outputs[2].delay, &node, access), 0, wxALL, 4);
        frame->SetSizerAndFit(row);
        for (wxWindow* w : frame->GetChildren())
            if (auto* p = dynamic_cast<inputLevelCtrlPanelSmall*>(w)) p->UpdateControls();
        HideOtherTopWindows(frame);
        frame->Raise();
        ASSERT_TRUE(PumpUntilPainted({frame}));
        ASSERT_TRUE(SaveTestPicture(
            GrabScreen(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())), shot.file));
        for (wxWindow* w : frame->GetChildren()) EXPECT_GE(w->GetSize().x, w->GetBestSize().x);
        // The panels hold pointers to the node and its data, which end with this pass of the loop,
        // so they must go first. Dropping the sizer as well gives the next processor an empty
        // frame.
        frame->SetSizer(nullptr);
        frame->DestroyChildren();
    }
    NodeFactory::ClearRegistrations();
}
