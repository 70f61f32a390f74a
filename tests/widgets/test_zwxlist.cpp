// Lists that are one drawn window until the user reaches them: every item call answers as a
// native list's would, they look as the native list, and the press, Tab or wheel that reaches
// them is taken by the toolkit's list made there, with every entry.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "platform/native.h"
#include "tests/support/access_object.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxlist.h"

namespace {

// The rows the toolkit's own list holds (what its menu is made of).
int ToolkitRows(wxWindow* list) {
    if (!list || !GTK_IS_COMBO_BOX(list->GetHandle())) return 0;
    GtkTreeModel* m = gtk_combo_box_get_model(GTK_COMBO_BOX(list->GetHandle()));
    return m ? gtk_tree_model_iter_n_children(m, nullptr) : 0;
}

bool MenuShown(wxWindow* list) {
    if (!list || !GTK_IS_COMBO_BOX(list->GetHandle())) return false;
    gboolean shown = FALSE;
    g_object_get(list->GetHandle(), "popup-shown", &shown, nullptr);
    return shown;
}

wxWindow* Native(wxWindow* list) { return dynamic_cast<DrawnList*>(list)->Native(); }

struct Kind {
    const char* what;
    std::function<wxChoice*(wxWindow*, wxPoint)> native;
    std::function<wxChoice*(wxWindow*, wxPoint)> drawn;
    wxEventTypeTag<wxCommandEvent> chosen;
};

const wxArrayString kItems = [] {
    wxArrayString a;
    for (const char* s : {"metres", "feet", "milliseconds", "samples", "inches"}) a.push_back(s);
    return a;
}();

// Font and colours given before the list is made, as the pages give theirs.
template <class List>
List* Styled(List* list) {
    list->SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
    list->SetForegroundColour(wxColour(0, 0, 140));
    list->SetBackgroundColour(wxColour(211, 240, 254));
    return list;
}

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
         l->Create(p, wxID_ANY, wxString(), at, wxDefaultSize, kItems, wxCB_READONLY);
         return l;
     },
     wxEVT_COMBOBOX},
};

// Something other than one colour: the window has been drawn.
bool Drawn(const wxImage& image) {
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != image.GetRed(0, 0) || image.GetGreen(x, y) != image.GetGreen(0, 0) ||
                image.GetBlue(x, y) != image.GetBlue(0, 0))
                return true;
    return false;
}

}  // namespace

class DrawnListTest : public WidgetTest {
protected:
    // What a caller can read of a list.
    static std::string State(wxChoice* list) {
        std::string s = std::to_string(list->GetCount()) + " items:";
        for (unsigned n = 0; n < list->GetCount(); ++n) {
            s += " " + list->GetString(n).ToStdString();
            if (list->HasClientUntypedData()) s += "=" + std::to_string(reinterpret_cast<intptr_t>(list->GetClientData(n)));
        }
        s += " | selection " + std::to_string(list->GetSelection()) + " '" + list->GetStringSelection().ToStdString() + "'";
        s += " | feet at " + std::to_string(list->FindString("FEET")) + ", case kept " +
             std::to_string(list->FindString("FEET", true));
        if (auto* combo = dynamic_cast<wxComboBox*>(list)) s += " | text '" + combo->GetValue().ToStdString() + "'";
        return s;
    }

    wxUIActionSimulator sim;

    // Moves the pointer onto `list` at `at` (its own coordinates) and waits until the list has
    // seen it there: a press sent before that could reach the window under it before.
    void PointerOn(wxWindow* list, wxPoint at) {
        bool seen = false;
        auto saw = [&](wxMouseEvent& e) {
            seen = true;
            e.Skip();
        };
        list->Bind(wxEVT_ENTER_WINDOW, saw);
        list->Bind(wxEVT_MOTION, saw);
        sim.MouseMove(list->GetScreenPosition() + at);
        EXPECT_TRUE(PumpUntil([&] { return seen; })) << "the pointer never reached the list";
        list->Unbind(wxEVT_ENTER_WINDOW, saw);
        list->Unbind(wxEVT_MOTION, saw);
    }

    void PointerAway() {
        sim.MouseMove(panel->GetScreenPosition() + wxPoint(590, 390));
        Pump();
    }
};

