// SPDX-License-Identifier: MIT
// The main frame: menus by access level, tools and status texts by mode, the open-window budget,
// node creation and removal, going online and offline against a recording communication layer
// and a stand-in daemon script, the close confirmation, the reset hot key, and device windows on
// the desktop.
#include <csignal>
#include <fstream>
#include <iterator>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <set>
#include <tuple>
#include <wx/aui/auibar.h>
#include "app/daemon_process.h"
#include "app/toolbar_art.h"
#include "app/zendalapp.h"
#include "frame_fixture.h"
#include "online_fixture.h"

using namespace kframe;

namespace {

// Titles come back with their ampersands, because GetMenuLabel keeps mnemonic marks. Expected
// lists must therefore say "&File" and not "File", and the mnemonic letters can be checked from
// the same strings.
std::vector<wxString> MenuTitles(wxFrame* f) {
    std::vector<wxString> titles;
    wxMenuBar* bar = f->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) titles.push_back(bar->GetMenuLabel(i));
    return titles;
}

// Separators are left out, so only the commands and their order are compared. GetItemLabelText
// strips mnemonics and accelerators, unlike the titles from MenuTitles.
std::vector<wxString> ItemTexts(wxMenu* menu) {
    std::vector<wxString> texts;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator()) texts.push_back(item->GetItemLabelText());
    return texts;
}

// The frame's handlers are called directly with these events, so the id is all they carry. Callers
// keep the result in a named variable, because a handler taking a non-const reference can't bind a
// temporary.
wxCommandEvent Command(int id) { return wxCommandEvent(wxEVT_MENU, id); }

}  // namespace

TEST_F(FrameTest, TitleSizeAndStyleOfTheProgramsFrame) {
    Build();
    EXPECT_EQ(frame->GetTitle(), "ZENDAL");
    EXPECT_EQ(frame->GetName(), "frame");
    // Not maximised here (tests build without the flag): the restored size is the one given.
    EXPECT_EQ(frame->GetSize(), wxSize(900, 700));
    // The maximise flag is checked on the program's constant, since the frame built here doesn't
    // carry it.
    EXPECT_TRUE(ZendalApp::kMainFrameStyle & wxMAXIMIZE);
    EXPECT_EQ(ZendalApp::kMainFrameSize, wxSize(900, 700));
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    // Field 0 counts too, so the texts that StatusTexts reads sit in fields 1 to 4.
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 5);
}

// The tree pane opens at its best width whatever the frame's size when it is built.
TEST_F(FrameTest, TheTreePaneOpensAtItsBestWidth) {
    // One width below the usual 900, the usual one and one above it. Each frame is made by hand
    // rather than with Build, because the size has to differ at creation.
    for (const wxSize size : {wxSize(640, 500), wxSize(900, 700), wxSize(1280, 800)}) {
        auto* f = new MainFrame(State("/nonexistent/vscpd"), std::make_unique<FakeFrameComm>(&comm));
        f->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE);
        f->Show();
        // The pane gets its width while pending layout events are served, so measuring before this
        // would read an unfinished layout.
        wxTheApp->Yield(true);
        EXPECT_EQ(f->GetTree()->GetSize().GetWidth(), f->TreeOpeningWidth()) << size.x;
        EXPECT_GE(f->TreeOpeningWidth(), MainFrame::kTreeBestWidth);
        // Destroy only queues a top-level window for deletion. The Yield after it serves that
        // queue before the next frame is created on the same recording layer.
        f->Destroy();
        wxTheApp->Yield(true);
    }
}

TEST_F(FrameTest, MenusFollowTheAdvancedLevel) {
    // The flag gates the level: with advanced 0 even level 3 shows the base menus. With the flag
    // set, levels 0 and 1 add nothing, level 2 adds Advanced and level 3 adds Next R&&D as well,
    // both placed before Help.
    struct Case { uint8_t advanced; int level; std::vector<wxString> titles; };
    const std::vector<wxString> base = {"&File", "&Connection", "&Device", "&Groups", "&Help"};
    const Case cases[] = {
        {0, 3, base},
        {1, 0, base},
        {1, 1, base},
        {1, 2, {"&File", "&Connection", "&Device", "&Groups", "&Advanced", "&Help"}},
        {1, 3, {"&File", "&Connection", "&Device", "&Groups", "&Advanced", "&Next R&&D", "&Help"}},
    };
    for (const Case& c : cases) {
        options.advanced = c.advanced;
        options.advancedLevel = c.level;
        Build();
        EXPECT_EQ(MenuTitles(frame), c.titles) << "advanced " << int(c.advanced) << " level " << c.level;
        // Alt and the letter open one menu each.
        std::set<wxChar> keys;
        for (const wxString& title : c.titles) {
            // The first ampersand is the mnemonic mark: in "&Next R&&D" it is at 0, which gives N,
            // and the doubled one later is never looked at.
            const int at = title.Find('&');
            ASSERT_NE(at, wxNOT_FOUND) << title << " has no mnemonic";
            EXPECT_TRUE(keys.insert(wxToupper(title[size_t(at) + 1])).second) << title << " shares its mnemonic";
        }
        // Every later update (going on- or offline, the mode opened again) keeps the order.
        for (bool online : {true, false}) {
            // Updating twice in a row, to online and then to offline, would also show a menu
            // inserted a second time or put back at the wrong place.
            frame->UpdateMenus(online);
            EXPECT_EQ(MenuTitles(frame), c.titles) << "updated, advanced " << int(c.advanced) << " level " << c.level;
        }
        // The next case needs a frame built from the changed options, so this one is deleted, its
        // pointer cleared and the leftover events served before Build runs again.
        delete frame;
        frame = nullptr;
        Pump();
    }
}

