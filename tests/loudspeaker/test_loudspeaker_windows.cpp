// SPDX-License-Identifier: MIT
// The loudspeaker windows in a main frame under the virtual display, with the recording send
// path and services: which frame each type opens and where, the panel's lines, LEDs, MUTE and
// Edit, the properties dialog, the memory-reset and load-data prompts; pictures of them.
#include "tests/support/cut_texts.h"
#include <functional>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/ctrl_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "loudspeaker/properties_dialog.h"
#include "model/families/vorndata.h"
#include "presets/reset_dialogs.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using namespace kframe;

namespace {

// Answers every modal dialog in place of the user; the dialog is never shown.
class ModalDriver : public wxModalDialogHook {
public:
    // Left empty, every dialog is cancelled. A test sets it to inspect or operate the dialog and
    // to choose the code that ShowModal returns.
    std::function<int(wxDialog*)> answer;
    std::vector<wxString> titles;
    // Registration holds for every modal dialog of the program, so it lasts exactly as long as
    // this object. A hook left registered would be called after its fixture is gone.
    ModalDriver() { Register(); }
    ~ModalDriver() override { Unregister(); }

protected:
    // Any code but wxID_NONE makes ShowModal return it at once without a modal loop. The title is
    // noted before the answer runs, so the list also counts dialogs that are cancelled by default.
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        return answer ? answer(dialog) : wxID_CANCEL;
    }
    // Required by the base class, but wxWidgets does not get here when Enter has already supplied
    // the answer.
    void Exit(wxDialog*) override {}
};

// Builds units through the main frame, reads their state from the panel and checks what would be
// sent in the recorded list of writes. That list grows until it is cleared, so tests clear it
// before each step they examine.
class SpeakerWindowTest : public FamilyWindowTest {
protected:
    ModalDriver modal;

    void RegisterWindows() override {
        RegisterLoudspeakerWindows();
        RegisterPresetDialogs();
    }

    // A connected unit as it answers after discovery: unlocked, named, with a preset.
    CDeviceNode* Unit(int id, int type, const wxString& name = "Stage Left") {
        CDeviceNode* node = frame->AddDeviceNode(id, true, false, false, type);
        // Some types have no loudspeaker data. For those the setup is skipped and a bare node is
        // returned, which the tests of disabled controls use.
        if (CVornDeviceData* data = lscore::SpeakerData(*node)) {
            data->SetAccessLevel(3);
            data->config.name.SetName(name);
            data->SetPresetName("Concert");
            // Together with the name set above, preset 1 gives the panel line " 1-U -Concert".
            data->config.SetValue(CVornconfig::kUserPreset, 1);
        }
        return node;
    }
    static LoudspeakerFrame* FrameOf(CDeviceNode* node) { return dynamic_cast<LoudspeakerFrame*>(node->GetControlFrame()); }
    static LoudspeakerCtrlPanel* PanelOf(CDeviceNode* node) { return FrameOf(node)->GetPanel(); }
    // Plays the part of a heartbeat. The status byte sits in bits 16 to 23 of the first state
    // word, so 0x21 is passed as 0x210000.
    static void Status(CDeviceNode* node, uint8_t byte) {
        const uint32_t word = uint32_t(byte) << 16;
        node->ApplyStateData(&word, 1);
    }
    static void Click(wxWindow* panel, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        panel->GetEventHandler()->ProcessEvent(e);
    }
    // The LEDs' states in panel order. The node's frame must be open, since the panel is used
    // without a check.
    std::vector<int> LitLeds(CDeviceNode* node) {
        std::vector<int> lit;
        for (zwxLed* led : PanelOf(node)->Leds()) lit.push_back(led->GetState());
        return lit;
    }
};

