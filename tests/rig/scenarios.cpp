// SPDX-License-Identifier: MIT
// Loudspeaker windows as a user meets them.
#include <csignal>
#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "loudspeaker/properties_dialog.h"
#include "loudspeaker/properties_page.h"
#include "model/node/devicenode.h"
#include "panels/fwr_update_dialog.h"
#include "presets/preset_panel.h"
#include "tests/rig/loudspeaker_rig.h"

using namespace rig;

namespace {

class Loudspeaker : public LoudspeakerScenario {
protected:
    // The + (up) or − (down) of the buttons `spinId` beside a value in the edit dialog, where
    // they are drawn: GTK's side by side (− left), drawn arrows one above the other.
    void ClickSpin(int spinId, bool up) {
        // Arrows a value field holds.
        const wxRect arrows = ArrowsScreenRect(Inside(IsEditDialog(), ByArrowsId(spinId)));
        if (!arrows.IsEmpty()) {
            Click(wxPoint(arrows.x + arrows.width / 2, arrows.y + (up ? arrows.height / 4 : arrows.height * 3 / 4)));
            return;
        }
        const Match spin = Inside(IsEditDialog(), ById(spinId));
        const wxRect r = ScreenRect(spin);
        ASSERT_FALSE(r.IsEmpty()) << "no buttons " << spinId << " among\n" << DescribeWindows();
        const bool sideBySide = OnUi([spin] { return Find(spin)->IsKindOf(wxCLASSINFO(wxSpinButton)); });
        if (sideBySide)
            Click(wxPoint(r.x + (up ? r.width * 3 / 4 : r.width / 4), r.y + r.height / 2));
        else
            Click(wxPoint(r.x + r.width / 2, r.y + (up ? r.height / 4 : r.height * 3 / 4)));
    }
    // On page `tab`, a click on + (`up`) or − of `spin` to learn where the value lives, then one
    // more the same way and one back: each value reached in turn, one write per click.
    void CheckSteps(const char* tab, int spin, const char* what, bool up) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(ClickTab(tab));
        sim->Watch();
        ASSERT_NO_FATAL_FAILURE(ClickSpin(spin, up));
        const Sim::Write w = sim->WaitWrite();
        Picture(std::string("clicked-") + what);
        ASSERT_GE(w.page, 0) << "the click wrote nothing to the unit\n" << sim->Transcript();
        const std::string written = "write page " + std::to_string(w.page) + " register " + std::to_string(w.reg) + ":";
        const long first = sim->Get(kUnit, w.page, w.reg);
        const long step = up ? 1 : -1;
        const size_t from = sim->Position();
        ASSERT_NO_FATAL_FAILURE(ClickSpin(spin, up));
        EXPECT_EQ(WaitValue(w, first + step), first + step);
        ASSERT_NO_FATAL_FAILURE(ClickSpin(spin, !up));
        EXPECT_EQ(WaitValue(w, first), first);
        EXPECT_EQ(sim->Count(written, from), 2) << "writes for two clicks";
    }
    // Waits until the unit holds `value` at `w`; its last value otherwise.
    long WaitValue(Sim::Write w, long value) {
        long held = -1;
        WaitUntil([&] { return (held = sim->Get(kUnit, w.page, w.reg)) == value; }, 10);
        return held;
    }
};

TEST_F(Loudspeaker, DoubleClickInTheTreeOpensItsControlFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    Picture("control-frame");
    // The unit's name as the device gave it.
    EXPECT_TRUE(Shown(Inside(ControlFrame(kUnit), [](wxWindow* w) { return w->GetLabel().Trim() == "Main Left"; })))
        << DescribeWindows();
}

TEST_F(Loudspeaker, EditOpensAndEveryTabTakesAClick) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_GT(Tabs().size(), 1u);
    ClickEveryTab([] { return EditDialog()->GetNotebook(); });
}

