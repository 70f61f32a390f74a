// SPDX-License-Identifier: MIT
// The processor edit dialogs on units built from their templates, with the recording send path:
// the tabs and their gang images, the live-data writes as pages are shown and left, boot mode,
// the guarded end, where refreshes, meter blocks and the pages' events arrive; the input and
// scene pages.
#include "tests/support/field_events.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/ase_panels.h"
#include "panels/compbig_panels.h"
#include "panels/delay_panels.h"
#include "panels/level_panels.h"
#include "panels/output_strips.h"
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include "presets/preset_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "tests/app/edit_dialog_fixture.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels_core/processor_rig.h"
#include "tests/processor/processor_edit_family.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxvaluefield.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"

using tqcore::EditPage;
using P = EditPage;

namespace {

class ProcessorEditTest : public editfix::EditDialogTest<ProcessorEdit> {
protected:
    // The number of lit segments of a 16-segment column. The tests ask whether it is zero or not,
    // so they don't depend on how a level maps to segments.
    static int Lit(zwxVumBar* meter) {
        int lit = 0;
        for (int i = 0; i < 16; ++i) lit += meter->GetColumn()->GetSegment(i).lit ? 1 : 0;
        return lit;
    }
    // Sends a page's command event as the page would, with its id, itself as the event object, the
    // keyword as string and a channel as integer. ProcessEvent runs the handlers before it
    // returns, so the result can be checked on the next line.
    static void Raise(wxWindow* from, wxEventType type, const char* tag, int n = 0) {
        wxCommandEvent e(type, from->GetId());
        e.SetEventObject(from);
        e.SetString(tag);
        e.SetInt(n);
        from->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(ProcessorEditTest, TabsInOrderWithRAndDOnlyAtLevel3AndPagesBuiltWhenFirstShown) {
    struct Case {
        int type;
        bool level3;
        int tabs;
        const char* last;
        int id;
        const char* caption;
    } cases[] = {
        {64, false, 16, "Setup", 15300, "TQ510 Edit"},
        {64, true, 17, "R&D", 15300, "TQ510 Edit"},
        {65, false, 18, "Setup", 10256, "TQ530 Edit"},
        {65, true, 19, "R&D", 10256, "TQ530 Edit"},
    };
    for (const Case& c : cases) {
        // The trace number joins both settings: 641 is type 64 with level 3, 650 is type 65
        // without.
        SCOPED_TRACE(c.type * 10 + c.level3);
        // The level passed is 3 in each case and just the advanced flag changes, so the R&D tab is
        // shown to need both.
        Options(c.level3, 3);
        ASSERT_NE(Open(Unit(c.type)), nullptr);
        const std::vector<std::string> tabs = Tabs();
        ASSERT_EQ(int(tabs.size()), c.tabs);
        EXPECT_EQ(tabs.back(), c.last);
        // The eight tabs before Out1 are the same in number on both models. The TQ530 has two more
        // outputs than the TQ510, which makes 18 tabs out of 16.
        EXPECT_EQ(tabs[8], "Out1");
        EXPECT_EQ(tabs[2], "GEQA");
        EXPECT_EQ(dialog->GetId(), c.id);
        // The ids are counted from the dialog's own: with 15300 the notebook is 15302, and 15301
        // must belong to some window in the dialog.
        EXPECT_EQ(dialog->GetNotebook()->GetId(), c.id + 2);
        EXPECT_NE(dialog->FindWindow(c.id + 1), nullptr);
        EXPECT_EQ(dialog->GetTitle(), "ID7:" + nodes.back()->GetTypeName() + "-Front Fill");
        EXPECT_NE(dynamic_cast<TqPresetPanel*>(dialog->GetPresetBar()), nullptr);
        // Only the shown page and those that decide the dialog's size (Out, DEQA, Out1) are built.
        EXPECT_EQ(dialog->BuiltPageCount(), 4);
        EXPECT_NE(dialog->GetPage(P::In), nullptr);
        EXPECT_NE(dialog->GetPage(P::DeqA), nullptr);
        // GetPage returns null for a page not built yet and doesn't build it; BuildPage, used
        // further down, does.
        EXPECT_EQ(dialog->GetPage(P::Global), nullptr);
        EXPECT_EQ(dialog->GetPage(P::DeqB), nullptr);
    }
    Options(false, 0);
    ASSERT_NE(Open(Unit(65)), nullptr);
    EXPECT_TRUE(dialog->GetPage(P::In)->IsKindOf(wxCLASSINFO(Tq53Levelpanel)));
    EXPECT_TRUE(dialog->BuildPage(P::Splm)->IsKindOf(wxCLASSINFO(Tq53Asepanel)));
    EXPECT_TRUE(dialog->IsKindOf(wxCLASSINFO(Tq53EditDialog)));
    // A device without data or of another family opens nothing here.
    EXPECT_EQ(BuildProcessorEditDialog(nullptr, *Unit(3)), nullptr);
}

// The pages the dialog is sized by give every page of both models, every mode and a protected
// preset its room: none needs more than the dialog opened with.
TEST_F(ProcessorEditTest, EveryPageFitsTheRoomItsSizingPagesGive) {
    struct Case {
        int type;
        bool advanced;
        int level;
        bool protectedPreset;
    } cases[] = {{64, false, 0, false}, {64, true, 3, false}, {64, false, 0, true}, {65, false, 0, false},
                 {65, true, 1, true},   {65, true, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " advanced " << c.advanced << " level " << c.level << " protected "
                                        << c.protectedPreset);
        Options(c.advanced, c.level);
        CDeviceNode* node = Unit(c.type);
        // Kind 0 is what makes the preset a protected one here. It has to be set before the dialog
        // opens, since the dialog takes its size while opening.
        if (c.protectedPreset) Data(node).SetPresetType(0);
        ASSERT_NE(Open(node), nullptr);
        const tqcore::EditTraits& traits = *tqcore::EditTraitsForType(c.type);
        std::vector<P> pages;
        // PagesByAccess gives the number of pages the model has under these options and PageAt
        // turns a position into a page. The R&D page is thus tried just where it can be shown.
        for (int i = 0; i < tqcore::PagesByAccess(traits, host.options); ++i) pages.push_back(tqcore::PageAt(traits, i));
        // A fatal assertion inside a helper leaves the helper alone; the wrapper makes it end this
        // test too, before the next case opens its dialog on a failed one.
        ASSERT_NO_FATAL_FAILURE(ExpectEveryPageFits(pages));
    }
}

// The pages that decide the dialog's size are built as it opens only when no earlier dialog of
// the process measured their layout; otherwise it takes the room measured then, which they fill.
TEST_F(ProcessorEditTest, ALayoutMeasuredOnceSizesTheLaterDialogsWithoutBuildingItsPages) {
    CDeviceNode* node = Unit(65);
    // The change given here touches a gain and a threshold, which are values inside fields and no
    // layout, so the room measured by the first dialog must still hold for the later one. The 4 is
    // the number of pages a first dialog builds: In, Out, DEQA and Out1.
    ASSERT_NO_FATAL_FAILURE(ExpectTheLaterDialogTakesTheRoom(node, std::vector<P>{P::Out, P::DeqA, P::Out1}, 4, [&] {
        Data(node).outputs[0].staticEq.bands[1].gain.value += 10;
        Data(node).inputs[0].dynEq.bands[0].threshold.value -= 10;
    }));
    // What the pages show changes: a protected preset shows a notice (and the Setup page sizes
    // the dialog too), an output's name is a column's title, a lower access level hides groups.
    ExpectEachChangeMeasuredAnew(node,
                                 {[&] { Data(node).SetPresetType(0); },
                                  [&] { Data(node).outputs[3].name.SetName("Far Fill Delay"); },
                                  [&] { Data(node).SetAccessLevel(1); }},
                                 5);
}

TEST_F(ProcessorEditTest, LiveDataFollowsThePagesAndTheCloseBoxSwitchesAllOff) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    // The writes read as leaving In, showing Out, leaving Out and showing In again. In ends with
    // its data switched on, although Out was visited while the dialog opened.
    EXPECT_EQ(writes(), (std::vector<std::string>{W(7, 1, 0), W(7, 7, 1), W(7, 7, 0), W(7, 1, 1)}));
    EXPECT_EQ(dialog->ShownPage(), P::In);
    // Each step expects the page left to switch its data off before the page shown switches its
    // own on. DEQA and DEQB share switch 4 and it is still written 0 and then 1. Out6 and Global
    // have no live data: going to Out6 just switches Out's off, and going on to Global writes
    // nothing.
    struct Step {
        P page;
        std::vector<std::string> writes;
    } steps[] = {
        {P::DeqA, {W(7, 1, 0), W(7, 4, 1)}},
        {P::DeqB, {W(7, 4, 0), W(7, 4, 1)}},
        {P::Rta, {W(7, 4, 0), W(7, 8, 1)}},
        {P::Splm, {W(7, 8, 0), W(7, 11, 1)}},
        {P::Out, {W(7, 11, 0), W(7, 7, 1)}},
        {P::Out6, {W(7, 7, 0)}},
        {P::Global, {}},
    };
    for (const Step& s : steps) {
        writes().clear();
        ASSERT_TRUE(dialog->SelectPage(s.page)) << int(s.page);
        EXPECT_EQ(writes(), s.writes) << int(s.page);
    }
    writes().clear();
    Close();
    // Closing writes 0 to all five switches whatever page is on view. Global is shown at this
    // point and has none of them on, so the close doesn't rely on knowing what was left running.
    EXPECT_EQ(writes(), (std::vector<std::string>{W(7, 1, 0), W(7, 7, 0), W(7, 4, 0), W(7, 8, 0), W(7, 11, 0)}));
}

TEST_F(ProcessorEditTest, BootModeWritesNothingAndLeavesOnlySetupEnabled) {
    Options(true, 3);
    // The third argument puts the unit in its boot loader. Advanced level 3 is set before it so
    // that the Development page exists and can be checked as well.
    CDeviceNode* node = Unit(64, 9, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_FALSE(dialog->GetPage(P::In)->IsEnabled());
    EXPECT_FALSE(dialog->GetPresetBar()->IsEnabled());
    for (P p : {P::Out, P::GeqB, P::Out4, P::Splm, P::Development})
        EXPECT_FALSE(dialog->BuildPage(p)->IsEnabled()) << int(p);
    EXPECT_TRUE(dialog->BuildPage(P::Setup)->IsEnabled());
    // Each of these page changes, and the close, would write live-data switches on a running unit.
    // The log is not cleared in this test, so its being empty covers the opening too.
    dialog->SelectPage(P::Splm);
    dialog->SelectPage(P::DeqA);
    Close();
    EXPECT_TRUE(writes().empty());
}

// The end runs no event of the program's (a user's click among them) inside it.
TEST_F(ProcessorEditTest, EndEditWritesNothingRunsNoEventsAndEndsWithOk) {
    CDeviceNode* node = Unit(64);
    ASSERT_NE(Open(node), nullptr);
    writes().clear();
    host.log.calls.clear();
    int clicks = 0;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; }, 4713);
    // QueueEvent leaves the click pending, and it would be delivered if EndEdit ran the event
    // loop. The dialog takes over the event, so it isn't deleted here.
    dialog->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 4713));
    // Starts from Cancel, so that the OK found later must have been set by EndEdit.
    dialog->SetReturnCode(wxID_CANCEL);
    dialog->EndEdit();
    EXPECT_EQ(clicks, 0) << "events ran inside the dialog's end";
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // Delivers the click by hand, which shows that it was still waiting and that the zero above
    // wasn't due to a lost event or a handler that wasn't bound.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProcessorEditTest, TabImagesMarkTheGangs) {
    CDeviceNode* node = Unit(65);
    CTqDeviceData& data = Data(node);
    data.inputGanging.enable.value = 1;
    data.inputGanging.SetGangMask(1, 0);
    data.outputGanging.enable.value = 1;
    // Clears the output masks, so the one gang is that made by the next two lines: output 4 (index
    // 3) with outputs 2 and 3. Out6 belongs to no gang and shows image 7.
    for (int m = 0; m < 8; ++m) data.outputGanging.SetGangMask(m, 0);
    data.outputGanging.SetGanged(3, 1, true);
    data.outputGanging.SetGanged(3, 2, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_EQ(dialog->TabImage(P::GeqA), 0);
    EXPECT_EQ(dialog->TabImage(P::DeqB), 1);
    EXPECT_EQ(dialog->TabImage(P::Out4), 3);
    EXPECT_EQ(dialog->TabImage(P::Out6), 7);
    // Page 11 is Out4: Out1 is at position 8, and 8 + 3 = 11.
    EXPECT_TRUE(dialog->GetNotebook()->GetPageBitmap(11).IsOk());
    // A ganging register's refresh redraws them on the Tq53.
    data.inputGanging.enable.value = 0;
    // Changing the model alone redraws nothing; the tab follows when the refresh for the ganging
    // register reaches the dialog.
    dialog->UpdateParameter(7, 0xFA, 14, 1);
    EXPECT_EQ(dialog->TabImage(P::DeqB), 0);
}

