// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/xml/xml.h>
#include "model/blocks/blockxml.h"
#include "panels/dyneq_panels.h"
#include "panels/rowlook.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxbutton.h"

namespace {

using Lines = std::vector<std::string>;

// Drives a DynamicEqPanel and its band editors over the first input's dynamic equaliser, checking
// what each action does to the model, the shown text, the device writes and the panel events.
// SetUp runs the base first because the event handler is bound on its frame. Tests put values in
// the model before making the panel, which takes them up as it is built. They clear vsatWrites()
// just before an action, so the lists compared afterwards hold that action's writes alone.
class DynEqPanelTest : public EqPanelTest {
protected:
    // Band index and keyword of each event in order of arrival: {1, "TYPE"} is a type change in
    // the second band.
    std::vector<Posted> dyn;
    void SetUp() override {
        EqPanelTest::SetUp();
        frame->Bind(EVT_DYNEQ_CHANGED, [this](wxCommandEvent& e) { dyn.push_back({e.GetInt(), e.GetString().ToStdString()}); });
    }
    CDynamicEq& SatDeq() { return Sat().inputs[0].dynEq; }
};

TEST_F(DynEqPanelTest, BandEditorValuesTypesTimesAndButtons) {
    CDynEq& b = SatDeq().bands[1];
    b.type.value = 0;
    b.attack.value = 20;
    // With bypass at 0 the On toggle starts released, so the first click on it below writes 1 and
    // the second writes 0.
    b.bypass.value = 0;
    auto* p = new DynamicEqPanel(frame, wxID_ANY, &SatDeq(), vsat.get(), 9);
    DynEqPanel* e = p->Editor(1);
    EXPECT_EQ(e->LabelText(), "DEQ 2");
    EXPECT_EQ(Child<zwxChoice>(e, kDynTime)->GetStringSelection(), "Medium 3");
    EXPECT_EQ(Child<zwxChoice>(e, kDynType)->GetCount(), 3u);

    // Typed values are held to the parameter's range, so -20 ends at -15.0 dB.
    TypeEnter(e, kDynGain, "-20");
    EXPECT_EQ(Text(e, kDynGain), "-15.0 dB");
    // The unit may be typed along with the number; 0 dB is raw 115 for the threshold.
    TypeEnter(e, kDynThresh, "0 dB");
    EXPECT_EQ(Text(e, kDynThresh), "+0.0 dB");
    EXPECT_EQ(b.threshold.value, 115);
    vsatWrites().clear();
    dyn.clear();
    // A new type also resets gain and bandwidth, which replaces the -15 dB typed above. Three
    // writes go out in this order, but only one event is raised.
    Choose(e, kDynType, 1);  // "Low  Shelf"
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.type, 1), W(12, b.gain, 76), W(12, b.bandwidth, 19)}));
    EXPECT_EQ(dyn, (std::vector<Posted>{{1, "TYPE"}}));
    EXPECT_EQ(Text(e, kDynBand), "2.35 (Q)");
    EXPECT_FALSE(Child(e, kDynBand)->IsEnabled()) << "full rights, but a shelf has no width to edit";
    // Entering text in the greyed field must leave the raw 19 behind "2.35 (Q)" as it is.
    TypeEnter(e, kDynBand, "1.0");
    EXPECT_EQ(b.bandwidth.value, 19);

    vsatWrites().clear();
    // One choice in the time list sets attack and release together, as two writes of 19.
    Choose(e, kDynTime, 3);  // "Medium 2"
    Click(e, kDynAbove);
    Click(e, kDynNorm);
    Click(e, kDynOn);
    Click(e, kDynOn);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.attack, 19), W(12, b.release, 19), W(12, b.inverse, 1),
                                   W(12, b.sideChain, 0), W(12, b.bypass, 1), W(12, b.bypass, 0)}));
    EXPECT_EQ(b.inverse.value, 1);
    EXPECT_EQ(dyn.back(), (Posted{1, "BYPASS"}));

    // At the frequency maximum (the own 220 below the template's 221), Up sends it again.
    TypeEnter(e, kDynFreq, "40000");
    vsatWrites().clear();
    Key(e, kDynFreq, WXK_UP);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.frequency, 220)}));
    EXPECT_EQ(dyn.back(), (Posted{1, "FREQ"}));

    // With gain dragging off, neither a gain drag nor a band shape drag may reach the device.
    env.gainDrag = false;
    vsatWrites().clear();
    e->HandlePlotDrag("GAIN", 3);
    e->HandlePlotDrag("BANDSHAPE", 3);
    EXPECT_TRUE(vsatWrites().empty());
}

