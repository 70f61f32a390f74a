// SPDX-License-Identifier: MIT
// The edit dialogs by keyboard alone: Ctrl+PgDn turns every page from wherever the focus is,
// Tab walks from the tab row through the shown page's controls, each one scrolled into view, on
// to the preset bar; a value typed into a field and taken with Enter reaches the unit and
// presses no button of the bar.
#include <gtk/gtk.h>
#include <cmath>
#include <cstdio>
#include <wx/aui/auibook.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "amplifier/setup_page.h"
#include "app/device_tree.h"
#include <wx/aui/auibar.h>
#include "loudspeaker/ctrl_panel.h"
#include "presets/preset_panel.h"
#include "tests/rig/rig.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxvaluefield.h"

using namespace rig;

namespace {

constexpr int kNode = 4;

struct Unit {
    const char* type;   // as the simulator takes it
    const char* name;   // of the scenario
};

const Match kDialog = OfClass<EditDialogBase>();
EditDialogBase* Dialog() { return dynamic_cast<EditDialogBase*>(Find(kDialog)); }

bool Within(const wxWindow* w, const wxWindow* outer) {
    for (; w; w = w->GetParent())
        if (w == outer) return true;
    return false;
}

// GTK's own focus widget in the dialog; main thread only.
void* ToolkitFocus() {
    EditDialogBase* d = Dialog();
    return d && GTK_IS_WINDOW(d->GetHandle()) ? gtk_window_get_focus(GTK_WINDOW(d->GetHandle())) : nullptr;
}

// GTK's focus widget by its type and the window of the program that holds it.
std::string ToolkitFocusName() {
    void* widget = ToolkitFocus();
    if (!widget) return "nothing";
    wxWindow* focus = wxWindow::FindFocus();
    return std::string(G_OBJECT_TYPE_NAME(widget)) + ", the program's focus on " +
           (focus ? std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) + " in \"" +
                        std::string(wxGetTopLevelParent(focus)->GetLabel().utf8_str()) + "\""
                  : std::string("nothing"));
}

// The innermost window of `in` whose GTK widget holds `widget`; null when none does.
wxWindow* OwnerOf(wxWindow* in, void* widget) {
    GtkWidget* mine = in->GetHandle();
    auto* w = static_cast<GtkWidget*>(widget);
    if (!mine || !w || !(w == mine || gtk_widget_is_ancestor(w, mine))) return nullptr;
    for (wxWindow* child : in->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* inner = OwnerOf(child, widget)) return inner;
    return in;
}

// Where the focus is, as the user sees it; main thread only.
struct Focus {
    wxWindow* window = nullptr;
    void* widget = nullptr;   // GTK's, within the window
    enum Place { Elsewhere, TabRow, Page, Bar } place = Elsewhere;
    bool seen = false;       // whole in the shown part of its page (or of the dialog)
    bool number = false;     // an editable field whose text starts with a number
    wxString text;
    wxString describe;
};

wxWindow* ShownHolder() {
    wxAuiNotebook* book = Dialog()->GetNotebook();
    const int shown = book->GetSelection();
    return shown == wxNOT_FOUND ? nullptr : book->GetPage(size_t(shown));
}

// The part of `r` that must show within `view`: all of it, or as much as the view can hold.
bool Seen(const wxRect& r, const wxRect& view) {
    if (r.width <= view.width && r.height <= view.height) return view.Contains(r);
    return view.Intersects(r);
}

