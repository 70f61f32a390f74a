// SPDX-License-Identifier: MIT
// The amplifier control frames and properties dialogs in a main frame under the virtual
// display, with the recording send path and services: which frame each model opens and where,
// texts, modes, LEDs, MUTE, Edit, Setup and Recall, boot mode and a lost device; the routing
// picture painted into memory; the dialog's mode, ganging, name and group; a picture of both frames.
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "amplifier/ctrl_frame.h"
#include "amplifier/ctrl_panel.h"
#include "amplifier/properties_dialog.h"
#include "amplifier/routing_display.h"
#include "model/families/kabdata.h"
#include "presets/preset_panel.h"
#include "presets/reset_dialogs.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using namespace kframe;
using Calls = std::vector<std::string>;

namespace {

// Opens control frames and properties dialogs for amplifier units of type 70, 71 and 72 and checks
// them against the device data, the calls recorded in writes() and the messages and questions kept
// by the fake services. A test prepares a unit's data, opens its frame with CreateControlFrame,
// then presses keys or feeds in device data and notifications. Data changed directly shows only
// after a refresh, which is how the tests tell a narrow refresh from a full one. Answers to
// questions must be queued before the action that asks, because the helpers deliver their events
// at once.
class AmplifierWindowTest : public PanelFrameTest<AmplifierFrame, CKabdspDeviceData> {
protected:
    // The family supplies its own registrations here: the node rows and the windows that the tests
    // later open through CreateControlFrame, BuildResetDialog and BuildPropertiesDialog.
    void RegisterWindows() override {
        RegisterAmplifierNodeRows();
        RegisterAmplifierWindows();
    }
    // Its presets editable.
    CDeviceNode* Unit(int id, int type, const wxString& name = "Stage") {
        CDeviceNode* node = AnsweringUnit(id, type, name);
        // Type 3 leaves the mode and ganging controls of the properties dialog enabled; with type
        // 0 they are greyed, as the access test below shows.
        if (CKabdspDeviceData* data = kabcore::AmplifierData(*node)) data->SetPresetType(3);
        return node;
    }
    // A user's choice in a combo box or check box, as the control reports it.
    static void Choose(wxComboBox* box, int item) {
        // SetSelection changes the box without sending an event, so the event a user's choice
        // would cause is built and delivered by hand. ProcessEvent returns after the handlers have
        // run, and results can be checked right away.
        box->SetSelection(item);
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetInt(item);
        e.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(e);
    }
    static void Tick(wxCheckBox* box, bool on) {
        // SetValue sends no event either, so the tick is reported in the same way as a combo box
        // choice.
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetInt(on);
        e.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(AmplifierWindowTest, EachModelOpensItsFrameFittedToItsPanel) {
    struct Case {
        int type;
        // True for the frame with two channel pairs, Kab7730Frame, which types 71 and 72 share;
        // type 70 gets Kab7710Frame with one pair.
        bool four;
        int panelId;
        const char* prot;
        std::vector<int> muteIds;
    } cases[] = {
        {70, false, 10442, "Prot", {10446, 10447, 10449, 10451}},
        {71, true, 10452, "Prot.", {10456, 10457, 10596, 10597, 10594, 10595, 10598, 10599}},
        {72, true, 10452, "Prot.", {10456, 10457, 10596, 10597, 10594, 10595, 10598, 10599}},
    };
    // Units get the ids 3, 4 and 5 in turn, and all three frames stay open together until the end
    // of the loop.
    int id = 3;
    for (const Case& c : cases) {
        CDeviceNode* node = Unit(id, c.type);
        ASSERT_TRUE(node->CreateControlFrame()) << c.type;
        AmplifierFrame* f = FrameOf(node);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(c.four, dynamic_cast<Kab7730Frame*>(f) != nullptr);
        EXPECT_EQ(!c.four, dynamic_cast<Kab7710Frame*>(f) != nullptr);
        EXPECT_EQ(f->GetId(), 10440);
        AmplifierCtrlPanel* panel = f->GetPanel();
        EXPECT_EQ(panel->GetId(), c.panelId);
        // After the panel's first refresh too, the unit's id stands before its model.
        EXPECT_EQ(f->GetTitle(), node->GetIdText() + ":" + node->GetTypeName());
        EXPECT_TRUE(node->GetFrameOpenFlag());
        EXPECT_TRUE(f->GetIcon().IsOk());
        std::vector<int> ids;
        // The slots count inputs and outputs for the largest model. A two-channel panel has no
        // button in some of them, and those null entries are skipped.
        for (int m = 0; m < kabcore::kMuteControls; ++m)
            if (panel->MuteButton(m)) ids.push_back(panel->MuteButton(m)->GetId());
        // Both lists are sorted because the window ids do not rise with the slot number; the check
        // is about which ids exist, not their order.
        std::sort(ids.begin(), ids.end());
        std::vector<int> expected = c.muteIds;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << c.type;
        EXPECT_EQ(panel->Routing(0)->GetName(), "device routing12");
        EXPECT_EQ(panel->Routing(0)->GetClientSize(), wxSize(50, 50));
        if (c.four) { EXPECT_EQ(panel->Routing(1)->GetName(), "device routing34"); }
        else EXPECT_EQ(panel->Routing(1), nullptr);
        EXPECT_STREQ(panel->Traits().protLabel, c.prot);
        // Nothing the panel shows is cut: the frame is as large as its panel needs.
        const wxSize need = panel->GetBestSize();
        // The content area must exceed the panel's best size by at least 4 pixels in each
        // direction, which leaves room for an edge around it.
        EXPECT_GE(f->GetContent()->GetSize().x, need.x + 4) << c.type;
        EXPECT_GE(f->GetContent()->GetSize().y, need.y + 4) << c.type;
        // Opening a frame writes 1 to control register 9 of its unit, and closing it writes 0, as
        // the end of this test checks.
        EXPECT_EQ(writes().back(), "WriteControlRegister " + std::to_string(id) + " 9 1");
        ++id;
    }
    CDeviceNode* node = frame->Devices().FindNode(3);
    FrameOf(node)->Close(false);
    // Lets the close finish before the open flag and the last write are looked at.
    Pump();
    EXPECT_FALSE(node->GetFrameOpenFlag());
    EXPECT_EQ(writes().back(), "WriteControlRegister 3 9 0");
}

TEST_F(AmplifierWindowTest, FrameReopensExactlyWhereItWasClosed) {
    CDeviceNode* node = Unit(3, 72);
    ASSERT_TRUE(node->CreateControlFrame());
    // First opening: the place the desktop chose is recorded as it is.
    const wxPoint placed = FrameOf(node)->GetPosition();
    // The node records a point 53 pixels below the frame's top edge, not the frame's own position.
    // Reopening has to take the same 53 off again.
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), placed + wxPoint(0, 53));
    FrameOf(node)->Move(230, 120);
    // Two rounds show that the offset does not add up. The frame at y 120 is recorded as 173 and
    // must come back at 120 both times; an offset left in would move it further down with each
    // reopening.
    for (int round = 0; round < 2; ++round) {
        FrameOf(node)->Close(false);
        Pump();
        ASSERT_FALSE(node->GetFrameOpenFlag());
        ASSERT_TRUE(node->CreateControlFrame());
        EXPECT_EQ(FrameOf(node)->GetPosition(), wxPoint(230, 120)) << round;
        EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(230, 173)) << round;
    }
}

