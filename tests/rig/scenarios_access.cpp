// SPDX-License-Identifier: MIT
// What a screen reader reads of the program: the tree of accessible objects read over the
// accessibility bus by a separate reader (tests/rig/atspi_rig.h) while the program runs.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "app/desktop_area.h"
#include "app/device_window.h"
#include "app/device_tree.h"
#include "app/main_frame.h"
#include "model/families/tqdata.h"
#include "panels/eq_panels.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/eq_pages.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/grpctrl_rig.h"
#include "tests/rig/rig.h"

using namespace rig;
using tqcore::EditPage;

namespace {

constexpr int kUnit = 6;

ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(Find(OfClass<ProcessorEditDialog>()));
}

using Access = ReaderScenario;

TEST_F(Access, Tq530OutPageReadsEveryBandControlByItsOwnName) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const int edit = tqcore::TraitsOf(FrameKind::Tq53)->editId;
    ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(edit))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    rig::ClickTab([] { return EditDialog()->GetNotebook(); }, "Out2");
    // The rows past the first are drawn until Tab or a click reaches them: made here as Tab
    // would make them.
    const std::string title = OnUi([] {
        auto* page = dynamic_cast<TqOutPage*>(EditDialog()->GetPage(EditPage::Out2));
        for (int i = 0; i < StaticEqPanel::kRows; ++i) page->GetEqPanel()->Row(i);
        return std::string(EditDialog()->GetTitle().utf8_str());
    });
    Picture("out-2");
    const std::vector<Object> objects = ReadWindow(title);
    ASSERT_FALSE(objects.empty());
    ExpectNamedAndValued(objects);
    for (int band = 1; band <= StaticEqPanel::kRows; ++band)
        for (const char* caption : {"Freq", "Gain", "Shape", "Type", "Bypass"}) {
            const std::string name = "EQ " + std::to_string(band) + " " + caption;
            const Object* o = Named(objects, name);
            EXPECT_NE(o, nullptr) << "nothing reads " << name;
        }
    // The tab row: every page's tab by its title, the shown one selected.
    std::vector<std::string> titles;
    for (const wxString& title : TabTitles([] { return EditDialog()->GetNotebook(); })) titles.push_back(title.ToStdString());
    std::vector<std::string> tabs;
    std::string selected;
    for (const Object& o : objects)
        if (o.role == "page tab") {
            tabs.push_back(o.name);
            if (o.Has("selected")) selected += o.name;
        }
    EXPECT_EQ(tabs, titles);
    EXPECT_EQ(selected, "Out2");
    // No Tab stop (its values are typed in the rows), the plot is read where a reader reviews the page.
    const Object* plot = nullptr;
    for (const Object& o : objects)
        if (o.name == "Frequency response" && o.Has("showing") && o.role != "redundant object") plot = &o;
    EXPECT_TRUE(plot && plot->role == "chart") << "the response plot reads as " << (plot ? Describe(*plot) : "nothing");
    const Object* freq = Named(objects, "EQ 1 Freq");
    if (freq) {
        EXPECT_EQ(freq->role, "spin button") << Describe(*freq);
        EXPECT_TRUE(freq->Valued()) << Describe(*freq);
    }
    // Windows taken down under the bridge leave no object that speaks of a gone widget (the
    // fixture fails on any GLib or GTK complaint).
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !EditDialog(); }, 20)) << "the edit dialog stays";
    ASSERT_TRUE(OnUi([] { return ControlFrameOf(kUnit) && ControlFrameOf(kUnit)->Close(); }));
    ASSERT_TRUE(WaitUntil([] { return !ControlFrameOf(kUnit); }, 20)) << "the control frame stays";
}

// The amplifier's edit dialog, page by page: every control a user reaches reads its name,
// and its value and range where it holds one.
TEST_F(Access, Wm62EditDialogReadsEveryControlOnEveryPage) {
    constexpr int kAmp = 5;
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
    // Its frame's signal lamps read what they show and their state.
    {
        const std::vector<Object> frame = ReadWindow(OnUi([] { return std::string(Frame()->GetTitle().utf8_str()); }));
        for (int channel = 1; channel <= 4; ++channel) {
            const std::string meaning = "Sign/Lim " + std::to_string(channel) + " ";
            const Object* lamp = nullptr;
            for (const Object& o : frame)
                if (o.name.rfind(meaning, 0) == 0) lamp = &o;
            ASSERT_NE(lamp, nullptr) << "no lamp reads " << meaning;
            const std::string state = lamp->name.substr(meaning.size());
            EXPECT_TRUE(state == "off" || state == "no signal" || state == "signal" || state == "alarm") << Describe(*lamp);
            EXPECT_EQ(lamp->role, "image") << Describe(*lamp);
        }
    }
    ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
    auto dialog = [] {
        return dynamic_cast<AmpEditDialog*>(Find([](wxWindow* w) { return dynamic_cast<AmpEditDialog*>(w) != nullptr; }));
    };
    ASSERT_TRUE(WaitUntil([&] { return dialog() && dialog()->IsModal(); }, 20)) << "no edit dialog";
    const std::string title = OnUi([&] { return std::string(dialog()->GetTitle().utf8_str()); });
    Picture("edit");
    for (const wxString& tab : TabTitles([&] { return dialog()->GetNotebook(); })) {
        SCOPED_TRACE(tab.ToStdString());
        rig::ClickTab([&] { return dialog()->GetNotebook(); }, tab);
        const std::vector<Object> objects = ReadWindow(title);
        ASSERT_FALSE(objects.empty());
        ExpectNamedAndValued(objects);
    }
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !dialog(); }, 20)) << "the edit dialog stays";
}