// Satellite and subwoofer types of both families are mixed in the table, including types from the
// far end of a range such as 5 and 43, so the choice of frame is tried on more than the first
// type.
TEST_F(SpeakerWindowTest, EachTypeOpensItsFamilyFrameTitledWithIdAndModel) {
    struct Case {
        int type;
        FrameKind kind;
        bool (*isKind)(DeviceChildFrame*);
    } cases[] = {
        {0, FrameKind::VornSat, [](DeviceChildFrame* f) { return dynamic_cast<VornSatFrame*>(f) != nullptr; }},
        {5, FrameKind::VornSat, [](DeviceChildFrame* f) { return dynamic_cast<VornSatFrame*>(f) != nullptr; }},
        {6, FrameKind::VornSub, [](DeviceChildFrame* f) { return dynamic_cast<VornSubFrame*>(f) != nullptr; }},
        {32, FrameKind::MerixSat, [](DeviceChildFrame* f) { return dynamic_cast<MerixSatFrame*>(f) != nullptr; }},
        {40, FrameKind::MerixSat, [](DeviceChildFrame* f) { return dynamic_cast<MerixSatFrame*>(f) != nullptr; }},
        {33, FrameKind::MerixSub, [](DeviceChildFrame* f) { return dynamic_cast<MerixSubFrame*>(f) != nullptr; }},
        {43, FrameKind::MerixSub, [](DeviceChildFrame* f) { return dynamic_cast<MerixSubFrame*>(f) != nullptr; }},
    };
    int id = 1;
    for (const Case& c : cases) {
        // Each case takes the next id, so all the frames stay open side by side and node 1, a Vorn
        // satellite of type 0, can be measured after the loop.
        CDeviceNode* node = Unit(id++, c.type);
        ASSERT_TRUE(node->CreateControlFrame()) << c.type;
        auto* f = dynamic_cast<DeviceChildFrame*>(node->GetControlFrame());
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(c.isKind(f)) << c.type;
        EXPECT_EQ(f->GetTitle(), node->GetIdText() + ":" + node->GetTypeName());
        // Addresses are compared, not contents: the panel must refer to the shared traits object
        // of its kind and not to a copy.
        EXPECT_EQ(&FrameOf(node)->GetPanel()->Traits(), lscore::TraitsOf(c.kind));
        EXPECT_TRUE(node->GetFrameOpenFlag());
        EXPECT_TRUE(FrameOf(node)->GetIcon().IsOk());
        // Nothing the panel shows is cut: the frame is as wide and tall as its panel needs.
        const wxSize need = FrameOf(node)->GetPanel()->GetBestSize();
        // The 4 leaves room around the panel inside the frame's content, on top of the size the
        // panel asks for.
        EXPECT_GE(f->GetContent()->GetSize().x, need.x + 4) << c.type;
        EXPECT_GE(f->GetContent()->GetSize().y, need.y + 4) << c.type;
    }
    EXPECT_EQ(frame->Devices().FindNode(1)->GetControlFrame() != nullptr, true);
    // The satellite panel keeps its 180 x 310 (the frame's 185 leaves it a pixel more).
    const wxSize satellite = PanelOf(frame->Devices().FindNode(1))->GetSize();
    EXPECT_EQ(satellite.y, 310);
    EXPECT_TRUE(satellite.x == 180 || satellite.x == 181) << satellite.x;
}

TEST_F(SpeakerWindowTest, FrameReopensExactlyWhereItWasClosed) {
    CDeviceNode* node = Unit(3, 4);
    ASSERT_TRUE(node->CreateControlFrame());
    LoudspeakerFrame* f = FrameOf(node);
    const wxPoint placed = f->GetPosition();
    // Opened where the desktop put it, the node holds that place in the stored convention.
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), placed + wxPoint(0, 53));
    // Moving the frame updates the node at once: the frame's 170 is stored as 170 + 53 = 223.
    f->Move(240, 170);
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(240, 223));
    // Repeated, because an offset wrongly added or left out on closing or opening would shift the
    // frame by 53 each round. A single round could miss a drift that cancels itself.
    for (int round = 0; round < 3; ++round) {
        FrameOf(node)->Close(false);
        // Lets the closed frame be really destroyed before another is created. The pointer taken
        // before the loop is dead from here on, so the frame is fetched anew from the node.
        Pump();
        ASSERT_FALSE(node->GetFrameOpenFlag());
        ASSERT_TRUE(node->CreateControlFrame());
        EXPECT_EQ(FrameOf(node)->GetPosition(), wxPoint(240, 170)) << round;
        EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(240, 223)) << round;
    }
}

