// SPDX-License-Identifier: MIT
// What a keyboard user meets walking the program: an arrow stays in the block it is pressed in,
// Escape closes every dialog and tool window as its Close or Cancel would, Ctrl+F6 enters a frame
// on a control that switches nothing, Settings keeps a focus through the advanced mode's rescan,
// the focus mark reads on its ground in both themes, and a greyed list looks greyed.
#include <algorithm>
#include <cmath>
#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>
#include "app/access_dialogs.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "panels/blockpanel.h"
#include "panels/row_table.h"
#include "platform/native.h"
#include "tests/rig/grpctrl_rig.h"
#include "tests/rig/rig.h"
#include "tests/support/contrast.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxlist.h"

using namespace rig;

namespace {

const Match kEdit = OfClass<EditDialogBase>();
EditDialogBase* Edit() { return dynamic_cast<EditDialogBase*>(Find(kEdit)); }


// Where the keys go: GTK's focus in the active window (a native list's inner part included).
wxWindow* KeysGoTo() {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    wxWindow* owner = top ? native::FocusOwner(top) : nullptr;
    return owner ? owner : focus;
}

// The block a control belongs to: its panel of one kind of processing, or, outside any, the
// window that holds it.
wxWindow* BlockOf(wxWindow* w) {
    for (wxWindow* p = w; p && !p->IsTopLevel(); p = p->GetParent())
        if (dynamic_cast<BlockPanel*>(p)) return p;
    return w ? w->GetParent() : nullptr;
}

// Space or Return on it switches something on the unit.
bool Switches(const wxWindow* w) {
    return dynamic_cast<const zwxCheckButton*>(w) || dynamic_cast<const wxCheckBox*>(w) ||
           dynamic_cast<const wxToggleButton*>(w);
}

// ---------------------------------------------------------------- arrows

struct Unit {
    const char* type;
    const char* name;
};

class ArrowsStay : public Scenario, public ::testing::WithParamInterface<Unit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::string("4:") + GetParam().type + ",name=Stage"}, 4));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(4));
    }
};

// Every page of the edit dialog walked by Tab; at each stop, each arrow and its way back. A stop
// is a control that takes keys, never a panel that only shows, and an arrow leaves the focus in
// the block it was in (a list's, a field's or a fader's own arrows change its value, the way back
// undoes it).
TEST_P(ArrowsStay, NoArrowCarriesTheFocusIntoAnotherBlock) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Edit() && Edit()->IsModal(); }, 20)) << "no edit dialog";
    const std::vector<wxString> titles = TabTitles([] { return Edit()->GetNotebook(); });
    ASSERT_GT(titles.size(), 1u);
    const auto inPage = [] {
        wxAuiNotebook* book = Edit()->GetNotebook();
        const int shown = book->GetSelection();
        wxWindow* page = shown == wxNOT_FOUND ? nullptr : book->GetPage(size_t(shown));
        wxWindow* keys = KeysGoTo();
        return page && keys && page->IsDescendant(keys) ? keys : nullptr;
    };
    int stops = 0;
    for (size_t page = 0; page < titles.size(); ++page) {
        SCOPED_TRACE(titles[page].ToStdString());
        // The page turned with the keys on the tab row, from where Tab goes into the page.
        if (page == 0) Key(WXK_PAGEDOWN, wxMOD_CONTROL);
        Key(page == 0 ? WXK_PAGEUP : WXK_PAGEDOWN, wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([page] { return Edit()->GetNotebook()->GetSelection() == int(page); }, 10))
            << "Ctrl+PgDn did not turn to the page";
        std::vector<wxWindow*> seen;
        for (int step = 0; step < 60; ++step) {
            wxWindow* was = OnUi([] { return KeysGoTo(); });
            Key(WXK_TAB);
            wxWindow* at = nullptr;
            // A field drawn until used may hand the keys to its native field, where the next Tab
            // goes on.
            if (!WaitUntil([&] { at = KeysGoTo(); return at != was; }, 5)) continue;
            at = OnUi(inPage);
            if (!at || std::find(seen.begin(), seen.end(), at) != seen.end()) break;   // out of the page, or round
            seen.push_back(at);
            ++stops;
            const std::string where = OnUi([at] { return DescribeWindow(at); });
            EXPECT_FALSE(OnUi([at] {
                return dynamic_cast<wxPanel*>(at) && !at->HasFlag(wxWANTS_CHARS) && native::AccessNameOf(at).empty();
            })) << "Tab rests on a panel that only shows: " << where;
            wxWindow* block = OnUi([at] { return BlockOf(at); });
            for (const auto& [there, back] : {std::pair{WXK_RIGHT, WXK_LEFT}, std::pair{WXK_DOWN, WXK_UP}}) {
                for (int key : {there, back}) {
                    Key(key);
                    wxWindow* now = OnUi([] { return KeysGoTo(); });
                    const bool stays = OnUi([now, block, at] {
                        return now == at || (now && block && block->IsDescendant(now) && BlockOf(now) == block);
                    });
                    if (!stays) {
                        Picture("arrow-left-the-block");
                        ADD_FAILURE() << (key == WXK_RIGHT ? "Right" : key == WXK_LEFT ? "Left" : key == WXK_DOWN ? "Down" : "Up")
                                      << " on " << where << " moved the focus to " << OnUi([now] { return DescribeWindow(now); });
                        return;
                    }
                }
            }
        }
    }
    EXPECT_GT(stops, 10) << "Tab reached hardly a control";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Edit() == nullptr; }, 10));
}