TEST_F(ProcessorEditTest, RefreshesReachThePagesAndMetersOnlyThePageOnView) {
    CDeviceNode* node = Unit(64);
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* in = dynamic_cast<TqLevelPage*>(dialog->GetPage(P::In));
    ASSERT_NE(in, nullptr);

    // Another node's refresh changes nothing; this node's input level refreshes both strips.
    const auto before = Fields(in);
    // The model is changed directly, which the page can't notice, so a difference in its field
    // texts can only come from the refresh calls below. Node 8 is the wrong id; the unit is node
    // 7.
    data.inputs[0].level.level.value += 10;
    data.inputs[1].level.level.value += 10;
    dialog->UpdateParameter(8, 1, 0, 0);
    EXPECT_EQ(Fields(in), before);
    dialog->UpdateParameter(7, 1, 0, 0);
    EXPECT_NE(Fields(in), before);

    // Main meter data reach the input page while it is on view.
    data.inputs[0].meter.value0.value = 12;
    // RefreshPage names the kind of meter data that arrived, and the flush carries out the waiting
    // refresh at once instead of at its own time. OUT data don't concern the input page, so its
    // meter stays dark although the model already holds 12.
    dialog->RefreshPage("OUT");
    dialog->FlushLiveRefreshes();
    EXPECT_EQ(Lit(in->GetMeter(0)), 0);
    dialog->RefreshPage("MAIN");
    dialog->FlushLiveRefreshes();
    EXPECT_GT(Lit(in->GetMeter(0)), 0);
    // The model now says 0 but another page is on view, so the MAIN refresh has to pass the input
    // page by. Its old segments staying lit is the proof of that.
    data.inputs[0].meter.value0.value = 0;
    ASSERT_TRUE(dialog->SelectPage(P::PeqA));
    dialog->RefreshPage("MAIN");
    dialog->FlushLiveRefreshes();
    EXPECT_GT(Lit(in->GetMeter(0)), 0);
}

