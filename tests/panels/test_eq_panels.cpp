// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <chrono>
#include <cstdlib>
#include <wx/filename.h>
#include <wx/xml/xml.h>
#include "app/block_clipboard.h"
#include "tests/support/access_object.h"
#include "model/blocks/blockxml.h"

namespace {

using Lines = std::vector<std::string>;

// A folder of its own for preset files, removed afterwards.
struct Scratch {
    std::string dir;
    Scratch() {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the template
        // has to be a writable array and not a string literal.
        char tmpl[] = "/tmp/zendal-eq-XXXXXX";
        dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~Scratch() { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }
    // Joins text and creates nothing, so a name with subfolders, such as no/such/folder/x.peq,
    // leads to a folder that does not exist and makes a save fail.
    wxString Path(const char* name) const { return wxString(dir) + "/" + name; }
};

}  // namespace

// Drives one row through typing, type changes, keys and buttons, and checks the text shown, the
// registers written to the satellite and the events posted to the page. The steps build on each
// other: the type and box state left by one decide which fields the next can edit.
TEST_F(EqPanelTest, BandRowTypesValuesAndTheDefaultButton) {
    CStaticEq& eq = Sat().outputs[0].staticEq;
    CParEq& b = eq.bands[1];
    // Values go into the block before the panel exists, because the rows take their text from it
    // when they are built; a later change needs a refresh to show.
    b.type.value = 0;
    b.flat.value = 1;
    b.bandwidth.value = 19;
    // The frame is the wxWidgets parent and destroys its child windows, so there is no delete
    // here.
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    ParEqPanel* row = p->Row(1);
    // Labels count from one, so row index 1 reads "EQ 2"; posted events and Row() use the
    // zero-based index.
    EXPECT_EQ(row->LabelText(), "EQ 2");
    // The row's fields are read by the band its drawn label shows.
    const gchar* freq = atk_object_get_name(AccessibleOf(Child<wxWindow>(row, kParEqFreq)));
    EXPECT_STREQ(freq, "EQ 2 Freq");
    // Thirteen entries cover types 0 to 12, which leaves type 13 without an entry.
    EXPECT_EQ(Child<zwxChoice>(row, kParEqType)->GetCount(), 13u) << "the maximum type is not offered";

    vsatWrites().clear();
    TypeEnter(row, kParEqFreq, "1000hz");
    EXPECT_EQ(Text(row, kParEqFreq), "1000 Hz");
    TypeEnter(row, kParEqFreq, "0");
    EXPECT_EQ(Text(row, kParEqFreq), "1000 Hz") << "a frequency at or below 0 is refused";
    TypeEnter(row, kParEqGain, "+3");
    EXPECT_EQ(Text(row, kParEqGain), "+3.0 dB");
    EXPECT_EQ(Text(row, kParEqBand), "1.41 (Q)");
    // Three entries give two writes: 1000 Hz is register value 120 and +3 dB is 91, while the
    // refused 0 sends nothing. W takes the parameter to name the register and the expected value
    // separately.
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.frequency, 120), W(12, b.gain, 91)}));
    EXPECT_EQ(posted, (std::vector<Posted>{{1, "FREQ"}, {1, "FREQ"}, {1, "GAIN"}})) << "posted for a refused text too";

    vsatWrites().clear();
    posted.clear();
    Choose(row, kParEqType, 1);  // "Notch"
    // One type choice sends four registers, type first and then the values that go with it. Gain 0
    // is the value shown as "-inf" below.
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.type, 1), W(12, b.gain, 0), W(12, b.bandwidth, 19), W(12, b.slope, 0)}));
    EXPECT_EQ(Text(row, kParEqGain), "-inf");
    EXPECT_FALSE(Child(row, kParEqGain)->IsEnabled()) << "a notch has no gain";
    EXPECT_TRUE(Child(row, kParEqBand)->IsEnabled());
    Choose(row, kParEqType, 3);  // "Low Sh. 12dB/oct"
    // This shelf type fixes its own shape: bandwidth 19 left by the notch becomes 52 and slope
    // becomes 12, and both fields are locked.
    EXPECT_EQ(b.bandwidth.value, 52);
    EXPECT_EQ(b.slope.value, 12);
    EXPECT_EQ(Text(row, kParEqBand), "0.70 (Q)");
    EXPECT_FALSE(Child(row, kParEqBand)->IsEnabled());
    EXPECT_FALSE(Child(row, kParEqSlope)->IsEnabled());

    // Mode 1 makes the bandwidth field show and accept octaves in place of Q. One octave equals a
    // Q of about 1.41, the text that value 19 gave earlier.
    env.filterShapeMode = 1;
    Choose(row, kParEqType, 0);
    EXPECT_EQ(Text(row, kParEqBand), "1.00 oct");
    TypeEnter(row, kParEqBand, "2 oct");
    // Two octaves store 39, which is 20 steps above the 19 for one octave.
    EXPECT_EQ(b.bandwidth.value, 39);

    // Up at the slope's top sends it again.
    Choose(row, kParEqType, 4);
    Check(row, kParEqFlat, true);
    TypeEnter(row, kParEqSlope, "12");
    // Cleared after the slope is typed, so that the write checked next can come from the Up key
    // alone.
    vsatWrites().clear();
    posted.clear();
    Key(row, kParEqSlope, WXK_UP);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.slope, 12)}));
    EXPECT_EQ(posted.back(), (Posted{1, "SLOPE"}));

    Check(row, kParEqFlat, false);
    EXPECT_EQ(b.flat.value, 0);
    EXPECT_FALSE(Child(row, kParEqType)->IsEnabled()) << "full rights, yet no type choice without the box";
    vsatWrites().clear();
    Click(row, kParEqDefault);
    // The default button sets the flat register to 1, sends the four values and then puts back the
    // 0 that was there. The type register is not sent, so the band keeps type 4.
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.flat, 1), W(12, b.frequency, 120), W(12, b.gain, 76), W(12, b.bandwidth, 52),
                                   W(12, b.slope, 0), W(12, b.flat, 0)}));
    EXPECT_FALSE(Child<zwxCheckBox>(row, kParEqFlat)->GetValue());
    EXPECT_EQ(posted.back(), (Posted{1, "SETDEFAULT"}));
}

