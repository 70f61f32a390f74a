// SPDX-License-Identifier: MIT
// The processor's "PEQ", "DEQ" and "Out n" pages inside the edit dialog of a TQ510 (type 64)
// and a TQ530 (type 65), with the recording send path: ganged copies and the chained refresh of
// the other channel's page, what the pages pass on to the dialog, the output page's title,
// refreshes and rights under a protected preset; pictures of the pages with voiced bands.
#include "tests/support/cut_texts.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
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
#include "panels/delay_panels.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/eq_pages.h"
#include "processor/page_events.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels/plot_event.h"
#include "tests/panels_core/processor_rig.h"
#include "tests/processor/processor_edit_family.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxmeter.h"

using tqcore::EditPage;
using P = EditPage;
using Lines = std::vector<std::string>;

namespace {

// One recorded command event: its string, which is the keyword, and its integer, which is the
// channel for the events recorded here. Equality lets a test compare a whole recording, order and
// count included.
struct Sent {
    std::string tag;
    int n;
    bool operator==(const Sent& o) const { return tag == o.tag && n == o.n; }
};
// Lets a failed comparison print the recorded events readably.
std::ostream& operator<<(std::ostream& os, const Sent& s) { return os << s.tag << " " << s.n; }

// The tests act on the model and the pages of one open dialog and then compare three recordings:
// the register writes of the fake send path, the events of the pages in sent, and what output
// pages hand on in passed. Tests clear a recording before the step it is to judge.
class TqEqPageFixture : public editfix::EditDialogTest<ProcessorEdit> {
protected:
    CDeviceNode* node = nullptr;
    CTqDeviceData* data = nullptr;
    std::vector<Sent> sent;    // the pages' own command events
    std::vector<Sent> passed;  // what the output pages pass on to the dialog

    bool Tq53() const { return node->GetType() == 65; }
    // The dialog of a unit on an editable preset with named outputs, every channel in a gang of
    // its own.
    void OpenUnit(int type) {
        // The model is prepared before Open, so the dialog is built on the names, preset type and
        // gangs set here.
        node = Unit(type);
        data = &Data(node);
        data->SetPresetType(3);
        // Names are padded with blanks to twelve characters; the page title is expected without
        // the padding.
        const char* names[6] = {"Main L      ", "Main R      ", "Sub         ", "Front Fill  ", "Delay 1     ",
                                "Delay 2     "};
        for (int m = 0; m < data->outputCount; ++m) data->outputs[m].name.SetName(names[m]);
        for (CGanging* g : {&data->inputGanging, &data->outputGanging}) {
            g->enable.value = 0;
            // Bit m alone leaves channel m ganged with nobody, for example channel 2 gets mask 4.
            // All eight masks are set, also those beyond the unit's outputs.
            for (int m = 0; m < 8; ++m) g->SetGangMask(m, 1 << m);
        }
        ASSERT_NE(Open(node), nullptr);
        // Command events travel up from the page to the notebook, so one binding here hears every
        // output page. Skip lets them go on to the dialog.
        for (wxEventType t : {wxEventType(EVT_TQ_LITTLE_OUTPUT_CHANGED), wxEventType(EVT_DELAY_SMALL_CHANGED)})
            dialog->GetNotebook()->Bind(wxEventTypeTag<wxCommandEvent>(t), [this](wxCommandEvent& e) {
                passed.push_back({e.GetString().ToStdString(), e.GetInt()});
                e.Skip();
            });
    }
    template <class T>
    T* Page(P page) {
        // Each call binds another recorder, so asking twice for the same page would record its
        // events twice. A test therefore fetches a page once and keeps the pointer. A page of the
        // wrong class fails the check and gives null.
        auto* p = dynamic_cast<T*>(dialog->BuildPage(page));
        EXPECT_NE(p, nullptr) << int(page);
        if (!p) return nullptr;
        const bool tq53 = Tq53();
        // The two models use separate event types for the same three kinds of page, so the list
        // follows the unit's type.
        const wxEventType types[] = {tq53 ? EVT_TQ53_INEQ_CHANGED : EVT_TQ51_INEQ_CHANGED,
                                     tq53 ? EVT_TQ53_DYNEQ_CHANGED : EVT_TQ51_DYNEQ_CHANGED,
                                     tq53 ? EVT_TQ53_OUT_CHANGED : EVT_TQ51_OUT_CHANGED};
        for (wxEventType t : types)
            p->Bind(wxEventTypeTag<wxCommandEvent>(t), [this](wxCommandEvent& e) {
                sent.push_back({e.GetString().ToStdString(), e.GetInt()});
                // Without Skip the event would end here and the dialog would not get to refresh
                // the ganged channel's page.
                e.Skip();
            });
        return p;
    }
    // Links the two channels in both directions, so a change on either one reaches the other.
    // Earlier links stay, so calls can build a larger gang.
    void Gang(CGanging& g, int a, int b) {
        g.enable.value = 1;
        g.SetGanged(a, b, true);
        g.SetGanged(b, a, true);
    }
    using EditDialogTest::W;
    // The expected log line for writing v to a parameter of node 7, the address the refreshes in
    // these tests also use. Page, register and size come from the parameter itself.
    static std::string W(const CBaseData& p, int v) { return rig::Write(7, p.vscp.page, p.vscp.reg, v, p.vscp.size); }
    // Sends a row's event without changing or writing the row's own parameter. Writes seen
    // afterwards therefore come from the page's handler alone.
    static void Raise(wxWindow* from, wxEventType type, int n, const char* keyword) {
        wxCommandEvent e(type, from->GetId());
        e.SetEventObject(from);
        e.SetInt(n);
        e.SetString(keyword);
        from->GetEventHandler()->ProcessEvent(e);
    }
    // With drag false the event only gives the handle the focus, and keyword and value can stay at
    // their defaults.
    static void PlotEvent(EqGraphPanel* graph, bool drag, int index, const wxString& keyword = wxString(),
                          long value = 0) {
        SendPlotEvent(graph, drag, index, keyword, value);
    }
    // The curve's largest excursion from 0 dB, signed.
    static double Deepest(const zwxPointList& curve) {
        // Starts at 0, so an empty or flat curve gives 0. Points of 2 and -3 dB give -3, since
        // size decides and the sign is kept.
        double d = 0;
        for (const zwxGraphicData& p : curve)
            if (std::fabs(p.y) > std::fabs(d)) d = p.y;
        return d;
    }
    static zwxPlotCore& Core(EqGraphPanel* graph) { return PlotCoreOf(graph); }
    // Setting the text does not enter it; the enter event raised by hand does. A missing field
    // ends this helper only, and the test goes on.
    static void TypeEnter(wxWindow* panel, int id, const wxString& text) {
        auto* field = dynamic_cast<zwxValueField*>(panel->FindWindow(id));
        ASSERT_NE(field, nullptr) << id;
        field->SetValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, id);
        field->GetEventHandler()->ProcessEvent(e);
    }
};