TEST_F(ProcessorEditTest, PageEventsReachTheFrameAndThePagesThatShowTheChange) {
    CDeviceNode* node = Unit(64);
    // The control frame is created first because the calls expected below are those the dialog
    // makes on it, as the fake host records them.
    ASSERT_TRUE(node->CreateControlFrame());
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* in = dynamic_cast<TqLevelPage*>(dialog->GetPage(P::In));
    writes().clear();

    host.log.calls.clear();
    Raise(in, EVT_TQ51_LEVEL_CHANGED, "LEVEL");
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame OnEditCommand LEVEL"}));
    host.log.calls.clear();
    // The same event type with another keyword stays inside the dialog: the frame hears of a
    // level, not of the compressor.
    Raise(in, EVT_TQ51_LEVEL_CHANGED, "COMPBIG");
    EXPECT_TRUE(host.log.calls.empty());

    // An input's name: only its label.
    data.inputs[1].name.SetName("Lectern     ");
    data.inputs[0].name.SetName("Choir       ");
    Raise(in, EVT_TQ_CHANNEL_NAME_CHANGED, "INCHNAME", 1);
    EXPECT_EQ(in->TitleText(1), "B: Lectern");
    EXPECT_NE(in->TitleText(0), "A: Choir");

    // The scene page's change, whatever its keyword, refreshes the control frame.
    auto* splm = dynamic_cast<TqAsePage*>(dialog->BuildPage(P::Splm));
    ASSERT_NE(splm, nullptr);
    host.log.calls.clear();
    Raise(splm->GetAsePanel(), EVT_ASE_CHANGED, "SCENEMODIF");
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame RefreshPanel"}));
    EXPECT_TRUE(writes().empty()) << "a refresh writes nothing";
}

