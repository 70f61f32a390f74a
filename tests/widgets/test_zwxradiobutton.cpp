// SPDX-License-Identifier: MIT
// A drawn radio button, with its caption or without, shows what a native radio shows, and the
// drawn buttons of a group answer the user and assistive technology as a native group does.
#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "tests/support/access_object.h"
#include "tests/support/contrast.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/radio_look.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxradiobutton.h"

class DrawnRadioButtonTest : public WidgetTest {
protected:
    // One, a caption, Two, Three; then a second group of Four and Five, in a row.
    void MakeButtons() {
        const int ids[] = {100, 101, 102, 103, 104};
        int x = 20;
        for (int n = 0; n < 5; ++n) {
            buttons.push_back(new zwxRadioButton(panel, ids[n], wxString(), n == 0 || n == 3 ? wxRB_GROUP : 0));
            buttons.back()->Move(x, 20);
            x += 60;
            if (n == 0) new wxStaticText(panel, wxID_STATIC, "between", wxPoint(x - 30, 20));
        }
        panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { chosen.push_back(e.GetId()); });
        Pump();
    }
    std::vector<bool> Values() const {
        std::vector<bool> v;
        for (zwxRadioButton* b : buttons) v.push_back(b->GetValue());
        return v;
    }
    void Key(zwxRadioButton* b, int code) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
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
    std::vector<zwxRadioButton*> buttons;
    std::vector<int> chosen;
};

// A button shows and measures what a native radio with the same caption (or none) does, in the
// default font and in one set after it is made (as the amplifier's channel selection sets its
// own); its caption where GTK puts the label, in the colour it is given.
TEST_F(DrawnRadioButtonTest, LooksAndMeasuresAsTheNativeRadioWithItsCaption) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over none
    struct Case {
        const char* what;
        const char* caption;
        bool on, enabled, font;
    };
    const Case cases[] = {{"selected", "", true, true, false},
                          {"not selected", "", false, true, false},
                          {"disabled", "", true, false, false},
                          {"selected, a font of its own", "", true, true, true},
                          {"not selected, disabled, a font of its own", "", false, false, true},
                          {"captioned, selected", "+20dB/-20dB", true, true, false},
                          {"captioned, not selected", "Selected Cell", false, true, false},
                          {"captioned, disabled", "+20dB/-60dB", true, false, false},
                          {"captioned, a font of its own", "All Cells", false, true, true}};
    std::vector<RadioIndicator> shownOn, shownOff;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A captioned one takes the font of the panel it is made in, as the plots' radios do.
        const wxFont font = ZwxFont(11, "Verdana", wxFONTWEIGHT_BOLD), was = panel->GetFont();
        const bool panelFont = c.font && *c.caption;
        if (panelFont) panel->SetFont(font);
        // Each case in a place of its own: what the last one showed is not on the screen where
        // this one is looked at. A native radio alone in its group cannot be cleared: another of
        // its group is chosen, out of the way, as a user would leave it.
        const int n = int(&c - cases);
        const wxPoint at(10 + n % 3 * 180, 10 + n / 3 * 110);
        auto* native = new wxRadioButton(panel, wxID_ANY, c.caption, at, wxDefaultSize, wxRB_GROUP);
        auto* nativeOther = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(560, 10));
        auto* drawn = new zwxRadioButton(panel, 1, c.caption, wxRB_GROUP);
        auto* drawnOther = new zwxRadioButton(panel, 2);
        if (panelFont) panel->SetFont(was);
        drawn->Move(at + wxPoint(0, 45));
        drawnOther->Move(560, 60);
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, drawn}) {
            if (c.font && !panelFont) w->SetFont(font);
            // A native caption takes no colour of its window's: each is given the panel's.
            if (*c.caption) w->SetForegroundColour(panelFore);
        }
        (c.on ? native : nativeOther)->SetValue(true);
        (c.on ? drawn : drawnOther)->SetValue(true);
        ASSERT_EQ(drawn->GetValue(), c.on);
        ASSERT_NE(drawnOther->GetValue(), c.on) << "one group: the other button not cleared";
        native->Enable(c.enabled);
        drawn->Enable(c.enabled);
        EXPECT_EQ(drawn->GetSize(), native->GetSize());
        EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
        panel->Refresh();
        const ScreenMatch shown = ShownAlike(native, drawn);
        if (!shown.same) {
            const std::string name = "radio-" + std::to_string(n);
            SaveTestPicture(wxBitmap(shown.a), name + "-native.png");
            SaveTestPicture(wxBitmap(shown.b), name + "-drawn.png");
        }
        EXPECT_TRUE(shown.same) << "the drawn radio shows otherwise than the native one: " << Told(shown);
        if (c.enabled && !c.font && !*c.caption)
            (c.on ? shownOn : shownOff).push_back(RadioIndicatorOf(shown.b, panel->GetBackgroundColour()));
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, nativeOther, drawn, drawnOther}) w->Destroy();
    }
    // The slack leaves the states apart.
    ASSERT_EQ(shownOn.size(), 1u);
    ASSERT_EQ(shownOff.size(), 1u);
    EXPECT_FALSE(IndicatorsAlike(shownOn[0], shownOff[0])) << "selected and not show alike: " << shownOn[0].Text();
}