// Each TEST_P below runs once per model, type 64 and type 65.
class TqEqPageTest : public TqEqPageFixture, public ::testing::WithParamInterface<int> {};

// ---- PEQ

TEST_P(TqEqPageTest, PeqBandDraggedOnAGangedInputIsCopiedAndTheOtherPageRedrawn) {
    OpenUnit(GetParam());
    auto* a = Page<TqInEqPage>(P::PeqA);
    auto* b = Page<TqInEqPage>(P::PeqB);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->IsKindOf(Tq53() ? wxCLASSINFO(Tq53Ineqpanel) : wxCLASSINFO(Tq51Ineqpanel)));
    CParEq& bandA = data->inputs[0].staticEq.bands[2];
    CParEq& bandB = data->inputs[1].staticEq.bands[2];
    // Both bands start alike, with gain 100, which is (100 - 76) * 0.2 = +4.8 dB. A later change
    // on page B can then come only from the copy.
    for (CParEq* band : {&bandA, &bandB}) {
        band->type.value = 0;
        band->flat.value = 0;
        band->gain.value = 100;
    }
    // 256 in every argument refreshes everything; it is needed because the model was changed
    // behind the pages' backs.
    a->UpdateParameter(256, 256, 256, 256);
    b->UpdateParameter(256, 256, 256, 256);
    // The reference for page B, taken while its band holds gain 100; what counts is only that the
    // curve later differs from it.
    const double flatB = Deepest(b->GetGraph()->TotalMagnitude());

    // Ganging off: the own band only, nothing sent.
    writes().clear();
    PlotEvent(a->GetGraph(), true, 2, "GAIN", 4);
    Pump();
    // The gain is read back from the model, so the check does not depend on how the drag value is
    // turned into steps.
    const int gain = bandA.gain.value;
    EXPECT_EQ(writes(), (Lines{W(bandA.gain, gain)}));
    EXPECT_NE(bandB.gain.value, gain);
    EXPECT_TRUE(sent.empty());

    Gang(data->inputGanging, 0, 1);
    writes().clear();
    // A value other than the first drag's, since a step onto the held value would write nothing.
    PlotEvent(a->GetGraph(), true, 2, "GAIN", -6);
    Pump();
    EXPECT_EQ(bandB.gain.value, bandA.gain.value);
    EXPECT_EQ(writes(), (Lines{W(bandA.gain, bandA.gain.value), W(bandB.gain, bandA.gain.value)}));
    // The number is the index of the channel whose page has to be refreshed, here 1 for input B.
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 1}}));
    EXPECT_NE(Deepest(b->GetGraph()->TotalMagnitude()), flatB) << "page B drew the copied band";
    EXPECT_TRUE(Core(b->GetGraph()).magnitudeCurves.empty()) << "a complete redraw shows only the totals";

    // A keyword that names no parameter copies nothing and still asks for B's refresh; a focus nothing.
    sent.clear();
    writes().clear();
    // Both events are raised before the single check: one refresh request in total means that the
    // focus added none.
    Raise(a->GetStaticPanel()->Row(2), EVT_PAREQ_CHANGED, 2, "NOSUCH");
    Raise(a->GetStaticPanel()->Row(2), EVT_PAREQ_CHANGED, 2, "SETFOCUS");
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 1}}));
}

