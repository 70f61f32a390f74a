// SPDX-License-Identifier: MIT
// The processor control frames in a main frame under the virtual display, with the recording
// send path and services: which frame each model opens and where, the display, LEDs, MUTE,
// Edit, Setup and Recall, boot mode and a lost device; the display and the routing picture
// painted into memory; pictures of both frames.
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include "model/families/tqdata.h"
#include "presets/preset_panel.h"
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "processor/routing_display.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlcd.h"
#include "widgets/zwxled.h"

using namespace kframe;
using zwxcore::LcdLogic;

namespace {

// Opens the control frames of units of type 64 (Tq51) and 65 (Tq53) and compares what the windows
// show, and what is written to the device, with the unit's data. A test fills Data(node) first,
// then opens the frame with CreateControlFrame; later changes reach the open panel through
// notifications, control words or the node's setters. In the other direction, clicks go to the
// panel and come out as strings in writes() or services.messages. Both logs keep growing through a
// test, so steps that compare a whole log clear it first.
class ProcessorWindowTest : public PanelFrameTest<ProcessorFrame, CTqDeviceData> {
protected:
    ModalDriver modal;
    // Node ids in the order in which the properties dialog was asked for, so a refused click shows
    // as an unchanged size.
    std::vector<int> setupRequests;

    void RegisterWindows() override {
        RegisterProcessorWindows();
        // Both kinds get the same plain dialog, so a Setup click can be followed as far as the
        // request without real property pages.
        for (FrameKind kind : {FrameKind::Tq51, FrameKind::Tq53})
            RegisterPropertiesDialogBuilder(kind, [this](wxWindow* parent, CDeviceNode& node) {
                setupRequests.push_back(node.GetId());
                return new wxDialog(parent, wxID_ANY, "Setup Properties ");
            });
    }

