// SPDX-License-Identifier: MIT
// The windows met less often, walked as a keyboard user and read as a screen-reader user meets
// them: Tab goes round each window (or page) and reaches every control that takes keys, and
// every object a reader lands on reads a name of its own, its role and its value.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include "amplifier/core/ctrlview.h"
#include "app/about_dialogs.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/settings_dialog.h"
#include "model/files/release.h"
#include "presets/group_dialogs.h"
#include "presets/preset_converter_dialog.h"
#include "presets/preset_panel.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/grpctrl_rig.h"
#include "tests/rig/rig.h"
#include "widgets/zwxvaluefield.h"

using namespace rig;

namespace {

// The controls below `top` that a keyboard user must be able to reach: shown, enabled, taking
// keys, with nothing below them that takes the keys in their place.
void Reachable(wxWindow* top, std::vector<wxWindow*>& out) {
    for (wxWindow* child : top->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled()) continue;
        const size_t before = out.size();
        Reachable(child, out);
        // Of a group of radio buttons GTK stops at the chosen one; the arrows reach the others.
        if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio && !radio->GetValue()) continue;
        if (out.size() == before && child->AcceptsFocusFromKeyboard()) out.push_back(child);
    }
}

// The widget holding GTK's focus in the top-level window of what `top` matches (a native
// control's own part too, which wx does not see as a window); null when none.
GtkWidget* GtkFocus(const Match& top) {
    wxWindow* w = Find(top);
    GtkWidget* handle = w ? wxGetTopLevelParent(w)->GetHandle() : nullptr;
    return handle && GTK_IS_WINDOW(handle) ? gtk_window_get_focus(GTK_WINDOW(handle)) : nullptr;
}

// Whether GTK's focus widget `focus` is `control`'s or one of its parts.
bool Holds(wxWindow* control, GtkWidget* focus) {
    for (GtkWidget* own : {control->GetHandle(), control->GetConnectWidget()})
        if (own && (own == focus || gtk_widget_is_ancestor(focus, own))) return true;
    return false;
}

// Tab goes round the window `top` matches, from where its focus is, until it comes back: every
// control a user must reach is reached on the way (where the focus lands in a control's own
// part, the control counts as reached), and each stop tells a reader what it lands on by a name.
// A dialog keeps the focus inside; a window on the main window's desktop (`onDesktop`) shares
// Tab's round with the main window, which the walk follows.
void ExpectTabReachesEveryControl(const Match& top, bool onDesktop = false) {
    FocusListener heard;
    ASSERT_TRUE(heard.Ready());
    size_t presses = 0;
    // Each stop known by GTK's focus widget, a field's by the field: its editor goes when the
    // focus does, and a later one may be made where it was.
    std::vector<const void*> stops;
    std::vector<wxWindow*> reached;
    const auto stop = [&top, &reached](GtkWidget* focus) {
        return OnUi([&]() -> const void* {
            std::vector<wxWindow*> controls;
            if (wxWindow* w = Find(top)) Reachable(w, controls);
            for (wxWindow* c : controls)
                if (Holds(c, focus)) {
                    // An open editor stands for its field, which takes the keys again once it goes.
                    auto* field = dynamic_cast<zwxValueField*>(c->GetParent());
                    if (field) c = field;
                    if (std::find(reached.begin(), reached.end(), c) == reached.end()) reached.push_back(c);
                    if (field) return field;
                    break;
                }
            return focus;   // a control's parts are stops of their own
        });
    };
    GtkWidget* focus = OnUi([top] { return GtkFocus(top); });
    ASSERT_NE(focus, nullptr) << "the window holds no focus";
    stops.push_back(stop(focus));
    for (int press = 0; press < 120; ++press) {
        GtkWidget* was = focus;
        Key(WXK_TAB);
        ++presses;
        ASSERT_TRUE(WaitUntil([top, was] { return GtkFocus(top) != was; }, kPlaced))
            << "Tab left the focus where it was: " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
        focus = OnUi([top] { return GtkFocus(top); });
        if (!onDesktop) {
            ASSERT_TRUE(OnUi([&top, focus] {
                wxWindow* w = Find(top);
                return focus && w && (w->GetHandle() == focus || gtk_widget_is_ancestor(focus, w->GetHandle()));
            })) << "Tab took the focus out of the window, to " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
        }
        const void* now = stop(focus);
        if (std::find(stops.begin(), stops.end(), now) != stops.end()) break;
        stops.push_back(now);
    }
    const std::string missed = OnUi([&top, &reached] {
        std::vector<wxWindow*> controls;
        if (wxWindow* w = Find(top)) Reachable(w, controls);
        std::string text;
        for (wxWindow* c : controls)
            if (std::find(reached.begin(), reached.end(), c) == reached.end()) text += "\n  " + DescribeWindow(c);
        return text;
    });
    EXPECT_EQ(missed, "") << "Tab never reached:";
    // Each press moved the focus: what it landed on is told.
    const std::vector<Object> told = heard.Heard(presses);
    EXPECT_GE(told.size(), presses) << "a reader heard of fewer stops than Tab made";
    for (const Object& o : told) {
        EXPECT_FALSE(o.name.empty()) << "a Tab stop reads no name: " << Describe(o);
        EXPECT_NE(o.role, "unknown") << Describe(o);
    }
}