TEST_F(AmplifierWindowTest, TextsModesAndLedsFollowTheDevice) {
    CDeviceNode* node = Unit(3, 72);
    node->SetGroup(4);
    // Pair index 1 is channels 3 and 4, and mode 2 is bridge. The first pair is left in stereo for
    // comparison.
    Data(node).SetPairMode(1, 2);
    ASSERT_TRUE(node->CreateControlFrame());
    AmplifierCtrlPanel* panel = PanelOf(node);
    EXPECT_EQ(panel->NameText()->GetLabel(), Data(node).config.GetDeviceName());
    EXPECT_EQ(panel->PresetText()->GetLabel(), Data(node).GetPresetStatusText());
    EXPECT_EQ(panel->GroupText()->GetLabel(), node->GetGroupLabel());
    EXPECT_EQ(panel->ModeText(0)->GetLabel(), "STE");
    EXPECT_EQ(panel->ModeText(1)->GetLabel(), "BRI");
    EXPECT_EQ(panel->FirstOutLabel(1)->GetLabel(), "B");
    // The bridged pair hides its second channel.
    EXPECT_FALSE(panel->MuteButton(3)->IsShown());
    // Buttons 0 to 3 mute the inputs and 4 to 7 the outputs, so the second channel of pair 3-4
    // owns buttons 3 and 7.
    EXPECT_FALSE(panel->MuteButton(7)->IsShown());
    EXPECT_FALSE(panel->SignalLed(3)->IsShown());
    EXPECT_FALSE(panel->ProtectionLed(3)->IsShown());
    EXPECT_TRUE(panel->MuteButton(1)->IsShown());

    // Channel 1 signal, channel 2 signal with warning B, channels 3-4 protection.
    const uint32_t word = 1u << 0 | 1u << 2 | 1u << 11;
    node->ApplyControlData(&word, 1);
    // Protection arrives in the state word, apart from the signal bits of the control word. Bit 17
    // lights the LED of channel 3 and leaves that of channel 1 at 0.
    const uint32_t state = 1u << 17;
    node->ApplyStateData(&state, 1);
    // State 2 is signal, 4 is signal with a warning, and 1 is a live channel with neither. The
    // virtual unit further down stays at 0.
    EXPECT_EQ(panel->SignalLed(0)->GetState(), 2);
    EXPECT_EQ(panel->SignalLed(1)->GetState(), 4);
    EXPECT_EQ(panel->SignalLed(2)->GetState(), 1);
    EXPECT_EQ(panel->ProtectionLed(0)->GetState(), 0);
    EXPECT_EQ(panel->ProtectionLed(2)->GetState(), 1);

    // Back to stereo through the properties dialog's path: everything shows again.
    Data(node).SetPairMode(1, 0);
    // The new mode is only in the data so far; this refresh brings the hidden buttons and LEDs
    // back.
    node->RefreshControlFrame();
    EXPECT_EQ(panel->ModeText(1)->GetLabel(), "STE");
    EXPECT_EQ(panel->FirstOutLabel(1)->GetLabel(), "3");
    EXPECT_TRUE(panel->MuteButton(7)->IsShown());
    EXPECT_TRUE(panel->SignalLed(3)->IsShown());

    // The lock retitles the frame and turns every button into "Lock".
    Data(node).SetLocked(true);
    Data(node).SetAccessLevel(2);
    node->SetEditable(false);
    EXPECT_EQ(FrameOf(node)->GetTitle(), node->GetIdText() + ":WM6.1 - PARTIAL LOCKED");
    EXPECT_EQ(panel->EditButton()->GetButtonLabel(), "Lock");
    EXPECT_EQ(panel->RecallButton()->GetButtonLabel(), "Lock");
    EXPECT_FALSE(panel->MuteButton(0)->IsButtonEnabled());

    // A virtual amplifier keeps grey LEDs and no Recall.
    CDeviceNode* virt = frame->AddVirtualDevice(70);
    Data(virt).SetPresetName("MY PRESET");
    Data(virt).SetPresetState(1);
    ASSERT_TRUE(virt->CreateControlFrame());
    // Sets all sixteen low bits, so a virtual unit that did react to control data would light its
    // LEDs.
    const uint32_t all = 0xFFFF;
    virt->ApplyControlData(&all, 1);
    EXPECT_EQ(PanelOf(virt)->SignalLed(0)->GetState(), 0);
    EXPECT_FALSE(PanelOf(virt)->RecallButton()->IsButtonEnabled());
    // The preset text drops the blank inside the name: "MY PRESET" appears as "MYPRESET".
    EXPECT_EQ(PanelOf(virt)->PresetText()->GetLabel(), " 1*-MYPRESET");
}

