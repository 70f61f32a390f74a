// SPDX-License-Identifier: MIT
// The "Setup" page in a host dialog: refresh routing, the properties' edits and rights, the
// environmental box, the signal-path pictures, and pictures of the page on both unit kinds.
#include "tests/lspages/lspage_fixture.h"
#include "tests/support/field_events.h"

#include <wx/combobox.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/layout_pages.h"
#include "loudspeaker/properties_page.h"
#include "maps/nodefactory_rows.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/environment_panel.h"
#include "widgets/zwxbutton.h"

namespace {

// Each test builds a node on a fake host, lets Page put the matching setup page on the dialog, and
// drives its controls with synthesised events. Results are read back in three places: the
// controls' own text and state, the calls logged by the fake host, and the command events that
// climb to the dialog and are collected in `raised`. Data and host settings that a page should
// show at once must be in place before Page is called, since later changes wait for a refresh. Two
// members are called host: the plain name is the fake node host, LsPageTest::host is the dialog.
class SetupPageTest : public LsPageTest {
protected:
    // Declared before `nodes` because the nodes keep a pointer to it: members are destroyed in
    // reverse order, so the nodes go first.
    nodefakes::FakeHost host;
    // Held by pointer so that the references Real hands out stay valid when the vector grows.
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
    std::vector<std::pair<wxEventType, int>> raised;   // events that reached the host, with their id

    // The base runs first because the Bind calls below need its dialog. The node rows must be
    // registered before any node or page is made.
    void SetUp() override {
        LsPageTest::SetUp();
        RegisterLoudspeakerNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        // Bound without an id, so an event counts whichever page sent it, and the id is recorded
        // for the test to check. The type is captured by value, one handler for each.
        for (wxEventType t : {wxEventType(EVT_VORNSAT_LAYOUT_CHANGED), wxEventType(EVT_VORNSUB_LAYOUT_CHANGED),
                              wxEventType(EVT_VORN_GENERAL_PROPERTIES_CHANGED),
                              wxEventType(EVT_VORN_ENVIRONMENT_CHANGED)})
            LsPageTest::host->Bind(wxEventTypeTag<wxCommandEvent>(t),
                                   [this, t](wxCommandEvent& e) { raised.push_back({t, e.GetId()}); });
    }
    // The nodes are released after the base's teardown, as the pages were given raw pointers to
    // them and to their data.
    void TearDown() override {
        LsPageTest::TearDown();
        nodes.clear();
    }

    // A connected unit on an online host, unlocked, with its id in the configuration.
    CDeviceNode& Real(int type, int id = 5) {
        nodes.push_back(std::make_unique<CDeviceNode>(&host, false, type, id));
        CDeviceNode& n = *nodes.back();
        n.SetConnected(true);
        Data(n).SetAccessLevel(3);
        Data(n).SetId(id);
        return n;
    }
    // Precondition: the node's data is a CVornDeviceData, as the cast result is dereferenced
    // directly.
    static CVornDeviceData& Data(CDeviceNode& n) { return *dynamic_cast<CVornDeviceData*>(n.GetData()); }
    // The row of the node's type decides the class, so the Vorn and Merix satellites share one
    // page and the other types used here get the subwoofer page. The ids 7701 and 7702 let a test
    // tell whose event arrived. The dialog, as parent, owns the page.
    LsLayoutPage* Page(CDeviceNode& n) {
        const bool satellite = NodeFactory::RowOf(n.GetType()).frame.kind == FrameKind::VornSat ||
                               NodeFactory::RowOf(n.GetType()).frame.kind == FrameKind::MerixSat;
        if (satellite) return new Vornsatlayoutpanel(LsPageTest::host, &n, &Data(n), 7701);
        return new Vornsublayoutpanel(LsPageTest::host, &n, &Data(n), 7702);
    }
    // This is the live log, not a copy: clearing it between steps makes the next comparison cover
    // that step alone.
    std::vector<std::string>& Writes() { return host.comm.log.calls; }
    // Builds the expected log line from the parameter's own page, register and size, so the tests
    // need not repeat device addresses.
    static std::string Write(int id, const CBaseData& p, int32_t value) {
        return nodefakes::Fmt("WriteParameter %d %d %d %d %d 1", id, p.vscp.page, p.vscp.reg, value, p.vscp.size);
    }

