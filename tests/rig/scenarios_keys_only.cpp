// SPDX-License-Identifier: MIT
// A show set up with keys alone: the tree opens a frame of each family, Ctrl+F6 goes from frame to
// frame, Tab reaches each frame's MUTE and Edit and Space works them, the edit dialog takes the
// focus where it shows; then Settings and back. A preset stored and recalled, a group renamed, the
// desktop saved and loaded again, the preview shown and closed, and File > Exit, by keys too. At
// every step the focus is on a control that shows it, its mark drawn, and a picture is saved.
// (The edit dialogs' every page by keys: KeyboardEdit.)
#include <algorithm>
#include <chrono>
#include <thread>
#include <csignal>
#include <fstream>
#include <iterator>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "app/desktop_area.h"
#include "app/desktop_file.h"
#include "app/device_tree.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/settings.h"
#include "app/zendalapp.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "presets/group_dialogs.h"
#include "presets/preset_panel.h"
#include "report/report_run.h"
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
    // The step's picture, once the focus shows and its mark is drawn.
    void Step(const std::string& name) {
        EXPECT_TRUE(WaitUntil(FocusShows, kPlaced)) << name << ": the focus shows nowhere; it is on " << FocusName();
        EXPECT_TRUE(MarkDrawn()) << name << ": the focus on " << FocusName() << " is not marked";
        Picture(name);
    }
    // Whether the focused control looks otherwise than once the focus has left it: Tab takes the
    // focus on, Shift+Tab brings it back (a walk that changes no value). GTK draws its own
    // widgets in turns of its own, unseen by wx: each look is awaited as a change from the one
    // before, then taken once it has settled.
    bool MarkDrawn() {
        wxWindow* held = OnUi([] { return wxWindow::FindFocus(); });
        const wxRect area = OnUi([held] { return held ? held->GetScreenRect() : wxRect(); });
        if (!held || area.IsEmpty()) return false;
        const auto same = [](const wxImage& a, const wxImage& b) {
            for (int y = 0; y < a.GetHeight(); ++y)
                for (int x = 0; x < a.GetWidth(); ++x)
                    if (Differ(a, wxPoint(x, y), b, wxPoint(x, y))) return false;
            return true;
        };
        // The area once two looks in a row agree.
        const auto settled = [&] {
            wxImage look = Screen(area);
            for (int n = 0; n < 40; ++n) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                wxImage next = Screen(area);
                if (same(next, look)) break;
                look = next;
            }
            return look;
        };
        // Whether the area comes to look otherwise than `was` within `seconds`.
        const auto changesFrom = [&](const wxImage& was, double seconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            do {
                if (!same(Screen(area), was)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } while (std::chrono::steady_clock::now() < end);
            return false;
        };
        // In a window of the desktop Tab may lead into the next one, which comes on top: the
        // order Ctrl+F6 follows would change. There the tree holds the focus meanwhile.
        const bool inFrame = OnUi([held] {
            for (wxWindow* w = held; w; w = w->GetParent())
                if (dynamic_cast<DesktopChild*>(w)) return true;
            return false;
        });
        const wxImage with = settled();
        if (inFrame)
            OnUi([] { return Frame()->GetTree()->SetFocus(), 0; });
        else
            Key(WXK_TAB);
        // Left for another window, not for none on the way.
        if (!WaitUntil([held] { wxWindow* f = wxWindow::FindFocus(); return f && f != held; }, 10)) {
            // The window's only stop (the tree with no frame open): GTK says whether it draws
            // the mark.
            return OnUi([held] {
                GtkWidget* top = wxGetTopLevelParent(held)->GetHandle();
                GtkWidget* f = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
                return wxWindow::FindFocus() == held && f && gtk_widget_has_visible_focus(f);
            });
        }
        // The look without the mark once the mark has gone; a look taken before GTK drew the
        // mark at all stays as it is.
        changesFrom(with, 5);
        const wxImage without = settled();
        if (inFrame)
            OnUi([held] { return held->SetFocus(), 0; });
        else
            Key(WXK_TAB, wxMOD_SHIFT);
        if (!WaitUntil([held] { return wxWindow::FindFocus() == held; }, kPlaced)) {
            ADD_FAILURE() << "Shift+Tab did not bring the focus back; it is on " << FocusName();
            return false;
        }
        return changesFrom(without, kPlaced);
    }
    // Tab (Shift+Tab: `back`) until a window that `target` matches holds the focus.
    bool TabUntil(const Match& target, bool back = false) {
        for (int press = 0; press < 40; ++press) {
            wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
            if (was && OnUi([&target, was] { return target(was); })) return true;
            Key(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            WaitUntil([was] { return wxWindow::FindFocus() != was; }, kPlaced);
        }
        ADD_FAILURE() << "Tab did not reach it; the focus is on " << FocusName();
        return false;
    }
    // The tree's row of `u` reached by Down, Return opening its frame.
    void OpenByKeys(const Unit& u) {
        const auto onRow = [node = u.node] {
            TreeControl* tree = Frame()->GetTree();
            CDeviceNode* n = Frame()->Devices().FindNode(node);
            return tree->GetSelection() == wxTreeItemId(n->GetTreeItem()) && wxWindow::FindFocus() == tree;
        };
        for (int press = 0; press < 10 && !OnUi(onRow); ++press) {
            const void* was = OnUi([] { return Frame()->GetTree()->GetSelection().GetID(); });
            Key(WXK_DOWN);
            ASSERT_TRUE(WaitUntil([was] { return Frame()->GetTree()->GetSelection().GetID() != was; }, kPlaced))
                << "Down moved no row; the focus is on " << FocusName();
        }
        ASSERT_TRUE(OnUi(onRow)) << "Down never reached the unit's row";
        Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([node = u.node] { wxWindow* w = ControlFrameOf(node); return w && w->IsShownOnScreen(); }, 20))
            << "Return opened no frame";
    }
    // Menu command `id` by keys opens GTK's file chooser; the file's name typed over what
    // it offers, Return. The chooser is GTK's own: its focus is looked at there.
    void ChooseFile(int id, const wxString& path, const std::string& name) {
        const Match chooser = OfClass<wxFileDialog>();
        ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(id));
        ASSERT_TRUE(WaitUntil([chooser] { return Find(chooser) != nullptr; }, kPlaced)) << "no file chooser\n" << DescribeWindows();
        const auto focusShows = [chooser] {
            wxWindow* d = Find(chooser);
            GtkWidget* f = d && GTK_IS_WINDOW(d->GetHandle()) ? gtk_window_get_focus(GTK_WINDOW(d->GetHandle())) : nullptr;
            return f && gtk_widget_get_mapped(f) && gtk_widget_has_visible_focus(f);
        };
        EXPECT_TRUE(WaitUntil(focusShows, kPlaced)) << name << ": the chooser's focus is not shown";
        Picture(name + "-chooser");
        Key('A', wxMOD_CONTROL);
        Type(wxFileName(path).GetFullName());
        // What was typed is in the field that has the focus.
        EXPECT_TRUE(WaitUntil([chooser, path] {
            wxWindow* d = Find(chooser);
            GtkWidget* f = d ? gtk_window_get_focus(GTK_WINDOW(d->GetHandle())) : nullptr;
            return f && GTK_IS_ENTRY(f) && wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(f))) == wxFileName(path).GetFullName();
        }, kPlaced)) << name << ": the typed name is not in the focused field";
        EXPECT_TRUE(WaitUntil(focusShows, kPlaced)) << name << ": the chooser's focus is not shown";
        Picture(name + "-typed");
        Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([chooser] { return Find(chooser) == nullptr; }, kPlaced)) << "the chooser stays open";
    }
    // Yes of the question a command asks, by Tab and Space.
    void AnswerYes() {
        const Match yes = ByLabel("Yes");
        ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, kPlaced)) << "no question\n" << DescribeWindows();
        ASSERT_TRUE(TabUntil(yes));
        Step("yes");
        Key(WXK_SPACE);
        ASSERT_TRUE(WaitUntil([yes] { return Find(yes) == nullptr; }, kPlaced)) << "the question stays";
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
                WaitUntil([node, was] { return FocusIn(node) != was; }, kPlaced);
            }
            if (OnUi([node] { return FocusIn(node); })) return false;
            // Out of the frame: one step back in.
            Key(WXK_TAB, back ? wxMOD_NONE : wxMOD_SHIFT);
            if (!WaitUntil([node] { return FocusIn(node) != nullptr; }, kPlaced)) return false;
        }
        return false;
    }
};