TEST_F(ProcessorEditTest, AnyStripsChangeRefreshesEveryStripAndTheFrameAndOnlyTheModelsColumnsRefresh) {
    CDeviceNode* node = Unit(64);
    ASSERT_TRUE(node->CreateControlFrame());
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* out = dynamic_cast<TqLimiterPage*>(dialog->BuildPage(P::Out));
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Outputs(), 4);
    // Sets the model for every output, those the TQ510 doesn't show included; the strips don't
    // know of it until the event arrives.
    for (CTqoutputch& o : data.outputs) o.level.gain.value = 100;
    host.log.calls.clear();
    // Strip 3 is the sender and no channel is given, yet all four strips must take the new level.
    // With ganging, one strip's change can alter others.
    Raise(out->GetStrip(2), EVT_TQ_OUTPUT_CHANGED, "");
    for (int m = 0; m < 4; ++m) EXPECT_EQ(out->GetStrip(m)->LevelStep(), 100) << m;
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame OnEditCommand LEVEL"}));

    // Output 3's limiter refreshes its strip only; another node's refresh nothing.
    for (CTqoutputch& o : data.outputs) o.level.gain.value = 120;
    // Block 19 is 0x13, the high byte of the pages that belong to output 3 (16 + 3), so strip
    // index 2 takes the 120 and the others still show 100.
    dialog->UpdateParameter(7, 19, 6, 0);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(out->GetStrip(m)->LevelStep(), m == 2 ? 120 : 100) << m;
    // 256 in each place asks for a refresh of everything, but under node 9's id, so it must be
    // ignored.
    dialog->UpdateParameter(9, 256, 256, 256);
    EXPECT_EQ(out->GetStrip(0)->LevelStep(), 100);
    // A name: the column's label.
    data.outputs[1].name.SetName("Sub L       ");
    // For outputs the channel number is the index plus 128: 129 is index 1, output 2. The input
    // page's event carried the plain index.
    Raise(out, EVT_TQ_CHANNEL_NAME_CHANGED, "OUTCHNAME", 129);
    EXPECT_EQ(out->TitleText(1), "2: Sub L");
}

// The keys of the output strips show a change on its way to the unit, each by its own register,
// and again once it ended; a page built while one is on its way shows it from the start.
TEST_F(ProcessorEditTest, AStripsKeysShowTheirWritesOnTheirWay) {
    CDeviceNode* node = Unit(64);
    ASSERT_NE(Open(node), nullptr);
    // The node reports the start and end of a write to the dialog its host knows. Without this
    // line the keys would hear nothing; it is taken back at the end of the test, before the dialog
    // goes.
    host.dialog = dialog;   // the main frame's edit dialog, which the node tells
    CTqDeviceData& data = Data(node);
    const CBaseData& mute = data.outputs[1].level.mute;
    const CBaseData& pol = data.outputs[3].level.pol;
    // The page is handed over as two bytes: a page of 0x1300 goes in as 19 and 0, followed by the
    // register. The write begins before the Out page is asked for.
    node->BeginRegisterWrite(mute.vscp.page >> 8, mute.vscp.page & 0xFF, mute.vscp.reg);
    auto* out = dynamic_cast<TqLimiterPage*>(dialog->BuildPage(P::Out));
    ASSERT_NE(out, nullptr);
    // The strip of each unconfirmed key.
    auto unconfirmed = [out] {
        std::vector<int> strips;
        for (int m = 0; m < out->Outputs(); ++m)
            for (wxWindow* w : out->GetStrip(m)->GetChildren())
                if (auto* key = dynamic_cast<zwxCheckButton*>(w); key && key->IsUnconfirmed()) strips.push_back(m);
        return strips;
    };
    EXPECT_EQ(unconfirmed(), std::vector<int>{1});
    node->BeginRegisterWrite(pol.vscp.page >> 8, pol.vscp.page & 0xFF, pol.vscp.reg);
    // Two writes run at once and end one by one. Ending the first must clear just its own key, so
    // the marks can't be a single flag of the page.
    EXPECT_EQ(unconfirmed(), (std::vector<int>{1, 3}));
    node->EndRegisterWrite(mute.vscp.page >> 8, mute.vscp.page & 0xFF, mute.vscp.reg);
    EXPECT_EQ(unconfirmed(), std::vector<int>{3});
    node->EndRegisterWrite(pol.vscp.page >> 8, pol.vscp.page & 0xFF, pol.vscp.reg);
    EXPECT_TRUE(unconfirmed().empty());
    // A level typed into output 3: its field, and no other.
    const CBaseData& gain = data.outputs[2].level.gain;
    // Each strip uses the same control ids, so the search starts from the strip; from the page it
    // would find the same field for each output.
    auto levelField = [out](int m) { return dynamic_cast<zwxValueField*>(out->GetStrip(m)->FindWindow(10096)); };
    // One pass begins the write and the next ends it. The field of output 3 must be marked in the
    // first and no field in the second.
    for (const bool begin : {true, false}) {
        if (begin) node->BeginRegisterWrite(gain.vscp.page >> 8, gain.vscp.page & 0xFF, gain.vscp.reg);
        else node->EndRegisterWrite(gain.vscp.page >> 8, gain.vscp.page & 0xFF, gain.vscp.reg);
        for (int m = 0; m < out->Outputs(); ++m) {
            ASSERT_NE(levelField(m), nullptr) << m;
            EXPECT_EQ(levelField(m)->IsUnconfirmed(), begin && m == 2) << m;
        }
    }
    host.dialog = nullptr;
}

