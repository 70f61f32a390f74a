// SPDX-License-Identifier: MIT
// Edit dialogs of every family as a user meets them on a roomy screen and on a 1366 × 768 one:
// the dialog keeps its place and size whatever tab is clicked, every page comes up drawn on its
// first visit and scrolls inside its tab when the screen cannot hold it, Escape closes the
// dialog, and the preset questions open in front of the window that asked.
#include <gtk/gtk.h>
#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "app/wx_services.h"
#include "loudspeaker/ctrl_panel.h"
#include "presets/preset_panel.h"
#include "processor/core/ctrlview.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kNode = 3;

struct Unit {
    const char* type;   // as the simulator takes it
    const char* name;   // of the scenario
    int (*editId)();
};

int Tq51Edit() { return tqcore::TraitsOf(FrameKind::Tq51)->editId; }
int Tq53Edit() { return tqcore::TraitsOf(FrameKind::Tq53)->editId; }
int Kab7710Edit() { return kabcore::TraitsOf(FrameKind::Kab7710)->editId; }
int Kab7730Edit() { return kabcore::TraitsOf(FrameKind::Kab7730)->editId; }
int SpeakerEdit() { return LoudspeakerCtrlPanel::ID_EDIT; }

const Match kDialog = OfClass<EditDialogBase>();

EditDialogBase* Dialog() { return dynamic_cast<EditDialogBase*>(Find(kDialog)); }
wxAuiNotebook* Book() {
    if (EditDialogBase* d = Dialog()) return d->GetNotebook();
    // Nothing further of the scenario can be driven: the program's state is what is left to see.
    ADD_FAILURE() << "the edit dialog has gone; the unit is "
                  << (Frame()->Devices().FindNode(kNode) && Frame()->Devices().FindNode(kNode)->IsConnected() ? "online" : "offline")
                  << "; the status line says \"" << (Frame()->GetStatusBar() ? Frame()->GetStatusBar()->GetStatusText() : wxString()).utf8_str() << '"';
    std::abort();
}

// The row of tabs on the screen.
wxRect TabRow() {
    return OnUi([] {
        for (wxWindow* child : Book()->GetChildren())
            if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs && tabs->IsShownOnScreen())
                return tabs->GetScreenRect();
        return wxRect();
    });
}

// The screen x of the tab titled `title` in the tab row.
int TabX(const wxString& title) {
    return OnUi([title] {
        for (wxWindow* child : Book()->GetChildren())
            if (const wxPoint at = child->IsShownOnScreen() ? TabCentre(child, title) : wxDefaultPosition;
                at != wxDefaultPosition)
                return at.x;
        return -1;
    });
}

// The shown tab's window.
wxWindow* ShownHolder() {
    wxAuiNotebook* book = Book();
    const int shown = book->GetSelection();
    return shown == wxNOT_FOUND ? nullptr : book->GetPage(size_t(shown));
}

// GTK's scroll area of a window, if it has one (a native one costs several plain windows).
bool HasScrollArea(wxWindow* w) { return GTK_IS_SCROLLED_WINDOW(w->GetHandle()); }

// Where the shown page scrolls: the scroll area its tab made for it; null where it has none.
wxScrolledWindow* ShownScroller() {
    wxWindow* holder = ShownHolder();
    if (!holder || holder->GetChildren().empty()) return nullptr;
    return dynamic_cast<wxScrolledWindow*>(holder->GetChildren().GetFirst()->GetData());
}

// The lowest and the rightmost edge of the page's controls on the screen.
void Extent(wxWindow* w, wxPoint& far) {
    for (wxWindow* child : w->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        const wxRect r = child->GetScreenRect();
        far.x = std::max(far.x, r.GetRight());
        far.y = std::max(far.y, r.GetBottom());
        Extent(child, far);
    }
}

class EditLayout : public Scenario, public ::testing::WithParamInterface<Unit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":" + GetParam().type + ",name=Stage"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    void OpenEdit() {
        ASSERT_TRUE(Click(Inside(ControlFrame(kNode), ById(GetParam().editId()))));
        ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    // Escape closes the dialog as its close box does.
    void CloseByEscape() {
        Key(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10)) << "Escape left the edit dialog open";
    }
    // Every tab in `order` clicked in the row where the first tab was: the dialog and the row
    // never move; each page is drawn on its first visit, and its last control is on view once
    // the page is scrolled to its end.
    void Visit(const std::vector<wxString>& order, bool pictures);
};