    CDeviceNode* Unit(int id, int type, const wxString& name = "Hall") { return AnsweringUnit(id, type, name); }
    // Walks the sixteen bytes of the state record, which gives the result in ascending order.
    // Led() is null where a model has no LED for a byte, as byte 15 on a Tq51; such bytes are
    // skipped and look the same as unlit ones here.
    static std::vector<int> Lit(CDeviceNode* node) {
        std::vector<int> lit;
        for (int byte = 0; byte < 16; ++byte)
            if (zwxLed* led = PanelOf(node)->Led(byte); led && led->GetState()) lit.push_back(byte);
        return lit;
    }
    // Reads the labels by row (device name, preset, scene, group) whether or not the row is shown,
    // so a hidden row still takes its place in the result.
    static std::vector<wxString> DisplayValues(CDeviceNode* node) {
        std::vector<wxString> v;
        for (int r = 0; r < LcdLogic::kRows; ++r) v.push_back(PanelOf(node)->Display()->Value(r)->GetLabel());
        return v;
    }
};

TEST_F(ProcessorWindowTest, EachModelOpensItsFrameFittedToItsPanel) {
    struct Case {
        int type;
        int frameId, panelId, displayId;
        wxSize display, picture;
        int mutes;
    } cases[] = {
        {64, 21001, 18000, 18001, {150, 70}, {100, 100}, 6},
        {65, 21002, 10259, 10260, {150, 80}, {100, 110}, 8},
    };
    // Ids follow the order of the cases: the Tq51 becomes 5 and the Tq53 becomes 6. The closing
    // step after the loop relies on this.
    int id = 5;
    for (const Case& c : cases) {
        CDeviceNode* node = Unit(id++, c.type);
        ASSERT_TRUE(node->CreateControlFrame()) << c.type;
        ProcessorFrame* f = FrameOf(node);
        ASSERT_NE(f, nullptr);
        // Both sides are booleans, so the check also fails when a type 65 unit opens a Tq51Frame.
        EXPECT_EQ(c.type == 64, dynamic_cast<Tq51Frame*>(f) != nullptr);
        EXPECT_EQ(c.type == 65, dynamic_cast<Tq53CtrlPanel*>(f->GetPanel()) != nullptr);
        EXPECT_EQ(f->GetId(), c.frameId);
        EXPECT_EQ(f->GetPanel()->GetId(), c.panelId);
        EXPECT_EQ(f->GetPanel()->Display()->GetId(), c.displayId);
        // After the panel's first refresh too, the unit's id stands before its model.
        EXPECT_EQ(f->GetTitle(), node->GetIdText() + ":" + node->GetTypeName());
        EXPECT_TRUE(node->GetFrameOpenFlag());
        EXPECT_TRUE(f->GetIcon().IsOk());
        EXPECT_EQ(f->GetPanel()->Routing()->GetClientSize(), c.picture);
        // A Tq53 names its picture after the input source, and source 0 reads "Analog input"; a
        // Tq51 keeps the fixed text.
        EXPECT_EQ(f->GetPanel()->Routing()->GetName(), c.type == 64 ? "device routing" : "Analog input");
        for (int ch = 0; ch < c.mutes; ++ch)
            EXPECT_EQ(f->GetPanel()->MuteButton(ch)->GetId(), f->GetPanel()->Traits().muteIds[ch]);
        // Nothing the panel shows is cut: the frame is as large as its panel needs.
        const wxSize need = f->GetPanel()->GetBestSize();
        EXPECT_GE(f->GetContent()->GetSize().x, need.x + 4) << c.type;
        EXPECT_GE(f->GetContent()->GetSize().y, need.y + 4) << c.type;
        const wxSize display = f->GetPanel()->Display()->GetSize();
        EXPECT_GE(display.x, c.display.x);
        EXPECT_GE(display.y, c.display.y);
        // Opening a frame turns the unit's live data on: control register 9 is written with 1, as
        // the last write of the opening.
        EXPECT_EQ(writes().back(), "WriteControlRegister " + std::to_string(node->GetId()) + " 9 1");
    }
    // Node 5 was opened first, not last, so the write expected below shows that closing addresses
    // the closed frame's own unit and not the latest one.
    CDeviceNode* node = frame->Devices().FindNode(5);
    FrameOf(node)->Close(false);
    Pump();
    EXPECT_FALSE(node->GetFrameOpenFlag());
    EXPECT_EQ(writes().back(), "WriteControlRegister 5 9 0");
}

TEST_F(ProcessorWindowTest, FrameReopensExactlyWhereItWasClosed) {
    CDeviceNode* node = Unit(5, 65);
    ASSERT_TRUE(node->CreateControlFrame());
    const wxPoint placed = FrameOf(node)->GetPosition();
    // The node stores its panel position 53 pixels below the frame's top edge, with the same x.
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), placed + wxPoint(0, 53));
    FrameOf(node)->Move(220, 140);
    // Moving the frame updates the node at once: y 140 is stored as 140 + 53 = 193.
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(220, 193));
    // Two rounds reveal an offset that is added on closing but not taken off on opening: the frame
    // would come back at y 193 and store 246, drifting further down with each round.
    for (int round = 0; round < 2; ++round) {
        FrameOf(node)->Close(false);
        Pump();
        ASSERT_FALSE(node->GetFrameOpenFlag());
        ASSERT_TRUE(node->CreateControlFrame());
        EXPECT_EQ(FrameOf(node)->GetPosition(), wxPoint(220, 140)) << round;
        EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(220, 193)) << round;
    }
}