TEST_F(KeysOnly, FramesOfEachFamilyTheirMuteAndEditAndSettings) {
    // The tree has the focus once the scan is over; Down walks its rows, Return opens a frame.
    ASSERT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == Frame()->GetTree(); }, kPlaced)) << FocusName();
    Step("tree");
    for (const Unit& u : kUnits) {
        SCOPED_TRACE(u.name);
        ASSERT_NO_FATAL_FAILURE(OpenByKeys(u));
        Step(std::string("frame-") + u.name);
        // Back to the tree for the next row: Shift+Tab from the frame's first control.
        if (&u != &kUnits[3]) {
            for (int press = 0; press < 40 && !OnUi([] { return wxWindow::FindFocus() == Frame()->GetTree(); }); ++press) {
                const wxWindow* was = OnUi([] { return wxWindow::FindFocus(); });
                Key(WXK_TAB, wxMOD_SHIFT);
                WaitUntil([was] { return wxWindow::FindFocus() != was; }, kPlaced);
            }
            ASSERT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == Frame()->GetTree(); }, kPlaced))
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
        }, kPlaced)) << "Ctrl+F6 reached no other frame; the focus is on " << FocusName();
        SCOPED_TRACE(node);
        const std::string name = kUnits[node - 1].name;
        ASSERT_EQ(std::count(visited.begin(), visited.end(), node), 0) << "Ctrl+F6 came back to " << name << " before every frame";
        visited.push_back(node);
        Step("ctrl-f6-" + name);
        ASSERT_TRUE(TabToButton(node, "MUTE")) << "Tab did not reach a MUTE of " << name;
        Step("mute-" + name);
        sim->Watch();
        Key(WXK_SPACE);
        EXPECT_GE(sim->WaitWrite(kPlaced).page, 0) << "Space on MUTE wrote nothing to " << name;
        ASSERT_TRUE(TabToButton(node, "Edit", true)) << "Tab did not reach Edit of " << name;
        Key(WXK_SPACE);
        ASSERT_TRUE(WaitUntil([] { return Find(OfClass<EditDialogBase>()) != nullptr; }, 20)) << "Space on Edit opened nothing";
        // Tab once the dialog holds the focus, else it would go on in the frame left behind.
        ASSERT_TRUE(TakesFocus(OfClass<EditDialogBase>()));
        wxWindow* shown = OnUi([] { return wxWindow::FindFocus(); });
        Key(WXK_TAB);
        ASSERT_TRUE(WaitUntil([shown] { return wxWindow::FindFocus() != shown; }, kPlaced))
            << "Tab moved no focus in the edit dialog; it is on " << FocusName();
        Step("edit-" + name);
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([] { return Find(OfClass<EditDialogBase>()) == nullptr; }, kPlaced)) << "the edit dialog stays open";
        // The main window active again gives the focus back to the frame's Edit.
        EXPECT_TRUE(WaitUntil([node] { return FocusIn(node) != nullptr; }, kPlaced))
            << "the focus did not come back to the frame; it is on " << FocusName();
        Step("edit-closed-" + name);
    }
    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    Step("settings");
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
    Step("settings-closed");
}

