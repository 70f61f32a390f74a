// SPDX-License-Identifier: MIT
// What a screen reader is told without asking: a unit that goes away, a lamp's change, a message
// box as the alert it is; and a window closed while a reader reads it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <gtk/gtk.h>
#include <wx/notebook.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "app/access_dialogs.h"
#include "app/device_tree.h"
#include "app/info_popup.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "app/warning_dialogs.h"
#include "app/wx_services.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "platform/native.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/grpctrl_rig.h"
#include "tests/rig/rig.h"
#include "widgets/zwxled.h"

using namespace rig;

namespace {

using ReaderTold = ReaderScenario;

std::string TitleOf(wxWindow* w) { return w ? std::string(w->GetLabel().utf8_str()) : std::string(); }

constexpr char kNameChange[] = "object:property-change:accessible-name";

// What the shown lamps mean ("Sign/Lim 1"), each lamp's once; main thread only.
std::vector<std::string> LampMeanings() {
    std::vector<std::string> meanings;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (!w->IsShownOnScreen()) return;
        if (auto* led = dynamic_cast<zwxLed*>(w)) meanings.emplace_back(led->GetMeaning().utf8_str());
        if (auto* led = dynamic_cast<zwxMultiLed*>(w)) meanings.emplace_back(led->GetMeaning().utf8_str());
        for (wxWindow* c : w->GetChildren()) walk(c);
    };
    walk(Frame());
    return meanings;
}

// Five units' frames open, their lamps lit by the simulator's levels: a lamp tells a reader each
// change of its state, with the state it changed to, and nothing more.
TEST_F(ReaderTold, ALampTellsEachChangeOfItsStateOnce) {
    const std::vector<std::string> units = {"5:71,name=Balcony", "6:65,name=Main Hall", "7:64,name=Foyer",
                                            "8:70,name=Front", "9:VORN-P01,name=Left"};
    ASSERT_NO_FATAL_FAILURE(StartDevices(units, 5));
    for (int node = 5; node <= 9; ++node) {
        ASSERT_TRUE(WaitUntil([node] { auto* n = Frame()->Devices().FindNode(node); return n && !n->GetDeviceName().empty(); }, 30))
            << node;
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
    }
    Picture("five-frames");
    // A reader that has read the desktop: its lamps are objects it may be told of.
    const std::vector<Object> desktop = ReadWindow(OnUi([] { return TitleOf(Frame()); }));
    ASSERT_FALSE(desktop.empty());
    constexpr double kSeconds = 14;
    Listener told(kSeconds, {kNameChange});
    ASSERT_TRUE(told.Ready());
    const std::vector<Told> events = told.Events();
    const std::vector<std::string> lamps = OnUi(LampMeanings);
    ASSERT_FALSE(lamps.empty());
    // Each lamp's names told, by the object that told them.
    std::map<std::string, std::vector<std::string>> byLamp;
    for (const Told& t : events)
        if (std::any_of(lamps.begin(), lamps.end(), [&](const std::string& m) { return t.name.rfind(m + " ", 0) == 0; }))
            byLamp[t.object].push_back(t.name);
    size_t most = 0, all = 0;
    for (const auto& [object, names] : byLamp) {
        most = std::max(most, names.size());
        all += names.size();
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_NE(names[i], names[i - 1]) << object << " told '" << names[i] << "' twice in a row";
    }
    std::printf("lamps told %zu name changes in %.0f s (%zu lamps told any, the most by one %zu), of %zu events\n",
                all, kSeconds, byLamp.size(), most, events.size());
}