// What a reader lands on tells each control from its neighbours: no two such objects of the
// window read the same name.
void ExpectNamesApart(const std::vector<Object>& objects) {
    // A control's own parts (a list's scroll pane round its table) read its name once.
    const auto partOfAnother = [&objects](const Object& o) {
        return std::any_of(objects.begin(), objects.end(), [&o](const Object& outer) {
            return &outer != &o && outer.name == o.name && Reached(outer) && o.path.rfind(outer.path + ".", 0) == 0;
        });
    };
    std::map<std::string, std::vector<const Object*>> byName;
    for (const Object& o : objects)
        if (Reached(o) && !o.name.empty() && !partOfAnother(o)) byName[o.name].push_back(&o);
    for (const auto& [name, all] : byName) {
        if (all.size() < 2) continue;
        std::string where;
        for (const Object* o : all) where += "\n  " + Describe(*o);
        ADD_FAILURE() << all.size() << " objects read '" << name << "':" << where;
    }
}

// The window titled `title` read over the bus: every object named and valued, no two names alike;
// what was read kept in `read` where given.
void ReadApart(const std::string& title, const std::string& picture, std::vector<Object>* read = nullptr) {
    std::vector<Object> objects = ReadWindow(title, picture);
    ASSERT_FALSE(objects.empty()) << "nothing read of '" << title << "'";
    ExpectNamedAndValued(objects);
    ExpectNamesApart(objects);
    if (read) *read = std::move(objects);
}

// The window `top` matches walked by Tab and read over the bus by its title.
void WalkAndRead(const Match& top, const std::string& picture, std::vector<Object>* read = nullptr) {
    ASSERT_TRUE(WaitUntil([top] { return Find(top) && Find(top)->IsShownOnScreen(); }, kPlaced))
        << "no window\n" << DescribeWindows();
    ASSERT_TRUE(TakesFocus(top));
    Picture(picture);
    ASSERT_NO_FATAL_FAILURE(ExpectTabReachesEveryControl(top));
    ReadApart(OnUi([top] { return std::string(wxGetTopLevelParent(Find(top))->GetLabel().utf8_str()); }), picture, read);
}

class Walk : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    }
    // `advanced`: with the advanced mode on at level 3, as a developer meets the pages.
    void ReadEveryEditPage(const std::string& type, bool advanced = false);
};

constexpr int kAmp = 2;

// Each window is read in a program of its own: once a dialog has gone, GTK's bridge may still list
// the objects of some of its labels, and a reader that connects later is answered with ATK
// criticals (GTK's fault, not the next window's).

// The amplifier's Store or Recall dialog (`button` of its edit dialog's preset bar), from its frame.
void WalkPresetDialog(int button, const Match& dialog, const std::string& name) {
    ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
    const Match edit = OfClass<EditDialogBase>();
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) && Find(edit)->IsShownOnScreen(); }, kPlaced)) << "no edit dialog";
    ASSERT_TRUE(Click(Inside(edit, ById(button))));
    ASSERT_NO_FATAL_FAILURE(WalkAndRead(dialog, name));
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, kPlaced)) << name << " stays open";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) == nullptr; }, kPlaced)) << "the edit dialog stays open";
}

TEST_F(Walk, StoreDialog) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
    WalkPresetDialog(PresetPanel::ID_STORE, OfClass<StorePresetDialog>(), "store");
}

