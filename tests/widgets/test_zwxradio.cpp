// The drawn radio shows what a native radio shows and answers the user as one does.
#include <gtk/gtk.h>

#include <vector>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include "tests/support/screenshot.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxradio.h"

class DrawnRadioTest : public WidgetTest {
protected:
    // Three radios in one group, then two in a second.
    void MakeGroups() {
        for (int i = 0; i < 5; ++i) {
            radios.push_back(new zwxRadio(panel, 100 + i, i == 0 || i == 3 ? wxRB_GROUP : 0));
            radios.back()->Move(20 + 40 * i, 20);
        }
        panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { chosen.push_back(e.GetId()); });
        Pump();
    }
    std::vector<bool> Values() const {
        std::vector<bool> v;
        for (zwxRadio* r : radios) v.push_back(r->GetValue());
        return v;
    }
    std::vector<zwxRadio*> radios;
    std::vector<int> chosen;
};

TEST_F(DrawnRadioTest, LooksAndMeasuresAsTheNativeRadio) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over neither
    struct Case {
        const char* what;
        bool on, enabled;
    };
    const Case cases[] = {{"selected", true, true}, {"not selected", false, true}, {"disabled", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A native radio alone in its group cannot be cleared: another of its group is chosen,
        // out of the way, as a user would leave it.
        auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, 20), wxDefaultSize, wxRB_GROUP);
        auto* nativeOther = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, 200));
        auto* drawn = new zwxRadio(panel, wxID_ANY, wxRB_GROUP);
        auto* drawnOther = new zwxRadio(panel, wxID_ANY);
        drawn->Move(120, 20);
        drawnOther->Move(120, 200);
        (c.on ? native : nativeOther)->SetValue(true);
        (c.on ? drawn : drawnOther)->SetValue(true);
        ASSERT_EQ(native->GetValue(), c.on);
        ASSERT_EQ(drawn->GetValue(), c.on);
        native->Enable(c.enabled);
        drawn->Enable(c.enabled);
        ASSERT_EQ(drawn->GetSize(), native->GetSize());
        panel->Refresh();
        const wxSize size = native->GetSize();
        const ScreenMatch shown = WaitUntilSameOnScreen(wxRect(native->GetScreenPosition(), size),
                                                        wxRect(drawn->GetScreenPosition(), size));
        if (!shown.same) {
            const std::string name = std::string("radio-") + (c.on ? "on" : "off") + (c.enabled ? "" : "-disabled");
            SaveTestPicture(wxBitmap(shown.a), name + "-native.png");
            SaveTestPicture(wxBitmap(shown.b), name + "-drawn.png");
        }
        EXPECT_TRUE(shown.same) << "the drawn radio shows otherwise than the native one: " << shown.Where();
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, nativeOther, drawn, drawnOther}) w->Destroy();
    }
}

