// SPDX-License-Identifier: MIT
// The "In/Out" page and its crossover-frequency panel in a host dialog: typed and stepped
// frequencies with their writes and events, the type and rights that show or enable what, the
// refresh by reported register and the keyword events the dialog hears.
#include "tests/support/field_events.h"
#include "tests/lspages/lspage_fixture.h"

#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/level_pages.h"
#include "panels/delay_panels.h"
#include "panels/limiter_panels.h"
#include "widgets/zwxmeter.h"

using Lines = std::vector<std::string>;

namespace {
constexpr int kHpfText = 10282, kHpfSpin = 10283, kLpfText = 10284, kLpfSpin = 10285;
constexpr int kInStripMute = 20810, kOutStripMute = 20854, kDelayText = 20251;

// Searches below parent and casts the match to T, so a control of the wrong class counts as
// missing too. EXPECT is used because gtest's ASSERT macros need a function returning void; a miss
// is recorded and null comes back.
template <class T = wxWindow>
T* Child(wxWindow* parent, int id) {
    T* w = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(w, nullptr) << "no control " << id;
    return w;
}
wxString Text(wxWindow* parent, int id) { return FieldText(Child(parent, id)); }
// Sets the text, then hands the field the Enter event itself. ProcessEvent runs the handlers
// before it returns, so the step, the writes and heard can be compared right after.
void TypeEnter(wxWindow* parent, int id, const wxString& text) {
    auto* field = Child(parent, id);
    SetFieldText(field, text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, id);
    field->GetEventHandler()->ProcessEvent(e);
}
void Spin(wxWindow* parent, int id, bool up) { StepArrows(parent, id, up); }
// The control `id`, or the field holding the arrows `id`.
wxWindow* Holder(wxWindow* parent, int id) {
    // The arrows are tried first: Child would record a failure for an id that no window carries,
    // and arrows held by a field share its state.
    if (wxWindow* f = ArrowsField(parent, id)) return f;
    return Child(parent, id);
}
void Key(wxWindow* parent, int id, int key) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = key;
    Child(parent, id)->GetEventHandler()->ProcessEvent(e);
}
void Click(wxWindow* parent, int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    Child(parent, id)->GetEventHandler()->ProcessEvent(e);
}
}  // namespace

// Listens at the host for what a page tells its dialog. A test changes the data or a control, then
// compares the value in the cell, the writes logged for the device and the events that got as far
// as the host.
class LevelPageTest : public LsPageTest {
protected:
    std::vector<std::pair<wxEventType, std::string>> heard;  // the page's events at the host

    void SetUp() override {
        LsPageTest::SetUp();
        // The two panel events are bound beside the page events so that one slipping past the page
        // adds an entry to heard and fails the comparison of the whole list.
        for (wxEventType t : {wxEventType(EVT_VORNSAT_LEVEL_CHANGED), wxEventType(EVT_VORNSUB_LEVEL_CHANGED),
                              wxEventType(EVT_VORN_HPF_CHANGED), wxEventType(EVT_VORN_LPF_CHANGED)})
            host->Bind(wxEventTypeTag<wxCommandEvent>(t), [this, t](wxCommandEvent& e) {
                heard.emplace_back(t, e.GetString().ToStdString());
            });
    }
    using Heard = std::vector<std::pair<wxEventType, std::string>>;
    Heard SatXover() const { return {{EVT_VORNSAT_LEVEL_CHANGED, "XOVER"}}; }
    // The cell behind the satellite page's high-pass field; the subwoofer's low-pass field works
    // on cell 1 of its first output.
    CXovEq& SatCell() { return Sat().outputs[0].xover.cells[0]; }
    CXovEq& SubCell() { return Sub().outputs[0].xover.cells[1]; }
    std::vector<std::string>& subWrites() { return subHost.comm.log.calls; }
    // A high-pass cell open over the whole step range (the templates bound it lower).
    Vornsatlevelpanel* SatPage(int32_t max = 220) {
        // Data and limits are in place before the page is built on them, and the log is emptied
        // last, so satWrites() starts with what the test itself causes.
        Voice(Sat(), true);
        SatCell().frequency.global.min = 0;
        SatCell().frequency.global.max = max;
        auto* page = new Vornsatlevelpanel(host, sat.get(), &Sat());
        satWrites().clear();
        return page;
    }
};

