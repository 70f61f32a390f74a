// SPDX-License-Identifier: MIT
// The amplifier's channel selection and its In EQ, Out EQ and Out DEQ pages standalone in a
// frame, on a WM5.1 (two channels) and a WM6.2 (four), with the recording send path: one event a
// click, the pair captions, an edit copied to the partner only under that side's ganging or a
// bridge, what a refresh reaches, and what a protected preset leaves of the output pages.
#include "tests/support/field_events.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "amplifier/channel_selection.h"
#include "amplifier/eq_pages.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/global_plot.h"
#include "panels/graph_panels.h"
#include "panels/xover_panels.h"
#include "platform/native.h"
#include "tests/panels/panel_fixture.h"
#include "tests/panels/plot_event.h"
#include "widgets/zwxradiobutton.h"

namespace {

constexpr int kNode = 5;

class AmpEqTest : public PanelTest {
protected:
    nodefakes::FakeHost ampHost;
    std::unique_ptr<CDeviceNode> amp;
    CKabdspDeviceData* data = nullptr;
    int selected = 0;

    void SetUp() override {
        PanelTest::SetUp();
        RegisterAmplifierNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        frame->Bind(EVT_KAB_CHANNEL_SELECTED, [this](wxCommandEvent&) { ++selected; });
    }
    void TearDown() override {
        PanelTest::TearDown();
        NodeFactory::ClearRegistrations();
    }
    void MakeNode(int type, int presetKind = 3) {
        amp = std::make_unique<CDeviceNode>(&ampHost, false, type, kNode);
        amp->SetConnected(true);
        data = dynamic_cast<CKabdspDeviceData*>(amp->GetData());
        ASSERT_NE(data, nullptr);
        data->isVirtual = 0;
        data->SetPresetType(presetKind);
        data->SetAccessLevel(3);
        for (int pair : {0, 1}) {
            data->SetPairMode(pair, 0);
            data->SetPairGang(pair, 0, 0);
            data->SetPairGang(pair, 1, 0);
        }
    }
    template <class Page>
    Page* Place(Page* page) {
        frame->SetClientSize(page->GetBestSize());
        page->SetSize(page->GetBestSize());
        Pump();
        return page;
    }
    std::vector<std::string>& writes() { return ampHost.comm.log.calls; }
    static std::string Wrote(const CBaseData& p, int v) {
        return nodefakes::Fmt("WriteParameter %d %d %d %d %d 1", kNode, p.vscp.page, p.vscp.reg, v, p.vscp.size);
    }
    static void ClickRadio(wxWindow* panel, int id) {
        auto* radio = Child<zwxRadioButton>(panel, id);
        radio->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(radio);
        e.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(e);
    }
    static wxString FieldText(wxWindow* row, int id) { return ::FieldText(Child(row, id)); }
    static void Options(FakePanelEnv& env, bool advanced, int level) {
        env.options.advanced = advanced ? 1 : 0;
        env.options.advancedLevel = level;
    }
};

// ---- the selection

TEST_F(AmpEqTest, SelectionPostsOneEventAClickAndFollowsThePairs) {
    MakeNode(71);
    auto* sel = Place(new Kab77x0ChannelSelection(frame, amp.get(), data, 10543, false, 1, false));
    for (int id : {10546, 10547, 10567, 10568}) EXPECT_NE(sel->FindWindow(id), nullptr) << id;
    EXPECT_EQ(sel->GetSelection(), 0);
    EXPECT_TRUE(sel->Radio(0)->GetValue());
    ClickRadio(sel, 10567);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(sel->GetSelection(), 2);
    ClickRadio(sel, 10547);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(sel->GetSelection(), 1);
    sel->SetSelection(3);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(sel->Radio(3)->GetValue());
    EXPECT_FALSE(sel->Radio(1)->GetValue());

    // Pair 1-2 bridged while channel 2 is chosen: its button goes, the choice stays; the panel
    // grows to hold the longer pair texts in full.
    sel->SetSelection(1);
    data->SetPairMode(0, 2);
    data->SetPairGang(1, 1, 1);
    sel->UpdateControls();
    const wxRect status = sel->Status(1)->GetRect();
    EXPECT_LE(status.GetRight(), sel->GetClientSize().x);
    EXPECT_GE(status.width, sel->Status(1)->GetTextExtent("Ganged").x);
    EXPECT_EQ(sel->GetMinSize(), sel->GetSize());
    EXPECT_EQ(sel->Caption(0)->GetLabel(), "Ch1+2");
    EXPECT_FALSE(sel->Radio(1)->IsShown());
    EXPECT_FALSE(sel->Caption(1)->IsShown());
    EXPECT_EQ(sel->Status(0)->GetLabel(), "Bridge");
    EXPECT_EQ(sel->Status(1)->GetLabel(), "Ganged");
    EXPECT_EQ(sel->GetSelection(), 1);
    // Input ganging is another side's: nothing for this selection.
    data->SetPairMode(0, 0);
    data->SetPairGang(0, 0, 1);
    sel->UpdateControls();
    EXPECT_EQ(sel->Caption(0)->GetLabel(), "Ch1");
    EXPECT_TRUE(sel->Radio(1)->IsShown());
    EXPECT_EQ(sel->Status(0)->GetLabel(), "     ");
}

TEST_F(AmpEqTest, TwoChannelSelectionShowsOnlyItsPairInAColumn) {
    MakeNode(70);
    auto* sel = Place(new Kab77x0ChannelSelection(frame, amp.get(), data, 10573, true, 1, true));
    EXPECT_TRUE(sel->Radio(0)->IsShown());
    EXPECT_TRUE(sel->Radio(1)->IsShown());
    EXPECT_FALSE(sel->Radio(2)->IsShown());
    EXPECT_FALSE(sel->Caption(3)->IsShown());
    EXPECT_TRUE(sel->Status(1)->IsShown());
    // One column: channel 2 below channel 1.
    EXPECT_GT(sel->Radio(1)->GetPosition().y, sel->Radio(0)->GetPosition().y);
    EXPECT_EQ(sel->Radio(1)->GetPosition().x, sel->Radio(0)->GetPosition().x);
}

// ---- In EQ

class AmpInEqTest : public AmpEqTest, public ::testing::WithParamInterface<int> {
protected:
    AmpInEqPage* MakePage() {
        MakeNode(GetParam());
        if (GetParam() == 70) return Place(new Kab7710Ineqpanel(frame, amp.get(), data));
        return Place(new Kab7730Ineqpanel(frame, amp.get(), data));
    }
};

TEST_P(AmpInEqTest, ABandEditIsCopiedOnlyUnderInputGangingOrABridge) {
    AmpInEqPage* page = MakePage();
    EXPECT_EQ(page->GetSelector()->GetId(), GetParam() == 70 ? 10577 : 10569);
    ParEqPanel* band3 = page->GetStaticPanel()->Row(2);
    CParEq& in1 = data->inputs[0].staticEq.bands[2];
    CParEq& in2 = data->inputs[1].staticEq.bands[2];
    const int gain = in1.gain.value;

    // Only the outputs ganged: input 1 alone.
    data->SetPairGang(0, 1, 1);
    Spin(band3, kParEqGainSpin, true);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(in1.gain, gain + 1)});
    EXPECT_EQ(in2.gain.value, gain);

    // Inputs ganged: the same band of input 2 follows and is sent.
    writes().clear();
    data->SetPairGang(0, 0, 1);
    Spin(band3, kParEqGainSpin, true);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(in1.gain, gain + 2), Wrote(in2.gain, gain + 2)}));
    EXPECT_EQ(in2.gain.value, gain + 2);

    // Clicking into a field highlights its band and copies nothing.
    writes().clear();
    wxFocusEvent focus(wxEVT_SET_FOCUS, kParEqFreq);
    Child(band3, kParEqFreq)->GetEventHandler()->ProcessEvent(focus);
    EXPECT_TRUE(writes().empty());

    // Channel 2 shown, bridged, not ganged: its edit goes back to input 1.
    data->SetPairGang(0, 0, 0);
    data->SetPairMode(0, 2);
    ClickRadio(page->GetSelector(), 10547);
    EXPECT_EQ(page->Channel(), 1);
    Spin(page->GetStaticPanel()->Row(2), kParEqGainSpin, false);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(in2.gain, gain + 1), Wrote(in1.gain, gain + 1)}));
}