TEST_F(FrameTest, RebuiltAdvancedMenuKeepsLibraryCommandsAndLevelOneDropsBoth) {
    options.advanced = 1;
    options.advancedLevel = 3;
    Build();
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* advanced = bar->GetMenu(bar->FindMenu("Advanced"));
    EXPECT_EQ(ItemTexts(advanced), (std::vector<wxString>{"Preset Tool", "Create Library", "Upload Library"}));
    // The ampersand has to be doubled here as well: FindMenu strips mnemonics from the title it is
    // given before comparing, so a single one would be taken for a mark and the menu not found.
    wxMenu* next = bar->GetMenu(bar->FindMenu("Next R&&D"));
    // What the menu bar shows: the ampersand is no mnemonic mark.
    EXPECT_EQ(bar->GetMenuLabelText(size_t(bar->FindMenu("Next R&&D"))), "Next R&D");
    EXPECT_EQ(ItemTexts(next), (std::vector<wxString>{"TQ Preset Creator", "KTR Get Data"}));

    // The level is read again on each UpdateMenus, so changing the option alone alters nothing on
    // the bar. The menu pointers fetched above are not used past this point, since their menus
    // leave the bar.
    options.advancedLevel = 1;
    frame->UpdateMenus(false);
    EXPECT_EQ(bar->FindMenu("Advanced"), wxNOT_FOUND);
    EXPECT_EQ(bar->FindMenu("Next R&&D"), wxNOT_FOUND);
    EXPECT_EQ(MenuTitles(frame).size(), 5u);
    // Opened again from level 1: both come back before Help, in their order.
    options.advancedLevel = 3;
    frame->UpdateMenus(false);
    EXPECT_EQ(MenuTitles(frame),
              (std::vector<wxString>{"&File", "&Connection", "&Device", "&Groups", "&Advanced", "&Next R&&D", "&Help"}));
}

TEST_F(FrameTest, OpenWindowBudget) {
    Build();
    // The limit is 254 windows in all: what is taken plus what is asked for may reach it but not
    // pass it. After taking 253, one more fits (254); after that one, a request for 1 fails while
    // a request for 0 still passes.
    EXPECT_TRUE(frame->CanOpenWindows(254));
    EXPECT_FALSE(frame->CanOpenWindows(255));
    frame->TakeWindowBudget(253);
    EXPECT_TRUE(frame->CanOpenWindows(1));
    frame->TakeWindowBudget(1);
    EXPECT_FALSE(frame->CanOpenWindows(1));
    EXPECT_TRUE(frame->CanOpenWindows(0));
    // Giving back more than was taken stops at zero: 254 less 300 would be -46, and a negative
    // balance would let later callers open more than the limit.
    frame->ReleaseWindowBudget(300);
    EXPECT_EQ(frame->GetWindowBudget(), 0);
}

TEST_F(FrameTest, StatusTexts) {
    Build();
    wxStatusBar* bar = frame->GetStatusBar();
    EXPECT_EQ(bar->GetStatusText(1), "Connection: Offline ");
    EXPECT_EQ(bar->GetStatusText(2), "Edit Mode: User Mode ");
    EXPECT_EQ(bar->GetStatusText(3), "Lock Level: Lock Not Enabled ");
    EXPECT_EQ(bar->GetStatusText(4), "Group Link Status: Not Active ");

    // Levels 0 to 3 each have their own text. A level outside that range, above (4) or below (-1),
    // falls through to the advanced lock text.
    struct Case { int level; const char* text; };
    const Case cases[] = {{0, "Lock Level: Total Lock Mode "},   {1, "Lock Level: Preset Lock Mode "},
                          {2, "Lock Level: Partial Lock Mode "}, {3, "Lock Level: Full Edit Mode "},
                          {4, "Lock Level: Advanced Lock Mode "}, {-1, "Lock Level: Advanced Lock Mode "}};
    // The level shows only while the lock is on; with it off, as checked above, the field says the
    // lock is not enabled.
    options.lock = 1;
    for (const Case& c : cases) {
        options.lockLevel = c.level;
        frame->RefreshStatusBar();
        EXPECT_EQ(bar->GetStatusText(3), c.text);
    }
    // These values are set directly, without going online, so this covers only how the texts
    // follow the shared state. Nothing shows until RefreshStatusBar reads it.
    options.advanced = 1;
    settings.groupLink = 1;
    online = 1;
    frame->RefreshStatusBar();
    EXPECT_EQ(bar->GetStatusText(1), "Connection: Online ");
    EXPECT_EQ(bar->GetStatusText(2), "Edit Mode: Advanced Mode ");
    EXPECT_EQ(bar->GetStatusText(4), "Group Link Status: Active ");
}

