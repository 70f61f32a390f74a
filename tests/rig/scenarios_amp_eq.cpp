// SPDX-License-Identifier: MIT
// The amplifier's equaliser tabs as a user meets them: Edit on a WM6.2's (and a WM5.1's) frame,
// the "In EQ", "Out EQ" and "Out DEQ" tabs clicked, a channel picked with its radio button and a
// band value stepped with the arrows beside its field, each held by the simulated unit; on "Out
// EQ" a pair the unit gangs takes the step on both outputs, and on "Global" a pair it bridges shows
// merged; the WM5.1's selections offer two channels.
#include <wx/aui/auibook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "amplifier/channel_selection.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "amplifier/eq_pages.h"
#include "app/main_frame.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "tests/rig/rig.h"
#include "widgets/zwxradiobutton.h"

using namespace rig;
using kabcore::EditPage;

namespace {

AmpEditDialog* AmpDialog() { return dynamic_cast<AmpEditDialog*>(Find(OfClass<AmpEditDialog>())); }

// The page `page` of the open dialog, as class Page.
template <class Page>
Page* PageOf(EditPage page) {
    AmpEditDialog* d = AmpDialog();
    return d ? dynamic_cast<Page*>(d->GetPage(page)) : nullptr;
}

// The window `pick` returns from page `page`.
template <class Page>
Match OnPage(EditPage page, std::function<wxWindow*(Page*)> pick) {
    return [page, pick](wxWindow* w) {
        Page* p = PageOf<Page>(page);
        return p && w == pick(p);
    };
}

class AmplifierEq : public Scenario {
protected:
    int unit = 0;

