// SPDX-License-Identifier: MIT
// The pages' lists (one wx window each, drawn through wxRendererNative): every item call answers
// as the wx list they stand for, a user's choice is told as that list tells it, the press, the
// keys, the wheel and Tab work as on it, and they look like it within a stated tolerance.
#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/imagpng.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "platform/native.h"
#include "tests/support/access_object.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/access.h"
#include "widgets/zwxlist.h"

namespace {

// The tests rely on these places: metres 0, feet 1, milliseconds 2, samples 3, inches 4. Moving an
// entry changes what the key, wheel and accessibility tests expect.
const wxArrayString kItems = [] {
    wxArrayString a;
    for (const char* s : {"metres", "feet", "milliseconds", "samples", "inches"}) a.push_back(s);
    return a;
}();

// Sets the font between construction and Create, so the control is created with it. Returning the
// pointer in its own type lets the caller go on to that type's own Create.
template <class List>
List* Styled(List* list) {
    list->SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
    return list;
}

// One sort of list made both ways, with the same entries and font, so a test can run the same
// steps on a pair. The parent owns what the two functions make; tests that loop over the kinds
// destroy each list before the next round.
struct Kind {
    const char* what;
    std::function<wxControl*(wxWindow*, wxPoint)> native;
    std::function<zwxList*(wxWindow*, wxPoint)> drawn;
    // The event a user's choice sends, the same type for the native and the drawn list.
    wxEventTypeTag<wxCommandEvent> chosen;
};

// The order matters: tests take kKinds[0] for the choice and kKinds[1] for the combo box, one of
// them casting what it makes to zwxComboBox. The place in the array also goes into the names of
// saved pictures.
const Kind kKinds[] = {
    {"a choice",
     [](wxWindow* p, wxPoint at) {
         auto* l = Styled(new wxChoice);
         l->Create(p, wxID_ANY, at, wxDefaultSize, kItems);
         return l;
     },
     [](wxWindow* p, wxPoint at) {
         auto* l = Styled(new zwxChoice);
         l->Create(p, wxID_ANY, at, wxDefaultSize, kItems);
         return l;
     },
     wxEVT_CHOICE},
    {"a read-only combo box",
     [](wxWindow* p, wxPoint at) {
         auto* l = Styled(new wxComboBox);
         l->Create(p, wxID_ANY, wxString(), at, wxDefaultSize, kItems, wxCB_READONLY);
         return l;
     },
     [](wxWindow* p, wxPoint at) {
         auto* l = Styled(new zwxComboBox);
         l->Create(p, wxID_ANY, at, wxDefaultSize, kItems);
         return l;
     },
     wxEVT_COMBOBOX},
};

// A cast across the class tree, because the native and drawn lists are handed round as plain
// wxWindow pointers. It gives null for a window that holds no items, and callers use the result
// unchecked, so pass lists only.
wxItemContainer* Items(wxWindow* w) { return dynamic_cast<wxItemContainer*>(w); }

// What a caller can read of a list.
std::string State(wxWindow* w) {
    // Everything goes into one string, so a single comparison covers it all and a failure prints
    // both sides. A new choice with entry 1 selected gives "5 items: metres feet milliseconds
    // samples inches | selection 1 'feet' | feet at 1, case kept -1".
    wxItemContainer* list = Items(w);
    std::string s = std::to_string(list->GetCount()) + " items:";
    for (unsigned n = 0; n < list->GetCount(); ++n) {
        s += " " + list->GetString(n).ToStdString();
        // The data are small integers carried in pointers, so they are printed as numbers and
        // never followed.
        if (list->HasClientUntypedData()) s += "=" + std::to_string(reinterpret_cast<intptr_t>(list->GetClientData(n)));
    }
    s += " | selection " + std::to_string(list->GetSelection()) + " '" + list->GetStringSelection().ToStdString() + "'";
    s += " | feet at " + std::to_string(list->FindString("FEET")) + ", case kept " +
         std::to_string(list->FindString("FEET", true));
    // Both branches write the same words, so a native and a drawn combo box can compare equal; a
    // choice passes neither cast and adds no text.
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) s += " | text '" + combo->GetValue().ToStdString() + "'";
    if (auto* combo = dynamic_cast<zwxComboBox*>(w)) s += " | text '" + combo->GetValue().ToStdString() + "'";
    return s;
}