TEST_F(DrawnListTest, EveryItemCallAnswersAsTheNativeListsBeforeAndAfterItIsMade) {
    const std::pair<const char*, std::function<void(wxChoice*)>> steps[] = {
        {"made", [](wxChoice*) {}},
        {"a selection", [](wxChoice* l) { l->SetSelection(2); }},
        {"an entry put in before it", [](wxChoice* l) { l->Insert("yards", 0); }},
        {"an entry put in after it", [](wxChoice* l) { l->Insert("cubits", 5); }},
        {"an entry taken out before it", [](wxChoice* l) { l->Delete(1); }},
        {"chosen by its text", [](wxChoice* l) { l->SetStringSelection("samples"); }},
        {"nothing chosen", [](wxChoice* l) { l->SetSelection(wxNOT_FOUND); }},
        {"chosen again", [](wxChoice* l) { l->SetSelection(3); }},
        {"a combo box's text set", [](wxChoice* l) {
             if (auto* combo = dynamic_cast<wxComboBox*>(l)) combo->SetValue("inches");
         }},
        {"the shown entry taken out", [](wxChoice* l) { l->Delete(unsigned(l->GetSelection())); }},
        {"cleared (a combo box's text with it)", [](wxChoice* l) {
             l->SetSelection(0);
             if (auto* combo = dynamic_cast<wxComboBox*>(l)) combo->Clear();
             else l->Clear();
         }},
        {"entries with data", [](wxChoice* l) {
             l->Append("left", reinterpret_cast<void*>(intptr_t(7)));
             l->Append("right", reinterpret_cast<void*>(intptr_t(9)));
             l->Insert("centre", 1, reinterpret_cast<void*>(intptr_t(8)));
             l->SetSelection(2);
         }},
        {"the data changed", [](wxChoice* l) { l->SetClientData(0, reinterpret_cast<void*>(intptr_t(6))); }},
        {"the widest entry renamed", [](wxChoice* l) { l->SetString(1, "a much longer centre"); }},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        for (bool madeFirst : {false, true}) {
            SCOPED_TRACE(madeFirst ? "the toolkit's list made first" : "drawn");
            wxChoice* native = kind.native(panel, wxPoint(10, 10));
            wxChoice* drawn = kind.drawn(panel, wxPoint(10, 60));
            int events = 0;
            for (wxChoice* l : {native, drawn}) l->Bind(kind.chosen, [&](wxCommandEvent&) { ++events; });
            if (madeFirst) dynamic_cast<DrawnList*>(drawn)->MakeNative();
            for (const auto& [what, step] : steps) {
                SCOPED_TRACE(what);
                step(native);
                step(drawn);
                EXPECT_EQ(State(drawn), State(native));
                EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
                EXPECT_EQ(Native(drawn) != nullptr, madeFirst) << "a program's call made the toolkit's list";
            }
            EXPECT_EQ(ToolkitRows(drawn), 0) << "the drawn window is a toolkit list";
            wxWindow* made = dynamic_cast<DrawnList*>(drawn)->MakeNative();
            EXPECT_EQ(made, dynamic_cast<DrawnList*>(drawn)->MakeNative()) << "made twice";
            EXPECT_EQ(State(drawn), State(native)) << "once made";
            EXPECT_EQ(ToolkitRows(made), int(native->GetCount()));
            EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
            EXPECT_EQ(events, 0) << "a change the program makes is no user's choice";
            native->Destroy();
            drawn->Destroy();
        }
    }
}

TEST_F(DrawnListTest, ItMeasuresAsTheNativeOneAfterAWiderListOfItsLookWasDrawn) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        // Drawn by the model this look shares with the lists measured below.
        wxChoice* wide = kind.drawn(panel, wxPoint(10, 110));
        wide->SetSize(wxSize(400, -1));
        ASSERT_TRUE(PumpUntil([&] { return Drawn(GrabServerScreen(wide->GetScreenRect())); }));
        wxChoice* native = kind.native(panel, wxPoint(10, 10));
        wxChoice* drawn = kind.drawn(panel, wxPoint(10, 60));
        EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
        for (int text : {0, 40, 120})
            EXPECT_EQ(drawn->GetSizeFromTextSize(text), native->GetSizeFromTextSize(text)) << "for a text " << text << " wide";
        for (wxWindow* w : {static_cast<wxWindow*>(wide), static_cast<wxWindow*>(native), static_cast<wxWindow*>(drawn)})
            w->Destroy();
        Pump();
    }
}