TEST_F(SpeakerWindowTest, PanelShowsTheUnitAndFollowsItsReports) {
    CDeviceNode* node = Unit(3, 4);
    node->SetGroup(0);
    ASSERT_TRUE(node->CreateControlFrame());
    LoudspeakerCtrlPanel* panel = PanelOf(node);
    // Names fill twelve characters: "Stage Left" has ten and gets two spaces.
    EXPECT_EQ(panel->NameText()->GetLabel(), "Stage Left  ");
    EXPECT_EQ(panel->GroupText()->GetLabel(), "No Group");
    EXPECT_EQ(panel->PresetText()->GetLabel(), " 1-U -Concert");
    EXPECT_EQ(panel->MuteButton()->GetButtonLabel(), "MUTE");
    EXPECT_TRUE(panel->MuteButton()->IsButtonEnabled());
    EXPECT_EQ(panel->EditButton()->GetButtonLabel(), "Edit");

    Status(node, 0x21);   // signal and limit high
    // 0x21 has bits 0 and 5 set: bit 0 lights the first LED and bit 5 the fourth, so the panel's
    // order is not the order of the bits.
    EXPECT_EQ(LitLeds(node), (std::vector<int>{1, 0, 0, 1, 0, 0}));

    // The edit dialog's mute tag reaches the button only; a group change refreshes the lines.
    lscore::SpeakerData(*node)->inputs[0].level.mute.value = 1;
    // Changing the data alone does not touch the panel; it follows when a refresh names what
    // changed.
    node->RefreshFrameTag("INLEVEL");
    EXPECT_TRUE(panel->MuteButton()->GetValue());
    node->SetGroup(4);
    // After the unit's id come the high and low byte of the page and the register: 0, 1, 26 means
    // page 1, register 26, where the group is kept. The mute on page 0x100, register 2 would be 1,
    // 0, 2.
    node->RefreshRegister(3, 0, 1, 26);
    EXPECT_EQ(panel->GroupText()->GetLabel(), "Group 4");

    // Locking changes both keys: Edit turns into Lock and remains the way to learn of the lock,
    // while MUTE is disabled.
    node->SetEditable(false);
    EXPECT_EQ(panel->EditButton()->GetButtonLabel(), "Lock");
    EXPECT_FALSE(panel->MuteButton()->IsButtonEnabled());

    // Losing the connection disables the panel but leaves the frame open, so the same panel is
    // usable again on reconnection.
    node->ShowDisconnected();
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_TRUE(node->GetFrameOpenFlag());
    node->OnConnected();
    EXPECT_TRUE(panel->IsEnabled());
}

TEST_F(SpeakerWindowTest, MuteWritesTheInputsOfAnEditableUnitAndLockAsksForTheEditDialog) {
    CDeviceNode* sat = Unit(3, 4);
    CDeviceNode* sub = Unit(7, 7);
    ASSERT_TRUE(sat->CreateControlFrame());
    ASSERT_TRUE(sub->CreateControlFrame());
    Click(PanelOf(sat), LoudspeakerCtrlPanel::ID_MUTE);
    // The text names the unit, the page in decimal (256 is 0x100), the register and then the
    // value, here 1 for muted.
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 256 2 1 1 1"}));
    EXPECT_TRUE(PanelOf(sat)->MuteButton()->GetValue());
    writes().clear();
    Click(PanelOf(sub), LoudspeakerCtrlPanel::ID_MUTE);
    // Its two inputs share the register: one write.
    EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 7 256 2 1 1 1"}));
    writes().clear();
    // The same key again takes the mute back, so the button's state is toggled by each click.
    Click(PanelOf(sub), LoudspeakerCtrlPanel::ID_MUTE);
    EXPECT_FALSE(PanelOf(sub)->MuteButton()->GetValue());

    writes().clear();
    sat->SetEditable(false);
    // The event is sent past the disabled button directly to the panel, so this shows that the
    // handler itself refuses a locked unit.
    Click(PanelOf(sat), LoudspeakerCtrlPanel::ID_MUTE);
    EXPECT_TRUE(writes().empty());
    // The edit command is answered for the active frame, and the subwoofer's was created last.
    FrameOf(sat)->MakeActive();
    Click(PanelOf(sat), LoudspeakerCtrlPanel::ID_EDIT);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, "Device Locked!");
    EXPECT_EQ(services.messages.back().caption, "Device Properties interface");
}

