// SPDX-License-Identifier: MIT
// The loudspeaker edit dialogs on units built from their templates, with the recording send path:
// the tabs the options leave, the title, the live-data writes as pages are shown and left and
// when the dialog closes, where the node's refreshes arrive, boot mode, the development page;
// pictures of every page of a satellite and a subwoofer dialog.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/aui/auibook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "app/core/placement.h"
#include "app/window_placement.h"
#include "loudspeaker/core/ctrlview.h"
#include "loudspeaker/development_pages.h"
#include "loudspeaker/edit_dialog.h"
#include "loudspeaker/global_pages.h"
#include "loudspeaker/level_pages.h"
#include "maps/nodefactory_rows.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/pwr_panels.h"
#include "panels/xover_panels.h"
#include "tests/app/edit_dialog_fixture.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/access_object.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"

using lscore::Page;

namespace {

struct LoudspeakerEdit {
    using Dialog = LoudspeakerEditDialog;
    using DataT = CVornDeviceData;
    static constexpr int kId = 12;
    static constexpr const char* kName = "Stage Left";
    static void RegisterRows() { RegisterLoudspeakerNodeRows(); }
    static CVornDeviceData* DataOf(CDeviceNode& node) { return lscore::SpeakerData(node); }
    static wxWindow* Build(CDeviceNode& node) { return BuildLoudspeakerEditDialog(nullptr, node); }
    static void Prepare(CVornDeviceData&) {}
};

class EditDialogTest : public editfix::EditDialogTest<LoudspeakerEdit> {
protected:
    // The global plot's totals, point by point.
    static std::vector<double> Plotted(LsGlobalPage* page) {
        std::vector<double> ys;
        for (const zwxPointList& curve : page->GetPlot()->Totals())
            for (const zwxGraphicData& p : curve) ys.push_back(p.y);
        return ys;
    }
};

// Pages whose classes are still to come: their tabs stay out for now.
const std::set<std::string> kNotBuilt = {};

std::vector<std::string> Built(std::vector<std::string> titles) {
    std::vector<std::string> kept;
    for (const std::string& t : titles)
        if (!kNotBuilt.count(t)) kept.push_back(t);
    return kept;
}

TEST_F(EditDialogTest, TabsFollowTheOptionsAndEachPageIsBuiltAndLaidOutWhenFirstShown) {
    struct Case {
        int type;
        bool advanced;
        int level;
        std::vector<std::string> tabs;
        const char* className;
    } cases[] = {
        {1, false, 3, {"In/Out", "PEQ", "DEQ", "Setup", "Global"}, "VornSatEditDialog"},
        {1, true, 2, {"In/Out", "PEQ", "DEQ", "Setup", "Global", "Out Low", "Out High"}, "VornSatEditDialog"},
        {1,
         true,
         3,
         {"In/Out", "PEQ", "DEQ", "Setup", "Global", "Out Low", "Out High", "Development R&D"},
         "VornSatEditDialog"},
        {32, false, 0, {"In/Out", "PEQ", "Setup"}, "MerixSatEditDialog"},
        {32,
         true,
         3,
         {"In/Out", "PEQ", "Setup", "Global", "DEQ", "Out Low", "Out High", "Development R&D"},
         "MerixSatEditDialog"},
        {8, true, 1, {"In/Out", "PEQ", "DEQ", "Setup", "Global", "Out Low"}, "VornSubEditDialog"},
        {33, false, 3, {"In/Out", "PEQ", "Setup"}, "MerixSubEditDialog"},
        {33, true, 0, {"In/Out", "PEQ", "Setup", "Global", "DEQ", "Out Low"}, "MerixSubEditDialog"},
        {33, true, 3, {"In/Out", "PEQ", "Setup", "Global", "DEQ", "Out Low", "Development R&D"}, "MerixSubEditDialog"},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " advanced " << c.advanced << " level " << c.level);
        Options(c.advanced, c.level);
        CDeviceNode* node = Unit(c.type, id++);
        ASSERT_NE(Open(node), nullptr);
        EXPECT_STREQ(dialog->GetClassInfo()->GetClassName(), wxString(c.className).wc_str());
        EXPECT_EQ(Tabs(), Built(c.tabs));
        // The window title drops the name's trailing blanks.
        EXPECT_EQ(dialog->GetTitle(), node->GetIdText() + ":" + node->GetTypeName() + "-Stage Left");
        EXPECT_EQ(dialog->GetTitle(), wxString(node->GetTitle(wxString())).Trim());
        // Only the first page and those that decide the dialog's size (DEQ, Out Low, a subwoofer's
        // PEQ) are built at opening; every other one when its tab is first shown, and laid out at
        // once at no less than its best size.
        const lscore::EditTraits& t = dialog->Traits();
        int early = 0;
        for (int i = 0; i < int(c.tabs.size()); ++i) {
            const lscore::Page p = t.pages[i];
            const bool sizing = i == 0 || p == lscore::Page::Deq || p == lscore::Page::OutLow ||
                                (p == lscore::Page::Peq && !t.satellite);
            early += sizing;
            EXPECT_EQ(dialog->GetPage(p) != nullptr, sizing) << lscore::PageTitle(p);
        }
        EXPECT_EQ(dialog->BuiltPageCount(), early);
        // At least as large as asked once the window manager has framed it.
        const wxSize outer = dialog->GetClientSize() + FrameRoom(dialog);
        EXPECT_GE(outer.x, 930);
        EXPECT_GE(outer.y, 670);
        ASSERT_NO_FATAL_FAILURE(ExpectEveryPageFits(std::vector<lscore::Page>(t.pages, t.pages + c.tabs.size())));
        // Pages the options leave out stay unbuilt until asked for.
        EXPECT_EQ(dialog->BuiltPageCount(), int(c.tabs.size()));
        // Never taller than the screen: beyond it the area scrolls.
        EXPECT_LE(dialog->GetSize().y, wxDisplay(0u).GetClientArea().height);
    }
}