// Something other than one colour: the window has been drawn.
bool Drawn(const wxImage& image) {
    // Each pixel's red and blue are held against the top left pixel's, and the first difference
    // settles it.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != image.GetRed(0, 0) || image.GetBlue(x, y) != image.GetBlue(0, 0)) return true;
    // Also the answer for an image without pixels, where the loops never run.
    return false;
}

}  // namespace

// Drives the real pointer and keyboard of the test display, so presses reach the lists through GTK
// as a user's would.
class ListTest : public WidgetTest {
protected:
    wxUIActionSimulator sim;

    // Moves the pointer to a place inside the list and returns once the list has heard of it, so a
    // click that follows lands there. Enter and motion both count, since either may be the first
    // to arrive.
    void PointerOn(wxWindow* list, wxPoint at) {
        bool seen = false;
        auto saw = [&](wxMouseEvent& e) {
            seen = true;
            // Passed on, so the list's own handling of the pointer still runs.
            e.Skip();
        };
        list->Bind(wxEVT_ENTER_WINDOW, saw);
        list->Bind(wxEVT_MOTION, saw);
        sim.MouseMove(list->GetScreenPosition() + at);
        EXPECT_TRUE(PumpUntil([&] { return seen; })) << "the pointer never reached the list";
        // The handlers refer to locals of this call, so they must be gone before it returns; the
        // check above is an EXPECT so that this runs after a timeout too. Unbind needs the very
        // object that was bound.
        list->Unbind(wxEVT_ENTER_WINDOW, saw);
        list->Unbind(wxEVT_MOTION, saw);
    }

    // A far corner of the panel, clear of the lists, which the tests make near its upper left: no
    // list is then drawn with the pointer over it.
    void PointerAway() {
        sim.MouseMove(panel->GetScreenPosition() + wxPoint(590, 390));
        Pump();
    }
};

TEST_F(ListTest, EveryItemCallAnswersAsTheWxListItStandsFor) {
    // Each step starts from what the one before left, so their order counts. The entry first
    // selected, milliseconds, stands at 2, then at 3 once yards goes in at 0, stays at 3 when
    // cubits goes in at 5, and is back at 2 when metres is taken out at 1. The later
    // SetSelection(3) therefore means samples.
    const std::pair<const char*, std::function<void(wxWindow*)>> steps[] = {
        {"made", [](wxWindow*) {}},
        {"a selection", [](wxWindow* l) { Items(l)->SetSelection(2); }},
        {"an entry put in before it", [](wxWindow* l) { Items(l)->Insert("yards", 0); }},
        {"an entry put in after it", [](wxWindow* l) { Items(l)->Insert("cubits", 5); }},
        {"an entry taken out before it", [](wxWindow* l) { Items(l)->Delete(1); }},
        {"chosen by its text", [](wxWindow* l) { Items(l)->SetStringSelection("samples"); }},
        {"nothing chosen", [](wxWindow* l) { Items(l)->SetSelection(wxNOT_FOUND); }},
        {"chosen again", [](wxWindow* l) { Items(l)->SetSelection(3); }},
        {"a combo box's text set to an entry", [](wxWindow* l) {
             // A choice has no text to set: for it this step changes nothing, and the two states
             // must still agree.
             if (auto* combo = dynamic_cast<wxComboBox*>(l)) combo->SetValue("inches");
             if (auto* combo = dynamic_cast<zwxComboBox*>(l)) combo->SetValue("inches");
         }},
        {"cleared", [](wxWindow* l) {
             // An entry is selected first, so that clearing has a selection to drop.
             Items(l)->SetSelection(0);
             Items(l)->Clear();
         }},
        {"entries with data", [](wxWindow* l) {
             // Leaves left=7, centre=8, right=9 with right selected; the next step turns the first
             // into left=6.
             Items(l)->Append("left", reinterpret_cast<void*>(intptr_t(7)));
             Items(l)->Append("right", reinterpret_cast<void*>(intptr_t(9)));
             Items(l)->Insert("centre", 1, reinterpret_cast<void*>(intptr_t(8)));
             Items(l)->SetSelection(2);
         }},
        {"the data changed", [](wxWindow* l) { Items(l)->SetClientData(0, reinterpret_cast<void*>(intptr_t(6))); }},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxControl* native = kind.native(panel, wxPoint(10, 10));
        zwxList* drawn = kind.drawn(panel, wxPoint(10, 60));
        int events = 0;
        native->Bind(kind.chosen, [&](wxCommandEvent&) { ++events; });
        drawn->Bind(kind.chosen, [&](wxCommandEvent&) { ++events; });
        // Compared straight after each step, with no event loop run between: the drawn list must
        // answer at once, not after its next paint.
        for (const auto& [what, step] : steps) {
            SCOPED_TRACE(what);
            step(native);
            step(drawn);
            EXPECT_EQ(State(drawn), State(native));
        }
        // Lets events still queued arrive before they are counted.
        Pump();
        EXPECT_EQ(events, 0) << "a change the program makes is no user's choice";
        // As high as GTK's list, and wide enough for its widest entry beside the arrow.
        EXPECT_NEAR(drawn->GetBestSize().y, native->GetBestSize().y, 4);
        // By now the list holds left, centre and right from the last steps, not kItems, hence this
        // word.
        EXPECT_GE(drawn->GetBestSize().x, drawn->GetTextExtent("centre").x + 16);
        native->Destroy();
        drawn->Destroy();
    }
}