void EditLayout::Visit(const std::vector<wxString>& order, bool pictures) {
    const wxRect dialog = ScreenRect(kDialog);
    const wxRect row = TabRow();
    ASSERT_FALSE(row.IsEmpty());
    const wxRect screen = OnUi([] { return wxDisplay(0u).GetClientArea(); });
    ASSERT_TRUE(screen.Contains(dialog)) << "the dialog is not whole on the screen";
    const bool roomy = screen.height >= 1000;
    const int y = row.y + row.height / 2;
    for (const wxString& title : order) {
        SCOPED_TRACE(title.ToStdString());
        const int x = TabX(title);
        ASSERT_GE(x, 0) << "no tab " << title;
        Click(wxPoint(x, y));
        ASSERT_TRUE(WaitUntil([title] { return Book()->GetPageText(size_t(Book()->GetSelection())) == title; }, kPlaced))
            << "the tab took no click";
        EXPECT_EQ(ScreenRect(kDialog), dialog) << "the dialog moved or changed its size";
        EXPECT_EQ(TabRow(), row) << "the tab row moved";
        const wxRect holder = OnUi([] { return ShownHolder() ? ShownHolder()->GetScreenRect() : wxRect(); });
        ASSERT_FALSE(holder.IsEmpty());
        const wxImage shot = Screen(holder);
        ASSERT_TRUE(shot.IsOk());
        // A page drawn has more than the few colours of an empty one.
        std::set<unsigned long> colours;
        for (int py = 0; py < shot.GetHeight() && colours.size() < 16; py += 3)
            for (int px = 0; px < shot.GetWidth() && colours.size() < 16; px += 3)
                colours.insert((unsigned long)(shot.GetRed(px, py)) << 16 | shot.GetGreen(px, py) << 8 | shot.GetBlue(px, py));
        EXPECT_GE(colours.size(), 16u) << "the page is blank";
        std::string name = "tab-" + title.ToStdString();
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        if (pictures) Picture(name);

        // A page its tab cannot hold has a scroll area with its bars on the screen; one it can
        // hold shows whole in a tab without any.
        const wxSize cut = OnUi([] {
            wxWindow* page = ShownScroller() ? nullptr : ShownHolder()->GetChildren().GetFirst()->GetData();
            return page ? page->GetEffectiveMinSize() - page->GetSize() : wxSize();
        });
        EXPECT_TRUE(cut.x <= 0 && cut.y <= 0) << "the page is cut by " << cut.x << "x" << cut.y << " and cannot scroll";
        const bool scrolls = OnUi([] {
            wxScrolledWindow* h = ShownScroller();
            return h && (h->GetVirtualSize().y > h->GetClientSize().y || h->GetVirtualSize().x > h->GetClientSize().x);
        });
        // Where the dialog has its whole room, every page shows whole, and no tab pays for a
        // scroll area.
        if (roomy) {
            EXPECT_FALSE(scrolls) << "the page needs more room than the dialog opened with";
            EXPECT_FALSE(OnUi([] { return ShownScroller() || HasScrollArea(ShownHolder()); }))
                << "the tab has a scroll area its page does not need";
        }
        if (!scrolls) continue;
        EXPECT_TRUE(OnUi([] {
            auto* area = GTK_SCROLLED_WINDOW(ShownScroller()->GetHandle());
            const bool across = ShownScroller()->GetVirtualSize().x > ShownScroller()->GetClientSize().x;
            const bool down = ShownScroller()->GetVirtualSize().y > ShownScroller()->GetClientSize().y;
            return (!across || gtk_widget_is_drawable(gtk_scrolled_window_get_hscrollbar(area))) &&
                   (!down || gtk_widget_is_drawable(gtk_scrolled_window_get_vscrollbar(area)));
        })) << "the page scrolls without its scroll bars on the screen";
        // Scrolled by the wheel to its end: a notch moves it a normal step, and the last control
        // shows. The wheel turns over the page's margin, where no control takes it.
        const wxPoint over(holder.x + 2, holder.y + holder.height / 2);
        const int before = OnUi([] { return ShownScroller()->GetViewStart().y; });
        Wheel(over, 1);
        WaitUntil([before] { return ShownScroller()->GetViewStart().y != before; }, 5);
        const int step = OnUi([before] {
            int unit = 0;
            ShownScroller()->GetScrollPixelsPerUnit(nullptr, &unit);
            return (ShownScroller()->GetViewStart().y - before) * unit;
        });
        EXPECT_GE(step, 30) << "a wheel notch moves the page " << step << " px";
        const wxSize notches = OnUi([] {
            wxScrolledWindow* h = ShownScroller();
            int x = 0, y = 0;
            h->GetScrollPixelsPerUnit(&x, &y);
            const wxSize beyond = h->GetVirtualSize() - h->GetClientSize();
            return wxSize(std::max(0, beyond.x) / std::max(1, x) + 2, std::max(0, beyond.y) / std::max(1, y) + 2);
        });
        Wheel(over, notches.y);
        Wheel(over, notches.x, true);
        if (pictures) Picture(name + "-end");
        const wxPoint far = OnUi([] {
            wxPoint f(0, 0);
            Extent(ShownScroller(), f);
            return f;
        });
        const wxRect seen = OnUi([] {
            wxScrolledWindow* h = ShownScroller();
            return wxRect(h->GetScreenPosition(), h->GetClientSize());
        });
        EXPECT_LE(far.y, seen.GetBottom()) << "the last control stays below the page's end";
        EXPECT_LE(far.x, seen.GetRight()) << "the last control stays right of the page's end";
        EXPECT_EQ(TabRow(), row) << "the tab row scrolled with the page";
        Wheel(over, -notches.y);
        Wheel(over, -notches.x, true);
    }
}

