// SPDX-License-Identifier: MIT
// The drawn radio group shows what native radios show and answers the user as a native group does.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include "tests/support/access_object.h"
#include "tests/support/contrast.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/radio_look.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxradio.h"

class DrawnRadioTest : public WidgetTest {
protected:
    // Three captioned buttons in one group, then two in a second.
    void MakeGroups() {
        groups.push_back(new zwxRadioGroup(panel, {{100, "One"}, {101, "Two"}, {102, "Three"}}, {0, 6, 0}));
        groups.push_back(new zwxRadioGroup(panel, {{103, "Four"}, {104, "Five"}}, {3, 0, 4}));
        groups[0]->Move(20, 20);
        groups[1]->Move(20, 80);
        panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { chosen.push_back(e.GetId()); });
        Pump();
    }
    std::vector<bool> Values() const {
        std::vector<bool> v;
        for (zwxRadioGroup* g : groups)
            for (int n = 0; n < g->Count(); ++n) v.push_back(g->GetSelection() == n);
        return v;
    }
    // The native radio and the drawn one show alike on the screen (of the native one's size).
    ScreenMatch ShownAlike(wxWindow* native, wxWindow* drawn) {
        const wxSize size = native->GetSize();
        const wxColour ground = panel->GetBackgroundColour();
        return WaitUntilSameOnScreen(wxRect(native->GetScreenPosition(), size), wxRect(drawn->GetScreenPosition(), size),
                                     20, [&](const wxImage& a, const wxImage& b) {
                                         return IndicatorsAlike(RadioIndicatorOf(a, ground), RadioIndicatorOf(b, ground));
                                     });
    }
    std::string Told(const ScreenMatch& m) const {
        const wxColour ground = panel->GetBackgroundColour();
        return "native " + RadioIndicatorOf(m.a, ground).Text() + ", drawn " + RadioIndicatorOf(m.b, ground).Text();
    }
    std::vector<zwxRadioGroup*> groups;
    std::vector<int> chosen;
};

TEST_F(DrawnRadioTest, LooksAndMeasuresAsTheNativeRadio) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over neither
    struct Case {
        const char* what;
        bool on, enabled;
    };
    const Case cases[] = {{"selected", true, true}, {"not selected", false, true}, {"disabled", true, false}};
    std::vector<RadioIndicator> shownOn;
    int y = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A native radio alone in its group cannot be cleared: another of its group is chosen,
        // out of the way, as a user would leave it. Each case in a row of its own: what the last
        // one showed is not on the screen where this one is looked at.
        auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, y), wxDefaultSize, wxRB_GROUP);
        auto* nativeOther = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, 300));
        // The drawn group's second button sits far right, out of the way as the native one.
        auto* drawn = new zwxRadioGroup(panel, {{1, wxString()}, {2, wxString()}}, {0, 0, 80});
        drawn->Move(120, y);
        y += 60;
        (c.on ? native : nativeOther)->SetValue(true);
        drawn->Select(c.on ? 1 : 2);
        ASSERT_EQ(native->GetValue(), c.on);
        ASSERT_EQ(drawn->IsChecked(1), c.on);
        native->Enable(c.enabled);
        drawn->Enable(c.enabled);
        ASSERT_EQ(drawn->ButtonRect(0), wxRect(native->GetSize()));
        panel->Refresh();
        const ScreenMatch shown = ShownAlike(native, drawn);
        if (!shown.same) {
            const std::string name = std::string("radio-") + (c.on ? "on" : "off") + (c.enabled ? "" : "-disabled");
            SaveTestPicture(wxBitmap(shown.a), name + "-native.png");
            SaveTestPicture(wxBitmap(shown.b), name + "-drawn.png");
        }
        EXPECT_TRUE(shown.same) << "the drawn radio shows otherwise than the native one: " << Told(shown);
        if (c.enabled) shownOn.push_back(RadioIndicatorOf(shown.b, panel->GetBackgroundColour()));
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, nativeOther, drawn}) w->Destroy();
    }
    // The slack leaves the states apart.
    ASSERT_EQ(shownOn.size(), 2u);
    EXPECT_FALSE(IndicatorsAlike(shownOn[0], shownOn[1])) << "selected and not show alike: " << shownOn[0].Text();
}