// A read-only combo box answers wx's text calls as a wx window with no field: nothing reaches GTK
// with a widget of the wrong kind (a GTK complaint fails the test).
TEST_F(ListTest, AComboBoxTakesWxsTextCallsWithoutAField) {
    // The cast holds because the second kind's drawn list is made as a zwxComboBox.
    auto* list = static_cast<zwxComboBox*>(kKinds[1].drawn(panel, wxPoint(10, 10)));
    list->SetSelection(1);
    Pump();
    list->SelectAll();
    list->SetHint("units");
    list->SetInsertionPointEnd();
    // With two arguments this is a range of text, not an entry: the entry chosen above, 1, must
    // remain selected, as checked below.
    list->SetSelection(0, 2);
    long from = -1, to = -1;
    list->GetSelection(&from, &to);
    Pump();
    EXPECT_EQ(list->GetValue(), "feet");
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_FALSE(list->IsEditable());
}

TEST_F(ListTest, APressOpensItsListAndTheUsersChoiceIsToldAsTheWxListTellsIt) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        zwxList* list = kind.drawn(panel, wxPoint(40, 40));
        list->SetSize(list->GetBestSize());
        list->SetSelection(3);
        std::vector<std::tuple<wxObject*, int, std::string>> chosen;
        // Bound on the panel, so the event has to travel up from the list to its parent as a
        // command event does. The id keeps out choices made in other lists.
        panel->Bind(kind.chosen, [&chosen, id = list->GetId()](wxCommandEvent& e) {
            if (e.GetId() == id) chosen.emplace_back(e.GetEventObject(), e.GetInt(), e.GetString().ToStdString());
        });
        Pump();
        // On the arrow: a combo box's field takes a press as the place of its focus.
        PointerOn(list, wxPoint(list->GetSize().x - 7, list->GetSize().y / 2));
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return list->IsPopupShown(); })) << "no list opened";
        // From entry 3, Up moves to 2 in the open list and Return takes it, which is the
        // milliseconds expected below.
        sim.Char(WXK_UP);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return !list->IsPopupShown() && !chosen.empty(); }));
        // One more turn of the loop, so a choice told twice would be in the vector when its size
        // is checked.
        Pump();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(std::get<0>(chosen[0]), list);
        EXPECT_EQ(std::get<1>(chosen[0]), 2);
        EXPECT_EQ(std::get<2>(chosen[0]), "milliseconds");
        EXPECT_EQ(list->GetStringSelection(), "milliseconds");
        // With its popup closed, the list itself has the focus, not a window of the popup.
        EXPECT_EQ(wxWindow::FindFocus(), list);
        // The next kind's list is made in the same place; from here PointerOn has a real move to
        // make.
        PointerAway();
        list->Destroy();
        Pump();
    }
}

