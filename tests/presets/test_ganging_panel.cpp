// SPDX-License-Identifier: MIT
// The ganging grid on a block of its own: clicks edit the masks, the grid follows the rules of
// the block's mode and of a reference, and every click reports once, after the masks.
#include "tests/support/cut_texts.h"
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include "model/blocks/ganging.h"
#include "presets/ganging_panel.h"
#include "tests/presets/presets_fixture.h"

using namespace presettest;

namespace {

// Drives an EditGangingPanel over a CGanging block and compares the block's masks with the state
// of the grid's boxes. A test first sets masks and mode, then calls Build, which makes the panel
// and listens on its parent for the change event. Click imitates the user on one box, the panel
// edits the masks, and the listener records what they were when the event arrived. The letters are
// channel indices, used both as grid positions and as bit numbers.
constexpr int A = 0, B = 1, C = 2, D = 3;

// The panel belongs to its wx parent, so the pointer here does not own it. It works on gang by
// address; TearDown destroys the desktop frame while this fixture, and gang with it, still exists.
struct GangingTest : GroupFixture {
    CGanging gang;
    EditGangingPanel* panel = nullptr;
    std::vector<std::vector<int32_t>> masksAtEvent;
    std::vector<int> eventIds;

    GangingTest() {
        // After the reset a channel's mask holds its own bit alone, so an unganged channel B reads
        // 2 and not 0.
        for (int i = 0; i < CGanging::kChannels; ++i) gang.ResetGangMask(i);
        gang.enable.value = 1;
        // The block asks for access level 2, which is also Build's default, so the grid is
        // editable unless a test passes less.
        gang.global.level = 2;
    }
    void Build(int n, int side = 0, int access = 2, wxWindow* parent = nullptr) {
        gang.carried.value = side;
        if (!parent) parent = top;
        panel = new EditGangingPanel(parent, 10700, n, &gang, nullptr, access);
        // Bound on the parent and not on the panel, so the event must travel up the window tree to
        // be seen.
        parent->Bind(EVT_GANGING_CHANGED, [this](wxCommandEvent& e) {
            eventIds.push_back(e.GetId());
            EXPECT_EQ(e.GetEventObject(), panel);
            // The masks are copied inside the handler; reading them after the click could not show
            // whether they changed before the event or after it.
            masksAtEvent.push_back(Masks());
        });
        Pump();
    }
    std::vector<int32_t> Masks() const {
        std::vector<int32_t> m;
        // Stops at the panel's channel count, so a four channel grid compares against four masks.
        // Build must have run.
        for (int i = 0; i < panel->GetChannelCount(); ++i) m.push_back(gang.GetGangMask(i));
        return m;
    }
    // A click as wx reports it: the box's new state, then its event.
    void Click(int row, int column) {
        wxCheckBox* box = panel->GetBox(row, column);
        // A user cannot click a hidden or locked box, so the helper refuses it too. The assertion
        // leaves this helper only; the calling test goes on.
        ASSERT_TRUE(box->IsShown() && box->IsEnabled()) << row << column;
        // Setting the value from code sends no event, which is why one is built and processed by
        // hand below.
        box->SetValue(!box->GetValue());
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(box->GetValue());
        box->GetEventHandler()->ProcessEvent(e);
    }
};

int32_t Set(std::initializer_list<int> chans) {
    int32_t m = 0;
    // Set({A, C}) gives 1 | 4 = 5.
    for (int c : chans) m |= 1 << c;
    return m;
}

TEST_F(GangingTest, ClicksGangChannelsAndLockTheRowsOfGangedChannels) {
    Build(4);
    Click(A, C);
    EXPECT_EQ(Masks(), (std::vector<int32_t>{Set({A, C}), Set({B}), Set({A, C}), Set({D})}));
    // C now belongs to the gang of A, so its own row is locked and the gang is edited from row A.
    EXPECT_FALSE(panel->GetBox(C, D)->IsEnabled());
    for (int i = 0; i < 4; ++i) {
        // A channel is always ganged with itself: the diagonal is ticked and cannot be changed.
        // Boxes below it would repeat a pair and stay hidden.
        EXPECT_TRUE(panel->GetBox(i, i)->GetValue() && !panel->GetBox(i, i)->IsEnabled()) << i;
        for (int j = 0; j < i; ++j) EXPECT_FALSE(panel->GetBox(i, j)->IsShown()) << i << j;
    }
    Click(A, B);
    const int32_t abc = Set({A, B, C});
    EXPECT_EQ(Masks(), (std::vector<int32_t>{abc, abc, abc, Set({D})}));
    EXPECT_FALSE(panel->GetBox(B, C)->IsEnabled());
    // A second click on the same pair takes C out; A and B stay ganged and row C opens again.
    Click(A, C);
    EXPECT_EQ(Masks(), (std::vector<int32_t>{Set({A, B}), Set({A, B}), Set({C}), Set({D})}));
    EXPECT_TRUE(panel->GetBox(C, D)->IsEnabled());
    // One event per click, with the panel's id, sent after the masks changed.
    EXPECT_EQ(eventIds, (std::vector<int>{10700, 10700, 10700}));
    ASSERT_EQ(masksAtEvent.size(), 3u);
    EXPECT_EQ(masksAtEvent[0][C], Set({A, C}));
    EXPECT_EQ(masksAtEvent[2][C], Set({C}));
}

TEST_F(GangingTest, JoiningTakesAChannelOutOfItsGang) {
    // Both members carry the whole gang in their masks, so a gang set up by hand needs both calls.
    gang.SetGangMask(C, Set({C, D}));
    gang.SetGangMask(D, Set({C, D}));
    Build(4);
    EXPECT_FALSE(panel->GetBox(D, D + 0)->IsEnabled());
    Click(A, C);
    // C moved over to A, and D was left with its own bit, so no mask still names a former partner.
    EXPECT_EQ(Masks(), (std::vector<int32_t>{Set({A, C}), Set({B}), Set({A, C}), Set({D})}));
}

TEST_F(GangingTest, ARestrictedReferenceLocksWhatItDoesNotGang) {
    CGanging ref = gang;
    ref.SetGangMask(A, Set({A, B}));
    ref.SetGangMask(B, Set({A, B}));
    Build(4);
    panel->SetReferenceGanging(&ref);
    // The reference gangs A with B alone, so that pair stays open while A with C is locked.
    EXPECT_FALSE(panel->GetBox(A, C)->IsEnabled());
    EXPECT_TRUE(panel->GetBox(A, B)->IsEnabled());
    panel->SetRestricted(false);
    EXPECT_TRUE(panel->GetBox(A, C)->IsEnabled());
    // A reference whose links are not editable does not restrict.
    ref.enable.value = 0;
    panel->SetReferenceGanging(&ref);
    EXPECT_TRUE(panel->GetBox(A, C)->IsEnabled());
}

TEST_F(GangingTest, OtherModesOnlyShowTheLinks) {
    gang.SetGangMask(A, Set({A, D}));
    gang.SetGangMask(D, Set({A, D}));
    gang.enable.value = 0;
    Build(4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_FALSE(panel->GetBox(i, j)->IsEnabled()) << i << j;
            EXPECT_EQ(panel->GetBox(i, j)->GetValue(), gang.IsGanged(i, j)) << i << j;
        }
    // D with A lies below the diagonal; with the links off this box too carries the state of the
    // gang.
    EXPECT_TRUE(panel->GetBox(D, A)->GetValue());
}

TEST_F(GangingTest, LabelsAndRights) {
    Build(8, 1, 1);
    auto texts = [this] {
        std::vector<wxString> t;
        for (wxWindow* w : panel->GetChildren())
            if (auto* s = dynamic_cast<wxStaticText*>(w)) t.push_back(s->GetLabel());
        return t;
    };
    const auto t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "Channel Out1 ganged with:"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Out8"), t.end());
    // Level 2 block, access 1: shown but not editable.
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->IsEnabled());
    COptions o;
    panel->ApplyAccess(o, 2);
    EXPECT_TRUE(panel->IsEnabled());
    // The show flag wins over the rights: access 2 has just enabled the panel, yet it is hidden.
    gang.global.show = 0;
    panel->ApplyAccess(o, 2);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(GangingTest, Picture) {
    gang.SetGangMask(A, Set({A, B}));
    gang.SetGangMask(B, Set({A, B}));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ganging", wxPoint(0, 0));
    Build(4, 0, 2, frame);
    frame->SetClientSize(panel->GetBestSize());
    panel->SetPosition(wxPoint(0, 0));
    SaveShot(frame, "ganging_grid.png");
    ExpectWhole(frame, "ganging_grid.png");
    EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(panel->GetRect())) << "the grid is cut by its frame";
    // This frame has no parent and TearDown destroys the desktop frame only, so the test removes
    // it itself.
    frame->Destroy();
}

}  // namespace