// A stored type without a list entry must survive opening the panel: the choice shows no
// selection, and building the rows neither changes the block nor writes to the device.
TEST_F(EqPanelTest, StoredTypeOutsideTheListSelectsNothingAndStays) {
    CStaticEq& eq = Sat().outputs[0].staticEq;
    eq.bands[0].type.value = 13;  // legal, but not offered
    eq.bands[0].bandwidth.value = 52;
    eq.bands[2].type.value = 99;  // names no filter at all
    eq.bands[2].flat.value = 1;
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    EXPECT_EQ(Child<zwxChoice>(p->Row(0), kParEqType)->GetSelection(), wxNOT_FOUND);
    // Type 13 is still understood when the bandwidth text is made, even though the list lacks it;
    // type 99 below gives an empty text.
    EXPECT_EQ(Text(p->Row(0), kParEqBand), "0.70 (Q)");
    EXPECT_EQ(Child<zwxChoice>(p->Row(2), kParEqType)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Child(p->Row(2), kParEqType)->IsEnabled()) << "a real type can still be chosen";
    EXPECT_EQ(Text(p->Row(2), kParEqBand), "");
    EXPECT_EQ(eq.bands[2].type.value, 99);
    EXPECT_TRUE(vsatWrites().empty());
}

// Follows three paths into the rows: refreshes addressed by node and register, focus and plot
// events that move the highlight, and ganged copies. Most steps rely on values and highlights left
// by the ones before.
TEST_F(EqPanelTest, RefreshHighlightAndGangedCopies) {
    CStaticEq& eq = Sat().outputs[0].staticEq;
    for (int i = 0; i < 5; ++i) eq.bands[i].frequency.value = 60;
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    // The block changes behind the panel's back, so a row showing 125 Hz (60) has not been
    // refreshed and one showing 500 Hz (100) has.
    for (int i = 0; i < 5; ++i) eq.bands[i].frequency.value = 100;
    p->UpdateParameter(13, 0, 256, 256);
    EXPECT_EQ(Text(p->Row(2), kParEqFreq), "125 Hz") << "another node's refresh";
    // Register 14 refreshes row 2 alone, which fits six registers for each band: band 2 then holds
    // 12 to 17.
    p->UpdateParameter(12, 0x80, 8, 14);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(p->Row(i), kParEqFreq), i == 2 ? "500 Hz" : "125 Hz") << i;
    // With seven bands of six registers, 42 is the first one after the bands.
    p->UpdateParameter(12, 0x80, 8, 42);
    EXPECT_EQ(Text(p->Row(0), kParEqFreq), "125 Hz") << "the block's own registers refresh no row";
    // Here 256 stands for any node and any block, and the register 3 does not narrow the refresh
    // to one row.
    p->UpdateParameter(256, 0, 256, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(p->Row(i), kParEqFreq), "500 Hz") << i;

    // Focus in a row highlights it; the panel clears the others and passes the event on.
    for (int i = 0; i < 5; ++i) p->Row(i)->SetHighlight(true);
    posted.clear();
    Focus(p->Row(2), kParEqGain, true);
    EXPECT_EQ(posted, (std::vector<Posted>{{2, "SETFOCUS"}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p->Row(i)->IsHighlighted(), i == 2) << i;
    // Both -1 and 256 mean that no band is active; 256 is also the index posted when a highlight
    // ends.
    for (int band : {-1, 256}) {
        p->Row(0)->SetHighlight(true);
        p->SetActiveBand(band);
        EXPECT_FALSE(p->Row(0)->IsHighlighted()) << band;
    }
    Focus(p->Row(2), kParEqType, false);
    EXPECT_EQ(posted.back(), (Posted{256, "SETFOCUS"}));
    // A field left without an edit ends the highlight; after an edit it stores the text and
    // the row stays highlighted.
    Focus(p->Row(3), kParEqFreq, true);
    LeaveField(p->Row(3), kParEqFreq);
    EXPECT_FALSE(p->Row(3)->IsHighlighted());
    EXPECT_EQ(posted.back(), (Posted{256, "SETFOCUS"}));
    Focus(p->Row(3), kParEqFreq, true);
    Type(p->Row(3), kParEqFreq, "50");
    LeaveField(p->Row(3), kParEqFreq);
    EXPECT_TRUE(p->Row(3)->IsHighlighted());
    // Frequency has 20 steps to the octave around 120 for 1000 Hz. For 50 Hz that is 120 + 20 *
    // log2(0.05), about 33.6, which rounds to 34.
    EXPECT_EQ(eq.bands[3].frequency.value, 34);
    EXPECT_EQ(posted.back(), (Posted{3, "FREQ"}));

    // The plot selects and drags, reaching the panel with the band's index.
    posted.clear();
    Plot(p, false, 4);
    EXPECT_TRUE(p->IsHighlighted(4));
    Plot(p, false, 1);
    EXPECT_FALSE(p->IsHighlighted(4));
    EXPECT_TRUE(p->IsHighlighted(1));
    EXPECT_EQ(posted, (std::vector<Posted>{{4, "SETFOCUS"}, {1, "SETFOCUS"}}));
    vsatWrites().clear();
    // Of the three drag steps the first alone is written: a frequency of 0 is refused, and the
    // last arrives after frequency dragging is switched off.
    Plot(p, true, 4, "FREQ", 1000);
    p->Row(4)->HandlePlotDrag("FREQ", 0);
    env.frequencyDrag = false;
    p->Row(4)->HandlePlotDrag("FREQ", 2000);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, eq.bands[4].frequency, 120)}));
    EXPECT_EQ(Text(p->Row(4), kParEqFreq), "1000 Hz");

    // Ganged copies onto another output's block.
    CStaticEq other = Sat().outputs[1].staticEq;
    vsatWrites().clear();
    p->CopyParameter(other, 4, "FREQ");
    // Band 5 has no row in this panel, and "SETFOCUS" names no parameter, so neither this call nor
    // the next writes.
    p->CopyParameter(other, 5, "FREQ");
    p->CopyParameter(other, 4, "SETFOCUS");
    EXPECT_EQ(vsatWrites(), (Lines{W(12, other.bands[4].frequency, 120)}));
    EXPECT_EQ(other.bands[4].frequency.value, 120);
}

