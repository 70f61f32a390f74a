// SPDX-License-Identifier: MIT
// Every tool of the bar and every menu command of the main window that opens a dialog of its
// own, opened and closed three times by each way out it offers (Cancel, Escape, OK), online with
// units of every family: the program keeps running, a menu command still answers and the tree
// still shows every unit.
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include "tests/rig/rig.h"
#include "app/about_dialogs.h"
#include "app/device_dialogs.h"
#include "app/device_tree.h"
#include "app/info_popup.h"
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/settings_dialog.h"
#include "loudspeaker/ctrl_panel.h"
#include "model/node/devicenode.h"
#include "presets/group_dialogs.h"

using namespace rig;

namespace {

enum class Way { Cancel, Escape, Ok };
const std::vector<Way> kAllWays = {Way::Cancel, Way::Escape, Way::Ok};
// OK there goes on to print, to open the manual or to add a controller: what follows is not the
// dialog's own end.
const std::vector<Way> kNoOk = {Way::Cancel, Way::Escape};

struct Command {
    const char* name;
    bool tool;   // a tool of the bar, else a menu command chosen by keyboard
    int id;
    int dialogId;
    const std::vector<Way>& ways;
};

const Command kTools[] = {
    {"tool-settings", true, MainFrame::ID_TOOL_SETTINGS, SettingsDialog::kWindowId, kAllWays},
    {"tool-security", true, MainFrame::ID_TOOL_SECURITY, SettingsDialog::kWindowId, kAllWays},
    {"tool-print", true, MainFrame::ID_TOOL_PRINT, DevicePrintDialog::kWindowId, kNoOk},
    {"tool-control", true, MainFrame::ID_TOOL_CONTROL, DeviceNodeChoose::kWindowId, kNoOk},
    {"tool-open-group", true, MainFrame::ID_TOOL_OPEN_GRP, GroupDialog::ID_DIALOG, kAllWays},
    {"tool-close-group", true, MainFrame::ID_TOOL_CLOSE_GRP, GroupDialog::ID_DIALOG, kAllWays},
    {"tool-help", true, MainFrame::ID_TOOL_HELP, HelpLauncher::kWindowId, kNoOk},
};

const Command kMenus[] = {
    {"menu-settings", false, MainFrame::ID_SETTINGS, SettingsDialog::kWindowId, kAllWays},
    {"menu-print", false, MainFrame::ID_PRINT, DevicePrintDialog::kWindowId, kNoOk},
    {"menu-preview", false, MainFrame::ID_PREVIEW, DevicePrintDialog::kWindowId, kNoOk},
    {"menu-group-settings", false, MainFrame::ID_GROUP_SETTINGS, GroupDialog::ID_DIALOG, kAllWays},
    {"menu-add-group-control", false, MainFrame::ID_ADD_GROUP_CONTROL, GroupControllerChooser::ID_DIALOG, kNoOk},
    {"menu-about", false, MainFrame::ID_ABOUT, AboutDialog::kWindowId, kNoOk},
    {"menu-help", false, MainFrame::ID_HELP, HelpLauncher::kWindowId, kNoOk},
};

const char* Named(Way way) {
    switch (way) {
        case Way::Cancel: return "Cancel";
        case Way::Escape: return "Escape";
        case Way::Ok: return "OK";
    }
    return "";
}

const std::vector<int> kNodes = {1, 5, 6, 9, 11};

class Commands : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left", "5:VORN-P04,name=Sub Left",
                                              "6:MX-A02,name=Side Fill", "9:TQ510,name=FOH Proc",
                                              "11:WM6.2,name=Amp Main"},
                                             11));
        ASSERT_TRUE(WaitUntil([] {
            for (int node : kNodes) {
                CDeviceNode* n = Frame()->Devices().FindNode(node);
                if (!n || n->GetDeviceName().empty()) return false;
            }
            return !Frame()->IsProgressOpen();
        }, 60)) << "not every unit was found";
    }

    void OpenAndClose(const Command& c) {
        const Match dialog = ById(c.dialogId);
        for (int round = 1; round <= 3; ++round)
            for (Way way : c.ways) {
                SCOPED_TRACE(std::string(c.name) + ", " + Named(way) + ", round " + std::to_string(round));
                if (c.tool)
                    ASSERT_TRUE(ClickTool(c.id));
                else
                    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(c.id));
                // Taken by the window manager and given the focus: what a user then presses reaches it.
                ASSERT_TRUE(WaitUntil(
                    [dialog] {
                        auto* top = dynamic_cast<wxTopLevelWindow*>(Find(dialog));
                        return top && top->IsActive();
                    },
                    10))
                    << "it did not open\n" << DescribeWindows();
                if (round == 1 && way == c.ways.front()) Picture(c.name);
                // A keyboard user sees where the keys go from the start: a control of the dialog
                // holds the focus, not the dialog itself or nothing.
                EXPECT_TRUE(OnUi([dialog] {
                    wxWindow* focus = wxWindow::FindFocus();
                    wxWindow* top = Find(dialog);
                    return focus && focus != top && wxGetTopLevelParent(focus) == top;
                })) << "it opened with no control focused";
                // The pointer comes to the button from elsewhere, as a hand brings it: a button
                // that appeared under a resting pointer has not seen it come in.
                if (way != Way::Escape) MoveTo(wxPoint(1, 1));
                switch (way) {
                    case Way::Escape: Key(WXK_ESCAPE); break;
                    case Way::Cancel: ASSERT_TRUE(Click(Inside(dialog, ById(wxID_CANCEL)))); break;
                    case Way::Ok: ASSERT_TRUE(Click(Inside(dialog, ById(wxID_OK)))); break;
                }
                ASSERT_TRUE(WaitUntil([] { return Find(OfClass<wxDialog>()) == nullptr; }, 10))
                    << "it stays open\n" << DescribeWindows();
            }
    }

    // The menus still answer (Help > About by keyboard opens and closes) and the tree still
    // shows every unit where a user sees it.
    void ExpectTheProgramStillAnswers() {
        ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_ABOUT));
        const Match about = ById(AboutDialog::kWindowId);
        ASSERT_TRUE(WaitUntil([about] { return Find(about) != nullptr; }, 10)) << "the menu took no command";
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([about] { return Find(about) == nullptr; }, 10));
        for (int node : kNodes)
            EXPECT_TRUE(OnUi([node] {
                TreeControl* tree = Frame()->GetTree();
                CDeviceNode* n = Frame()->Devices().FindNode(node);
                wxRect r;
                return tree && tree->IsShownOnScreen() && n &&
                       tree->GetBoundingRect(wxTreeItemId(n->GetTreeItem()), r, true) &&
                       wxRect(tree->GetClientSize()).Contains(r.GetTopLeft());
            })) << "node " << node << " is not shown in the tree";
        Picture("still-answers");
    }
};

