// The processor edit dialogs on units built from their templates, with the recording send path:
// the tabs and their gang images, the live-data writes as pages are shown and left, boot mode,
// the guarded end, where refreshes, meter blocks and the pages' events arrive; the input and
// scene pages.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "maps/nodefactory_rows.h"
#include "model/devicenode.h"
#include "model/devicetypes.h"
#include "model/nodefactory.h"
#include "model/tqdata.h"
#include "panels/ase_panels.h"
#include "panels/compbig_panels.h"
#include "panels/delay_panels.h"
#include "panels/level_panels.h"
#include "presets/preset_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "tests/model/nodefakes.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "widgets/zwxmeter.h"

using tqcore::EditPage;
using P = EditPage;

namespace {

class ProcessorEditTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost host;
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
    ProcessorEditDialog* dialog = nullptr;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        RegisterProcessorNodeRows();
    }
    void TearDown() override {
        if (dialog) dialog->Destroy();
        Pump();
        nodes.clear();
        NodeFactory::ClearRegistrations();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    void Options(bool advanced, int level) {
        for (COptions* o : {&env.options, &host.options}) {
            o->advanced = advanced ? 1 : 0;
            o->advancedLevel = level;
        }
    }
    // A connected, unlocked unit with a name.
    CDeviceNode* Unit(int type, int id = 7, bool boot = false) {
        nodes.push_back(std::make_unique<CDeviceNode>(&host, false, type, id));
        CDeviceNode* node = nodes.back().get();
        node->SetConnected(true);
        node->SetBootMode(boot);
        if (CTqDeviceData* data = tqcore::ProcessorData(*node)) {
            data->SetAccessLevel(3);
            data->SetLocked(false);
            data->config.name.SetName("Front Fill");
            data->isVirtual = 0;
        }
        return node;
    }
    ProcessorEditDialog* Open(CDeviceNode* node) {
        if (dialog) dialog->Destroy();
        dialog = dynamic_cast<ProcessorEditDialog*>(BuildProcessorEditDialog(nullptr, *node));
        return dialog;
    }
    static CTqDeviceData& Data(CDeviceNode* node) { return *tqcore::ProcessorData(*node); }
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    static std::string W(int id, int reg, int v) { return nodefakes::Fmt("WriteControlRegister %d %d %d", id, reg, v); }
    std::vector<std::string> Tabs() const {
        std::vector<std::string> tabs;
        for (size_t i = 0; i < dialog->GetNotebook()->GetPageCount(); ++i)
            tabs.push_back(dialog->GetNotebook()->GetPageText(i).ToStdString());
        return tabs;
    }
    static std::vector<std::string> Fields(wxWindow* window) {
        std::vector<std::string> texts;
        for (wxWindow* child : window->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child)) texts.push_back(text->GetValue().ToStdString());
            for (const std::string& t : Fields(child)) texts.push_back(t);
        }
        return texts;
    }
    static int Lit(zwxVumBar* meter) {
        int lit = 0;
        for (int i = 0; i < 16; ++i) lit += meter->GetColumn()->GetSegment(i).lit ? 1 : 0;
        return lit;
    }
    void Close() {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        close.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(close);
    }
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
        SCOPED_TRACE(c.type * 10 + c.level3);
        Options(c.level3, 3);
        ASSERT_NE(Open(Unit(c.type)), nullptr);
        const std::vector<std::string> tabs = Tabs();
        ASSERT_EQ(int(tabs.size()), c.tabs);
        EXPECT_EQ(tabs.back(), c.last);
        EXPECT_EQ(tabs[8], "Out1");
        EXPECT_EQ(tabs[2], "GEQA");
        EXPECT_EQ(dialog->GetId(), c.id);
        EXPECT_EQ(dialog->GetNotebook()->GetId(), c.id + 2);
        EXPECT_NE(dialog->FindWindow(c.id + 1), nullptr);
        EXPECT_EQ(dialog->GetTitle(), "ID7:" + nodes.back()->GetTypeName() + "-Front Fill");
        EXPECT_NE(dynamic_cast<TqPresetPanel*>(dialog->GetPresetBar()), nullptr);
        // Only the shown page is built.
        EXPECT_EQ(dialog->BuiltPageCount(), 1);
        EXPECT_NE(dialog->GetPage(P::In), nullptr);
        EXPECT_EQ(dialog->GetPage(P::Out), nullptr);
    }
    Options(false, 0);
    ASSERT_NE(Open(Unit(65)), nullptr);
    EXPECT_TRUE(dialog->GetPage(P::In)->IsKindOf(wxCLASSINFO(Tq53Levelpanel)));
    EXPECT_TRUE(dialog->BuildPage(P::Splm)->IsKindOf(wxCLASSINFO(Tq53Asepanel)));
    EXPECT_TRUE(dialog->IsKindOf(wxCLASSINFO(Tq53EditDialog)));
    // A device without data or of another family opens nothing here.
    EXPECT_EQ(BuildProcessorEditDialog(nullptr, *Unit(3)), nullptr);
}