// Online each write waits for the unit's echo: a drag step on a band's or a crossover filter's
// handle is drawn before the row's own write is sent, and the ganged copy is written after it;
// a step onto the value already held writes nothing. The fake send path records what the plot
// shows at each write.
TEST_P(TqEqPageTest, ADragStepIsDrawnBeforeTheRowsWriteAndItsGangedCopy) {
    OpenUnit(GetParam());
    enum class Row { Peq, Deq, OutPeq, OutXover };
    // Each case on pages of its own: a page records its events once.
    struct Case {
        P own, other;
        int channel;  // the own page's channel; the ganged page has the next
        Row row;
        const char* keyword;
        long value;
    };
    // The crossover case uses outputs 3 and 4 because pages 1 and 2 already carry recorders from
    // the case before.
    const Case cases[] = {{P::PeqA, P::PeqB, 0, Row::Peq, "GAIN", 6},
                          {P::DeqA, P::DeqB, 0, Row::Deq, "GAIN", 6},
                          {P::Out1, P::Out2, 0, Row::OutPeq, "GAIN", 6},
                          {P::Out3, P::Out4, 2, Row::OutXover, "FREQ", 2000}};
    constexpr int kBand = 2;
    // Exact comparison is intended: the curves are either the same drawing or not. The form with
    // both ends also makes lists of different length unequal.
    auto same = [](const zwxPointList& x, const zwxPointList& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const zwxGraphicData& p, const zwxGraphicData& q) { return p.x == q.x && p.y == q.y; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.row));
        const bool output = c.row == Row::OutPeq || c.row == Row::OutXover;
        TqOutPage* out = output ? Page<TqOutPage>(c.own) : nullptr;
        TqInEqPage* in = output ? nullptr : Page<TqInEqPage>(c.own);
        // Exactly one of out and in is set; the common base gives both kinds of page the same
        // access to the graph.
        EqGraphPage* a = out ? static_cast<EqGraphPage*>(out) : in;
        ASSERT_TRUE(a && (output ? Page<TqOutPage>(c.other) != nullptr : Page<TqInEqPage>(c.other) != nullptr));
        // The dragged parameter of the own and the ganged row, and the start they share.
        CBaseData* dragged[2];
        // 76 is 0 dB for the three gain cases. The crossover case replaces it by 100, away from
        // the 140 that 2000 Hz gives, so the drag must change the value.
        int32_t start = 76;
        for (int side = 0; side < 2; ++side) {
            const int channel = c.channel + side;
            switch (c.row) {
                case Row::Deq: {
                    CDynEq& band = data->inputs[channel].dynEq.bands[kBand];
                    band.type.value = 0;
                    // A dynamic band is active with bypass at 1, as in the voiced unit further
                    // down.
                    band.bypass.value = 1;
                    dragged[side] = &band.gain;
                    break;
                }
                case Row::Peq:
                case Row::OutPeq: {
                    CParEq& band = output ? data->outputs[channel].staticEq.bands[kBand]
                                          : data->inputs[channel].staticEq.bands[kBand];
                    band.type.value = 0;
                    band.flat.value = 0;
                    dragged[side] = &band.gain;
                    break;
                }
                case Row::OutXover: {
                    CXovEq& filter = data->outputs[channel].xover.cells[0];
                    // The filter needs a real type, here a high-pass, before it has a curve and a
                    // handle to drag.
                    filter.type.value = panelcore::XoverTypeOf(panelcore::kHighPass, 4);
                    dragged[side] = &filter.frequency;
                    start = 100;
                    break;
                }
            }
            // Both sides start from the same value, so the ganged row changes only through the
            // copy.
            dragged[side]->value = start;
        }
        // On the graph the crossover handles follow those of the EQ bands, so the first filter's
        // handle index equals the number of bands.
        const int slot = c.row == Row::OutXover ? a->GetGraph()->Traits().bands : kBand;
        Gang(output ? data->outputGanging : data->inputGanging, c.channel, c.channel + 1);
        // Draws the start values, so the snapshots below are taken from a plot that matches the
        // model.
        if (out) out->UpdateParameter(256, 256, 256, 256);
        else in->UpdateParameter(256, 256, 256, 256);
        // The plot is a live reference while the handle and the total are copied; comparing the
        // two shows what the drag moved.
        const zwxPlotCore& plot = Core(a->GetGraph());
        const zwxFilterDragControl handleBefore = plot.handles[slot];
        const zwxPointList sumBefore = plot.sumMagnitude;

        struct Seen {
            double x, y;
            zwxPointList sum;
            size_t curves;
        };
        std::vector<Seen> seen;
        // Called at each write, it copies the plot as it stands at that moment. That is how the
        // order of drawing and writing can be checked after the event.
        host.comm.onWrite = [&] {
            seen.push_back({plot.handles[slot].x, plot.handles[slot].y, plot.sumMagnitude,
                            plot.magnitudeCurves.size()});
        };
        writes().clear();
        sent.clear();
        PlotEvent(a->GetGraph(), true, slot, c.keyword, c.value);
        Pump();

        const int value = dragged[0]->value;
        // If the drag had left the value alone, the order checks below would prove nothing.
        ASSERT_NE(value, start);
        EXPECT_EQ(writes(), (Lines{W(*dragged[0], value), W(*dragged[1], value)})) << "own write, then the copy";
        // The first entry belongs to the row's own write, the second to the ganged copy. Indexing
        // the first needs this check to stop the test when nothing was written.
        ASSERT_EQ(seen.size(), 2u);
        const zwxFilterDragControl& handle = plot.handles[slot];
        EXPECT_TRUE(handle.x != handleBefore.x || handle.y != handleBefore.y);
        EXPECT_FALSE(same(plot.sumMagnitude, sumBefore));
        // The handle must already stand at its final place when the first write goes out, so
        // waiting for an echo does not hold up the drawing.
        EXPECT_EQ(seen[0].x, handle.x) << "the handle moved before the row's write";
        EXPECT_EQ(seen[0].y, handle.y) << "the handle moved before the row's write";
        EXPECT_TRUE(same(seen[0].sum, plot.sumMagnitude)) << "the total drawn before the row's write";
        EXPECT_EQ(seen[0].curves, 1u) << "the dragged row drawn alone";
        EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", c.channel + 1}}));

        // The pointer moved less than a step: the value is held already.
        seen.clear();
        writes().clear();
        sent.clear();
        // The same event again: it lands on the step just stored.
        PlotEvent(a->GetGraph(), true, slot, c.keyword, c.value);
        Pump();
        // The hook refers to seen, which ends with this pass of the loop, so it has to be removed
        // before then.
        host.comm.onWrite = nullptr;
        EXPECT_TRUE(writes().empty());
        EXPECT_TRUE(sent.empty()) << "nor asks for the ganged page";
        EXPECT_EQ(dragged[1]->value, value);
    }
}