TEST_F(ProcessorEditTest, InputPageRefreshesItsEditorsByBlockAndLabelsFromNames) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* in = dynamic_cast<TqLevelPage*>(dialog->GetPage(P::In));
    ASSERT_NE(in, nullptr);
    // A name of blanks leaves the letter and the colon with nothing after them, so padding doesn't
    // show in the title.
    data.inputs[0].name.SetName("            ");
    in->RefreshChannelNames(1);
    EXPECT_EQ(in->TitleText(0), "A:");

    // The first number picks the input's block, 1 or 2; 3 and 0 belong to neither. The second
    // picks the part: 0 the level, 6 and 11 the compressor, 3 neither. A hit on one input
    // refreshes the editors of both.
    struct Case {
        int high, low;
        bool levels, comps;
    } cases[] = {
        {1, 0, true, false}, {2, 0, true, false}, {3, 0, false, false}, {0, 0, false, false},
        {1, 3, false, false}, {1, 6, false, true}, {2, 11, false, true},
    };
    for (const Case& c : cases) {
        auto levels = std::vector<std::vector<std::string>>{Fields(in->GetLevel(0)), Fields(in->GetLevel(1))};
        auto comps = std::vector<std::vector<std::string>>{Fields(in->GetCompressor(0)), Fields(in->GetCompressor(1))};
        for (CTqinputch& ch : data.inputs) {
            // Each pass must give a value other than the last, or an editor that did refresh would
            // look untouched. The level swaps between 60 and 140, the compressor's values between
            // the ends of their ranges.
            ch.level.level.value = ch.level.level.value > 100 ? 60 : 140;
            for (CBaseData* p : {&ch.comp.threshold, &ch.comp.attack, &ch.comp.release}) {
                const CGlobalInfo& g = p->global;
                p->value = p->value == g.min ? g.max : g.min;
            }
        }
        in->UpdateParameter(7, c.high, c.low, 0);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Fields(in->GetLevel(k)) != levels[k], c.levels) << c.high << "/" << c.low << " input " << k;
            EXPECT_EQ(Fields(in->GetCompressor(k)) != comps[k], c.comps) << c.high << "/" << c.low << " input " << k;
        }
        // Brings the editors level with the model before the next case. Without it, two cases in a
        // row that refresh nothing would swap the values back to those still shown, and a later
        // refresh could pass unseen.
        in->UpdateParameter(256, 256, 256, 256);
    }

    // A virtual device's meters stay as they are.
    data.isVirtual = 1;
    data.inputs[1].meter.value0.value = 12;
    in->RefreshMeters();
    EXPECT_EQ(Lit(in->GetMeter(1)), 0);
}

// ---- the output strips

class StripTest : public ::testing::Test {
protected:
    struct Sent {
        wxEventType type;
        int channel;
        bool operator==(const Sent& o) const { return type == o.type && channel == o.channel; }
    };
    // The strips are tested here without the dialog, on a plain frame and a node of type 65 with
    // id 7. The fake host records the writes and the frame's handlers record the events.
    FakePanelEnv env;
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    CTqDeviceData* data = nullptr;
    wxFrame* frame = nullptr;
    std::vector<Sent> events;