// The theme changes while the program runs, to one whose radios are larger: a drawn radio made
// afterwards measures and draws as a native one made then.
TEST_F(DrawnRadioTest, FollowsAThemeChangedWhileTheProgramRuns) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    auto pair = [this](int x) {
        auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(x, 20), wxDefaultSize, wxRB_GROUP);
        auto* drawn = new zwxRadioGroup(panel, {{1, wxString()}}, {});
        drawn->Move(x + 100, 20);
        native->SetValue(true);
        drawn->Select(1);
        return std::make_pair(native, drawn);
    };
    auto same = [this](const std::pair<wxRadioButton*, zwxRadioGroup*>& p) {
        return p.second->GetSize() == p.first->GetSize() && ShownAlike(p.first, p.second).same;
    };
    const auto first = pair(20);
    Pump();
    ASSERT_TRUE(same(first));
    auto* kept = new zwxRadioGroup(panel, {{1, wxString()}}, {});  // made before the change
    kept->Move(20, 200);
    const wxSize before = first.first->GetSize();
    first.first->Destroy();
    first.second->Destroy();

    GtkSettings* settings = gtk_settings_get_default();
    gchar* was = nullptr;
    g_object_get(settings, "gtk-theme-name", &was, nullptr);
    // A theme sizes its check boxes and radios alike.
    GtkCssProvider* larger = gtk_css_provider_new();
    ASSERT_TRUE(gtk_css_provider_load_from_data(larger, "check, radio { min-width: 24px; min-height: 24px; }", -1, nullptr));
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
    const bool sameLater = same(later);
    const bool earlierFollows = PumpUntil([&] { return kept->GetBestSize() == later.second->GetBestSize(); });
    const wxSize nativeSize = later.first->GetSize(), drawnSize = later.second->GetSize();
    // The theme as it was, for the tests after this one.
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(larger));
    g_object_unref(larger);
    g_object_set(settings, "gtk-theme-name", was, nullptr);
    g_free(was);
    ASSERT_TRUE(changed) << "GTK told no window of the change";
    EXPECT_GT(nativeSize.y, before.y) << "the new theme's radio is no larger";
    EXPECT_TRUE(earlierFollows) << "a group made before the change keeps the old theme's measure";
    EXPECT_TRUE(sameLater) << "the drawn radio measures or draws in the theme it first saw: " << drawnSize.x << "x"
                           << drawnSize.y << " beside " << nativeSize.x << "x" << nativeSize.y;
}

// In the dark theme the theme's radio is dark grey, as dark as the black of a plot panel: each
// drawn radio, selected or not, still stands out from the panel (3:1, as WCAG asks of a control's
// outline), and from the light panel of the light theme as it did.
TEST_F(DrawnRadioTest, ReadsOnTheDarkPanelOfTheDarkTheme) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    auto* plot = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 100));
    plot->SetBackgroundColour(*wxBLACK);
    plot->SetForegroundColour(wxColour(200, 200, 200));
    auto* drawn = new zwxRadioGroup(plot, {{1, "+20dB/-20dB"}, {2, "+20dB/-60dB"}}, {0, 6, 0});
    drawn->Move(20, 20);
    drawn->Select(1);
    auto contrast = [](const wxImage& shown) { return MostContrast(shown, *wxBLACK); };
    auto button = [&](int n) {
        const wxRect r = drawn->ButtonRect(n);
        return wxRect(drawn->ClientToScreen(r.GetPosition()), r.GetSize());
    };
    for (const bool dark : {true, false}) {
        const char* what = dark ? "dark" : "light";
        SCOPED_TRACE(what);
        ASSERT_TRUE(SwitchDarkVariant(dark)) << "GTK told no window of the change";
        drawn->Refresh();
        // Each until the theme's fade has ended and it reads, or the time runs out.
        const double on = contrast(WaitUntilShownOnScreen(button(0), [&](const wxImage& i) { return contrast(i) >= kControlContrast; }));
        const double off = contrast(WaitUntilShownOnScreen(button(1), [&](const wxImage& i) { return contrast(i) >= kControlContrast; }));
        SaveTestPicture(wxBitmap(GrabServerScreen(wxRect(drawn->GetScreenPosition(), drawn->GetSize()))),
                        std::string("radio-on-black-") + what + ".png");
        EXPECT_GE(on, kControlContrast) << "the selected radio does not read";
        EXPECT_GE(off, kControlContrast) << "the radio not selected does not read";
    }
}