INSTANTIATE_TEST_SUITE_P(Units, ArrowsStay, ::testing::Values(Unit{"65", "TQ530"}, Unit{"71", "WM62"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Escape

// The window the keys are in when it is not the main window: a dialog or tool window shown.
wxWindow* OpenWindow() {
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    return top && top != Frame() && top->IsShownOnScreen() && !top->IsBeingDeleted() ? top : nullptr;
}

bool Gone(wxWindow* w) {
    for (wxWindow* top : wxTopLevelWindows)
        if (top == w) return top->IsBeingDeleted() || !top->IsShown();
    return true;
}

class EscapeCloses : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:65,name=TQ530", "3:VORN-P01,name=Satellite"}, 3));
        ASSERT_TRUE(WaitUntil([] {
            CDeviceNode* n = Frame()->Devices().FindNode(1);
            return n && !n->GetDeviceName().empty();
        }, 30));
    }
    // The window the keys reach once `open` ran: Escape closes it.
    void Closes(const std::string& what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        wxWindow* before = OnUi([] { return wxGetTopLevelParent(wxWindow::FindFocus()); });
        ASSERT_NO_FATAL_FAILURE(open());
        wxWindow* shown = nullptr;
        ASSERT_TRUE(WaitUntil([&] { shown = OpenWindow(); return shown && shown != before; }, 20))
            << what << " did not open or took no focus\n" << DescribeWindows();
        std::string name = what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        Picture(name);
        Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([shown] { return Gone(shown); }, 10)) << "Escape left " << what << " open";
        if (!OnUi([shown] { return Gone(shown); })) {
            // Out of the way for the next one, as a user would.
            OnUi([shown] { return shown->Close(true); });
            WaitUntil([shown] { return Gone(shown); }, 10);
        }
    }
};

TEST_F(EscapeCloses, EveryDialogAndToolWindowOfTheMenus) {
    // The service engineer's menus too.
    OpenAdvancedMode(3);
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(3));
    const std::pair<const char*, int> commands[] = {
        {"Settings", MainFrame::ID_SETTINGS},
        {"Print", MainFrame::ID_PRINT},
        {"Device Info", MainFrame::ID_DEVICE_INFO},
        {"Manage Control Panels", MainFrame::ID_MANAGE_PANELS},
        {"Edit", MainFrame::ID_EDIT_PROPERTIES},
        {"Modify Setup", MainFrame::ID_MODIFY_SETUP},
        {"Group Settings", MainFrame::ID_GROUP_SETTINGS},
        {"Add Group Control", MainFrame::ID_ADD_GROUP_CONTROL},
        {"About", MainFrame::ID_ABOUT},
        {"Preset Tool", MainFrame::ID_PRESET_TOOL},
        {"Create Library", MainFrame::ID_CREATE_LIBRARY},
        {"Upload Library", MainFrame::ID_UPLOAD_LIBRARY},
    };
    for (const auto& [what, id] : commands) Closes(what, [id = id] { MenuCommandByKeys(id); });
    Closes("TQ Preset Creator", [] { MenuItemByKeys("Next R&&D", 1); });
}