Focus FocusNow() {
    Focus f;
    EditDialogBase* d = Dialog();
    // GTK's focus, as the keys reach it: a native list's arrow takes it on its own.
    f.widget = ToolkitFocus();
    f.window = d && f.widget ? OwnerOf(d, f.widget) : nullptr;
    if (!f.window) return f;
    const wxRect r = f.window->GetScreenRect();
    wxWindow* top = wxGetTopLevelParent(f.window);
    f.describe = wxString(f.window->GetClassInfo()->GetClassName()) + wxString::Format(" id %d ", f.window->GetId()) +
                 wxString::Format("at %d,%d %dx%d in \"", r.x, r.y, r.width, r.height) +
                 (top ? top->GetLabel() : wxString()) + "\"";
    if (!d || !Within(f.window, d)) return f;
    wxWindow* holder = ShownHolder();
    if (dynamic_cast<wxAuiTabCtrl*>(f.window)) {
        f.place = Focus::TabRow;
        f.seen = Seen(r, d->GetScreenRect());
    } else if (holder && Within(f.window, holder)) {
        f.place = Focus::Page;
        // Within what every window around it shows: a list inside the page clips it, and a row
        // its controls.
        wxRect view = d->GetScreenRect();
        for (wxWindow* p = f.window->GetParent(); p && p != d; p = p->GetParent())
            view.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
        f.seen = Seen(r, view);
    } else if (Within(f.window, d->GetPresetBar())) {
        f.place = Focus::Bar;
        f.seen = Seen(r, d->GetScreenRect());
    }
    if (auto* t = dynamic_cast<wxTextCtrl*>(f.window); t && t->IsEditable() && !t->IsMultiLine()) {
        f.text = t->GetValue();
        double v = 0;
        f.number = std::sscanf(f.text.utf8_str(), "%lf", &v) == 1;
    }
    return f;
}

// Whether the shown page holds an editable field of a number, drawn or native.
bool PageHasNumberField(wxWindow* w) {
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown() || !c->IsEnabled()) continue;
        wxString text;
        if (auto* t = dynamic_cast<wxTextCtrl*>(c); t && t->IsEditable() && !t->IsMultiLine())
            text = t->GetValue();
        else if (auto* v = dynamic_cast<zwxValueField*>(c); v && v->IsEditable())
            text = v->GetValue();
        double x = 0;
        if (!text.empty() && std::sscanf(text.utf8_str(), "%lf", &x) == 1) return true;
        if (PageHasNumberField(c)) return true;
    }
    return false;
}

class KeyboardEdit : public Scenario, public ::testing::WithParamInterface<Unit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":" + GetParam().type + ",name=Stage"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    // Tab once; the focus it moved to (a failure when it stays).
    Focus TabOn(const Focus& from, int modifiers = wxMOD_NONE) {
        Key(WXK_TAB, modifiers);
        const wxString was = from.describe;
        const void* inner = from.widget;
        // The focus leaves one window before it enters the next; a native list with a text
        // field takes Tab in its own parts (the field, then its arrow) as one window.
        // A field drawn until used hands its native field on to the next one it reaches.
        if (!WaitUntil([inner, was] {
                const Focus now = FocusNow();
                return now.window && (now.widget != inner || now.describe != was);
            }, 5)) {
            Picture("tab-stuck");
            ADD_FAILURE() << "Tab left the focus on " << from.describe << "; GTK's focus is on "
                          << OnUi([] { return ToolkitFocusName(); });
        }
        return OnUi(FocusNow);
    }
    // The field the focus is in takes a number other than `now` by typing and Enter; true once
    // the unit took a write and the field shows a new value.
    bool TypeNumber(const Focus& field);
};

