// SPDX-License-Identifier: MIT
// A drawn radio button alone shows what a native radio shows, and the drawn buttons of a group
// that stand apart answer the user as a native group does.
#include <gtk/gtk.h>

#include <vector>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "tests/support/access_object.h"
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
            buttons.push_back(new zwxRadioButton(panel, ids[n], n == 0 || n == 3 ? wxRB_GROUP : 0));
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
    std::vector<zwxRadioButton*> buttons;
    std::vector<int> chosen;
};

// A button alone shows and measures what a native radio without a label does, in the default
// font and in one set after it is made (as the amplifier's channel selection sets its own).
TEST_F(DrawnRadioButtonTest, AButtonAloneLooksAndMeasuresAsTheNativeRadio) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));
    struct Case {
        const char* what;
        bool on, enabled, font;
    };
    const Case cases[] = {{"selected", true, true, false},
                          {"not selected", false, true, false},
                          {"disabled", true, false, false},
                          {"selected, a font of its own", true, true, true},
                          {"not selected, disabled, a font of its own", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* native = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, 20), wxDefaultSize, wxRB_GROUP);
        auto* nativeOther = new wxRadioButton(panel, wxID_ANY, wxString(), wxPoint(20, 200));
        auto* drawn = new zwxRadioButton(panel, 1, wxRB_GROUP);
        auto* drawnOther = new zwxRadioButton(panel, 2);
        drawn->Move(120, 20);
        drawnOther->Move(120, 200);
        if (c.font)
            for (wxWindow* w : std::initializer_list<wxWindow*>{native, drawn})
                w->SetFont(ZwxFont(11, "Verdana", wxFONTWEIGHT_BOLD));
        (c.on ? native : nativeOther)->SetValue(true);
        (c.on ? drawn : drawnOther)->SetValue(true);
        ASSERT_EQ(drawn->GetValue(), c.on);
        ASSERT_NE(drawnOther->GetValue(), c.on) << "one group: the other button not cleared";
        native->Enable(c.enabled);
        drawn->Enable(c.enabled);
        EXPECT_EQ(drawn->GetSize(), native->GetSize());
        EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
        panel->Refresh();
        const wxSize size = native->GetSize();
        const wxColour ground = panel->GetBackgroundColour();
        const ScreenMatch shown = WaitUntilSameOnScreen(
            wxRect(native->GetScreenPosition(), size), wxRect(drawn->GetScreenPosition(), size), 20,
            [&](const wxImage& a, const wxImage& b) {
                return IndicatorsAlike(RadioIndicatorOf(a, ground), RadioIndicatorOf(b, ground));
            });
        if (!shown.same) {
            const std::string name = std::string("radio-alone-") + (c.on ? "on" : "off") + (c.enabled ? "" : "-disabled");
            SaveTestPicture(wxBitmap(shown.a), name + "-native.png");
            SaveTestPicture(wxBitmap(shown.b), name + "-drawn.png");
        }
        EXPECT_TRUE(shown.same) << "the drawn radio shows otherwise than the native one: native "
                                << RadioIndicatorOf(shown.a, ground).Text() << ", drawn "
                                << RadioIndicatorOf(shown.b, ground).Text();
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, nativeOther, drawn, drawnOther}) w->Destroy();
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