// The MUTE key shows its inputs' mute on its way to the unit until the write ended.
TEST_F(SpeakerWindowTest, MuteShowsItsWriteOnItsWay) {
    CDeviceNode* sat = Unit(3, 4);
    ASSERT_TRUE(sat->CreateControlFrame());
    zwxCheckButton* mute = PanelOf(sat)->MuteButton();
    // The key follows its own register only: one still on its way for register 3 of the same page
    // must not mark it.
    sat->BeginRegisterWrite(1, 0, 3);   // another register of input 1
    EXPECT_FALSE(mute->IsUnconfirmed());
    Click(PanelOf(sat), LoudspeakerCtrlPanel::ID_MUTE);
    // The recording send path queues nothing, so the start and end of the write are reported to
    // the node by hand.
    sat->BeginRegisterWrite(1, 0, 2);   // as the register controller queues the write sent
    EXPECT_TRUE(mute->IsUnconfirmed());
    // The new state is shown straight away together with the mark; the end of the write removes
    // only the mark.
    EXPECT_TRUE(mute->GetValue());
    sat->EndRegisterWrite(1, 0, 2);
    EXPECT_FALSE(mute->IsUnconfirmed());
    EXPECT_TRUE(mute->GetValue());
}

TEST_F(SpeakerWindowTest, VirtualBootAndDatalessUnitsKeepTheirControlsQuiet) {
    CDeviceNode* virt = frame->AddVirtualDevice(1);
    ASSERT_TRUE(virt->CreateControlFrame());
    // Every status bit is set, and still no LED of a virtual unit may light.
    Status(virt, 0xFF);
    EXPECT_EQ(LitLeds(virt), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PanelOf(virt)->MuteButton()->GetButtonLabel(), "virtual");
    EXPECT_FALSE(PanelOf(virt)->MuteButton()->IsButtonEnabled());
    EXPECT_FALSE(PanelOf(virt)->NameText()->GetLabel().empty());

    // A unit in its boot loader opens the frame of its type, but with name and preset lines empty.
    CDeviceNode* boot = frame->AddDeviceNode(9, true, false, true, 33);
    ASSERT_TRUE(boot->CreateControlFrame());
    EXPECT_TRUE(PanelOf(boot)->NameText()->GetLabel().empty());
    EXPECT_TRUE(PanelOf(boot)->PresetText()->GetLabel().empty());
    EXPECT_FALSE(PanelOf(boot)->MuteButton()->IsButtonEnabled());

    // Type 56 opens a frame although it cannot be operated, so both keys must be disabled.
    CDeviceNode* bare = Unit(10, 56);
    ASSERT_TRUE(bare->CreateControlFrame());
    EXPECT_FALSE(PanelOf(bare)->MuteButton()->IsButtonEnabled());
    EXPECT_FALSE(PanelOf(bare)->EditButton()->IsButtonEnabled());
    // Neither the properties nor the reset command opens anything for it.
    FrameOf(bare)->MakeActive();
    frame->ModifyDeviceSetup(*bare);
    wxCommandEvent key(wxEVT_MENU, MainFrame::ID_HOTKEY_RESET);
    // The handler is called directly, since no real key press is involved. It has to find for
    // itself that the active unit cannot be reset.
    frame->OnResetHotKey(key);
    EXPECT_TRUE(modal.titles.empty());
    EXPECT_TRUE(writes().empty());

    CDeviceNode* merix40 = Unit(11, 40);
    ASSERT_TRUE(merix40->CreateControlFrame());
    int shown = 0;
    // Hidden LEDs remain in the panel's list, so the shown ones are counted by adding up the true
    // values.
    for (zwxLed* led : PanelOf(merix40)->Leds()) shown += led->IsShown();
    EXPECT_EQ(shown, 4);
}