// Once a dialog of the menus has gone, the keys are back where they were in the main window.
TEST_F(EscapeCloses, TheFocusComesBackToWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(3));
    ASSERT_TRUE(WaitUntil([] {
        wxWindow* f = wxWindow::FindFocus();
        return f && wxGetTopLevelParent(f) == Frame();
    }, 20)) << "the main window holds no focus";
    wxWindow* before = OnUi([] { return wxWindow::FindFocus(); });
    const std::pair<const char*, int> commands[] = {
        {"Settings", MainFrame::ID_SETTINGS},
        {"Device Info", MainFrame::ID_DEVICE_INFO},
        {"Manage Control Panels", MainFrame::ID_MANAGE_PANELS},
        {"Group Settings", MainFrame::ID_GROUP_SETTINGS},
    };
    for (const auto& [what, id] : commands) {
        ASSERT_NO_FATAL_FAILURE(Closes(what, [id = id] { MenuCommandByKeys(id); }));
        EXPECT_TRUE(WaitUntil([before] {
            return wxWindow::FindFocus() == before && gtk_window_is_active(GTK_WINDOW(Frame()->GetHandle()));
        }, 10))
            << "once " << what << " closed the focus is on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); })
            << ", not on " << OnUi([before] { return DescribeWindow(before); });
    }
}

// Inside a dialog: the preset bar's Store and Recall, and the firmware update of the setup page.
TEST_F(EscapeCloses, TheDialogsOpenedFromAnEditDialog) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(3));
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Edit() && Edit()->IsModal(); }, 20)) << "no edit dialog";
    // Shift+Tab reaches the bar first, from the tab row; Tab the page's controls.
    const auto tabTo = [](const Match& target, bool back) {
        for (int press = 0; press < 100; ++press) {
            if (OnUi([&target] { wxWindow* f = KeysGoTo(); return f && target(f); })) return true;
            wxWindow* was = OnUi([] { return KeysGoTo(); });
            Key(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            WaitUntil([was] { return KeysGoTo() != was; }, 5);
        }
        return false;
    };
    for (const auto& [what, label] : {std::pair{"Store", "Store"}, std::pair{"Recall", "Recall"}}) {
        const Match button = [label = label](wxWindow* w) {
            auto* b = dynamic_cast<zwxButton*>(w);
            return b && b->GetButtonLabel() == label && Edit() && Edit()->GetPresetBar()->IsDescendant(w);
        };
        ASSERT_TRUE(tabTo(button, true)) << "Shift+Tab did not reach " << what;
        Closes(what, [] { Key(WXK_SPACE); });
    }
    // The setup page's Update.
    ASSERT_NO_FATAL_FAILURE(TurnByKeysTo([] { return Edit()->GetNotebook(); }, "Setup"));
    const Match update = [](wxWindow* w) {
        auto* b = dynamic_cast<zwxButton*>(w);
        return b && b->GetButtonLabel() == "Update";
    };
    ASSERT_TRUE(tabTo(update, false)) << "Tab did not reach the firmware's Update\n" << DescribeWindows();
    Closes("Firmware Update", [] { Key(WXK_SPACE); });
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Edit() == nullptr; }, 10));
}

// ---------------------------------------------------------------- Ctrl+F6

class CtrlF6 : public Scenario {
protected:
    void SetUp() override {
        std::vector<std::string> devices;
        for (const auto& [node, type] : kUnits) devices.push_back(std::to_string(node) + ":" + type + ",name=Unit");
        ASSERT_NO_FATAL_FAILURE(StartDevices(devices, 5));
        for (const auto& [node, type] : kUnits) {
            ASSERT_TRUE(WaitUntil([node = node] {
                CDeviceNode* n = Frame()->Devices().FindNode(node);
                return n && !n->GetDeviceName().empty();
            }, 30)) << type;
            ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        }
        ASSERT_NO_FATAL_FAILURE(AddControllerAndOpenItsFrame());
    }
    // Node and type of a unit of each family: processor, amplifier, two loudspeakers.
    static constexpr std::pair<int, const char*> kUnits[] = {{1, "65"}, {2, "71"}, {3, "VORN-P03"}, {4, "VORN-P04"}, {5, "33"}};
};