// What a screen reader reads: every control a user can click or tab to on every page of a
// satellite's and a subwoofer's dialog of both families has a name and the role it acts as.
TEST_F(EditDialogTest, EveryInputOfEveryPageHasANameAndItsRole) {
    Options(true, 3);
    int id = 40;
    for (int type : {1, 8, 32, 33}) {
        CDeviceNode* node = Unit(type, id++);
        ASSERT_NE(Open(node), nullptr);
        dialog->Show();
        const lscore::EditTraits& t = dialog->Traits();
        for (int i = 0; i < int(Tabs().size()); ++i) {
            SCOPED_TRACE(testing::Message() << "type " << type << " " << lscore::PageTitle(t.pages[i]));
            ASSERT_TRUE(dialog->SelectPage(t.pages[i]));
            Pump();
            std::vector<wxWindow*> inputs;
            AccessInputs(dialog->GetPage(t.pages[i]), inputs);
            for (wxWindow* w : inputs) {
                AtkObject* object = AccessibleOf(w);
                ASSERT_NE(object, nullptr) << AccessDescribe(w);
                const gchar* name = atk_object_get_name(object);
                EXPECT_TRUE(name && *name) << AccessDescribe(w) << " has no name";
                EXPECT_EQ(atk_object_get_role(object), AccessRoleOf(w)) << AccessDescribe(w);
            }
        }
        Close();
    }
}

