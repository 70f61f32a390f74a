// Lists that hand their entries to the toolkit only when the user reaches them: until then every
// item call answers as a native list's would, and the toolkit holds just the shown entry.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <wx/uiaction.h>

#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxlist.h"

namespace {

// The rows the toolkit's own list holds (what its menu is made of).
int ToolkitRows(wxWindow* list) {
    GtkTreeModel* m = gtk_combo_box_get_model(GTK_COMBO_BOX(list->GetHandle()));
    return m ? gtk_tree_model_iter_n_children(m, nullptr) : 0;
}

// The user's choice of row `n` in the toolkit's list, as its menu makes it.
void ToolkitChooses(wxWindow* list, int n) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(list->GetHandle()), n);
}

struct Kind {
    const char* what;
    std::function<wxChoice*(wxWindow*, wxPoint)> native;
    std::function<wxChoice*(wxWindow*, wxPoint)> deferred;
    wxEventTypeTag<wxCommandEvent> chosen;
};

const wxArrayString kItems = [] {
    wxArrayString a;
    for (const char* s : {"metres", "feet", "milliseconds", "samples", "inches"}) a.push_back(s);
    return a;
}();

const Kind kKinds[] = {
    {"a choice", [](wxWindow* p, wxPoint at) { return new wxChoice(p, wxID_ANY, at, wxDefaultSize, kItems); },
     [](wxWindow* p, wxPoint at) { return new zwxChoice(p, wxID_ANY, at, wxDefaultSize, kItems); }, wxEVT_CHOICE},
    {"a read-only combo box",
     [](wxWindow* p, wxPoint at) {
         return new wxComboBox(p, wxID_ANY, wxString(), at, wxDefaultSize, kItems, wxCB_READONLY);
     },
     [](wxWindow* p, wxPoint at) {
         return new zwxComboBox(p, wxID_ANY, wxString(), at, wxDefaultSize, kItems, wxCB_READONLY);
     },
     wxEVT_COMBOBOX},
};

}  // namespace

class DeferredListTest : public WidgetTest {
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
        return s;
    }
};

TEST_F(DeferredListTest, EveryItemCallAnswersAsTheNativeListsBeforeAndAfterFilling) {
    const std::pair<const char*, std::function<void(wxChoice*)>> steps[] = {
        {"made", [](wxChoice*) {}},
        {"a selection", [](wxChoice* l) { l->SetSelection(2); }},
        {"an entry put in before it", [](wxChoice* l) { l->Insert("yards", 0); }},
        {"an entry put in after it", [](wxChoice* l) { l->Insert("cubits", 5); }},
        {"an entry taken out before it", [](wxChoice* l) { l->Delete(1); }},
        {"the shown entry renamed", [](wxChoice* l) { l->SetString(unsigned(l->GetSelection()), "ms"); }},
        {"chosen by its text", [](wxChoice* l) { l->SetStringSelection("samples"); }},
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
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* native = kind.native(panel, wxPoint(10, 10));
        wxChoice* deferred = kind.deferred(panel, wxPoint(10, 60));
        int events = 0;
        for (wxChoice* l : {native, deferred}) l->Bind(kind.chosen, [&](wxCommandEvent&) { ++events; });
        auto* filled = dynamic_cast<DeferredList*>(deferred);
        ASSERT_NE(filled, nullptr);
        for (const auto& [what, step] : steps) {
            SCOPED_TRACE(what);
            step(native);
            step(deferred);
            EXPECT_EQ(State(deferred), State(native));
            // A combo box shows its selected entry (the native one on this toolkit keeps the old
            // text when the shown entry is renamed).
            if (auto* combo = dynamic_cast<wxComboBox*>(deferred); combo && combo->GetSelection() != wxNOT_FOUND) {
                EXPECT_EQ(combo->GetValue(), combo->GetStringSelection());
            }
            EXPECT_EQ(deferred->GetBestSize(), native->GetBestSize());
            EXPECT_LE(ToolkitRows(deferred), 1) << "the toolkit was given every entry";
        }
        EXPECT_FALSE(filled->Filled());
        filled->FillNow();
        EXPECT_EQ(State(deferred), State(native)) << "after filling";
        EXPECT_EQ(ToolkitRows(deferred), int(native->GetCount()));
        EXPECT_EQ(deferred->GetBestSize(), native->GetBestSize());
        EXPECT_EQ(events, 0) << "a change the program makes is no user's choice";
        native->Destroy();
        deferred->Destroy();
    }
}

TEST_F(DeferredListTest, ThePointerReachingTheListGivesTheToolkitEveryEntryBeforeItsMenuOpens) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* list = kind.deferred(panel, wxPoint(40, 40));
        list->SetSelection(3);
        Pump();
        ASSERT_EQ(ToolkitRows(list), 1);
        wxUIActionSimulator sim;
        sim.MouseMove(list->GetScreenRect().GetLeftTop() + list->GetSize() / 2);
        EXPECT_TRUE(PumpUntil([&] { return ToolkitRows(list) == int(kItems.size()); }))
            << "the toolkit holds " << ToolkitRows(list) << " rows";
        EXPECT_EQ(list->GetSelection(), 3);
        // The user's choice in the toolkit's menu names the entry as the program counts them.
        int chosen = -1;
        list->Bind(kind.chosen, [&](wxCommandEvent& e) { chosen = e.GetInt(); });
        ToolkitChooses(list, 1);
        EXPECT_EQ(chosen, 1);
        EXPECT_EQ(list->GetStringSelection(), "feet");
        sim.MouseMove(wxPoint(400, 350));
        Pump();
        list->Destroy();
    }
}

TEST_F(DeferredListTest, AProgramPopupShowsEveryEntry) {
    wxChoice* choice = kKinds[0].deferred(panel, wxPoint(10, 10));
    FillList(choice);
    EXPECT_EQ(ToolkitRows(choice), int(kItems.size()));
    auto* combo = static_cast<wxComboBox*>(kKinds[1].deferred(panel, wxPoint(10, 60)));
    // Opened by the program from within a click, as the toolkit opens a list only for an event.
    bool opened = false;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        combo->Popup();
        opened = true;
    });
    wxUIActionSimulator sim;
    sim.MouseMove(panel->GetScreenPosition() + wxPoint(400, 300));
    Pump();
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return opened; }));
    EXPECT_EQ(ToolkitRows(combo), int(kItems.size()));
    combo->Dismiss();
    Pump();
    FillList(panel);  // not a list: nothing happens
}

TEST_F(DeferredListTest, ADeferredListLooksAsTheNativeOne) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over neither list
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        wxChoice* native = kind.native(panel, wxPoint(20, 20));
        wxChoice* deferred = kind.deferred(panel, wxPoint(20, 120));
        for (wxChoice* l : {native, deferred}) {
            l->SetSelection(2);
            l->SetSize(l->GetBestSize());
        }
        ASSERT_EQ(deferred->GetSize(), native->GetSize());
        panel->Refresh();
        Pump();
        const wxSize size = native->GetSize();
        auto shown = [&] {
            return std::make_pair(GrabServerScreen(wxRect(native->GetScreenPosition(), size)),
                                  GrabServerScreen(wxRect(deferred->GetScreenPosition(), size)));
        };
        EXPECT_TRUE(PumpUntil([&] {
            const auto [a, b] = shown();
            return SameImage(a, b);
        })) << "the deferred list is drawn otherwise";
        native->Destroy();
        deferred->Destroy();
    }
}