// The frame the keys are in; null outside every frame.
wxWindow* FrameInFocus() {
    wxWindow* f = wxWindow::FindFocus();
    for (wxWindow* w = f; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<DeviceChildFrame*>(w)) return w;
    return nullptr;
}

// Twice round every frame: each entered on a control that switches nothing, even after the keys
// were left on its MUTE.
TEST_F(CtrlF6, EntersEveryFamilysFrameOnAControlThatSwitchesNothing) {
    const size_t frames = std::size(kUnits) + 1;
    std::vector<wxWindow*> entered;
    for (size_t round = 0; round < 2 * frames; ++round) {
        wxWindow* before = OnUi(FrameInFocus);
        Key(WXK_F6, wxMOD_CONTROL);
        wxWindow* frame = nullptr;
        ASSERT_TRUE(WaitUntil([&] { frame = FrameInFocus(); return frame && frame != before; }, 10))
            << "Ctrl+F6 reached no other frame; the keys are on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
        const std::string title = OnUi([frame] { return std::string(frame->GetLabel().utf8_str()); });
        SCOPED_TRACE(title);
        const std::string on = OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
        Picture("ctrl-f6-" + std::to_string(round));
        EXPECT_FALSE(OnUi([] { return Switches(wxWindow::FindFocus()); })) << "Ctrl+F6 landed on a switch: " << on;
        entered.push_back(frame);
        // The keys left on a switch of the frame for the next round, as by Tab.
        if (round < frames) {
            for (int press = 0; press < 30 && !OnUi([] { return Switches(wxWindow::FindFocus()); }); ++press) {
                wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
                Key(WXK_TAB);
                WaitUntil([was] { return wxWindow::FindFocus() != was; }, 5);
                if (OnUi(FrameInFocus) != frame) break;
            }
            if (OnUi(FrameInFocus) != frame) {
                Key(WXK_F6, wxMOD_CONTROL | wxMOD_SHIFT);   // Tab went out of it: back in
                WaitUntil([frame] { return FrameInFocus() == frame; }, 10);
            }
        }
    }
    std::vector<wxWindow*> distinct(entered);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), frames) << "Ctrl+F6 did not reach every frame";
}

// ---------------------------------------------------------------- Settings after the rescan

class SettingsFocus : public Scenario {
protected:
    void SetUp() override {
        if (ZENDAL_RIG_ADVANCED_LEVEL < 2 || CodeOfLevel(ZENDAL_RIG_ADVANCED_LEVEL).empty())
            GTEST_SKIP() << "built without a codes file and an advanced level of 2 or more";
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main"}, 1));
    }
};