TEST_F(ProcessorWindowTest, DisplayLedsAndLockFollowTheDevice) {
    CDeviceNode* node = Unit(5, 65);
    node->SetGroup(3);
    // With the schedule off the scene row reads "Not Active", so it has to be on for the scene
    // name to appear. The selected scene counts from 0, hence the "2-" expected for value 1.
    Data(node).utility.schedule.on.value = 1;
    Data(node).utility.schedule.selectedScene.value = 1;
    Data(node).utility.schedule.scenes[1].name.SetName("EVENING");
    ASSERT_TRUE(node->CreateControlFrame());
    ProcessorCtrlPanel* panel = PanelOf(node);
    // The scene name is filled up to twelve characters, so EVENING is followed by five spaces; a
    // comparison without them would fail.
    EXPECT_EQ(DisplayValues(node),
              (std::vector<wxString>{Data(node).config.GetDeviceName(), Data(node).GetPresetStatusText(),
                                     "2-EVENING     ", "Group 3"}));
    EXPECT_EQ(panel->Display()->Logic().State(), LcdLogic::kStateNormal);
    EXPECT_TRUE(panel->Display()->Text(LcdLogic::kGroup, 0)->IsShown());

    // Signal A, clip B, output 6 limit.
    const uint32_t word = 1u << 0 | 1u << 3 | 1u << 15;
    node->ApplyControlData(&word, 1);
    // Bit and byte numbers agree for these three, but not in general: bit 10, the signal of output
    // 4, lights byte 7.
    EXPECT_EQ(Lit(node), (std::vector<int>{0, 3, 15}));
    EXPECT_EQ(panel->Led(0)->GetState(), 1);

    // The lock retitles the frame and turns Edit, Setup and Recall into "Lock"; MUTE is only disabled.
    Data(node).SetLocked(true);
    Data(node).SetAccessLevel(1);
    // No refresh is called after this, so the setters themselves have to bring the open frame up
    // to date.
    node->SetEditable(false);
    EXPECT_EQ(FrameOf(node)->GetTitle(), node->GetIdText() + ":TQ530 - PRESET LOCKED");
    EXPECT_EQ(panel->EditButton()->GetButtonLabel(), "Lock");
    EXPECT_EQ(panel->SetupButton()->GetButtonLabel(), "Lock");
    EXPECT_EQ(panel->RecallButton()->GetButtonLabel(), "Lock");
    EXPECT_EQ(panel->MuteButton(0)->GetButtonLabel(), "MUTE");
    EXPECT_FALSE(panel->MuteButton(0)->IsButtonEnabled());

    // A Tq51 display has no GROUP row.
    CDeviceNode* small = Unit(6, 64);
    ASSERT_TRUE(small->CreateControlFrame());
    EXPECT_FALSE(PanelOf(small)->Display()->Text(LcdLogic::kGroup, 2)->IsShown());
    // Byte 15 belongs to the limiter of output 6. A Tq51 has four outputs, so the answer is null
    // and not an unlit LED; callers have to test the pointer.
    EXPECT_EQ(PanelOf(small)->Led(15), nullptr);
}

TEST_F(ProcessorWindowTest, NotificationsRefreshOnlyWhatTheyConcern) {
    CDeviceNode* node = Unit(5, 64);
    ASSERT_TRUE(node->CreateControlFrame());
    ProcessorCtrlPanel* panel = PanelOf(node);
    CTqDeviceData& d = Data(node);
    // Values set directly in the data do not reach the open frame by themselves. That leaves each
    // notification below to show what it refreshes, while the rest stays visibly out of date.
    d.inputs[1].level.mute.value = 1;
    d.outputs[0].routing.source.value = 1;
    // A routing write redraws the picture only.
    node->RefreshRegister(5, 2, 1, 0);
    // Source 1 starts at the third bus: 40 + 2 * 10 = 60 in a picture 100 pixels wide.
    EXPECT_EQ(panel->Routing()->Picture().outputs[0].from.x, 60);
    // The mute value has been 1 since before the notification, so a button still up proves that
    // the routing refresh left it alone.
    EXPECT_FALSE(panel->MuteButton(1)->GetValue());
    // The level tag refreshes the MUTE buttons only; the display keeps its lines.
    d.config.name.SetName("Renamed");
    node->RefreshFrameTag("LEVEL");
    EXPECT_TRUE(panel->MuteButton(1)->GetValue());
    EXPECT_NE(DisplayValues(node)[0], d.config.GetDeviceName());
    // Another node's refresh of the scene page arrives as (own id, 256, ...): nothing.
    node->RefreshRegister(5, 256, 256, 256);
    EXPECT_NE(DisplayValues(node)[0], d.config.GetDeviceName());
    // INLEVEL asks for a full refresh, unlike LEVEL, so the new name finally appears.
    node->RefreshFrameTag("INLEVEL");
    EXPECT_EQ(DisplayValues(node)[0], d.config.GetDeviceName());
    // Output 3's mute register: the buttons; register 1 of the same page: nothing.
    d.outputs[2].level.mute.value = 1;
    // Output pages start at 17, so output 3 is page 19. Its MUTE is button 4, after the two input
    // buttons, and register 2 of the page holds the mute.
    node->RefreshRegister(5, 19, 0, 1);
    EXPECT_FALSE(panel->MuteButton(4)->GetValue());
    node->RefreshRegister(5, 19, 0, 2);
    EXPECT_TRUE(panel->MuteButton(4)->GetValue());
    // Control data of a virtual device never lights an LED.
    CDeviceNode* virt = frame->AddVirtualDevice(65);
    ASSERT_TRUE(virt->CreateControlFrame());
    // Sets bits 0 to 15, so an LED of the virtual unit would show whichever bit got through.
    const uint32_t all = 0xFFFF;
    virt->ApplyControlData(&all, 1);
    EXPECT_TRUE(Lit(virt).empty());
    EXPECT_FALSE(PanelOf(virt)->RecallButton()->IsButtonEnabled());
}