TEST_P(TqEqPageTest, PeqRightsHideGraphAndEditorAndRefreshesKeepToTheirNode) {
    OpenUnit(GetParam());
    // The rights are withdrawn before page B is fetched; both the rows and the graph must follow
    // them.
    data->inputs[1].staticEq.global.show = 0;
    data->inputs[1].staticEq.global.level = 0;
    auto* b = Page<TqInEqPage>(P::PeqB);
    EXPECT_FALSE(b->GetStaticPanel()->IsShown());
    EXPECT_FALSE(b->GetGraph()->IsShown());

    auto* a = Page<TqInEqPage>(P::PeqA);
    CParEq& band = data->inputs[0].staticEq.bands[0];
    // Point 60 of the first band's own curve serves as a probe; any change of that band is
    // expected to move it.
    const double before = a->GetGraph()->SlotMagnitude(0)[60].y;
    band.type.value = 0;
    // 116 is (116 - 76) * 0.2 = +8 dB, large enough to show at the probe.
    band.gain.value = 116;
    band.flat.value = 0;
    // The model has changed, but the refresh names node 8 and the unit is node 7, so the old curve
    // must stay.
    a->UpdateParameter(8, 256, 256, 256);
    EXPECT_EQ(a->GetGraph()->SlotMagnitude(0)[60].y, before) << "another node";
    // Node 7, page 0x0108 given as 1 and 8, register 2: an address in the first band of input A.
    a->UpdateParameter(7, 1, 8, 2);
    EXPECT_NE(a->GetGraph()->SlotMagnitude(0)[60].y, before);
    for (wxWindow* w : a->GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) { EXPECT_FALSE(s->IsShown()) << s->GetLabel(); }
}