TEST_F(Walk, RecallDialog) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
    WalkPresetDialog(PresetPanel::ID_RECALL, OfClass<RecallPresetDialog>(), "recall");
}

// Group Settings from the Groups menu.
TEST_F(Walk, GroupSettings) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_GROUP_SETTINGS));
    const Match groups = ById(GroupDialog::ID_DIALOG);
    ASSERT_NO_FATAL_FAILURE(WalkAndRead(groups, "groups"));
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([groups] { return Find(groups) == nullptr; }, kPlaced)) << "Group Settings stays open";
}

// The Settings that Groups > Enable Link opens, page by page, each turned by Ctrl+PgDn from
// where Tab left the focus (on the Colours page: in the list, which GTK moves by those keys).
TEST_F(Walk, EnableLinkSettings) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_ENABLE_LINK));
    const Match settings = OfClass<SettingsDialog>();
    ASSERT_TRUE(WaitUntil([settings] { return Find(settings) != nullptr; }, kPlaced)) << "no Settings";
    const int pages = OnUi([settings] {
        auto* d = dynamic_cast<SettingsDialog*>(Find(settings));
        return d ? int(d->GetBookCtrl()->GetPageCount()) : 0;
    });
    ASSERT_GT(pages, 0);
    // Radio groups whose choices a reader hears by their box's caption, and what they are read as.
    std::map<std::string, std::vector<std::string>> groups = {{"Magnitude Range", {}}, {"Phase Plot", {}}};
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        if (page > 0) {
            Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([settings, page] {
                auto* d = dynamic_cast<SettingsDialog*>(Find(settings));
                return d && d->GetBookCtrl()->GetSelection() == page;
            }, kPlaced)) << "Ctrl+PgDn did not turn to page " << page << "; the focus is on "
                         << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
        }
        std::vector<Object> objects;
        ASSERT_NO_FATAL_FAILURE(WalkAndRead(settings, "settings-" + std::to_string(page), &objects));
        for (const Object& o : objects)
            for (auto& [caption, read] : groups)
                if (o.role == "radio button" && o.Has("showing") && o.name.rfind(caption + " ", 0) == 0) read.push_back(o.name);
    }
    // Each choice of the group: one entry of its box, read apart from the others.
    for (const auto& [caption, read] : groups) {
        EXPECT_GT(read.size(), 1u) << "no radio button reads by its box '" << caption << "'";
        EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size()) << caption;
    }
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
}

// Print device from the File menu: each choice of its Data Print box reads by the box's caption,
// in the order the box shows them.
TEST_F(Walk, PrintDevice) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_PRINT));
    const Match print = OfClass<DevicePrintDialog>();
    std::vector<Object> objects;
    ASSERT_NO_FATAL_FAILURE(WalkAndRead(print, "print", &objects));
    std::vector<std::string> choices;
    for (const Object& o : objects)
        if (o.role == "radio button" && o.Has("showing")) choices.push_back(o.name);
    EXPECT_EQ(choices, (std::vector<std::string>{"Data Print Print Only Input Channel(s)",
                                                 "Data Print Print Only Output Channel(s)", "Data Print Print All Data"}));
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([print] { return Find(print) == nullptr; }, kPlaced)) << "Print device stays open";
}

// The About box from the Help menu: the focus opens on what reads its release, whole.
TEST_F(Walk, AboutBox) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_ABOUT));
    const Match about = OfClass<AboutDialog>();
    ASSERT_NO_FATAL_FAILURE(WalkAndRead(about, "about"));
    const std::vector<Object> objects = ReadWindow("About", "about");
    const std::string release(FormatReleaseText().utf8_str());
    const auto read = std::find_if(objects.begin(), objects.end(), [&release](const Object& o) {
        return Reached(o) && o.text.find("Release " + release) != std::string::npos;
    });
    EXPECT_TRUE(read != objects.end()) << "nothing a reader lands on reads 'Release " << release << "'";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([about] { return Find(about) == nullptr; }, kPlaced)) << "the About box stays open";
}

