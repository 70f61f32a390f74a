// SPDX-License-Identifier: MIT
// The processors' Setup as a user meets it: the edit dialog's "Setup" tab with its routing box,
// the frame's Setup button with the "Setup Properties " dialog and its three pages, and the
// preset converter of the "Next R&D" menu.
#include <wx/aui/auibook.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include "app/main_frame.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "presets/preset_converter_dialog.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/layout_page.h"
#include "processor/properties_dialog.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kTq51 = 5, kTq53 = 6;

const tqcore::PanelTraits& TqTraits(int node) {
    return *tqcore::TraitsOf(node == kTq51 ? FrameKind::Tq51 : FrameKind::Tq53);
}
const char* Model(int node) { return node == kTq51 ? "tq51" : "tq53"; }

ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(Find([](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w); }));
}
Match IsProperties() {
    return [](wxWindow* w) { return dynamic_cast<TqPropertiesDialog*>(w) != nullptr; };
}

// Every part of `inner` on the screen and inside the client area of `outer`.
bool WhollyInside(const Match& inner, const Match& outer) {
    return OnUi([inner, outer] {
        wxWindow* i = Find(inner);
        wxWindow* o = Find(outer);
        if (!i || !o) return false;
        const wxRect client(o->ClientToScreen(wxPoint(0, 0)), o->GetClientSize());
        return client.Contains(i->GetScreenRect()) && wxRect(0, 0, 1280, 1024).Contains(o->GetScreenRect());
    });
}

// The Setup page and each of its boxes on view in the edit dialog's page area, no scrolling
// needed. Main thread only.
bool SetupPageWhole() {
    ProcessorEditDialog* d = EditDialog();
    auto* page = d ? dynamic_cast<TqLayoutPage*>(d->GetPage(tqcore::EditPage::Setup)) : nullptr;
    if (!page) return false;
    wxWindow* area = d->GetNotebook()->GetParent();
    const wxRect view(area->ClientToScreen(wxPoint(0, 0)), area->GetClientSize());
    for (wxWindow* part : page->GetChildren()) {
        if (!part->IsShown()) continue;
        if (!view.Contains(part->GetScreenRect())) return false;
        const wxRect inside(part->ClientToScreen(wxPoint(0, 0)), part->GetClientSize());
        for (wxWindow* control : part->GetChildren())
            if (control->IsShown() && !inside.Contains(control->GetScreenRect())) return false;
    }
    return view.Contains(page->GetScreenRect());
}