bool KeyboardEdit::TypeNumber(const Focus& field) {
    double v = 0;
    std::sscanf(field.text.utf8_str(), "%lf", &v);
    // Steps the field can show: a frequency moves in steps of a few per cent.
    const bool large = std::fabs(v) >= 20;
    // Most ranges start at zero: a value there goes up first, any other down first.
    const double down = large ? v * 0.8 : v - 1, up = large ? v * 1.25 : v + 1;
    for (double typed : {v <= 0 ? up : down, v <= 0 ? down : up}) {
        sim->Watch();
        const size_t from = sim->Position();
        Key('A', wxMOD_CONTROL);
        Type(wxString::FromCDouble(typed, 1));
        Key(WXK_RETURN);
        const wxWindow* w = field.window;
        const wxString before = field.text;
        const bool changed = WaitUntil([w, before] {
            auto* t = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            return t && t == w && t->GetValue() != before;
        }, 5);
        EXPECT_FALSE(Shown(OfClass<StorePresetDialog>())) << "Enter opened the Store dialog";
        EXPECT_FALSE(Shown(OfClass<RecallPresetDialog>())) << "Enter opened the Recall dialog";
        if (!changed) continue;   // at the end of its range: the other way
        // A parameter goes as a register write; a program's entry as a dump of the entry.
        const auto writes = [this, from] {
            return sim->Count(": write page ", from) - sim->Count(": write page 0 ", from) + sim->Count(": dump write ", from);
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (writes() == 0 && std::chrono::steady_clock::now() < end) sim->WaitReport(": dump write ", 0.05);
        EXPECT_GT(writes(), 0) << "the unit took no write of " << typed;
        return writes() > 0;
    }
    return false;
}

TEST_P(KeyboardEdit, EveryPageByCtrlPgDnAndAValueTypedOnEach) {
    // Ctrl+E edits the active unit: its frame's.
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    const std::vector<wxString> titles = TabTitles([] { return Dialog()->GetNotebook(); });
    ASSERT_GT(titles.size(), 1u);
    Picture("edit");
    const wxRect dialog = ScreenRect(kDialog);
    int edited = 0;
    for (size_t page = 0; page < titles.size(); ++page) {
        SCOPED_TRACE(titles[page].ToStdString());
        if (page > 0) {
            Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([page] { return Dialog()->GetNotebook()->GetSelection() == int(page); }, 10))
                << "Ctrl+PgDn did not turn to the page";
        }
        // The page is turned with the focus on the tab row, from where Tab goes into the page.
        if (page == 0) {
            Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            Key(WXK_PAGEUP, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 0; }, 10));
        }
        ASSERT_TRUE(WaitUntil([] { return FocusNow().place == Focus::TabRow; }, 5))
            << "the focus is not on the tab row: " << OnUi(FocusNow).describe;
        const bool hasField = OnUi([] { return PageHasNumberField(ShownHolder()); });
        std::string name = "page-" + titles[page].ToStdString();
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        Picture(name);

        Focus f = OnUi(FocusNow);
        bool typed = false;
        int inPage = 0;
        // A page of long lists (a program's every entry) is walked only so far: from the tab
        // row Shift+Tab then goes back through the bar into the page's last control.
        for (int step = 0; step < 40; ++step) {
            f = TabOn(f);
            if (::testing::Test::HasFailure()) return;
            ASSERT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), int(page))
                << "Tab turned the page; the focus is on " << f.describe;
            ASSERT_NE(f.place, Focus::Elsewhere) << "Tab left the dialog's page and bar: " << f.describe;
            ASSERT_NE(f.place, Focus::TabRow) << "Tab went round to the tab row without the preset bar";
            if (f.place == Focus::Bar) break;
            ++inPage;
            EXPECT_FALSE(OnUi([w = f.window] { return dynamic_cast<zwxGraphicPlot*>(w) != nullptr; }))
                << "Tab rested on a plot, which shows no focus: " << f.describe;
            // Scrolled into view once the row it lies in has laid out the controls it made.
            if (!f.seen) {
                const wxWindow* w = f.window;
                WaitUntil([w] { const Focus now = FocusNow(); return now.window != w || now.seen; }, 5);
                const Focus now = OnUi(FocusNow);
                if (now.window == f.window) f = now;
            }
            EXPECT_TRUE(f.seen) << "the focused control is out of view: " << f.describe;
            if (!typed && f.number) {
                ASSERT_TRUE(OnUi(FocusNow).seen) << "the field is out of view";
                typed = TypeNumber(f);
                EXPECT_TRUE(typed) << "the value typed in " << f.describe << " did not reach the unit";
                Picture(name + "-typed");
                f = OnUi(FocusNow);
                EXPECT_TRUE(f.seen) << "the field is out of view in the picture: " << f.describe;
                ASSERT_EQ(f.place, Focus::Page) << "Enter took the focus out of the page: " << f.describe;
            }
        }
        Picture(name + "-walked");
        if (f.place != Focus::Bar) {
            ASSERT_TRUE(typed) << "Tab never reached a value field of the page";
            Key(WXK_PAGEDOWN, wxMOD_CONTROL);
            Key(WXK_PAGEUP, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([page] {
                return Dialog()->GetNotebook()->GetSelection() == int(page) && FocusNow().place == Focus::TabRow;
            }, 10)) << "the page did not come back with the focus on the tab row";
            f = OnUi(FocusNow);
            for (int step = 0; step < 4 && f.place != Focus::Bar; ++step) f = TabOn(f, wxMOD_SHIFT);
            ASSERT_EQ(f.place, Focus::Bar) << "Shift+Tab from the tab row did not reach the preset bar: " << f.describe;
            for (int step = 0; step < 4 && f.place == Focus::Bar; ++step) f = TabOn(f, wxMOD_SHIFT);
            ASSERT_EQ(f.place, Focus::Page) << "Shift+Tab from the bar did not go into the page: " << f.describe;
            // A field drawn until used may have handed the focus on to the native field it made.
            const wxWindow* w = f.window;
            EXPECT_TRUE(WaitUntil([w] { const Focus now = FocusNow(); return Within(now.window, w) && now.seen; }, 5))
                << "the page's last control is out of view: " << f.describe << "; the focus now on "
                << OnUi(FocusNow).describe;
            Picture(name + "-last");
        }
        if (hasField) {
            EXPECT_TRUE(typed) << "Tab never reached a value field of the page";
        }
        edited += typed;
        EXPECT_EQ(ScreenRect(kDialog), dialog) << "the dialog moved or changed its size";
    }
    EXPECT_GT(edited, 0);
    // Ctrl+Shift+Tab and Ctrl+Tab turn back and on, wrapping round.
    Key(WXK_TAB, wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 0; }, 10)) << "Ctrl+Tab did not wrap";
    Key(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    const int last = int(titles.size()) - 1;
    EXPECT_TRUE(WaitUntil([last] { return Dialog()->GetNotebook()->GetSelection() == last; }, 10))
        << "Ctrl+Shift+Tab did not turn back";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

// A key acts on the control that shows the focus, and a page changes only by the page keys or a
// click: the faults a session met by keys alone.
class KeysSeen : public Scenario {
protected:
    void Open(const std::string& type) {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":" + type + ",name=Stage"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
        Key('E', wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    }
};

template <class T>
T* FirstIn(wxWindow* w) {
    if (auto* t = dynamic_cast<T*>(w)) return t;
    for (wxWindow* c : w->GetChildren())
        if (T* t = FirstIn<T>(c)) return t;
    return nullptr;
}

// The block diagram of the Setup page shows no focus and takes no key: as a Tab stop, a Down
// there jumped into the first channel name with its text selected, for a Space to blank it.
TEST_F(KeysSeen, Wm62SetupDownFromTheTabRowsFirstStopLeavesTheChannelNames) {
    ASSERT_NO_FATAL_FAILURE(Open("71"));
    Key(WXK_PAGEUP, wxMOD_CONTROL);   // round to the last tab
    ASSERT_TRUE(WaitUntil([] { return FirstIn<AmpSetupPage>(ShownHolder()) && FocusNow().place == Focus::TabRow; }, 10))
        << "Ctrl+PgUp did not turn to Setup";
    Key(WXK_TAB);
    ASSERT_TRUE(WaitUntil([] { return FocusNow().place == Focus::Page; }, 5)) << OnUi(FocusNow).describe;
    const Focus first = OnUi(FocusNow);
    EXPECT_FALSE(OnUi([w = first.window] { return Within(w, FirstIn<AmpRoutingPicture>(ShownHolder())); }))
        << "Tab rested on the block diagram, which shows no focus";
    Key(WXK_DOWN);
    const auto inNames = [] {
        const Focus now = FocusNow();
        auto* page = FirstIn<AmpSetupPage>(ShownHolder());
        return page && (Within(now.window, page->Names(0)) || Within(now.window, page->Names(1)));
    };
    EXPECT_FALSE(WaitUntil(inNames, 1)) << "Down from " << first.describe << " jumped into a channel name";
    Picture("setup-down");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

// Where the focus is, said for a failure.
std::string FocusName() {
    return OnUi([] {
        wxWindow* f = wxWindow::FindFocus();
        return f ? std::string(wxString(f->GetClassInfo()->GetClassName()).utf8_str()) + " in \"" +
                       std::string(wxGetTopLevelParent(f)->GetLabel().utf8_str()) + "\""
                 : std::string("nothing");
    });
}

// The tree's selected row while it has the focus; null when it has not or none is selected.
void* TreeRowInFocus() {
    TreeControl* tree = Frame()->GetTree();
    if (!tree || wxWindow::FindFocus() != tree) return nullptr;
    const wxTreeItemId row = tree->GetSelection();
    return row.IsOk() && tree->IsSelected(row) ? row.GetID() : nullptr;
}

// The focus leaves the tree for an edit dialog and comes back as it closes: its row shows
// selected again, and Down goes on to the next.
TEST_F(KeysSeen, TheTreeShowsItsRowWhenAnEditDialogGivesTheFocusBack) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P03,name=Left", "2:VORN-P03,name=Right"}, 2));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(1));
    const wxPoint row = OnUi([] {
        TreeControl* tree = Frame()->GetTree();
        wxRect r;
        tree->GetBoundingRect(wxTreeItemId(Frame()->Devices().FindNode(1)->GetTreeItem()), r, true);
        return tree->ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    });
    Click(row);
    ASSERT_TRUE(WaitUntil([] { return TreeRowInFocus() != nullptr; }, 10)) << "the click left the focus on " << FocusName();
    void* const first = OnUi(TreeRowInFocus);
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return Dialog() == nullptr && wxWindow::FindFocus() == Frame()->GetTree(); }, 10))
        << "the focus went to " << FocusName();
    EXPECT_TRUE(WaitUntil([first] { return TreeRowInFocus() == first; }, 5)) << "the tree has the focus but shows no row";
    Picture("tree-back");
    Key(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([first] { return TreeRowInFocus() && TreeRowInFocus() != first; }, 5))
        << "Down moved no row";
}