// The TQ Preset Creator from the Next R&D menu.
TEST_F(Walk, TqPresetCreator) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, 6));
    OpenAdvancedMode(3);
    // The menu's title holds an ampersand, which the search by command does not find.
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Next R&&D", 1));
    const Match creator = OfClass<PresetConverterDialog>();
    ASSERT_NO_FATAL_FAILURE(WalkAndRead(creator, "creator"));
    ASSERT_TRUE(Click(Inside(creator, ById(PresetConverterDialog::ID_CLOSE))));
    ASSERT_TRUE(WaitUntil([creator] { return Find(creator) == nullptr; }, kPlaced)) << "the creator stays open";
}

// The group control window (Groups > Add Group Control), page by page, walked by Tab and read on
// the main window's desktop where it sits.
TEST_F(Walk, GroupControlWindow) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
    ASSERT_NO_FATAL_FAILURE(AddControllerAndOpenItsFrame());
    const std::function<wxAuiNotebook*()> book = [] { return ControllerFrame()->GetPanel()->GetNotebook(); };
    for (const char* page : {"Control", "Group Assign"}) {
        SCOPED_TRACE(page);
        ClickTab(book, page);
        const std::string picture = std::string("controller-") + page;
        Picture(picture);
        ASSERT_NO_FATAL_FAILURE(ExpectTabReachesEveryControl([](wxWindow* w) { return w == ControllerFrame(); }, true));
        ASSERT_NO_FATAL_FAILURE(ReadApart(OnUi([] { return std::string(Frame()->GetTitle().utf8_str()); }), picture));
    }
}

// While a block limits (its Limit box checked), the fields it holds read read only, not editable,
// and editable again while it does not; how many such fields were read.
int ExpectHeldWhileLimiting(const std::vector<Object>& objects) {
    int read = 0;
    for (const Object& box : objects) {
        if (box.role != "check box" || !Reached(box)) continue;
        const bool limiting = box.Has("checked");
        for (const char* limit : {" Limit", " Limiter"}) {
            const std::string ending(limit);
            if (box.name.size() <= ending.size() || box.name.compare(box.name.size() - ending.size(), ending.size(), ending) != 0)
                continue;
            const std::string block = box.name.substr(0, box.name.size() - ending.size());
            for (const char* field : {" Ratio", " Knee", " Gain"})
                if (const Object* o = Named(objects, block + field)) {
                    ++read;
                    EXPECT_EQ(o->Has("read only"), limiting) << Describe(*o) << " beside " << Describe(box);
                    EXPECT_EQ(o->Has("editable"), !limiting) << Describe(*o) << " beside " << Describe(box);
                }
        }
    }
    return read;
}

// A dynamic equaliser's band toggles each read their band, once: none by its caption alone.
void ExpectBandTogglesApart(const std::vector<Object>& objects) {
    const char* const toggles[] = {"Above", "Below", "Side", "Norm", "On"};
    bool bands = false;
    for (int band = 1; band <= 3; ++band) {
        const std::string prefix = "DEQ " + std::to_string(band) + " ";
        if (!Named(objects, prefix + "Freq.")) continue;
        bands = true;
        for (const char* toggle : toggles) {
            const std::string name = prefix + toggle;
            const auto count = std::count_if(objects.begin(), objects.end(), [&name](const Object& o) {
                return o.name == name && o.Has("showing") && o.role != "redundant object";
            });
            EXPECT_EQ(count, 1) << "objects read '" << name << "'";
        }
    }
    if (!bands) return;
    for (const Object& o : objects)
        for (const char* toggle : toggles)
            if (Reached(o) && o.role == "toggle button" && o.name == toggle) ADD_FAILURE() << "reads no band: " << Describe(o);
}

// A radio reads its group's caption before its own words ("Magnitude Range +20dB/-20dB", "Output
// Ch1"), as Settings' do: none by its words alone.
void ExpectRadiosReadTheirGroup(const std::vector<Object>& objects) {
    const char* const groups[] = {"Magnitude Range ", "Phase Plot ", "Input ", "Output "};
    for (const Object& o : objects) {
        if (o.role != "radio button" || !o.Has("showing")) continue;
        const bool grouped = std::any_of(std::begin(groups), std::end(groups),
                                         [&o](const char* g) { return o.name.rfind(g, 0) == 0 && o.name.size() > strlen(g); });
        EXPECT_TRUE(grouped) << "a radio reads no group: " << Describe(o);
    }
}