TEST_F(SpeakerWindowTest, EditOpensTheUnitsDialogModallyAndTypesWithoutDataNone) {
    // The fixture registers only frames and preset dialogs; without this call no type would have
    // an edit dialog to open.
    RegisterLoudspeakerEditDialogs();
    struct Case {
        int type;
        const char* className;  // none: no dialog
    } cases[] = {{3, "VornSatEditDialog"}, {7, "VornSubEditDialog"}, {32, "MerixSatEditDialog"},
                 {33, "MerixSubEditDialog"}, {43, nullptr}, {56, nullptr}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDeviceNode* node = Unit(id++, c.type);
        ASSERT_TRUE(node->CreateControlFrame());
        FrameOf(node)->MakeActive();
        wxString seen;
        modal.titles.clear();
        modal.answer = [&](wxDialog* d) {
            // The class name comes from the dialog's run-time class information, so the four
            // classes can be told apart without their headers' full types.
            seen = d->GetClassInfo()->GetClassName();
            // The node's notifications reach the open dialog while it runs.
            EXPECT_EQ(node->GetOpenEditDialog(), dynamic_cast<INodeEditDialog*>(d));
            EXPECT_EQ(d->GetTitle(), wxString(node->GetTitle(wxString())).Trim());
            return wxID_OK;
        };
        // Types 43 and 56 have Edit disabled; the main frame's command refuses them as well.
        Click(PanelOf(node), LoudspeakerCtrlPanel::ID_EDIT);
        // The second way to the same dialog. A type that has one therefore produces two titles,
        // one from the button and one from this command; a type without one produces none.
        frame->EditDeviceProperties();
        Pump();
        if (c.className) {
            EXPECT_EQ(seen, c.className);
            EXPECT_EQ(modal.titles.size(), 2u);
        } else {
            EXPECT_TRUE(modal.titles.empty());
        }
        // The main frame must forget the dialog once it has ended, or later notifications would go
        // to a window that no longer exists.
        EXPECT_EQ(frame->OpenEditDialog(), nullptr);
    }
}

TEST_F(SpeakerWindowTest, PropertiesDialogRenamesRegroupsAndIdentifies) {
    CDeviceNode* node = Unit(3, 4);
    CGroupArray& groups = settings.groups;
    groups.SetName(5, "Delays");
    node->SetGroup(5);
    ASSERT_TRUE(node->CreateControlFrame());
    // All the checks sit inside the hook. This flag shows that they ran, since without a dialog
    // they would be skipped in silence.
    bool checked = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<VornModifyDevicePropertiesDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return wxID_CANCEL;
        EXPECT_EQ(dialog->GetId(), 10121);
        auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(10122));
        EXPECT_TRUE(book && book->GetPageText(0) == "General Properties");
        wxTextCtrl* name = dialog->NameField();
        EXPECT_EQ(name->GetId(), 10124);
        EXPECT_EQ(name->GetValue(), "Stage Left  ");
        wxComboBox* group = dialog->GroupChoice();
        // The entry for no group plus 32 groups, so an entry's index is also its group number.
        EXPECT_EQ(group->GetCount(), 33u);
        EXPECT_EQ(group->GetString(0), "Not Assigned Group");
        EXPECT_EQ(group->GetStringSelection(), "Group 5: Delays");

        // Leaving the field untouched sends nothing; Enter always sends.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, 10124);
        name->GetEventHandler()->ProcessEvent(leave);
        EXPECT_TRUE(writes().empty());
        wxCommandEvent enter(wxEVT_TEXT_ENTER, 10124);
        name->GetEventHandler()->ProcessEvent(enter);
        EXPECT_EQ(writes(), (std::vector<std::string>{"SendDeviceName 3"}));
        name->SetValue("Sub");
        // SetValue clears the modified mark, and leaving the field sends only when it is set.
        name->MarkDirty();
        name->GetEventHandler()->ProcessEvent(leave);
        // The dialog puts the padded name back into its own field: "Sub" and nine spaces, the same
        // twelve characters the panel shows.
        EXPECT_EQ(name->GetValue(), "Sub         ");
        EXPECT_EQ(PanelOf(node)->NameText()->GetLabel(), "Sub         ");

        writes().clear();
        group->SetSelection(2);
        wxCommandEvent pick(wxEVT_COMBOBOX, 10189);
        // The handler is given the index through the event, as a real choice would give it. Index
        // 2 becomes the value 2 in register 26 of page 1.
        pick.SetInt(2);
        group->GetEventHandler()->ProcessEvent(pick);
        EXPECT_EQ(writes(), (std::vector<std::string>{"WriteParameter 3 1 26 2 1 1"}));
        EXPECT_EQ(PanelOf(node)->GroupText()->GetLabel(), "Group 2");

        writes().clear();
        wxCommandEvent identify(wxEVT_BUTTON, 10592);
        dialog->FindWindow(10592)->GetEventHandler()->ProcessEvent(identify);
        EXPECT_EQ(writes(), (std::vector<std::string>{"Identify 3"}));
        EXPECT_NE(dialog->FindWindow(wxID_CLOSE), nullptr);
        checked = true;
        return wxID_CANCEL;
    };
    frame->ModifyDeviceSetup(*node);
    EXPECT_TRUE(checked);
    EXPECT_EQ(modal.titles, (std::vector<wxString>{"Setup Properties "}));
    // Cleared after the run, so the main frame keeps no pointer to a dialog that has ended.
    EXPECT_EQ(frame->m_propertiesDialog, nullptr);
}