// The theme changes while the program runs, to one whose radios are larger: a drawn radio made
// afterwards measures and draws as a native one made then.
TEST_F(DrawnRadioTest, FollowsAThemeChangedWhileTheProgramRuns) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    auto pair = [this](int x) {
        auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(x, 20), wxDefaultSize, wxRB_GROUP);
        auto* drawn = new zwxRadio(panel, wxID_ANY, wxRB_GROUP);
        drawn->Move(x + 100, 20);
        native->SetValue(true);
        drawn->SetValue(true);
        return std::make_pair(native, drawn);
    };
    auto same = [](const std::pair<wxRadioButton*, zwxRadio*>& p) {
        const wxSize size = p.first->GetSize();
        return p.second->GetSize() == size &&
               SameImage(GrabServerScreen(wxRect(p.first->GetScreenPosition(), size)),
                         GrabServerScreen(wxRect(p.second->GetScreenPosition(), size)));
    };
    const auto first = pair(20);
    Pump();
    ASSERT_TRUE(PumpUntil([&] { return same(first); }));
    const wxSize before = first.first->GetSize();
    first.first->Destroy();
    first.second->Destroy();

    GtkSettings* settings = gtk_settings_get_default();
    gchar* was = nullptr;
    g_object_get(settings, "gtk-theme-name", &was, nullptr);
    GtkCssProvider* larger = gtk_css_provider_new();
    ASSERT_TRUE(gtk_css_provider_load_from_data(larger, "radio { min-width: 24px; min-height: 24px; }", -1, nullptr));
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(larger),
                                              GTK_STYLE_PROVIDER_PRIORITY_USER);
    int told = 0;
    panel->Bind(wxEVT_SYS_COLOUR_CHANGED, [&](wxSysColourChangedEvent& e) {
        ++told;
        e.Skip();
    });
    g_object_set(settings, "gtk-theme-name", "HighContrast", nullptr);
    const bool changed = PumpUntil([&] { return told > 0; });
    const auto later = pair(220);
    Pump();
    const bool sameLater = PumpUntil([&] { return same(later); });
    const wxSize nativeSize = later.first->GetSize(), drawnSize = later.second->GetSize();
    // The theme as it was, for the tests after this one.
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(larger));
    g_object_unref(larger);
    g_object_set(settings, "gtk-theme-name", was, nullptr);
    g_free(was);
    ASSERT_TRUE(changed) << "the toolkit told no window of the change";
    EXPECT_GT(nativeSize.y, before.y) << "the new theme's radio is no larger";
    EXPECT_TRUE(sameLater) << "the drawn radio measures or draws in the theme it first saw: " << drawnSize.x << "x"
                           << drawnSize.y << " beside " << nativeSize.x << "x" << nativeSize.y;
}

TEST_F(DrawnRadioTest, AClickSelectsAndTellsOnlyWhenTheButtonWasNotSelected) {
    MakeGroups();
    radios[0]->SetValue(true);
    radios[3]->SetValue(true);
    EXPECT_TRUE(chosen.empty()) << "the program's own choice is no user's";
    wxUIActionSimulator sim;
    auto click = [&](zwxRadio* r) {
        sim.MouseMove(r->GetScreenRect().GetLeftTop() + r->GetSize() / 2);
        Pump();
        sim.MouseClick();
        Pump();
    };
    click(radios[1]);
    EXPECT_EQ(Values(), (std::vector<bool>{false, true, false, true, false})) << "the other group stays";
    EXPECT_EQ(chosen, (std::vector<int>{101}));
    click(radios[1]);
    EXPECT_EQ(chosen, (std::vector<int>{101})) << "a click on the selected button tells nothing";
    radios[4]->Enable(false);
    click(radios[4]);
    EXPECT_EQ(Values(), (std::vector<bool>{false, true, false, true, false})) << "a disabled button takes no click";
}

TEST_F(DrawnRadioTest, KeysMoveWithinTheGroupAndTabStopsAtItsSelectedButton) {
    MakeGroups();
    radios[2]->SetValue(true);
    // Tab enters a group at its selected button, or at its first when none is.
    std::vector<bool> stops;
    for (zwxRadio* r : radios) stops.push_back(r->AcceptsFocusFromKeyboard());
    EXPECT_EQ(stops, (std::vector<bool>{false, false, true, true, false}));
    auto key = [&](zwxRadio* r, int code) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    };
    struct Step {
        int at, key;
        std::vector<bool> values;
        std::vector<int> chosen;
    };
    const Step steps[] = {
        {2, WXK_DOWN, {true, false, false, false, false}, {100}},   // past the end, back to the first
        {0, WXK_UP, {false, false, true, false, false}, {100, 102}},
        {2, WXK_LEFT, {false, true, false, false, false}, {100, 102, 101}},
        {3, WXK_SPACE, {false, true, false, true, false}, {100, 102, 101, 103}},
        {3, WXK_RIGHT, {false, true, false, false, true}, {100, 102, 101, 103, 104}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        key(radios[size_t(s.at)], s.key);
        EXPECT_EQ(Values(), s.values);
        EXPECT_EQ(chosen, s.chosen);
    }
}