// The main window: the device tree lists the units with their state, the tool bar its tools by
// their tooltips, the status bar its fields' texts.
TEST_F(Access, MainWindowReadsItsUnitsToolsAndStatus) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
    struct Seen {
        std::string title, unit;
        std::vector<std::string> tools;
    };
    const Seen seen = OnUi([] {
        Seen s;
        s.title = std::string(Frame()->GetTitle().utf8_str());
        auto* tree = dynamic_cast<TreeControl*>(Find(OfClass<TreeControl>()));
        CDeviceNode* node = Frame()->Devices().FindNode(kUnit);
        if (tree && node) s.unit = std::string(tree->GetItemText(tree->FindNodeItem(node)).utf8_str());
        if (auto* bar = dynamic_cast<wxAuiToolBar*>(Find(OfClass<wxAuiToolBar>())))
            for (size_t i = 0; i < bar->GetToolCount(); ++i)
                if (bar->FindToolByIndex(int(i))->GetKind() != wxITEM_SEPARATOR)
                    s.tools.push_back(std::string(bar->FindToolByIndex(int(i))->GetShortHelp().utf8_str()));
        return s;
    });
    ASSERT_FALSE(seen.unit.empty()) << "no tree item for the unit";
    ASSERT_FALSE(seen.tools.empty()) << "no tool bar";
    Picture("main");
    const std::vector<Object> objects = ReadWindow(seen.title);
    ASSERT_FALSE(objects.empty());
    ExpectNamedAndValued(objects);
    // Below the object of `role`, the names of the objects of `childRole`.
    auto namesBelow = [&](const std::string& role, const std::string& childRole) {
        std::vector<std::string> names;
        for (const Object& parent : objects) {
            if (parent.role != role) continue;
            for (const Object& o : objects)
                if (o.role == childRole && o.path.rfind(parent.path + ".", 0) == 0) names.push_back(o.name);
        }
        return names;
    };
    const std::vector<std::string> items = namesBelow("tree", "tree item");
    EXPECT_NE(std::find(items.begin(), items.end(), seen.unit + ", online"), items.end())
        << "the tree does not read '" << seen.unit << ", online'";
    EXPECT_EQ(namesBelow("tool bar", "push button"), seen.tools);
    const std::vector<std::string> fields = namesBelow("status bar", "label");
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Connection: Online"), fields.end())
        << "the status bar does not read the connection";
}

// A control frame reads as a frame by its title; its lamps by what they mean and whether they
// are on, its controls by their names.
TEST_F(Access, ControlFrameReadsItsTitleLampsAndControls) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const std::string main = OnUi([] { return std::string(Frame()->GetTitle().utf8_str()); });
    const std::string title = OnUi([] {
        auto* frame = dynamic_cast<DesktopChild*>(ControlFrameOf(kUnit));
        return frame ? std::string(frame->GetTitle().utf8_str()) : std::string();
    });
    ASSERT_FALSE(title.empty()) << "no control frame";
    Picture("frame");
    const std::vector<Object> objects = ReadWindow(main);
    ASSERT_FALSE(objects.empty());
    ExpectNamedAndValued(objects);
    const Object* frame = nullptr;
    for (const Object& o : objects)
        if (o.role == "internal frame" && o.name == title) frame = &o;
    ASSERT_NE(frame, nullptr) << "no frame reads '" << title << "'";
    int lamps = 0;
    for (const Object& o : objects) {
        if (o.path.rfind(frame->path + ".", 0) != 0 || o.role != "image") continue;
        ++lamps;
        const size_t space = o.name.rfind(' ');
        const std::string state = space == std::string::npos ? o.name : o.name.substr(space + 1);
        EXPECT_TRUE(space != std::string::npos && space > 0) << "a lamp reads no meaning: " << Describe(o);
        EXPECT_TRUE(state == "on" || state == "off" || state == "blinking") << Describe(o);
    }
    EXPECT_GT(lamps, 0) << "the frame reads no lamp";
    for (const char* lamp : {"Input A Signal", "Input B Clip/Lim", "Output 1 Limit", "Output 1 Signal"}) {
        bool found = false;
        for (const Object& o : objects) found = found || o.name.rfind(std::string(lamp) + " ", 0) == 0;
        EXPECT_TRUE(found) << "no lamp reads " << lamp;
    }
}