TEST_F(DynEqPanelTest, TypeWithoutANameSelectsNothing) {
    // The list has three entries, 0 to 2, so 3 matches none. Building the panel must not correct
    // the value or write anything, or opening a page would alter the device.
    SatDeq().bands[0].type.value = 3;
    auto* p = new DynamicEqPanel(frame, wxID_ANY, &SatDeq(), vsat.get(), 9);
    EXPECT_EQ(Child<zwxChoice>(p->Editor(0), kDynType)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Child(p->Editor(0), kDynType)->IsEnabled());
    EXPECT_EQ(Text(p->Editor(0), kDynBand), "");
    EXPECT_EQ(SatDeq().bands[0].type.value, 3);
    EXPECT_TRUE(vsatWrites().empty());
}

TEST_F(DynEqPanelTest, PanelRefreshHighlightCopiesAndPresets) {
    CDynamicEq& deq = SatDeq();
    for (auto& b : deq.bands) b.frequency.value = 60;
    auto* p = new DynamicEqPanel(frame, wxID_ANY, &deq, vsat.get(), 9);
    // The model changes behind the panel's back: raw 60 shows as 125 Hz and raw 100 as 500 Hz, so
    // a field's text tells whether its band was refreshed.
    for (auto& b : deq.bands) b.frequency.value = 100;
    // This address belongs to the second band alone, so the other two keep their old text.
    p->UpdateParameter(12, 0, 9, 20);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(p->Editor(i), kDynFreq), i == 1 ? "500 Hz" : "125 Hz") << i;
    p->UpdateParameter(12, 0, 9, 51);
    p->UpdateParameter(13, 0, 256, 256);
    EXPECT_EQ(Text(p->Editor(0), kDynFreq), "125 Hz");
    // 256 matches any node or register here, which brings the remaining bands up to date.
    p->UpdateParameter(256, 0, 9, 256);
    EXPECT_EQ(Text(p->Editor(2), kDynFreq), "500 Hz");

    // Editor(i) moves the panel's single editor to row i, so ask for it again before each use
    // instead of holding one pointer per band.
    for (int i = 0; i < 3; ++i) p->Editor(i)->SetHighlight(true);
    p->SetActiveBand(-1);
    EXPECT_TRUE(p->Editor(0)->IsHighlighted()) << "a negative band changes nothing";
    p->SetActiveBand(1);
    EXPECT_FALSE(p->Editor(0)->IsHighlighted());
    EXPECT_TRUE(p->Editor(1)->IsHighlighted());
    EXPECT_FALSE(p->Editor(2)->IsHighlighted());
    // The highlight inks the value fields and both choices of its editor only.
    for (int id : {kDynFreq, kDynThresh, kDynType, kDynTime}) {
        EXPECT_EQ(Child(p->Editor(1), id)->GetForegroundColour(), rowlook::Ink(true)) << id;
        EXPECT_EQ(Child(p->Editor(0), id)->GetForegroundColour(), rowlook::Ink(false)) << id;
    }
    // An index past the last band clears the highlight, whereas a negative one is ignored.
    p->SetActiveBand(256);
    EXPECT_FALSE(p->Editor(1)->IsHighlighted());

    CDynamicEq other = Sat().inputs[0].dynEq;
    vsatWrites().clear();
    // Bands run from 0 to 2, so 3 is refused, as is SETFOCUS, which names no parameter. FREQ is
    // written even though the band already holds 100.
    EXPECT_FALSE(p->CopyParameter(other, 3, "FREQ"));
    EXPECT_FALSE(p->CopyParameter(other, 0, "SETFOCUS"));
    EXPECT_TRUE(p->CopyParameter(other, 0, "FREQ"));
    EXPECT_EQ(vsatWrites(), (Lines{W(12, other.bands[0].frequency, 100)}));

    // A static equaliser on the clipboard is not pasted; a file beyond the limits is clamped.
    vsatWrites().clear();
    env.clipboard["processor peq"] = "<?xml version=\"1.0\"?><x/>";
    p->PasteFromClipboard();
    EXPECT_TRUE(vsatWrites().empty());
    CDynamicEq wild = deq;
    // Raw 400 and 300 both lie above the limit of 220 and must come in as 220; the 9 in param1
    // must not arrive in the model.
    wild.bands[2].threshold.value = 400;
    wild.bands[2].frequency.value = 300;
    wild.param1.value = 9;
    wxXmlDocument doc;
    ASSERT_TRUE(zxml::WriteXml(doc, wild));
    // mkdtemp replaces the six X characters in place, so this has to be a writable array;
    // afterwards it holds the folder's path.
    char tmpl[] = "/tmp/zendal-deq-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    env.openAnswer = wxString(tmpl) + "/wild.deq";
    ASSERT_TRUE(zxml::SaveDocument(doc, env.openAnswer));
    EXPECT_TRUE(p->LoadFromFile());
    EXPECT_EQ(env.asked.back(), ("open|Load Dynamic Eq. Preset|*.deq|" + ProcessorPresetFolder()).ToStdString());
    EXPECT_EQ(deq.bands[2].threshold.value, 220);
    EXPECT_EQ(deq.bands[2].frequency.value, 220);
    EXPECT_NE(deq.param1.value, 9);
    // Loading a preset writes many parameters, so the clamped threshold is searched for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(vsatWrites().begin(), vsatWrites().end(), W(12, deq.bands[2].threshold, 220)),
              vsatWrites().end());
    env.openAnswer = wxString(tmpl) + "/missing.deq";
    EXPECT_FALSE(p->LoadFromFile());
    EXPECT_EQ(services.messages.back().caption, "Load Dynamic Eq. Preset");
    // An empty answer stands for a dialog closed without a choice.
    env.openAnswer.clear();
    EXPECT_FALSE(p->LoadFromFile()) << "cancelled";
    // The folder still holds wild.deq, so it has to be removed with its contents.
    wxFileName::Rmdir(tmpl, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(DynEqPanelTest, WithoutPresetButtonsTheMenuStillLoadsAndStores) {
    // The last argument turns the preset buttons off; they are still created, only hidden.
    auto* p = new DynamicEqPanel(frame, wxID_ANY, &SatDeq(), vsat.get(), 9, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER, false);
    EXPECT_FALSE(Child(p, kDynLoadButton)->IsShown());
    EXPECT_FALSE(Child(p, kDynSaveButton)->IsShown());
    auto* with = new DynamicEqPanel(frame, wxID_ANY, &SatDeq(), vsat.get(), 9);
    EXPECT_TRUE(Child(with, kDynLoadButton)->IsShown());
    // The folder does not exist, so the store fails and the message must end in the system's own
    // reason.
    env.saveAnswer = "/nonexistent/folder/x.deq";
    p->StoreToFile();
    EXPECT_EQ(env.asked.back(), ("save|Store Dynamic Eq. Preset|*.deq|" + ProcessorPresetFolder()).ToStdString());
    EXPECT_EQ(services.LastMessage(), "Error! Can't store the processor Preset /nonexistent/folder/x.deq: No such file or directory");
    p->CopyToClipboard();
    EXPECT_EQ(env.clipboard.count("processor deq"), 1u);
}

TEST_F(DynEqPanelTest, PictureOfTheDynamicEqualiser) {
    frame->SetBackgroundColour(wxColour(60, 60, 60));
    CDynamicEq& deq = SatDeq();
    const int32_t types[3] = {1, 0, 2}, freqs[3] = {54, 115, 180}, gains[3] = {86, 61, 71}, attacks[3] = {3, 19, 79};
    for (int i = 0; i < 3; ++i) {
        deq.bands[i].type.value = types[i];
        deq.bands[i].frequency.value = freqs[i];
        deq.bands[i].gain.value = gains[i];
        deq.bands[i].attack.value = deq.bands[i].release.value = attacks[i];
        // Gives thresholds 90, 110 and 130, the first two bands on, only the second acting above
        // its threshold, and meter readings 9, 11, 13 and 6, 8, 10.
        deq.bands[i].threshold.value = 90 + 20 * i;
        deq.bands[i].bypass.value = i != 2;
        deq.bands[i].inverse.value = i == 1;
        deq.bands[i].meter1.value0.value = 9 + 2 * i;
        deq.bands[i].meter2.value0.value = 6 + 2 * i;
    }
    auto* p = new DynamicEqPanel(frame, wxID_ANY, &deq, vsat.get(), 9);
    p->RefreshMeters();
    p->HandlePlotSelect(1);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(p, 0, wxALL, 6);
    frame->SetSizerAndFit(s);
    ASSERT_TRUE(Snapshot("dynamic_eq_panel.png"));
    // The fitted frame must not squeeze the panel below the size it asks for.
    EXPECT_GE(p->GetSize().x, p->GetBestSize().x);
    EXPECT_GE(p->GetSize().y, p->GetBestSize().y);
}

}  // namespace