// The program goes online as it starts, its scan's progress box over the main window: once it
// has gone, the focus is where it shows and where keys work, never on the tool bar, which takes
// none.
TEST_F(KeysSeen, OnlineTheFocusIsInTheTree) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P03,name=Left"}, 1));
    EXPECT_FALSE(OnUi([] { return Within(wxWindow::FindFocus(), Frame()->GetToolBarPtr()); })) << "the focus is on the tool bar";
    EXPECT_TRUE(WaitUntil([] { return TreeRowInFocus() != nullptr; }, 5)) << "the focus is on " << FocusName();
    Picture("online");
    Key(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([] { return TreeRowInFocus() != nullptr && Frame()->GetTree()->GetSelection() != Frame()->GetTree()->GetRootItem(); }, 5))
        << "Down moved no row";
}

// File > Settings by keys opens with the focus in it, where keys reach its first control.
TEST_F(KeysSeen, SettingsOpensWithTheFocusOnItsFirstControl) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P03,name=Left"}, 1));
    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    EXPECT_TRUE(WaitUntil([] { return Within(wxWindow::FindFocus(), Find(SettingsWindow())); }, 5))
        << "the focus is on " << FocusName();
    Picture("settings-focus");
    ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape());
}

// wx's notebook shows the page of any child that takes the focus: a control of a page not shown
// focused by the program (as a page made or refreshed may do) turned the page by itself.
TEST_F(KeysSeen, AFocusTakenOnAPageNotShownTurnsNoPage) {
    ASSERT_NO_FATAL_FAILURE(Open("VORN-P04"));
    // The Setup page (the fourth tab) shown once and left: GTK has made its widgets.
    for (int page = 1; page <= 3; ++page) {
        Key(WXK_PAGEDOWN, wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([page] { return Dialog()->GetNotebook()->GetSelection() == page; }, 10));
    }
    ASSERT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetPageText(3); }), "Setup");
    Picture("setup");
    Key(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 2; }, 10));
    const bool focused = OnUi([] {
        wxWindow* setup = Dialog()->GetNotebook()->GetPage(3);
        auto* field = setup ? FirstIn<wxTextCtrl>(setup) : nullptr;
        if (!field) return false;
        field->SetFocus();
        return true;
    });
    ASSERT_TRUE(focused) << "the Setup page has no field";
    EXPECT_TRUE(WaitUntil([] { return FocusNow().place == Focus::TabRow; }, 5))
        << "the focus stayed on a page not shown: " << OnUi(FocusNow).describe;
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 2) << "the page turned by itself";
    Picture("page-kept");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

INSTANTIATE_TEST_SUITE_P(Units, KeyboardEdit,
                         ::testing::Values(Unit{"65", "TQ530"}, Unit{"71", "WM62"}, Unit{"VORN-P03", "Satellite"},
                                           Unit{"VORN-P04", "Subwoofer"}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

}  // namespace