TEST_F(ListTest, AComboBoxFieldPressedTakesTheFocusAndTheArrowKeysChoose) {
    zwxList* list = kKinds[1].drawn(panel, wxPoint(40, 40));
    list->SetSize(list->GetBestSize());
    list->SetSelection(1);
    std::vector<int> chosen;
    list->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) {
        chosen.push_back(e.GetInt());
        e.Skip();
    });
    Pump();
    // Near the left edge, on the field and away from the arrow at the right end, so the press
    // gives focus and opens nothing.
    PointerOn(list, wxPoint(8, list->GetSize().y / 2));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == list; }));
    EXPECT_FALSE(list->IsPopupShown());
    // With the list closed, Down chooses directly: from 1 to 2, told as one event.
    sim.Char(WXK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(list->GetValue(), "milliseconds");
    PointerAway();
}

TEST_F(ListTest, TabWalksThroughTheListAsThroughTheWxOne) {
    // Puts the list between two buttons, presses Tab twice and Shift+Tab twice from the first, and
    // returns where the focus stood after each press. It destroys all three windows, so each walk
    // starts on an empty panel.
    auto walk = [&](const std::function<wxWindow*(wxWindow*, wxPoint)>& make) {
        // Tab follows the order in which siblings are made, so the list has to be made between the
        // two buttons.
        auto* before = new wxButton(panel, wxID_ANY, "before", wxPoint(10, 10));
        wxWindow* list = make(panel, wxPoint(10, 60));
        auto* after = new wxButton(panel, wxID_ANY, "after", wxPoint(10, 110));
        list->SetSize(list->GetBestSize());
        PointerAway();  // over the frame: keys go where the pointer is on a display without a manager
        before->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == before; }));
        auto where = [&] {
            const wxWindow* f = wxWindow::FindFocus();
            if (f == before) return "before";
            if (f == after) return "after";
            // Focus on a child of the list counts as the list, for a control that gives the
            // keyboard to an inner window.
            if (f && (f == list || list->IsDescendant(const_cast<wxWindow*>(f)))) return "list";
            return "lost";
        };
        std::vector<std::string> seen;
        for (int mods : {0, 0, int(wxMOD_SHIFT), int(wxMOD_SHIFT)}) {
            const std::string was = where();
            sim.Char(WXK_TAB, mods);
            // The result is not looked at: if the focus stays put, the wait runs out and the
            // unchanged place is recorded, which then fails the comparison with the expected walk.
            PumpUntil([&] { return where() != was; }, 5000);
            seen.push_back(std::string(mods ? "shift+tab: " : "tab: ") + where());
        }
        for (wxWindow* w : {static_cast<wxWindow*>(before), list, static_cast<wxWindow*>(after)}) w->Destroy();
        Pump();
        return seen;
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        const std::vector<std::string> expected{"tab: list", "tab: after", "shift+tab: list", "shift+tab: before"};
        EXPECT_EQ(walk([&](wxWindow* p, wxPoint at) -> wxWindow* { return kind.drawn(p, at); }), expected);
    }
}

TEST_F(ListTest, AWheelTurnChoosesTheNextEntryAsGtksListDoes) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        zwxList* list = kind.drawn(panel, wxPoint(10, 10));
        std::vector<int> chosen;
        list->Bind(kind.chosen, [&](wxCommandEvent& e) {
            chosen.push_back(e.GetInt());
            e.Skip();
        });
        // One notch is 120. A negative turn goes to the next entry, a positive one to the
        // previous, and at either end the selection stays: 1 goes to 2 or 0, while 0 and 4 hold.
        const struct {
            int rotation, from, to;
        } turns[] = {{-120, 1, 2}, {120, 1, 0}, {120, 0, 0}, {-120, 4, 4}};
        for (const auto& t : turns) {
            list->SetSelection(t.from);
            // Cleared after the selection is set, so that only what the wheel causes is counted.
            chosen.clear();
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            wheel.m_wheelRotation = t.rotation;
            wheel.m_wheelDelta = 120;
            wheel.SetEventObject(list);
            // Handed straight to the list's handlers, so it does not matter where the pointer is.
            list->GetEventHandler()->ProcessEvent(wheel);
            Pump();
            EXPECT_EQ(list->GetSelection(), t.to) << "from " << t.from << " by " << t.rotation;
            if (t.to != t.from) {
                EXPECT_EQ(chosen, std::vector<int>{t.to});
            }
        }
        list->Destroy();
    }
}