TEST_F(AmplifierWindowTest, NotificationsRefreshOnlyWhatTheyConcern) {
    CDeviceNode* node = Unit(3, 70);
    ASSERT_TRUE(node->CreateControlFrame());
    AmplifierCtrlPanel* panel = PanelOf(node);
    CKabdspDeviceData& d = Data(node);
    // Both values go straight into the data without a notification. The panel is now out of date
    // in two places, and each call below shows which of them it renews.
    d.inputs[1].level.mute.value = 1;
    d.config.name.SetName("Renamed");
    // Input 2's mute register: the buttons only.
    node->RefreshRegister(3, 2, 0, 2);
    EXPECT_TRUE(panel->MuteButton(1)->GetValue());
    EXPECT_NE(panel->NameText()->GetLabel(), d.config.GetDeviceName());
    // An output channel's name: nothing; its delay: everything.
    node->RefreshRegister(3, 17, 1, 0);
    EXPECT_NE(panel->NameText()->GetLabel(), d.config.GetDeviceName());
    // Page 17 is output 1. The third argument separates its name, 1, from its delay, 2, and only
    // the latter renews the whole panel, device name included.
    node->RefreshRegister(3, 17, 2, 0);
    EXPECT_EQ(panel->NameText()->GetLabel(), d.config.GetDeviceName());
    // "LEVEL" the mutes only, another tag everything.
    d.outputs[0].level.mute.value = 1;
    // The mode text acts as the witness here: it must keep "STE" after the "LEVEL" tag and turn to
    // "PAR" only with the next one.
    d.SetPairMode(0, 1);
    node->RefreshFrameTag("LEVEL");
    EXPECT_TRUE(panel->MuteButton(4)->GetValue());
    EXPECT_EQ(panel->ModeText(0)->GetLabel(), "STE");
    node->RefreshFrameTag("OUTLEVEL");
    EXPECT_EQ(panel->ModeText(0)->GetLabel(), "PAR");
}