TEST_F(FrameTest, MenuAndToolStateFollowTheMode) {
    // Lock and group link start on and are turned off in the second half, so each of the four
    // state-dependent tools is seen with both its pictures. They are set before Build, which picks
    // the first pictures.
    options.lock = 1;
    settings.groupLink = 1;
    Build();
    wxMenuBar* bar = frame->GetMenuBar();
    wxAuiToolBar* tools = frame->GetToolBarPtr();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(bar->IsChecked(MainFrame::ID_OFFLINE));
    EXPECT_TRUE(bar->IsEnabled(MainFrame::ID_ADD_VIRTUAL));
    EXPECT_TRUE(bar->IsEnabled(MainFrame::ID_CLEAR_VIRTUAL));
    EXPECT_FALSE(bar->IsEnabled(MainFrame::ID_RESCAN));
    EXPECT_FALSE(tools->GetToolEnabled(MainFrame::ID_TOOL_RESCAN));
    EXPECT_TRUE(tools->GetToolEnabled(MainFrame::ID_TOOL_ADD));
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_ONLINE), 5);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_OFFLINE), 6);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_SECURITY), 17);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_LINK), 15);

    // Both updates are needed after a change of state: UpdateMenus is told the connection state by
    // its argument, while UpdateToolBarState takes no argument and works from the shared values.
    online = 1;
    options.lock = 0;
    settings.groupLink = 0;
    frame->UpdateMenus(true);
    frame->UpdateToolBarState();
    EXPECT_TRUE(bar->IsChecked(MainFrame::ID_ONLINE));
    EXPECT_FALSE(bar->IsEnabled(MainFrame::ID_ADD_VIRTUAL));
    EXPECT_FALSE(bar->IsEnabled(MainFrame::ID_REMOVE_VIRTUAL));
    EXPECT_TRUE(bar->IsEnabled(MainFrame::ID_RESCAN));
    EXPECT_TRUE(tools->GetToolEnabled(MainFrame::ID_TOOL_RESCAN));
    EXPECT_FALSE(tools->GetToolEnabled(MainFrame::ID_TOOL_ADD));
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_ONLINE), 4);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_OFFLINE), 7);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_SECURITY), 16);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_LINK), 14);

    // This works on the menus' titles in the bar, not on single items, so IsEnabledTop is what
    // shows it.
    frame->EnableAllMenus(false);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) EXPECT_FALSE(bar->IsEnabledTop(i));
    frame->EnableAllMenus(true);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) EXPECT_TRUE(bar->IsEnabledTop(i));
}

TEST_F(FrameTest, ToolBarSizeAndLabelsFromTheSettings) {
    struct Case { int big; int text; int size; bool labels; };
    // The last row sets the size to 7 and still gets 16 pixels, so a non-zero value is not enough
    // to select the big pictures; 1 gives 32.
    const Case cases[] = {{0, 0, 16, false}, {1, 1, 32, true}, {7, 0, 16, false}};
    for (const Case& c : cases) {
        settings.bigToolBar = c.big;
        settings.toolBarText = c.text;
        Build();
        wxAuiToolBar* tools = frame->GetToolBarPtr();
        EXPECT_EQ(tools->FindTool(MainFrame::ID_TOOL_LOAD)->GetBitmapBundle().GetDefaultSize(), wxSize(c.size, c.size)) << c.big;
        EXPECT_EQ(tools->HasFlag(wxAUI_TB_TEXT), c.labels) << c.big;
        EXPECT_EQ(tools->GetId(), MainFrame::ID_TOOL_BAR);
        EXPECT_EQ(tools->GetToolShortHelp(MainFrame::ID_TOOL_SETTINGS), "Settings & Properties");
        EXPECT_EQ(tools->GetToolLongHelp(MainFrame::ID_TOOL_ONLINE), "Enable Connection");
        delete frame;
        frame = nullptr;
        Pump();
    }
}

// The pictures come from the build's pixels: each at its size, drawn, its colours in their
// channels (a swapped or premultiplied channel would show the online globe blue or dark).
TEST_F(FrameTest, ToolAndTreePicturesAreTheBuildsDrawings) {
    // The image is kept beside the count, so that single pixels can be read later without
    // converting the bitmap again.
    struct Shape { int opaque; wxImage image; };
    auto shape = [](const wxBitmap& b) {
        // A pixel counts as drawn when its alpha is above 128, so faint antialiased edges don't
        // make an almost empty picture look filled.
        Shape s{0, b.ConvertToImage()};
        for (int y = 0; y < s.image.GetHeight(); ++y)
            for (int x = 0; x < s.image.GetWidth(); ++x) s.opaque += s.image.GetAlpha(x, y) > 128;
        return s;
    };
    for (int size : {16, 32})
        for (int i = 0; i < ToolbarArt::kToolPictures; ++i) {
            const wxBitmap b = ToolbarArt::ToolPicture(i, size);
            ASSERT_TRUE(b.IsOk()) << i;
            EXPECT_EQ(b.GetSize(), wxSize(size, size)) << i;
            // At least a tenth of the area must be drawn. With integer division that is more than
            // 25 pixels at 16 x 16 and more than 102 at 32 x 32.
            EXPECT_GT(shape(b).opaque, size * size / 10) << "tool " << i << " at " << size;
        }
    for (int i = 0; i < ToolbarArt::kTreePictures; ++i) {
        const Shape s = shape(ToolbarArt::TreePicture(i));
        EXPECT_EQ(s.image.GetSize(), wxSize(16, 16));
        // Tree picture 9 is meant to be empty but must still be 16 x 16, so it is checked for
        // having no drawn pixel instead of being skipped.
        if (i == 9) EXPECT_EQ(s.opaque, 0) << "the blank picture";
        else EXPECT_GT(s.opaque, 25) << "tree " << i;
    }
    // Pictures 4 and 6 are what the online tool shows while online and the offline tool while
    // offline. Exact colours catch a channel mix-up: with red and blue swapped, the green (30,
    // 170, 60) would read (60, 170, 30) and the red (215, 45, 35) would read (35, 45, 215).
    const wxImage lit = shape(ToolbarArt::ToolPicture(4, 32)).image, offline = shape(ToolbarArt::ToolPicture(6, 32)).image;
    // The globe's green and the offline disc's red, a little off their centres' lines.
    EXPECT_EQ(std::make_tuple(lit.GetRed(13, 13), lit.GetGreen(13, 13), lit.GetBlue(13, 13)), std::make_tuple(30, 170, 60));
    EXPECT_EQ(std::make_tuple(offline.GetRed(9, 16), offline.GetGreen(9, 16), offline.GetBlue(9, 16)), std::make_tuple(215, 45, 35));
    EXPECT_EQ(lit.GetAlpha(0, 0), 0) << "transparent corners";
    const wxIcon icon = ToolbarArt::FrameIcon();
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
}