// The theme changes while the program runs, to one whose radios are larger: a drawn radio made
// afterwards measures and draws as a native one made then, and one made before measures again.
TEST_F(DrawnRadioButtonTest, FollowsAThemeChangedWhileTheProgramRuns) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    auto pair = [this](int y) {
        auto* native = new wxRadioButton(panel, wxID_ANY, "One", wxPoint(20, y), wxDefaultSize, wxRB_GROUP);
        auto* drawn = new zwxRadioButton(panel, 1, "One", wxRB_GROUP);
        drawn->Move(220, y);
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, drawn}) w->SetForegroundColour(panelFore);
        native->SetValue(true);
        drawn->SetValue(true);
        return std::make_pair(native, drawn);
    };
    auto same = [this](const std::pair<wxRadioButton*, zwxRadioButton*>& p) {
        return p.second->GetSize() == p.first->GetSize() && ShownAlike(p.first, p.second).same;
    };
    const auto first = pair(20);
    Pump();
    ASSERT_TRUE(same(first));
    auto* kept = new zwxRadioButton(panel, 1, "One", wxRB_GROUP);  // made before the change
    kept->Move(20, 300);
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
    const auto later = pair(120);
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
    EXPECT_TRUE(earlierFollows) << "a button made before the change keeps the old theme's measure";
    EXPECT_TRUE(sameLater) << "the drawn radio measures or draws in the theme it first saw: " << drawnSize.x << "x"
                           << drawnSize.y << " beside " << nativeSize.x << "x" << nativeSize.y;
}

// In the dark theme the theme's radio is dark grey, as dark as the black of a plot panel: each
// drawn radio, selected or not, still stands out from the panel (3:1, as WCAG asks of a control's
// outline), and from the light panel of the light theme as it did.
TEST_F(DrawnRadioButtonTest, ReadsOnTheDarkPanelOfTheDarkTheme) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    auto* plot = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 100));
    plot->SetBackgroundColour(*wxBLACK);
    plot->SetForegroundColour(wxColour(200, 200, 200));
    zwxRadioButton* drawn[2] = {new zwxRadioButton(plot, 1, "+20dB/-20dB", wxRB_GROUP),
                                new zwxRadioButton(plot, 2, "+20dB/-60dB")};
    drawn[0]->Move(20, 20);
    drawn[1]->Move(drawn[0]->GetRect().GetRight() + 7, 20);
    drawn[0]->SetValue(true);
    auto contrast = [](const wxImage& shown) { return MostContrast(shown, *wxBLACK); };
    auto box = [&](int n) {
        const wxRect r = drawn[n]->BoxRect();
        return wxRect(drawn[n]->ClientToScreen(r.GetPosition()), r.GetSize());
    };
    for (const bool dark : {true, false}) {
        const char* what = dark ? "dark" : "light";
        SCOPED_TRACE(what);
        ASSERT_TRUE(SwitchDarkVariant(dark)) << "GTK told no window of the change";
        plot->Refresh();
        // Each until the theme's fade has ended and it reads, or the time runs out.
        const double on = contrast(WaitUntilShownOnScreen(box(0), [&](const wxImage& i) { return contrast(i) >= kControlContrast; }));
        const double off = contrast(WaitUntilShownOnScreen(box(1), [&](const wxImage& i) { return contrast(i) >= kControlContrast; }));
        SaveTestPicture(wxBitmap(GrabServerScreen(wxRect(plot->GetScreenPosition(), plot->GetSize()))),
                        std::string("radio-on-black-") + what + ".png");
        EXPECT_GE(on, kControlContrast) << "the selected radio does not read";
        EXPECT_GE(off, kControlContrast) << "the radio not selected does not read";
    }
}