const Match kEdit = OfClass<EditDialogBase>();

// The WM6.2's preset stored into a user location under a typed name and recalled from its row; a
// group renamed in Group Settings; the desktop saved, the frame closed and the desktop loaded
// again; the preview of the unit shown and closed; File > Exit. Keys alone; each result checked
// where it lands: on the unit, in the settings, in the file, on the screen, in the program's end.
TEST_F(KeysOnly, APresetAGroupTheDesktopThePreviewAndExit) {
    constexpr int kAmp = 2;   // the WM6.2
    ASSERT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == Frame()->GetTree(); }, kPlaced)) << FocusName();
    ASSERT_NO_FATAL_FAILURE(OpenByKeys(kUnits[kAmp - 1]));
    Step("frame");
    const CVscpInfo mute =
        OnUi([] { return kabcore::AmplifierData(*Frame()->Devices().FindNode(kAmp))->outputs[0].level.mute.vscp; });
    const auto setMute = [&](int on) {
        sim->Ask("set " + std::to_string(kAmp) + " " + std::to_string(mute.page) + " " + std::to_string(mute.reg) +
                     " " + std::to_string(on),
                 "");
        ASSERT_TRUE(WaitUntil([&] { return sim->Get(kAmp, mute.page, mute.reg) == on; }, kPlaced));
    };

    // Store: the edit dialog's preset bar reached by Tab; a user location chosen by keys, a name
    // typed, Store and Yes.
    ASSERT_NO_FATAL_FAILURE(setMute(1));
    ASSERT_TRUE(TabToButton(kAmp, "Edit", true));
    Key(WXK_SPACE);
    ASSERT_TRUE(WaitUntil([] { return Find(kEdit) != nullptr; }, 20)) << "Space on Edit opened nothing";
    ASSERT_TRUE(TakesFocus(kEdit));
    ASSERT_TRUE(TabUntil(Inside(kEdit, ById(PresetPanel::ID_STORE)), true));
    Step("bar-store");
    Key(WXK_SPACE);
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr; }, kPlaced)) << "no Store dialog";
    ASSERT_TRUE(TakesFocus(store));
    Step("store");
    const Match storeList = Inside(store, ById(StorePresetDialog::ID_LIST));
    ASSERT_TRUE(TabUntil(storeList));
    Key(WXK_HOME);
    for (int i = 0; i < 4; ++i) Key(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([storeList] { return static_cast<wxListBox*>(Find(storeList))->GetSelection() == 4; }, kPlaced))
        << "the list took no keys";
    Step("store-location");
    const Match name = Inside(store, ById(StorePresetDialog::ID_NAME));
    ASSERT_TRUE(TabUntil(name));
    Key('A', wxMOD_CONTROL);
    Type("KEYS");
    ASSERT_TRUE(WaitUntil([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue() == "KEYS"; }, kPlaced));
    EXPECT_EQ(OnUi([storeList] { return static_cast<wxListBox*>(Find(storeList))->GetSelection(); }), 4)
        << "typing the name moved the location";
    Step("store-named");
    ASSERT_TRUE(TabUntil(Inside(store, ById(StorePresetDialog::ID_STORE))));
    Step("store-button");
    sim->Watch();
    Key(WXK_SPACE);
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_NE(sim->WaitReport("node 2: store into location 4", kPlaced), "") << sim->Transcript();
    EXPECT_NE(sim->Ask("names 2", "4 \"KEYS        \"", kPlaced), "") << sim->Transcript();
    EXPECT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, kPlaced)) << "Store stays open";

    // Recall: the unit unmuted meanwhile; the stored row, Recall and Yes: muted again.
    ASSERT_NO_FATAL_FAILURE(setMute(0));
    ASSERT_TRUE(TakesFocus(kEdit)) << "the edit dialog did not take the focus back";
    // From Store, where the focus came back.
    ASSERT_TRUE(TabUntil(Inside(kEdit, ById(PresetPanel::ID_RECALL))));
    Step("bar-recall");
    Key(WXK_SPACE);
    const Match recall = OfClass<RecallPresetDialog>();
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, kPlaced)) << "no Recall dialog";
    ASSERT_TRUE(TakesFocus(recall));
    Step("recall");
    const Match recallList = Inside(recall, ById(RecallPresetDialog::ID_LIST));
    ASSERT_TRUE(TabUntil(recallList));
    Key(WXK_HOME);
    for (int i = 0; i < 4; ++i) Key(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([recallList] { return static_cast<wxListBox*>(Find(recallList))->GetSelection() == 4; }, kPlaced))
        << "the list took no keys";
    Step("recall-row");
    ASSERT_TRUE(TabUntil(Inside(recall, ById(RecallPresetDialog::ID_RECALL))));
    Step("recall-button");
    sim->Watch();
    Key(WXK_SPACE);
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_NE(sim->WaitReport("node 2: recall 4", kPlaced), "") << sim->Transcript();
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(kAmp, mute.page, mute.reg) == 1; }, kPlaced)) << "the recall left MUTE off";
    EXPECT_TRUE(WaitUntil([recall] { return Find(recall) == nullptr; }, kPlaced)) << "Recall stays open";
    ASSERT_TRUE(TakesFocus(kEdit)) << "the edit dialog did not take the focus back";
    Step("recalled");
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return Find(kEdit) == nullptr; }, kPlaced)) << "the edit dialog stays open";
    ASSERT_TRUE(WaitUntil([] { return FocusIn(kAmp) != nullptr; }, kPlaced)) << FocusName();
    Step("edit-closed");

    // Group Settings: group 2 renamed by Rename Group, then OK.
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_GROUP_SETTINGS));
    const Match groups = ById(GroupDialog::ID_DIALOG);
    ASSERT_TRUE(WaitUntil([groups] { return Find(groups) != nullptr; }, kPlaced)) << "no Group Settings";
    ASSERT_TRUE(TakesFocus(groups));
    Step("groups");
    const Match groupList = Inside(groups, ById(GroupDialog::ID_LIST));
    ASSERT_TRUE(TabUntil(groupList));
    Key(WXK_HOME);
    Key(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([groupList] {
        wxArrayInt rows;
        return static_cast<wxListBox*>(Find(groupList))->GetSelections(rows) == 1 && rows[0] == 1;
    }, kPlaced)) << "the list took no keys";
    Step("groups-row");
    ASSERT_TRUE(TabUntil(Inside(groups, ById(GroupDialog::ID_RENAME))));
    Step("groups-rename");
    Key(WXK_SPACE);
    const Match newName = ById(GroupNewName::ID_DIALOG);
    ASSERT_TRUE(WaitUntil([newName] { return Find(newName) != nullptr; }, kPlaced)) << "no Group New Name";
    // Until the dialog holds the keys they would go to Group Settings below it.
    ASSERT_TRUE(TakesFocus(newName));
    Step("group-new-name");
    Key('A', wxMOD_CONTROL);
    Type("KEYSTAGE");
    Step("group-named");
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([newName] { return Find(newName) == nullptr; }, kPlaced)) << "Group New Name stays open";
    EXPECT_TRUE(WaitUntil([groupList] {
        wxWindow* list = Find(groupList);
        return list && static_cast<wxListBox*>(list)->GetString(1) == "Group 2: KEYSTAGE";
    }, kPlaced)) << "the list does not show the new name";
    ASSERT_TRUE(TakesFocus(groups));
    Step("groups-renamed");
    ASSERT_TRUE(TabUntil(Inside(groups, ById(wxID_OK))));
    Step("groups-ok");
    Key(WXK_SPACE);
    ASSERT_TRUE(WaitUntil([groups] { return Find(groups) == nullptr; }, kPlaced)) << "Group Settings stays open";
    EXPECT_EQ(OnUi([] { return Frame()->State().settings->groups.GetName(2); }), "KEYSTAGE");
    ASSERT_TRUE(WaitUntil([] { return FocusIn(kAmp) != nullptr; }, kPlaced)) << FocusName();
    Step("groups-closed");

    // Save Desktop: a name typed into the chooser; the frame's place is in the file.
    const wxString path = wxFileName(OnUi([] { return Frame()->FileDialogFolder(); }), "keys.dkt").GetFullPath();
    ASSERT_FALSE(wxFileExists(path));
    const wxPoint place = OnUi([] { return ControlFrameOf(kAmp)->GetPosition(); });
    ASSERT_NO_FATAL_FAILURE(ChooseFile(MainFrame::ID_SAVE_DESKTOP, path, "save"));
    ASSERT_TRUE(WaitUntil([path] { return wxFileExists(path) && wxFileName::GetSize(path) > 0; }, kPlaced)) << "nothing saved";
    {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        zdesktop::Desktop saved;
        ASSERT_TRUE(zdesktop::Parse(bytes, saved));
        const auto it = std::find_if(saved.devices.begin(), saved.devices.end(),
                                     [](const zdesktop::NodeRecord& r) { return r.id == kAmp; });
        ASSERT_NE(it, saved.devices.end()) << "the unit is not in the desktop file";
        EXPECT_TRUE(it->frameWasOpen);
    }
    ASSERT_TRUE(WaitUntil([] { return FocusIn(kAmp) != nullptr; }, kPlaced)) << FocusName();
    Step("saved");
    // The frame closed by Device > Close Control Panel, the desktop loaded: the frame is back
    // where it was.
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_CLOSE_PANEL));
    ASSERT_TRUE(WaitUntil([] { return ControlFrameOf(kAmp) == nullptr; }, kPlaced)) << "the frame stays open";
    Step("frame-closed");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(MainFrame::ID_LOAD_DESKTOP, path, "load"));
    ASSERT_TRUE(WaitUntil([] { wxWindow* w = ControlFrameOf(kAmp); return w && w->IsShownOnScreen(); }, 20))
        << "the desktop opened no frame";
    EXPECT_EQ(OnUi([] { return ControlFrameOf(kAmp)->GetPosition(); }), place);
    Step("loaded");

    // Preview: the unit chosen in the print dialog, OK; the preview's focus, Escape; the focus
    // back where it was (in the tree, where Load Desktop left it).
    wxWindow* before = OnUi([] { return wxWindow::FindFocus(); });
    const void* row = OnUi([] { return Frame()->GetTree()->GetSelection().GetID(); });
    ASSERT_EQ(row, OnUi([] { return Frame()->Devices().FindNode(kAmp)->GetTreeItem(); }));
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_PREVIEW));
    const Match print = OfClass<DevicePrintDialog>();
    ASSERT_TRUE(WaitUntil([print] { return Find(print) != nullptr; }, kPlaced)) << "no print dialog";
    Step("print");
    const Match devices = Inside(print, ById(DevicePrintDialog::ID_DEVICES));
    ASSERT_TRUE(TabUntil(devices));
    Key(WXK_HOME);
    ASSERT_TRUE(WaitUntil([devices] { return static_cast<wxListBox*>(Find(devices))->GetSelection() == 0; }, kPlaced))
        << "the device list took no keys";
    Step("print-device");
    ASSERT_TRUE(TabUntil(Inside(print, ById(wxID_OK))));
    Step("print-ok");
    Key(WXK_SPACE);
    const Match preview = [](wxWindow* w) { return dynamic_cast<ReportPreviewFrame*>(w) && !w->IsBeingDeleted(); };
    ASSERT_TRUE(WaitUntil([preview] { return Find(preview) != nullptr; }, 30)) << "no preview\n" << DescribeWindows();
    ASSERT_TRUE(TakesFocus(preview));
    Step("preview");
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([preview] { return Find(preview) == nullptr; }, 20)) << "Escape left the preview open";
    EXPECT_TRUE(WaitUntil([before] { return wxWindow::FindFocus() == before; }, kPlaced))
        << "the focus did not come back; it is on " << FocusName();
    // On the row it left.
    EXPECT_TRUE(WaitUntil([row] { return Frame()->GetTree()->GetSelection().GetID() == row; }, kPlaced))
        << "the tree came back on another row";
    Step("preview-closed");

    // File > Exit: the program ends, its daemon with it, and nothing complains on the way.
    const long daemon = OnUi([] { return long(wxGetApp().daemonPid); });
    ASSERT_GT(daemon, 0);
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_EXIT));
    EXPECT_EQ(WaitForProgramEnd(60), 0) << "the program did not end by File > Exit";
    EXPECT_TRUE(ProgramEnded());
    EXPECT_NE(kill(pid_t(daemon), 0), 0) << "the program's daemon outlived it";
    EXPECT_TRUE(Complaints().empty());
}

}  // namespace