// The pages that decide the dialog's size are built as it opens only when no earlier dialog of
// the process measured their layout; otherwise it takes the room measured then, which they fill.
TEST_F(EditDialogTest, ALayoutMeasuredOnceSizesTheLaterDialogsWithoutBuildingItsPages) {
    Options(true, 3);
    struct Case {
        int type;
        std::vector<Page> sizing;
    } cases[] = {{1, {Page::Deq, Page::OutLow}}, {8, {Page::Peq, Page::Deq, Page::OutLow}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int measuring = int(c.sizing.size()) + 1;
        CDeviceNode* node = Unit(c.type, 14);
        ASSERT_NO_FATAL_FAILURE(ExpectTheLaterDialogTakesTheRoom(node, c.sizing, measuring, [&] {
            Data(node).inputs[0].staticEq.bands[1].gain.value += 10;
            Data(node).inputs[0].dynEq.bands[0].threshold.value -= 10;
        }));
        // A lower access level hides groups, another mode keeps other pages.
        ExpectEachChangeMeasuredAnew(node, {[&] { Data(node).SetAccessLevel(1); }, [&] { Options(true, 2); }}, measuring);
        Options(true, 3);
    }
}

TEST_F(EditDialogTest, TypesWithoutDataOrDialogOpenNothing) {
    for (int type : {43, 56}) {
        CDeviceNode* node = Unit(type, 30 + type % 10);
        EXPECT_EQ(lscore::SpeakerData(*node), nullptr);
        EXPECT_EQ(BuildLoudspeakerEditDialog(nullptr, *node), nullptr) << type;
    }
    nodes.push_back(std::make_unique<CDeviceNode>(&host, true, 64, 40));
    EXPECT_EQ(BuildLoudspeakerEditDialog(nullptr, *nodes.back()), nullptr);
    EXPECT_TRUE(writes().empty());
}

TEST_F(EditDialogTest, LiveDataFollowsThePagesAndOnlyTheCloseBoxSwitchesItOff) {
    Options(true, 3);
    struct Opening {
        int type, id;
        std::vector<std::string> writes;
    } opens[] = {
        // Through "PEQ" back to "In/Out": its streams off, then on again.
        {1, 13, {W(13, 1, 0), W(13, 1, 1)}},
        {33, 14, {W(14, 1, 0), W(14, 5, 0), W(14, 1, 1), W(14, 5, 1)}},
    };
    for (const Opening& o : opens) {
        writes().clear();
        ASSERT_NE(Open(Unit(o.type, o.id)), nullptr);
        EXPECT_EQ(writes(), o.writes) << o.type;
        EXPECT_EQ(dialog->ShownPage(), Page::InOut);
    }
    struct Step {
        Page page;
        std::vector<std::string> writes;
    } steps[] = {
        {Page::Deq, {W(14, 1, 0), W(14, 5, 0), W(14, 4, 1)}},
        {Page::Peq, {W(14, 4, 0)}},
        {Page::Global, {}},
        {Page::Deq, {W(14, 4, 1)}},
        {Page::Development, {W(14, 4, 0)}},
        {Page::InOut, {W(14, 1, 1), W(14, 5, 1)}},
    };
    for (const Step& s : steps) {
        writes().clear();
        ASSERT_TRUE(dialog->SelectPage(s.page)) << lscore::PageTitle(s.page);
        EXPECT_EQ(dialog->ShownPage(), s.page);
        EXPECT_EQ(writes(), s.writes) << lscore::PageTitle(s.page);
    }
    // Ending the edit from outside leaves the streams as they are.
    writes().clear();
    dialog->EndEdit();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    Close();
    EXPECT_EQ(writes(), (std::vector<std::string>{W(14, 1, 0), W(14, 4, 0), W(14, 5, 0)}));
}

TEST_F(EditDialogTest, PageEventsRefreshThePagesAndTheFrameThatShowTheChange) {
    Options(true, 3);
    CDeviceNode* node = Unit(1, 12);
    ASSERT_TRUE(node->CreateControlFrame());
    ASSERT_NE(Open(node), nullptr);
    writes().clear();
    CVornDeviceData& data = Data(node);
    wxWindow* inOut = dialog->GetPage(Page::InOut);
    wxWindow* outLow = dialog->BuildPage(Page::OutLow);
    wxWindow* outHigh = dialog->BuildPage(Page::OutHigh);
    auto raise = [](wxWindow* from, wxEventType type, const char* tag) {
        wxCommandEvent e(type, from->GetId());
        e.SetEventObject(from);
        e.SetString(tag);
        from->GetEventHandler()->ProcessEvent(e);
    };

    // The In/Out page's input mute reaches the control frame only.
    host.log.calls.clear();
    raise(inOut, EVT_VORNSAT_LEVEL_CHANGED, "INLEVEL");
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame OnEditCommand INLEVEL"}));

    // Its output trims reach both output pages once built, shown or not.
    const auto low = Fields(outLow), high = Fields(outHigh);
    data.outputs[0].level.gain.value += 10;
    data.outputs[1].level.gain.value += 10;
    raise(inOut, EVT_VORNSAT_LEVEL_CHANGED, "OUTLEVEL");
    EXPECT_NE(Fields(outLow), low);
    EXPECT_NE(Fields(outHigh), high);

    // A crossover edit on an output page comes back on the In/Out page's filter.
    const auto levels = Fields(inOut);
    for (CVornoutputch& out : data.outputs)
        for (CXovEq& cell : out.xover.cells) cell.frequency.value = 100;
    raise(outLow, EVT_XOVEQ_CHANGED, "FREQ");
    EXPECT_NE(Fields(inOut), levels);
    EXPECT_TRUE(writes().empty()) << "a refresh writes nothing";
}

TEST_F(EditDialogTest, BootModeWritesNothingAndLeavesOnlySetupEnabled) {
    Options(true, 3);
    CDeviceNode* node = Unit(1, 15, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "ID15:" + node->GetTypeName() + "-");
    EXPECT_FALSE(dialog->GetPage(Page::InOut)->IsEnabled());
    // Pages built after the dialog opened come disabled as well.
    for (Page p : {Page::Peq, Page::Deq, Page::Global, Page::OutLow, Page::OutHigh, Page::Development})
        EXPECT_FALSE(dialog->BuildPage(p)->IsEnabled()) << lscore::PageTitle(p);
    EXPECT_TRUE(dialog->BuildPage(Page::Setup)->IsEnabled());
    dialog->SelectPage(Page::Deq);
    dialog->SelectPage(Page::Peq);
    Close();
    EXPECT_TRUE(writes().empty());
}

TEST_F(EditDialogTest, RefreshesReachTheShownPageAndEveryPageOnlyForAll) {
    Options(true, 3);
    CDeviceNode* node = Unit(1, 12);
    ASSERT_NE(Open(node), nullptr);
    CVornDeviceData& data = Data(node);
    wxWindow* outLow = dialog->BuildPage(Page::OutLow);

    // Output 1's EQ while "Out High" is shown: "Out Low" keeps what it showed.
    ASSERT_TRUE(dialog->SelectPage(Page::OutHigh));
    const auto before = Fields(outLow);
    data.outputs[0].staticEq.bands[0].gain.value += 25;
    dialog->UpdateParameter(12, 17, 8, 3);
    EXPECT_EQ(Fields(outLow), before);
    ASSERT_TRUE(dialog->SelectPage(Page::OutLow));
    dialog->UpdateParameter(12, 17, 8, 3);
    EXPECT_NE(Fields(outLow), before);

    // A crossover change reaches the global plot only while it is shown.
    auto* global = dynamic_cast<LsGlobalPage*>(dialog->BuildPage(Page::Global));
    ASSERT_NE(global, nullptr);
    const auto plotted = Plotted(global);
    ASSERT_FALSE(plotted.empty());
    data.outputs[0].xover.cells[1].type.value = 4;
    data.outputs[0].xover.cells[1].frequency.value = 120;
    dialog->UpdateParameter(12, 17, 7, 1);
    EXPECT_EQ(Plotted(global), plotted);
    ASSERT_TRUE(dialog->SelectPage(Page::Global));
    dialog->UpdateParameter(12, 17, 7, 1);
    EXPECT_NE(Plotted(global), plotted);
}

TEST_F(EditDialogTest, AnotherDeviceChangesNothingAndAllReachesPagesLeftOut) {
    Options(false, 0);
    CDeviceNode* node = Unit(8, 12);
    ASSERT_NE(Open(node), nullptr);
    auto* development = dynamic_cast<LsDevelopmentPage*>(dialog->BuildPage(Page::Development));
    ASSERT_NE(development, nullptr);
    EXPECT_EQ(dialog->GetNotebook()->GetPageIndex(development), wxNOT_FOUND);
    const wxString title = dialog->GetTitle();
    const auto before = Fields(development);
    Data(node).pwrProtect.reductThresh[0].value -= 20;
    Data(node).config.name.SetName("Renamed");

    dialog->UpdateParameter(13, 256, 256, 256);
    EXPECT_EQ(dialog->GetTitle(), title);
    EXPECT_EQ(Fields(development), before);

    dialog->UpdateParameter(256, 256, 256, 256);
    EXPECT_EQ(dialog->GetTitle(), "ID12:" + node->GetTypeName() + "-Renamed");
    EXPECT_NE(Fields(development), before);
}

// ---- pages built on first show

TEST_F(EditDialogTest, APageNeverShownIsNeverBuiltNorReachedByRefreshes) {
    Options(true, 3);
    CDeviceNode* node = Unit(1, 12);
    ASSERT_NE(Open(node), nullptr);
    // The first page, and DEQ and Out Low measured for the dialog's size.
    ASSERT_EQ(dialog->BuiltPageCount(), 3);
    // Refreshes of every kind, of one page and of all, and the page events that name other pages.
    const int refreshes[][4] = {{12, 256, 256, 256}, {12, 17, 8, 3}, {12, 18, 7, 1}, {12, 1, 9, 2}, {12, 0, 0, 4}};
    for (const auto& r : refreshes) dialog->UpdateParameter(r[0], r[1], r[2], r[3]);
    dialog->RefreshPage("DYNEQ");
    dialog->RefreshAll();
    wxCommandEvent level(EVT_VORNSAT_LEVEL_CHANGED, dialog->GetPage(Page::InOut)->GetId());
    level.SetEventObject(dialog->GetPage(Page::InOut));
    level.SetString("OUTLEVEL");
    dialog->GetPage(Page::InOut)->GetEventHandler()->ProcessEvent(level);
    EXPECT_EQ(dialog->BuiltPageCount(), 3);
    for (Page p : {Page::Peq, Page::Setup, Page::Global, Page::OutHigh, Page::Development})
        EXPECT_EQ(dialog->GetPage(p), nullptr) << lscore::PageTitle(p);
    // Shown twice, built once.
    ASSERT_TRUE(dialog->SelectPage(Page::Setup));
    wxWindow* setup = dialog->GetPage(Page::Setup);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(dialog->SelectPage(Page::InOut));
    ASSERT_TRUE(dialog->SelectPage(Page::Setup));
    EXPECT_EQ(dialog->GetPage(Page::Setup), setup);
    EXPECT_EQ(dialog->BuiltPageCount(), 4);
}

TEST_F(EditDialogTest, APageBuiltAfterSeveralChangesShowsTheCurrentValues) {
    Options(true, 3);
    for (int type : {1, 33}) {
        SCOPED_TRACE(type);
        CDeviceNode* node = Unit(type, 12);
        ASSERT_NE(Open(node), nullptr);
        CVornDeviceData& data = Data(node);
        // Changes the device reports while the pages are not built, each with its refresh.
        for (int step = 1; step <= 3; ++step) {
            data.outputs[0].staticEq.bands[0].gain.value += 7;
            dialog->UpdateParameter(12, 17, 8, 3);
            data.outputs[0].level.gain.value -= 5;
            dialog->UpdateParameter(12, 17, 0, 1);
            data.inputs[0].staticEq.bands[1].frequency.value += 3;
            dialog->UpdateParameter(12, 1, 8, 1);
            data.config.name.SetName(step == 3 ? "Renamed" : "Other");
            dialog->UpdateParameter(12, 0, 0, 2);
        }
        const Page pages[] = {Page::OutLow, Page::Peq, Page::Setup, Page::Global};
        std::vector<std::vector<std::string>> late;
        for (Page p : pages) late.push_back(Fields(dialog->BuildPage(p)));
        auto* global = dynamic_cast<LsGlobalPage*>(dialog->GetPage(Page::Global));
        ASSERT_NE(global, nullptr);
        const auto plotted = Plotted(global);
        // What a dialog opened now shows.
        LoudspeakerEditDialog* late_dialog = dialog;
        dialog = nullptr;
        ASSERT_NE(Open(node), nullptr);
        for (size_t i = 0; i < std::size(pages); ++i)
            EXPECT_EQ(late[i], Fields(dialog->BuildPage(pages[i]))) << lscore::PageTitle(pages[i]);
        EXPECT_EQ(plotted, Plotted(dynamic_cast<LsGlobalPage*>(dialog->GetPage(Page::Global))));
        late_dialog->Destroy();
    }
}

TEST_F(EditDialogTest, ClosingWithPagesNeverBuiltWritesWhatItAlwaysWrote) {
    Options(true, 3);
    // The first page and those the dialog is sized by: a subwoofer's PEQ among them.
    for (auto [type, built] : {std::pair{1, 3}, std::pair{33, 4}}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Open(Unit(type, 21)), nullptr);
        writes().clear();
        Close();
        EXPECT_EQ(writes(), (std::vector<std::string>{W(21, 1, 0), W(21, 4, 0), W(21, 5, 0)}));
        EXPECT_EQ(dialog->BuiltPageCount(), built);
    }
}

