// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <map>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include "maps/nodefactory_rows.h"
#include "model/blocks/dynblocks.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "panels/compbig_panels.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxmeter.h"
#include "widgets/zwxvaluefield.h"

namespace {

using Lines = std::vector<std::string>;

// Both inputs' panels of a TQ530 at id 12 built from its template, inputs A and B ganged; the
// frame answers a change as the input level page does, refreshing both panels.
class CompBigPanelTest : public EqPanelTest {
protected:
    nodefakes::FakeHost tqHost;
    std::unique_ptr<CDeviceNode> tq530;
    CTqDeviceData* data = nullptr;
    CompBigPanel* a = nullptr;
    CompBigPanel* b = nullptr;
    int changes = 0;

    void SetUp() override {
        EqPanelTest::SetUp();
        RegisterProcessorNodeRows();
        tq530 = std::make_unique<CDeviceNode>(&tqHost, false, 65, 12);
        tq530->SetConnected(true);
        data = dynamic_cast<CTqDeviceData*>(tq530->GetData());
        ASSERT_NE(data, nullptr);
        data->inputGanging.SetGanged(0, 1, true);
        data->inputGanging.SetGanged(1, 0, true);
        panelcore::SetGangedChannelsResolver(nullptr);  // the processors' own view, not the rig's
        frame->Bind(EVT_COMPBIG_CHANGED, [this](wxCommandEvent& e) {
            EXPECT_EQ(e.GetInt(), 0);
            ++changes;
            a->UpdateControls();
            b->UpdateControls();
        });
    }
    void TearDown() override {
        EqPanelTest::TearDown();
        NodeFactory::ClearRegistrations();
    }
    void Make() {
        a = new CompBigPanel(frame, wxID_ANY, &In(0), tq530.get(), data->GetAccessLevel());
        b = new CompBigPanel(frame, wxID_ANY, &In(1), tq530.get(), data->GetAccessLevel());
    }
    CCompbig& In(int i) { return data->inputs[i].comp; }
    Lines& writes() { return tqHost.comm.log.calls; }
    // One write of `value` to parameter `p` of inputs A and B, in that order.
    Lines Both(CBaseData CCompbig::*p, int32_t value) { return {W(12, In(0).*p, value), W(12, In(1).*p, value)}; }
    static void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }
    void ClickLimit(bool on) {
        auto* box = Child<wxCheckBox>(a, kCompLimit);
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, kCompLimit);
        box->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(CompBigPanelTest, GangedEditsReachBothInputsWithOneEventEach) {
    for (const char* name : {"CompBigPanel", "GraphCompBigCurve"}) {
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        EXPECT_NE(dynamic_cast<wxPanel*>(made.get()), nullptr) << name;
    }
    // The template starts limiting; its ratio, knee and gain are shown as a limiter's.
    In(0).ratio.value = 3;
    In(0).gain.value = 10;
    Make();
    EXPECT_EQ(Text(a, kCompRatio), "limiter");
    EXPECT_EQ(Text(a, kCompKnee), "Hard");
    EXPECT_EQ(Text(a, kCompGain), "+0.0 dB");
    EXPECT_TRUE(Child<wxCheckBox>(a, kCompLimit)->GetValue());
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(In(0).ratio.value, 3);

    // Locked while limiting: the gain field is read-only and keeps its formatted value, steps do
    // nothing.
    auto* gain = Child<zwxValueField>(a, kCompGain);
    EXPECT_FALSE(gain->IsEditable()) << "the locked gain takes typing";
    Enter(a, kCompGain);
    EXPECT_EQ(Text(a, kCompGain), "+0.0 dB");
    Spin(a, kCompGainSpin, true);
    Spin(a, kCompRatioSpin, false);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(changes, 0);

    TypeEnter(a, kCompThreshold, "-10 dB");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Text(b, kCompThreshold), "-10.0 dB") << "the other panel refreshed by its page";
    TypeEnter(a, kCompThreshold, "+30");
    EXPECT_EQ(Text(a, kCompThreshold), "+21.0 dB");
    TypeEnter(a, kCompRelease, "0.3 s");
    TypeEnter(a, kCompAttack, "100 ms");
    EXPECT_EQ(Text(b, kCompRelease), "0.50 s");
    Lines expected = Both(&CCompbig::threshold, 65);
    Append(expected, Both(&CCompbig::threshold, 220));
    Append(expected, Both(&CCompbig::release, 29));
    Append(expected, Both(&CCompbig::attack, 99));
    Append(expected, Both(&CCompbig::release, 49));
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(changes, 5);

