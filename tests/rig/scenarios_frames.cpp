// SPDX-License-Identifier: MIT
// The amplifier and processor control frames as a user meets them: opened from the tree, their
// buttons clicked, the amplifier's properties dialog worked by mouse and keyboard.
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_panel.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "presets/preset_panel.h"
#include "presets/reset_dialogs.h"
#include "processor/core/ctrlview.h"
#include "processor/ctrl_panel.h"
#include "tests/rig/rig.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlcd.h"

using namespace rig;

namespace {

// A control frame's Recall button clicked, the second row recalled: the unit loads it.
void RecallFromFrame(Sim& sim, int node, int recallId, int windowId) {
    ASSERT_TRUE(Click(Inside(ControlFrame(node), ById(recallId))));
    const Match dialog = ById(windowId);
    ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) != nullptr; }, 10)) << "Recall opened no window";
    Picture("recall");
    sim.Watch();
    const long location = RecallRow(dialog, 1);
    ASSERT_GT(location, 0);
    const std::string recalled = sim.WaitReport("node " + std::to_string(node) + ": recall ");
    ASSERT_NE(recalled, "") << "the unit recalled nothing";
    EXPECT_EQ(recalled.substr(recalled.rfind(' ') + 1), std::to_string(location - 1));
    EXPECT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << "Recall stays open";
}

// ---- amplifiers

constexpr int kAmp = 4;   // a WM6.2

const kabcore::PanelTraits& AmpTraits() { return *kabcore::TraitsOf(FrameKind::Kab7730); }

class Amplifier : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front", std::to_string(kAmp) + ":71,name=Sides"}, kAmp));
        ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(3); return n && !n->GetDeviceName().empty(); }, 30));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
        Picture("frame");
    }
    static Match Dialog() { return ById(AmpTraits().dialog.dialog); }
    static Match Book() { return Inside(Dialog(), ById(AmpTraits().dialog.notebook)); }
    // Asks the simulator's `list` until it holds `text`.
    bool Listed(const std::string& text) {
        return WaitUntil([&] { return sim->Ask("list", text, 0.5) != ""; }, 10);
    }
    // A click on the frame's "Name:" label: the frame is raised and active, no control touched.
    void ActivateFrame(int node) {
        ASSERT_TRUE(Click(Inside(ControlFrame(node), ByLabel("Name:"))));
        ASSERT_TRUE(WaitUntil([node] { return Frame()->GetActiveDeviceNode() == Frame()->Devices().FindNode(node); }, 5));
    }
    void OpenSetup() {
        ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(AmpTraits().setupId))));
        const Match dialog = Dialog();
        ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) && Find(dialog)->IsShownOnScreen(); }, 10))
            << "Setup opened no properties dialog";
        Picture("setup");
    }
    // A read-only combo box of the dialog: clicked into, then moved by the arrow keys; each move
    // is a choice of the user's.
    void ChooseByKeys(int id, std::vector<int> keys) {
        const Match box = Inside(Dialog(), ById(id));
        ASSERT_TRUE(Click(box));
        ASSERT_TRUE(TakesFocus(box)) << "the box took no focus";
        for (int k : keys) Key(k);
    }
    // Main thread only.
    static wxString ModeText(int pair) {
        auto* panel = dynamic_cast<AmplifierCtrlPanel*>(ControlFrameOf(kAmp)->FindWindow(AmpTraits().panelId));
        return panel ? panel->ModeText(pair)->GetLabel() : wxString();
    }
};

TEST_F(Amplifier, EachModelOpensFromTheTree) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(3));
    Picture("both");
    EXPECT_TRUE(Shown(Inside(ControlFrame(3), ById(kabcore::TraitsOf(FrameKind::Kab7710)->panelId))));
    EXPECT_TRUE(Shown(Inside(ControlFrame(kAmp), [](wxWindow* w) { return w->GetLabel().Trim() == "Sides"; })))
        << DescribeWindows();
}