    void Open(int node, const std::string& type, const std::string& name) {
        unit = node;
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(node) + ":" + type + ",name=" + name}, node));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        const FrameKind kind = type == "70" ? FrameKind::Kab7710 : FrameKind::Kab7730;
        ASSERT_TRUE(Click(Inside(ControlFrame(node), ById(kabcore::TraitsOf(kind)->editId))));
        ASSERT_TRUE(WaitUntil([] { return AmpDialog() && AmpDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
    CKabdspDeviceData* UnitData() const {
        CDeviceNode* n = Frame()->Devices().FindNode(unit);
        return n ? kabcore::AmplifierData(*n) : nullptr;
    }
    void ClickTab(const wxString& title) {
        rig::ClickTab([] { return AmpDialog()->GetNotebook(); }, title);
    }
    // A click on the upper (up) or lower (down) arrow beside a field.
    static void ClickArrow(const Match& field, bool up) {
        const wxRect r = ArrowsScreenRect(field);
        ASSERT_FALSE(r.IsEmpty()) << DescribeWindows();
        Click(wxPoint(r.x + r.width / 2, up ? r.y + r.height / 4 : r.y + r.height * 3 / 4));
    }
    // The unit holds `want` where `param` lives.
    bool DeviceHolds(const std::function<const CBaseData&(CKabdspDeviceData&)>& param, long want) {
        const auto where = OnUi([this, param] {
            const CBaseData& p = param(*UnitData());
            return std::make_pair(p.vscp.page, p.vscp.reg);
        });
        long held = -1;
        const bool ok = WaitUntil([&] { return (held = sim->Get(unit, where.first, where.second)) == want; }, 10);
        if (!ok) ADD_FAILURE() << "page " << where.first << " register " << where.second << " holds " << held;
        return ok;
    }
    int Value(const std::function<const CBaseData&(CKabdspDeviceData&)>& param) {
        return OnUi([this, param] { return int(param(*UnitData()).value); });
    }
};

TEST_F(AmplifierEq, Wm62BandsSteppedOnEachEqTabReachTheUnitAndAGangedPair) {
    ASSERT_NO_FATAL_FAILURE(Open(5, "71", "Balcony"));

    // In EQ: input 2 picked, band 1's gain one step up.
    ASSERT_NO_FATAL_FAILURE(ClickTab("In EQ"));
    ASSERT_TRUE(Click(Inside(OfClass<AmpInEqPage>(), ById(Kab77x0ChannelSelection::kCh2)))) << DescribeWindows();
    ASSERT_TRUE(WaitUntil([] { return PageOf<AmpInEqPage>(EditPage::InEq)->Channel() == 1; }, 10));
    auto in2 = [](CKabdspDeviceData& d) -> const CBaseData& { return d.inputs[1].staticEq.bands[0].gain; };
    auto in1 = [](CKabdspDeviceData& d) -> const CBaseData& { return d.inputs[0].staticEq.bands[0].gain; };
    const int inBefore = Value(in2), in1Before = Value(in1);
    ASSERT_NO_FATAL_FAILURE(ClickArrow(Inside(OnPage<AmpInEqPage>(EditPage::InEq, [](AmpInEqPage* p) -> wxWindow* {
                                                  return p->GetStaticPanel()->Row(0);
                                              }),
                                              ByArrowsId(kParEqGainSpin)),
                                       true));
    EXPECT_TRUE(DeviceHolds(in2, inBefore + 1));
    EXPECT_EQ(Value(in1), in1Before) << "inputs 1-2 are not ganged";
    Picture("in-eq-input-2");

    // Out EQ: the unit gangs outputs 1-2; band 2's gain of output 1 one step down reaches both.
    sim->Ask("set 5 2 16 1", "");
    ASSERT_TRUE(WaitUntil([this] { return UnitData()->GetPairGang(0, 1) == 1; }, 10));
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out EQ"));
    auto out1 = [](CKabdspDeviceData& d) -> const CBaseData& { return d.outputs[0].staticEq.bands[1].gain; };
    auto out2 = [](CKabdspDeviceData& d) -> const CBaseData& { return d.outputs[1].staticEq.bands[1].gain; };
    const int outBefore = Value(out1);
    ASSERT_NO_FATAL_FAILURE(ClickArrow(Inside(OnPage<AmpOutEqPage>(EditPage::OutEq, [](AmpOutEqPage* p) -> wxWindow* {
                                                   return p->GetEqPanel()->Row(1);
                                               }),
                                               ByArrowsId(kParEqGainSpin)),
                                       false));
    EXPECT_TRUE(DeviceHolds(out1, outBefore - 1));
    EXPECT_TRUE(DeviceHolds(out2, outBefore - 1));
    EXPECT_TRUE(WaitUntil([] {
        return PageOf<AmpOutEqPage>(EditPage::OutEq)->GetSelector()->Status(0)->GetLabel() == "Ganged";
    }, 10));
    Picture("out-eq-ganged");

    // Out DEQ: output 3 picked, band 1's threshold one step down.
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out DEQ"));
    ASSERT_TRUE(Click(Inside(OfClass<AmpDynEqPage>(), ById(Kab77x0ChannelSelection::kCh3)))) << DescribeWindows();
    ASSERT_TRUE(WaitUntil([] { return PageOf<AmpDynEqPage>(EditPage::OutDeq)->Channel() == 2; }, 10));
    auto thresh = [](CKabdspDeviceData& d) -> const CBaseData& { return d.outputs[2].dynEq.bands[0].threshold; };
    const int threshBefore = Value(thresh);
    ASSERT_NO_FATAL_FAILURE(ClickArrow(
        Inside(OnPage<AmpDynEqPage>(EditPage::OutDeq,
                                    [](AmpDynEqPage* p) -> wxWindow* { return p->GetDynPanel()->Editor(0); }),
               ByArrowsId(kDynThreshSpin)),
        false));
    EXPECT_TRUE(DeviceHolds(thresh, threshBefore - 1));
    Picture("out-deq-output-3");

    // The unit bridges pair 3-4: the Global tab's selection merges it.
    sim->Ask("set 5 2 17 2", "");
    ASSERT_TRUE(WaitUntil([this] { return UnitData()->GetPairMode(1) == 2; }, 10));
    ASSERT_NO_FATAL_FAILURE(ClickTab("Global"));
    EXPECT_TRUE(WaitUntil([] {
        auto* page = PageOf<AmpGlobalPage>(EditPage::Global);
        return page && page->GetSelector()->Caption(2)->GetLabel() == "Ch3+4" &&
               page->GetSelector()->Status(1)->GetLabel() == "Bridge" && !page->GetSelector()->Radio(3)->IsShown();
    }, 10));
    Picture("global-3-4-bridged");
}

TEST_F(AmplifierEq, Wm51EqAndGlobalTabsShowTwoChannels) {
    ASSERT_NO_FATAL_FAILURE(Open(4, "70", "Foyer"));
    const std::pair<const char*, const char*> tabs[] = {{"In EQ", "in-eq"}, {"Out EQ", "out-eq"}, {"Out DEQ", "out-deq"},
                                                         {"Global", "global"}};
    for (const auto& tab : tabs) {
        ASSERT_NO_FATAL_FAILURE(ClickTab(tab.first));
        EXPECT_TRUE(Shown(Inside(OfClass<Kab77x0ChannelSelection>(), ById(Kab77x0ChannelSelection::kCh2))));
        EXPECT_FALSE(Shown(Inside(OfClass<Kab77x0ChannelSelection>(), ById(Kab77x0ChannelSelection::kCh3))));
        Picture(tab.second);
    }
}

}  // namespace