// A channel's controls say which channel they serve where a page shows one of several alike (a
// channel choice, Out Low beside Out High): none reads its caption alone.
void ExpectChannelControlsSayWhich(const std::vector<Object>& objects, const std::string& tab) {
    const bool choice = std::any_of(objects.begin(), objects.end(), [](const Object& o) {
        return o.role == "radio button" && o.Has("showing") &&
               (o.name.rfind("Input Ch", 0) == 0 || o.name.rfind("Output Ch", 0) == 0);
    });
    if (!choice && tab != "Out Low" && tab != "Out High") return;
    for (const Object& o : objects)
        for (const char* bare : {"Out Level", "Mute", "Polarity", "EQ 1 Freq", "XO 1 Xover Freq"})
            if (Reached(o) && o.name == bare) ADD_FAILURE() << "reads no channel: " << Describe(o);
}

// Every page of a family's edit dialog, opened by Ctrl+E from its frame and turned by Ctrl+PgDn,
// read over the bus as it shows: each control a reader lands on reads its name, role and value,
// and no two read alike. The pages are read while the one dialog is open, so the bridge's fault
// with a window gone does not come in.
void Walk::ReadEveryEditPage(const std::string& type, bool advanced) {
    int limited = 0;
    constexpr int kUnit = 4;
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kUnit) + ":" + type + ",name=Stage"}, kUnit));
    if (advanced) OpenAdvancedMode(3);
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    Key('E', wxMOD_CONTROL);
    const Match edit = OfClass<EditDialogBase>();
    auto dialog = [edit] { return dynamic_cast<EditDialogBase*>(Find(edit)); };
    ASSERT_TRUE(WaitUntil([dialog] { return dialog() && dialog()->IsModal(); }, kPlaced)) << "no edit dialog";
    const std::vector<wxString> titles = TabTitles([dialog] { return dialog()->GetNotebook(); });
    ASSERT_GT(titles.size(), 1u);
    const std::string title = OnUi([dialog] { return std::string(dialog()->GetTitle().utf8_str()); });
    for (size_t page = 0; page < titles.size(); ++page) {
        const std::string tab = titles[page].ToStdString();
        SCOPED_TRACE(tab);
        if (page > 0) {
            Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([dialog, page] { return !dialog() || dialog()->GetNotebook()->GetSelection() == int(page); }, kPlaced))
                << "Ctrl+PgDn did not turn to the page; the focus is on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
            ASSERT_TRUE(OnUi([dialog] { return dialog() != nullptr; })) << "the edit dialog has gone";
        }
        std::string picture = "page-" + tab;
        for (char& c : picture)
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        Picture(picture);
        std::vector<Object> objects = ReadWindow(title, picture);
        ASSERT_FALSE(objects.empty()) << "nothing read of '" << title << "'";
        ExpectNamedAndValued(objects);
        ExpectNamesApart(objects);
        limited += ExpectHeldWhileLimiting(objects);
        ExpectBandTogglesApart(objects);
        ExpectRadiosReadTheirGroup(objects);
        ExpectChannelControlsSayWhich(objects, tab);
    }
    EXPECT_GT(limited, 0) << "no field a limiter holds was read";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([dialog] { return dialog() == nullptr; }, kPlaced)) << "the edit dialog stays open";
}

TEST_F(Walk, Tq530EditPages) { ReadEveryEditPage("65"); }
TEST_F(Walk, Tq510EditPages) { ReadEveryEditPage("64"); }
TEST_F(Walk, Tq510AdvancedEditPages) { ReadEveryEditPage("64", true); }
TEST_F(Walk, Wm62EditPages) { ReadEveryEditPage("71"); }
// The WM5.1's own pages (its Out EQ with a choice of two channels) and each amplifier's R&D page.
TEST_F(Walk, Wm51AdvancedEditPages) { ReadEveryEditPage("70", true); }
TEST_F(Walk, Wm62AdvancedEditPages) { ReadEveryEditPage("71", true); }
// With the Development R&D page: its two protection sets.
TEST_F(Walk, SatelliteAdvancedEditPages) { ReadEveryEditPage("VORN-P03", true); }
TEST_F(Walk, SatelliteEditPages) { ReadEveryEditPage("VORN-P03"); }
TEST_F(Walk, SubwooferEditPages) { ReadEveryEditPage("VORN-P04"); }
TEST_F(Walk, MerixSatelliteEditPages) { ReadEveryEditPage("32"); }
TEST_F(Walk, MerixSubwooferEditPages) { ReadEveryEditPage("33"); }

}  // namespace