TEST_P(EditLayout, EveryTabKeepsTheDialogStillAndShowsItsPageWhole) {
    // Each order visits every page for the first time in a dialog of its own.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(OpenEdit());
        std::vector<wxString> order = TabTitles(Book);
        ASSERT_GT(order.size(), 1u);
        if (round == 1) std::reverse(order.begin() + 1, order.end());
        if (round == 2)
            for (size_t i = 1; i + 1 < order.size(); i += 2) std::swap(order[i], order[i + 1]);
        // The first tab's page is shown as the dialog opens: visited last.
        std::rotate(order.begin(), order.begin() + 1, order.end());
        ASSERT_NO_FATAL_FAILURE(Visit(order, round == 0));
        ASSERT_NO_FATAL_FAILURE(CloseByEscape());
    }
}

// Recall and Store from the edit dialog's preset bar: each question opens in front of the window
// that asked, Return gives its default answer (No: nothing is sent), and Yes clicked where it is
// seen on the screen carries the command out.
TEST_P(EditLayout, PresetQuestionsOpenInFrontOfTheWindowThatAsked) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    // The Store dialog and its question share their title.
    const Match question = [](wxWindow* w) { return dynamic_cast<CaptionedMessageDialog*>(w) && w->GetLabel() == "Preset Recall"; };
    const Match storeQuestion = [](wxWindow* w) { return dynamic_cast<CaptionedMessageDialog*>(w) && w->GetLabel() == "Store Preset"; };
    const Match yes = Inside(question, ByLabel("Yes"));

    // Recall: a row double-clicked asks; Return answers No.
    ASSERT_TRUE(Click(Inside(kDialog, ById(PresetPanel::ID_RECALL))));
    const Match recall = OfClass<RecallPresetDialog>();
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, 10)) << "no Recall dialog";
    const Match list = Inside(recall, ById(RecallPresetDialog::ID_LIST));
    const wxRect r = ScreenRect(list);
    const int rowHeight = OnUi([list] { return Find(list)->GetCharHeight(); }) + 6;
    const size_t start = sim->Position();
    DoubleClick(wxPoint(r.x + r.width / 2, r.y + rowHeight + rowHeight / 2));
    ASSERT_TRUE(WaitUntil([question] { return Find(question) != nullptr; }, 10)) << "no question";
    Picture("recall-question");
    EXPECT_TRUE(OnTopAt(yes, CentreOf(yes))) << "the question is not in front";
    EXPECT_TRUE(WaitUntil([question] { return wxWindow::FindFocus() && wxStripMenuCodes(wxWindow::FindFocus()->GetLabel()) == "No" &&
                                             wxGetTopLevelParent(wxWindow::FindFocus()) == Find(question); }, 5))
        << "the focus is not on the question's default answer";
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([question] { return Find(question) == nullptr; }, 10)) << "Return left the question open";
    // Yes clicked where it is seen.
    DoubleClick(wxPoint(r.x + r.width / 2, r.y + rowHeight + rowHeight / 2));
    ASSERT_TRUE(WaitUntil([question] { return Find(question) != nullptr; }, 10)) << "no question";
    const wxPoint at = CentreOf(yes);
    EXPECT_TRUE(OnTopAt(yes, at)) << "the question is not in front";
    Click(at);
    EXPECT_NE(sim->WaitReport("node " + std::to_string(kNode) + ": recall "), "") << sim->Transcript();
    EXPECT_EQ(sim->Count(": recall ", start), 1) << "Return recalled too";
    ASSERT_TRUE(WaitUntil([question] { return Find(question) == nullptr; }, 10));
    ASSERT_TRUE(Click(Inside(recall, ById(wxID_CANCEL))));
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) == nullptr; }, 10)) << "Recall stays open";

    // Store: a user location chosen, Store clicked; Return answers No, then Yes is clicked.
    ASSERT_TRUE(Click(Inside(kDialog, ById(PresetPanel::ID_STORE))));
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr; }, 10)) << "no Store dialog";
    const Match storeList = Inside(store, ById(StorePresetDialog::ID_LIST));
    // The first row, once GTK has placed the list where the click goes.
    ASSERT_TRUE(ClickAt(storeList, [rowHeight](wxWindow* w) {
        const wxRect sr = w->GetScreenRect();
        return wxPoint(sr.x + sr.width / 2, sr.y + rowHeight / 2);
    }));
    ASSERT_TRUE(WaitUntil([storeList] { return static_cast<wxListBox*>(Find(storeList))->GetSelection() == 0; }, kPlaced));
    // The last row is a user location in every family.
    Key(WXK_END);
    ASSERT_TRUE(WaitUntil([storeList] { return static_cast<wxListBox*>(Find(storeList))->GetSelection() > 0; }, kPlaced));
    const Match storeYes = Inside(storeQuestion, ByLabel("Yes"));
    const size_t before = sim->Position();
    ASSERT_TRUE(Click(Inside(store, ById(StorePresetDialog::ID_STORE))));
    ASSERT_TRUE(WaitUntil([storeQuestion] { return Find(storeQuestion) != nullptr; }, 10)) << "no question";
    Picture("store-question");
    EXPECT_TRUE(OnTopAt(storeYes, CentreOf(storeYes))) << "the question is not in front";
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([storeQuestion] { return Find(storeQuestion) == nullptr; }, 10));
    ASSERT_TRUE(Shown(store)) << "No closed the Store dialog";
    ASSERT_TRUE(Click(Inside(store, ById(StorePresetDialog::ID_STORE))));
    ASSERT_TRUE(WaitUntil([storeQuestion] { return Find(storeQuestion) != nullptr; }, 10)) << "no question";
    const wxPoint storeAt = CentreOf(storeYes);
    EXPECT_TRUE(OnTopAt(storeYes, storeAt)) << "the question is not in front";
    Click(storeAt);
    EXPECT_NE(sim->WaitReport("node " + std::to_string(kNode) + ": store into location"), "") << sim->Transcript();
    EXPECT_EQ(sim->Count(": store into location", before), 1) << "Return stored too";
    EXPECT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, 10)) << "Store stays open";
    Picture("stored");
}