// Device > Device Info by keys shows the unit's facts; Escape closes them as it closes a dialog.
TEST_F(Commands, TheDeviceInfosCloseWithEscape) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(9));
    const Match info = ById(InfoTransientPopup::kWindowId);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_DEVICE_INFO));
        ASSERT_TRUE(WaitUntil([info] { return Find(info) != nullptr; }, 10)) << "no device infos\n" << DescribeWindows();
        if (round == 1) Picture("device-infos");
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([info] { return Find(info) == nullptr; }, 10)) << "the device infos stay open";
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheProgramStillAnswers());
}

// The settings tool's OK rebuilds the bar whose click opened it: the program lives on.
TEST_F(Commands, EveryToolOpensAndClosesItsDialog) {
    for (const Command& c : kTools) ASSERT_NO_FATAL_FAILURE(OpenAndClose(c)) << c.name;
    ExpectTheProgramStillAnswers();
}

TEST_F(Commands, EveryMenuCommandOpensAndClosesItsDialog) {
    for (const Command& c : kMenus) ASSERT_NO_FATAL_FAILURE(OpenAndClose(c)) << c.name;
    ExpectTheProgramStillAnswers();
}

// The main window closed by the window manager (as its close box does) asks "Exit Zendal" with
// No chosen. Escape, and the question's own close box (Alt+F4 on it), answer No: the program
// runs on.
TEST_F(Commands, EscapeOrTheCloseBoxOnTheExitQuestionKeepsTheProgramRunning) {
    const Match yes = ByLabel("Yes");
    const auto asked = [yes] {
        wxWindow* y = Find(yes);
        auto* top = y ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(y)) : nullptr;
        return top && top->IsActive() && top->GetTitle() == "Exit Zendal";
    };
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the close box");
        ASSERT_TRUE(WaitUntil([] { return Frame() && Frame()->IsActive(); }, kPlaced)) << "the main window is not active";
        CloseByWindowManager(Frame());
        ASSERT_TRUE(WaitUntil(asked, kPlaced)) << "no question\n" << DescribeWindows();
        if (escape) Picture("exit-question");
        // A Yes ends the program, which then answers nothing more: the key goes without waiting
        // on the program's loop (as Key would), and the answer is read as the program takes it.
        ButtonsSeen* seen = OnUi([] { return new ButtonsSeen; });
        // How far the sending got (1: inside wx's simulator, with its yields and pauses; 2: sent),
        // to tell the rig's input from the program's loop when one of them stays away.
        auto sending = std::make_shared<std::atomic<int>>(0);
        wxTheApp->CallAfter([escape, sending] {
            *sending = 1;
            wxUIActionSimulator keys;
            if (escape) keys.Char(WXK_ESCAPE);
            else keys.Char(WXK_F4, wxMOD_ALT);
            *sending = 2;
        });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlaced);
        while (seen->Last() != wxID_YES && seen->Last() != wxID_NO && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (seen->Last() == wxID_YES) {
            WaitForProgramEnd(60);
            FAIL() << "the answer was Yes: the program ended";
        }
        // The sending ends a yield and a pause after the key was taken.
        while (sending->load() != 2 && std::chrono::steady_clock::now() < limit + std::chrono::duration<double>(kPlaced))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(sending->load(), 2) << (sending->load() == 0 ? "the program's loop did not run the key's sending"
                                                               : "the key's sending did not end (wx's input simulator)")
                                      << ", the answer seen " << seen->Last();
        EXPECT_EQ(seen->Last(), wxID_NO);
        OnUi([seen] {
            delete seen;
            return 0;
        });
        ASSERT_TRUE(WaitUntil([yes] { return Find(yes) == nullptr; }, kPlaced)) << "the question stays";
        EXPECT_TRUE(OnUi([] { return Frame() && !Frame()->IsBeingDeleted() && Frame()->IsShown(); }));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheProgramStillAnswers());
}