// Setup: pair 1-2 set to PARALLEL, then to BRIDGE, each confirmed; the unit takes each mode,
// bridging switches both gangings on, and the frame says so.
TEST_F(Amplifier, SetupBridgesAPairOnTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    ASSERT_TRUE(ClickNotebookTab(Book(), "Configuration"));
    const struct {
        int mode;
        const char* shown;
    } steps[] = {{1, "PAR"}, {2, "BRI"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        ASSERT_NO_FATAL_FAILURE(ChooseByKeys(AmpTraits().dialog.mode[0], {WXK_DOWN}));
        const Match yes = ByLabel("Yes");
        ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question";
        Picture(std::string("question-") + step.shown);
        ASSERT_TRUE(Click(yes));
        EXPECT_TRUE(WaitUntil([&] { return sim->Get(kAmp, 2, 14) == step.mode; }, kPlaced)) << sim->Transcript();
        EXPECT_TRUE(WaitUntil([&] { return ModeText(0) == step.shown; }, kPlaced)) << OnUi([] { return ModeText(0); });
    }
    EXPECT_EQ(sim->Get(kAmp, 2, 15), 1);
    EXPECT_EQ(sim->Get(kAmp, 2, 16), 1);
    Picture("bridged");
    ASSERT_TRUE(Click(Inside(Dialog(), ByLabel("Close"))));
    EXPECT_TRUE(WaitUntil([] { return Find(Dialog()) == nullptr; }, 10)) << "the dialog stays";
}

// Setup, General Properties: a name typed and Enter, a group chosen; the unit holds both.
TEST_F(Amplifier, SetupRenamesAndRegroupsTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    ASSERT_TRUE(ClickNotebookTab(Book(), "General Properties"));
    Picture("general");
    const Match name = Inside(Dialog(), ById(AmpTraits().dialog.name));
    ASSERT_TRUE(Click(name));
    ASSERT_TRUE(TakesFocus(name));
    Key('a', wxMOD_CONTROL);
    Type("Delays");
    Key(WXK_RETURN);
    EXPECT_TRUE(Listed("name \"Delays")) << sim->Transcript();
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(AmpTraits().dialog.group, {WXK_DOWN, WXK_DOWN, WXK_DOWN}));
    EXPECT_TRUE(WaitUntil([this] { return sim->Get(kAmp, 1, 26) == 3; }, 10)) << sim->Transcript();
    Picture("renamed");
    ASSERT_TRUE(Click(Inside(Dialog(), ByLabel("Close"))));
    ASSERT_TRUE(WaitUntil([] { return Find(Dialog()) == nullptr; }, 10));
    EXPECT_TRUE(Shown(Inside(ControlFrame(kAmp), [](wxWindow* w) { return w->GetLabel().Trim() == "Delays"; })))
        << DescribeWindows();
}

// Ctrl+Shift+R with the focus inside the frame, answered RESET: the unit resets its presets.
TEST_F(Amplifier, CtrlShiftRResetsThePresetMemory) {
    ASSERT_NO_FATAL_FAILURE(ActivateFrame(kAmp));
    Key('r', wxMOD_CONTROL | wxMOD_SHIFT);
    const Match reset = OfClass<KabResetPanel>();
    ASSERT_TRUE(WaitUntil([reset] { return Find(reset) != nullptr; }, 10)) << "Ctrl+Shift+R opened nothing";
    Picture("reset");
    sim->Watch();
    ASSERT_TRUE(Click(Inside(reset, ById(KabResetPanel::ID_RESET))));
    EXPECT_NE(sim->WaitReport("node 4: preset memory reset"), "") << sim->Transcript();
    EXPECT_TRUE(Listed("name \"Sides\", group 0, identified 0, memory resets 1"));
    EXPECT_TRUE(Listed("name \"Front\", group 0, identified 0, memory resets 0")) << "only the active unit";
    EXPECT_TRUE(WaitUntil([reset] { return Find(reset) == nullptr; }, 10)) << "the reset dialog stays";
}

TEST_F(Amplifier, RecallFromTheFrameRecallsTheChosenLocation) {
    RecallFromFrame(*sim, kAmp, AmpTraits().recallId, kabcore::kRecallWindowId);
}

// ---- processors

constexpr int kTq51 = 5, kTq53 = 6;

const tqcore::PanelTraits& TqTraits(int node) {
    return *tqcore::TraitsOf(node == kTq51 ? FrameKind::Tq51 : FrameKind::Tq53);
}

class Processor : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"5:64,name=Foyer", "6:65,name=Main Hall"}, kTq53));
        ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(kTq51); return n && !n->GetDeviceName().empty(); }, 30));
        for (int node : {kTq51, kTq53}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        Picture("frames");
    }
    static wxString DisplayLine(int node, int line) {
        return OnUi([node, line] {
            auto* panel = dynamic_cast<ProcessorCtrlPanel*>(ControlFrameOf(node)->FindWindow(TqTraits(node).panelId));
            return panel ? wxString(panel->Display()->Value(line)->GetLabel()).Trim() : wxString();
        });
    }
};

// The front-panel display shows each unit's name and preset as the device holds them.
TEST_F(Processor, FrontPanelDisplayShowsTheUnit) {
    EXPECT_EQ(DisplayLine(kTq51, 0), "Foyer");
    EXPECT_EQ(DisplayLine(kTq53, 0), "Main Hall");
    for (int node : {kTq51, kTq53}) {
        SCOPED_TRACE(node);
        EXPECT_TRUE(Shown(Inside(ControlFrame(node), ById(TqTraits(node).displayId))));
        EXPECT_NE(DisplayLine(node, 1), "preset") << "the display kept its first text";
    }
}