// A control frame is laid out in its final form before it first shows: a refresh of everything
// it shows moves nothing in it.
std::vector<wxRect> LayoutOf(wxWindow* w, wxPoint origin) {
    std::vector<wxRect> rects{wxRect(w->GetScreenPosition() - origin, w->GetSize())};
    for (wxWindow* child : w->GetChildren())
        if (child->IsShown() && !child->IsTopLevel()) {
            const std::vector<wxRect> inner = LayoutOf(child, origin);
            rects.insert(rects.end(), inner.begin(), inner.end());
        }
    return rects;
}

std::vector<wxRect> FrameLayout() {
    return OnUi([] {
        wxWindow* frame = ControlFrameOf(kNode);
        return frame ? LayoutOf(frame, frame->GetScreenPosition()) : std::vector<wxRect>();
    });
}

class ControlFrameLayout : public EditLayout {};

TEST_P(ControlFrameLayout, StaysAsItFirstShowsThroughARefresh) {
    const std::vector<wxRect> shown = FrameLayout();
    ASSERT_FALSE(shown.empty());
    Picture("shown");
    OnUi([] {
        Frame()->Devices().FindNode(kNode)->GetControlFrame()->RefreshPanel();
        return true;
    });
    Screen();
    Picture("refreshed");
    const std::vector<wxRect> refreshed = FrameLayout();
    ASSERT_EQ(refreshed.size(), shown.size()) << "the refresh showed or hid controls";
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(refreshed[i], shown[i]) << "control " << i << " of the frame moved";
}