    void SetUp() override {
        RegisterProcessorNodeRows();
        node = std::make_unique<CDeviceNode>(&host, false, 65, 7);
        node->SetConnected(true);
        data = tqcore::ProcessorData(*node);
        // Access level 3, a device that isn't virtual and kind 3 start each test with the strip's
        // controls shown and writable; tests that need a limit set it themselves.
        data->SetAccessLevel(3);
        data->isVirtual = 0;
        data->SetPresetType(3);
        data->outputGanging.enable.value = 0;
        // Each output starts in a gang with itself alone: output index 3 has mask 1 << 3 = 8.
        // Tests that need a gang add to this with SetGanged.
        for (int m = 0; m < 8; ++m) data->outputGanging.SetGangMask(m, 1 << m);
        frame = new wxFrame(nullptr, wxID_ANY, "strips", wxPoint(0, 0), wxSize(900, 700));
        // Command events travel up from a strip to its parent, so binding on the frame catches
        // them from any strip. They are kept in order of arrival with their channel, which lets a
        // test check the number of events as well.
        for (wxEventType t : {wxEventType(EVT_TQ_OUTPUT_CHANGED), wxEventType(EVT_TQ_LITTLE_OUTPUT_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t),
                        [this, t](wxCommandEvent& e) { events.push_back({t, e.GetInt()}); });
        frame->Show();
    }
    void TearDown() override {
        // Destroy on a frame only schedules its deletion, and the yields let it happen. The strips
        // on it hold pointers to the node and its data, so the node may be released only after
        // they are gone.
        frame->Destroy();
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        node.reset();
        NodeFactory::ClearRegistrations();
    }
    // The strip works directly on the parts of the output's data, and the frame as its parent
    // deletes it. Tests must not delete it themselves.
    TqOutputControlPanel* Strip(int m) {
        CTqoutputch& out = data->outputs[m];
        return new TqOutputControlPanel(frame, wxID_ANY, &out.level, &out.comp, &out.routing, &out.meter, node.get(),
                                        3);
    }
    TqLittleOutputControlPanel* Little(int m) {
        return new TqLittleOutputControlPanel(frame, 10304, &data->outputs[m].level, node.get(), 3);
    }
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    // The write expected for a parameter, built from its own page, register and size, so tests
    // name the parameter and the value and repeat no addresses.
    static std::string W(const CBaseData& p, int v) { return rig::Write(7, p.vscp.page, p.vscp.reg, v, p.vscp.size); }
    template <class T = wxWindow>
    static T* Child(wxWindow* panel, int id) {
        // A control that isn't found, or is of another class, is reported by its id. EXPECT is
        // used because ASSERT can't be used in a function that returns a value.
        T* w = dynamic_cast<T*>(panel->FindWindow(id));
        EXPECT_NE(w, nullptr) << "no control " << id;
        return w;
    }
    static void TypeEnter(wxWindow* panel, int id, const wxString& text) {
        // Setting the text isn't enough: the field is taken over when the Enter event arrives, and
        // that is sent to the field so that its own handlers see it first.
        SetFieldText(Child(panel, id), text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, id);
        Child(panel, id)->GetEventHandler()->ProcessEvent(e);
    }
    static void Spin(wxWindow* panel, int id, bool up) { StepArrows(panel, id, up); }
    static void Click(wxWindow* panel, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        panel->GetEventHandler()->ProcessEvent(e);
    }
    static void Check(wxWindow* panel, int id, bool on) {
        // The box is switched before the event goes out, because a real click has already changed
        // the box when its handler runs.
        Child<zwxCheckBox>(panel, id)->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetInt(on);
        Child<zwxCheckBox>(panel, id)->GetEventHandler()->ProcessEvent(e);
    }
    static wxString Text(wxWindow* panel, int id) { return FieldText(Child(panel, id)); }
};

TEST_F(StripTest, TypedLevelsTrimsAndTimesFollowTheClampsAndTheReleaseFollowsTheAttack) {
    TqOutputControlPanel* strip = Strip(1);
    CLevel& level = data->outputs[1].level;
    // Both levels have five steps per dB. The gain counts from -30 dB, so +3 dB is 150 + 15 = 165;
    // the trim counts from -6 dB, so 0 dB is 30. Numbers out of range go to the nearer end, even
    // 1e12, while "abc", "inf" and "nan" leave the value and bring its text back. Each case starts
    // from the value the one before it left.
    struct Case {
        int id;
        const char* typed;
        CBaseData CLevel::*param;
        int step;
        const char* shown;
    } cases[] = {
        {10096, "+3 dB", &CLevel::gain, 165, "+3.0 dB"},
        {10096, "-3", &CLevel::gain, 135, "-3.0 dB"},
        {10096, "abc", &CLevel::gain, 135, "-3.0 dB"},
        {10096, "3", &CLevel::gain, 165, "+3.0 dB"},
        {10096, "inf", &CLevel::gain, 165, "+3.0 dB"},
        {10098, "50", &CLevel::level, 60, "+6.0 dB"},
        {10098, "0", &CLevel::level, 30, "+0.0 dB"},
        {10098, "1e12", &CLevel::level, 60, "+6.0 dB"},
        {10098, "-1e12", &CLevel::level, 0, "-6.0 dB"},
        {10098, "nan", &CLevel::level, 0, "-6.0 dB"},
    };
    for (const Case& c : cases) {
        TypeEnter(strip, c.id, c.typed);
        EXPECT_EQ((level.*c.param).value, c.step) << c.typed;
        EXPECT_EQ(Text(strip, c.id), c.shown) << c.typed;
    }
    // The trim cases came last, so the gain must still be 165, both as the strip reports it and on
    // the fader.
    EXPECT_EQ(strip->LevelStep(), 165);
    EXPECT_FLOAT_EQ(strip->Fader()->GetValue(), 165.0f);

    CComp& comp = data->outputs[1].comp;
    // The attack's steps are milliseconds less one: 0.5 is below the range and gives step 0, shown
    // as 1 ms. The release counts hundredths of a second less one, so 0.11 s is step 10.
    TypeEnter(strip, 10109, "0.5");
    EXPECT_EQ(comp.attack.value, 0);
    EXPECT_EQ(Text(strip, 10109), "  1 ms");
    TypeEnter(strip, 10111, "0.11");
    EXPECT_EQ(comp.release.value, 10);
    writes().clear();
    // An attack of 100 ms (step 99) pulls the release up from 0.11 s to 0.50 s (step 49), five
    // times the attack. Both registers are written, the attack first.
    TypeEnter(strip, 10109, "100");
    EXPECT_EQ(comp.attack.value, 99);
    EXPECT_EQ(comp.release.value, 49);
    EXPECT_EQ(Text(strip, 10111), "0.50 s");
    EXPECT_EQ(writes(), (std::vector<std::string>{W(comp.attack, 99), W(comp.release, 49)}));
    TypeEnter(strip, 10107, "+21");
    EXPECT_EQ(comp.maxThreshold.value, 220);
    EXPECT_EQ(Text(strip, 10107), "+21.0 dB");
    EXPECT_TRUE(events.empty()) << "ganging off: no event";
}

TEST_F(StripTest, TheLimiterSwitchWritesTheRatioAndRatioStepsOnlyWithoutIt) {
    TqOutputControlPanel* strip = Strip(0);
    CComp& comp = data->outputs[0].comp;
    // With the limiter off the ratio stays at step 14 and reads 20.0:1; with it on the same step
    // reads "limiter". Switching it on again therefore writes the ratio back from 13 to 14 along
    // with the switch.
    Check(strip, 10113, false);
    EXPECT_EQ(comp.limiter.value, 0);
    EXPECT_EQ(comp.ratio.value, 14);
    EXPECT_EQ(Text(strip, 10114), "20.0:1");
    Spin(strip, 10115, false);
    EXPECT_EQ(comp.ratio.value, 13);
    EXPECT_EQ(Text(strip, 10114), "10.0:1");
    writes().clear();
    Check(strip, 10113, true);
    EXPECT_EQ(writes(), (std::vector<std::string>{W(comp.limiter, 1), W(comp.ratio, 14)}));
    EXPECT_EQ(Text(strip, 10114), "limiter");
    writes().clear();
    // While the limiter is on, the arrows must neither write nor move the ratio away from 14.
    Spin(strip, 10115, false);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(comp.ratio.value, 14);
    // A device value past the label table shows nothing.
    comp.limiter.value = 0;
    // 31 lies beyond the ratio labels. Such a value can come from a device, so the field has to
    // stay empty instead of reading past the table.
    comp.ratio.value = 31;
    strip->UpdateControls();
    EXPECT_EQ(Text(strip, 10114), "");
}

TEST_F(StripTest, GangedOutputsAreWrittenTogetherWithOneEventAndMuteIsNeverGanged) {
    data->outputGanging.enable.value = 1;
    data->outputGanging.SetGanged(0, 2, true);
    TqOutputControlPanel* strip = Strip(0);
    writes().clear();
    // One entry changes outputs 1 and 3 and writes both, but sends a single event with the channel
    // of the strip used. The receiver has to refresh all strips itself.
    TypeEnter(strip, 10096, "-3");
    EXPECT_EQ(data->outputs[0].level.gain.value, 135);
    EXPECT_EQ(data->outputs[2].level.gain.value, 135);
    EXPECT_EQ(writes(), (std::vector<std::string>{W(data->outputs[0].level.gain, 135),
                                                  W(data->outputs[2].level.gain, 135)}));
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_TQ_OUTPUT_CHANGED, 0}}));
    events.clear();
    writes().clear();
    // Mute is left out of the gang: output 3 gets no write. The event is still sent, and the last
    // lines show that this holds with ganging off too, when the trim and the polarity send none.
    Click(strip, 10100);
    EXPECT_EQ(writes(), std::vector<std::string>{W(data->outputs[0].level.mute, 1)});
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_TQ_OUTPUT_CHANGED, 0}}));
    // Ganging off: no event but for mute.
    data->outputGanging.enable.value = 0;
    events.clear();
    TypeEnter(strip, 10098, "2");
    Click(strip, 10106);
    EXPECT_TRUE(events.empty());
    Click(strip, 10100);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_TQ_OUTPUT_CHANGED, 0}}));
}

