// SPDX-License-Identifier: MIT
// A show set up with keys alone: the tree opens a frame of each family, Ctrl+F6 goes from frame to
// frame, Tab reaches each frame's MUTE and Edit and Space works them, the edit dialog takes the
// focus where it shows; then Settings and back. At every step the focus is on a control that
// shows it, and a picture is saved. (The edit dialogs' every page by keys: KeyboardEdit.)
#include <algorithm>
#include <wx/dialog.h>
#include "app/device_tree.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "tests/rig/rig.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxbutton.h"

using namespace rig;

namespace {

struct Unit {
    int node;
    const char* type;
    const char* name;
};
constexpr Unit kUnits[] = {{1, "65", "TQ530"}, {2, "71", "WM62"}, {3, "VORN-P03", "Satellite"}, {4, "VORN-P04", "Subwoofer"}};

std::string FocusName() {
    return OnUi([] {
        wxWindow* f = wxWindow::FindFocus();
        return f ? std::string(wxString(f->GetClassInfo()->GetClassName()).utf8_str()) + " id " +
                       std::to_string(f->GetId()) + " in \"" + std::string(wxGetTopLevelParent(f)->GetLabel().utf8_str()) + "\""
                 : std::string("nothing");
    });
}

// The focus is on a window that shows it: on screen, and not one that draws no focus.
bool FocusShows() {
    wxWindow* f = wxWindow::FindFocus();
    if (!f || !f->IsShownOnScreen() || dynamic_cast<zwxGraphicPlot*>(f)) return false;
    if (auto* tree = dynamic_cast<TreeControl*>(f)) {
        const wxTreeItemId row = tree->GetSelection();
        return row.IsOk() && tree->IsSelected(row);
    }
    return true;
}

wxWindow* FocusIn(int node) {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* frame = ControlFrameOf(node);
    return focus && frame && frame->IsDescendant(focus) ? focus : nullptr;
}

class KeysOnly : public Scenario {
protected:
    void SetUp() override {
        std::vector<std::string> devices;
        for (const Unit& u : kUnits) devices.push_back(std::to_string(u.node) + ":" + u.type + ",name=" + u.name);
        ASSERT_NO_FATAL_FAILURE(StartDevices(devices, 4));
        for (const Unit& u : kUnits)
            ASSERT_TRUE(WaitUntil([node = u.node] {
                CDeviceNode* n = Frame()->Devices().FindNode(node);
                return n && !n->GetDeviceName().empty();
            }, 30));
    }
    // The step's picture, once the focus shows.
    void Step(const std::string& name) {
        EXPECT_TRUE(WaitUntil(FocusShows, 5)) << name << ": the focus shows nowhere; it is on " << FocusName();
        Picture(name);
    }
    // Tab (Shift+Tab: `back`) until a button of frame `node` labelled `label` holds the focus; the
    // other way round when the first leaves the frame.
    bool TabToButton(int node, const wxString& label, bool back = false) {
        for (int way = 0; way < 2; ++way, back = !back) {
            for (int press = 0; press < 40; ++press) {
                wxWindow* was = OnUi([node] { return FocusIn(node); });
                if (auto* b = dynamic_cast<zwxButton*>(was); b && b->GetButtonLabel() == label) return true;
                if (!was) break;
                Key(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
                WaitUntil([node, was] { return FocusIn(node) != was; }, 5);
            }
            if (OnUi([node] { return FocusIn(node); })) return false;
            // Out of the frame: one step back in.
            Key(WXK_TAB, back ? wxMOD_NONE : wxMOD_SHIFT);
            if (!WaitUntil([node] { return FocusIn(node) != nullptr; }, 5)) return false;
        }
        return false;
    }
};

TEST_F(KeysOnly, FramesOfEachFamilyTheirMuteAndEditAndSettings) {
    // The tree has the focus once the scan is over; Down walks its rows, Return opens a frame.
    ASSERT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == Frame()->GetTree(); }, 10)) << FocusName();
    Step("tree");
    for (const Unit& u : kUnits) {
        SCOPED_TRACE(u.name);
        const auto onRow = [node = u.node] {
            TreeControl* tree = Frame()->GetTree();
            CDeviceNode* n = Frame()->Devices().FindNode(node);
            return tree->GetSelection() == wxTreeItemId(n->GetTreeItem()) && wxWindow::FindFocus() == tree;
        };
        for (int press = 0; press < 10 && !OnUi(onRow); ++press) {
            const void* was = OnUi([] { return Frame()->GetTree()->GetSelection().GetID(); });
            Key(WXK_DOWN);
            ASSERT_TRUE(WaitUntil([was] { return Frame()->GetTree()->GetSelection().GetID() != was; }, 5))
                << "Down moved no row; the focus is on " << FocusName();
        }
        ASSERT_TRUE(OnUi(onRow)) << "Down never reached the unit's row";
        Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([node = u.node] { wxWindow* w = ControlFrameOf(node); return w && w->IsShownOnScreen(); }, 20))
            << "Return opened no frame";
        Step(std::string("frame-") + u.name);
        // Back to the tree for the next row: Shift+Tab from the frame's first control.
        if (&u != &kUnits[3]) {
            for (int press = 0; press < 40 && !OnUi([] { return wxWindow::FindFocus() == Frame()->GetTree(); }); ++press) {
                const wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
                Key(WXK_TAB, wxMOD_SHIFT);
                WaitUntil([was] { return wxWindow::FindFocus() != was; }, 5);
            }
            ASSERT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == Frame()->GetTree(); }, 5))
                << "Shift+Tab did not go back to the tree; the focus is on " << FocusName();
        }
    }
    // Ctrl+F6 from frame to frame; in each, MUTE and Edit by Tab and Space.
    std::vector<int> visited;
    for (int round = 0; round < 4; ++round) {
        // The frame the focus is in: 0 for none.
        const auto frameInFocus = [] {
            for (const Unit& u : kUnits)
                if (FocusIn(u.node)) return u.node;
            return 0;
        };
        const int before = OnUi(frameInFocus);
        Key(WXK_F6, wxMOD_CONTROL);
        int node = 0;
        ASSERT_TRUE(WaitUntil([&node, before, frameInFocus] {
            node = frameInFocus();
            return node != 0 && node != before;
        }, 10)) << "Ctrl+F6 reached no other frame; the focus is on " << FocusName();
        SCOPED_TRACE(node);
        const std::string name = kUnits[node - 1].name;
        ASSERT_EQ(std::count(visited.begin(), visited.end(), node), 0) << "Ctrl+F6 came back to " << name << " before every frame";
        visited.push_back(node);
        Step("ctrl-f6-" + name);
        ASSERT_TRUE(TabToButton(node, "MUTE")) << "Tab did not reach a MUTE of " << name;
        Step("mute-" + name);
        sim->Watch();
        Key(WXK_SPACE);
        EXPECT_GE(sim->WaitWrite().page, 0) << "Space on MUTE wrote nothing to " << name;
        ASSERT_TRUE(TabToButton(node, "Edit", true)) << "Tab did not reach Edit of " << name;
        Key(WXK_SPACE);
        ASSERT_TRUE(WaitUntil([] { return Find(OfClass<EditDialogBase>()) != nullptr; }, 20)) << "Space on Edit opened nothing";
        Key(WXK_TAB);
        Step("edit-" + name);
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([] { return Find(OfClass<EditDialogBase>()) == nullptr; }, 10)) << "the edit dialog stays open";
        // The main window active again gives the focus back to the frame's Edit.
        EXPECT_TRUE(WaitUntil([node] { return FocusIn(node) != nullptr; }, 10))
            << "the focus did not come back to the frame; it is on " << FocusName();
        Step("edit-closed-" + name);
    }
    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    Step("settings");
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
    Step("settings-closed");
}

}  // namespace