// A MUTE key shows its change unconfirmed while its register has a write on its way, each key
// by its own register; the key keeps showing the state chosen.
TEST_F(AmplifierWindowTest, AMuteKeyShowsItsWriteOnItsWay) {
    CDeviceNode* node = Unit(3, 70);
    ASSERT_TRUE(node->CreateControlFrame());
    AmplifierCtrlPanel* panel = PanelOf(node);
    PressMute(node, 1);   // input 2: page 2, register 2
    // Two writes are opened on the same register on purpose. The mark has to count them: two, one
    // after the first end, none after the second.
    node->BeginRegisterWrite(2, 0, 2);
    node->BeginRegisterWrite(2, 0, 2);
    // Only button 1 may be marked. The other keys have registers of their own, and slots without a
    // button are passed over.
    for (int c = 0; c < kabcore::kMuteControls; ++c)
        if (zwxCheckButton* key = panel->MuteButton(c)) {
            EXPECT_EQ(key->IsUnconfirmed(), c == 1) << c;
        }
    EXPECT_TRUE(panel->MuteButton(1)->GetValue());
    node->EndRegisterWrite(2, 0, 2);
    EXPECT_TRUE(panel->MuteButton(1)->IsUnconfirmed()) << "cleared while a write is still on its way";
    node->EndRegisterWrite(2, 0, 2);
    EXPECT_FALSE(panel->MuteButton(1)->IsUnconfirmed());
    EXPECT_TRUE(panel->MuteButton(1)->GetValue());
    // A full refresh keeps the look.
    node->BeginRegisterWrite(17, 0, 2);   // output 1
    // The refresh sets the buttons anew from the data, and the mark of the pending write on output
    // 1 must survive that.
    node->RefreshControlFrame();
    EXPECT_TRUE(panel->MuteButton(4)->IsUnconfirmed());
}

TEST_F(AmplifierWindowTest, MuteFollowsGangingAndLockedButtonsAnswerDeviceLocked) {
    CDeviceNode* node = Unit(3, 70);
    // The arguments are pair, side and state: the inputs of the first pair are ganged, while its
    // outputs stay independent.
    Data(node).SetPairGang(0, 0, 1);
    ASSERT_TRUE(node->CreateControlFrame());
    writes().clear();
    PressMute(node, 1);   // input 2, inputs ganged
    // The second number is the page times 256: input 1 is page 1, giving 256, and input 2 is page
    // 2, giving 512. Ganging sends both although one key was pressed.
    EXPECT_EQ(writes(), (Calls{"WriteParameter 3 256 2 1 1 1", "WriteParameter 3 512 2 1 1 1"}));
    EXPECT_TRUE(PanelOf(node)->MuteButton(0)->GetValue());
    writes().clear();
    PressMute(node, 5);   // output 2 alone
    // Output 2 is page 18, and 18 times 256 is 4608. Its pair is not ganged on this side, so a
    // single write follows.
    EXPECT_EQ(writes(), (Calls{"WriteParameter 3 4608 2 1 1 1"}));

    // Locked: no write, "Device Locked!" for Setup and Recall, Edit still asks for the dialog.
    writes().clear();
    node->SetEditable(false);
    Click(PanelOf(node), PanelOf(node)->MuteButton(4)->GetId(), 1);
    EXPECT_TRUE(writes().empty());
    for (int id : {PanelOf(node)->Traits().setupId, PanelOf(node)->Traits().recallId}) {
        // Emptied for each button, so that the count of one belongs to that click alone.
        services.messages.clear();
        Click(PanelOf(node), id);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, "Device Locked!");
        EXPECT_EQ(services.messages[0].caption, "Device Properties interface");
    }
    // The refused Recall must not leave a window behind its message.
    EXPECT_EQ(wxWindow::FindWindowById(kabcore::kRecallWindowId), nullptr);
    int edits = 0;
    FrameOf(node)->Bind(EVT_DEVICE_EDIT_REQUEST, [&](wxCommandEvent& e) {
        ++edits;
        // The counter only listens; Skip lets the request go on to the handlers that would have
        // had it without the test.
        e.Skip();
    });
    Click(PanelOf(node), PanelOf(node)->Traits().editId);
    EXPECT_EQ(edits, 1);
}