TEST_F(SettingsFocus, SettingsHoldsTheFocusAfterTheAdvancedModesRescan) {
    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    const Match box = Inside(SettingsWindow(), ById(SettingsDialog::ID_ADVANCED));
    // Ctrl+PgDn turns the notebook's pages until the box shows.
    for (int turn = 0; turn < 8 && !Shown(box); ++turn) {
        ASSERT_TRUE(WaitUntil([] { wxWindow* f = wxWindow::FindFocus(); return f && wxGetTopLevelParent(f) == Find(SettingsWindow()); }, 10));
        Key(WXK_PAGEDOWN, wxMOD_CONTROL);
        WaitUntil([box] { return Find(box) && Find(box)->IsShownOnScreen(); }, 2);
    }
    ASSERT_TRUE(Shown(box)) << "no page shows the advanced box";
    for (int press = 0; press < 30 && !OnUi([box] { return wxWindow::FindFocus() == Find(box); }); ++press) {
        wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
        Key(WXK_TAB);
        WaitUntil([was] { return wxWindow::FindFocus() != was; }, 5);
    }
    ASSERT_TRUE(TakesFocus(box));
    Key(WXK_SPACE);
    const Match field = Inside(OfClass<AdvancedModePassword>(), ById(AdvancedModePassword::ID_FIELD));
    ASSERT_TRUE(TakesFocus(field)) << "no code asked\n" << DescribeWindows();
    Type(wxString::FromUTF8(CodeOfLevel(ZENDAL_RIG_ADVANCED_LEVEL)));
    Key(WXK_RETURN);
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question\n" << DescribeWindows();
    for (int press = 0; press < 6 && !OnUi([yes] { return wxWindow::FindFocus() == Find(yes); }); ++press) Key(WXK_TAB);
    ASSERT_TRUE(TakesFocus(yes));
    Key(WXK_SPACE);
    ASSERT_TRUE(WaitUntil([] { return Frame()->State().options->advanced == 1; }, 10)) << "the mode stays off";
    ASSERT_TRUE(WaitUntil([] { return Frame()->IsOnline() && !Frame()->IsProgressOpen(); }, 60)) << "the scan does not end";
    EXPECT_TRUE(WaitUntil([] {
        wxWindow* f = wxWindow::FindFocus();
        return f && f->IsShownOnScreen() && wxGetTopLevelParent(f) == Find(SettingsWindow());
    }, kPlaced)) << "Settings holds no focus; it is on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
    Picture("after-rescan");
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
}

// ---------------------------------------------------------------- the focus mark

// The strongest contrast of the focus mark on `w` against what shows there without it: the
// pixels the focus changes, each against itself unfocused. The focus goes on by Tab and comes
// back by Shift+Tab.
double MarkContrast(wxWindow* w) {
    const wxRect area = OnUi([w] { return w->GetScreenRect(); });
    const wxImage with = Screen(area);
    Key(WXK_TAB);
    EXPECT_TRUE(WaitUntil([w] { return wxWindow::FindFocus() != w; }, 5));
    const wxImage without = Screen(area);
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([w] { return wxWindow::FindFocus() == w; }, 5));
    double most = 1;
    for (int y = 0; y < with.GetHeight() && y < without.GetHeight(); ++y)
        for (int x = 0; x < with.GetWidth() && x < without.GetWidth(); ++x)
            if (Differ(with, wxPoint(x, y), without, wxPoint(x, y)))
{
                const double a = RelativeLuminance(with.GetRed(x, y), with.GetGreen(x, y), with.GetBlue(x, y));
                const double b = RelativeLuminance(without.GetRed(x, y), without.GetGreen(x, y), without.GetBlue(x, y));
                most = std::max(most, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            }
    return most;
}

class FocusMark : public ThemeScenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"2:71,name=Amp"}, 2));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(2));
    }
};

// A fader and a MUTE of the edit dialog, reached by Tab, in the light theme and the dark one.
TEST_F(FocusMark, ReadsOnFadersAndMuteButtonsInBothThemes) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Edit() && Edit()->IsModal(); }, 20)) << "no edit dialog";
    const Match fader = [](wxWindow* w) { return dynamic_cast<zwxFader*>(w) != nullptr; };
    const Match mute = [](wxWindow* w) {
        auto* b = dynamic_cast<zwxCheckButton*>(w);
        return b && b->GetButtonLabel() == "MUTE" && Edit() && !Edit()->GetPresetBar()->IsDescendant(w);
    };
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark) ToDark();
        for (const auto& [what, match] : {std::pair{"fader", fader}, std::pair{"MUTE", mute}}) {
            SCOPED_TRACE(what);
            // Tab through the pages from the tab row until the focus is on one.
            wxWindow* found = nullptr;
            for (int turn = 0; turn < 12 && !found; ++turn) {
                for (int press = 0; press < 60 && !found; ++press) {
                    wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
                    if (was && OnUi([&match = match, was] { return match(was); })) found = was;
                    else {
                        Key(WXK_TAB);
                        WaitUntil([was] { return wxWindow::FindFocus() != was; }, 5);
                        if (OnUi([] { wxWindow* f = wxWindow::FindFocus(); return f && Edit()->GetPresetBar()->IsDescendant(f); }))
                            break;
                    }
                }
                if (!found) Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            }
            ASSERT_TRUE(found) << "Tab reached no " << what;
            Picture(std::string(what) + (dark ? "-dark" : "-light"));
            EXPECT_GE(MarkContrast(found), kControlContrast) << "the focus mark on " << OnUi([found] { return DescribeWindow(found); });
        }
    }
    LightAgain();
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Edit() == nullptr; }, 10));
}