TEST_P(AmpInEqTest, RefreshesReachOneBandOrAllAndTheCaptionNamesTheInput) {
    AmpInEqPage* page = MakePage();
    EXPECT_EQ(page->GetCaption()->GetLabel(), "In: INPUT 1     ");
    const int last = GetParam() == 70 ? 1 : 2;
    page->SelectChannel(last);
    EXPECT_EQ(page->Channel(), last);
    EXPECT_EQ(page->GetCaption()->GetLabel(), wxString::Format("In: INPUT %d     ", last + 1));
    EXPECT_EQ(page->GetStaticPanel()->GetBlock(), &data->inputs[last].staticEq);
    // Beyond the model's inputs nothing changes.
    page->SelectChannel(GetParam() == 70 ? 2 : 4);
    EXPECT_EQ(page->Channel(), last);

    CStaticEq& eq = data->inputs[last].staticEq;
    // The editor over band 1 or band 3.
    auto band1 = [page] { return page->GetStaticPanel()->Row(0); };
    auto band3 = [page] { return page->GetStaticPanel()->Row(2); };
    const wxString before1 = FieldText(band1(), kParEqGain), before3 = FieldText(band3(), kParEqGain);
    eq.bands[0].gain.value += 10;
    eq.bands[2].gain.value += 10;
    // Another node: nothing.
    page->UpdateParameter(9, last + 1, 8, 14);
    EXPECT_EQ(FieldText(band3(), kParEqGain), before3);
    // Register 14 is band 3's.
    page->UpdateParameter(kNode, last + 1, 8, 14);
    EXPECT_NE(FieldText(band3(), kParEqGain), before3);
    EXPECT_EQ(FieldText(band1(), kParEqGain), before1);
    // Everything, the caption and the selection's pair texts included.
    data->inputs[last].name.SetName("Choir");
    data->SetPairGang(last / 2, 0, 1);
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_NE(FieldText(band1(), kParEqGain), before1);
    EXPECT_EQ(page->GetCaption()->GetLabel(), "In: Choir       ");
    EXPECT_EQ(page->GetSelector()->Status(last / 2)->GetLabel(), "Ganged");
}