TEST_F(DrawnRadioButtonTest, ButtonsApartActAsOneGroupToClicksAndKeys) {
    MakeButtons();
    ASSERT_EQ(buttons[1]->Group(), (std::vector<zwxRadioButton*>{buttons[0], buttons[1], buttons[2]}));
    ASSERT_EQ(buttons[4]->Group(), (std::vector<zwxRadioButton*>{buttons[3], buttons[4]}));
    // No button selected: Tab stops at a group's first.
    const std::vector<bool> firsts{true, false, false, true, false};
    for (size_t n = 0; n < buttons.size(); ++n) EXPECT_EQ(buttons[n]->IsTabStop(), firsts[n]) << n;
    buttons[0]->SetValue(true);
    buttons[4]->SetValue(true);
    EXPECT_TRUE(chosen.empty()) << "the program's own choice is no user's";

    wxUIActionSimulator sim;
    auto click = [&](zwxRadioButton* b) {
        sim.MouseMove(b->GetScreenPosition() + b->GetSize() / 2);
        Pump();
        sim.MouseClick();
    };
    using V = std::vector<bool>;
    click(buttons[2]);
    EXPECT_TRUE(PumpUntil([&] { return Values() == V{false, false, true, false, true}; }))
        << "the click selected nothing, or the other group changed";
    EXPECT_TRUE(PumpUntil([&] { return buttons[2]->HasFocus(); })) << "the focus is not on the button clicked";
    click(buttons[2]);  // selected already
    click(buttons[1]);
    EXPECT_TRUE(PumpUntil([&] { return Values() == V{false, true, false, false, true}; }));
    EXPECT_EQ(chosen, (std::vector<int>{102, 101})) << "the selected button told something";
    // Tab stops at each group's selected button only.
    const V stops{false, true, false, false, true};
    for (size_t n = 0; n < buttons.size(); ++n) EXPECT_EQ(buttons[n]->IsTabStop(), stops[n]) << n;

    // The arrows step through the group, past a hidden or disabled button, round its ends.
    buttons[2]->Hide();
    chosen.clear();
    struct Step {
        int button, key;
        V values;
    };
    const Step steps[] = {
        {1, WXK_RIGHT, {true, false, false, false, true}},  // past hidden Three, round to One
        {0, WXK_UP, {false, true, false, false, true}},
        {4, WXK_LEFT, {false, true, false, true, false}},
        {3, WXK_SPACE, {false, true, false, true, false}},  // selected already: nothing
        {3, WXK_DOWN, {false, true, false, false, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        Key(buttons[size_t(s.button)], s.key);
        EXPECT_EQ(Values(), s.values);
    }
    EXPECT_EQ(chosen, (std::vector<int>{100, 101, 103, 104}));
    EXPECT_TRUE(PumpUntil([&] { return buttons[4]->HasFocus(); })) << "the focus stayed behind the selection";
    buttons[2]->Show();
    buttons[0]->Enable(false);
    Key(buttons[1], WXK_LEFT);
    EXPECT_EQ(Values(), (V{false, false, true, false, true})) << "the arrow chose a disabled button";

    // Tab leaves the group at once, for the next group's selected button; Shift+Tab comes back
    // to the button selected since the group was made.
    auto focused = [&] {
        for (size_t n = 0; n < buttons.size(); ++n)
            if (buttons[n]->HasFocus()) return int(n);
        return -1;
    };
    ASSERT_TRUE(PumpUntil([&] { return focused() == 2; })) << "the arrow left the focus behind";
    sim.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return focused() == 4; }))
        << "Tab stopped elsewhere than at the next group's selected button: " << focused();
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return focused() == 2; }))
        << "Shift+Tab stopped elsewhere than at the group's selected button: " << focused();
}