TEST_F(AmplifierWindowTest, BootModeShowsBootmodeAndLeavesLiveDataAlone) {
    CDeviceNode* node = frame->AddDeviceNode(3, true, false, true, 72);
    // Full access is given so that the disabled buttons below come from boot mode and not from a
    // missing access level.
    Data(node).SetAccessLevel(3);
    ASSERT_TRUE(node->CreateControlFrame());
    AmplifierCtrlPanel* panel = PanelOf(node);
    EXPECT_EQ(panel->NameText()->GetLabel(), "BOOTMODE");
    EXPECT_EQ(panel->PresetText()->GetLabel(), "");
    EXPECT_EQ(panel->GroupText()->GetLabel(), "");
    EXPECT_FALSE(panel->MuteButton(0)->IsButtonEnabled());
    EXPECT_FALSE(panel->SetupButton()->IsButtonEnabled());
    EXPECT_FALSE(panel->RecallButton()->IsButtonEnabled());
    EXPECT_TRUE(panel->EditButton()->IsButtonEnabled());
    // Enabling the frame's controls must work in boot mode too, yet without any write to the
    // device, which the last loop confirms.
    FrameOf(node)->EnableControls(true);
    EXPECT_TRUE(panel->IsEnabled());
    FrameOf(node)->Close(false);
    Pump();
    // Nothing has cleared the list, so it covers opening, enabling and closing. In normal
    // operation opening and closing would each have written control register 9.
    for (const std::string& w : writes()) EXPECT_EQ(w.find("WriteControlRegister"), std::string::npos) << w;
}

// A frame whose keys take no input (its unit locked, away, or gone into its loader with the frame
// open) may look dark, but a shut mute never looks open: the muted key keeps a pressed, red face,
// unlike its unmuted neighbour.
TEST_F(AmplifierWindowTest, AMutedChannelLooksMutedOnADarkFrame) {
    // The key's face left of its label, as the key draws itself now.
    auto face = [](zwxButton* key) {
        wxBitmap bitmap(key->GetSize());
        {
            // The inner block ends the memory DC before the bitmap is read, because a bitmap must
            // not be converted while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            key->Render(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        // One pixel is enough: five from the left edge at half height, where the face shows beside
        // the label.
        return wxColour(image.GetRed(5, image.GetHeight() / 2), image.GetGreen(5, image.GetHeight() / 2),
                        image.GetBlue(5, image.GetHeight() / 2));
    };
    // Red must lead both green and blue by more than 40. A colour of 200, 150, 150 counts as red,
    // while 200, 160, 150 does not, which also rules out grey.
    auto red = [](const wxColour& c) { return c.Red() > c.Green() + 40 && c.Red() > c.Blue() + 40; };
    frame->SetSize(1280, 900);
    enum State { kLocked, kAway, kBootMode };
    for (const State state : {kLocked, kAway, kBootMode}) {
        SCOPED_TRACE(state == kLocked ? "locked" : state == kAway ? "away" : "in boot mode");
        CDeviceNode* node = Unit(3 + int(state), 72);
        // The lock is set before the frame exists, whereas the other two states strike a frame
        // that is already open. Both ways have to end in the same look.
        if (state == kLocked) node->SetEditable(false);
        // Since the recorded point lies 53 below the frame's top, the frames start at 10, 250 and
        // 490 and do not cover each other.
        node->SetPanelPosition(10, 10 + 240 * int(state) + 53);  // all three whole in the picture
        Data(node).inputs[0].level.mute.value = 1;
        ASSERT_TRUE(node->CreateControlFrame());
        if (state == kAway) node->ShowDisconnected();
        if (state == kBootMode) node->EnterBootMode();
        node->RefreshControlFrame();
        Pump();
        AmplifierCtrlPanel* panel = PanelOf(node);
        zwxButton* muted = panel->MuteButton(0);
        zwxButton* open = panel->MuteButton(1);
        ASSERT_TRUE(muted && open);
        EXPECT_TRUE(muted->GetValue());
        EXPECT_FALSE(open->GetValue());
        // The three states may block input at different levels, the button's own flag, the button
        // window or the panel. It is enough that one of them is off.
        EXPECT_FALSE(muted->IsButtonEnabled() && muted->IsEnabled() && panel->IsEnabled()) << "the frame takes input";
        const wxColour shut = face(muted), unmuted = face(open);
        EXPECT_TRUE(red(shut)) << shut.GetAsString(wxC2S_CSS_SYNTAX);
        EXPECT_FALSE(red(unmuted)) << unmuted.GetAsString(wxC2S_CSS_SYNTAX);
    }
    SaveShot(frame->GetDesktop(), "amplifier_dark_frames_muted.png");
}

TEST_F(AmplifierWindowTest, RecallOpensItsWindowAndALostDeviceClosesItBeforeDisabling) {
    CDeviceNode* node = Unit(3, 72);
    CKabdspDeviceData& d = Data(node);
    d.presets.Entry(4)->SetNameBytes(reinterpret_cast<const uint8_t*>("NIGHT       "));
    d.presets.Entry(4)->protection = 2;
    ASSERT_TRUE(node->CreateControlFrame());
    AmplifierCtrlPanel* panel = PanelOf(node);
    ASSERT_TRUE(panel->RecallButton()->IsButtonEnabled());
    Click(panel, panel->Traits().recallId);
    Click(panel, panel->Traits().recallId);
    // Each click opens another recall window; a second one does not replace the first.
    ASSERT_EQ(panel->Recall()->OpenWindows().size(), 2u);
    auto* recall = dynamic_cast<RecallPresetDialog*>(wxWindow::FindWindowById(kabcore::kRecallWindowId));
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->GetTitle(), "Recall Preset");
    EXPECT_GE(recall->List()->GetSize().x, 280);

    // A confirmed recall loads the location and the frame shows it.
    recall->List()->SetSelection(presetcore::RowOfLocation(recall->Rows(), 4));
    // The confirmation question is answered from this queue, so the yes has to be there before
    // RecallSelected runs.
    services.answers.push_back(true);
    writes().clear();
    recall->RecallSelected(false);
    ASSERT_EQ(writes().size(), 1u);
    // Tests for a prefix only: unit 3 and location 4 are fixed, and the rest of the recorded call
    // is left open.
    EXPECT_EQ(writes()[0].rfind("RecallPreset 3 4 ", 0), 0u) << writes()[0];
    EXPECT_EQ(panel->PresetText()->GetLabel(), d.GetPresetStatusText());
    // Locations count from zero in the data and from one on the frame, so location 4 is shown as
    // 5, set to a width of two.
    EXPECT_EQ(d.GetPresetStatusText().Left(2), " 5");

    // The device leaves: a recall window goes and the panel is disabled.
    node->ShowDisconnected();
    Pump();
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(panel->Recall()->OpenWindows().size(), 1u) << "the first window found is closed";
    // The panel is enabled again on reconnection, and register 9 is written once more, just as on
    // opening the frame.
    node->OnConnected();
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_EQ(writes().back(), "WriteControlRegister 3 9 1");
}