INSTANTIATE_TEST_SUITE_P(Models, AmpInEqTest, ::testing::Values(70, 71));

// ---- Out EQ

class AmpOutEqTest : public AmpEqTest, public ::testing::WithParamInterface<int> {
protected:
    AmpOutEqPage* MakePage(int presetKind = 3) {
        MakeNode(GetParam(), presetKind);
        if (GetParam() == 70) return Place(new Kab7710Outpanel(frame, amp.get(), data));
        return Place(new Kab7730Outpanel(frame, amp.get(), data));
    }
};

TEST_P(AmpOutEqTest, AFilterEditFollowsOutputGangingAndClearsTheBandHighlight) {
    AmpOutEqPage* page = MakePage();
    const bool two = GetParam() == 70;
    EXPECT_EQ(page->GetSelector()->GetId(), two ? 10458 : 10543);
    EXPECT_EQ(page->GetStrip()->GetId(), two ? 10588 : 10544);
    EXPECT_EQ(page->GetDelay()->GetId(), two ? 10589 : 10571);
    EXPECT_FALSE(page->GetNotice()->IsShown());
    data->SetPairGang(0, 1, 1);
    page->GetEqPanel()->Row(1)->SetHighlight(true);
    CXovEq& low1 = data->outputs[0].xover.cells[0];
    CXovEq& low2 = data->outputs[1].xover.cells[0];
    const int freq = low1.frequency.value;
    Spin(page->GetXoverPanel()->Row(0), kXovFreqSpin, true);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(low1.frequency, freq + 1), Wrote(low2.frequency, freq + 1)}));
    EXPECT_FALSE(page->GetEqPanel()->Row(1)->IsHighlighted());

    // A band of output 2 shown, with the input ganging only: output 2 alone.
    writes().clear();
    data->SetPairGang(0, 1, 0);
    data->SetPairGang(0, 0, 1);
    ClickRadio(page->GetSelector(), 10547);
    EXPECT_EQ(page->GetCaption()->GetLabel(), "Out: OUTPUT 2    ");
    EXPECT_EQ(page->GetStrip()->GetBlock(), &data->outputs[1].level);
    CParEq& band = data->outputs[1].staticEq.bands[0];
    Spin(page->GetEqPanel()->Row(0), kParEqGainSpin, true);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(band.gain, band.gain.value)});
}