// Moves a preset from a satellite's panel to a processor's, first by clipboard and then by file,
// and checks that five bands travel, that values are limited on loading and that each failure
// gives one message.
TEST_F(EqPanelTest, EqPresetsThroughClipboardAndFiles) {
    Scratch scratch;
    CStaticEq& eq = Sat().outputs[0].staticEq;
    eq.bands[0].type.value = 3;
    eq.bands[0].frequency.value = 60;
    eq.bands[0].gain.value = 100;
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);

    // A hand-built processor output as the other device.
    CStaticEq target = rig::MakeStaticEq(130);
    // Markers outside the five bands a preset carries; they must read the same after the paste.
    target.bands[5].frequency.value = 7;
    target.param1.value = 1;
    auto* q = new StaticEqPanel(frame, wxID_ANY, &target, &tq.node, 3);

    p->RunMenuCommand(panelcore::kMenuCopy);
    ASSERT_EQ(env.clipboard.count("processor peq"), 1u);
    q->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_EQ(target.bands[0].type.value, 3);
    EXPECT_EQ(target.bands[0].frequency.value, 60);
    EXPECT_EQ(target.bands[0].gain.value, 100);
    EXPECT_EQ(target.bands[5].frequency.value, 7) << "bands 5 and 6 stay";
    EXPECT_EQ(target.param1.value, 1) << "own parameters stay";
    EXPECT_EQ(Text(q->Row(0), kParEqFreq), "125 Hz");
    ASSERT_EQ(tq.writes().size(), 5u * 7u) << "bypass, the five values, type and bypass for each band";
    EXPECT_EQ(tq.writes()[0], W(7, target.bands[0].flat, 1));
    EXPECT_EQ(tq.writes()[1], W(7, target.bands[0].frequency, 60));
    // The busy count must be back at zero once the paste has finished.
    EXPECT_EQ(services.busy, 0);

    // Another kind's block, or plain text, is ignored without a word.
    tq.writes().clear();
    env.clipboard.clear();
    env.clipboard["processor xov"] = "<xml/>";
    q->RunMenuCommand(panelcore::kMenuPaste);
    env.clipboard.clear();
    env.clipboard["text"] = env.clipboard["processor peq"] = "";
    q->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_TRUE(tq.writes().empty());
    EXPECT_TRUE(services.messages.empty());
    // Well-formed XML with the wrong root element is an error the user sees, unlike the ignored
    // cases above.
    env.clipboard["processor peq"] = "<?xml version=\"1.0\"?><other/>";
    q->RunMenuCommand(panelcore::kMenuPaste);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Error! Can't paste processor Preset ");
    EXPECT_EQ(services.messages[0].caption, "Paste Eq. Preset");
    EXPECT_EQ(services.messages[0].icon, IServices::IconError);

    // Save, then load a file with values beyond the limits.
    env.saveAnswer = scratch.Path("hall.peq");
    p->RunMenuCommand(panelcore::kMenuSaveFile);
    EXPECT_EQ(env.asked.back(), ("save|Store Eq. Preset|*.peq|" + ProcessorPresetFolder()).ToStdString());
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(env.saveAnswer));
    // A copy of the source block with band 0 out of range both ways. Loading turns frequency 500
    // into 210 and gain -20 into 1; band 6 carries a marker that must not arrive.
    CStaticEq wild = eq;
    wild.bands[0].frequency.value = 500;
    wild.bands[0].gain.value = -20;
    wild.bands[6].gain.value = 33;
    wxXmlDocument out;
    ASSERT_TRUE(zxml::WriteXml(out, wild));
    env.openAnswer = scratch.Path("wild.peq");
    ASSERT_TRUE(zxml::SaveDocument(out, env.openAnswer));
    tq.writes().clear();
    q->RunMenuCommand(panelcore::kMenuLoadFile);
    EXPECT_EQ(env.asked.back(), ("open|Load Eq. Preset|*.peq|" + ProcessorPresetFolder()).ToStdString());
    EXPECT_EQ(target.bands[0].frequency.value, 210);
    EXPECT_EQ(target.bands[0].gain.value, 1);
    EXPECT_EQ(tq.writes()[1], W(7, target.bands[0].frequency, 210));
    EXPECT_EQ(tq.writes()[2], W(7, target.bands[0].gain, 1));
    EXPECT_NE(target.bands[6].gain.value, 33);

    env.openAnswer = scratch.Path("missing.peq");
    q->RunMenuCommand(panelcore::kMenuLoadFile);
    EXPECT_EQ(services.LastMessage(), "Error! Can't load the processor Preset ");
    EXPECT_EQ(services.messages.back().caption, "Load Eq. Preset");
    // The parent folders do not exist, so the save fails and the system's error text follows the
    // path in the message.
    env.saveAnswer = scratch.Path("no/such/folder/x.peq");
    p->RunMenuCommand(panelcore::kMenuSaveFile);
    EXPECT_EQ(services.LastMessage(),
              "Error! Can't store the processor Preset " + scratch.Path("no/such/folder/x.peq") + ": No such file or directory");
    EXPECT_EQ(services.messages.back().caption, "Store Eq. Preset");
}