// Buttons and captions lie side by side as the sizer cells they stand for: each button as a
// native radio measures, each caption a label's width; `around` each, `gap` between neighbours
// and `afterCaption` after a caption; all centred in the group's height.
TEST_F(DrawnRadioTest, ButtonsAndCaptionsLieAsTheCellsTheyStandFor) {
    auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    const wxSize radio = native->GetBestSize();
    const wxSize one = panel->GetTextExtent("One") + wxSize(1, 0), two = panel->GetTextExtent("Twenty") + wxSize(1, 0);
    const struct {
        zwxRadioGroup::Spacing spacing;
        int twoAt;  // where the second button begins
    } cases[] = {
        {{0, 6, 0}, radio.x + one.x + 6},
        {{3, 0, 0}, radio.x + one.x + 12},
        {{0, 12, 4}, radio.x + 4 + one.x + 12 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twoAt);
        auto* g = new zwxRadioGroup(panel, {{1, "One"}, {2, "Twenty"}}, c.spacing);
        const int a = c.spacing.around, height = std::max(radio.y, one.y) + 2 * a;
        EXPECT_EQ(g->GetBestSize().y, height);
        EXPECT_EQ(g->ButtonRect(0), wxRect(wxPoint(a, (height - radio.y) / 2), radio));
        EXPECT_EQ(g->CaptionRect(0), wxRect(wxPoint(radio.x + 2 * a + c.spacing.gap + a, (height - one.y) / 2), one));
        EXPECT_EQ(g->ButtonRect(1).x, c.twoAt + a);
        EXPECT_EQ(g->CaptionRect(1).GetRight() + 1 + a + c.spacing.afterCaption, g->GetBestSize().x);
        EXPECT_EQ(g->CaptionRect(1).width, two.x);
        g->Destroy();
    }
    native->Destroy();
}

// Clicks that must change nothing are followed by one that changes something: the pointer's
// events come in order, so once that one has shown, the ones before it were handled.
TEST_F(DrawnRadioTest, AClickOnAButtonSelectsAndTellsOnlyWhenItWasNotSelected) {
    MakeGroups();
    groups[0]->Select(100);
    groups[1]->Select(103);
    EXPECT_TRUE(chosen.empty()) << "the program's own choice is no user's";
    wxUIActionSimulator sim;
    auto click = [&](zwxRadioGroup* g, const wxRect& r) {
        sim.MouseMove(g->ClientToScreen(r.GetPosition() + r.GetSize() / 2));
        Pump();
        sim.MouseClick();
    };
    using Values_ = std::vector<bool>;
    click(groups[0], groups[0]->ButtonRect(1));
    EXPECT_TRUE(PumpUntil([&] { return Values() == Values_{false, true, false, true, false}; }))
        << "the click selected nothing, or the other group changed";
    EXPECT_EQ(chosen, (std::vector<int>{101}));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->HasFocus() && groups[0]->FocusedButton() == 1; }))
        << "the focus is not on the button clicked";
    click(groups[0], groups[0]->ButtonRect(1));    // selected already
    click(groups[0], groups[0]->CaptionRect(2));   // plain text
    click(groups[0], groups[0]->ButtonRect(0));
    EXPECT_TRUE(PumpUntil([&] { return Values() == Values_{true, false, false, true, false}; }));
    EXPECT_EQ(chosen, (std::vector<int>{101, 100})) << "the selected button or a caption told something";
    groups[1]->Enable(false);
    click(groups[1], groups[1]->ButtonRect(1));
    click(groups[0], groups[0]->ButtonRect(2));
    EXPECT_TRUE(PumpUntil([&] { return Values() == Values_{false, false, true, true, false}; }))
        << "a disabled group took the click";
    EXPECT_EQ(chosen, (std::vector<int>{101, 100, 102}));
}