// ---------------------------------------------------------------- greyed lists

class GreyedLists : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"4:VORN-P04,name=Sub"}, 4));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(4));
    }
};

// How a Type column reads on the screen: the pixels of a list that takes the keys (its paper,
// and its ink in the text).
struct ListLook {
    int paper = 0, ink = 0;
};
ListLook LookOf(const wxImage& img) {
    ListLook look;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) {
            const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
            if (std::abs(r - 211) <= 3 && std::abs(g - 240) <= 3 && std::abs(b - 254) <= 3) ++look.paper;
            if (r < 40 && g < 40 && b > 100 && b < 180) ++look.ink;
        }
    return look;
}

// The shown drawn list read by `named`; null when none shows. Main thread only.
wxWindow* ListNamed(const wxString& named) {
    wxWindow* list = nullptr;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (!list && dynamic_cast<zwxList*>(w) && w->IsShownOnScreen() && native::AccessNameOf(w) == named) list = w;
        for (wxWindow* c : w->GetChildren()) walk(c);
    };
    if (Edit()) walk(Edit());
    return list;
}

// The Type column of the band table the list `named` stands in: from the list down to the
// table's end, over every band's row (the drawn ones too). Main thread only.
wxRect TypeColumn(const wxString& named) {
    wxWindow* list = ListNamed(named);
    if (!list) return wxRect();
    wxWindow* table = list;
    while (table && !dynamic_cast<RowTable*>(table)) table = table->GetParent();
    const wxRect r = list->GetScreenRect();
    const int bottom = table ? table->GetScreenRect().GetBottom() : r.GetBottom();
    return wxRect(r.x, r.y, r.width, bottom - r.y + 1);
}

// The subwoofer's EQ: the Type lists it does not let change are greyed (Tab skips them) and
// show neither the paper nor the ink of a list that takes the keys, as the DEQ's, which does.
TEST_F(GreyedLists, TheSubwoofersGreyedEqTypeListsLookGreyed) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Edit() && Edit()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_NO_FATAL_FAILURE(TurnByKeysTo([] { return Edit()->GetNotebook(); }, "PEQ"));
    ASSERT_TRUE(WaitUntil([] { return !TypeColumn("EQ 1 Type").IsEmpty(); }, 10)) << DescribeWindows();
    EXPECT_FALSE(OnUi([] {
        bool enabled = false;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            if (dynamic_cast<zwxList*>(w) && native::AccessNameOf(w).EndsWith("Type") && w->IsEnabled()) enabled = true;
            for (wxWindow* c : w->GetChildren()) walk(c);
        };
        walk(Edit()->GetNotebook()->GetPage(size_t(Edit()->GetNotebook()->GetSelection())));
        return enabled;
    })) << "a Type list of the subwoofer's EQ takes changes";
    Picture("peq");
    const ListLook greyed = LookOf(Screen(OnUi([] { return TypeColumn("EQ 1 Type"); })));
    EXPECT_EQ(greyed.paper, 0) << "the greyed Type lists show the paper of a list that takes the keys";
    EXPECT_EQ(greyed.ink, 0) << "the greyed Type lists show the ink of a list that takes the keys";

    ASSERT_NO_FATAL_FAILURE(TurnByKeysTo([] { return Edit()->GetNotebook(); }, "DEQ"));
    ASSERT_TRUE(WaitUntil([] { return ListNamed("DEQ 1 Type") != nullptr; }, 10)) << DescribeWindows();
    Picture("deq");
    const ListLook taking = LookOf(Screen(OnUi([] { return ListNamed("DEQ 1 Type")->GetScreenRect(); })));
    EXPECT_GT(taking.paper, 0) << "the list that takes the keys shows no paper: the look above tells nothing";
    EXPECT_GT(taking.ink, 0) << "the list that takes the keys shows no ink: the look above tells nothing";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Edit() == nullptr; }, 10));
}

}  // namespace
