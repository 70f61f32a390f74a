// SPDX-License-Identifier: MIT
// The processor's response pages as a user meets them: Edit on a TQ530's frame, the "PEQ",
// "DEQ" and "Out" tabs clicked; a PEQ handle dragged up with the mouse (gain drag is on in the
// settings a program starts with), a DEQ threshold and an output band's gain typed, each held by
// the simulated unit.
#include <algorithm>
#include <cstdlib>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/row_table.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/eq_pages.h"
#include "tests/rig/rig.h"
#include "widgets/graphicplot.h"

using namespace rig;
using tqcore::EditPage;

namespace {

constexpr int kUnit = 6;

ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(Find(OfClass<ProcessorEditDialog>()));
}

CTqDeviceData* UnitData() {
    CDeviceNode* n = Frame()->Devices().FindNode(kUnit);
    return n ? tqcore::ProcessorData(*n) : nullptr;
}

// The editor of page `page` that `pick` returns from it.
template <class Page>
Match OnPage(EditPage page, std::function<wxWindow*(Page*)> pick) {
    return [page, pick](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* p = d ? dynamic_cast<Page*>(d->GetPage(page)) : nullptr;
        return p && w == pick(p);
    };
}

class ProcessorEq : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        const int edit = tqcore::TraitsOf(FrameKind::Tq53)->editId;
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(edit))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
    void ClickTab(const wxString& title) {
        rig::ClickTab([] { return EditDialog()->GetNotebook(); }, title);
    }
    // Clicks `field`, types `text` over its value and ends it with Return.
    static void TypeInto(const Match& field, const wxString& text) {
        ASSERT_TRUE(Click(field)) << DescribeWindows();
        ASSERT_TRUE(TakesFocus(field)) << "no focus";
        Key('A', wxMOD_CONTROL);
        Type(text);
        Key(WXK_RETURN);
    }
    // The value the unit's data holds in `param` once the simulated device holds the same.
    bool DeviceHolds(const std::function<const CBaseData&(CTqDeviceData&)>& param, int want) {
        const auto where = OnUi([param] {
            const CBaseData& p = param(*UnitData());
            return std::make_pair(p.vscp.page, p.vscp.reg);
        });
        long held = -1;
        const bool ok = WaitUntil([&] { return (held = sim->Get(kUnit, where.first, where.second)) == want; }, 10);
        if (!ok) ADD_FAILURE() << "page " << where.first << " register " << where.second << " holds " << held;
        return ok;
    }
};