// ---- DEQ

TEST_P(TqEqPageTest, DeqCopiesNamedSettingsToAGangedInputAndFocusNever) {
    OpenUnit(GetParam());
    auto* a = Page<TqInEqPage>(P::DeqA);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetDynamicPanel(), nullptr);
    EXPECT_NE(a->FindWindow(kDynLoadButton), nullptr) << "display flag 1: the preset buttons";
    CDynEq& bandA = data->inputs[0].dynEq.bands[1];
    CDynEq& bandB = data->inputs[1].dynEq.bands[1];
    // Seven steps apart, so a copy shows as the two becoming equal.
    bandA.threshold.value = bandB.threshold.value + 7;

    // The event alone is raised, as if the row had just been edited. The row writes nothing
    // itself, which is why the only write expected below is B's.
    Raise(a->GetDynamicPanel()->Editor(1), EVT_DYNEQ_CHANGED, 1, "THRESH");
    EXPECT_NE(bandB.threshold.value, bandA.threshold.value) << "ganging off";
    EXPECT_TRUE(sent.empty());

    Gang(data->inputGanging, 0, 1);
    writes().clear();
    Raise(a->GetDynamicPanel()->Editor(1), EVT_DYNEQ_CHANGED, 1, "THRESH");
    EXPECT_EQ(bandB.threshold.value, bandA.threshold.value);
    EXPECT_EQ(writes(), (Lines{W(bandB.threshold, bandA.threshold.value)}));
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 1}}));

    sent.clear();
    writes().clear();
    Raise(a->GetDynamicPanel()->Editor(1), EVT_DYNEQ_CHANGED, 1, "SETFOCUS");
    // Here an unknown keyword asks for no refresh either, unlike on the PEQ page, where the
    // request is still sent.
    Raise(a->GetDynamicPanel()->Editor(1), EVT_DYNEQ_CHANGED, 1, "NOSUCH");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(writes().empty());
    for (wxWindow* w : a->GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) { EXPECT_FALSE(s->IsShown()) << s->GetLabel(); }
}

TEST_P(TqEqPageTest, DeqMetersMoveOnlyForAUnitOnline) {
    OpenUnit(GetParam());
    auto* a = Page<TqInEqPage>(P::DeqA);
    auto* meter = dynamic_cast<zwxVumBar*>(a->GetDynamicPanel()->Editor(0)->FindWindow(kDynLevelMeter));
    ASSERT_NE(meter, nullptr);
    // Counts the lit segments, so the test needs no knowledge of which level lights which segment.
    auto lit = [meter] {
        int n = 0;
        for (int i = 0; i < 16; ++i) n += meter->GetColumn()->GetSegment(i).lit ? 1 : 0;
        return n;
    };
    const int before = lit();
    // The level is stored first and then refreshed in both states: the same value must be ignored
    // while the unit is virtual and shown once it is not.
    data->inputs[0].dynEq.bands[0].meter1.value0.value = 12;
    data->isVirtual = 1;
    a->RefreshMeters();
    EXPECT_EQ(lit(), before) << "offline";
    data->isVirtual = 0;
    a->RefreshMeters();
    EXPECT_NE(lit(), before);
}

// ---- Out n