TEST_F(ProcessorWindowTest, MuteWritesItsChannelAndLockedButtonsAnswerDeviceLocked) {
    CDeviceNode* node = Unit(5, 65);
    ASSERT_TRUE(node->CreateControlFrame());
    // Opening has already written register 9; clearing lets the whole log be compared with the
    // single mute write.
    writes().clear();
    PressMute(node, 4);   // output 3
    // Page 4864 is 19 * 256, the level page of output 3. After it come register 2, value 1, size 1
    // and link 1.
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 5 4864 2 1 1 1"}));
    EXPECT_EQ(Data(node).outputs[2].level.mute.value, 1);
    EXPECT_TRUE(PanelOf(node)->MuteButton(4)->GetValue());
    writes().clear();
    PressMute(node, 0);
    // The second press starts from the value the first one left in the data, so it writes 0
    // instead of repeating 1.
    PressMute(node, 0);
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 5 256 2 1 1 1", "WriteParameter 5 256 2 0 1 1"}));

    // Setup reaches the main frame's properties dialog for the active frame's node.
    FrameOf(node)->MakeActive();
    Click(PanelOf(node), PanelOf(node)->Traits().setupId);
    EXPECT_EQ(setupRequests, (std::vector<int>{5}));

    writes().clear();
    node->SetEditable(false);
    // Button 2 is output 1, so it is outputs[0] that has to stay at 0. A locked MUTE press must
    // change neither the data nor the device.
    Click(PanelOf(node), PanelOf(node)->MuteButton(2)->GetId(), 1);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(Data(node).outputs[0].level.mute.value, 0);
    // Under the lock these two buttons read "Lock" and still react: a press gives a message in
    // place of the dialog. The same caption is used for both, Recall included.
    for (int id : {PanelOf(node)->Traits().setupId, PanelOf(node)->Traits().recallId}) {
        services.messages.clear();
        Click(PanelOf(node), id);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, "Device Locked!");
        EXPECT_EQ(services.messages[0].caption, "Device Properties interface");
    }
    // The one entry is from the Setup click before the lock, so the refused click added none.
    EXPECT_EQ(setupRequests.size(), 1u);
    EXPECT_EQ(wxWindow::FindWindowById(tqcore::kRecallWindowId), nullptr);
}

TEST_F(ProcessorWindowTest, BootModeShowsUpdateModeAndLeavesLiveDataAlone) {
    CDeviceNode* node = frame->AddDeviceNode(5, true, false, true, 65);
    // Level 3 would allow MUTE, Setup and Recall, so that they are disabled below is due to boot
    // mode and not to missing rights.
    Data(node).SetAccessLevel(3);
    ASSERT_TRUE(node->CreateControlFrame());
    ProcessorCtrlPanel* panel = PanelOf(node);
    EXPECT_EQ(panel->Display()->Logic().State(), LcdLogic::kStateUpdate);
    // The update screen uses the first two rows for the model and the notice and empties the scene
    // and group rows.
    EXPECT_EQ(DisplayValues(node), (std::vector<wxString>{" TQ530 ", " UPDATE MODE!", "", ""}));
    EXPECT_FALSE(panel->MuteButton(0)->IsButtonEnabled());
    EXPECT_FALSE(panel->SetupButton()->IsButtonEnabled());
    EXPECT_FALSE(panel->RecallButton()->IsButtonEnabled());
    EXPECT_TRUE(panel->EditButton()->IsButtonEnabled());
    // Grey, with white texts.
    const wxImage painted = Painted(panel->Display());
    // Sampled near the top edge at half the width, to meet the background colour.
    EXPECT_EQ(Pixel(painted, panel->Display()->GetClientSize().x / 2, 4), wxColour(180, 180, 180));
    EXPECT_EQ(panel->Display()->Value(0)->GetForegroundColour(), *wxWHITE);
    // Outside boot mode, opening and closing write register 9. In boot mode neither these nor
    // enabling the controls may do so, and the log is searched from the very start of the test.
    FrameOf(node)->EnableControls(true);
    FrameOf(node)->Close(false);
    Pump();
    for (const std::string& w : writes()) EXPECT_EQ(w.find("WriteControlRegister"), std::string::npos) << w;

    // Out of boot mode the next full refresh brings the lines back, blue.
    CDeviceNode* later = Unit(6, 64);
    // The mode is set before opening, so the frame starts with the update screen; clearing it
    // later needs the explicit refresh to show.
    later->SetBootMode(true);
    ASSERT_TRUE(later->CreateControlFrame());
    later->SetBootMode(false);
    later->RefreshControlFrame();
    EXPECT_EQ(PanelOf(later)->Display()->Logic().State(), LcdLogic::kStateNormal);
    const wxImage blue = Painted(PanelOf(later)->Display());
    EXPECT_EQ(Pixel(blue, PanelOf(later)->Display()->GetClientSize().x / 2, 4), wxColour(30, 100, 220));
}