// Online each write waits for the unit's echo: a crossover handle's drag step is drawn before
// the filter's own write, the partner's copy is written after it, and a step onto the value
// already held writes nothing.
TEST_P(AmpOutEqTest, AFilterDragStepIsDrawnBeforeItsWriteAndThePartnersCopy) {
    AmpOutEqPage* page = MakePage();
    data->SetPairGang(0, 1, 1);
    CXovEq& own = data->outputs[0].xover.cells[0];
    CXovEq& partner = data->outputs[1].xover.cells[0];
    for (CXovEq* c : {&own, &partner}) {
        c->type.value = panelcore::XoverTypeOf(panelcore::kHighPass, 4);
        c->frequency.value = 100;
    }
    page->UpdateParameter(256, 256, 256, 256);
    const int slot = page->GetGraph()->Traits().bands;
    const zwxPlotCore& plot = PlotCoreOf(page->GetGraph());
    const double before = plot.handles[slot].x;

    struct Seen {
        double x;
        size_t curves;
    };
    std::vector<Seen> seen;
    ampHost.comm.onWrite = [&] { seen.push_back({plot.handles[slot].x, plot.magnitudeCurves.size()}); };
    writes().clear();
    SendPlotEvent(page->GetGraph(), true, slot, "FREQ", 2000);
    Pump();
    const int freq = own.frequency.value;
    ASSERT_NE(freq, 100);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(own.frequency, freq), Wrote(partner.frequency, freq)}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(plot.handles[slot].x, before);
    EXPECT_EQ(seen[0].x, plot.handles[slot].x) << "the handle moved before the filter's write";
    EXPECT_EQ(seen[0].curves, 1u) << "the dragged filter drawn alone";

    writes().clear();
    SendPlotEvent(page->GetGraph(), true, slot, "FREQ", 2000);
    Pump();
    ampHost.comm.onWrite = nullptr;
    EXPECT_TRUE(writes().empty());
}

// The names a reader hears below `top`.
void NamesBelow(wxWindow* top, std::vector<wxString>& out) {
    for (wxWindow* c : top->GetChildren()) {
        const wxString name = native::AccessNameOf(c);
        if (!name.empty()) out.push_back(name);
        NamesBelow(c, out);
    }
}