TEST_P(TqEqPageTest, OutBandOnAGangedOutputReachesOnlyItsGang) {
    OpenUnit(GetParam());
    // The variables count from zero like the model: out1 is the page "Out 2" and shows outputs[1].
    auto* out1 = Page<TqOutPage>(P::Out2);
    auto* out2 = Page<TqOutPage>(P::Out3);
    auto* out3 = Page<TqOutPage>(P::Out4);
    ASSERT_TRUE(out1 && out2 && out3);
    // Outputs 1 and 3 are ganged and 2 is left out between them, so a copy to a neighbour or to a
    // whole range would be noticed.
    Gang(data->outputGanging, 1, 3);
    CParEq& own = data->outputs[1].staticEq.bands[1];
    for (int m : {1, 3}) {
        data->outputs[m].staticEq.bands[1].type.value = 0;
        data->outputs[m].staticEq.bands[1].flat.value = 0;
    }
    // Draws page 3 with the band set above, so its reference curve belongs to the model as it is
    // now.
    out3->UpdateParameter(256, 256, 256, 256);
    const int untouched = data->outputs[2].staticEq.bands[1].gain.value;
    const double before3 = Deepest(out3->GetGraph()->TotalMagnitude());
    writes().clear();
    PlotEvent(out1->GetGraph(), true, 1, "GAIN", 6);
    Pump();
    const int gain = own.gain.value;
    EXPECT_EQ(data->outputs[3].staticEq.bands[1].gain.value, gain);
    EXPECT_EQ(data->outputs[2].staticEq.bands[1].gain.value, untouched);
    // The own write comes first, then the copy, and nothing goes to output 2.
    EXPECT_EQ(writes(), (Lines{W(own.gain, gain), W(data->outputs[3].staticEq.bands[1].gain, gain)}));
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 3}}));
    EXPECT_NE(Deepest(out3->GetGraph()->TotalMagnitude()), before3) << "output 3's page redrawn";

    // An EQ focus copies and sends nothing; a crossover focus asks for each ganged page and
    // leaves the filters as they are.
    sent.clear();
    writes().clear();
    const int xfreq = data->outputs[3].xover.cells[1].frequency.value;
    PlotEvent(out1->GetGraph(), false, 0);
    Pump();
    EXPECT_TRUE(sent.empty());
    // Handles 0 to 4 are the EQ bands here, so handle 6 is the second crossover filter, row 1.
    PlotEvent(out1->GetGraph(), false, 6);
    Pump();
    EXPECT_TRUE(out1->GetXoverPanel()->Row(1)->IsHighlighted());
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 3}}));
    EXPECT_EQ(data->outputs[3].xover.cells[1].frequency.value, xfreq);
    EXPECT_TRUE(writes().empty());

    // A crossover drag on handle 5 goes to filter 1 and is copied.
    sent.clear();
    PlotEvent(out1->GetGraph(), true, 5, "FREQ", 2000);
    Pump();
    // Step 140 stands for the 2000 Hz dragged to.
    EXPECT_EQ(data->outputs[1].xover.cells[0].frequency.value, 140);
    EXPECT_EQ(data->outputs[3].xover.cells[0].frequency.value, 140);
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 3}}));
    // Only the dragged filter's curve is drawn next to the total, in the colour of output 1,
    // filter 0. The size is asserted because the next line indexes the list.
    ASSERT_EQ(Core(out1->GetGraph()).magnitudeCurves.size(), 1u);
    EXPECT_EQ(Core(out1->GetGraph()).magnitudeCurves[0].colour, graphcore::XoverColour(1, 0));
}

TEST_P(TqEqPageTest, OutTitleNamesTheGang) {
    OpenUnit(GetParam());
    auto* page = Page<TqOutPage>(P::Out2);
    EXPECT_EQ(page->TitleText(), "Out: Main R") << "ganging off: the own name";
    // Ganging is enabled, but each mask still holds only its own output, so the title stays the
    // same.
    data->outputGanging.enable.value = 1;
    page->RefreshTitle();
    EXPECT_EQ(page->TitleText(), "Out: Main R");
    Gang(data->outputGanging, 1, 3);
    // Output 0 is added last and yet named first: the title goes by output number, not by the
    // order of ganging.
    Gang(data->outputGanging, 1, 0);
    page->RefreshTitle();
    EXPECT_EQ(page->TitleText(), "Out: Main L + Main R + Front Fill");
}