TEST_F(SpeakerWindowTest, PropertiesDialogShowsBootAndHiddenControlsAsTheRulesSay) {
    CDeviceNode* boot = frame->AddDeviceNode(9, true, false, true, 1);
    // Full access is granted so that the boot state is the only reason left for the disabled
    // fields.
    lscore::SpeakerData(*boot)->SetAccessLevel(3);
    // Built on the stack and never shown; the state of its controls is settled by the constructor
    // alone. IsShown on a control does not depend on the dialog being visible.
    VornModifyDevicePropertiesDialog d1(frame, boot);
    EXPECT_TRUE(d1.NameField()->IsShown() && d1.GroupChoice()->IsShown());
    EXPECT_FALSE(d1.NameField()->IsEnabled() || d1.GroupChoice()->IsEnabled());

    CDeviceNode* node = Unit(3, 1);
    lscore::SpeakerData(*node)->config.param[CVornconfig::kGroup].global.show = 0;
    // Group 40 lies beyond the 32 in the list, so nothing is selected and no wrong entry is
    // offered in its place.
    lscore::SpeakerData(*node)->config.SetValue(CVornconfig::kGroup, 40);
    VornModifyDevicePropertiesDialog d2(frame, node);
    EXPECT_FALSE(d2.GroupChoice()->IsShown());
    EXPECT_FALSE(d2.GroupLabel()->IsShown());
    EXPECT_EQ(d2.GroupChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(d2.NameField()->IsEnabled());
    // Filling the controls while the dialog is built must not count as a change made by the user.
    EXPECT_TRUE(writes().empty());
}

TEST_F(SpeakerWindowTest, MemoryResetSendsOnlyOnReset) {
    CDeviceNode* node = Unit(3, 33);
    ASSERT_TRUE(node->CreateControlFrame());
    wxCommandEvent key(wxEVT_MENU, MainFrame::ID_HOTKEY_RESET);
    modal.answer = [](wxDialog* d) {
        EXPECT_NE(dynamic_cast<VornResetPanel*>(d), nullptr);
        EXPECT_EQ(d->GetId(), 10379);
        auto* cancel = dynamic_cast<wxButton*>(d->FindWindow(wxID_CANCEL));
        // Cancel is the default button, so pressing Enter without thinking does not erase the
        // presets.
        EXPECT_TRUE(cancel && d->GetDefaultItem() == cancel && cancel->GetLabel() == "Cancel");
        return wxID_CANCEL;
    };
    frame->OnResetHotKey(key);
    EXPECT_TRUE(writes().empty());
    modal.answer = [](wxDialog* d) {
        // The dialog's own RESET button ends the run with OK.
        wxCommandEvent reset(wxEVT_BUTTON, VornResetPanel::ID_RESET);
        // The hook keeps the dialog out of a modal loop, so its button is triggered by hand and
        // the code it left behind is read back as the answer.
        d->GetEventHandler()->ProcessEvent(reset);
        return d->GetReturnCode();
    };
    frame->OnResetHotKey(key);
    EXPECT_EQ(writes(), (std::vector<std::string>{"ResetPresetMemory 3"}));
    EXPECT_EQ(modal.titles, (std::vector<wxString>{"Memory Reset Control", "Memory Reset Control"}));

    writes().clear();
    node->SetEditable(false);
    frame->OnResetHotKey(key);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(services.LastMessage(), "Device Locked!");
    // Still the two titles from before: a locked unit gets a message and the question is not asked
    // at all.
    EXPECT_EQ(modal.titles.size(), 2u);
}

TEST_F(SpeakerWindowTest, LoadPromptAsksBeforeLoading) {
    // Built without being run, so it passes by the modal hook and can be shown and pictured like a
    // plain window.
    wxDialog* prompt = BuildLoadPrompt(frame);
    ASSERT_NE(dynamic_cast<LoadDataFromFile*>(prompt), nullptr);
    EXPECT_EQ(prompt->GetTitle(), "Load Data");
    EXPECT_NE(prompt->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(prompt->FindWindow(wxID_CANCEL), nullptr);
    prompt->Show();
    SaveShot(prompt, "load_data_prompt.png");
    prompt->Destroy();
}

TEST_F(SpeakerWindowTest, Pictures) {
    frame->SetSize(1280, 800);
    CDeviceNode* vsat = Unit(3, 4, "Main Left");
    CDeviceNode* vsub = Unit(7, 7, "Sub Centre");
    CDeviceNode* msat = Unit(32, 32, "Fill Right");
    CDeviceNode* msub = Unit(33, 33, "Sub Right");
    vsat->SetGroup(1);
    msub->SetGroup(2);
    lscore::SpeakerData(*vsub)->SetPresetState(1);
    const wxPoint places[] = {{10, 10}, {210, 10}, {410, 10}, {610, 10}};
    CDeviceNode* nodes[] = {vsat, vsub, msat, msub};
    for (int i = 0; i < 4; ++i) {
        // The place is stored before the frame is created, with the 53 added, so the four frames
        // stand in a row at height 10.
        nodes[i]->SetPanelPosition(places[i].x, places[i].y + 53);
        ASSERT_TRUE(nodes[i]->CreateControlFrame());
    }
    Status(vsat, 0x05);   // signal, clip
    Status(vsub, 0x53);   // signal L and R, limit, RMS
    Status(msat, 0x41);   // signal, RMS
    Status(msub, 0x81);   // signal, over temperature
    lscore::SpeakerData(*vsub)->inputs[0].level.mute.value = 1;
    // The mute was written into the data directly; naming page 0x100, register 2 makes the open
    // panel take it over before the picture.
    vsub->RefreshRegister(7, 1, 0, 2);
    Pump();
    SaveShot(frame->GetDesktop(), "loudspeaker_frames.png");
}

TEST_F(SpeakerWindowTest, DialogPictures) {
    CDeviceNode* node = Unit(3, 4, "Main Left");
    settings.groups.SetName(1, "Stage");
    node->SetGroup(1);
    auto* props = new VornModifyDevicePropertiesDialog(frame, node);
    props->Show();
    // Runs the pending layout and paint events, so the picture shows a finished dialog.
    Pump();
    SaveShot(props, "loudspeaker_properties.png");
    ExpectWhole(props, "loudspeaker_properties.png");
    // Shown without a modal run and not tracked by the fixture, so the test has to destroy it.
    props->Destroy();
}

TEST_F(SpeakerWindowTest, ResetPicture) {
    // The dialog is created directly and not through the reset key, so no unit is needed and
    // nothing can be sent.
    auto* reset = new VornResetPanel(frame);
    reset->Show();
    Pump();
    SaveShot(reset, "memory_reset.png");
    ExpectWhole(reset, "memory_reset.png");
    reset->Destroy();
}

}  // namespace