TEST_F(ProcessorEq, PeqHandleDraggedDeqAndOutBandsTypedReachTheUnit) {
    // PEQ A: band 1 switched in and moved to 125 Hz, then its handle dragged 6 dB up.
    ASSERT_NO_FATAL_FAILURE(ClickTab("PEQA"));
    const Match row = OnPage<TqInEqPage>(EditPage::PeqA, [](TqInEqPage* page) -> wxWindow* {
        return page->GetStaticPanel()->Row(0);
    });
    if (OnUi([] { return UnitData()->inputs[0].staticEq.bands[0].flat.value != 0; })) {
        ASSERT_TRUE(Click(Inside(row, ById(kParEqFlat)))) << DescribeWindows();
        ASSERT_TRUE(WaitUntil([] { return UnitData()->inputs[0].staticEq.bands[0].flat.value == 0; }, 10));
        EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[0].flat; },
                                0));
    }
    ASSERT_NO_FATAL_FAILURE(TypeInto(Inside(row, ById(kParEqFreq)), "125"));
    ASSERT_TRUE(WaitUntil([] { return UnitData()->inputs[0].staticEq.bands[0].frequency.value == 60; }, 10))
        << "125 Hz is step 60";
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[0].frequency; },
                            60));
    Picture("peq-a");
    struct Points {
        wxPoint from, to;
        int picked;
    };
    const Points p = OnUi([] {
        auto* page = dynamic_cast<TqInEqPage*>(EditDialog()->GetPage(EditPage::PeqA));
        zwxGraphicPlot* plot = page->GetGraph()->GetGraph()->GetPlot();
        zwxPlotCore& core = plot->Core();
        int x = 0, y = 0, y2 = 0;
        core.MapX(core.handles[0].x, x);
        core.MapLeft(core.handles[0].y, y);
        core.MapLeft(core.handles[0].y + 6.0, y2);
        return Points{plot->ClientToScreen(wxPoint(x, y)), plot->ClientToScreen(wxPoint(x, y2)), core.HandleAt(x, y)};
    });
    ASSERT_EQ(p.picked, 0) << "another handle lies over band 1's";
    const int gain0 = OnUi([] { return int(UnitData()->inputs[0].staticEq.bands[0].gain.value); });
    const int band5 = OnUi([] { return int(UnitData()->inputs[0].staticEq.bands[4].frequency.value); });
    const int type = OnUi([] { return int(UnitData()->inputs[0].staticEq.bands[0].type.value); });
    ASSERT_TRUE(type == 0 || (type >= 2 && type <= 7)) << "band 1's type " << type << " takes no gain drag";
    Drag(p.from, p.to);
    int step = gain0;
    ASSERT_TRUE(WaitUntil([&] { return (step = UnitData()->inputs[0].staticEq.bands[0].gain.value) > gain0; }, 10))
        << "band 1's gain stays at step " << step;
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[0].gain; },
                            step));
    EXPECT_EQ(OnUi([] { return int(UnitData()->inputs[0].staticEq.bands[4].frequency.value); }), band5)
        << "the device's echo of the drag handed it to band 5";
    Picture("peq-a-dragged");

    // DEQ A: band 1's threshold typed.
    ASSERT_NO_FATAL_FAILURE(ClickTab("DEQA"));
    const Match thresh =
        Inside(OnPage<TqInEqPage>(EditPage::DeqA, [](TqInEqPage* page) -> wxWindow* {
                   return page->GetDynamicPanel()->Editor(0);
               }),
               ById(kDynThresh));
    const int before = OnUi([] { return int(UnitData()->inputs[0].dynEq.bands[0].threshold.value); });
    ASSERT_NO_FATAL_FAILURE(TypeInto(thresh, "-10"));
    int threshold = before;
    ASSERT_TRUE(WaitUntil([&] { return (threshold = UnitData()->inputs[0].dynEq.bands[0].threshold.value) != before; },
                          10));
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].dynEq.bands[0].threshold; },
                            threshold));
    Picture("deq-a");

    // Out 1: band 1's gain typed; the graph shows the band alone.
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out1"));
    const Match gain = Inside(OnPage<TqOutPage>(EditPage::Out1, [](TqOutPage* page) -> wxWindow* {
                                  return page->GetEqPanel()->Row(0);
                              }),
                              ById(kParEqGain));
    ASSERT_NO_FATAL_FAILURE(TypeInto(gain, "-3"));
    int written = -1;
    ASSERT_TRUE(WaitUntil([&] {
        written = UnitData()->outputs[0].staticEq.bands[0].gain.value;
        return static_cast<wxTextCtrl*>(Find(gain))->GetValue().StartsWith("-3.0");
    }, 10)) << "the field shows " << OnUi([gain] { return static_cast<wxTextCtrl*>(Find(gain))->GetValue(); });
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.outputs[0].staticEq.bands[0].gain; },
                            written));
    Picture("out-1");
}

// A page's band rows are drawn by their table (`table` on the page's panel): where the editor
// over the first row has a control, row `i` draws it (`down`: how far down in it), on the screen.
wxPoint DrawnAt(const Match& table, int i, int id, double down, bool arrows = false) {
    const Match editor = Inside(table, [](wxWindow* w) { return dynamic_cast<RowTable*>(w->GetParent()) != nullptr; });
    const wxRect cell = arrows ? ArrowsScreenRect(Inside(editor, ByArrowsId(id))) : ScreenRect(Inside(editor, ById(id)));
    const wxPoint offset = OnUi([table, i] {
        auto* t = static_cast<RowTable*>(Find(table));
        return t->ClientToScreen(t->RowRect(i).GetPosition()) - t->ClientToScreen(t->RowRect(t->EditedRow()).GetPosition());
    });
    return cell.GetPosition() + offset + wxPoint(cell.width / 2, int(cell.height * down));
}