    static zwxValueField* Field(EnvironmentalPanel* env) { return env->TemperatureField(); }
    // SetValue marks the field as edited, which ChangeValue does not; the Enter event is then sent
    // by hand, since setting text does not press Enter.
    template <class TextField>
    static void TypeEnter(TextField* t, const wxString& text) {
        t->SetValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, t->GetId());
        t->GetEventHandler()->ProcessEvent(e);
    }
    // Sends the focus loss directly, so the outcome does not depend on which window really has the
    // focus.
    static void Leave(wxWindow* w) {
        wxFocusEvent e(wxEVT_KILL_FOCUS, w->GetId());
        w->GetEventHandler()->ProcessEvent(e);
    }
    static void Spin(wxWindow* w, bool up) {
        wxSpinEvent e(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, w->GetId());
        w->GetEventHandler()->ProcessEvent(e);
    }
    // SetSelection raises no event by itself, so the selection event is built here with the entry
    // in its integer, as a user's choice would deliver it.
    static void Choose(zwxComboBox* box, int entry) {
        box->SetSelection(entry);
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetInt(entry);
        box->GetEventHandler()->ProcessEvent(e);
    }
    static void Click(zwxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    // The comparison adds 1 for a match and 0 otherwise.
    int Raised(wxEventType t) const {
        int n = 0;
        for (const auto& r : raised) n += r.first == t;
        return n;
    }
};

// Decodes explicitly as UTF-8, so that signs such as ° and ≥ do not depend on the locale.
wxString U(const char* s) { return wxString::FromUTF8(s); }

// The data is changed behind the page's back, then refreshes of growing scope show which controls
// pick the new values up.
TEST_F(SetupPageTest, RefreshesReachOnlyWhatTheyName) {
    CDeviceNode& n = Real(0, 5);
    Data(n).config.SetValue(CVornconfig::kSupply, 10);
    LsLayoutPage* page = Page(n);
    Vorngeneralpropertiespanel* props = page->GetProperties();
    // Kept from before the data changes, to prove later that the status refresh leaves the name
    // alone.
    const wxString shownName = props->NameField()->GetValue();
    CVornDeviceData& d = Data(n);
    d.config.name.SetName("Stage L");
    d.config.SetValue(CVornconfig::kSupply, 20);
    d.config.SetValue(CVornconfig::kOverload, 1);

    page->UpdateParameter(5, 0, 0, 34);      // a level block: ignored
    page->UpdateParameter(6, 0, 1, 34);      // another device: ignored
    page->UpdateParameter(5, 0x11, 1, 34);   // low byte 1 on a channel page: reaches the page, which ignores it
    // Still the text for the old value 10, although the data already holds 20: none of the three
    // calls above redrew it.
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kSupply)->GetLabel(), " 100%");

    page->UpdateParameter(5, 0, 1, 34);      // the four status texts only
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kSupply)->GetLabel(), " 125%");
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kOverload)->GetLabel(), "OVERLOAD");
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kOverload)->GetForegroundColour(), *wxRED);
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kOverload)->GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(props->NameField()->GetValue(), shownName);

    // 256 in all four places refreshes the whole page, so the name finally follows the data.
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_EQ(props->NameField()->GetValue(), "Stage L");
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kRms)->GetLabel(), "Normal");
    EXPECT_EQ(page->GetPicture()->ModelName()->GetLabel(), DeviceTypeTable::GetName(0));
    // Refreshing is display only; nothing may be sent to the unit.
    EXPECT_TRUE(Writes().empty());
}

// A stored supply value exists, yet offline the status shows dashes. For this type the value 20
// reads as a voltage, where type 0 shows the same 20 as 125%.
TEST_F(SetupPageTest, StatusTextsOfferingNoReadingOffline) {
    host.online = false;
    CDeviceNode& n = Real(36, 3);
    Data(n).config.SetValue(CVornconfig::kSupply, 20);
    Vorngeneralpropertiespanel* props = Page(n)->GetProperties();
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kSupply)->GetLabel(), "---");
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kTemperature)->GetLabel(), "---");
    EXPECT_EQ(props->StatusLabel(Vorngeneralpropertiespanel::kSupply)->GetLabel(), "Input Voltage Supply:");
    EXPECT_EQ(props->IdText()->GetLabel(), " 3");
    host.online = true;
    // Going online does not redraw by itself; the status has to be refreshed.
    props->RefreshStatus();
    EXPECT_EQ(props->StatusText(Vorngeneralpropertiespanel::kSupply)->GetLabel(), U("≥310V"));
}