INSTANTIATE_TEST_SUITE_P(Units, ControlFrameLayout,
                         ::testing::Values(Unit{"64", "TQ510", &Tq51Edit}, Unit{"65", "TQ530", &Tq53Edit},
                                           Unit{"70", "WM51", &Kab7710Edit}, Unit{"71", "WM62", &Kab7730Edit},
                                           Unit{"VORN-P03", "Satellite", &SpeakerEdit},
                                           Unit{"VORN-P06", "Subwoofer", &SpeakerEdit},
                                           Unit{"MX-A02", "Merix", &SpeakerEdit}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

// A Recall window a frame opened is out of the way while an edit dialog runs (it could take no
// input there) and back once Escape has closed the dialog.
// Shown by the amplifiers: a loudspeaker's frame has no Recall, and a processor's Recall window
// covers its frame's Edit key.
class RecallGivesWay : public EditLayout {};

TEST_P(RecallGivesWay, ARecallWindowGivesWayToAnEditDialog) {
    const Match recall = OfClass<RecallPresetDialog>();
    // Edit, Setup and Recall in a row.
    ASSERT_TRUE(Click(Inside(ControlFrame(kNode), ById(GetParam().editId() + 2))));
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, 10)) << "no Recall window";
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    EXPECT_TRUE(WaitUntil([recall] { return Find(recall) == nullptr; }, 5)) << "the Recall window stays over the dialog";
    ASSERT_NO_FATAL_FAILURE(CloseByEscape());
    EXPECT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, 10)) << "the Recall window did not come back";
    Picture("recall-back");
}

// The dialogs the main window's menu and its keys open come up centred over the main window.
class MenuDialogs : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":65,name=Stage"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    // The top-level window titled `title`, once shown, is centred over the main window (as far
    // as the screen lets it); the window manager closes it.
    void ExpectCentred(const wxString& title) {
        const Match dialog = [title](wxWindow* w) { return w->IsTopLevel() && w->GetLabel().Trim() == title; };
        ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) != nullptr; }, 20)) << "no " << title;
        Picture(title.Lower().Trim().ToStdString());
        const wxRect main = ScreenRect([](wxWindow* w) { return w == Frame(); });
        // Where the window manager shows it: its frame's window on the screen.
        const wxRect shown = OnUi([dialog] { return Find(dialog)->GetScreenRect(); });
        const wxPoint want(main.x + main.width / 2, main.y + main.height / 2);
        const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
        EXPECT_LE(std::abs(centre.x - want.x), 40) << title << " at " << shown.x << "," << shown.y;
        EXPECT_LE(std::abs(centre.y - want.y), 40) << title << " at " << shown.x << "," << shown.y;
        Key(WXK_F4, wxMOD_ALT);
        ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << title << " stays open";
    }
};

