// SPDX-License-Identifier: MIT
// The general properties block of processors (types 64, 65) and amplifiers (70, 71) in a shown
// host: each family's ids and rows, the id and status texts and what refreshes them, edits and
// their writes, the rights in and out of the boot loader, the firmware dialog run through the
// host's relay, and pictures of the block on a WM5.1 and a TQ530.
#include "tests/properties/props_fixture.h"

#include <algorithm>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/core/ctrlview.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/node/devicetypes.h"
#include "panels/environment_panel.h"
#include "panels/fwr_update_dialog.h"
#include "processor/core/ctrlview.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels_core/fwr_fixture.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/screenshot.h"

using namespace props;

namespace {

// Builds the general properties block in a real dialog over a fake host and compares what it shows
// with the calls the host logged. A test makes its nodes with Device, then builds the block with
// Panel, or with Hosted when refreshes and firmware reports must travel from the node through the
// page host. It edits controls or device data and reads Writes for the calls and raised for the
// events. Both helpers empty the call log once the block stands, so the log begins with the test's
// own action. Two parameterised suites reuse the fixture, one to run both families through the
// same steps and one to save screen pictures.
wxString U(const char* s) { return wxString::FromUTF8(s); }

class PropertiesPanelTest : public fwrtest::FwrTest {
protected:
    FakePanelEnv env;
    wxDialog* frame = nullptr;
    PageHost pageHost;
    // Owned through pointers, so the references Device hands out stay valid while later devices
    // make the vector grow.
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
    // Change events in the order they arrived, each with its type and the id it carried. They are
    // caught on the dialog, the parent of the blocks.
    std::vector<std::pair<wxEventType, int>> raised;