// The rows run in order on one page and one cell, so a refused row shows the text of the accepted
// row before it: "1k" falls back to "1000 Hz", "inf" to "19698 Hz". The expected values fit 1000
// Hz * 2^((step - 120) / 20), twenty steps to the octave: 100 Hz lies at 53.6, is stored as step
// 54 and reads back as 102 Hz. Zero and the negative number land on step 0, whereas text that is
// no finite number is refused.
TEST_F(LevelPageTest, TypedFrequenciesStoreTheirStepOrRestoreTheText) {
    Vornsatlevelpanel* page = SatPage();
    CXovEq& cell = SatCell();
    ASSERT_EQ(Text(page, kHpfText), "60.4 Hz") << "the 60 Hz high-pass as the cell holds it";
    const struct {
        const char* typed;
        int32_t step;  // -1: refused
        const char* shown;
    } cases[] = {
        {"1000", 120, "1000 Hz"}, {"80 Hz", 47, "79.7 Hz"},      {"1000hz", 120, "1000 Hz"},
        {"1k", -1, "1000 Hz"},    {" 1 000 HZ ", 120, "1000 Hz"}, {"abc", -1, "1000 Hz"},
        {"100", 54, "102 Hz"},    {"20000", 206, "19698 Hz"},     {"inf", -1, "19698 Hz"},
        {"-5", 0, "15.6 Hz"},     {"0", 0, "15.6 Hz"},            {"1e999", -1, "15.6 Hz"},
    };
    for (const auto& c : cases) {
        satWrites().clear();
        heard.clear();
        const int32_t before = cell.frequency.value;
        TypeEnter(page, kHpfText, c.typed);
        EXPECT_EQ(Text(page, kHpfText), c.shown) << c.typed;
        EXPECT_EQ(cell.frequency.value, c.step < 0 ? before : c.step) << c.typed;
        EXPECT_EQ(satWrites(), c.step < 0 ? Lines{} : Lines{W(12, cell.frequency, c.step)}) << c.typed;
        EXPECT_EQ(heard, SatXover()) << c.typed << ": the page hears of every Enter";
    }
    EXPECT_EQ(cell.frequency.vscp.page, 0x1107);
}

TEST_F(LevelPageTest, TheParameterLimitBoundsTypedAndSteppedValues) {
    Vornsatlevelpanel* page = SatPage(200);
    // 20000 Hz would be step 206; the limit of 200 holds it at 1000 Hz * 2^(80 / 20) = 16000 Hz.
    // The step up that follows keeps 200 and still sends it.
    TypeEnter(page, kHpfText, "20000");
    EXPECT_EQ(SatCell().frequency.value, 200);
    EXPECT_EQ(Text(page, kHpfText), "16000 Hz");
    satWrites().clear();
    Spin(page, kHpfSpin, true);
    EXPECT_EQ(SatCell().frequency.value, 200);
    EXPECT_EQ(satWrites(), Lines{W(12, SatCell().frequency, 200)});
}