TEST_F(MenuDialogs, SetupPropertiesAndPrintDeviceOpenCentredOverTheMainWindow) {
    Key('m', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(ExpectCentred("Setup Properties"));
    // File > Print... by its mnemonic and the arrow keys.
    Key('F', wxMOD_ALT);
    for (int i = 0; i < 4; ++i) Key(WXK_UP);
    Key(WXK_RETURN);
    ASSERT_NO_FATAL_FAILURE(ExpectCentred("Print device"));
}

// The Store dialog of an edit dialog's preset bar, the edit dialog opened from a control frame
// that stands at the desktop's bottom: the dialog opens whole on the screen (a 1600 × 1000 one,
// where it once hung below the screen's edge).
class StoreOnScreen : public EditLayout {};

TEST_P(StoreOnScreen, TheStoreDialogOpensWholeOnTheScreen) {
    // The control frame dragged by its caption to the desktop's bottom; its edit dialog opened.
    const wxRect area = OnUi([] { return Frame()->GetDesktop()->GetScreenRect(); });
    const wxRect frame = OnUi([] { return ControlFrameOf(kNode)->GetScreenRect(); });
    const wxPoint low(frame.x, area.GetBottom() - frame.height), grip(frame.x + 12, frame.y + 8);
    Drag(grip, grip + (low - frame.GetPosition()));
    ASSERT_TRUE(WaitUntil([low] { return ControlFrameOf(kNode)->GetScreenRect().GetPosition() == low; }, 5))
        << "the frame was not dragged to the desktop's bottom";
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    // The edit dialog without its title bar (Un/Decorate in the window manager's own window
    // menu), as some window managers frame a window: wx learns from it a frame of
    // borders only, while the Store dialog it frames next gets a title bar.
    const wxRect decorated = ScreenRect(kDialog);
    ASSERT_NO_FATAL_FAILURE(OpenWindowMenu());
    Key(WXK_UP);
    Key(WXK_UP);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([decorated] { return Dialog() && Dialog()->GetScreenRect() != decorated; }, 10))
        << "Un/Decorate left the edit dialog as it was";
    Picture("undecorated");
    ASSERT_TRUE(Click(Inside(kDialog, ById(PresetPanel::ID_STORE))));
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr; }, 10)) << "no Store dialog";
    // Where the window manager shows it once the screen has come to rest.
    const wxRect screen = OnUi([] { return wxDisplay(0u).GetClientArea(); });
    WaitUntil([store, screen] {
        wxWindow* d = Find(store);
        return d && screen.Contains(d->GetScreenRect());
    }, 5);
    Screen();
    Picture("store");
    const wxRect shown = ScreenRect(store);
    EXPECT_TRUE(screen.Contains(shown)) << "the Store dialog at " << shown.x << "," << shown.y << " " << shown.width
                                        << " x " << shown.height << " leaves the screen's " << screen.width << " x "
                                        << screen.height;
    ASSERT_TRUE(Click(Inside(store, ById(wxID_CANCEL))));
    ASSERT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, 10)) << "Cancel left the Store dialog open";
    ASSERT_NO_FATAL_FAILURE(CloseByEscape());
}

// The main loop kept from its queued events for longer than supervision's limits, as a page
// painting hard on a loaded machine keeps it, while its timers keep their time: the unit, beating
// on, stays answering and online, and its edit dialog stays open, live, and takes its tabs' clicks.
class BusyMainLoop : public EditLayout {};

TEST_P(BusyMainLoop, AnEditDialogStaysOpenAndLiveWhileTheUnitsBeatsWaitInTheQueue) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    const std::vector<wxString> titles = TabTitles(Book);
    static std::atomic<bool> over;
    over = false;
    // Twelve seconds of work above wx's idle, where the queued events wait: beyond the two quiet
    // ticks that darken a dialog and the six misses that take a unit offline.
    OnUi([] {
        using Clock = std::chrono::steady_clock;
        g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            [](gpointer until) -> gboolean {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return Clock::now() < *static_cast<Clock::time_point*>(until);
            },
            new Clock::time_point(Clock::now() + std::chrono::seconds(12)),
            [](gpointer until) {
                delete static_cast<Clock::time_point*>(until);
                over = true;
            });
        return 0;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!over && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(over) << "the busy spell did not end";
    EXPECT_TRUE(OnUi([] {
        CDeviceNode* n = Frame()->Devices().FindNode(kNode);
        return n && n->IsConnected() && n->IsAnswering();
    })) << "the unit was taken for silent";
    ASSERT_TRUE(OnUi([] { return Dialog() != nullptr; })) << "the edit dialog closed";
    EXPECT_TRUE(OnUi([] { return Book()->IsEnabled(); })) << "the edit dialog is dark";
    Picture("after-busy");
    ASSERT_NO_FATAL_FAILURE(Visit({titles[1], titles[0]}, false));
    ASSERT_NO_FATAL_FAILURE(CloseByEscape());
}

INSTANTIATE_TEST_SUITE_P(Units, BusyMainLoop, ::testing::Values(Unit{"64", "TQ510", &Tq51Edit}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Units, StoreOnScreen,
                         ::testing::Values(Unit{"64", "TQ510", &Tq51Edit}, Unit{"71", "WM62", &Kab7730Edit}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Units, EditLayout,
                         ::testing::Values(Unit{"64", "TQ510", &Tq51Edit}, Unit{"65", "TQ530", &Tq53Edit},
                                           Unit{"70", "WM51", &Kab7710Edit}, Unit{"71", "WM62", &Kab7730Edit},
                                           Unit{"VORN-P03", "Satellite", &SpeakerEdit},
                                           Unit{"VORN-P06", "Subwoofer", &SpeakerEdit}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Amplifiers, RecallGivesWay,
                         ::testing::Values(Unit{"70", "WM51", &Kab7710Edit}, Unit{"71", "WM62", &Kab7730Edit}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

}  // namespace