// Assistive technology reads each button as a radio button by its name, checked when selected.
TEST_F(DrawnRadioButtonTest, ReadsAsARadioButtonWithItsState) {
    MakeButtons();
    zwxaccess::Name(buttons[1], "Ch2");
    buttons[1]->SetValue(true);
    AtkObject* two = AccessibleOf(buttons[1]);
    AtkObject* one = AccessibleOf(buttons[0]);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(atk_object_get_role(two), ATK_ROLE_RADIO_BUTTON);
    EXPECT_STREQ(atk_object_get_name(two), "Ch2");
    auto checked = [](AtkObject* o) {
        AtkStateSet* states = atk_object_ref_state_set(o);
        const bool on = atk_state_set_contains_state(states, ATK_STATE_CHECKED);
        g_object_unref(states);
        return on;
    };
    EXPECT_TRUE(checked(two));
    EXPECT_FALSE(checked(one));
    buttons[0]->SetValue(true);
    EXPECT_TRUE(checked(one));
    EXPECT_FALSE(checked(two)) << "the button cleared by its group still reads checked";
}

// A captioned button takes a click anywhere on it, its caption too, as a native radio with a
// label does; a disabled one takes none.
TEST_F(DrawnRadioButtonTest, ACaptionedButtonTakesAClickOnItsCaption) {
    zwxRadioButton* b[2] = {new zwxRadioButton(panel, 100, "+20dB/-20dB", wxRB_GROUP),
                            new zwxRadioButton(panel, 101, "+20dB/-60dB")};
    b[0]->Move(20, 20);
    b[1]->Move(b[0]->GetRect().GetRight() + 7, 20);
    b[0]->SetValue(true);
    panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) {
        EXPECT_EQ(e.GetInt(), 1);
        chosen.push_back(e.GetId());
    });
    Pump();
    wxUIActionSimulator sim;
    auto click = [&](zwxRadioButton* on, const wxPoint& at) {
        sim.MouseMove(on->ClientToScreen(at));
        Pump();
        sim.MouseClick();
    };
    click(b[1], b[1]->CaptionAt() + wxPoint(4, 4));
    EXPECT_TRUE(PumpUntil([&] { return b[1]->GetValue() && !b[0]->GetValue(); })) << "the caption took no click";
    EXPECT_TRUE(PumpUntil([&] { return b[1]->HasFocus(); })) << "the focus is not on the button clicked";
    b[0]->Enable(false);
    click(b[0], b[0]->BoxRect().GetPosition() + b[0]->BoxRect().GetSize() / 2);
    click(b[1], b[1]->CaptionAt() + wxPoint(4, 4));  // selected already: nothing
    EXPECT_TRUE(PointerMovedOff(sim)) << "the pointer's move did not come";
    EXPECT_TRUE(b[1]->GetValue()) << "a disabled button took the click";
    EXPECT_EQ(chosen, (std::vector<int>{101}));
}

// Assistive technology reads a captioned button by its caption, and the focus on the button that
// has it.
TEST_F(DrawnRadioButtonTest, ACaptionedButtonReadsByItsCaptionAndTheFocus) {
    zwxRadioButton* b[2] = {new zwxRadioButton(panel, 1, "None", wxRB_GROUP), new zwxRadioButton(panel, 2, "All Cells")};
    b[1]->Move(100, 0);
    b[1]->SetValue(true);
    b[1]->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return b[1]->HasFocus(); }));
    auto has = [](AtkObject* o, AtkStateType state) {
        AtkStateSet* states = atk_object_ref_state_set(o);
        const bool on = atk_state_set_contains_state(states, state);
        g_object_unref(states);
        return on;
    };
    const char* names[] = {"None", "All Cells"};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        AtkObject* o = AccessibleOf(b[n]);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(atk_object_get_role(o), ATK_ROLE_RADIO_BUTTON);
        EXPECT_STREQ(atk_object_get_name(o), names[n]);
        EXPECT_EQ(has(o, ATK_STATE_CHECKED), n == 1);
        EXPECT_TRUE(PumpUntil([&] { return has(o, ATK_STATE_FOCUSED) == (n == 1); }));
    }
    b[0]->SetLabel("Nothing");
    EXPECT_STREQ(atk_object_get_name(AccessibleOf(b[0])), "Nothing");
}

// A screen reader may hold a button's object past its button: it then reads as defunct.
TEST_F(DrawnRadioButtonTest, AButtonHeldPastItsWindowIsDefunct) {
    auto* b = new zwxRadioButton(panel, 1, "Two", wxRB_GROUP);
    b->SetValue(true);
    AtkObject* button = AccessibleOf(b);
    ASSERT_NE(button, nullptr);
    g_object_ref(button);
    EXPECT_STREQ(atk_object_get_name(button), "Two");
    delete b;
    Pump();
    AtkStateSet* states = atk_object_ref_state_set(button);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_CHECKED));
    g_object_unref(states);
    g_object_unref(button);
}