// GTK's list mid-fade would differ from the drawn one, which shows each state at once.
struct NoFades {
    gboolean was = TRUE;
    NoFades() {
        // Read before it is switched off, as the destructor puts this value back.
        g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &was, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    }
    // The settings object is shared by the whole process. Restoring it here also covers a test
    // that leaves early through a failed ASSERT, so later tests keep their animations.
    ~NoFades() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", was, nullptr); }
};

// Beside the wx list of the same theme, at the same size, in each state and window state: not
// pixel for pixel (the arrow and a field's join to its button are wx's drawing), but no more than
// this mean difference per colour channel. An empty face, or a face of the other kind, differs
// by more.
constexpr double kLookTolerance = 6.0;

TEST_F(ListTest, ItLooksLikeTheWxListOfTheThemeInEachState) {
    const NoFades still;
    PointerAway();
    // Each state is applied to a new pair already brought to one size, so states do not add up.
    // The -1 in the last leaves the height as it is.
    const std::pair<const char*, std::function<void(wxWindow*)>> states[] = {
        {"an entry shown", [](wxWindow* l) { Items(l)->SetSelection(2); }},
        {"nothing shown", [](wxWindow* l) { Items(l)->SetSelection(wxNOT_FOUND); }},
        {"greyed", [](wxWindow* l) {
             Items(l)->SetSelection(1);
             l->Disable();
         }},
        {"wider than it needs", [](wxWindow* l) { l->SetSize(wxSize(l->GetSize().x + 40, -1)); }},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        for (const auto& [what, state] : states) {
            SCOPED_TRACE(what);
            wxControl* native = kind.native(panel, wxPoint(20, 20));
            zwxList* drawn = kind.drawn(panel, wxPoint(20, 120));
            native->SetSize(native->GetBestSize());
            // The native size, not the drawn list's own best size, which may differ by a few
            // pixels: the two pictures must cover equal areas.
            drawn->SetSize(native->GetSize());
            for (wxWindow* l : {static_cast<wxWindow*>(native), static_cast<wxWindow*>(drawn)}) state(l);
            // Before either is painted, two blank areas could pass for alike, so the native list
            // must show something first.
            ASSERT_TRUE(PumpUntil([&] { return Drawn(GrabServerScreen(native->GetScreenRect())); }));
            // The window state is set by its GTK flag, with no second window to activate. Both
            // values are set outright, so the first round does not depend on whether the frame
            // happens to be active.
            for (const bool backdrop : {false, true}) {
                SCOPED_TRACE(backdrop ? "another window active" : "its window active");
                if (backdrop)
                    gtk_widget_set_state_flags(frame->GetHandle(), GTK_STATE_FLAG_BACKDROP, FALSE);
                else
                    gtk_widget_unset_state_flags(frame->GetHandle(), GTK_STATE_FLAG_BACKDROP);
                drawn->Refresh();
                // The largest difference there can be, so nothing passes unless a comparison has
                // really been made.
                double difference = 255;
                PumpUntil([&] {
                    difference = MeanDifference(GrabServerScreen(native->GetScreenRect()),
                                                GrabServerScreen(drawn->GetScreenRect()));
                    return difference <= kLookTolerance;
                }, 5000);
                EXPECT_LE(difference, kLookTolerance);
                if (difference > kLookTolerance) {
                    // Saving as PNG needs its handler, which is added only if none is registered;
                    // wxImage then owns it.
                    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
                    // The second kind, greyed and in backdrop, gives
                    // "zwxlist-1-greye-backdrop-native.png". Five letters are enough to tell the
                    // four states apart, so keep the beginnings distinct when adding one.
                    const std::string name = ::testing::TempDir() + "zwxlist-" + std::to_string(&kind - kKinds) + "-" +
                                             std::string(what).substr(0, 5) + (backdrop ? "-backdrop" : "");
                    GrabServerScreen(native->GetScreenRect()).SaveFile(name + "-native.png", wxBITMAP_TYPE_PNG);
                    GrabServerScreen(drawn->GetScreenRect()).SaveFile(name + "-drawn.png", wxBITMAP_TYPE_PNG);
                    ADD_FAILURE() << "pictures in " << name << "-*.png";
                }
            }
            // The frame outlives this pair, and the next one must not be made under the backdrop
            // flag.
            gtk_widget_unset_state_flags(frame->GetHandle(), GTK_STATE_FLAG_BACKDROP);
            // The tolerance tells a list from what is not one.
            const wxRect beside(drawn->GetScreenRect().GetRight() + 20, drawn->GetScreenPosition().y,
                                drawn->GetSize().x, drawn->GetSize().y);
            EXPECT_GT(MeanDifference(GrabServerScreen(native->GetScreenRect()), GrabServerScreen(beside)), kLookTolerance);
            native->Destroy();
            drawn->Destroy();
            Pump();
        }
    }
}