TEST_F(EqPanelTest, StaticEqWithXovPanelIsCreatedByName) {
    // wxWidgets finds the class by its registered name and default-constructs it, returning null
    // for an unknown name. The window itself exists only after Create, hence the two steps.
    wxObject* o = wxCreateDynamicObject("StaticEqWithXovPanel");
    ASSERT_NE(o, nullptr);
    auto* p = dynamic_cast<wxPanel*>(o);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Create(frame));
    EXPECT_TRUE(p->GetChildren().empty());
    // Its row events pass on to the page.
    wxCommandEvent e(EVT_PAREQ_CHANGED, 5);
    // The event's integer carries the band and its string the parameter; both must reach the page
    // unchanged.
    e.SetInt(3);
    e.SetString("GAIN");
    p->ProcessWindowEvent(e);
    EXPECT_EQ(posted, (std::vector<Posted>{{3, "GAIN"}}));
}

// The system clipboard itself: a copy from a satellite's equaliser pasted into a processor's.
TEST_F(EqPanelTest, RealClipboardRoundTrip) {
    // Keeps the fake environment but sends block copies and pastes to the real clipboard, refusing
    // every format except "processor peq".
    struct ClipboardEnv : FakePanelEnv {
        bool PutBlock(const wxString& format, const wxString& text) override {
            return format == "processor peq" && zclip::CopyBlock(zxml::BlockKind::StaticEq, text);
        }
        bool GetBlock(const wxString& format, wxString& text) override {
            return format == "processor peq" && zclip::PasteBlock(zxml::BlockKind::StaticEq, text);
        }
    };
    ClipboardEnv real;  // installed over the fixture's while it lives
    CStaticEq& eq = Sat().outputs[0].staticEq;
    eq.bands[2].type.value = 9;
    eq.bands[2].frequency.value = 77;
    eq.bands[2].bandwidth.value = 30;
    CStaticEq target = rig::MakeStaticEq(129);
    auto* from = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    auto* to = new StaticEqPanel(frame, wxID_ANY, &target, &tq.node, 3);
    from->RunMenuCommand(panelcore::kMenuCopy);
    to->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_EQ(target.bands[2].type.value, 9);
    EXPECT_EQ(target.bands[2].frequency.value, 77);
    EXPECT_EQ(target.bands[2].bandwidth.value, 30);
    EXPECT_EQ(Text(to->Row(2), kParEqFreq), "225 Hz");
    const std::string sent = W(7, target.bands[2].frequency, 77);
    // Searches all writes, because the position of this one among the pasted bands does not matter
    // here.
    EXPECT_NE(std::find(tq.writes().begin(), tq.writes().end(), sent), tq.writes().end());
}