TEST_P(AmpOutEqTest, RefreshesReachTheirEditorAndTheStripsEventsPassTagged) {
    AmpOutEqPage* page = MakePage();
    page->SelectChannel(1);
    // The editors read the output the channel choice shows, and only that one.
    std::vector<wxString> names;
    NamesBelow(page, names);
    for (const char* name : {"Output 2 Out Level", "Output 2 Mute", "Output 2 EQ 1 Freq", "Output 2 XO 1 Xover Freq"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "nothing reads " << name;
    for (const wxString& name : names) EXPECT_FALSE(name.StartsWith("Output 1 ")) << name;
    CKabdspoutputch& out = data->outputs[1];
    // Both values change in the data; the refresh shows only the second editor's.
    // `row(i)`: the editor over row i.
    auto onlySecond = [&](const std::function<wxWindow*(int)>& row, int field, CBaseData& a, CBaseData& b, int kind,
                          int reg) {
        const wxString before1 = FieldText(row(0), field), before2 = FieldText(row(1), field);
        a.value += 10;
        b.value += 10;
        page->UpdateParameter(kNode, 0x12, kind, reg);
        EXPECT_NE(FieldText(row(1), field), before2) << kind;
        EXPECT_EQ(FieldText(row(0), field), before1) << kind;
    };
    // Register 7 is band 2's, register 4 the second filter's.
    onlySecond([page](int i) -> wxWindow* { return page->GetEqPanel()->Row(i); }, kParEqGain,
               out.staticEq.bands[0].gain, out.staticEq.bands[1].gain, 8, 7);
    onlySecond([page](int i) -> wxWindow* { return page->GetXoverPanel()->Row(i); }, kXovFreq,
               out.xover.cells[0].frequency, out.xover.cells[1].frequency, 7, 4);

    // The compact strip's and the delay's changes travel on with the dialog's tags.
    std::vector<std::pair<wxString, int>> passed;
    for (wxEventType t : {wxEventType(EVT_KAB_LITTLE_OUTPUT_CHANGED), wxEventType(EVT_KAB_DELAY_SMALL_CHANGED)})
        frame->Bind(wxEventTypeTag<wxCommandEvent>(t),
                    [&](wxCommandEvent& e) { passed.emplace_back(e.GetString(), e.GetInt()); });
    for (wxEventType t : {wxEventType(EVT_KAB_LITTLE_OUTPUT_CHANGED), wxEventType(EVT_KAB_DELAY_SMALL_CHANGED)}) {
        wxCommandEvent e(t, 1);
        e.SetInt(1);
        page->GetStrip()->GetEventHandler()->ProcessEvent(e);
    }
    EXPECT_EQ(passed, (std::vector<std::pair<wxString, int>>{{"OUTLEVEL", 1}, {"DELAY", 1}}));
}

TEST_P(AmpOutEqTest, AProtectedPresetLeavesOnlyTheNoticeUnlessAdvancedLevelTwo) {
    AmpOutEqPage* page = MakePage(9);
    auto windows = [&] {
        return std::vector<wxWindow*>{page->GetXoverPanel(), page->GetEqPanel(), page->GetStrip(), page->GetDelay(),
                                      page->GetGraph(), page->GetCaption(), page->GetSelector()};
    };
    EXPECT_TRUE(page->GetNotice()->IsShown());
    for (wxWindow* w : windows()) EXPECT_FALSE(w->IsShown()) << w->GetClassInfo()->GetClassName();

    // Advanced mode at level 2 opens it, whatever the blocks' edit flags say.
    Options(env, true, 2);
    data->outputs[0].staticEq.global.edit = 0;
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_FALSE(page->GetNotice()->IsShown());
    for (wxWindow* w : windows()) {
        EXPECT_TRUE(w->IsShown()) << w->GetClassInfo()->GetClassName();
        EXPECT_TRUE(w->IsEnabled()) << w->GetClassInfo()->GetClassName();
    }

    // A user preset with the equaliser not editable at this level: shown, disabled with the plot.
    Options(env, false, 0);
    data->SetPresetType(3);
    data->outputs[0].staticEq.global.level = 5;
    page->UpdateParameter(256, 256, 2, 256);
    EXPECT_FALSE(page->GetNotice()->IsShown());
    EXPECT_TRUE(page->GetEqPanel()->IsShown());
    EXPECT_FALSE(page->GetEqPanel()->IsEnabled());
    EXPECT_TRUE(page->GetGraph()->IsShown());
    EXPECT_FALSE(page->GetGraph()->IsEnabled());
    EXPECT_TRUE(page->GetXoverPanel()->IsEnabled());
    // Another node's refresh re-applies nothing.
    data->SetPresetType(10);
    page->UpdateParameter(9, 256, 256, 256);
    EXPECT_FALSE(page->GetNotice()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Models, AmpOutEqTest, ::testing::Values(70, 71));

// ---- Out DEQ

TEST_F(AmpEqTest, DynamicEqCopiesOverABridgeNotOverParallelAndHidesItsFileControls) {
    MakeNode(71);
    auto* page = Place(new Kab7730Dyneqpanel(frame, amp.get(), data));
    EXPECT_EQ(page->GetSelector()->GetId(), 10543);
    for (wxWindow* w : page->GetDynPanel()->GetChildren())
        if (auto* t = dynamic_cast<wxStaticText*>(w)) {
            EXPECT_FALSE(t->GetLabel().Contains("DEQ") && t->IsShown()) << t->GetLabel();
        }

    data->SetPairMode(1, 2);
    ClickRadio(page->GetSelector(), 10567);
    EXPECT_EQ(page->Channel(), 2);
    CDynEq& b3 = data->outputs[2].dynEq.bands[1];
    CDynEq& b4 = data->outputs[3].dynEq.bands[1];
    const int thresh = b3.threshold.value;
    Spin(page->GetDynPanel()->Editor(1), kDynThreshSpin, false);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(b3.threshold, thresh - 1), Wrote(b4.threshold, thresh - 1)}));

    writes().clear();
    data->SetPairMode(1, 1);
    Spin(page->GetDynPanel()->Editor(1), kDynThreshSpin, false);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(b3.threshold, thresh - 2)});
    EXPECT_EQ(b4.threshold.value, thresh - 1);

    // Register 20 is band 2's.
    const wxString before1 = FieldText(page->GetDynPanel()->Editor(0), kDynThresh);
    const wxString before2 = FieldText(page->GetDynPanel()->Editor(1), kDynThresh);
    data->outputs[2].dynEq.bands[0].threshold.value -= 5;
    b3.threshold.value -= 5;
    page->UpdateParameter(kNode, 0x13, 9, 20);
    EXPECT_NE(FieldText(page->GetDynPanel()->Editor(1), kDynThresh), before2);
    EXPECT_EQ(FieldText(page->GetDynPanel()->Editor(0), kDynThresh), before1);

    // A factory preset without advanced mode: the notice alone.
    data->SetPresetType(10);
    page->UpdateParameter(kNode, 0x13, 9, 20);
    EXPECT_TRUE(page->GetNotice()->IsShown());
    EXPECT_FALSE(page->GetDynPanel()->IsShown());
    EXPECT_FALSE(page->GetGraph()->IsShown());
    EXPECT_FALSE(page->GetSelector()->IsShown());
}

}  // namespace