TEST_F(StripTest, SourceLineAndRightsOfAProtectedPreset) {
    // Source 3 is past the named sources and gives an empty line; 2 is the last with a name.
    data->outputs[3].routing.source.value = 3;
    TqOutputControlPanel* strip = Strip(3);
    EXPECT_EQ(strip->SourceLabel()->GetLabel(), "");
    data->outputs[3].routing.source.value = 2;
    strip->UpdateControls();
    EXPECT_EQ(strip->SourceLabel()->GetLabel(), "Input A+B");

    // A protected preset, not expert: level, polarity and the limiter hidden; trim and mute stay.
    data->SetPresetType(9);
    strip->UpdateControls();
    for (int id : {10096, 10106, 10107, 10109, 10111, 10113, 10114})
        EXPECT_FALSE(Child<wxWindow>(strip, id)->IsShown()) << id;
    for (int id : {10098, 10100}) EXPECT_TRUE(Child<wxWindow>(strip, id)->IsShown()) << id;
    // Expert mode shows and enables them again.
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    strip->UpdateControls();
    for (int id : {10096, 10106, 10107, 10113}) {
        EXPECT_TRUE(Child<wxWindow>(strip, id)->IsShown()) << id;
        EXPECT_TRUE(Child<wxWindow>(strip, id)->IsEnabled()) << id;
    }
    // A virtual device's meters stay as they are.
    data->isVirtual = 1;
    data->outputs[3].meter.value0.value = 12;
    strip->UpdateMeters();
    int lit = 0;
    for (int i = 0; i < 16; ++i) lit += strip->OutputMeter()->GetColumn()->GetSegment(i).lit;
    EXPECT_EQ(lit, 0);
}