// A group controller's frame: its tab row reads its page tabs by their titles, the shown one
// selected, before and after the user turns the page.
TEST_F(Access, GroupControllerReadsItsPageTabs) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front"}, 3));
    ASSERT_NO_FATAL_FAILURE(AddControllerAndOpenItsFrame());
    const std::string main = OnUi([] { return std::string(Frame()->GetTitle().utf8_str()); });
    const std::function<wxAuiNotebook*()> book = [] { return ControllerFrame()->GetPanel()->GetNotebook(); };
    for (const char* shown : {"Control", "Group Assign"}) {
        SCOPED_TRACE(shown);
        rig::ClickTab(book, shown);
        const std::vector<Object> objects = ReadWindow(main);
        ASSERT_FALSE(objects.empty());
        ExpectNamedAndValued(objects);
        std::vector<std::string> tabs;
        std::string selected;
        for (const Object& o : objects)
            if (o.role == "page tab") {
                tabs.push_back(o.name);
                if (o.Has("selected")) selected += o.name;
            }
        EXPECT_EQ(tabs, (std::vector<std::string>{"Control", "Group Assign"}));
        EXPECT_EQ(selected, shown);
    }
}

// Ctrl+F6 from frame to frame: the frame a reader is taken into reads the unit's id and model
// in every family, so that two amplifiers of one model read apart.
TEST_F(Access, EveryFamilysFrameReadsItsUnitsIdAsCtrlF6EntersIt) {
    const std::pair<int, const char*> units[] = {{5, "71"}, {6, "71"}, {7, "65"}, {9, "VORN-P04"}};
    std::vector<std::string> devices;
    for (const auto& [node, type] : units) devices.push_back(std::to_string(node) + ":" + type + ",name=Unit " + std::to_string(node));
    ASSERT_NO_FATAL_FAILURE(StartDevices(devices, 5));
    for (const auto& [node, type] : units) {
        ASSERT_TRUE(WaitUntil([node = node] { auto* n = Frame()->Devices().FindNode(node); return n && !n->GetDeviceName().empty(); }, 30))
            << type;
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
    }
    const std::string main = OnUi([] { return std::string(Frame()->GetTitle().utf8_str()); });
    // The unit whose frame holds the keys; 0 outside every frame.
    const auto unitInFocus = [] {
        for (wxWindow* w = wxWindow::FindFocus(); w && !w->IsTopLevel(); w = w->GetParent())
            if (auto* frame = dynamic_cast<DeviceChildFrame*>(w)) return frame->GetDeviceNode() ? frame->GetDeviceNode()->GetId() : 0;
        return 0;
    };
    std::set<std::string> names;
    for (size_t press = 0; press < std::size(units); ++press) {
        const int before = OnUi(unitInFocus);
        Key(WXK_F6, wxMOD_CONTROL);
        int unit = 0;
        ASSERT_TRUE(WaitUntil([&] { unit = unitInFocus(); return unit != 0 && unit != before; }, kPlaced)) << "Ctrl+F6 entered no other frame";
        const std::string expected = OnUi([unit] {
            CDeviceNode* n = Frame()->Devices().FindNode(unit);
            return std::string((n->GetIdText() + ":" + n->GetTypeName()).utf8_str());
        });
        const std::vector<Object> objects = ReadWindow(main, "ctrl-f6-" + std::to_string(press));
        const Object* focused = nullptr;
        for (const Object& o : objects)
            if (o.Has("focused") && o.role != "redundant object") focused = &o;
        ASSERT_NE(focused, nullptr) << "nothing reads focused after Ctrl+F6 into unit " << unit;
        const Object* frame = nullptr;
        for (const Object& o : objects)
            if (o.role == "internal frame" && o.Holds(*focused)) frame = &o;
        ASSERT_NE(frame, nullptr) << "no frame holds " << Describe(*focused);
        EXPECT_EQ(frame->name.rfind(expected, 0), 0u) << "the frame of unit " << unit << " reads '" << frame->name << "'";
        names.insert(frame->name);
    }
    Picture("frames");
    EXPECT_EQ(names.size(), std::size(units)) << "two frames read alike";
}

}  // namespace