TEST_F(LevelPageTest, SpinAndArrowKeysStepOnceAndResendAtTheEnd) {
    Vornsatlevelpanel* page = SatPage();
    CXovEq& cell = SatCell();
    // Starts one step under the end, so the first click reaches 220 and the second has nowhere to
    // go. The report that follows makes the page read the new value: 17 and 7 are the high and low
    // byte of the cell's page 0x1107, and 256 is accepted as node in place of 12.
    cell.frequency.value = 219;
    page->UpdateParameter(256, 17, 7, 256);
    Spin(page, kHpfSpin, true);
    Spin(page, kHpfSpin, true);
    EXPECT_EQ(cell.frequency.value, 220);
    EXPECT_EQ(Text(page, kHpfText), "32000 Hz");
    EXPECT_EQ(satWrites(), (Lines{W(12, cell.frequency, 220), W(12, cell.frequency, 220)}));
    EXPECT_EQ(heard.size(), 2u) << "the step at the end still tells the page";
    Key(page, kHpfText, WXK_DOWN);
    Key(page, kHpfText, WXK_DOWN);
    Spin(page, kHpfSpin, false);
    EXPECT_EQ(cell.frequency.value, 217);
    Key(page, kHpfText, WXK_UP);
    EXPECT_EQ(cell.frequency.value, 218);
    EXPECT_EQ(satWrites().size(), 6u);
}

// The types tried sit on the edges of the ranges: 1 to 12 enable the low-pass field, 13 to 24 the
// high-pass field, and 0 and 25 neither. On the satellite page an unsuitable type disables the
// field but leaves it visible.
TEST_F(LevelPageTest, EachFilterPanelIsEnabledOnlyForItsDirectionAndRights) {
    Voice(Sat(), true);
    Voice(Sub(), false);
    Sat().SetAccessLevel(3);
    Sub().SetAccessLevel(3);
    auto* satPage = new Vornsatlevelpanel(host, sat.get(), &Sat());
    auto* subPage = new Vornsublevelpanel(host, sub.get(), &Sub());
    EXPECT_EQ(satPage->GetFilter()->GetId(), 19009);
    EXPECT_EQ(subPage->GetFilter()->GetId(), 19057);
    for (int32_t type : {0, 1, 12, 13, 24, 25}) {
        SatCell().type.value = type;
        SubCell().type.value = type;
        satPage->UpdateParameter(12, 17, 7, 0);
        subPage->UpdateParameter(14, 17, 7, 0);
        for (int id : {kHpfText, kHpfSpin}) {
            EXPECT_TRUE(Holder(satPage, id)->IsShown()) << type;
            EXPECT_EQ(Holder(satPage, id)->IsEnabled(), type >= 13 && type <= 24) << type;
        }
        for (int id : {kLpfText, kLpfSpin}) EXPECT_EQ(Holder(subPage, id)->IsEnabled(), type >= 1 && type <= 12) << type;
    }
    // Rights of the frequency parameter: not editable disables even a high-pass, not shown hides.
    SatCell().type.value = 16;
    SatCell().frequency.global.level = 9;
    satPage->GetFilter()->UpdateParameter();
    EXPECT_FALSE(Child(satPage, kHpfText)->IsEnabled());
    SatCell().frequency.global.show = 0;
    satPage->GetFilter()->UpdateParameter();
    EXPECT_FALSE(Child(satPage, kHpfText)->IsShown());
    EXPECT_FALSE(ArrowsField(satPage, kHpfSpin)->IsShown());
}

