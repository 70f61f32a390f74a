// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <wx/filename.h>
#include "model/blocks/blockxml.h"

namespace {

using Lines = std::vector<std::string>;

}  // namespace

// Drives one speaker crossover row through typing, list choice, plot drags, focus changes and
// refreshes, checking after each what reached the node and which filter index and keyword the
// panel posted.
TEST_F(EqPanelTest, SpeakerCrossoverRowsTypeFrequencyAndFocus) {
    CXover& xo = Sat().outputs[0].xover;
    // Typed frequencies clamp to this maximum, so 25000 lands on step 210, which reads 22627 Hz.
    xo.cells[1].frequency.global.max = 210;
    // The frame owns the panel as a wxWidgets child, so the test never deletes it.
    auto* p = new XoverPanel(frame, wxID_ANY, &xo, vsat.get(), 9);
    XovEqPanelBase* row = p->Row(1);
    EXPECT_EQ(row->LabelText(), "XO 2");
    EXPECT_EQ(Child<zwxChoice>(row, kXovType)->GetCount(), 25u);
    EXPECT_EQ(Child<zwxChoice>(row, kXovType)->GetSelection(), xo.cells[1].type.value);

    TypeEnter(row, kXovFreq, "25000");
    EXPECT_EQ(Text(row, kXovFreq), "22627 Hz");
    // Entries snap to a step: 206 reads 19698 Hz, the closest to 20000, and that rounded value is
    // what the field shows afterwards.
    TypeEnter(row, kXovFreq, "20000");
    EXPECT_EQ(Text(row, kXovFreq), "19698 Hz");
    // This list holds both directions in its 25 entries, so the selected index goes out unchanged
    // as the type value.
    Choose(row, kXovType, 14);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, xo.cells[1].frequency, 210), W(12, xo.cells[1].frequency, 206),
                                   W(12, xo.cells[1].type, 14)}));
    EXPECT_EQ(posted, (std::vector<Posted>{{1, "FREQ"}, {1, "FREQ"}, {1, "TYPE"}}));

    vsatWrites().clear();
    // A crossover row has no gain or band shape, so these drag keywords must not write anything.
    row->HandlePlotDrag("GAIN", 3);
    row->HandlePlotDrag("BANDSHAPE", 3);
    EXPECT_TRUE(vsatWrites().empty());
    // The plot reaches the panel with the filter's index.
    Plot(p, true, 1, "FREQ", 1000);
    EXPECT_EQ(Text(row, kXovFreq), "1000 Hz");

    // An unchanged field left keeps the row highlighted; another control's focus loss ends it
    // with 256 and no keyword; the panel clears the other row.
    p->SetHighlight(0, true);
    posted.clear();
    Focus(row, kXovFreq, true);
    EXPECT_FALSE(p->IsHighlighted(0));
    LeaveField(row, kXovFreq);
    EXPECT_TRUE(p->IsHighlighted(1));
    Type(row, kXovFreq, "500");
    LeaveField(row, kXovFreq);
    // The model stores steps, not hertz. Twenty steps double the frequency: 80 reads 250 Hz and
    // 100 reads 500 Hz.
    EXPECT_EQ(xo.cells[1].frequency.value, 100);
    Focus(row, kXovType, false);
    EXPECT_FALSE(p->IsHighlighted(1));
    EXPECT_EQ(posted, (std::vector<Posted>{{1, "SETFOCUS"}, {1, "FREQ"}, {256, ""}}));

    // Refresh: another node nothing, kind 7 register 4 row 1 only.
    xo.cells[0].frequency.value = xo.cells[1].frequency.value = 54;
    // The values set directly in the model stay invisible until a refresh matches; 256 matches any
    // kind or register here, but node 13 is not this panel's node 12.
    p->UpdateParameter(13, 0x11, 256, 256);
    EXPECT_EQ(Text(row, kXovFreq), "500 Hz");
    // Register 4 is 3 * 1 + 1, the frequency of cell 1, so row 0 must keep its old text.
    p->UpdateParameter(12, 0x11, 7, 4);
    EXPECT_EQ(Text(row, kXovFreq), "102 Hz");
    EXPECT_NE(Text(p->Row(0), kXovFreq), "102 Hz");
    p->UpdateParameter(256, 0, 256, 0);
    EXPECT_EQ(Text(p->Row(0), kXovFreq), "102 Hz");

    // The context menu is the page's business.
    bool reached = false;
    // The handler sits on the parent frame, so it runs only if the panel lets the event propagate
    // upwards.
    frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { reached = true; });
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, p->GetId());
    menu.SetEventObject(p);
    p->GetEventHandler()->ProcessEvent(menu);
    EXPECT_TRUE(reached);
}