TEST_F(AmplifierWindowTest, RoutingPicturePaintsLinesDotsAndPlus) {
    CDeviceNode* node = Unit(3, 72);
    // One pair parallel and one bridged, so that both kinds of picture can be painted and compared
    // on the same frame.
    Data(node).SetPairMode(0, 1);
    Data(node).SetPairMode(1, 2);
    ASSERT_TRUE(node->CreateControlFrame());
    Kab77x0DisplayRouting* parallel = PanelOf(node)->Routing(0);
    Kab77x0DisplayRouting* bridge = PanelOf(node)->Routing(1);
    EXPECT_EQ(bridge->pair, 1);
    const wxImage p = Painted(parallel);
    const wxImage b = Painted(bridge);
    const wxColour dot(200, 200, 255);
    const wxColour bg = parallel->GetBackgroundColour();
    // Two dots and a point on the line are probed in the parallel picture: input side at the upper
    // left, output side at the lower right.
    EXPECT_EQ(Pixel(p, 6, 12), dot);
    EXPECT_EQ(Pixel(p, 42, 36), dot);
    EXPECT_EQ(Pixel(p, 12, 12), parallel->GetForegroundColour());
    EXPECT_EQ(Pixel(b, 42, 36), bg) << "bridge leaves the lower right empty";
    EXPECT_EQ(Pixel(b, 42, 12), dot);
    // A resize alone keeps the picture.
    const kabcore::Point centre = parallel->Picture().centre;
    // The drawing is worked out for the mode, not for the window size: doubling the size from 50
    // to 100 must not move its centre.
    parallel->SetSize(100, 100);
    EXPECT_EQ(parallel->Picture().centre, centre);
}

TEST_F(AmplifierWindowTest, ResetDialogIsRegisteredForEveryAmplifier) {
    for (int type : {70, 71, 72}) {
        CDeviceNode* node = Unit(type - 60, type);
        const FrameKind kind = type == 70 ? FrameKind::Kab7710 : FrameKind::Kab7730;
        // The dialogs are never shown, so the unique_ptr owns each one and deletes it at the end
        // of its round.
        std::unique_ptr<wxDialog> reset(BuildResetDialog(kind, frame, *node));
        EXPECT_NE(dynamic_cast<KabResetPanel*>(reset.get()), nullptr) << type;
        std::unique_ptr<wxDialog> props(BuildPropertiesDialog(kind, frame, *node));
        EXPECT_EQ(props->GetId(), type == 70 ? 10579 : 10528);
        EXPECT_EQ(props->GetTitle(), "Setup Properties ");
    }
}

// ---- the properties dialog