// The type is set before the page is built, so a row gets a page of its own. meterR is compared
// for subwoofers alone; the caption reads "Meter L" in the one row that has a right meter beside
// it.
TEST_F(LevelPageTest, DeviceTypesHideFilterMetersAndProtectionFlags) {
    const struct {
        bool subwoofer;
        int type;
        bool filter, status, meterR;
        const char* meterL;
    } cases[] = {
        {false, 1, true, false, false, "Meter"}, {false, 37, false, true, false, "Meter"},
        {false, 32, false, true, false, "Meter"}, {false, 40, false, false, false, "Meter"},
        {true, 8, true, false, true, "Meter L"}, {true, 33, false, true, false, "Meter"},
        {true, 41, false, true, false, "Meter"},
    };
    for (const auto& c : cases) {
        CVornDeviceData& data = c.subwoofer ? Sub() : Sat();
        data.SetType(c.type);
        // The cast gives the conditional a common type, which pointers to two different derived
        // classes lack.
        LsLevelPage* page = c.subwoofer ? static_cast<LsLevelPage*>(new Vornsublevelpanel(host, sub.get(), &data))
                                        : new Vornsatlevelpanel(host, sat.get(), &data);
        EXPECT_EQ(page->GetFilter()->IsShown(), c.filter) << c.type;
        if (!c.filter) { EXPECT_FALSE(page->GetFilter()->IsEnabled()) << c.type; }
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(page->GetStatusLabel(k)->IsShown(), c.status) << c.type;
            EXPECT_EQ(page->GetStatusValue(k)->IsShown(), c.status) << c.type;
        }
        EXPECT_EQ(page->GetInputMeterCaption(0)->GetLabel(), c.meterL) << c.type;
        if (c.subwoofer) {
            EXPECT_EQ(page->GetInputMeter(1)->IsShown(), c.meterR) << c.type;
            EXPECT_EQ(page->GetInputMeterCaption(1)->IsShown(), c.meterR) << c.type;
        }
        // Destroying a child window deletes it at once, so the next row's page does not share the
        // host with controls of the same ids.
        page->Destroy();
    }
}