// A WM6.2 leaves the bus while its edit dialog is open: a reader hears that it went (its tree
// item's state and the status line's news), and once the program closed the dialog the keys are
// on the unit's tree item, where a reader is told they are.
TEST_F(ReaderTold, AUnitGoneWithItsEditDialogOpenIsHeardAndItsTreeItemTakesTheKeys) {
    constexpr int kAmp = 5;
    auto dialog = [] { return dynamic_cast<AmpEditDialog*>(Find(OfClass<AmpEditDialog>())); };
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
    ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
    ASSERT_TRUE(WaitUntil([&] { return dialog() && dialog()->IsModal(); }, 20)) << "no edit dialog";
    const auto item = [] { return wxTreeItemId(Frame()->Devices().FindNode(kAmp)->GetTreeItem()); };
    const std::string itemTitle = OnUi([&] { return std::string(Frame()->GetTree()->GetItemText(item()).utf8_str()); });
    ASSERT_FALSE(itemTitle.empty());
    const std::string gone = itemTitle + ", not connected";
    Listener itemTold(gone, {kNameChange});
    Listener news("Balcony offline: no heartbeat", {"object:announcement"});
    FocusListener keys;
    ASSERT_TRUE(itemTold.Ready() && news.Ready() && keys.Ready());
    ASSERT_TRUE(sim->Command("leave " + std::to_string(kAmp)));
    ASSERT_TRUE(WaitUntil([&] { return !dialog(); }, 30)) << "the edit dialog stays";
    EXPECT_NE(itemTold.Heard().find("\t" + gone + "\t"), std::string::npos) << "the tree item's change is not told";
    const std::string announced = news.Heard();
    EXPECT_NE(announced.find("ID5:"), std::string::npos) << "announced: '" << announced << "'";
    EXPECT_TRUE(OnUi([] { return Frame()->GetStatusBar()->GetStatusText(0).Contains("Balcony offline: no heartbeat"); }));

    EXPECT_TRUE(WaitUntil([&] {
        TreeControl* tree = Frame()->GetTree();
        return wxWindow::FindFocus() == tree && tree->GetFocusedItem() == item();
    }, kPlaced)) << "the keys are on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
    Picture("unit-gone");
    // Told as focused: the last object a reader heard take the focus is the item, not the tree
    // around it; and the item reads focused when the reader looks.
    const auto onItem = [&](const std::vector<Object>& heard) {
        return !heard.empty() && heard.back().role == "tree item" && heard.back().name == gone && heard.back().Has("focused");
    };
    const std::vector<Object> heard = keys.HeardUntil(onItem);
    std::string told;
    for (const Object& o : heard) told += "\n  " + o.role + " '" + o.name + "' [" + o.states + "]";
    EXPECT_TRUE(onItem(heard)) << "a reader is not told the keys are on '" << gone << "'; told:" << told;
    const std::vector<Object> main = ReadWindow(OnUi([] { return TitleOf(Frame()); }));
    const auto read = std::find_if(main.begin(), main.end(), [&](const Object& o) { return o.role == "tree item" && o.name == gone; });
    ASSERT_NE(read, main.end()) << "no tree item reads '" << gone << "'";
    EXPECT_TRUE(read->Has("focused")) << Describe(*read);
}

// A port of the loopback no one listens on now.
int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    const bool got = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0;
    if (fd >= 0) close(fd);
    return got ? ntohs(a.sin_port) : 0;
}

// As on a user's machine, the daemon a rescan starts again listens where the one before did, so
// the simulator's units come back to the scan.
constexpr char kHeldWarning[] = "ReaderTold.TheWarningHeldBackByTheAdvancedModesRescanLeavesTheKeysOnTheTree";
const bool kHeldWarningAtStart =
    BeforeStart(kHeldWarning, [] { setenv("ZENDAL_VSCPD_PORT", std::to_string(FreeLoopbackPort()).c_str(), 1); });