// A drag sends every step at once, but the row's native fields show its values at most once a
// paint interval: the first step at once, the latest at the interval's end.
// Online, each write waits for the unit's echo: a drag step onto the value the band already
// holds (the pointer moved less than a step) sends and posts nothing.
TEST_F(EqPanelTest, ADragStepInPlaceSendsAndPostsNothing) {
    CStaticEq& eq = Sat().outputs[0].staticEq;
    eq.bands[4].type.value = 0;
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    ParEqPanel* row = p->Row(4);
    // If the band already stood at 500 Hz, the first step would be in place too and would send
    // nothing.
    ASSERT_NE(Text(row, kParEqFreq), "500 Hz") << "the band starts elsewhere than the first step";
    vsatWrites().clear();
    Plot(row, true, 4, "FREQ", 500);
    // Saved now because the block holds a different value by the time the writes are compared.
    const int32_t first = eq.bands[4].frequency.value;
    Plot(row, true, 4, "FREQ", 500);
    Plot(row, true, 4, "FREQ", 2000);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, eq.bands[4].frequency, first),
                                   W(12, eq.bands[4].frequency, eq.bands[4].frequency.value)}));
    EXPECT_NE(first, eq.bands[4].frequency.value);
    EXPECT_EQ(posted, (std::vector<Posted>{{4, "FREQ"}, {4, "FREQ"}}));
}

TEST_F(EqPanelTest, DragShowsTheRowsValuesOncePerPaintInterval) {
    CStaticEq& eq = Sat().outputs[0].staticEq;
    eq.bands[4].type.value = 0;
    auto* p = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    ParEqPanel* row = p->Row(4);
    vsatWrites().clear();
    Plot(row, true, 4, "FREQ", 500);
    EXPECT_EQ(Text(row, kParEqFreq), "500 Hz");
    Plot(row, true, 4, "FREQ", 2000);
    Plot(row, true, 4, "FREQ", 4000);
    EXPECT_EQ(vsatWrites().size(), 3u) << "each step is written";
    EXPECT_EQ(posted.size(), 3u) << "and reaches the page (its plot) at once";
    EXPECT_EQ(Text(row, kParEqFreq), "500 Hz") << "the fields wait for the interval's end";
    // The delayed repaint needs the event loop, so the test pumps events until the last step
    // shows. The two-second limit turns a missing repaint into a failed check rather than a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Text(row, kParEqFreq) != "4000 Hz" && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        // Passing true makes a nested Yield return quietly instead of raising an error.
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(Text(row, kParEqFreq), "4000 Hz");
}