class TqSetup : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"5:64,name=Foyer", "6:65,name=Main Hall"}, kTq53));
        ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(kTq51); return n && !n->GetDeviceName().empty(); }, 30));
    }
    // A read-only box of the shown dialog clicked into, then moved by the arrow keys.
    void ChooseByKeys(const Match& box, std::vector<int> keys) {
        ASSERT_TRUE(Click(box)) << DescribeWindows();
        ASSERT_TRUE(TakesFocus(box)) << "the box took no focus";
        for (int k : keys) Key(k);
    }
    void OpenSetupTab(int node) {
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        ASSERT_TRUE(Click(Inside(ControlFrame(node), ById(TqTraits(node).editId))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
        rig::ClickTab([] { return EditDialog()->GetNotebook(); }, "Setup");
        ASSERT_TRUE(WaitUntil([] { return EditDialog()->ShownPage() == tqcore::EditPage::Setup; }, 10));
    }
    void OpenProperties(int node) {
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        ASSERT_TRUE(Click(Inside(ControlFrame(node), ById(TqTraits(node).setupId))));
        ASSERT_TRUE(WaitUntil([] { return Find(IsProperties()) && Find(IsProperties())->IsShownOnScreen(); }, 10))
            << "Setup opened no properties dialog";
    }
    void RoutingChoiceOnTheSetupTab(int node, int outputId) {
        ASSERT_NO_FATAL_FAILURE(OpenSetupTab(node));
        const Match dialog = [](wxWindow* w) { return w == EditDialog(); };
        EXPECT_TRUE(WaitUntil(SetupPageWhole, 5)) << "the Setup page is cut";
        Picture(std::string(Model(node)) + "-setup-page");
        // Output 2 from input B, one step down: from the sum of both inputs.
        ASSERT_NO_FATAL_FAILURE(ChooseByKeys(Inside(dialog, ById(outputId)), {WXK_DOWN}));
        EXPECT_TRUE(WaitUntil([&] { return sim->Get(node, 0x1201, 0) == 2; }, 10)) << sim->Transcript();
        Picture(std::string(Model(node)) + "-setup-routed");
    }
};

TEST_F(TqSetup, Tq510SetupTabRoutingChoiceReachesTheUnit) {
    RoutingChoiceOnTheSetupTab(kTq51, 10185);
}

TEST_F(TqSetup, Tq530SetupTabRoutingChoiceReachesTheUnit) {
    RoutingChoiceOnTheSetupTab(kTq53, 10195);
}

// Fourteen letters typed into the name: the field takes twelve, the unit holds twelve.
TEST_F(TqSetup, PropertiesPagesAndATwelveCharacterName) {
    for (int node : {kTq51, kTq53}) {
        SCOPED_TRACE(Model(node));
        ASSERT_NO_FATAL_FAILURE(OpenProperties(node));
        const Match book = Inside(IsProperties(), OfClass<wxNotebook>());
        const struct {
            const char* title;
            const char* picture;
        } pages[] = {{"Routing", "routing"}, {"Ganging", "ganging"}, {"General Properties", "general"}};
        for (const auto& [title, picture] : pages) {
            ASSERT_TRUE(ClickNotebookTab(book, title));
            EXPECT_TRUE(WaitUntil([book, title = title] {
                auto* b = dynamic_cast<wxNotebook*>(Find(book));
                return b && b->GetPageText(size_t(b->GetSelection())) == title;
            }, 5)) << title;
            EXPECT_TRUE(WhollyInside(book, IsProperties()));
            Picture(std::string(Model(node)) + "-properties-" + picture);
        }
        const Match name = Inside(IsProperties(), [](wxWindow* w) {
            auto* d = dynamic_cast<TqPropertiesDialog*>(Find(IsProperties()));
            return d && w == d->NameField();
        });
        ASSERT_TRUE(Click(name));
        ASSERT_TRUE(TakesFocus(name));
        Key('a', wxMOD_CONTROL);
        const std::string typed = node == kTq51 ? "FoyerLeftSide" : "BalconyCentre";
        const std::string kept = typed.substr(0, 12);
        Type(typed + "X");
        Key(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return sim->Ask("list", "name \"" + kept + "\"", 0.5) != ""; }, 10))
            << sim->Ask("list", "memory resets");
        // What the unit holds is what the field took: twelve characters, the rest refused.
        EXPECT_EQ(OnUi([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue(); }), wxString(kept));
        Picture(std::string(Model(node)) + "-properties-renamed");
        ASSERT_TRUE(Click(Inside(IsProperties(), ByLabel("Close"))));
        ASSERT_TRUE(WaitUntil([] { return Find(IsProperties()) == nullptr; }, 10)) << "the dialog stays";
    }
}

// "Next R&D" → "TQ Preset Creator" opens the processors' converter; Close ends it.
TEST_F(TqSetup, PresetCreatorOpensTheProcessorsConverter) {
    OpenAdvancedMode(3);
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Next R&&D", 1));
    const Match converter = [](wxWindow* w) { return dynamic_cast<TqPresetConverter*>(w) != nullptr; };
    ASSERT_TRUE(WaitUntil([converter] { return Find(converter) && Find(converter)->IsShownOnScreen(); }, 10))
        << DescribeWindows();
    EXPECT_EQ(OnUi([converter] { return Find(converter)->GetId(); }), 10364);
    EXPECT_TRUE(Shown(Inside(converter, ByLabel("Source file"))));
    Picture("tq-preset-converter");
    ASSERT_TRUE(Click(Inside(converter, ById(PresetConverterDialog::ID_CLOSE))));
    EXPECT_TRUE(WaitUntil([converter] { return Find(converter) == nullptr; }, 10)) << "the converter stays";
}

}  // namespace