TEST_F(ListTest, AssistiveTechnologyReadsAComboBoxNamedByItsCaptionShowingItsEntry) {
    // A caption beside it names nothing: the caption given where it is made does, without its colon.
    new wxStaticText(panel, wxID_ANY, "Feet", wxPoint(10, 14));
    // The label's text differs from the name given below, so a name picked up from the neighbour
    // would show.
    zwxList* list = kKinds[0].drawn(panel, wxPoint(80, 10));
    zwxaccess::Name(list, "Units:");
    list->SetSelection(1);
    Pump();
    AtkObject* object = AccessibleOf(list);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_COMBO_BOX);
    EXPECT_STREQ(atk_object_get_name(object), "Units");
    ASSERT_TRUE(ATK_IS_VALUE(object));
    // Its value: the chosen entry's place among the entries.
    for (const char* shown : {"feet", "samples"}) {
        list->SetStringSelection(shown);
        gchar* text = nullptr;
        double value = -1;
        // The text is allocated for the caller and freed below; the range fetched after it is the
        // caller's to free too.
        atk_value_get_value_and_text(ATK_VALUE(object), &value, &text);
        EXPECT_STREQ(text, shown);
        // For feet this is 1 and for samples 3, within limits of 0 and 4 for the five entries.
        EXPECT_EQ(value, list->GetSelection()) << shown;
        g_free(text);
        AtkRange* range = atk_value_get_range(ATK_VALUE(object));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(atk_range_get_lower_limit(range), 0);
        EXPECT_EQ(atk_range_get_upper_limit(range), list->GetCount() - 1);
        atk_range_free(range);
    }
}

// With no accessibility bus to read them over, a shown list holds nothing a reader would read
// (the widget and objects that stand for it cost heap in every dialog) until the program asks.
TEST_F(ListTest, NothingAReaderReadsIsMadeBeforeItIsAskedForWithoutABus) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") || std::getenv("AT_SPI_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus: GTK's accessibility bridge may be up, and then it is all made as the list is";
    zwxList* list = kKinds[0].drawn(panel, wxPoint(80, 10));
    zwxaccess::Name(list, "Units:");
    Pump();
    // The list must really be on the screen, or finding nothing made for a reader would prove
    // little.
    ASSERT_TRUE(list->IsShownOnScreen());
    // Counts the GTK widgets directly inside the list's own window. Only the returned GList is
    // freed; the widgets belong to the container.
    auto children = [list] {
        GList* all = gtk_container_get_children(GTK_CONTAINER(list->m_wxwindow));
        const guint n = g_list_length(all);
        g_list_free(all);
        return n;
    };
    // Counted before the accessible object is fetched, since fetching it is the asking that adds
    // the one widget.
    const guint before = children();
    AtkObject* object = AccessibleOf(list);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(children(), before + 1) << "what stands for the list was there before it was asked for";
    // The name was given before this object was asked for, so it must have been kept until then.
    EXPECT_STREQ(atk_object_get_name(object), "Units");
}
