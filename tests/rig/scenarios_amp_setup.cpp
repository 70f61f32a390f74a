// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Setup page as a user meets it: a new output name typed there
// reaches the unit, cut at twelve characters by the field; the page of a WM5.1 and of a WM6.2,
// each with a pair bridged on the unit.
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "amplifier/general_properties.h"
#include "amplifier/setup_page.h"
#include "app/main_frame.h"
#include "model/families/kabdata.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 5;

AmpEditDialog* AmpDialog() {
    return dynamic_cast<AmpEditDialog*>(Find([](wxWindow* w) { return dynamic_cast<AmpEditDialog*>(w) != nullptr; }));
}
AmpSetupPage* SetupPage() {
    AmpEditDialog* d = AmpDialog();
    return d ? dynamic_cast<AmpSetupPage*>(d->GetPage(kabcore::EditPage::Setup)) : nullptr;
}

class AmplifierSetup : public Scenario {
protected:
    // The unit of `type`, with pair `bridged` (-1: none) bridged on the unit, its edit dialog
    // opened by Edit and its Setup tab clicked.
    void OpenSetup(int type, int bridged) {
        const std::string unit = std::to_string(kUnit) + ":" + std::to_string(type) + ",name=Balcony";
        ASSERT_NO_FATAL_FAILURE(StartDevices({unit}, kUnit));
        if (bridged >= 0) {
            sim->Ask("set " + std::to_string(kUnit) + " 2 " + std::to_string(14 + 3 * bridged) + " 2", "");
            ASSERT_TRUE(WaitUntil(
                [bridged] {
                    auto* d = dynamic_cast<CKabdspDeviceData*>(Frame()->Devices().FindNode(kUnit)->GetData());
                    return d && d->GetPairMode(bridged) == 2;
                },
                20))
                << "the pair mode did not reach the program\n" << sim->Transcript();
        }
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        const FrameKind kind = type == 70 ? FrameKind::Kab7710 : FrameKind::Kab7730;
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(kabcore::TraitsOf(kind)->editId))));
        ASSERT_TRUE(WaitUntil([] { return AmpDialog() && AmpDialog()->IsModal(); }, 20)) << "no edit dialog";
        ASSERT_NO_FATAL_FAILURE(ClickTab([] { return AmpDialog()->GetNotebook(); }, "Setup"));
        ASSERT_TRUE(WaitUntil([] { return SetupPage() != nullptr; }, 5));
    }
    // Every box of the page lies whole inside the page, and the page whole inside the dialog.
    static std::string CutBoxes() {
        return OnUi([] {
            std::string cut;
            AmpSetupPage* page = SetupPage();
            const wxRect dialog = AmpDialog()->GetScreenRect();
            const wxRect shown = page->GetScreenRect().Intersect(dialog);
            for (wxWindow* box : {static_cast<wxWindow*>(page->Routing()), static_cast<wxWindow*>(page->General()),
                                  static_cast<wxWindow*>(page->Names(0)), static_cast<wxWindow*>(page->Names(1))})
                if (!shown.Contains(box->GetScreenRect()) || box->GetSize().x < box->GetBestSize().x ||
                    box->GetSize().y < box->GetBestSize().y)
                    cut += wxString(box->GetClassInfo()->GetClassName()).ToStdString() + " ";
            return cut;
        });
    }
};

TEST_F(AmplifierSetup, ANewOutputNameTypedOnTheSetupPageReachesTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup(71, -1));
    Picture("setup");
    const Match field = [](wxWindow* w) {
        AmpSetupPage* page = SetupPage();
        return page && w == page->Names(1)->Field(2);
    };
    ASSERT_TRUE(Click(field)) << DescribeWindows();
    ASSERT_TRUE(TakesFocus(field)) << "the field took no focus";
    sim->Watch();
    Key('A', wxMOD_CONTROL);
    // The field takes twelve characters, no more.
    Type("BALCONY LEFT1");
    Key(WXK_RETURN);
    EXPECT_NE(sim->WaitReport("node 5: dump write 43: 21 bytes (output 3 \"BALCONY LEFT\")"), "")
        << sim->Transcript();
    EXPECT_EQ(OnUi([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue(); }), "BALCONY LEFT");
    Picture("renamed");
}

TEST_F(AmplifierSetup, Wm51WithItsPairBridged) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup(70, 0));
    EXPECT_EQ(CutBoxes(), "");
    EXPECT_EQ(OnUi([] { return SetupPage()->Routing()->Drawing().labels.back().text; }), std::string("BRIDGE"));
    Picture("wm51-bridged");
}

TEST_F(AmplifierSetup, Wm62WithPair34Bridged) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup(71, 1));
    EXPECT_EQ(CutBoxes(), "");
    EXPECT_EQ(OnUi([] { return SetupPage()->Routing()->Drawing().labels.back().text; }), std::string("BRIDGE"));
    Picture("wm62-bridged");
}

}  // namespace