// Opening the dialog says nothing in wx's debug log (a page centred itself on its
// parent before the dialog was shown).
TEST_F(EditDialogTest, OpeningLogsNoToolkitDebugMessage) {
    struct Catch : wxLog {
        std::vector<std::string> lines;
        void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text.ToStdString()); }
    };
    Options(true, 3);
    auto* caught = new Catch;
    wxLog* before = wxLog::SetActiveTarget(caught);
    const bool logging = wxLog::EnableLogging(true);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    for (int type : {1, 8, 33}) {
        CDeviceNode* node = Unit(type, 12);
        ASSERT_NE(Open(node), nullptr);
        const lscore::EditTraits& t = dialog->Traits();
        for (int i = 0; i < t.pageCount; ++i) dialog->BuildPage(t.pages[i]);
    }
    wxLog::FlushActive();
    const std::vector<std::string> lines = caught->lines;
    wxLog::SetLogLevel(level);
    wxLog::EnableLogging(logging);
    delete wxLog::SetActiveTarget(before);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The dialog opens centred on the main window it belongs to, framed within the screen, its
// first page and the preset bar whole.
TEST_F(EditDialogTest, OpensCentredOnItsMainWindowWithinTheScreen) {
    Options(true, 3);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    auto* owner = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(screen.x + 300, screen.y + 160), wxSize(700, 500));
    owner->Show();
    Pump();
    for (int type : {1, 33}) {
        SCOPED_TRACE(type);
        if (dialog) dialog->Destroy();
        dialog = dynamic_cast<LoudspeakerEditDialog*>(BuildLoudspeakerEditDialog(owner, *Unit(type, 12)));
        ASSERT_NE(dialog, nullptr);
        const wxSize outer = dialog->GetClientSize() + FrameRoom(dialog);
        const wxRect at(dialog->GetPosition(), outer);
        EXPECT_TRUE(screen.Contains(at)) << at.x << "," << at.y << " " << at.width << "x" << at.height;
        // Centred on the main window, moved only as far as the screen needs.
        const wxRect main = owner->GetScreenRect();
        const zplace::Rect want = zplace::CentredOn({main.x, main.y, main.width, main.height}, {outer.x, outer.y},
                                                   {screen.x, screen.y, screen.width, screen.height});
        EXPECT_EQ(at.x, want.x);
        EXPECT_EQ(at.y, want.y);
        EXPECT_GE(outer.x, 930);
        EXPECT_GE(outer.y, 670);
        // The first page and the preset bar need no scrolling when the screen holds them.
        dialog->Show();
        Pump();
        wxWindow* bar = dialog->GetPresetBar();
        const wxRect barRect(bar->GetScreenPosition(), bar->GetSize());
        const wxRect client(dialog->GetScreenPosition() + dialog->GetClientAreaOrigin(), dialog->GetClientSize());
        if (outer.y < screen.height) { EXPECT_TRUE(client.Contains(barRect)); }
        dialog->Hide();
    }
    owner->Destroy();
}