TEST_F(DrawnListTest, APressMakesTheToolkitListThereAndOpensItsMenuWithEveryEntry) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* list = kind.drawn(panel, wxPoint(40, 40));
        list->SetSize(list->GetBestSize());
        list->SetSelection(3);
        std::vector<std::pair<wxObject*, int>> chosen;
        panel->Bind(kind.chosen, [&chosen, id = list->GetId()](wxCommandEvent& e) {
            if (e.GetId() == id) chosen.emplace_back(e.GetEventObject(), e.GetInt());
        });
        Pump();
        // On the arrow: a combo box's field takes a press as a place for the caret.
        PointerOn(list, wxPoint(list->GetSize().x - 7, list->GetSize().y / 2));
        EXPECT_EQ(Native(list), nullptr) << "the pointer alone made the toolkit's list";
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return MenuShown(Native(list)); })) << "no menu opened";
        wxWindow* made = Native(list);
        EXPECT_EQ(ToolkitRows(made), int(kItems.size()));
        EXPECT_EQ(made->GetScreenRect(), list->GetScreenRect());
        EXPECT_EQ(list->GetSelection(), 3);
        // The user's choice in the toolkit's menu is told by the list itself.
        gtk_combo_box_set_active(GTK_COMBO_BOX(made->GetHandle()), 1);
        gtk_combo_box_popdown(GTK_COMBO_BOX(made->GetHandle()));
        ASSERT_TRUE(PumpUntil([&] { return !MenuShown(made); }));
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].first, list);
        EXPECT_EQ(chosen[0].second, 1);
        EXPECT_EQ(list->GetStringSelection(), "feet");
        EXPECT_EQ(wxWindow::FindFocus(), made);
        PointerAway();
        list->Destroy();
        Pump();
    }
}

TEST_F(DrawnListTest, AComboBoxFieldPressedTakesTheFocusWithoutItsMenu) {
    wxChoice* list = kKinds[1].drawn(panel, wxPoint(40, 40));
    list->SetSize(list->GetBestSize());
    Pump();
    PointerOn(list, wxPoint(8, list->GetSize().y / 2));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return Native(list) && wxWindow::FindFocus() == Native(list); }));
    EXPECT_FALSE(MenuShown(Native(list)));
    PointerAway();
}

TEST_F(DrawnListTest, TabWalksThroughTheListAsThroughTheNativeOne) {
    // Where Tab and Shift+Tab take the focus among a button, the list and a button.
    auto walk = [&](const std::function<wxChoice*(wxWindow*, wxPoint)>& make, bool drawn) {
        auto* before = new wxButton(panel, wxID_ANY, "before", wxPoint(10, 10));
        wxChoice* list = make(panel, wxPoint(10, 60));
        auto* after = new wxButton(panel, wxID_ANY, "after", wxPoint(10, 110));
        list->SetSize(list->GetBestSize());
        PointerAway();  // over the frame: keys go where the pointer is on a display without a manager
        before->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == before; }));
        GtkWindow* top = GTK_WINDOW(frame->GetHandle());
        // Where the toolkit's focus is, as the user sees it.
        auto where = [&] {
            for (GtkWidget* w = gtk_window_get_focus(top); w; w = gtk_widget_get_parent(w)) {
                if (w == before->GetHandle()) return "before";
                if (w == after->GetHandle()) return "after";
                if (w == list->GetHandle()) return "list";
            }
            return "lost";
        };
        // wx knows a drawn list's focus (a native list's it may not).
        auto wxKnows = [&] {
            wxWindow* f = wxWindow::FindFocus();
            return std::string(where()) != "list" || (f && (f == list || list->IsDescendant(f)));
        };
        std::vector<std::string> seen;
        for (int mods : {0, 0, 0, int(wxMOD_SHIFT), int(wxMOD_SHIFT), int(wxMOD_SHIFT)}) {
            GtkWidget* was = gtk_window_get_focus(top);
            sim.Char(WXK_TAB, mods);
            // wx learns of the focus after the toolkit moves it.
            PumpUntil([&] { return gtk_window_get_focus(top) != was && (!drawn || wxKnows()); }, 5000);
            seen.push_back(std::string(mods ? "shift+tab: " : "tab: ") + where());
            if (drawn) {
                EXPECT_TRUE(wxKnows()) << seen.back();
            }
        }
        for (wxWindow* w : {static_cast<wxWindow*>(before), static_cast<wxWindow*>(list), static_cast<wxWindow*>(after)})
            w->Destroy();
        Pump();
        return seen;
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        const std::vector<std::string> native = walk(kind.native, false);
        EXPECT_EQ(native.front(), "tab: list");
        EXPECT_EQ(walk(kind.drawn, true), native);
    }
}