    writes().clear();
    changes = 0;
    ClickLimit(false);
    expected = Both(&CCompbig::limit, 0);
    Append(expected, Both(&CCompbig::ratio, 14));
    Append(expected, Both(&CCompbig::knee, 0));
    Append(expected, Both(&CCompbig::gain, 30));
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Text(b, kCompRatio), "20.0:1");
    EXPECT_TRUE(gain->IsEditable()) << "the gain stays locked without the limiter";
    Spin(a, kCompKneeSpin, true);
    EXPECT_EQ(Text(b, kCompKnee), "Soft1");

    // "On" from 0: 1, then 0; the ganged write's event and the button's own.
    In(0).on.value = 0;
    a->UpdateControls();
    writes().clear();
    changes = 0;
    Click(a, kCompOn);
    Click(a, kCompOn);
    expected = Both(&CCompbig::on, 1);
    Append(expected, Both(&CCompbig::on, 0));
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Child<zwxCheckButton>(b, kCompOn)->GetValue(), true) << "pressed while on";

    // Ganging off: the own input alone, and only the button's event.
    data->inputGanging.enable.value = 0;
    writes().clear();
    changes = 0;
    Click(b, kCompOn);
    EXPECT_EQ(writes(), (Lines{W(12, In(1).on, 1)}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(In(0).on.value, 0);
}

// The captions are drawn by the panel; a field the rights hide takes its caption with it, and
// the others stay.
// Each input's ON key shows a write of its own parameter on its way to the unit, as the edit
// dialog has it shown, and settles once the write ended.
TEST_F(CompBigPanelTest, AnOnKeyShowsItsWriteOnItsWay) {
    Make();
    auto* onA = Child<zwxCheckButton>(a, kCompOn);
    auto* onB = Child<zwxCheckButton>(b, kCompOn);
    const CBaseData& on = In(0).on;
    for (const bool begin : {true, false}) {
        if (begin) tq530->BeginRegisterWrite(on.vscp.page >> 8, on.vscp.page & 0xFF, on.vscp.reg);
        else tq530->EndRegisterWrite(on.vscp.page >> 8, on.vscp.page & 0xFF, on.vscp.reg);
        for (CompBigPanel* p : {a, b}) p->ShowPendingWrites();
        EXPECT_EQ(onA->IsUnconfirmed(), begin);
        EXPECT_FALSE(onB->IsUnconfirmed());
    }
}

// So does each value field, of its own input only.
TEST_F(CompBigPanelTest, AValueFieldShowsItsWriteOnItsWay) {
    Make();
    const std::vector<int> ids{kCompOn, kCompThreshold, kCompAttack, kCompRelease, kCompRatio, kCompKnee, kCompGain};
    const struct {
        CBaseData CCompbig::*param;
        int control;
    } cases[] = {{&CCompbig::threshold, kCompThreshold}, {&CCompbig::attack, kCompAttack},
                 {&CCompbig::release, kCompRelease},     {&CCompbig::ratio, kCompRatio},
                 {&CCompbig::knee, kCompKnee},           {&CCompbig::gain, kCompGain}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnconfirmedWhileWritten(a, *tq530, In(0).*c.param, ids), std::vector<int>{c.control}) << c.control;
        EXPECT_EQ(UnconfirmedWhileWritten(b, *tq530, In(0).*c.param, ids), std::vector<int>{}) << c.control;
    }
}