// ---- development page

TEST_F(EditDialogTest, DevelopmentPageEditsTheFirstOfEachPairLowAndTheSecondHigh) {
    for (int type : {1, 33}) {
        SCOPED_TRACE(type);
        CDeviceNode* node = Unit(type, 16);
        CPwrprotect& block = Data(node).pwrProtect;
        auto* host = new wxDialog(nullptr, wxID_ANY, "host");
        LsDevelopmentPage* pages[2] = {new VornSatDevelopmentPanel(host, node, &Data(node)),
                                       new VornSubDevelopmentPanel(host, node, &Data(node))};
        for (LsDevelopmentPage* page : pages) {
            std::vector<std::string> captions;
            for (wxWindow* child : page->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child)) captions.push_back(text->GetLabel().ToStdString());
            EXPECT_EQ(captions, (std::vector<std::string>{"Low Output Power Prot.", "High Output Power Prot."}));
            for (int channel = 0; channel < 2; ++channel) {
                writes().clear();
                page->GetPanel(channel)->SetBypass(1);
                page->GetPanel(channel)->SetMaxCounter(block.maxCounter[channel].global.min);
                EXPECT_EQ(writes(), (std::vector<std::string>{
                                        nodefakes::Fmt("WriteParameter 16 3 %d 1 %d 1", block.bypass[channel].vscp.reg,
                                                       block.bypass[channel].vscp.size),
                                        nodefakes::Fmt("WriteParameter 16 3 %d %d %d 1",
                                                       block.maxCounter[channel].vscp.reg,
                                                       block.maxCounter[channel].global.min,
                                                       block.maxCounter[channel].vscp.size)}))
                    << channel;
            }
            // Another device's refresh leaves the fields; the own device's reloads them.
            const auto before = Fields(page);
            block.reductThresh[0].value = block.reductThresh[0].global.min;
            block.reductThresh[1].value = block.reductThresh[1].global.min;
            page->UpdateParameter(17, 0, 3, 0);
            EXPECT_EQ(Fields(page), before);
            page->UpdateParameter(16, 1, 0, 0);
            EXPECT_NE(Fields(page), before);
            block.reductThresh[0].value = block.reductThresh[1].value = 140;
            page->UpdateParameter(256, 256, 256, 256);
        }
        host->Destroy();
    }
}