TEST_F(DrawnListTest, TheProgramsFocusGoesIntoTheToolkitList) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* list = kind.drawn(panel, wxPoint(10, 60));
        list->SetSize(list->GetBestSize());
        PointerAway();
        list->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return Native(list) && wxWindow::FindFocus() == Native(list); }));
        list->Destroy();
        Pump();
    }
}

TEST_F(DrawnListTest, AWheelTurnOverTheDrawnListChoosesTheNextEntryAsTheToolkitListDoes) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* list = kind.drawn(panel, wxPoint(10, 10));
        std::vector<int> chosen;
        list->Bind(kind.chosen, [&](wxCommandEvent& e) { chosen.push_back(e.GetInt()); });
        const struct {
            int rotation, from, to;
        } turns[] = {{-120, 1, 2}, {120, 1, 0}, {120, 0, 0}, {-120, 4, 4}, {-120, wxNOT_FOUND, 0}};
        for (const auto& t : turns) {
            list->SetSelection(t.from);
            chosen.clear();
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            wheel.m_wheelRotation = t.rotation;
            wheel.m_wheelDelta = 120;
            wheel.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(wheel);
            EXPECT_EQ(list->GetSelection(), t.to) << "from " << t.from << " by " << t.rotation;
            EXPECT_EQ(chosen, t.to == t.from ? std::vector<int>{} : std::vector<int>{t.to});
        }
        EXPECT_EQ(Native(list), nullptr) << "a turn needs no toolkit list";
        list->Destroy();
    }
}

// A picture of the toolkit's list mid-fade would differ from the model's, which shows each state
// at once; while this lives the toolkit shows each state at once too.
struct NoFades {
    gboolean was = TRUE;
    NoFades() {
        g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &was, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    }
    ~NoFades() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", was, nullptr); }
};

TEST_F(DrawnListTest, TheDrawnListLooksAsTheNativeOneInEachState) {
    const NoFades still;
    PointerAway();
    const std::pair<const char*, std::function<void(wxChoice*)>> states[] = {
        {"an entry shown", [](wxChoice* l) { l->SetSelection(2); }},
        {"nothing shown", [](wxChoice* l) { l->SetSelection(wxNOT_FOUND); }},
        {"greyed", [](wxChoice* l) {
             l->SetSelection(1);
             l->Disable();
         }},
        {"wider than it needs", [](wxChoice* l) { l->SetSize(wxSize(l->GetBestSize().x + 40, -1)); }},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        for (const auto& [what, state] : states) {
            SCOPED_TRACE(what);
            wxChoice* native = kind.native(panel, wxPoint(20, 20));
            wxChoice* drawn = kind.drawn(panel, wxPoint(20, 120));
            for (wxChoice* l : {native, drawn}) {
                l->SetSize(l->GetBestSize());
                state(l);
            }
            ASSERT_EQ(drawn->GetSize(), native->GetSize());
            ASSERT_TRUE(PumpUntil([&] { return Drawn(GrabServerScreen(native->GetScreenRect())); }, 20000));
            const ScreenMatch m = WaitUntilSameOnScreen(native->GetScreenRect(), drawn->GetScreenRect());
            EXPECT_TRUE(m.same) << "drawn otherwise: " << m.Where();
            // Under the pointer, as the toolkit marks its list there.
            if (drawn->IsEnabled()) {
                for (wxChoice* l : {native, drawn}) {
                    sim.MouseMove(l->GetScreenRect().GetRight() - 6, l->GetScreenRect().y + l->GetSize().y / 2);
                    Pump();
                }
                sim.MouseMove(native->GetScreenRect().GetRight() - 6, native->GetScreenRect().y + 4);
                Pump();
                const wxImage hoveredNative = WaitUntilSameOnScreen(native->GetScreenRect(), native->GetScreenRect()).a;
                sim.MouseMove(drawn->GetScreenRect().GetRight() - 6, drawn->GetScreenRect().y + 4);
                const bool same = PumpUntil([&] {
                    return SameImage(GrabServerScreen(drawn->GetScreenRect()), hoveredNative);
                }, 20000);
                EXPECT_TRUE(same) << "drawn otherwise under the pointer";
                PointerAway();
            }
            EXPECT_EQ(Native(drawn), nullptr);
            native->Destroy();
            drawn->Destroy();
        }
    }
}