TEST_F(DrawnRadioTest, KeysMoveWithinTheGroupAndTabStopsOnceAtItsSelectedButton) {
    MakeGroups();
    groups[0]->Select(102);
    for (zwxRadioGroup* g : groups) EXPECT_TRUE(g->AcceptsFocusFromKeyboard());
    groups[0]->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return groups[0]->HasFocus() && groups[0]->FocusedButton() == 2; }))
        << "entered elsewhere than at its selected button";
    // Assistive technology reads the focus on that button, and no other.
    AtkObject* group = AccessibleOf(groups[0]);
    ASSERT_EQ(atk_object_get_n_accessible_children(group), 3);
    for (int n = 0; n < 3; ++n) {
        AtkObject* button = atk_object_ref_accessible_child(group, n);
        AtkStateSet* states = atk_object_ref_state_set(button);
        EXPECT_EQ(atk_state_set_contains_state(states, ATK_STATE_FOCUSED) != 0, n == 2) << n;
        EXPECT_EQ(atk_state_set_contains_state(states, ATK_STATE_CHECKED) != 0, n == 2) << n;
        int x = 0, y = 0, w = 0, h = 0;
        atk_component_get_extents(ATK_COMPONENT(button), &x, &y, &w, &h, ATK_XY_SCREEN);
        const wxRect r = groups[0]->ButtonRect(n).Union(groups[0]->CaptionRect(n));
        EXPECT_EQ(wxRect(x, y, w, h), wxRect(groups[0]->ClientToScreen(r.GetPosition()), r.GetSize())) << n;
        g_object_unref(states);
        g_object_unref(button);
    }
    auto key = [&](zwxRadioGroup* g, int code) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetEventObject(g);
        g->GetEventHandler()->ProcessEvent(e);
    };
    struct Step {
        int group, key;
        std::vector<bool> values;
        std::vector<int> chosen;
    };
    const Step steps[] = {
        {0, WXK_DOWN, {true, false, false, false, false}, {100}},  // past the end, back to the first
        {0, WXK_UP, {false, false, true, false, false}, {100, 102}},
        {0, WXK_LEFT, {false, true, false, false, false}, {100, 102, 101}},
        {1, WXK_SPACE, {false, true, false, true, false}, {100, 102, 101, 103}},
        {1, WXK_RIGHT, {false, true, false, false, true}, {100, 102, 101, 103, 104}},
        {1, WXK_SPACE, {false, true, false, false, true}, {100, 102, 101, 103, 104}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        key(groups[size_t(s.group)], s.key);
        EXPECT_EQ(Values(), s.values);
        EXPECT_EQ(chosen, s.chosen);
    }
    // Tab leaves the group for the next window at once, not for its next button.
    groups[0]->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return groups[0]->HasFocus() && groups[0]->FocusedButton() == 1; }));
    wxUIActionSimulator().Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return groups[1]->HasFocus() && groups[1]->FocusedButton() == 1; }))
        << "Tab stopped elsewhere than at the next group's selected button";
}

// A screen reader may hold a button's object past its group: it then reads as defunct.
TEST_F(DrawnRadioTest, AButtonHeldPastItsGroupIsDefunct) {
    auto* g = new zwxRadioGroup(panel, {{1, "One"}, {2, "Two"}}, {});
    g->Select(2);
    AtkObject* button = atk_object_ref_accessible_child(AccessibleOf(g), 1);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(atk_object_get_name(button), "Two");
    delete g;
    Pump();
    AtkStateSet* states = atk_object_ref_state_set(button);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_CHECKED));
    int x = -1, y = -1, w = -1, h = -1;
    atk_component_get_extents(ATK_COMPONENT(button), &x, &y, &w, &h, ATK_XY_WINDOW);
    EXPECT_EQ(wxRect(x, y, w, h), wxRect());
    g_object_unref(states);
    g_object_unref(button);
}