// Two units online; Settings, "Secure Lock", the advanced box ticked, the code typed, Yes: the
// network is scanned again under Settings and the warning of a network of several units waits
// for Settings to close. Escape on Settings, then on the WARNING: the keys are on a tree item,
// where a reader is told they are, as after the first scan.
TEST_F(ReaderTold, TheWarningHeldBackByTheAdvancedModesRescanLeavesTheKeysOnTheTree) {
    if (!StartedWithItsFiles()) GTEST_SKIP() << "run it alone: its port and settings are set before the program starts";
    const std::string code = CodeOfLevel(ZENDAL_RIG_ADVANCED_LEVEL);
    if (ZENDAL_RIG_ADVANCED_LEVEL < 2 || code.empty())
        GTEST_SKIP() << "built without a codes file and an advanced level of 2 or more";
    ASSERT_NO_FATAL_FAILURE(StartDevices({"5:71,name=Balcony", "6:65,name=Main Hall"}, 6));
    ASSERT_TRUE(WaitUntil([] { return Frame()->Devices().GetCount() == 2; }, 30));
    // The many-devices warning on from now, as a user has it (the rig starts with it off).
    OnUi([] { return Frame()->State().settings->deviceCountWarning = 1; });
    const auto warning = [] { return dynamic_cast<LineArrayWarningDialog*>(Find(OfClass<LineArrayWarningDialog>())); };

    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    ASSERT_TRUE(ClickNotebookTab(Inside(SettingsWindow(), OfClass<wxNotebook>()), "Secure Lock"));
    ASSERT_TRUE(Click(Inside(SettingsWindow(), ById(SettingsDialog::ID_ADVANCED))));
    ASSERT_TRUE(TakesFocus(Inside(OfClass<AdvancedModePassword>(), ById(AdvancedModePassword::ID_FIELD))))
        << "no code asked\n" << DescribeWindows();
    Type(wxString::FromUTF8(code));
    Key(WXK_RETURN);
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question\n" << DescribeWindows();
    ASSERT_TRUE(Click(yes));
    ASSERT_TRUE(WaitUntil([] { return Frame()->State().options->advanced == 1; }, 10)) << "the mode stays off";
    // The rescan found both units again.
    ASSERT_TRUE(WaitUntil([] {
        return Frame()->IsOnline() && !Frame()->IsProgressOpen() && Frame()->Devices().GetCount() == 2;
    }, 60)) << "the rescan does not end with both units";
    ASSERT_TRUE(WaitUntil([] {
        wxWindow* f = wxWindow::FindFocus();
        return f && wxGetTopLevelParent(f) == Find(SettingsWindow());
    }, kPlaced)) << "Settings holds no focus";
    Picture("after-rescan");
    EXPECT_FALSE(OnUi([&] { return warning() != nullptr; })) << "the warning came over Settings";

    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
    ASSERT_TRUE(WaitUntil([&] {
        wxWindow* f = wxWindow::FindFocus();
        return warning() && f && wxGetTopLevelParent(f) == warning();
    }, kPlaced)) << "no WARNING with the keys\n" << DescribeWindows();
    Picture("warning");
    FocusListener keys;
    ASSERT_TRUE(keys.Ready());
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !warning(); }, kPlaced)) << "Escape left the WARNING open";

    EXPECT_TRUE(WaitUntil([] {
        TreeControl* tree = Frame()->GetTree();
        return wxWindow::FindFocus() == tree && tree->GetFocusedItem().IsOk() &&
               gtk_window_is_active(GTK_WINDOW(Frame()->GetHandle()));
    }, kPlaced)) << "the keys are on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
    Picture("warning-gone");
    const auto onItem = [](const std::vector<Object>& heard) {
        return !heard.empty() && heard.back().role == "tree item" && heard.back().Has("focused");
    };
    const std::vector<Object> heard = keys.HeardUntil(onItem);
    std::string told;
    for (const Object& o : heard) told += "\n  " + o.role + " '" + o.name + "' [" + o.states + "]";
    EXPECT_TRUE(onItem(heard)) << "a reader is not told the keys are on a tree item; told:" << told;
}