TEST_F(FrameTest, NodesAreAddedInIdOrderAndAFullListRefusesWithAMessage) {
    Build();
    // A limit of two makes the third node the one refused. The ids are added as 7 and then 3, so
    // finding 3 at index 0 shows that the list sorts by id and does not keep the order of adding.
    frame->Devices().SetMaximum(2);
    ASSERT_NE(frame->AddDeviceNode(7, true, false, false, 0), nullptr);
    ASSERT_NE(frame->AddDeviceNode(3, true, false, false, 0), nullptr);
    EXPECT_EQ(frame->Devices().GetNodeAt(0)->GetId(), 3);
    EXPECT_EQ(frame->AddDeviceNode(9, true, false, false, 0), nullptr);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Too many Devices!");
    EXPECT_EQ(services.messages[0].caption, "Device Node");
    EXPECT_EQ(services.messages[0].icon, IServices::IconError);
    EXPECT_EQ(frame->Devices().GetCount(), 2);
}

TEST_F(FrameTest, RemoveDeviceNodeTakesTheTreeItemAndNodeAndIgnoresUnknownIds) {
    Build();
    CDeviceNode* node = frame->AddDeviceNode(4, true, false, false, 0);
    ASSERT_NE(node, nullptr);
    // Group controllers live in a list of their own, with ids from 260 up. Adding one to that list
    // does not put it in the tree, so AddDeviceItem follows, whereas AddDeviceNode makes the
    // device's tree item itself.
    CDeviceNode* ctrl = frame->GroupControls().AddNode(frame, true, 260);
    ASSERT_NE(ctrl, nullptr);
    const int ctrlId = ctrl->GetId();
    EXPECT_GE(ctrlId, 260);
    frame->GetTree()->AddDeviceItem(ctrl);
    EXPECT_EQ(frame->GetTree()->GetCount(), 3u);   // root, device, controller

    // Two unknown ids, one on each side of 260, so that a miss is tried in the range of the
    // devices and in that of the group controllers.
    frame->RemoveDeviceNode(99);
    frame->RemoveDeviceNode(300);
    EXPECT_EQ(frame->Devices().GetCount(), 1);
    frame->RemoveDeviceNode(4);
    EXPECT_EQ(frame->Devices().GetCount(), 0);
    EXPECT_EQ(frame->GetTree()->GetCount(), 2u);
    // The same call removes a group controller: the id alone decides which of the two lists loses
    // a node.
    frame->RemoveDeviceNode(ctrlId);
    EXPECT_EQ(frame->GroupControls().GetCount(), 0);
    EXPECT_EQ(frame->GetTree()->GetCount(), 1u);
}

TEST_F(FrameTest, GoingOfflineDeletesVirtualDevicesAndKeepsGroupControls) {
    Build();
    frame->AddDeviceNode(1, false, true, false, 0);
    frame->AddDeviceNode(2, false, true, false, 64);
    CDeviceNode* ctrl = frame->GroupControls().AddNode(frame, true, 260);
    frame->GetTree()->AddDeviceItem(ctrl);
    // One device has its window open, so going offline also has a window to close and a share of
    // the budget to give back.
    ASSERT_TRUE(frame->Devices().GetNodeAt(0)->CreateControlFrame());
    Pump();
    EXPECT_EQ(TestDeviceFrame::alive, 1);

    // No Pump follows before the checks, so the nodes, the window and the tree items must be gone
    // when GoOffline returns, not at some later event.
    frame->GoOffline();
    EXPECT_EQ(frame->Devices().GetCount(), 0);
    EXPECT_EQ(frame->GroupControls().GetCount(), 1);
    EXPECT_EQ(TestDeviceFrame::alive, 0);
    EXPECT_EQ(frame->GetWindowBudget(), 0);
    EXPECT_EQ(frame->GetTree()->GetCount(), 2u);   // root and the group controller
    // The root's text tells the mode: "Virtual" offline, "Network" once online.
    EXPECT_EQ(frame->GetTree()->GetItemText(frame->GetTree()->GetRootItem()), "Virtual");
}

TEST_F(FrameTest, OnlineStartsTheDaemonAndControllersOfflineEndsThem) {
    const std::string daemon = FakeDaemon();
    Build(daemon);
    // Building attaches the frame to the communication layer but starts nothing. A daemonPid of 0
    // means that no daemon is running for the frame.
    EXPECT_EQ(comm.attach, 1);
    EXPECT_EQ(comm.start, 0);
    EXPECT_EQ(daemonPid, 0);
    // The offline start stops the (absent) controllers but tells no daemon to end.
    EXPECT_EQ(comm.deleted, 1);
    EXPECT_EQ(comm.shutdown, 0);
    // Cleared so that the count below covers only the controllers deleted by going offline, not
    // the one from the start.
    comm.deleted = 0;

    // Neither switch runs the program's events inside it (a user's click among them).
    int clicks = 0;
    // The event is queued before the switch and no Pump follows, so the handler can run only if
    // the switch itself serves events. A yield hidden in OnOnline or OnOffline would make clicks 1
    // or more.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++clicks; }, 4712);
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, 4712));
    wxCommandEvent on = Command(MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    EXPECT_EQ(clicks, 0) << "events ran inside going online";
    EXPECT_EQ(online, 1);
    // Asserted, because the next check needs the pid of a real process.
    ASSERT_GT(daemonPid, 0);
    EXPECT_TRUE(DaemonProcess::IsRunning(daemonPid));
    EXPECT_EQ(comm.start, 1);
    EXPECT_EQ(comm.scan, 1);
    // The scan's progress stays open for discovery to close.
    EXPECT_TRUE(frame->IsProgressOpen());
    // The first two texts and the last are fixed; the texts in between are left open, so steps may
    // be added there without touching this test.
    ASSERT_GE(services.progress.size(), 3u);
    EXPECT_EQ(services.progress[0], "Network Scan");
    EXPECT_EQ(services.progress[1], "Start Network scan...");
    EXPECT_EQ(services.progress.back(), "Network Scan: searching for \n connected devices.");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Connection: Online ");
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(0));
    EXPECT_EQ(frame->GetTree()->GetItemText(frame->GetTree()->GetRootItem()), "Network");

    // Online again: only the refresh.
    frame->OnOnline(on);
    EXPECT_EQ(comm.start, 1);

    // Kept aside because going offline sets daemonPid back to 0, and the process itself must still
    // be checked as ended.
    const long pid = daemonPid;
    wxCommandEvent off = Command(MainFrame::ID_TOOL_OFFLINE);
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, 4712));
    frame->OnOffline(off);
    EXPECT_EQ(clicks, 0) << "events ran inside going offline";
    EXPECT_EQ(online, 0);
    EXPECT_FALSE(frame->IsProgressOpen());
    EXPECT_EQ(comm.deleted, 1);
    // Here the daemon is told to end, unlike at the offline start above, because this time the
    // frame had started one.
    EXPECT_EQ(comm.shutdown, 1);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_FALSE(DaemonProcess::IsRunning(pid));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Connection: Offline ");

    // Offline again, and Rescan while offline: nothing.
    frame->OnOffline(off);
    wxCommandEvent rescan = Command(MainFrame::ID_RESCAN);
    frame->OnRescan(rescan);
    EXPECT_EQ(comm.deleted, 1);
    EXPECT_EQ(comm.start, 1);
}