    void SetUp() override {
        fwrtest::FwrTest::SetUp();
        RegisterProcessorNodeRows();
        RegisterAmplifierNodeRows();
        frame = new wxDialog(nullptr, wxID_ANY, "setup", wxPoint(0, 0), wxSize(700, 500));
        // The two tags become plain event types so that one loop can bind both. The handler copies
        // t, because the loop variable is gone when an event comes.
        for (wxEventType t : {wxEventType(EVT_TQ_GENERAL_PROPERTIES_CHANGED), wxEventType(EVT_KAB_GENERAL_PROPERTIES_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t), [this, t](wxCommandEvent& e) { raised.push_back({t, e.GetId()}); });
    }
    // The order matters. The host lets go of the page host first, then the dialog goes with the
    // blocks in it. Destroy on a dialog only queues the deletion, hence the Pump before the nodes
    // are cleared: the blocks were built over these nodes.
    void TearDown() override {
        host.dialog = nullptr;
        frame->Destroy();
        Pump();
        nodes.clear();
        fwrtest::FwrTest::TearDown();
    }
    // A connected device on an online host, unlocked, its id in the configuration.
    CDeviceNode& Device(int type, bool isVirtual = false) {
        nodes.push_back(std::make_unique<CDeviceNode>(&host, isVirtual, type, 3));
        CDeviceNode& n = *nodes.back();
        n.SetConnected(!isVirtual);
        // Level 3 is the default for a test. One that needs less lowers it before Panel, which
        // passes the level on when it builds the block.
        n.GetData()->SetAccessLevel(3);
        // The id in the data is what the block shows. It can differ from the 3 the node was made
        // with, which refreshes and logged calls go on using.
        n.GetData()->SetId(3);
        return n;
    }
    GeneralPropertiesPanel* Panel(CDeviceNode& n) {
        GeneralPropertiesPanel* p = MakePanel(frame, n, n.GetData()->GetAccessLevel());
        Writes().clear();
        return p;
    }
    // The panel as the Setup page holds it: the node's refreshes and firmware reports reach it.
    GeneralPropertiesPanel* Hosted(CDeviceNode& n) {
        // The page host is filled in completely before the host gets to see it and before the
        // control frame is created. The log is emptied again at the end, so that nothing from
        // opening the frame counts as a write of the test.
        GeneralPropertiesPanel* p = Panel(n);
        pageHost.node = &n;
        pageHost.log = &host.log;
        pageHost.panel = p;
        host.dialog = &pageHost;
        EXPECT_TRUE(n.CreateControlFrame());
        Writes().clear();
        return p;
    }
    std::vector<std::string>& Writes() { return host.updates.log.calls; }
    // Compares whole log lines, so the arguments have to match as well as the call's name.
    int Count(const std::string& call) { return int(std::count(Writes().begin(), Writes().end(), call)); }
    static CKabdspDeviceData& Kab(CDeviceNode& n) { return *kabcore::AmplifierData(n); }
    static CTqDeviceData& Tq(CDeviceNode& n) { return *tqcore::ProcessorData(n); }
};

// ---- processors

TEST_F(PropertiesPanelTest, ProcessorIdsRowsAndIdText) {
    // The blocks of both types stay in the same dialog with the same control ids. Each lookup
    // therefore starts at p, which searches this block and not its neighbour.
    for (int type : {64, 65}) {
        GeneralPropertiesPanel* p = Panel(Device(type));
        EXPECT_EQ(p->FindWindow(10168), p->NameField());
        EXPECT_EQ(p->FindWindow(10169), p->GroupChoice());
        EXPECT_EQ(p->FindWindow(10170), p->ZoneChoice());
        EXPECT_EQ(p->FindWindow(10171), p->FirmwareButton());
        EXPECT_EQ(p->FindWindow(10369), p->IdentifyButton());
        EXPECT_EQ(p->FindWindow(10174), p->Environment()->TemperatureField());
        ASSERT_NE(p->TrimChoice(), nullptr);
        EXPECT_EQ(p->FindWindow(10172), p->TrimChoice());
        // Standard templates, advanced mode off: group and trim only on the TQ530.
        EXPECT_EQ(p->GroupChoice()->IsShown(), type == 65) << type;
        EXPECT_EQ(p->GroupLabel()->IsShown(), type == 65) << type;
        EXPECT_EQ(p->TrimChoice()->IsShown(), type == 65) << type;
        EXPECT_EQ(p->TrimLabel()->IsShown(), type == 65) << type;
        EXPECT_FALSE(p->ZoneChoice()->IsShown());
        EXPECT_FALSE(p->IdentifyButton()->IsShown());
        // Processors have no supply text at all, so the lookup gives null. The zone list and the
        // identify button do exist here and are merely hidden.
        EXPECT_EQ(p->StatusText(GeneralPropertiesPanel::kSupply), nullptr);
        EXPECT_EQ(p->IdText()->GetLabel(), " 3");
    }
    CDeviceNode& v = Device(65, true);
    EXPECT_EQ(Panel(v)->IdText()->GetLabel(), "Virtual Device ( 3)");
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Writes().empty());
}

TEST_F(PropertiesPanelTest, ProcessorStatusRefreshTouchesOnlyTheId) {
    CDeviceNode& n = Device(65);
    GeneralPropertiesPanel* p = Hosted(n);
    // Taken before the data change, to prove later that the status refresh left the old name in
    // the field.
    const wxString shownName = p->NameField()->GetValue();
    Tq(n).config.name.SetName("Changed");
    // The refreshes below still address node 3; just the id in the data becomes 9.
    Tq(n).SetId(9);
    n.RefreshRegister(3, 0, 1, 35);   // another register: nothing
    EXPECT_EQ(p->IdText()->GetLabel(), " 3");
    n.RefreshRegister(3, 0, 1, 34);
    EXPECT_EQ(p->IdText()->GetLabel(), " 9");
    EXPECT_EQ(p->NameField()->GetValue(), shownName);
    // With 256 in all three places the whole block is read again, so the name changed above
    // appears now.
    n.RefreshRegister(3, 256, 256, 256);
    EXPECT_EQ(p->NameField()->GetValue(), "Changed");
}

TEST_F(PropertiesPanelTest, ProcessorTrimListWriteAndWheel) {
    CDeviceNode& n = Device(65);
    GeneralPropertiesPanel* p = Panel(n);
    zwxComboBox* trim = p->TrimChoice();
    // Fifteen entries in steps of 2 dB run from +6 down to -22. The stored value is 15 minus the
    // index: entry 0 is 15, entry 3 (0 dB) is 12, entry 14 is 1.
    ASSERT_EQ(trim->GetCount(), 15u);
    EXPECT_EQ(trim->GetString(0), "+6dB");
    EXPECT_EQ(trim->GetString(14), "-22dB");
    EXPECT_EQ(trim->GetStringSelection(), " 0dB");   // the template's 12

    Choose(trim, 4);
    // Entry 4 is -2 dB, stored as 15 - 4 = 11. The log line reads node 3, page 1, register 43,
    // value 11.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 43 11 1 1"}));
    EXPECT_EQ(Tq(n).config.Value(CTqconfig::kInputTrim), 11);
    EXPECT_TRUE(raised.empty());   // the trim announces nothing

    Writes().clear();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetId(trim->GetId());
    // One full notch downwards, -120 of a delta of 120. It would move an ordinary list by an entry
    // and so change the device by accident; here the selection has to stay at 4.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    trim->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(trim->GetSelection(), 4);
    EXPECT_TRUE(Writes().empty());

    // 0 ("-24dB") has no entry: nothing selected, the value kept, nothing written.
    Tq(n).config.SetValue(CTqconfig::kInputTrim, 0);
    // Called on the block directly, since this one was built with Panel and no page host relays a
    // refresh to it.
    p->UpdateParameter(3, 256, 256, 256);
    EXPECT_EQ(trim->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Tq(n).config.Value(CTqconfig::kInputTrim), 0);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(PropertiesPanelTest, ProcessorFirmwareOnlyFromTheBootLoader) {
    struct Case {
        bool isVirtual, boot;
        int level;
        bool firmware;
    } cases[] = {{false, true, 3, true}, {false, false, 3, false}, {true, true, 3, false}, {false, true, 1, false}};
    // The firmware button needs a real device, the boot loader and sufficient rights together: the
    // virtual device and the one at level 1 are refused although both are in boot mode. Trim works
    // the other way round, outside the boot loader and from level 2.
    for (const Case& c : cases) {
        CDeviceNode& n = Device(65, c.isVirtual);
        // Boot mode and level are set before the block is built, because the checks read the
        // button states straight after construction without a refresh.
        n.SetBootMode(c.boot);
        n.GetData()->SetAccessLevel(c.level);
        GeneralPropertiesPanel* p = Panel(n);
        EXPECT_EQ(p->FirmwareButton()->IsEnabled(), c.firmware) << c.isVirtual << c.boot << c.level;
        EXPECT_EQ(p->Environment()->IsEnabled(), !c.boot);
        EXPECT_EQ(p->IdentifyButton()->IsEnabled(), !c.boot);
        EXPECT_EQ(p->TrimChoice()->IsEnabled(), !c.boot && c.level >= 2);
    }
}

// ---- amplifiers

TEST_F(PropertiesPanelTest, AmplifierIdsAndStatusTexts) {
    struct Case {
        int type;
        bool online;
        const char* label;
        const char* supply;
    } cases[] = {
        {70, true, "Input Voltage Supply:", "260V"},
        {71, true, "Input Voltage Supply (Nominal Value %):", " 110%"},
        {70, false, "Input Voltage Supply:", "---"},
        {71, false, "Input Voltage Supply (Nominal Value %):", "---"},
    };
    for (const Case& c : cases) {
        // Set before the block is built, as the status texts are checked without a refresh. An
        // offline host gives "---" although the data hold supply step 12 and temperature 7.
        host.online = c.online;
        CDeviceNode& n = Device(c.type);
        Kab(n).config.SetValue(CKabdspconfig::kSupply, 12);
        Kab(n).config.SetValue(CKabdspconfig::kAmpTemperature, 7);
        GeneralPropertiesPanel* p = Panel(n);
        for (int id = 10503; id <= 10507; ++id) EXPECT_NE(p->FindWindow(id), nullptr) << id;
        EXPECT_EQ(p->FindWindow(10514), p->Environment()->TemperatureField());
        // An amplifier block has no trim list at all, while type 64 has one that is hidden.
        EXPECT_EQ(p->TrimChoice(), nullptr);
        EXPECT_TRUE(p->IdentifyButton()->IsShown());
        EXPECT_EQ(p->StatusLabel(GeneralPropertiesPanel::kSupply)->GetLabel(), c.label);
        EXPECT_EQ(p->StatusText(GeneralPropertiesPanel::kSupply)->GetLabel(), U(c.supply));
        EXPECT_EQ(p->StatusText(GeneralPropertiesPanel::kTemperature)->GetLabel(), c.online ? " 50" : "---");
        EXPECT_EQ(p->StatusText(GeneralPropertiesPanel::kRms), nullptr);
        EXPECT_EQ(p->IdText()->GetLabel(), " 3");
    }
    // The last case left the host offline, so it goes back online before the virtual device is
    // built.
    host.online = true;
    CDeviceNode& v = Device(70, true);
    v.GetData()->SetId(7);
    EXPECT_EQ(Panel(v)->IdText()->GetLabel(), "Virtual Device ( 7)");
}

TEST_F(PropertiesPanelTest, AmplifierOverloadAndWhatRefreshesIt) {
    CDeviceNode& n = Device(71);
    GeneralPropertiesPanel* p = Hosted(n);
    wxStaticText* overload = p->StatusText(GeneralPropertiesPanel::kOverload);
    EXPECT_EQ(overload->GetLabel(), "Normal");
    struct Case {
        int32_t pair12, pair34;
        const char* text;
        bool alarm;
    } cases[] = {
        {1, 0, "OVERLOAD 1-2", true}, {0, 1, "OVERLOAD 3-4", true}, {1, 1, "OVERLOAD ALL", true}, {0, 0, "Normal", false},
    };
    // Each case must show another text than the one before it. The refresh of register 35 has to
    // leave the old text standing, which could not be told apart from the new one if both were
    // equal. The first case follows "Normal" and the last returns to it.
    for (const Case& c : cases) {
        Kab(n).config.SetValue(CKabdspconfig::kOverload12, c.pair12);
        Kab(n).config.SetValue(CKabdspconfig::kOverload34, c.pair34);
        n.RefreshRegister(3, 0, 1, 35);   // not the status register: nothing
        EXPECT_NE(overload->GetLabel(), c.text) << c.pair12 << c.pair34;
        n.RefreshRegister(3, 0, 1, 34);
        EXPECT_EQ(overload->GetLabel(), c.text);
        // An alarm is red on black. Back at normal the text must take the block's own colours
        // again, not keep those of the alarm.
        EXPECT_EQ(overload->GetForegroundColour(), c.alarm ? *wxRED : p->GetForegroundColour()) << c.text;
        EXPECT_EQ(overload->GetBackgroundColour(), c.alarm ? *wxBLACK : p->GetBackgroundColour()) << c.text;
    }
}

TEST_F(PropertiesPanelTest, AmplifierNameGroupAndIdentify) {
    CDeviceNode& n = Device(70);
    // The group name goes into the host before the block is built, since the list is checked
    // straight after construction.
    host.groups.names[5] = "Front";
    host.groups.changed[5] = 1;
    GeneralPropertiesPanel* p = Panel(n);
    EXPECT_EQ(p->GroupChoice()->GetString(5), "Group 5: Front");
    // The index equals the group number, so 33 entries stand for 0 to 32.
    EXPECT_EQ(p->GroupChoice()->GetCount(), 33u);

    TypeEnter(p->NameField(), "A  B");
    EXPECT_EQ(p->NameField()->GetValue(), "A B");
    // The field shows the double space as one, but the device keeps both. The stored name is
    // filled with blanks, four characters and eight blanks making 12, so it is compared by length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Kab(n).config.name.text), 12), "A  B        ");

    Writes().clear();
    Choose(p->GroupChoice(), 5);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 26 5 1 1"}));
    EXPECT_EQ(n.GetStoredGroup(), 5);

    Writes().clear();
    Click(p->IdentifyButton());
    // Identify is logged as a call but raises no event, which is why the list below holds two
    // entries and not three.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"Identify 3"}));
    // Name and group: one event each, with the panel's id.
    EXPECT_EQ(raised, (std::vector<std::pair<wxEventType, int>>{{EVT_KAB_GENERAL_PROPERTIES_CHANGED, 7801},
                                                                {EVT_KAB_GENERAL_PROPERTIES_CHANGED, 7801}}));
}

TEST_F(PropertiesPanelTest, AmplifierRightsInAndOutOfTheBootLoader) {
    CDeviceNode& boot = Device(71);
    boot.SetBootMode(true);
    GeneralPropertiesPanel* p = Panel(boot);
    EXPECT_FALSE(p->NameField()->IsEnabled());
    EXPECT_FALSE(p->GroupChoice()->IsEnabled());
    EXPECT_FALSE(p->Environment()->IsEnabled());
    EXPECT_FALSE(p->IdentifyButton()->IsEnabled());
    // Amplifiers accept firmware in the boot loader and, as the next block shows, outside it too.
    // For a processor the button is dead outside.
    EXPECT_TRUE(p->FirmwareButton()->IsEnabled());

    p = Panel(Device(71));
    EXPECT_TRUE(p->NameField()->IsEnabled());
    EXPECT_TRUE(p->IdentifyButton()->IsEnabled());
    EXPECT_TRUE(p->FirmwareButton()->IsEnabled());

    EXPECT_FALSE(Panel(Device(70, true))->FirmwareButton()->IsEnabled());
}

// ---- both families

class BothFamilies : public PropertiesPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(BothFamilies, EnterThenLeavingTheNameSendsOnce) {
    CDeviceNode& n = Device(GetParam());
    GeneralPropertiesPanel* p = Panel(n);
    TypeEnter(p->NameField(), "Stage");
    // Enter has already sent the name, so leaving the field must not send it a second time. The
    // later Leave covers a field that was not edited since.
    Leave(p->NameField());
    EXPECT_EQ(Count("SendDeviceName 3"), 1);
    EXPECT_EQ(raised.size(), 1u);
    Leave(p->NameField());
    EXPECT_EQ(Count("SendDeviceName 3"), 1);
}

TEST_P(BothFamilies, DeviceValuesWithoutAnEntrySelectNothingAndWriteNothing) {
    CDeviceNode& n = Device(GetParam());
    CDeviceData& d = *n.GetData();
    // Group 40 and zone 20 have no list entry. The lists must then select nothing and leave the
    // device's value alone, instead of falling back to some entry and writing that.
    d.SetGroup(40);
    d.SetZone(20);
    GeneralPropertiesPanel* p = Panel(n);
    EXPECT_EQ(p->GroupChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(p->ZoneChoice()->GetSelection(), wxNOT_FOUND);
    const int group = IsProcessor(GetParam()) ? Tq(n).config.Value(CTqconfig::kGroup) : Kab(n).config.Value(CKabdspconfig::kGroup);
    EXPECT_EQ(group, 40);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(raised.empty());
}

TEST_P(BothFamilies, FirmwareRunThroughTheHostsRelay) {
    frame->Show();   // the update dialog runs over a shown window, as in the program
    CDeviceNode& n = Device(GetParam());
    // Type 65 takes firmware only in the boot loader. Type 70 would do without, but both run the
    // same path here.
    n.SetBootMode(true);
    GeneralPropertiesPanel* p = Hosted(n);
    ASSERT_TRUE(p->FirmwareButton()->IsEnabled());
    // Reports with no update running change nothing.
    n.NotifyFirmwareProgress();
    n.NotifyFirmwareResult(0);
    EXPECT_TRUE(n.IsConnected());
    EXPECT_EQ(host.updates.channelsOpened, 0);

    Images(".", 0x8000 + 1000, 508);  // image 1 past every family's start offset
    const std::string path = Descriptor(".", DeviceTypeTable::GetName(GetParam()).ToStdString(), "one.bin", "two.bin");
    // Filled while the dialog is open and checked after it has closed, when its gauge can no
    // longer be asked. The starting -1 cannot be mistaken for a gauge position.
    int openedInside = 0, gaugeInside = -1;
    wxWindowID dialogId = wxID_NONE;
    fwrtest::RunWithin(
        [p] {
            Click(p->FirmwareButton());
            return 0;
        },
        [&] {
            FwrUpdateDialog* dialog = p->FirmwareDialog();
            ASSERT_NE(dialog, nullptr);
            dialogId = dialog->GetId();
            Click(p->FirmwareButton());   // a second "Update" while open: nothing
            openedInside = host.updates.channelsOpened;
            dialog->FileField()->ChangeValue(wxString::FromUTF8(path.c_str()));
            fwrtest::Click(dialog, dialog->Traits().updateId);
            // Two progress reports go from the node through the page host to the open dialog,
            // which moves its gauge to 2. The result that follows ends the run.
            n.NotifyFirmwareProgress();
            n.NotifyFirmwareProgress();
            gaugeInside = dialog->Gauge()->GetValue();
            n.NotifyFirmwareResult(0);
        },
        [p] { return p->FirmwareDialog(); }, 20);
    EXPECT_EQ(dialogId, p->Row().firmware->dialogId);
    EXPECT_EQ(openedInside, 1);
    EXPECT_EQ(gaugeInside, 2);
    EXPECT_EQ(host.updates.transfers.size(), 1u);
    EXPECT_EQ(p->FirmwareDialog(), nullptr);
    EXPECT_EQ(host.updates.channelsClosed, 1);
    EXPECT_FALSE(n.IsUpdating());
    // A finished update leaves the device disconnected, whereas the same result without an update
    // running left it connected above.
    EXPECT_FALSE(n.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Types, BothFamilies, ::testing::Values(65, 70),
                         [](const ::testing::TestParamInfo<int>& i) { return "type" + std::to_string(i.param); });

// ---- pictures

// One device a test: each test runs alone, so no earlier window is left on the screen.
struct Shot {
    int type;
    const char* name;
};
class Pictures : public PropertiesPanelTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(Pictures, WholeBlockOnScreen) {
    const Shot c = GetParam();
    CDeviceNode& n = Device(c.type);
    // The sample values are set before the block is made, so that it opens with them.
    if (c.type == 70) {
        Kab(n).config.name.SetName("Stage  Left");
        Kab(n).config.SetValue(CKabdspconfig::kSupply, 12);
        Kab(n).config.SetValue(CKabdspconfig::kAmpTemperature, 8);
        Kab(n).config.SetValue(CKabdspconfig::kOverload12, 1);
    } else {
        Tq(n).config.name.SetName("Main FOH");
        Tq(n).config.SetValue(CTqconfig::kGroup, 2);
    }
    GeneralPropertiesPanel* p = MakePanel(frame, n);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(p, 1, wxEXPAND);
    frame->SetSizer(sizer);
    // The dialog gets exactly the size the block asks for, so a control that needs more room than
    // the block reports fails the containment check below.
    frame->SetClientSize(p->GetBestSize());
    frame->Layout();
    frame->Show();
    HideOtherTopWindows(frame);
    PumpUntilPainted({frame, p});
    // Nothing cut off: every control inside the block.
    for (wxWindow* w : p->GetChildren())
        if (w->IsShown()) { EXPECT_TRUE(wxRect(p->GetClientSize()).Contains(w->GetRect())) << c.name; }
    // The grab works in screen coordinates, so the client area is converted and the window frame
    // stays out of the picture.
    const wxRect r(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), c.name));
}

// The test name uses the type number because GoogleTest allows no dot in a parameter name, which
// the picture's file name has.
INSTANTIATE_TEST_SUITE_P(Devices, Pictures, ::testing::Values(Shot{70, "props_wm51.png"}, Shot{65, "props_tq530.png"}),
                         [](const ::testing::TestParamInfo<Shot>& i) { return "type" + std::to_string(i.param.type); });

}  // namespace