// The message boxes (a box of the program's questions and notes, a warning of the device
// network, the group controller's question) read as alerts, not as frames.
TEST_F(ReaderTold, MessageBoxesReadAsAlerts) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"5:71,name=Balcony"}, 5));
    const auto box = [] { return dynamic_cast<CaptionedMessageDialog*>(Find(OfClass<CaptionedMessageDialog>())); };
    const auto warning = [] { return dynamic_cast<EditCloseWarningDialog*>(Find(OfClass<EditCloseWarningDialog>())); };
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<wxWindow*()> shown;
        std::function<void()> close;
    } boxes[] = {
        // As the program tells a user to select a device first; its modal run goes on after this turn.
        {"note",
         [] {
             OnUi([] {
                 wxTheApp->CallAfter([] { Services().Message("Select a device first!", "Zendal Warning", IServices::IconError); });
                 return 0;
             });
         },
         [&] { return static_cast<wxWindow*>(box()); }, [] { Key(WXK_RETURN); }},
        {"warning", [] { OnUi([] { return (new EditCloseWarningDialog(Frame()))->Show(); }); },
         [&] { return static_cast<wxWindow*>(warning()); }, [&] { OnUi([&] { return warning()->Destroy(); }); }},
        // Groups → Add Group Control asks whether to add one.
        {"add-group-control", [] { ChooseAddGroupControl(); }, [] { return Find(IsControllerChooser()); },
         [] { Key(WXK_ESCAPE); }},
    };
    for (const auto& b : boxes) {
        b.open();
        ASSERT_TRUE(WaitUntil([&] { return b.shown() && b.shown()->IsShownOnScreen(); }, kPlaced)) << "no " << b.what;
        Picture(b.what);
        const std::string title = OnUi([&] { return TitleOf(b.shown()); });
        const std::vector<Object> objects = ReadWindow(title, b.what);
        ASSERT_FALSE(objects.empty()) << b.what;
        EXPECT_EQ(objects.front().role, "alert") << b.what << ": " << Describe(objects.front());
        EXPECT_EQ(objects.front().name, title) << b.what;
        b.close();
        ASSERT_TRUE(WaitUntil([&] { return !b.shown(); }, kPlaced)) << b.what << " stays";
    }
}

// Device Info reads as a dialog of the program does, by its caption, and what it shows is told
// as it shows. (Read whole here and closed, the popup leaves GTK's bridge answering a reader that
// goes on with criticals: the closing is read in a program of its own, below.)
TEST_F(ReaderTold, DeviceInfoReadsAsADialogAndIsTold) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"5:71,name=Balcony"}, 5));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(5));
    const Match info = ById(InfoTransientPopup::kWindowId);
    Listener told("Name: Balcony", {"object:announcement"});
    ASSERT_TRUE(told.Ready());
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_DEVICE_INFO));
    ASSERT_TRUE(WaitUntil([info] { return Find(info) && Find(info)->IsShownOnScreen(); }, kPlaced)) << "no device infos";
    Picture("device-info");
    const std::string announced = told.Heard();
    for (const char* fact : {"Device infos: Type: WM6.2, Name: Balcony, Preset: ", ", Connection: Connected, ID: ID5"})
        EXPECT_NE(announced.find(fact), std::string::npos) << "announced: '" << announced << "'";
    const std::vector<Object> objects = ReadWindow("Device infos", "device-info");
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.front().role, "dialog") << Describe(objects.front());
    EXPECT_EQ(objects.front().name, "Device infos");
}

// Device Info closed by Escape while a reader goes through it again and again: nothing that
// reads a gone window complains.
TEST_F(ReaderTold, DeviceInfoClosedWhileReadLogsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"5:71,name=Balcony"}, 5));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(5));
    const Match info = ById(InfoTransientPopup::kWindowId);
    for (int round = 1; round <= 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_DEVICE_INFO));
        ASSERT_TRUE(WaitUntil([info] { return Find(info) && Find(info)->IsShownOnScreen(); }, kPlaced)) << "no device infos";
        // A reader that has gone through the popup once, and goes on.
        Reading reading("dialog", 4);
        ASSERT_TRUE(reading.Ready());
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([info] { return Find(info) == nullptr; }, kPlaced)) << "the device infos stay open";
        EXPECT_TRUE(reading.End()) << "round " << round;
    }
}

}  // namespace
