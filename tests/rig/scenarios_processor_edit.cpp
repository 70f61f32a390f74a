// The processor edit dialog as a user meets it: Edit on a TQ530's frame, every tab clicked, a
// level typed into an output strip and held by the device.
#include <wx/aui/auibook.h>
#include <wx/textctrl.h>
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "panels/output_strips.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 6;

Match IsEditDialog() {
    return [](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; };
}

ProcessorEditDialog* EditDialog() { return dynamic_cast<ProcessorEditDialog*>(Find(IsEditDialog())); }

// The strip of output `output` (from 0) on the dialog's "Out" page.
Match Strip(int output) {
    return [output](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        return page && output < page->Outputs() && w == page->GetStrip(output);
    };
}

class ProcessorEdit : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        const int edit = tqcore::TraitsOf(FrameKind::Tq53)->editId;
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(edit))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    void ClickTab(const wxString& title) {
        rig::ClickTab([] { return EditDialog()->GetNotebook(); }, title);
    }
};

TEST_F(ProcessorEdit, EveryTabTakesAClickAndATypedLevelReachesTheUnit) {
    ASSERT_EQ(TabTitles([] { return EditDialog()->GetNotebook(); }).size(), 18u);
    ASSERT_NO_FATAL_FAILURE(ClickEveryTab([] { return EditDialog()->GetNotebook(); }));

    // "-3" typed into output 2's level field, as the user types it.
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out"));
    const Match field = Inside(Strip(1), ById(10096));
    ASSERT_TRUE(Click(field)) << DescribeWindows();
    ASSERT_TRUE(WaitUntil([field] { return wxWindow::FindFocus() == Find(field); }, 5)) << "the field took no focus";
    Key('A', wxMOD_CONTROL);
    Type("-3");
    Key(WXK_RETURN);
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x1200, 0)) == 135; }, 10)) << held;
    EXPECT_EQ(OnUi([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue(); }), "-3.0 dB");
    Picture("typed-level");
}

}  // namespace