TEST_F(FrameTest, RescanRestartsTheDaemonAndTheControllers) {
    const std::string daemon = FakeDaemon();
    Build(daemon);
    // Building has already counted one deletion; cleared, the 1 expected after the rescan belongs
    // to the rescan alone.
    comm.deleted = 0;
    wxCommandEvent on = Command(MainFrame::ID_TOOL_ONLINE);
    frame->OnOnline(on);
    const long first = daemonPid;
    ASSERT_GT(first, 0);
    wxCommandEvent rescan = Command(MainFrame::ID_TOOL_RESCAN);
    frame->OnRescan(rescan);
    // A rescan is a full restart: the controllers are deleted once and started a second time, the
    // old process ends and a new one with another pid takes its place.
    EXPECT_EQ(comm.start, 2);
    EXPECT_EQ(comm.deleted, 1);
    EXPECT_GT(daemonPid, 0);
    EXPECT_NE(daemonPid, first);
    EXPECT_FALSE(DaemonProcess::IsRunning(first));
    EXPECT_TRUE(DaemonProcess::IsRunning(daemonPid));
    // Kept before the frame is deleted, so that the check afterwards asks about this process
    // whatever becomes of daemonPid.
    const long second = daemonPid;
    // The frame going away while online ends the daemon it started.
    delete frame;
    frame = nullptr;
    EXPECT_EQ(comm.deleted, 2);
    EXPECT_FALSE(DaemonProcess::IsRunning(second));
}