TEST_F(ProcessorWindowTest, RecallOpensItsWindowAndALostDeviceClosesItBeforeDisabling) {
    CDeviceNode* node = Unit(5, 65);
    CTqDeviceData& d = Data(node);
    // The call passes no length, so the literal brings its filling spaces along: NIGHT and seven
    // spaces make twelve characters.
    d.presets.Entry(4)->SetNameBytes(reinterpret_cast<const uint8_t*>("NIGHT       "));
    d.presets.Entry(4)->protection = 2;
    ASSERT_TRUE(node->CreateControlFrame());
    ProcessorCtrlPanel* panel = PanelOf(node);
    ASSERT_TRUE(panel->RecallButton()->IsButtonEnabled());
    Click(panel, panel->Traits().recallId);
    Click(panel, panel->Traits().recallId);
    // Every press opens another window.
    ASSERT_EQ(panel->Recall().OpenWindows().size(), 2u);
    // Both windows carry the same id, so the search returns one of the two.
    auto* recall = dynamic_cast<RecallPresetDialog*>(wxWindow::FindWindowById(tqcore::kRecallWindowId));
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->GetTitle(), "Recall Preset");
    EXPECT_EQ(recall->List()->GetSize().x >= 280, true);

    // A confirmed recall loads the location and the frame shows it.
    recall->List()->SetSelection(presetcore::RowOfLocation(recall->Rows(), 4));
    // The recall asks for confirmation while it runs, so the answer has to be queued beforehand.
    services.answers.push_back(true);
    writes().clear();
    recall->RecallSelected(false);
    EXPECT_EQ(writes(), (std::vector<std::string>{"RecallPreset 5 4 1600 1"}));
    EXPECT_EQ(DisplayValues(node)[1], d.GetPresetStatusText());
    // Locations count from 0 in the data and in the write, but from 1 on the display: location 4
    // is shown as 5.
    EXPECT_EQ(d.GetPresetStatusText().Left(2), " 5");

    // The device leaves: a recall window goes and the panel is disabled there and then, with no
    // event of the program's (a user's click among them) run inside.
    int clicks = 0;
    panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; }, 4713);
    // Queued, not processed: it waits in the event loop as a user's click would. If going dark ran
    // the loop, the counter would already be 1 at the check that follows. wxWidgets takes
    // ownership of the queued event.
    panel->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 4713));
    node->ShowDisconnected();
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(clicks, 0) << "events ran inside the frame's going dark";
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel->Recall().OpenWindows().size(), 1u) << "the first window found is closed";
    // A lost device closes one recall window per call, so the second window needs a second call.
    node->ShowDisconnected();
    Pump();
    EXPECT_TRUE(panel->Recall().OpenWindows().empty());
    // Coming back enables the panel and turns live data on again, since the frame has stayed open.
    node->OnConnected();
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_EQ(writes().back(), "WriteControlRegister 5 9 1");
    // Without a recall window only the panel is disabled.
    node->ShowDisconnected();
    EXPECT_FALSE(panel->IsEnabled());
}