// Makes four edits in turn: one name, two group choices and one zone, which gives the four page
// events counted at the end.
TEST_F(SetupPageTest, NameGroupAndZoneEditsWriteAndRaiseThePageEvent) {
    CDeviceNode& n = Real(0, 5);
    host.groups.names[4] = "Balcony";
    // Name and flag are set before the page exists, because no refresh follows to bring them into
    // the list.
    host.groups.changed[4] = 1;
    LsLayoutPage* page = Page(n);
    Vorngeneralpropertiespanel* props = page->GetProperties();
    EXPECT_EQ(props->GroupChoice()->GetString(4), "Group 4: Balcony");
    EXPECT_EQ(props->GroupChoice()->GetString(0), "Not Assigned Group");

    TypeEnter(props->NameField(), "Fill5");
    // The stored name is filled with spaces to 12 bytes, here five letters and seven spaces, while
    // the field shows it without them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Data(n).config.name.text), 12), "Fill5       ");
    EXPECT_EQ(props->NameField()->GetValue(), "Fill5");
    EXPECT_TRUE(host.comm.log.Has("SendDeviceName 5"));

    Writes().clear();
    Choose(props->GroupChoice(), 4);
    Choose(props->GroupChoice(), 0);
    EXPECT_EQ(n.GetStoredGroup(), 0);
    const CBaseData& group = Data(n).config.param[CVornconfig::kGroup];
    // Returning to "not assigned" is a write of its own, with value 0, and comes after the write
    // of 4.
    EXPECT_EQ(Writes(), (std::vector<std::string>{Write(5, group, 4), Write(5, group, 0)}));

    Writes().clear();
    Choose(props->ZoneChoice(), 3);
    EXPECT_EQ(Writes(), (std::vector<std::string>{Write(5, Data(n).config.param[CVornconfig::kZone], 3)}));
    // The zone controls are hidden but still work: the choice above was written to the unit.
    EXPECT_FALSE(props->ZoneChoice()->IsShown());
    EXPECT_FALSE(props->ZoneLabel()->IsShown());

    // Four changes, each one page event with the page's id; the properties' own event stops there.
    EXPECT_EQ(Raised(EVT_VORNSAT_LAYOUT_CHANGED), 4);
    EXPECT_EQ(Raised(EVT_VORN_GENERAL_PROPERTIES_CHANGED), 0);
    for (const auto& r : raised) EXPECT_EQ(r.second, 7701);
}

TEST_F(SetupPageTest, SubwooferPageRaisesItsOwnEvent) {
    CDeviceNode& n = Real(7, 5);
    Vorngeneralpropertiespanel* props = Page(n)->GetProperties();
    TypeEnter(props->NameField(), "Sub");
    EXPECT_EQ(Raised(EVT_VORNSUB_LAYOUT_CHANGED), 1);
    EXPECT_EQ(Raised(EVT_VORNSAT_LAYOUT_CHANGED), 0);
}

// Losing the focus commits a name only after an edit; otherwise tabbing through the page would
// send it to the unit.
TEST_F(SetupPageTest, LeavingTheNameUnchangedWritesNothing) {
    CDeviceNode& n = Real(0, 5);
    Vorngeneralpropertiespanel* props = Page(n)->GetProperties();
    Leave(props->NameField());
    EXPECT_FALSE(host.comm.log.Has("SendDeviceName 5"));
    EXPECT_TRUE(raised.empty());
}