namespace {

// ---- Global

TEST_F(AmpEqTest, GlobalPageFollowsTheChosenOutputAndGivesWayToTheNotice) {
    MakeNode(71, 9);
    // At the size the dialog gives it: its best size under the notice alone is too small for the plot.
    auto* page = new Kab7730Globalpanel(frame, amp.get(), data);
    frame->SetClientSize(wxSize(920, 680));
    page->SetSize(frame->GetClientSize());
    Pump();
    auto shown = [page] {
        return std::vector<bool>{page->GetPlot()->IsShown(), page->GetCaption()->IsShown(),
                                 page->GetSelector()->IsShown(), page->GetNotice()->IsShown()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(page->GetNotice()->GetLabel(), "Protected Preset: this section is not available!");
    Options(env, true, 2);
    page->UpdateControls();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));

    // A bridge the unit reports: the longer pair text has room on the page.
    data->SetPairMode(1, 2);
    page->UpdateControls();
    Pump();
    Kab77x0ChannelSelection* sel = page->GetSelector();
    EXPECT_EQ(sel->Status(1)->GetLabel(), "Bridge");
    EXPECT_GE(sel->Status(1)->GetSize().x, sel->Status(1)->GetTextExtent("Bridge").x);
    EXPECT_LE(sel->Status(1)->GetRect().GetRight(), sel->GetClientSize().x);
    EXPECT_GE(sel->GetSize().x, sel->GetMinSize().x);

    data->outputs[1].name.SetName("Delay Line");
    ClickRadio(page->GetSelector(), 10547);
    EXPECT_EQ(page->GetCaption()->GetLabel(), "Out: Delay Line  ");
    EXPECT_EQ(page->GetPlot()->Channel(), 1);
    // Beyond the two-channel model's outputs nothing changes.
    MakeNode(70, 3);
    Options(env, false, 0);
    auto* two = Place(new Kab7710Globalpanel(frame, amp.get(), data));
    EXPECT_TRUE(two->GetPlot()->IsShown());
    EXPECT_FALSE(two->GetSelector()->Radio(2)->IsShown());
    two->SelectChannel(2);
    EXPECT_EQ(two->Channel(), 0);
    EXPECT_EQ(two->GetCaption()->GetLabel(), "Out: OUTPUT 1    ");
}

}  // namespace