TEST_F(FrameTest, ADaemonThatCannotStartClosesTheScanAndSaysWhy) {
    Build("/nonexistent/vscpd");
    wxCommandEvent on = Command(MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    EXPECT_EQ(daemonPid, 0);
    EXPECT_FALSE(frame->IsProgressOpen());
    // The controllers are started only after the daemon, so a daemon that fails to start means
    // they are never tried.
    EXPECT_EQ(comm.start, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Network Scan");
    // The message must name the path that failed, so the user can see which program is absent.
    EXPECT_NE(services.messages[0].text.Find("/nonexistent/vscpd"), wxNOT_FOUND);
    // Menus and tools must be usable again after a failed start; otherwise the user could not try
    // again or change the settings.
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(1));
    EXPECT_TRUE(frame->GetToolBarPtr()->IsEnabled());
}

TEST_F(FrameTest, ControllersThatCannotLogInCloseTheScanAndSaySo) {
    const std::string daemon = FakeDaemon();
    // Build starts no controllers, so this result first takes effect in OnOnline. The daemon
    // itself starts here, and it is the next step that fails, before any scan.
    comm.startResult = CommControllers::kNoDaemon;
    Build(daemon);
    wxCommandEvent on = Command(MainFrame::ID_ONLINE);
    frame->OnOnline(on);
    EXPECT_EQ(comm.scan, 0);
    EXPECT_FALSE(frame->IsProgressOpen());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Network Scan");
    // The last entry recorded must be the end of the progress, so no text may be shown after it
    // has closed.
    EXPECT_EQ(services.progress.back(), "<end>");
}

TEST_F(FrameTest, CloseAsksOnlyWhenDevicesExist) {
    Build();
    wxCloseEvent empty(wxEVT_CLOSE_WINDOW);
    empty.SetCanVeto(true);
    frame->AddDeviceNode(1, false, true, false, 0);
    // The one answer is a No, which has to turn into a veto. The event must allow vetoes for that,
    // hence SetCanVeto above.
    services.answers = {false};
    frame->OnClose(empty);
    EXPECT_TRUE(empty.GetVeto());
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_TRUE(services.questions[0].StartsWith("Before closing Zendal application, remember to check"));
    EXPECT_FALSE(wxPendingDelete.Member(frame));

    // A close that can't be vetoed asks nothing, as a No could not be honoured. The question count
    // stays at 1 although the device is still there.
    wxCloseEvent forced(wxEVT_CLOSE_WINDOW);
    forced.SetCanVeto(false);
    frame->OnClose(forced);
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    Pump();
    // Pump has deleted the frame by now, so the fixture's pointer is cleared before anything can
    // use it again.
    frame = nullptr;
}

namespace {
// Stands in for an open edit dialog and records the two ways the frame can end it: a direct
// EndEdit call, which is counted, and a close event, for which it stores whether a veto was
// possible.
class RecordingEditDialog : public DeviceEditDialog {
public:
    RecordingEditDialog(wxWindow* parent, CDeviceNode* node) : m_node(node) {
        Create(parent, wxID_ANY, "edit");
        // The event is not skipped, so the default close handling doesn't run and the dialog stays
        // alive to be examined and closed by the test.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) { closes.push_back(e.CanVeto()); });
    }
    CDeviceNode* GetDeviceNode() const override { return m_node; }
    void EndEdit() override { ++ended; }
    int ended = 0;
    std::vector<bool> closes;

private:
    CDeviceNode* m_node;
};
}  // namespace

TEST_F(FrameTest, CloseEditDialogOnlyForItsOwnNodeOrAny) {
    Build();
    CDeviceNode* node = frame->AddDeviceNode(5, false, true, false, 0);
    auto* dlg = new RecordingEditDialog(frame, node);
    // Set by hand, because no real editing session is opened here; OpenEditDialog must then hand
    // back this same dialog.
    frame->m_editDialog = dlg;
    EXPECT_EQ(frame->OpenEditDialog(), dlg);

    // The dialog edits node 5, so a request for node 6 must neither end nor disable it.
    frame->CloseEditDialog(6, false);
    EXPECT_EQ(dlg->ended, 0);
    EXPECT_TRUE(dlg->IsEnabled());

    // Ended in an idle turn of its own: neither inside the handler that found the unit gone nor
    // inside a wait that serves events.
    frame->CloseEditDialog(5, false);
    // Between the request and its idle turn the dialog is disabled, so the user can't go on
    // editing a unit that is gone.
    EXPECT_EQ(dlg->ended, 0);
    EXPECT_FALSE(dlg->IsEnabled());
    {
        // Imitates a loop that is in the middle of a yield. The activator makes it the active loop
        // for this block only and restores the former one at the closing brace, so the idle event
        // after the block finds no yield going on.
        struct ServingWait : wxGUIEventLoop {
            bool IsYielding() const override { return true; }
        } serving;
        wxEventLoopActivator active(&serving);
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
        EXPECT_EQ(dlg->ended, 0);
    }
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(dlg->ended, 1);
    // The request is used up by the first idle turn; a second one must not end the dialog again.
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(dlg->ended, 1);

    // kAny matches whichever node is being edited. With true as second argument the dialog gets a
    // close event during the call itself, and EndEdit is not the way taken.
    frame->CloseEditDialog(CDeviceNode::kAny, true);
    ASSERT_EQ(dlg->closes.size(), 1u);
    EXPECT_TRUE(dlg->closes[0]);   // asked, not forced
    // The frame's pointer is cleared before the dialog is destroyed, so the frame never holds the
    // address of a dead window.
    frame->m_editDialog = nullptr;
    dlg->Destroy();
}

TEST_F(FrameTest, DeviceWindowsTakeAndGiveBackTheBudgetAndTrackTheActiveOne) {
    Build();
    CDeviceNode* a = frame->AddDeviceNode(1, false, true, false, 0);
    CDeviceNode* b = frame->AddDeviceNode(2, false, true, false, 0);
    a->SetPanelPosition(40, 60);
    ASSERT_TRUE(a->CreateControlFrame());
    ASSERT_TRUE(b->CreateControlFrame());
    // Each open device window takes one unit of the budget.
    EXPECT_EQ(frame->GetWindowBudget(), 2);
    EXPECT_EQ(frame->GetDesktop()->GetChildren().size(), 2u);
    auto* fa = dynamic_cast<TestDeviceFrame*>(a->GetControlFrame());
    ASSERT_NE(fa, nullptr);
    // Panel positions are stored 53 higher in y than the window's place on the desktop, so a
    // stored 60 puts the window at 7; x is used as it is.
    EXPECT_EQ(fa->GetPosition(), wxPoint(40, 60 - 53));
    EXPECT_EQ(frame->GetActiveDeviceNode(), b);

    // Opening an open frame activates it.
    a->OpenControlFrame();
    EXPECT_EQ(frame->GetActiveDeviceNode(), a);

    // The node's disconnection disables the frame's controls and gives its share back.
    b->ShowDisconnected();
    // The share comes back at the disconnection although the window is still open, as the lookup
    // below shows.
    EXPECT_EQ(frame->GetWindowBudget(), 1);
    auto* fb = dynamic_cast<TestDeviceFrame*>(b->GetControlFrame());
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->enabled, std::vector<bool>{false});

    // The close box: the frame goes once the click is handled; the node learns of it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // Two pixels in from the box's corner, so the click is inside the box and not on its edge.
    click.SetPosition(fa->CloseBoxRect().GetPosition() + wxPoint(2, 2));
    click.SetEventObject(fa);
    fa->GetEventHandler()->ProcessEvent(click);
    // The window is only marked as closing while its own handler runs, as deleting it there would
    // pull it from under the event. The other device becomes the active one at once, before the
    // window is gone.
    EXPECT_TRUE(fa->IsClosing());
    EXPECT_EQ(frame->GetActiveDeviceNode(), b);
    Pump();
    EXPECT_FALSE(a->GetFrameOpenFlag());
    EXPECT_FALSE(a->GetFrameWasOpen());
    // Down from 1 to 0: only the closed window gives a share back now, since the disconnected one
    // did so earlier and must not be counted twice.
    EXPECT_EQ(frame->GetWindowBudget(), 0);
    EXPECT_EQ(frame->GetDesktop()->GetChildren().size(), 1u);
}