TEST_F(AmplifierWindowTest, BridgeConfirmedWritesInOrderAndHidesTheGanging) {
    CDeviceNode* node = Unit(3, 70);
    ASSERT_TRUE(node->CreateControlFrame());
    Kab7710ModifyDevicePropertiesDialog dialog(frame, *node);
    EXPECT_EQ(dialog.Notebook()->GetPageText(0), "Configuration");
    EXPECT_EQ(dialog.Notebook()->GetPageText(1), "General Properties");
    EXPECT_EQ(dialog.ModeChoice(0)->GetString(2), "BRIDGE   ");
    writes().clear();
    // Choose runs the handler and its question before it returns, so the answer is queued first.
    services.answers.push_back(true);
    Choose(dialog.ModeChoice(0), 2);
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], "This option will change many datas on channels.\n\nDo you CONFIRM to proceed?");
    // The order matters to the device: mode 2 goes to register 14 first, then both gangings are
    // set through 15 and 16, and only afterwards are preset and configuration read back.
    EXPECT_EQ(writes(), (Calls{"WriteParameter 3 2 14 2 1 1", "WriteParameter 3 2 15 1 1 1",
                               "WriteParameter 3 2 16 1 1 1", "ReadPreset 3 1396", "ReadConfig 3 40"}));
    EXPECT_EQ(Data(node).inputs[1].routing.source.value, 2);
    // Bridging ticks both gangings and hides their boxes, so the user cannot separate two channels
    // that now work as one.
    EXPECT_TRUE(dialog.InputGang(0)->GetValue());
    EXPECT_TRUE(dialog.OutputGang(0)->GetValue());
    EXPECT_FALSE(dialog.InputGang(0)->IsShown());
    EXPECT_FALSE(dialog.OutputGang(0)->IsShown());
    EXPECT_EQ(PanelOf(node)->ModeText(0)->GetLabel(), "BRI");
}

TEST_F(AmplifierWindowTest, AnsweringNoWritesNothingAndShowsTheStoredMode) {
    CDeviceNode* node = Unit(3, 72);
    Data(node).SetPairGang(1, 1, 1);
    ASSERT_TRUE(node->CreateControlFrame());
    Kab7730ModifyDevicePropertiesDialog dialog(frame, *node);
    writes().clear();
    Choose(dialog.ModeChoice(1), 1);   // No: the fake's default answer
    EXPECT_TRUE(writes().empty());
    // The box already showed the refused mode, so the dialog has to put it back to the stored one,
    // stereo.
    EXPECT_EQ(dialog.ModeChoice(1)->GetSelection(), 0);
    // Unticking the output ganging of pair 3-4 with Yes: register 19 := 0, nothing copied.
    Data(node).outputs[2].level.gain.value = 12;
    // This yes belongs to the question asked when the ganging is taken off.
    services.answers.push_back(true);
    Tick(dialog.OutputGang(1), false);
    ASSERT_FALSE(writes().empty());
    EXPECT_EQ(writes()[0], "WriteParameter 3 2 19 0 1 1");
    // The gain of 12 was given to output 3 alone. Had releasing the ganging copied the pair's
    // values, output 4 would hold it now.
    EXPECT_NE(Data(node).outputs[3].level.gain.value, 12);
    EXPECT_FALSE(dialog.OutputGang(1)->GetValue());
}

TEST_F(AmplifierWindowTest, StoredValuesWithoutAnItemSelectNothingAndWriteNothing) {
    CDeviceNode* node = Unit(3, 70);
    Data(node).SetPairMode(0, 9);
    Data(node).config.SetValue(CKabdspconfig::kGroup, 45);
    // Cleared before the dialog is built, so that a write made while it fills its boxes would be
    // seen.
    writes().clear();
    Kab7710ModifyDevicePropertiesDialog dialog(frame, *node);
    EXPECT_EQ(dialog.ModeChoice(0)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.GroupChoice()->GetSelection(), wxNOT_FOUND);
    // The list holds "Not Assigned Group" and 32 groups, so the stored 45 has no item to select.
    EXPECT_EQ(dialog.GroupChoice()->GetCount(), 33u);
    EXPECT_TRUE(writes().empty());
    // Opening the dialog must leave the unknown mode as it is, not replace it with one the box can
    // show.
    EXPECT_EQ(Data(node).GetPairMode(0), 9);
}