TEST_F(CompBigPanelTest, AHiddenFieldTakesItsDrawnCaption) {
    In(0).attack.global.show = 0;
    auto* p = new CompBigPanel(frame, wxID_ANY, &In(0), tq530.get(), 3);
    std::map<wxString, bool> shown;
    for (const DrawnCaptions::Caption& c : p->FixedCaptions().Captions()) shown[c.text] = c.cell->IsShown();
    EXPECT_FALSE(Child(p, kCompAttack)->IsShown());
    EXPECT_EQ(shown, (std::map<wxString, bool>{{"Reduct.", true}, {"Thresh:", true}, {"Atk:", false}, {"Rel:", true},
                                               {"Ratio:", true}, {"Knee:", true}, {"Gain:", true}}));
    In(0).attack.global.show = 1;
    p->ApplyAccessRights(COptions(), 3);
    EXPECT_TRUE(Child(p, kCompAttack)->IsShown());
    for (const DrawnCaptions::Caption& c : p->FixedCaptions().Captions()) EXPECT_TRUE(c.cell->IsShown()) << c.text;
    p->Destroy();
}

TEST_F(CompBigPanelTest, MetersCurvesAndAccess) {
    // Input A compresses 4:1 above -10 dB with the soft knee; input B limits at +5 dB, off.
    CCompbig& ca = In(0);
    ca.limit.value = 0, ca.threshold.value = 65, ca.ratio.value = 9, ca.knee.value = 2, ca.gain.value = 40;
    ca.attack.value = 9, ca.release.value = 29, ca.on.value = 0;
    CCompbig& cb = In(1);
    cb.limit.value = 1, cb.threshold.value = 140, cb.on.value = 1;
    ca.meter.value0.value = 9;
    cb.meter.value0.value = 4;
    Make();
    EXPECT_EQ(Text(a, kCompRatio), "4.0:1");
    EXPECT_EQ(Text(a, kCompKnee), "Soft2");
    EXPECT_EQ(Text(a, kCompGain), "+2.0 dB");
    EXPECT_EQ(Text(a, kCompAttack), " 10 ms");
    EXPECT_EQ(a->GetCurve()->GetId(), kCompCurve);
    EXPECT_EQ(b->GetCurve()->OnState(), 1);
    const panelcore::CompCurve& curve = b->GetCurve()->Curve();
    EXPECT_NEAR(curve.OutputAt(49), 5.0, 1e-9) << "a limiter's curve is flat at its threshold";
    EXPECT_NEAR(curve.OutputAt(0), -20.0, 1e-9);

    a->RefreshReductionMeter();
    b->RefreshReductionMeter();
    EXPECT_NE(a->GetMeter()->GetColumn()->Logic().LitMask(), 0u);

    // A virtual TQ530: its meter stays as it was.
    nodefakes::FakeHost vHost;
    CDeviceNode virt(&vHost, true, 65, 13);
    auto* vdata = dynamic_cast<CTqDeviceData*>(virt.GetData());
    ASSERT_NE(vdata, nullptr);
    vdata->inputs[0].comp.meter.value0.value = 12;
    auto* v = new CompBigPanel(frame, wxID_ANY, &vdata->inputs[0].comp, &virt, vdata->GetAccessLevel());
    const unsigned before = v->GetMeter()->GetColumn()->Logic().LitMask();
    v->RefreshReductionMeter();
    EXPECT_EQ(v->GetMeter()->GetColumn()->Logic().LitMask(), before);
    v->Destroy();

    // Below the compressor's level the values are shown, not editable.
    auto* locked = new CompBigPanel(frame, wxID_ANY, &ca, tq530.get(), 0);
    EXPECT_TRUE(Child(locked, kCompThreshold)->IsShown());
    EXPECT_FALSE(Child(locked, kCompThreshold)->IsEnabled());
    EXPECT_FALSE(Child<zwxCheckButton>(locked, kCompOn)->IsButtonEnabled());
    locked->Destroy();

    frame->SetBackgroundColour(wxColour(60, 60, 60));
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(a, 0, wxALL, 6);
    s->Add(b, 0, wxALL, 6);
    frame->SetSizerAndFit(s);
    ASSERT_TRUE(Snapshot("compressor_panels.png"));
}

}  // namespace