TEST_F(FrameTest, ActivatingADeviceItemOpensItsControlFrame) {
    Build();
    CDeviceNode* node = frame->AddDeviceNode(3, false, true, false, 0);
    const wxTreeItemId item(node->GetTreeItem());
    ASSERT_TRUE(item.IsOk());
    // The event is sent straight to the tree's handler, as a double click would need a tree on the
    // screen.
    wxTreeEvent ev(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), item);
    frame->GetTree()->GetEventHandler()->ProcessEvent(ev);
    EXPECT_EQ(frame->GetTree()->GetRemembered(), item);
    EXPECT_TRUE(node->IsFrameOpen());
    EXPECT_EQ(frame->GetActiveDeviceNode(), node);
    // Activating the root opens nothing.
    wxTreeEvent root(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), frame->GetTree()->GetRootItem());
    frame->GetTree()->GetEventHandler()->ProcessEvent(root);
    // Still the one window from the device's activation.
    EXPECT_EQ(frame->GetDesktop()->GetChildren().size(), 1u);
}

// GTK tells the frame its own size again whenever a native control inside changes its look, as
// each device window opened on the desktop does: the panes are laid out (the whole frame then
// painted at once) only for a new size.
TEST_F(FrameTest, TheFramesOwnSizeAgainLaysOutNoPane) {
    Build();
    frame->Show();
    wxAuiToolBar* bar = frame->GetToolBarPtr();
    ASSERT_NE(bar, nullptr);
    const wxSize before = frame->GetClientSize();
    // Waits until the first layouts are over and the client size is the one noted above. A size
    // event still on its way would otherwise be counted as a layout caused by the test.
    ASSERT_TRUE(PumpUntil([&] { return bar->IsShownOnScreen() && frame->GetClientSize() == before; }, 10));
    Pump();
    int laidOut = 0;
    // Counts layouts by the tool bar's own size events. They are skipped on, so that the bar still
    // handles its resizing.
    bar->Bind(wxEVT_SIZE, [&laidOut](wxSizeEvent& e) {
        ++laidOut;
        e.Skip();
    });
    wxSizeEvent same(frame->GetSize(), frame->GetId());
    same.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(same);
    EXPECT_EQ(laidOut, 0);
    // A new size is laid out: the tool bar's row takes the frame's new width.
    frame->SetSize(frame->GetSize() + wxSize(120, 0));
    // Both conditions are needed: the count shows that a layout took place, and the width shows
    // that the bar fills the row and was not merely touched.
    EXPECT_TRUE(PumpUntil([&] { return laidOut > 0 && bar->GetSize().x > before.x - 60; }, 10))
        << "tool bar " << bar->GetSize().x << " wide in a frame " << frame->GetClientSize().x << " wide";
}

TEST_F(FrameTest, ScreenshotWithThreeDevicesAndOneWindow) {
    // Set before Build so that the tree can show the name once device 2 joins group 2.
    settings.groups.SetName(2, "Stage left");
    Build();
    frame->Show();
    // The online look is set directly, with no daemon behind it; the refresh calls below bring the
    // tree, status bar, menus and tools into line with it.
    online = 1;
    CDeviceNode* a = frame->AddDeviceNode(1, true, false, false, 0);
    CDeviceNode* b = frame->AddDeviceNode(2, true, false, false, 64);
    CDeviceNode* c = frame->AddDeviceNode(3, false, false, false, 70);
    b->SetGroup(2);
    frame->RefreshDeviceTree();
    frame->RefreshStatusBar();
    frame->UpdateMenus(true);
    frame->UpdateToolBarState();
    a->SetPanelPosition(60, 40);
    ASSERT_TRUE(a->CreateControlFrame());
    auto* window = dynamic_cast<TestDeviceFrame*>(a->GetControlFrame());
    ASSERT_NE(window, nullptr);
    // The text belongs to the window's content, which deletes it, so the pointer isn't kept.
    new wxStaticText(window->GetContent(), wxID_ANY, a->GetTitle(wxString()), wxPoint(8, 8));
    // The third device is the one created with false as its first flag, where the other two have
    // true, and its tree item gets the orange background.
    EXPECT_EQ(frame->GetTree()->GetItemBackgroundColour(wxTreeItemId(c->GetTreeItem())), wxColour(255, 60, 0));
    // Twenty rounds of 20 ms give the frame at least 400 ms to lay out and paint before the
    // picture is taken.
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxMilliSleep(20);
    }
    frame->Update();

    const wxRect r = frame->GetScreenRect();
    const wxImage img = SaveShot(frame, "main_frame.png");
    // The desktop shows through where no window is: the picture is not one flat colour.
    const wxPoint desk = frame->GetDesktop()->GetScreenPosition() - r.GetPosition();
    const wxSize deskSize = frame->GetDesktop()->GetSize();
    // A point 20 pixels in from the desktop's bottom right corner, well away from the device
    // window near the top left. It is counted from the frame's corner, as the picture's pixels
    // are.
    const wxPoint far(desk.x + deskSize.x - 20, desk.y + deskSize.y - 20);
    EXPECT_EQ(wxColour(img.GetRed(far.x, far.y), img.GetGreen(far.x, far.y), img.GetBlue(far.x, far.y)),
              settings.colours[1].background) << "the \"Desktop Window\" colour";
}