// ---- pictures

// One page of a satellite (type 3) or a Merix subwoofer (type 33) dialog a test: a picture is
// right only when its page is on screen from the start.
class EditDialogPicture : public EditDialogTest, public ::testing::WithParamInterface<std::pair<int, Page>> {
protected:
    // Realistic settings: a voiced two-way split, or a subwoofer between 35 and 100 Hz.
    static void Voice(CVornDeviceData& d, bool satellite) {
        auto step = [](double hz) { return int(std::floor(20.0 * std::log2(hz / 15.625) + 0.5)); };
        CStaticEq& in = d.inputs[0].staticEq;
        const int freqs[5] = {80, 350, 2500, 6000, 12000};
        const int gains[5] = {96, 61, 66, 84, 91};
        const int types[5] = {2, 0, 0, 0, 5};
        for (int b = 0; b < 5; ++b) {
            in.bands[b].type.value = types[b];
            in.bands[b].frequency.value = step(freqs[b]);
            in.bands[b].gain.value = gains[b];
            in.bands[b].bandwidth.value = 40;
            in.bands[b].flat.value = 0;
        }
        auto& low = d.outputs[0].xover.cells;
        low[0].type.value = 16;
        low[0].frequency.value = step(satellite ? 60 : 35);
        low[1].type.value = 4;
        low[1].frequency.value = step(satellite ? 1600 : 100);
        if (satellite) {
            d.outputs[1].xover.cells[0].type.value = 16;
            d.outputs[1].xover.cells[0].frequency.value = step(1600);
            d.outputs[1].xover.cells[1].type.value = 0;
        }
    }
};