TEST_F(ProcessorWindowTest, RoutingPicturePaintsBusesTapsAndFrame) {
    CDeviceNode* node = Unit(5, 64);
    // Outputs 1 to 4 take input A, input B, A+B, and a value without a bus of its own, which
    // starts where the output before it did.
    const int routing[] = {0, 1, 2, 3};
    for (int n = 0; n < 4; ++n) Data(node).outputs[n].routing.source.value = routing[n];
    ASSERT_TRUE(node->CreateControlFrame());
    ProcessorRoutingDisplay* picture = PanelOf(node)->Routing();
    const wxImage painted = Painted(picture);
    const wxColour fg = picture->GetForegroundColour();
    const wxColour green(0, 220, 0);
    // Bus A+B between the taps, the tap of output 2 on bus B, an empty spot.
    EXPECT_EQ(Pixel(painted, 50, 30), fg);
    EXPECT_EQ(Pixel(painted, 60, 44), green);
    EXPECT_EQ(Pixel(painted, 65, 22), fg);
    EXPECT_EQ(Pixel(painted, 80, 50), picture->GetBackgroundColour());
    // A resize alone keeps the picture.
    const tqcore::Segment before = picture->Picture().outputs[3];
    picture->SetSize(200, 200);
    EXPECT_EQ(picture->Picture().outputs[3].from, before.from);
}

TEST_F(ProcessorWindowTest, Pictures) {
    frame->SetSize(1280, 900);
    CDeviceNode* hall = Unit(5, 65, "Main Hall");
    CDeviceNode* foyer = Unit(6, 64, "Foyer");
    CDeviceNode* locked = Unit(7, 65, "Stage");
    CDeviceNode* update = frame->AddDeviceNode(8, true, false, true, 64);
    hall->SetGroup(2);
    Data(hall).utility.schedule.on.value = 1;
    Data(hall).utility.schedule.scenes[0].name.SetName("MATINEE");
    // Source 1 gives the hall unit the "Digital input" caption, and its first input is labelled L
    // instead of A.
    Data(hall).config.SetValue(CTqconfig::kInputRouting, 1);
    const int mixed[] = {0, 1, 2, 2, 1, 0};
    for (int n = 0; n < 6; ++n) Data(hall).outputs[n].routing.source.value = mixed[n];
    Data(foyer).outputs[1].routing.source.value = 2;
    Data(foyer).outputs[3].routing.source.value = 1;
    Data(foyer).inputs[0].level.mute.value = 1;
    Data(locked).SetLocked(true);
    // Level 0 together with the lock is the case titled "TOTAL LOCKED".
    Data(locked).SetAccessLevel(0);
    locked->SetEditable(false);
    const wxPoint places[] = {{10, 10}, {440, 10}, {10, 385}, {440, 385}};
    CDeviceNode* nodes[] = {hall, foyer, locked, update};
    for (int i = 0; i < 4; ++i) {
        // The stored position lies 53 below the frame's top, so adding it here puts the frames
        // exactly at the four places.
        nodes[i]->SetPanelPosition(places[i].x, places[i].y + 53);
        ASSERT_TRUE(nodes[i]->CreateControlFrame());
    }
    const uint32_t hallWord = 1u << 0 | 1u << 2 | 1u << 4 | 1u << 5 | 1u << 8 | 1u << 14;
    const uint32_t foyerWord = 1u << 0 | 1u << 1 | 1u << 6 | 1u << 10;
    hall->ApplyControlData(&hallWord, 1);
    foyer->ApplyControlData(&foyerWord, 1);
    Pump();
    // Every text of both frames fits inside its frame.
    for (CDeviceNode* n : nodes) {
        const wxRect inside = FrameOf(n)->GetContent()->GetScreenRect();
        for (int r = 0; r < LcdLogic::kRows; ++r) {
            wxStaticText* value = PanelOf(n)->Display()->Value(r);
            // A hidden row, such as GROUP on a Tq51, has no place to keep and is left out.
            if (!value->IsShown()) continue;
            EXPECT_TRUE(inside.Contains(value->GetScreenRect())) << n->GetId() << " row " << r;
            // A label can lie inside the frame and still be cut by its own control, so its width
            // is measured against the text as well.
            EXPECT_GE(value->GetSize().x, value->GetTextExtent(value->GetLabel()).x) << n->GetId() << " row " << r;
        }
    }
    SaveShot(frame->GetDesktop(), "processor_frames.png");
    SaveShot(PanelOf(hall)->Routing(), "processor_routing_mixed.png");
}

}  // namespace