// A PEQ page's band rows are drawn by one table: a click on a drawn row's type list moves the
// table's editor there and opens the list there and then, the keys choose in it; a click on a
// drawn bypass box switches it, and the unit holds both.
TEST_F(ProcessorEq, PeqDrawnRowsTakeClicksAsTheirControls) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("PEQA"));
    const Match table = OnPage<TqInEqPage>(EditPage::PeqA, [](TqInEqPage* page) -> wxWindow* {
        return page->GetStaticPanel()->Table();
    });
    ASSERT_TRUE(WaitUntil([table] { return Find(table) != nullptr; }, 10)) << DescribeWindows();
    const auto edited = [table] { return OnUi([table] { return static_cast<RowTable*>(Find(table))->EditedRow(); }); };
    ASSERT_EQ(edited(), 0);
    auto band = [](int i) { return [i] { return UnitData()->inputs[0].staticEq.bands[i]; }; };

    // The drawn bypass box of band 3.
    const int flat = OnUi([&] { return int(band(2)().flat.value); });
    Click(DrawnAt(table, 2, kParEqFlat, 0.5));
    EXPECT_TRUE(WaitUntil([&] { return int(band(2)().flat.value) != flat; }, 10)) << "the drawn box did not switch";
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[2].flat; },
                            flat == 0 ? 1 : 0));
    EXPECT_EQ(edited(), 2);

    // The drawn type list of band 2: it takes a choice while its box is on.
    ASSERT_EQ(OnUi([&] { return int(band(1)().flat.value); }), 1) << "band 2's type list is greyed";
    const int type = OnUi([&] { return int(band(1)().type.value); });
    Click(DrawnAt(table, 1, kParEqType, 0.5));
    Picture("peq-drawn-list-opened");
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    int now = type;
    EXPECT_TRUE(WaitUntil([&] { return (now = int(band(1)().type.value)) != type; }, 10)) << "the type stayed " << now;
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[1].type; },
                            now));
    EXPECT_EQ(edited(), 1);
    Picture("peq-drawn-rows-used");
}

// A DEQ page's band rows are drawn by one table, meters and toggles included: a click on a drawn
// row's On toggle switches the band, a click on a drawn lower arrow steps its threshold down,
// and the unit holds both.
TEST_F(ProcessorEq, DeqDrawnRowsTakeClicksAsTheirControls) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("DEQA"));
    const Match table = OnPage<TqInEqPage>(EditPage::DeqA, [](TqInEqPage* page) -> wxWindow* {
        return page->GetDynamicPanel()->Table();
    });
    ASSERT_TRUE(WaitUntil([table] { return Find(table) != nullptr; }, 10)) << DescribeWindows();
    const auto edited = [table] { return OnUi([table] { return static_cast<RowTable*>(Find(table))->EditedRow(); }); };
    ASSERT_EQ(edited(), 0);
    Picture("deq-drawn-rows");
    auto band = [](int i) { return [i] { return UnitData()->inputs[0].dynEq.bands[i]; }; };

    const int on = OnUi([&] { return int(band(1)().bypass.value); });
    Click(DrawnAt(table, 1, kDynOn, 0.5));
    EXPECT_TRUE(WaitUntil([&] { return int(band(1)().bypass.value) != on; }, 10)) << "the drawn toggle did not switch";
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].dynEq.bands[1].bypass; },
                            on == 0 ? 1 : 0));
    EXPECT_EQ(edited(), 1);

    // The lower arrow, inside the editor's threshold field, as drawn in the third row.
    const int threshold = OnUi([&] { return int(band(2)().threshold.value); });
    Click(DrawnAt(table, 2, kDynThreshSpin, 0.75, true));
    int now = threshold;
    EXPECT_TRUE(WaitUntil([&] { return (now = int(band(2)().threshold.value)) != threshold; }, 10))
        << "the threshold stayed " << now;
    EXPECT_LT(now, threshold);
    EXPECT_TRUE(DeviceHolds([](CTqDeviceData& d) -> const CBaseData& { return d.inputs[0].dynEq.bands[2].threshold; },
                            now));
    EXPECT_EQ(edited(), 2);
    Picture("deq-drawn-rows-used");
}

}  // namespace