// Covers four causes of missing rights or rows in turn: boot mode, a virtual device, a low access
// level and the device type.
TEST_F(SetupPageTest, RightsByVirtualFlagBootModeAndType) {
    CDeviceNode& boot = Real(0, 5);
    boot.SetBootMode(true);
    Vorngeneralpropertiespanel* p = Page(boot)->GetProperties();
    EXPECT_FALSE(p->NameField()->IsEnabled());
    EXPECT_FALSE(p->GroupChoice()->IsEnabled());
    EXPECT_FALSE(p->Environment()->IsEnabled());
    EXPECT_FALSE(p->IdentifyButton()->IsEnabled());
    // In boot mode the firmware update is the one action checked here that stays available.
    EXPECT_TRUE(p->FirmwareButton()->IsEnabled());

    CVornDeviceData& v = Sat();
    // Full access is given on purpose, so the disabled firmware button below comes from the device
    // being virtual, not from its level.
    v.SetAccessLevel(3);
    v.SetId(12);
    auto* virt = new Vornsatlayoutpanel(LsPageTest::host, sat.get(), &v, wxID_ANY);
    p = virt->GetProperties();
    EXPECT_FALSE(p->FirmwareButton()->IsEnabled());
    EXPECT_TRUE(p->NameField()->IsEnabled());
    EXPECT_TRUE(p->IdentifyButton()->IsEnabled());
    EXPECT_EQ(p->IdText()->GetLabel(), "Virtual Device ( 12)");

    CDeviceNode& locked = Real(0, 6);
    // Lowers the level 3 that Real grants; it must happen before Page, which sets the rights as it
    // builds the controls.
    Data(locked).SetAccessLevel(1);
    p = Page(locked)->GetProperties();
    EXPECT_FALSE(p->FirmwareButton()->IsEnabled());

    // Two neighbouring types: 40 has every status row hidden, 41 has them all shown.
    for (int type : {40, 41}) {
        p = Page(Real(type, 7))->GetProperties();
        for (int row = 0; row < Vorngeneralpropertiespanel::kStatusRows; ++row) {
            EXPECT_EQ(p->StatusLabel(row)->IsShown(), type != 40) << type << " " << row;
            EXPECT_EQ(p->StatusText(row)->IsShown(), type != 40) << type << " " << row;
        }
    }
}

TEST_F(SetupPageTest, CheckAsksTheUnitToIdentify) {
    CDeviceNode& n = Real(0, 5);
    Click(Page(n)->GetProperties()->IdentifyButton());
    EXPECT_EQ(Writes(), (std::vector<std::string>{"Identify 5"}));
}

// The stored value is the Celsius temperature plus 30, so 20 °C is 50 and 25 °C is 55. One change
// goes to the configuration and to the delay of the input and of both outputs, four writes in a
// fixed order.
TEST_F(SetupPageTest, TemperatureTypedSpunAndLeft) {
    CDeviceNode& n = Real(0, 5);
    EnvironmentalPanel* env = Page(n)->GetProperties()->Environment();
    CVornDeviceData& d = Data(n);
    EXPECT_EQ(env->FindWindow(20301), Field(env));
    EXPECT_EQ(ArrowsField(env, 20302), Field(env));
    EXPECT_EQ(env->FindWindow(20303), env->UnitChoice());
    EXPECT_EQ(Field(env)->GetValue(), U("20°C"));
    const std::vector<std::string> at55 = {Write(5, d.config.param[CVornconfig::kTemperature], 55),
                                           Write(5, d.inputs[0].delay.temp, 55), Write(5, d.outputs[0].delay.temp, 55),
                                           Write(5, d.outputs[1].delay.temp, 55)};

    TypeEnter(Field(env), "25");
    EXPECT_EQ(env->Value(), 55);
    EXPECT_EQ(Field(env)->GetValue(), U("25°C"));
    EXPECT_EQ(Writes(), at55);
    EXPECT_EQ(Raised(EVT_VORN_ENVIRONMENT_CHANGED), 1);

    Writes().clear();
    // Text that is no number keeps the old value and writes nothing, but the field is refilled and
    // the event is still raised.
    TypeEnter(Field(env), "hot");
    EXPECT_EQ(env->Value(), 55);
    EXPECT_EQ(Field(env)->GetValue(), U("25°C"));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Raised(EVT_VORN_ENVIRONMENT_CHANGED), 2);

    // A huge number ends at the maximum, 90, which is 60 °C.
    TypeEnter(Field(env), "1e99");
    EXPECT_EQ(env->Value(), 90);
    EXPECT_EQ(Field(env)->GetValue(), U("60°C"));
    Writes().clear();
    StepArrows(env, 20302, true);   // at the maximum: the same value again
    // A step that cannot raise the value still sends all four writes.
    EXPECT_EQ(Writes().size(), 4u);
    EXPECT_EQ(Writes().front(), Write(5, d.config.param[CVornconfig::kTemperature], 90));
    StepArrows(env, 20302, false);
    EXPECT_EQ(env->Value(), 89);
    EXPECT_EQ(d.outputs[1].delay.temp.value, 89);

    // Left without an edit: refilled, nothing written, no event.
    const int events = Raised(EVT_VORN_ENVIRONMENT_CHANGED);
    Writes().clear();
    // ChangeValue replaces the text without marking an edit, which is what separates this case
    // from the next.
    Field(env)->ChangeValue("junk");
    Leave(Field(env));
    EXPECT_EQ(Field(env)->GetValue(), U("59°C"));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Raised(EVT_VORN_ENVIRONMENT_CHANGED), events);
    // Left after an edit: as Enter.
    Field(env)->SetValue("0");
    Leave(Field(env));
    // 0 °C is stored as 30.
    EXPECT_EQ(env->Value(), 30);
    EXPECT_EQ(Raised(EVT_VORN_ENVIRONMENT_CHANGED), events + 1);
}