// Here one type value is split over two lists: 0 is flat, 1 to 12 are low-pass and 13 to 24 are
// the same slopes as high-pass. The later steps build on the values left in a and b by the earlier
// ones.
TEST_F(EqPanelTest, ProcessorCrossoverDirectionSlopeGangingAndPresets) {
    CXover a = rig::MakeXover(128, 0, 60, 0, 160), b = rig::MakeXover(129, 19, 80, 7, 170);
    auto* p = new Xover2Panel(frame, wxID_ANY, &a, &tq.node, 3);
    // Flat carries no direction, so with both types at 0 the rows fall back to HP for the first
    // and LP for the second.
    EXPECT_EQ(Child<zwxChoice>(p->Row(0), kXovDirection)->GetStringSelection(), "HP");
    EXPECT_EQ(Child<zwxChoice>(p->Row(1), kXovDirection)->GetStringSelection(), "LP");
    EXPECT_EQ(Child<zwxChoice>(p->Row(0), kXovType)->GetCount(), 13u);
    EXPECT_EQ(Child<zwxChoice>(p->Row(0), kXovType)->GetStringSelection(), "Flat (Not Active)");

    Choose(p->Row(0), kXovType, 7);  // "Butt. 24dB/oct", high-pass already chosen
    EXPECT_EQ(a.cells[0].type.value, 19);
    // Switching to low-pass keeps the slope and drops the offset of 12: 19 becomes 7.
    Choose(p->Row(0), kXovDirection, 0);
    EXPECT_EQ(a.cells[0].type.value, 7);
    Choose(p->Row(0), kXovType, 0);
    EXPECT_EQ(a.cells[0].type.value, 0);
    // On a flat filter the direction choice still writes 0, but the row remembers it, so slope 12
    // then goes out as 12 + 12 = 24.
    Choose(p->Row(1), kXovDirection, 1);
    Choose(p->Row(1), kXovType, 12);
    EXPECT_EQ(a.cells[1].type.value, 24);
    EXPECT_EQ(tq.writes(), (Lines{W(7, a.cells[0].type, 19), W(7, a.cells[0].type, 7), W(7, a.cells[0].type, 0),
                                  W(7, a.cells[1].type, 0), W(7, a.cells[1].type, 24)}));

    // Rows' events answer with the active filter; focus loss says "SETFOCUS".
    p->SetHighlight(1, true);
    posted.clear();
    Focus(p->Row(0), kXovType, true);
    EXPECT_FALSE(p->IsHighlighted(1));
    Focus(p->Row(0), kXovDirection, false);
    EXPECT_EQ(posted, (std::vector<Posted>{{0, "SETFOCUS"}, {256, "SETFOCUS"}}));
    p->SetHighlight(0, true);
    p->SetHighlight(1, true);
    p->SetActiveFilter(0);
    EXPECT_TRUE(p->IsHighlighted(0));
    EXPECT_FALSE(p->IsHighlighted(1));
    // An index that matches no row clears the highlight everywhere.
    p->SetActiveFilter(7);
    EXPECT_FALSE(p->IsHighlighted(0));

    tq.writes().clear();
    // Ganging sends this panel's cell to the given block: b's second cell takes 160 and 24 from a,
    // frequency first. An index past the last cell and a mere focus keyword send nothing.
    p->CopyParameter(b, 1, "SETDEFAULT");
    p->CopyParameter(b, 2, "FREQ");
    p->CopyParameter(b, 0, "SETFOCUS");
    EXPECT_EQ(tq.writes(), (Lines{W(7, b.cells[1].frequency, 160), W(7, b.cells[1].type, 24)}));

    // Presets: another kind on the clipboard changes nothing; a crossover copy (b, with the
    // ganged copy above in its cell 1) arrives clamped.
    tq.writes().clear();
    env.clipboard["processor peq"] = "<x/>";
    p->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_TRUE(tq.writes().empty());
    auto* q = new Xover2Panel(frame, wxID_ANY, &b, &tq.node, 3);
    // Step 230 exceeds the maximum of 210 and exists only while copying, so the clamp seen below
    // must come from the paste.
    b.cells[0].frequency.value = 230;
    q->RunMenuCommand(panelcore::kMenuCopy);
    b.cells[0].frequency.value = 80;
    ASSERT_EQ(env.clipboard.count("processor xov"), 1u);
    p->RunMenuCommand(panelcore::kMenuPaste);
    // Paste writes every frequency and type, even the second cell's 160 and 24, which a already
    // held.
    EXPECT_EQ(tq.writes(), (Lines{W(7, a.cells[0].frequency, 210), W(7, a.cells[0].type, 19),
                                  W(7, a.cells[1].frequency, 160), W(7, a.cells[1].type, 24)}));
    EXPECT_EQ(Text(p->Row(0), kXovFreq), "22627 Hz");
    EXPECT_EQ(Child<zwxChoice>(p->Row(1), kXovType)->GetStringSelection(), "Link. 48dB/oct");

    env.openAnswer = "/nonexistent/x.xov";
    p->RunMenuCommand(panelcore::kMenuLoadFile);
    EXPECT_EQ(env.asked.back(), ("open|Load Xover Preset|*.xov|" + ProcessorPresetFolder()).ToStdString());
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, "Error! Can't load the processor Preset ");
    EXPECT_EQ(services.messages.back().caption, "Load Xover Preset");
    // The clipboard kind matches this time but the root element does not, so the paste must report
    // an error under its own caption.
    env.clipboard["processor xov"] = "<?xml version=\"1.0\"?><peq/>";
    p->RunMenuCommand(panelcore::kMenuPaste);
    EXPECT_EQ(services.messages.back().caption, "Paste Xover Preset");

    // Rebinding to another output's block.
    p->SetXoverData(&b);
    // b's first cell is back at step 80, hence 250 Hz; the old block would still read 22627 Hz.
    EXPECT_EQ(Text(p->Row(0), kXovFreq), "250 Hz");
    EXPECT_EQ(p->GetBlock(), &b);
}

// Type 25 is within the parameter's range but one past the last entry of either panel's lists.
// Opening a panel on it must neither select a substitute nor write one back.
TEST_F(EqPanelTest, CrossoverTypeOutsideTheListsSelectsNothing) {
    CXover a = rig::MakeXover(128, 25, 60, 0, 160);
    a.cells[1].type.global.level = 9;  // beyond the device's access level 3
    auto* two = new Xover2Panel(frame, wxID_ANY, &a, &tq.node, 3);
    EXPECT_EQ(Child<zwxChoice>(two->Row(0), kXovType)->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(Child(two->Row(1), kXovType)->IsEnabled());
    // Direction and slope share the type parameter, so its access level disables both lists, while
    // frequency has its own level and stays editable.
    EXPECT_FALSE(Child(two->Row(1), kXovDirection)->IsEnabled());
    EXPECT_TRUE(Child(two->Row(1), kXovFreq)->IsEnabled());
    auto* one = new XoverPanel(frame, wxID_ANY, &a, &tq.node, 3);
    EXPECT_EQ(Child<zwxChoice>(one->Row(0), kXovType)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(a.cells[0].type.value, 25);
    EXPECT_TRUE(tq.writes().empty());
}