TEST_F(DrawnListTest, ItLooksAsTheNativeOneWhileItsWindowIsNotTheActiveOneAndAfter) {
    const NoFades still;
    PointerAway();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* native = kind.native(panel, wxPoint(20, 20));
        wxChoice* drawn = kind.drawn(panel, wxPoint(20, 120));
        for (wxChoice* l : {native, drawn}) {
            l->SetSize(l->GetBestSize());
            l->SetSelection(2);
        }
        ASSERT_TRUE(PumpUntil([&] { return Drawn(GrabServerScreen(native->GetScreenRect())); }));
        wxImage look = WaitUntilSameOnScreen(native->GetScreenRect(), drawn->GetScreenRect()).a;
        // What the toolkit does when its window manager says another window is the active one
        // (with none, as here, every window counts as active).
        for (const bool active : {false, true}) {
            SCOPED_TRACE(active ? "active again" : "another window active");
            if (active)
                gtk_widget_unset_state_flags(frame->GetHandle(), GTK_STATE_FLAG_BACKDROP);
            else
                gtk_widget_set_state_flags(frame->GetHandle(), GTK_STATE_FLAG_BACKDROP, FALSE);
            ASSERT_EQ(native::IsBackdrop(frame), !active);
            EXPECT_TRUE(PumpUntil([&] { return !SameImage(GrabServerScreen(native->GetScreenRect()), look); }))
                << "the toolkit's list looks the same either way";
            const ScreenMatch m = WaitUntilSameOnScreen(native->GetScreenRect(), drawn->GetScreenRect());
            EXPECT_TRUE(m.same) << "drawn otherwise: " << m.Where();
            look = m.a;
        }
        native->Destroy();
        drawn->Destroy();
        Pump();
    }
}

TEST_F(DrawnListTest, AssistiveTechnologyReadsAComboBoxNamedByItsCaptionShowingItsEntry) {
    new wxStaticText(panel, wxID_ANY, "Units", wxPoint(10, 14));
    wxChoice* list = kKinds[0].drawn(panel, wxPoint(80, 10));
    list->SetSelection(1);
    Pump();
    AtkObject* object = AccessibleOf(list);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_COMBO_BOX);
    EXPECT_STREQ(atk_object_get_name(object), "Units");
    ASSERT_TRUE(ATK_IS_VALUE(object));
    for (const char* shown : {"feet", "samples"}) {
        list->SetStringSelection(shown);
        gchar* text = nullptr;
        atk_value_get_value_and_text(ATK_VALUE(object), nullptr, &text);
        EXPECT_STREQ(text, shown);
        g_free(text);
    }
    // Once made, the toolkit's list is the one combo box read, by the same name.
    wxWindow* made = dynamic_cast<DrawnList*>(list)->MakeNative();
    ASSERT_TRUE(PumpUntil([&] { return made->GetScreenPosition() == list->GetScreenPosition(); }));
    EXPECT_EQ(atk_object_get_role(AccessibleOf(list)), ATK_ROLE_FILLER);
    AtkObject* inner = AccessibleOf(made);
    EXPECT_EQ(atk_object_get_role(inner), ATK_ROLE_COMBO_BOX);
    // Named once its window has laid it out.
    EXPECT_TRUE(PumpUntil([&] { return wxString::FromUTF8(atk_object_get_name(inner)) == "Units"; }))
        << "reads " << atk_object_get_name(inner);
}