TEST_F(SetupPageTest, AtMostFourCharactersAreTyped) {
    zwxValueField* field = Page(Real(0))->GetProperties()->Environment()->TemperatureField();
    // Shows a text, selects a range and sends the key '5'. The result tells whether the key was
    // let through.
    auto typed = [field](const wxString& shown, long from, long to) {
        field->ChangeValue(shown);
        field->SetSelection(from, to);
        wxKeyEvent key(wxEVT_CHAR);
        // Both codes are set, so the key reads the same through either accessor.
        key.m_uniChar = '5';
        key.m_keyCode = '5';
        // Where the key arrives: the native field once the first key has made it.
        wxWindow* at = field->Editor() ? static_cast<wxWindow*>(field->Editor()) : field;
        key.SetEventObject(at);
        at->GetEventHandler()->ProcessEvent(key);
        return key.GetSkipped();   // passed on to the field: the character goes in
    };
    EXPECT_TRUE(typed("-30", 3, 3));
    // Four characters are already there and nothing is selected, so a fifth is refused.
    EXPECT_FALSE(typed("-305", 4, 4));
    EXPECT_FALSE(typed(U("-22.0°F"), 0, 0));
    // The selection counts as replaced: seven shown, seven selected, one typed leaves one
    // character.
    EXPECT_TRUE(typed(U("-22.0°F"), 0, 7));   // typed over the whole shown value
    EXPECT_EQ(field->GetValue(), U("-22.0°F"));   // what the panel shows is never cut
}

// The unit changes how the temperature is shown and read, never how it is stored.
TEST_F(SetupPageTest, UnitChangeRedisplaysAndWritesOnlyTheUnit) {
    CDeviceNode& n = Real(7, 5);
    EnvironmentalPanel* env = Page(n)->GetProperties()->Environment();
    CVornDeviceData& d = Data(n);
    // Cleared first, so that the 1 expected below can only come from the edit.
    d.SetPresetState(0);
    // The typed suffix does not switch the unit: 77 is taken as Celsius, would be stored as 107,
    // and stops at 90.
    TypeEnter(Field(env), U("77°F"));   // read in the unit shown: 77 °C, clamped
    EXPECT_EQ(env->Value(), 90);
    EXPECT_EQ(Writes().size(), 3u);  // configuration, input 1, the one output
    EXPECT_EQ(d.GetPresetState(), 1);   // the temperature is part of the preset
    Writes().clear();
    d.SetPresetState(0);
    Choose(env->UnitChoice(), 1);
    EXPECT_EQ(Writes(), (std::vector<std::string>{Write(5, d.config.param[CVornconfig::kTemperatureUnit], 1)}));
    // The stored 90 is unchanged: 60 °C × 1.8 + 32 = 140 °F.
    EXPECT_EQ(Field(env)->GetValue(), U("140.0°F"));
    TypeEnter(Field(env), "68");
    // Now read as Fahrenheit: 68 °F is 20 °C, stored as 50.
    EXPECT_EQ(env->Value(), 50);
    EXPECT_EQ(Field(env)->GetValue(), U("68.0°F"));
}