// Every tool shows, whole and inside the frame, at the restored 900 x 700 and maximised, with
// labels and big pictures (the settings' defaults), and the frame is built without a GTK
// complaint about a control sized below what it needs.
TEST_F(FrameTest, EveryToolShowsAtTheRestoredSizeAndMaximised) {
    settings.bigToolBar = 1;
    settings.toolBarText = 1;
    // A writable array, because mkstemp puts the real name over the X's in place; the same name is
    // needed later to read and remove the file.
    char errName[] = "/tmp/zendal-stderr-XXXXXX";
    const int errFile = mkstemp(errName);
    ASSERT_GE(errFile, 0);
    // Flushed before descriptor 2 is switched, so that text buffered earlier goes to the old
    // target and isn't taken for a complaint. The descriptor itself is redirected because GTK
    // writes its messages from C code, past any C++ stream.
    fflush(stderr);
    const int savedErr = dup(2);
    dup2(errFile, 2);
    // The whole screen stands for maximised: the virtual display has no window manager to
    // maximise with, nor does it show a frame there larger than its first size, so only the
    // restored size is pictured.
    struct Shot { wxSize size; const char* file; };
    for (const Shot& s : {Shot{wxSize(900, 700), "main_frame_900x700.png"}, Shot{wxGetDisplaySize(), nullptr}}) {
        frame = new MainFrame(State("/nonexistent/vscpd"), std::make_unique<FakeFrameComm>(&comm));
        frame->Create(nullptr, 10000, "ZENDAL", wxPoint(0, 0), s.size, wxDEFAULT_FRAME_STYLE);
        frame->Move(0, 0);
        frame->Show();
        for (int i = 0; i < 20; ++i) {
            Pump();
            wxMilliSleep(20);
        }
        frame->Update();
        wxAuiToolBar* tools = frame->GetToolBarPtr();
        // Both rectangles are in screen coordinates. GetToolRect counts from the tool bar's
        // corner, so each tool is offset by the bar's position before it is compared.
        const wxRect bar(tools->GetScreenPosition(), tools->GetSize());
        const wxRect client(frame->GetClientAreaOrigin() + frame->GetScreenPosition(), frame->GetClientSize());
        for (int id : {MainFrame::ID_TOOL_LOAD, MainFrame::ID_TOOL_SAVE, MainFrame::ID_TOOL_PRINT, MainFrame::ID_TOOL_SETTINGS,
                       MainFrame::ID_TOOL_ONLINE, MainFrame::ID_TOOL_OFFLINE, MainFrame::ID_TOOL_RESCAN,
                       MainFrame::ID_TOOL_CONTROL, MainFrame::ID_TOOL_ADD, MainFrame::ID_TOOL_OPEN_GRP,
                       MainFrame::ID_TOOL_CLOSE_GRP, MainFrame::ID_TOOL_LINK, MainFrame::ID_TOOL_SECURITY,
                       MainFrame::ID_TOOL_HELP}) {
            wxRect tool = tools->GetToolRect(id);
            // A tool that has no place in the bar has an empty rectangle, and the checks below
            // would say nothing about it.
            ASSERT_FALSE(tool.IsEmpty()) << id << " at " << s.size.x;
            tool.Offset(bar.GetPosition());
            // Both checks matter: a bar wider than the frame could hold the tool whole while the
            // frame cuts it off.
            EXPECT_TRUE(bar.Contains(tool)) << id << " at " << s.size.x;
            EXPECT_TRUE(client.Contains(tool)) << id << " at " << s.size.x;
            // The label fits its tool.
            EXPECT_GE(tool.width, tools->GetTextExtent(tools->FindTool(id)->GetLabel()).x) << id;
        }
        if (s.file) SaveShot(frame, s.file);
        delete frame;
        frame = nullptr;
        Pump();
    }
    // Flushed again before the old target returns, so that what was written meanwhile ends up in
    // the file.
    fflush(stderr);
    dup2(savedErr, 2);
    close(savedErr);
    // Opened anew by name to read from the start, since the first descriptor stands at the end of
    // what was written.
    std::ifstream in(errName);
    const std::string complaints((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    close(errFile);
    unlink(errName);
    // GLib puts the level after the library's name, as in "Gtk-CRITICAL", so searching from the
    // hyphen on finds the complaints of each library.
    EXPECT_EQ(complaints.find("-CRITICAL"), std::string::npos) << complaints;
    EXPECT_EQ(complaints.find("-WARNING"), std::string::npos) << complaints;
}

TEST_F(FrameTest, ExitEndsWithoutTheConfirmation) {
    Build();
    frame->AddDeviceNode(1, false, true, false, 0);
    wxCommandEvent exitCommand = Command(MainFrame::ID_EXIT);
    frame->OnExit(exitCommand);
    // A device exists, so a close that can be vetoed would have asked here; leaving by the Exit
    // command goes straight to the deletion.
    EXPECT_TRUE(services.questions.empty());
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    Pump();
    frame = nullptr;
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindowAndKeepsItReachable) {
    Build();
    frame->Show();
    CDeviceNode* node = frame->AddDeviceNode(1, false, true, false, 0);
    node->SetPanelPosition(100, 100);
    ASSERT_TRUE(node->CreateControlFrame());
    auto* child = dynamic_cast<DesktopChild*>(node->GetControlFrame());
    ASSERT_NE(child, nullptr);
    Pump();
    auto send = [&](wxEventType type, wxPoint at, bool down) { SendMouse(child, type, at, down); };
    send(wxEVT_LEFT_DOWN, wxPoint(30, 8), true);
    send(wxEVT_MOTION, wxPoint(80, 28), true);
    // The window starts at (100, 47), the stored 100 less 53. The pointer goes from (30, 8) to
    // (80, 28), a move of (50, 20), which gives (150, 67); the stored y is then 67 + 53 = 120.
    EXPECT_EQ(child->GetPosition(), wxPoint(150, 100 - 53 + 20));
    EXPECT_EQ(node->GetPanelY(), 120) << "every move is stored, 53 below the top";
    // Far above and left: the caption stays inside the desktop.
    send(wxEVT_MOTION, wxPoint(-5000, -5000), true);
    // Upwards the window stops at the desktop's edge, where its caption is still whole. Sideways
    // it may leave in part, as long as some of its right side stays in view to be grabbed.
    EXPECT_EQ(child->GetPosition().y, 0);
    EXPECT_GT(child->GetPosition().x + child->GetSize().x, 0);
    send(wxEVT_LEFT_UP, wxPoint(0, 0), false);
    const wxPoint rest = child->GetPosition();
    // With the button up the drag is over, so a plain movement over the window must leave it where
    // it is.
    send(wxEVT_MOTION, wxPoint(90, 90), false);
    EXPECT_EQ(child->GetPosition(), rest);
}