// Its corner dragged outward: the dialog grows, and its page is drawn whole at its new size (a
// repaint of everything asked for afterwards changes nothing there).
TEST_F(Loudspeaker, TheEditDialogDraggedLargerIsDrawnWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(ClickTab("PEQ"));
    Screen();  // the dialog grown to hold the page, at rest
    const wxRect before = OnUi([] { return EditDialog()->GetScreenRect(); });
    const wxImage uncovered = Screen();
    const wxPoint corner = before.GetBottomRight() - wxPoint(2, 2);
    Drag(corner, corner + wxPoint(60, 40));
    ASSERT_TRUE(WaitUntil([before] { return EditDialog()->GetSize().x > before.width + 40; }, 5))
        << "the drag did not resize the dialog";
    Picture("dragged-larger");
    const wxImage dragged = Screen();
    OnUi([] {
        EditDialog()->Refresh();
        return 0;
    });
    const wxImage repainted = Screen();
    Picture("repainted");
    // The page shown, clear of the edges where GTK's overlay scroll bars come and fade.
    const wxRect now = OnUi([] { return EditDialog()->GetNotebook()->GetCurrentPage()->GetScreenRect(); }).Deflate(12);
    ASSERT_GT(now.width, before.width / 2);
    // Laid out and drawn at its new size (its centred band editors moved), and drawn whole.
    int moved = 0, stale = 0;
    wxRect where;
    for (int y = now.y; y < now.GetBottom(); ++y)
        for (int x = now.x; x < now.GetRight(); ++x) {
            const wxPoint p(x, y);
            moved += Differ(uncovered, p, dragged, p);
            if (Differ(dragged, p, repainted, p)) {
                ++stale;
                where.Union(wxRect(p, wxSize(1, 1)));
            }
        }
    EXPECT_GT(moved, 1000);
    EXPECT_EQ(stale, 0) << "pixels of the grown dialog's page that a repaint changed, within " << where.x << ","
                        << where.y << " " << where.width << "x" << where.height;
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

// One click on + or −, one step on the device.
TEST_F(Loudspeaker, EachPlusOrMinusClickMovesTheUnitOneStep) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(CheckSteps("In/Out", 20809, "input level", true));
    ASSERT_NO_FATAL_FAILURE(CheckSteps("In/Out", 20433, "limiter threshold", false));   // stands at its top
    ASSERT_NO_FATAL_FAILURE(CheckSteps("In/Out", 20437, "limiter attack", true));
}

TEST_F(Loudspeaker, EachPlusOrMinusClickMovesThePeqFrequencyOneStep) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    CheckSteps("PEQ", 10402, "PEQ frequency", true);
}

// Setup: Check makes the unit identify itself; Update opens the firmware dialog.
TEST_F(Loudspeaker, SetupCheckIdentifiesTheUnitAndUpdateOpensTheFirmwareDialog) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(ClickTab("Setup"));
    Picture("setup");
    sim->Watch();
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_IDENTIFY))));
    EXPECT_NE(sim->WaitReport("node 1: identify"), "") << "Check did not reach the unit";
    // Asked for the text itself: any line the verbose simulator writes meanwhile ends a wait for "\n".
    EXPECT_NE(sim->Ask("list", "identified 1"), "");

    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_FIRMWARE))));
    const Match firmware = ById(VornFwrUpdateDialog::Row().dialogId);
    ASSERT_TRUE(WaitUntil([firmware] { return Find(firmware) != nullptr; }, 10)) << "Update opened no dialog";
    Picture("firmware");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([firmware] { return Find(firmware) == nullptr; }, 10)) << "the firmware dialog stays";
}

// Recall, opened from the edit dialog: a row clicked and Recall clicked, the question answered,
// the unit recalls that location and the dialog closes.
TEST_F(Loudspeaker, RecallFromTheEditDialogRecallsTheChosenLocation) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(PresetPanel::ID_RECALL))));
    const Match dialog = OfClass<RecallPresetDialog>();
    ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) != nullptr; }, 10)) << "no Recall dialog";
    Picture("recall");
    sim->Watch();
    const long location = RecallRow(dialog, 1);
    ASSERT_GT(location, 0);
    const std::string recalled = sim->WaitReport("node 1: recall ");
    ASSERT_NE(recalled, "") << "the unit recalled nothing";
    EXPECT_EQ(recalled.substr(recalled.rfind(' ') + 1), std::to_string(location - 1));
    EXPECT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << "Recall stays open";
    EXPECT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the edit dialog went too";
}