// What came before the menus once stopped answering in a long run: the edit dialog opened from a
// unit's window and closed, that unit's properties dialog by Devices > Modify Setup, the
// settings tool taken with OK. The menus answer afterwards.
TEST_F(Commands, MenusAnswerAfterTheEditAndPropertiesDialogs) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(1));
    const Match edit = [](wxWindow* w) { auto* d = dynamic_cast<wxDialog*>(w); return d && d->IsModal(); };
    ASSERT_TRUE(Click(Inside(ControlFrame(1), ById(LoudspeakerCtrlPanel::ID_EDIT))));
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) != nullptr; }, 20)) << "no edit dialog";
    Picture("edit");
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return Find(OfClass<wxDialog>()) == nullptr; }, 10)) << "the edit dialog stays open";
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_MODIFY_SETUP));
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) != nullptr; }, 20)) << "no properties dialog";
    Picture("properties");
    ASSERT_TRUE(Click(Inside(edit, ByLabel("Close"))));
    ASSERT_TRUE(WaitUntil([] { return Find(OfClass<wxDialog>()) == nullptr; }, 10)) << "the properties dialog stays open";
    ASSERT_TRUE(ClickTool(MainFrame::ID_TOOL_SETTINGS));
    const Match settings = ById(SettingsDialog::kWindowId);
    ASSERT_TRUE(WaitUntil([settings] { return Find(settings) != nullptr; }, 10));
    ASSERT_TRUE(Click(Inside(settings, ById(wxID_OK))));
    ASSERT_TRUE(WaitUntil([settings] { return Find(settings) == nullptr; }, 10));
    ExpectTheProgramStillAnswers();
}

}  // namespace