// One MUTE click on each unit: the device holds the channel muted; a second click frees it. The
// TQ530 opened over the TQ510: it is dragged aside by its title first.
TEST_F(Processor, MuteClickReachesTheUnit) {
    for (int node : {kTq53, kTq51}) {
        SCOPED_TRACE(node);
        if (node == kTq51) {
            const wxRect r = ScreenRect(ControlFrame(kTq53));
            const wxPoint from(r.x + r.width / 2, r.y + 8), to = from + wxPoint(r.width + 40, 0);
            Drag(from, to);
            ASSERT_TRUE(WaitUntil([to] { return ControlFrameOf(kTq53)->GetScreenRect().Contains(to); }, 5))
                << "the drag did not move the frame";
            Picture("moved-aside");
        }
        const Match mute = Inside(ControlFrame(node), ById(TqTraits(node).muteIds[2]));
        sim->Watch();
        ASSERT_TRUE(Click(mute));
        const Sim::Write w = sim->WaitWrite();
        ASSERT_GE(w.page, 0) << "the click wrote nothing\n" << sim->Transcript();
        EXPECT_EQ(w.reg, 2);
        EXPECT_TRUE(WaitUntil([&] { return sim->Get(node, w.page, w.reg) == 1; }, 10));
        Picture("muted-" + std::to_string(node));
        ASSERT_TRUE(Click(mute));
        EXPECT_TRUE(WaitUntil([&] { return sim->Get(node, w.page, w.reg) == 0; }, 10));
    }
}

// Keys alone: Ctrl+F6 and Ctrl+Shift+F6 go from frame to frame, each made active with the focus
// on one of its controls; Tab then reaches its MUTE buttons and Edit, and Space works them.
TEST_F(Processor, CtrlF6GoesFromFrameToFrameAndTabReachesItsButtons) {
    auto focusedIn = [](int node) {
        wxWindow* focus = wxWindow::FindFocus();
        wxWindow* frame = ControlFrameOf(node);
        return focus && frame && frame->IsDescendant(focus) ? focus : nullptr;
    };
    auto activeWithFocus = [focusedIn](int node) {
        return WaitUntil([focusedIn, node] {
            return Frame()->GetActiveDeviceNode() == Frame()->Devices().FindNode(node) && focusedIn(node);
        }, 10);
    };
    // Tab (Shift+Tab: `back`) until the control `id` of frame `node` holds the focus, each press
    // waited for.
    auto tabTo = [focusedIn](int node, int id, bool back = false) {
        for (int press = 0; press < 30; ++press) {
            wxWindow* was = OnUi([focusedIn, node] { return focusedIn(node); });
            if (was && was->GetId() == id) return true;
            Key(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            if (!WaitUntil([focusedIn, node, was] { return focusedIn(node) != was; }, 5)) return false;
        }
        return false;
    };
    // The TQ530 opened last is the active one.
    Key(WXK_F6, wxMOD_CONTROL);
    ASSERT_TRUE(activeWithFocus(kTq51)) << "Ctrl+F6 did not reach the TQ510's frame\n" << DescribeWindows();
    Picture("ctrl-f6");
    Key(WXK_F6, wxMOD_CONTROL);
    ASSERT_TRUE(activeWithFocus(kTq53)) << "a second Ctrl+F6 did not go on to the TQ530's frame";
    Key(WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(activeWithFocus(kTq51)) << "Ctrl+Shift+F6 did not go back to the TQ510's frame";

    const int mute = TqTraits(kTq51).muteIds[2];
    ASSERT_TRUE(tabTo(kTq51, mute)) << "Tab did not reach output 1's MUTE";
    Picture("mute-focused");
    sim->Watch();
    Key(WXK_SPACE);
    const Sim::Write w = sim->WaitWrite();
    ASSERT_GE(w.page, 0) << "Space on MUTE wrote nothing\n" << sim->Transcript();
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(kTq51, w.page, w.reg) == 1; }, 10));

    ASSERT_TRUE(tabTo(kTq51, TqTraits(kTq51).editId, true)) << "Shift+Tab did not reach Edit";
    Key(WXK_SPACE);
    const Match edit = OfClass<wxDialog>();
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) != nullptr; }, 20)) << "Space on Edit opened nothing";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) == nullptr; }, 10)) << "the edit dialog stays open";
}

TEST_F(Processor, RecallFromTheFrameRecallsTheChosenLocation) {
    RecallFromFrame(*sim, kTq53, TqTraits(kTq53).recallId, tqcore::kRecallWindowId);
}

}  // namespace