// Store, opened from the edit dialog: the list shows five rows at least; a user location chosen,
// a name typed and Store clicked, the unit holds the name there.
TEST_F(Loudspeaker, StoreFromTheEditDialogStoresANamedUserPreset) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(PresetPanel::ID_STORE))));
    const Match dialog = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) != nullptr; }, 10)) << "no Store dialog";
    Picture("store");
    const Match list = Inside(dialog, ById(StorePresetDialog::ID_LIST));
    const wxRect r = ScreenRect(list);
    const int row = OnUi([list] { return Find(list)->GetCharHeight(); }) + 6;
    EXPECT_GE(r.height / row, 5) << "the list keeps a few rows of a " << ScreenRect(dialog).height << " px dialog";
    // The last row: a user location.
    Click(wxPoint(r.x + r.width / 2, r.y + 10));
    Key(WXK_END);
    ASSERT_TRUE(WaitUntil(
        [list] {
            auto* l = static_cast<wxListBox*>(Find(list));
            return l->GetSelection() == int(l->GetCount()) - 1;
        },
        5))
        << "the list took no click";
    const Match name = Inside(dialog, ById(StorePresetDialog::ID_NAME));
    ASSERT_TRUE(Click(name));
    ASSERT_TRUE(TakesFocus(name));
    Key(WXK_END);
    for (int i = 0; i < 12; ++i) Key(WXK_BACK);
    Type("Rig Stored");
    const bool typed =
        WaitUntil([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue() == "Rig Stored"; }, 5);
    Picture("store-named");
    ASSERT_TRUE(typed) << "[" << OnUi([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue(); }) << "]";
    sim->Watch();
    ASSERT_TRUE(Click(Inside(dialog, ById(StorePresetDialog::ID_STORE))));
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question";
    ASSERT_TRUE(Click(yes));
    ASSERT_NE(sim->WaitReport("node 1: store into location "), "") << "the unit stored nothing";
    EXPECT_NE(sim->Ask("names 1", "\"Rig Stored  \"", 5), "") << sim->Transcript();
    EXPECT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << "Store stays open";
}

// The main window's keys while the focus is inside a control frame (on its Mute button): Ctrl+E
// opens the unit's edit dialog, Ctrl+M its properties, Ctrl+R rescans.
TEST_F(Loudspeaker, MainWindowKeysWorkWithTheFocusInsideAControlFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const Match mute = Inside(ControlFrame(kUnit), ById(LoudspeakerCtrlPanel::ID_MUTE));
    // Muted and back: the button keeps the focus.
    ASSERT_TRUE(Click(mute));
    ASSERT_TRUE(Click(mute));
    ASSERT_TRUE(TakesFocus(mute)) << "Mute took no focus";

    Key('e', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return EditDialog() != nullptr; }, 20)) << "Ctrl+E opened nothing";
    Picture("ctrl-e");
    Key(WXK_F4, wxMOD_ALT);   // the window manager closes it
    ASSERT_TRUE(WaitUntil([] { return EditDialog() == nullptr; }, 10));

    ASSERT_TRUE(TakesFocus(mute)) << "the focus left Mute";
    Key('m', wxMOD_CONTROL);
    const Match properties = ById(VornModifyDevicePropertiesDialog::ID_DIALOG);
    ASSERT_TRUE(WaitUntil([properties] { return Find(properties) != nullptr; }, 10)) << "Ctrl+M opened nothing";
    Picture("ctrl-m");
    Key(WXK_F4, wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([properties] { return Find(properties) == nullptr; }, 10));

    ASSERT_TRUE(TakesFocus(mute)) << "the focus left Mute";
    Key('r', wxMOD_CONTROL);
    // A rescan starts the device list afresh: the unit's window goes with it.
    EXPECT_TRUE(WaitUntil([] { return ControlFrameOf(kUnit) == nullptr; }, 20)) << "Ctrl+R did not rescan";
    Picture("ctrl-r");
}

// A click inside a control frame, not on its title, makes its unit the active one.
TEST_F(Loudspeaker, AClickInsideAControlFrameActivatesItsUnit) {
    sim.reset();
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left", "2:VORN-P02,name=Sub Left"}, 2));
    ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(kUnit); return n && !n->GetDeviceName().empty(); }, 30));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(2));
    ASSERT_TRUE(WaitUntil([] { return Frame()->GetActiveDeviceNode() == Frame()->Devices().FindNode(2); }, 5));
    // A label in the first frame, no control, at its left where the cascaded second one leaves it.
    const Match name = Inside(ControlFrame(kUnit), ByLabel("Name:"));
    const wxRect r = ScreenRect(name);
    const wxRect second = ScreenRect(ControlFrame(2));
    ASSERT_FALSE(r.IsEmpty());
    const wxPoint at(r.x + 2, r.y + r.height / 2);
    ASSERT_FALSE(second.Contains(at)) << "the second frame covers the first one's label";
    Click(at);
    EXPECT_TRUE(WaitUntil([] { return Frame()->GetActiveDeviceNode() == Frame()->Devices().FindNode(kUnit); }, 5))
        << "the click left the other unit active";
    Picture("activated");
}

// Not a scenario of the program: the rig's own report of a crash, run by a test of its own that
// looks for every thread's call stack in what it printed (the run dies with it).
TEST(RigSelf, DISABLED_ACrashLeavesEveryThreadsCallStack) {
    OnUi([] { return std::raise(SIGSEGV); });
}

}  // namespace