TEST_F(SetupPageTest, PicturesSitWhereTheLayoutSays) {
    struct Case {
        int type;
        wxPoint picture;
        wxSize size;
        std::vector<std::pair<const char*, wxPoint>> labels;
    } cases[] = {
        {0, {60, 30}, {720, 164}, {{"Input", {65, 50}}, {"Output High", {710, 5}}, {"Output Low", {710, 200}}}},
        {7, {60, 80}, {720, 72}, {{"Input", {65, 50}}, {"Output Low", {710, 50}}}},
    };
    for (const Case& c : cases) {
        VornGraphLayoutPanel* pic = Page(Real(c.type))->GetPicture();
        EXPECT_EQ(pic->Picture()->GetPosition(), c.picture) << c.type;
        EXPECT_EQ(pic->Picture()->GetBitmap().GetSize(), c.size) << c.type;
        EXPECT_TRUE(pic->Picture()->GetBitmap().HasAlpha());
        // Stops here on a mismatch, because the loop below indexes both lists by the same counter.
        ASSERT_EQ(pic->ChannelLabels().size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(pic->ChannelLabels()[i]->GetLabel(), c.labels[i].first);
            EXPECT_EQ(pic->ChannelLabels()[i]->GetPosition(), c.labels[i].second) << c.labels[i].first;
        }
        EXPECT_EQ(pic->ModelName()->GetPosition(), wxPoint(65, 186));
        EXPECT_EQ(pic->ModelName()->GetLabel(), DeviceTypeTable::GetName(c.type));
        // The picture starts at x = 60 and is 720 wide, so 780 is the least width that shows its
        // right edge.
        EXPECT_GE(pic->GetMinSize().x, 780);
    }
}

TEST_F(SetupPageTest, MerixAndVornSubwoofersDifferOnlyInTheModelName) {
    VornGraphLayoutPanel* vorn = Page(Real(7))->GetPicture();
    VornGraphLayoutPanel* merix = Page(Real(33))->GetPicture();
    const wxImage a = vorn->Picture()->GetBitmap().ConvertToImage();
    const wxImage b = merix->Picture()->GetBitmap().ConvertToImage();
    // The sizes must agree before memcmp, which reads the same number of bytes from both images.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    // Compares the colour bytes, three per pixel; wxImage keeps the alpha values in a separate
    // buffer.
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3));
    EXPECT_NE(vorn->ModelName()->GetLabel(), merix->ModelName()->GetLabel());
    EXPECT_EQ(merix->ModelName()->GetLabel(), DeviceTypeTable::GetName(33));
    merix->UpdateParameter(1, 2, 3, 4);   // any arguments: the name again
    EXPECT_EQ(merix->ModelName()->GetLabel(), DeviceTypeTable::GetName(33));
}

// The page at the width of the edit dialog's notebook.
bool Picture(wxDialog* host, wxWindow* page, const wxString& name) { return SavePagePicture(host, page, name, 914); }

// A unit as it reports itself at work: named, in a group, warm, one protection active.
void AtWork(CVornDeviceData& d, const char* name, int group) {
    // Fills the data directly, so it has to run before the page is built from it.
    d.config.name.SetName(name);
    d.config.SetValue(CVornconfig::kGroup, group);
    d.config.SetValue(CVornconfig::kSupply, 10);
    d.config.SetValue(CVornconfig::kAmpTemperature, 6);
    // 52 stands for 22 °C.
    d.config.param[CVornconfig::kTemperature].value = 52;
}

// The check is that the picture gets saved; nothing here compares its contents.
TEST_F(SetupPageTest, PictureOfTheSatelliteSetupPage) {
    CDeviceNode& n = Real(1, 12);
    host.groups.names[2] = "Main PA";
    host.groups.changed[2] = 1;
    AtWork(Data(n), "FOH Left", 2);
    EXPECT_TRUE(Picture(LsPageTest::host, Page(n), "ls_sat_setup.png"));
}

TEST_F(SetupPageTest, PictureOfTheSubwooferSetupPage) {
    CDeviceNode& n = Real(8, 14);
    AtWork(Data(n), "Sub Centre", 3);
    Data(n).config.SetValue(CVornconfig::kAvgProtection, 1);
    // With the unit set to 1 the same stored 52 appears in Fahrenheit: 22 × 1.8 + 32 = 71.6.
    Data(n).config.SetValue(CVornconfig::kTemperatureUnit, 1);
    EXPECT_TRUE(Picture(LsPageTest::host, Page(n), "ls_sub_setup.png"));
}

}  // namespace