// The flag is raised once and then offered through reports that differ in register or node, so the
// label shows which of them is acted on. Register 34 is, from node 12 and also with 256 as node.
TEST_F(LevelPageTest, ProtectionFlagsRefreshOnRegister34ForThisNodeOnly) {
    Sat().SetType(37);
    Vornsatlevelpanel* page = SatPage();
    EXPECT_EQ(page->GetStatusValue(0)->GetLabel(), "Normal");
    Sat().config.SetValue(CVornconfig::kOverload, 1);
    page->UpdateParameter(12, 0, 1, 36);
    EXPECT_EQ(page->GetStatusValue(0)->GetLabel(), "Normal") << "register 36 alone refreshes nothing";
    page->UpdateParameter(13, 0, 1, 34);
    EXPECT_EQ(page->GetStatusValue(0)->GetLabel(), "Normal") << "another device's report";
    page->UpdateParameter(12, 0, 1, 34);
    EXPECT_EQ(page->GetStatusValue(0)->GetLabel(), "OVERLOAD");
    EXPECT_EQ(page->GetStatusValue(0)->GetForegroundColour(), *wxRED);
    EXPECT_EQ(page->GetStatusValue(0)->GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(page->GetStatusValue(1)->GetLabel(), "Normal");
    EXPECT_EQ(page->GetStatusValue(1)->GetForegroundColour(), page->GetForegroundColour());
    EXPECT_EQ(page->GetStatusValue(1)->GetBackgroundColour(), page->GetBackgroundColour());
    // One flag goes up and the other down before a single report, which shows that one refresh
    // reads both and puts a cleared flag back to "Normal".
    Sat().config.SetValue(CVornconfig::kAvgProtection, 1);
    Sat().config.SetValue(CVornconfig::kOverload, 0);
    page->UpdateParameter(256, 0, 1, 34);
    EXPECT_EQ(page->GetStatusValue(0)->GetLabel(), "Normal");
    EXPECT_EQ(page->GetStatusValue(1)->GetLabel(), "RMS PROT.");

    // A new scheme recolours the page and its captions; the raised flag keeps its alarm colours.
    env.background = {40, 40, 48};
    page->ApplyColours();
    EXPECT_EQ(page->GetBackgroundColour(), wxColour(40, 40, 48));
    EXPECT_EQ(page->GetDelayCaption(0)->GetBackgroundColour(), wxColour(40, 40, 48));
    EXPECT_EQ(page->GetStatusValue(0)->GetBackgroundColour(), wxColour(40, 40, 48));
    EXPECT_EQ(page->GetStatusValue(1)->GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(page->GetStatusValue(1)->GetForegroundColour(), *wxRED);
}

TEST_F(LevelPageTest, ReportsRefreshOnlyThePanelsOfTheirChannel) {
    Vornsatlevelpanel* page = SatPage();
    // Values changed behind the page's back show only after the refresh that concerns them.
    Sat().outputs[1].xover.cells[0].frequency.value = 10;
    // Step 100 is 1000 Hz * 2^(-20 / 20) = 500 Hz; output 2 holds step 10, about 22 Hz, so reading
    // the wrong cell would show.
    SatCell().frequency.value = 100;
    // The three reports that must not refresh each differ from node 12, channel 17, block 7 in one
    // place: channel 18, node 14, then block 0.
    page->UpdateParameter(12, 18, 7, 256);
    EXPECT_EQ(Text(page, kHpfText), "60.4 Hz") << "output 2's crossover is not on this page";
    page->UpdateParameter(14, 17, 7, 256);
    EXPECT_EQ(Text(page, kHpfText), "60.4 Hz");
    page->UpdateParameter(12, 17, 0, 256);
    EXPECT_EQ(Text(page, kHpfText), "60.4 Hz");
    page->UpdateParameter(12, 17, 7, 3);
    EXPECT_EQ(Text(page, kHpfText), "500 Hz");

    Sat().outputs[1].delay.delayUnit.value = 1;
    Sat().outputs[1].delay.delay.value = 96;  // 1 ms at 96 kHz
    const wxString before = Text(page->GetDelay(2), kDelayText);
    // GetDelay counts the outputs from 1, so index 2 belongs to outputs[1] and channel 18; the
    // report for channel 17 leaves it as it was.
    page->UpdateParameter(12, 17, 2, 256);
    EXPECT_EQ(Text(page->GetDelay(2), kDelayText), before);
    page->UpdateParameter(12, 18, 2, 256);
    EXPECT_EQ(Text(page->GetDelay(2), kDelayText), "1.000 ms");
    EXPECT_TRUE(satWrites().empty()) << "a refresh writes nothing";
}

TEST_F(LevelPageTest, StripAndFilterChangesReachTheDialogAsKeywords) {
    Vornsatlevelpanel* page = SatPage();
    Click(page->GetInputLevel(), kInStripMute);
    Click(page->GetOutputLevel(1), kOutStripMute);
    TypeEnter(page, kHpfText, "70");
    EXPECT_EQ(heard, (Heard{{EVT_VORNSAT_LEVEL_CHANGED, "INLEVEL"},
                            {EVT_VORNSAT_LEVEL_CHANGED, "OUTLEVEL"},
                            {EVT_VORNSAT_LEVEL_CHANGED, "XOVER"}}))
        << "the panels' own events end at the page";
    // Both pages report to the same host, so the satellite's three entries are dropped first. The
    // subwoofer page calls its input strip "LEVEL", not "INLEVEL".
    heard.clear();
    Voice(Sub(), false);
    // The new local hides the fixture member of the same name already in its own initialiser,
    // hence this->sub.
    auto* sub = new Vornsublevelpanel(host, this->sub.get(), &Sub());
    Click(sub->GetInputLevel(), kInStripMute);
    Click(sub->GetOutputLevel(0), kOutStripMute);
    TypeEnter(sub, kLpfText, "120");
    EXPECT_EQ(SubCell().frequency.value, Step(120));
    EXPECT_EQ(subWrites().back(), W(14, SubCell().frequency, Step(120)));
    EXPECT_EQ(heard, (Heard{{EVT_VORNSUB_LEVEL_CHANGED, "LEVEL"},
                            {EVT_VORNSUB_LEVEL_CHANGED, "OUTLEVEL"},
                            {EVT_VORNSUB_LEVEL_CHANGED, "XOVER"}}));
}

// The rights take effect as the page is built, so they are set first. A show of 0 hides a panel
// and its caption together; a level above the access level leaves the panel visible but disabled.
TEST_F(LevelPageTest, BlockRightsHideOrDisableTheirPanels) {
    Voice(Sat(), true);
    Sat().outputs[0].delay.global.show = 1;
    Sat().outputs[1].delay.global.show = 0;
    Sat().inputs[0].comp.global.level = 9;  // shown, not editable at level 3
    Sat().SetAccessLevel(3);
    auto* page = new Vornsatlevelpanel(host, sat.get(), &Sat());
    EXPECT_FALSE(page->GetDelay(2)->IsShown());
    EXPECT_FALSE(page->GetDelayCaption(2)->IsShown());
    EXPECT_TRUE(page->GetDelay(1)->IsShown());
    EXPECT_TRUE(page->GetDelayCaption(1)->IsShown());
    EXPECT_TRUE(page->GetInputLimiter()->IsShown());
    EXPECT_FALSE(page->GetInputLimiter()->IsEnabled());
    EXPECT_TRUE(page->GetOutputLimiter(0)->IsEnabled());
}

TEST_F(LevelPageTest, MetersFollowTheirBlocksOnlyOnARealDevice) {
    Vornsatlevelpanel* page = SatPage();
    auto lit = [](zwxVumBar* m) {
        int n = 0;
        for (int i = 0; i < zwxcore::kMaxSegments; ++i) n += m->GetColumn()->GetSegment(i).lit;
        return n;
    };
    const int before = lit(page->GetInputMeter(0));
    Sat().inputs[0].meter.value0.value = 10;
    Sat().outputs[1].meter.value0.value = 10;
    page->RefreshMeters();
    EXPECT_EQ(lit(page->GetInputMeter(0)), before) << "a virtual device's meters stay";
    // The meter values stay as they were; clearing isVirtual is the sole change, so the extra lit
    // segments come from that.
    Sat().isVirtual = 0;
    page->RefreshMeters();
    EXPECT_GT(lit(page->GetInputMeter(0)), before);
    EXPECT_GT(lit(page->GetOutputMeter(1)), 0);
}

// The focus event is handed to the field directly, with no change of real focus. Setting 250
// counts as an edit, and leaving commits it as step 80, 1000 Hz * 2^(-40 / 20); leaving once more
// adds no write.
TEST_F(LevelPageTest, LeavingTheFieldCommitsOnlyAnEdit) {
    Vornsatlevelpanel* page = SatPage();
    auto* field = Child<zwxValueField>(page, kHpfText);
    auto leave = [&] {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, kHpfText);
        field->GetEventHandler()->ProcessEvent(lost);
    };
    leave();
    EXPECT_TRUE(satWrites().empty());
    EXPECT_TRUE(heard.empty()) << "nothing to tell without an edit";
    field->SetValue("250");
    leave();
    EXPECT_EQ(SatCell().frequency.value, Step(250));
    EXPECT_EQ(satWrites(), Lines{W(12, SatCell().frequency, Step(250))});
    EXPECT_EQ(heard, SatXover());
    leave();
    EXPECT_EQ(satWrites().size(), 1u) << "the committed text is no longer an edit";
}

// The dialog hands its init and close events to the pages: the satellite page ends them, the
// subwoofer page lets them go on.
TEST_F(LevelPageTest, OnlyTheSatellitePageEndsTheDialogsCloseEvent) {
    Voice(Sub(), false);
    Vornsatlevelpanel* sat = SatPage();
    auto* sub = new Vornsublevelpanel(host, this->sub.get(), &Sub());
    wxCloseEvent satClose(wxEVT_CLOSE_WINDOW), subClose(wxEVT_CLOSE_WINDOW);
    // ProcessEvent returns true when a handler took the event without skipping it. A close event
    // does not climb to parent windows, so the host dialog stays open through both.
    EXPECT_TRUE(sat->GetEventHandler()->ProcessEvent(satClose));
    EXPECT_FALSE(sub->GetEventHandler()->ProcessEvent(subClose));
    EXPECT_TRUE(satWrites().empty());
}