TEST_P(EditDialogPicture, OfThePage) {
    const int type = GetParam().first;
    const Page page = GetParam().second;
    Options(true, 3);
    CDeviceNode* node = Unit(type, 12);
    Voice(Data(node), lscore::EditTraitsForType(type)->satellite);
    ASSERT_NE(Open(node), nullptr);
    if (!dialog->SelectPage(page)) GTEST_SKIP() << lscore::PageTitle(page) << " is not built yet";
    dialog->Move(0, 0);
    dialog->Show();
    HideOtherTopWindows(dialog);
    ASSERT_TRUE(PumpUntilPainted({dialog, dialog->GetPage(page)}));
    wxString name = lscore::PageTitle(page);
    name.Replace("/", "");
    name.Replace("&", "");
    name.Replace(" ", "_");
    const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), wxString(type == 3 ? "ls_edit_sat_" : "ls_edit_sub_") + name.Lower() + ".png"));
}

std::vector<std::pair<int, Page>> PicturePages() {
    std::vector<std::pair<int, Page>> pages;
    for (int type : {3, 33}) {
        const lscore::EditTraits& t = *lscore::EditTraitsForType(type);
        for (int i = 0; i < t.pageCount; ++i) pages.emplace_back(type, t.pages[i]);
    }
    return pages;
}
INSTANTIATE_TEST_SUITE_P(SatelliteAndSubwoofer, EditDialogPicture, ::testing::ValuesIn(PicturePages()),
                         [](const ::testing::TestParamInfo<std::pair<int, Page>>& info) {
                             wxString name = wxString::Format("Type%d_%s", info.param.first,
                                                              lscore::PageTitle(info.param.second));
                             name.Replace("/", "");
                             name.Replace("&", "");
                             name.Replace(" ", "");
                             return name.ToStdString();
                         });

}  // namespace
