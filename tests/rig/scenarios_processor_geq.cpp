// The graphic equaliser and the analyser of a TQ530 as a user meets them: Edit on its frame, the
// "GEQA" tab, a band's fader dragged up and held by the unit; the "RTA" tab with moving columns.
#include <vector>
#include <wx/aui/auibook.h>
#include "tests/rig/rig.h"
#include "panels/rta_plot.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/geq_pages.h"
#include "processor/geq_panel.h"
#include "processor/response_pages.h"
#include "processor/rta_panel.h"
#include "widgets/zwxfader.h"

using namespace rig;

namespace {

constexpr int kUnit = 6;

ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(
        Find([](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; }));
}

// Band `band`'s fader on the "GEQ A" page.
Match BandFader(int band) {
    return [band](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqGeqPage*>(d->GetPage(tqcore::EditPage::GeqA)) : nullptr;
        return page && page->GetEditor() && w == page->GetEditor()->GetStrip(band)->GetFader();
    };
}

std::vector<double> Columns() {
    ProcessorEditDialog* d = EditDialog();
    auto* page = d ? dynamic_cast<TqRtaPage*>(d->GetPage(tqcore::EditPage::Rta)) : nullptr;
    std::vector<double> y;
    if (page)
        for (const zwxGraphicData& p : page->GetAnalyser()->GetPlot()->Bars()) y.push_back(p.y);
    return y;
}

class ProcessorGeq : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(tqcore::TraitsOf(FrameKind::Tq53)->editId))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
};

TEST_F(ProcessorGeq, ABandDraggedUpIsHeldAndTheAnalyserColumnsMove) {
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "GEQA"));
    ASSERT_EQ(sim->Get(kUnit, 0x010A, 10), 76);
    const wxRect fader = ScreenRect(BandFader(7));
    ASSERT_FALSE(fader.IsEmpty()) << DescribeWindows();
    const wxPoint thumb(fader.x + fader.width / 2, fader.y + fader.height / 2);
    Drag(thumb, thumb - wxPoint(0, 40));
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x010A, 10)) > 80; }, 20)) << held;
    const long shown = OnUi([] {
        auto* page = dynamic_cast<TqGeqPage*>(EditDialog()->GetPage(tqcore::EditPage::GeqA));
        return long(page->GetEditor()->GetStrip(7)->GetValue());
    });
    EXPECT_EQ(shown, held);
    Picture("geq-a-band-raised");

    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "RTA"));
    ASSERT_TRUE(WaitUntil([] { return Columns().size() == 31u; }, 20)) << "no analyser block";
    const std::vector<double> first = OnUi([] { return Columns(); });
    EXPECT_TRUE(WaitUntil([&] { return Columns() != first; }, 20)) << "the columns stand still";
    Picture("rta-live");
}

}  // namespace