TEST_F(StripTest, TheCompactStripWritesEachGangedOutputWithAnEventEach) {
    TqLittleOutputControlPanel* little = Little(1);
    // -40 dB is below the gain's range and ends at step 0, which is -30 dB. The trim of 2 dB is 30
    // + 2 x 5 = 40.
    TypeEnter(little, 10306, "-40");
    EXPECT_EQ(data->outputs[1].level.gain.value, 0);
    EXPECT_EQ(Text(little, 10306), "-30.0 dB");
    TypeEnter(little, 10308, "2 dB");
    EXPECT_EQ(data->outputs[1].level.level.value, 40);
    EXPECT_TRUE(events.empty());

    data->outputGanging.enable.value = 1;
    data->outputGanging.SetGanged(1, 0, true);
    data->outputGanging.SetGanged(1, 4, true);
    writes().clear();
    // +1 dB gives step 35 on outputs 1, 2 and 5. Unlike the full strip, this one sends an event
    // per output written, each with its own channel and in ascending order, though the typing was
    // done on output 2.
    TypeEnter(little, 10308, "+1");
    for (int m : {0, 1, 4}) EXPECT_EQ(data->outputs[m].level.level.value, 35) << m;
    EXPECT_EQ(writes().size(), 3u);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_TQ_LITTLE_OUTPUT_CHANGED, 0}, {EVT_TQ_LITTLE_OUTPUT_CHANGED, 1},
                                         {EVT_TQ_LITTLE_OUTPUT_CHANGED, 4}}));
    events.clear();
    writes().clear();
    // The mute stays with its own output here as well: one write and one event in spite of the
    // gang.
    Click(little, 10310);
    EXPECT_EQ(writes(), std::vector<std::string>{W(data->outputs[1].level.mute, 1)});
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_TQ_LITTLE_OUTPUT_CHANGED, 1}}));
}

// ---- pictures

class ProcessorEditPicture : public ProcessorEditTest,
                             public ::testing::WithParamInterface<std::pair<int, EditPage>> {
protected:
    // A show's settings: named channels, levels off 0 dB, one output limiting, meters moving.
    static void Voice(CTqDeviceData& d) {
        const char* inputs[2] = {"Stage Left  ", "Stage Right "};
        // Six names serve both models: the loop below runs to the unit's own output count, so a
        // TQ510 takes the first four.
        const char* outputs[6] = {"Main L      ", "Main R      ", "Sub         ", "Front Fill  ", "Delay 1     ",
                                  "Delay 2     "};
        for (int k = 0; k < 2; ++k) {
            d.inputs[k].name.SetName(inputs[k]);
            d.inputs[k].level.level.value = 140 + 5 * k;
            d.inputs[k].meter.value0.value = 9 + 2 * k;
        }
        for (int m = 0; m < d.outputCount; ++m) {
            CTqoutputch& o = d.outputs[m];
            o.name.SetName(outputs[m]);
            o.level.gain.value = 150 - 5 * m;
            o.level.level.value = 30 + m;
            o.routing.source.value = m % 3;
            o.meter.value0.value = 8 + m;
            // Output 3 is the odd one out: limiter off, a ratio step of its own and a meter
            // reading above zero, so the pictures show a compressor at work beside idle ones.
            o.comp.limiter.value = m == 2 ? 0 : 1;
            o.comp.ratio.value = m == 2 ? 9 : 14;
            o.comp.maxThreshold.value = 180 + 5 * m;
            o.comp.attack.value = 4 + m;
            o.comp.release.value = 20 + 3 * m;
            o.comp.meter.value0.value = m == 2 ? 3 : 0;
        }
    }
};

TEST_P(ProcessorEditPicture, OfThePage) {
    const int type = GetParam().first;
    const EditPage page = GetParam().second;
    CDeviceNode* node = Unit(type, 12);
    // The values go in before the dialog opens, so the pages are built showing them and need no
    // refresh apart from the meters.
    Voice(Data(node));
    ASSERT_NE(Open(node), nullptr);
    ASSERT_TRUE(dialog->SelectPage(page));
    dialog->Move(0, 0);
    dialog->Show();
    // The picture is cut out of the screen by the dialog's rectangle, so a window left in front of
    // it would end up in the file.
    HideOtherTopWindows(dialog);
    // The Out page takes its meters from OUT data and the other two from MAIN. The flush draws
    // them before the wait for painting, or the picture could show dark meters.
    dialog->RefreshPage(page == EditPage::Out ? "OUT" : "MAIN");
    dialog->FlushLiveRefreshes();
    ASSERT_TRUE(PumpUntilPainted({dialog, dialog->GetPage(page)}));
    const char* names[] = {"in", "out", "splm"};
    const int which = page == EditPage::In ? 0 : page == EditPage::Out ? 1 : 2;
    const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), wxString::Format("tq%d_edit_%s.png", type == 64 ? 510 : 530,
                                                                names[which])));
}

INSTANTIATE_TEST_SUITE_P(BothModels, ProcessorEditPicture,
                         ::testing::Values(std::make_pair(64, EditPage::In), std::make_pair(64, EditPage::Out),
                                           std::make_pair(64, EditPage::Splm), std::make_pair(65, EditPage::In),
                                           std::make_pair(65, EditPage::Out), std::make_pair(65, EditPage::Splm)),
                         [](const ::testing::TestParamInfo<std::pair<int, EditPage>>& info) {
                             // googletest takes letters, digits and underscores in these names and
                             // needs each to be unique, so model and page number are joined with
                             // an underscore.
                             return wxString::Format("Type%d_Page%d", info.param.first, int(info.param.second))
                                 .ToStdString();
                         });

}  // namespace