TEST_F(AmplifierWindowTest, NameAndGroupGoStraightToTheDevice) {
    CDeviceNode* node = Unit(3, 72);
    Kab7730ModifyDevicePropertiesDialog dialog(frame, *node);
    writes().clear();
    // Enter sends even without a change.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, dialog.NameField()->GetId());
    dialog.NameField()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(writes(), (Calls{"SendDeviceName 3"}));
    dialog.NameField()->ChangeValue("Amp");
    // ChangeValue sets the text without an event and leaves the field unmodified. MarkDirty makes
    // it count as edited, as typing would.
    dialog.NameField()->MarkDirty();
    dialog.NameField()->GetEventHandler()->ProcessEvent(enter);
    // Here the field shows the name filled up to twelve characters, so "Amp" is followed by nine
    // blanks.
    EXPECT_EQ(dialog.NameField()->GetValue(), "Amp         ");
    writes().clear();
    Choose(dialog.GroupChoice(), 0);
    EXPECT_EQ(writes(), (Calls{"WriteParameter 3 1 26 0 1 1"}));
    EXPECT_EQ(dialog.GroupChoice()->GetString(0), "Not Assigned Group");
}

TEST_F(AmplifierWindowTest, AccessByPresetKindAndBootMode) {
    CDeviceNode* node = Unit(3, 72);
    Data(node).SetPresetType(0);
    {
        // The inner block destroys this dialog before preset type and boot mode change, so each
        // dialog is judged in the state it was built in.
        Kab7730ModifyDevicePropertiesDialog dialog(frame, *node);
        EXPECT_FALSE(dialog.ModeChoice(0)->IsEnabled());
        EXPECT_FALSE(dialog.InputGang(1)->IsEnabled());
        EXPECT_TRUE(dialog.NameField()->IsEnabled());
        EXPECT_TRUE(dialog.GroupChoice()->IsEnabled());
    }
    Data(node).SetPresetType(3);
    node->SetBootMode(true);
    Kab7730ModifyDevicePropertiesDialog dialog(frame, *node);
    // Boot mode alone does not grey the pair mode; it takes away the name and the group, the
    // reverse of the preset type 0 case above.
    EXPECT_TRUE(dialog.ModeChoice(0)->IsEnabled());
    EXPECT_FALSE(dialog.NameField()->IsEnabled());
    EXPECT_FALSE(dialog.GroupChoice()->IsEnabled());
}

TEST_F(AmplifierWindowTest, Pictures) {
    frame->SetSize(1280, 900);
    CDeviceNode* two = Unit(3, 70, "Front");
    CDeviceNode* four = Unit(4, 72, "Sides");
    Data(two).SetPairMode(0, 2);
    Data(two).SetPairGang(0, 0, 1);
    Data(two).SetPairGang(0, 1, 1);
    Data(two).inputs[0].level.mute.value = 1;
    Data(four).SetPairMode(0, 1);
    Data(four).SetPairMode(1, 2);
    Data(four).outputs[1].level.mute.value = 1;
    two->SetGroup(2);
    two->SetPanelPosition(10, 10 + 53);
    // With the 53 taken off, the second frame starts at y 200, below the first at 10, so both are
    // whole in the picture.
    four->SetPanelPosition(10, 200 + 53);
    ASSERT_TRUE(two->CreateControlFrame());
    ASSERT_TRUE(four->CreateControlFrame());
    const uint32_t word = 1u << 0 | 1u << 2 | 1u << 3 | 1u << 4;
    const uint32_t state = 1u << 16;
    for (CDeviceNode* n : {two, four}) {
        n->ApplyControlData(&word, 1);
        n->ApplyStateData(&state, 1);
    }
    Pump();
    // Every text fits inside its frame.
    for (CDeviceNode* n : {two, four}) {
        // Screen coordinates put the texts and the content area on one scale, whichever window is
        // the parent of each text.
        const wxRect inside = FrameOf(n)->GetContent()->GetScreenRect();
        for (wxStaticText* t : {PanelOf(n)->NameText(), PanelOf(n)->PresetText(), PanelOf(n)->ModeText(0)})
            EXPECT_TRUE(inside.Contains(t->GetScreenRect())) << n->GetId() << " " << t->GetLabel();
    }
    // Each routing picture lies clear inside its pair's rounded frame, bridged or not.
    for (CDeviceNode* n : {two, four})
        for (int p = 0; p < PanelOf(n)->Traits().pairs; ++p) {
            // Deflate takes 3 pixels off each side, so a picture that only touches the rounded
            // line fails as well.
            const wxRect frameLine = PanelOf(n)->FrameOfArea(p).Deflate(3);
            const wxRect picture = PanelOf(n)->Routing(p)->GetRect();
            EXPECT_TRUE(frameLine.Contains(picture)) << n->GetId() << " pair " << p << ": picture " << picture.y << ".."
                                                     << picture.GetBottom() << ", frame " << frameLine.y << ".."
                                                     << frameLine.GetBottom();
        }
    SaveShot(frame->GetDesktop(), "amplifier_frames.png");
}

}  // namespace