TEST_P(TqEqPageTest, OutLevelAndDelayChangesNameEveryWrittenOutput) {
    OpenUnit(GetParam());
    auto* page = Page<TqOutPage>(P::Out2);
    // The strip and the delay panel have ids that differ between the models, while the fields
    // typed into below have the same id on both.
    EXPECT_EQ(page->GetStrip()->GetId(), Tq53() ? 10304 : 10291);
    EXPECT_EQ(page->GetDelay()->GetId(), Tq53() ? 10359 : 10360);
    Gang(data->outputGanging, 1, 3);
    TypeEnter(page->GetStrip(), 10308, "+1");
    EXPECT_EQ(data->outputs[3].level.level.value, data->outputs[1].level.level.value);
    // The page reports its own output first and then the ganged one, each with its index, so the
    // dialog can bring both up to date.
    EXPECT_EQ(passed, (std::vector<Sent>{{"OUTLEVEL", 1}, {"OUTLEVEL", 3}}));
    EXPECT_EQ(sent, (std::vector<Sent>{{"CHAINED_UPDATE", 1}, {"CHAINED_UPDATE", 3}}));

    passed.clear();
    sent.clear();
    TypeEnter(page->GetDelay(), 10055, "10 ms");
    EXPECT_EQ(data->outputs[3].delay.delay.value, data->outputs[1].delay.delay.value);
    // Without this the comparison above would also hold if the entry had been refused and both
    // delays were still 0.
    EXPECT_NE(data->outputs[1].delay.delay.value, 0);
    EXPECT_EQ(passed, (std::vector<Sent>{{"DELAY", 1}, {"DELAY", 3}}));
}

TEST_P(TqEqPageTest, OutPageUnderAProtectedPresetShowsOnlyTitleAndNotice) {
    OpenUnit(GetParam());
    // Type 1 is the protected preset. It is set before the page is fetched, so the page must come
    // up with its editors hidden.
    data->SetPresetType(1);
    auto* page = Page<TqOutPage>(P::Out1);
    wxWindow* editors[] = {page->GetXoverPanel(), page->GetEqPanel(), page->GetGraph(), page->GetStrip(),
                           page->GetDelay()};
    for (wxWindow* w : editors) EXPECT_FALSE(w->IsShown()) << w->GetClassInfo()->GetClassName();
    EXPECT_TRUE(page->GetNotice()->IsShown());
    EXPECT_EQ(page->NoticeText(), "Protected Preset: this section is not available!");
    EXPECT_TRUE(page->GetTitle()->IsShown());
    EXPECT_FALSE(page->IsOpen()) << "no frames painted";

    // Advanced level 2 opens it, editable whatever the block says; the refresh of everything
    // applies the rights again.
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    // The block itself forbids editing; that the editors are enabled all the same shows that the
    // advanced level takes precedence.
    data->outputs[0].delay.global.edit = 0;
    page->UpdateParameter(256, 256, 256, 256);
    for (wxWindow* w : editors) EXPECT_TRUE(w->IsShown() && w->IsEnabled()) << w->GetClassInfo()->GetClassName();
    EXPECT_FALSE(page->GetNotice()->IsShown());
    EXPECT_TRUE(page->IsOpen());
}

TEST_P(TqEqPageTest, OutRefreshesByRegisterForItsOwnNode) {
    OpenUnit(GetParam());
    auto* page = Page<TqOutPage>(P::Out1);
    CStaticEq& eq = data->outputs[0].staticEq;
    // The texts of both rows are kept before the model changes; a row refreshed later differs from
    // its copy.
    const std::vector<std::string> band2 = Fields(page->GetEqPanel()->Row(1));
    const std::vector<std::string> band1 = Fields(page->GetEqPanel()->Row(0));
    // Both bands change in the model but only one is refreshed, so the row left alone shows that
    // the register picks the row.
    eq.bands[0].frequency.value += 20;
    eq.bands[1].frequency.value += 20;
    page->UpdateParameter(8, 1, 8, 6);
    EXPECT_EQ(Fields(page->GetEqPanel()->Row(1)), band2) << "another node";
    page->UpdateParameter(7, 77, 8, 6);
    EXPECT_NE(Fields(page->GetEqPanel()->Row(1)), band2) << "register 6 is band 2, whatever the page high";
    EXPECT_EQ(Fields(page->GetEqPanel()->Row(0)), band1);

    const double before = page->GetGraph()->SlotMagnitude(0)[50].y;
    eq.bands[0].type.value = 0;
    eq.bands[0].gain.value = 80;
    eq.bands[0].flat.value = 0;
    // 256 for the low page byte and the register stands for all of them, so the first row, left
    // stale until now, is updated as well.
    page->UpdateParameter(7, 1, 256, 256);
    EXPECT_NE(page->GetGraph()->SlotMagnitude(0)[50].y, before) << "everything recomputed";
    EXPECT_NE(Fields(page->GetEqPanel()->Row(0)), band1);
}