TEST_F(ProcessorEditTest, LiveDataFollowsThePagesAndTheCloseBoxSwitchesAllOff) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_EQ(writes(), (std::vector<std::string>{W(7, 1, 0), W(7, 7, 1), W(7, 7, 0), W(7, 1, 1)}));
    EXPECT_EQ(dialog->ShownPage(), P::In);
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
    EXPECT_EQ(writes(), (std::vector<std::string>{W(7, 1, 0), W(7, 7, 0), W(7, 4, 0), W(7, 8, 0), W(7, 11, 0)}));
}

TEST_F(ProcessorEditTest, BootModeWritesNothingAndLeavesOnlySetupEnabled) {
    Options(true, 3);
    CDeviceNode* node = Unit(64, 9, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_FALSE(dialog->GetPage(P::In)->IsEnabled());
    EXPECT_FALSE(dialog->GetPresetBar()->IsEnabled());
    for (P p : {P::Out, P::GeqB, P::Out4, P::Splm, P::Development})
        EXPECT_FALSE(dialog->BuildPage(p)->IsEnabled()) << int(p);
    EXPECT_TRUE(dialog->BuildPage(P::Setup)->IsEnabled());
    dialog->SelectPage(P::Splm);
    dialog->SelectPage(P::DeqA);
    Close();
    EXPECT_TRUE(writes().empty());
}

TEST_F(ProcessorEditTest, EndEditWritesNothingYieldsOnceAndEndsWithOk) {
    CDeviceNode* node = Unit(64);
    ASSERT_NE(Open(node), nullptr);
    writes().clear();
    host.log.calls.clear();
    dialog->SetReturnCode(wxID_CANCEL);
    dialog->EndEdit();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(host.sleeps, std::vector<int>{10});
    // The node gone while the events ran: no wait.
    host.sleeps.clear();
    CDeviceNode* other = Unit(65, 8);
    ASSERT_NE(Open(other), nullptr);
    host.onYield = [this] { nodes.pop_back(); };
    dialog->EndEdit();
    host.onYield = nullptr;
    EXPECT_TRUE(host.sleeps.empty());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
}

TEST_F(ProcessorEditTest, TabImagesMarkTheGangs) {
    CDeviceNode* node = Unit(65);
    CTqDeviceData& data = Data(node);
    data.inputGanging.enable.value = 1;
    data.inputGanging.SetGangMask(1, 0);
    data.outputGanging.enable.value = 1;
    for (int m = 0; m < 8; ++m) data.outputGanging.SetGangMask(m, 0);
    data.outputGanging.SetGanged(3, 1, true);
    data.outputGanging.SetGanged(3, 2, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_EQ(dialog->TabImage(P::GeqA), 0);
    EXPECT_EQ(dialog->TabImage(P::DeqB), 1);
    EXPECT_EQ(dialog->TabImage(P::Out4), 3);
    EXPECT_EQ(dialog->TabImage(P::Out6), 7);
    EXPECT_TRUE(dialog->GetNotebook()->GetPageBitmap(11).IsOk());
    // A ganging register's refresh redraws them on the Tq53.
    data.inputGanging.enable.value = 0;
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
    data.inputs[0].level.level.value += 10;
    data.inputs[1].level.level.value += 10;
    dialog->UpdateParameter(8, 1, 0, 0);
    EXPECT_EQ(Fields(in), before);
    dialog->UpdateParameter(7, 1, 0, 0);
    EXPECT_NE(Fields(in), before);

    // Main meter data reach the input page while it is on view.
    data.inputs[0].meter.value0.value = 12;
    dialog->RefreshPage("OUT");
    dialog->FlushLiveRefreshes();
    EXPECT_EQ(Lit(in->GetMeter(0)), 0);
    dialog->RefreshPage("MAIN");
    dialog->FlushLiveRefreshes();
    EXPECT_GT(Lit(in->GetMeter(0)), 0);
    data.inputs[0].meter.value0.value = 0;
    ASSERT_TRUE(dialog->SelectPage(P::PeqA));
    dialog->RefreshPage("MAIN");
    dialog->FlushLiveRefreshes();
    EXPECT_GT(Lit(in->GetMeter(0)), 0);
}

TEST_F(ProcessorEditTest, PageEventsReachTheFrameAndThePagesThatShowTheChange) {
    CDeviceNode* node = Unit(64);
    ASSERT_TRUE(node->CreateControlFrame());
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* in = dynamic_cast<TqLevelPage*>(dialog->GetPage(P::In));
    writes().clear();

    host.log.calls.clear();
    Raise(in, EVT_TQ51_LEVEL_CHANGED, "LEVEL");
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame OnEditCommand LEVEL"}));
    host.log.calls.clear();
    Raise(in, EVT_TQ51_LEVEL_CHANGED, "COMPBIG");
    EXPECT_TRUE(host.log.calls.empty());

    // An input's name: only its label.
    data.inputs[1].name.SetName("Lectern     ");
    data.inputs[0].name.SetName("Choir       ");
    Raise(in, EVT_TQ_CHANNEL_NAME_CHANGED, "INCHNAME", 1);
    EXPECT_EQ(in->GetTitle(1)->GetLabel(), "B: Lectern");
    EXPECT_NE(in->GetTitle(0)->GetLabel(), "A: Choir");

    // The scene page's change, whatever its keyword, refreshes the control frame.
    auto* splm = dynamic_cast<TqAsePage*>(dialog->BuildPage(P::Splm));
    ASSERT_NE(splm, nullptr);
    host.log.calls.clear();
    Raise(splm->GetAsePanel(), EVT_ASE_CHANGED, "SCENEMODIF");
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"frame RefreshPanel"}));
    EXPECT_TRUE(writes().empty()) << "a refresh writes nothing";
}

TEST_F(ProcessorEditTest, InputPageRefreshesItsEditorsByBlockAndLabelsFromNames) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    CTqDeviceData& data = Data(node);
    auto* in = dynamic_cast<TqLevelPage*>(dialog->GetPage(P::In));
    ASSERT_NE(in, nullptr);
    data.inputs[0].name.SetName("            ");
    in->RefreshChannelNames(1);
    EXPECT_EQ(in->GetTitle(0)->GetLabel(), "A:");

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
        in->UpdateParameter(256, 256, 256, 256);
    }

    // A virtual device's meters stay as they are.
    data.isVirtual = 1;
    data.inputs[1].meter.value0.value = 12;
    in->RefreshMeters();
    EXPECT_EQ(Lit(in->GetMeter(1)), 0);
}

}  // namespace