// The suffix makes the runs readable as Type64 and Type65.
INSTANTIATE_TEST_SUITE_P(BothModels, TqEqPageTest, ::testing::Values(64, 65),
                         [](const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });

// ---- pictures

struct Shot {
    int type;
    bool protectedPreset;
    P page;
    // The picture's file name; the part before the dot also names the test.
    const char* name;
};

class TqEqPagePicture : public TqEqPageFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // Sets a band completely, flat included, so that nothing from the template is left to alter
    // the picture.
    static void Band(CParEq& b, int type, int freq, int gain, int width) {
        b.type.value = type;
        b.frequency.value = freq;
        b.gain.value = gain;
        b.bandwidth.value = width;
        b.flat.value = 0;
    }
    // A voiced unit: a low shelf, a presence dip and an air shelf on the inputs, two active
    // dynamic bands; each output band-passed with a small cut (gain steps of 0.2 dB, 0 dB at 76).
    void Voice() {
        for (int k = 0; k < 2; ++k) {
            CStaticEq& in = data->inputs[k].staticEq;
            // In decibels the three input gains are +4 for 96, -3 for 61 and +2.4 for 88.
            Band(in.bands[0], 3, 47, 96, 40);
            Band(in.bands[1], 0, 146, 61, 30);
            Band(in.bands[3], 6, 186, 88, 40);
            CDynamicEq& dyn = data->inputs[k].dynEq;
            dyn.bands[0].bypass.value = 1;
            dyn.bands[0].frequency.value = 60;
            dyn.bands[0].gain.value = 101;
            dyn.bands[1].bypass.value = 1;
            dyn.bands[1].frequency.value = 140;
            dyn.bands[1].gain.value = 61;
        }
        for (int m = 0; m < data->outputCount; ++m) {
            CTqoutputch& o = data->outputs[m];
            // Each output is shifted by 12 steps, so the curves differ from page to page; 66 is a
            // cut of 2 dB.
            Band(o.staticEq.bands[0], 0, 80 + 12 * m, 66, 40);
            o.xover.cells[0].type.value = 21;  // HP Linkwitz 24 dB/oct
            o.xover.cells[0].frequency.value = 60 + 12 * m;
            o.xover.cells[1].type.value = 9;  // LP Linkwitz 24 dB/oct
            // The low-pass stays above the high-pass on each output: 60 and 150 on the first, 120
            // and 190 on a sixth.
            o.xover.cells[1].frequency.value = 150 + 8 * m;
        }
    }
    // Each picture in a run of its own, on a display of its own: a dialog closed before it may
    // still cover the screen when the next is grabbed.
    void Shoot(int type, bool protectedPreset, P page, const char* name) {
        OpenUnit(type);
        Voice();
        // Comes after OpenUnit, which sets the editable type.
        if (protectedPreset) data->SetPresetType(1);
        Gang(data->outputGanging, 0, 1);
        // The dialog was opened before the voicing, so everything is redrawn from the model,
        // titles and rights included.
        dialog->UpdateParameter(256, 256, 256, 256);
        ASSERT_TRUE(dialog->SelectPage(page));
        dialog->Move(0, 0);
        dialog->Show();
        // The picture is cut out of the screen, so other windows must not lie over the dialog.
        HideOtherTopWindows(dialog);
        // The grab has to wait until both the dialog and the page have painted, or it would catch
        // an unfinished window.
        ASSERT_TRUE(PumpUntilPainted({dialog, dialog->GetPage(page)}));
        const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
        EXPECT_TRUE(SaveTestPicture(GrabScreen(r), name));
        ExpectWhole(dialog, name);
        EXPECT_TRUE(dialog->GetPage(page)->IsShownOnScreen()) << name << ": another page is shown";
    }
};

TEST_P(TqEqPagePicture, OfThePage) {
    const Shot& shot = GetParam();
    Shoot(shot.type, shot.protectedPreset, shot.page, shot.name);
}

INSTANTIATE_TEST_SUITE_P(VoicedUnits, TqEqPagePicture,
                         ::testing::Values(Shot{65, false, P::PeqA, "tq530_edit_peq_a.png"},
                                           Shot{65, false, P::DeqA, "tq530_edit_deq_a.png"},
                                           Shot{65, false, P::Out1, "tq530_edit_out1.png"},
                                           Shot{64, true, P::Out2, "tq510_edit_out2_protected.png"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut: "tq530_edit_out1.png" becomes "tq530_edit_out1".
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
