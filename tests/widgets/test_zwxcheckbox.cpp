// SPDX-License-Identifier: MIT
// The drawn check box shows and measures what a native one with its caption does, and answers
// the user and assistive technology as it does.
#include <gtk/gtk.h>

#include <vector>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "tests/support/access_object.h"
#include "tests/support/contrast.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/fonts.h"
#include "widgets/zwxcheckbox.h"

class DrawnCheckBoxWindowTest : public WidgetTest {};

namespace {

// GTK draws the check mark in the colour its box is given, wx's drawing in the theme's own (white
// on Adwaita's blue): within this mean difference per colour channel (0 - 255) of the whole
// control, the caption included; a box without one shows the mark's colour over a larger share.
constexpr double kCheckTolerance = 3.0, kBareCheckTolerance = 7.0;

}  // namespace

TEST_F(DrawnCheckBoxWindowTest, LooksAndMeasuresAsTheNativeCheckBoxWithItsCaption) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over neither
    struct Case {
        const char* what;
        const char* caption;
        bool on, enabled, font, colour;
    };
    const Case cases[] = {
        {"checked", "Limit", true, true, false, true},
        {"not checked", "Limit", false, true, false, true},
        {"disabled", "Limit", true, false, false, true},
        {"its panel's font", "Include Input EQ", true, true, true, true},
        {"not checked, its panel's font", "Include Input EQ", false, true, true, true},
        {"the window's colours", "Limit", false, true, false, false},
        {"no caption", "", true, true, false, true},
        {"no caption, not checked, disabled", "", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each takes the font of the panel it is made in, as the pages' boxes do.
        const wxFont was = panel->GetFont();
        if (c.font) panel->SetFont(ZwxFont(9, "Verdana", wxFONTWEIGHT_BOLD));
        auto* native = new wxCheckBox(panel, wxID_ANY, c.caption, wxPoint(20, 20));
        auto* drawn = new zwxCheckBox(panel, 1, c.caption);
        drawn->Move(20, 120);
        panel->SetFont(was);
        for (wxWindow* w : std::initializer_list<wxWindow*>{native, drawn}) {
            if (c.colour) w->SetForegroundColour(wxColour(207, 207, 207));
            w->Enable(c.enabled);
            w->SetSize(w->GetBestSize());
        }
        native->SetValue(c.on);
        drawn->SetValue(c.on);
        EXPECT_EQ(drawn->GetBestSize(), native->GetBestSize());
        panel->Refresh();
        const wxSize size = native->GetSize();
        const wxRect nativeAt(native->GetScreenPosition(), size), drawnAt(drawn->GetScreenPosition(), size);
        const double tolerance = *c.caption ? kCheckTolerance : kBareCheckTolerance;
        double difference = 255;
        PumpUntil([&] {
            difference = MeanDifference(GrabServerScreen(nativeAt), GrabServerScreen(drawnAt));
            return difference <= tolerance;
        }, 5000);
        EXPECT_LE(difference, tolerance) << "the drawn check box shows otherwise than the native one";
        if (difference > tolerance) {
            const std::string name = std::string("check-") + std::to_string(&c - cases);
            SaveTestPicture(wxBitmap(GrabServerScreen(nativeAt)), name + "-native.png");
            SaveTestPicture(wxBitmap(GrabServerScreen(drawnAt)), name + "-drawn.png");
        }
        // The tolerance tells a check box from what is not one: the other state, or no box.
        drawn->SetValue(!c.on);
        const wxRect beside(nativeAt.GetRight() + 20, nativeAt.y, size.x, size.y);
        EXPECT_TRUE(PumpUntil([&] {
            return MeanDifference(GrabServerScreen(nativeAt), GrabServerScreen(drawnAt)) > tolerance;
        }, 5000)) << "the other state shows alike";
        EXPECT_GT(MeanDifference(GrabServerScreen(nativeAt), GrabServerScreen(beside)), tolerance);
        native->Destroy();
        drawn->Destroy();
    }
}

// In the dark theme the theme's box is dark grey, as dark as the program's blue panels: each
// drawn box, checked or not, enabled or not, stands out from the ground it stands on (3:1, as
// WCAG asks of a control's outline): the theme's own panel, the program's blue panel, a black
// plot and the light field paper; in the light theme too.
TEST_F(DrawnCheckBoxWindowTest, ReadsOnItsGroundInTheDarkTheme) {
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over none
    struct Ground {
        const char* what;
        wxColour back, fore;  // none: the theme's own, as it is at the time
    };
    const Ground grounds[] = {
        {"the theme's panel", wxNullColour, wxNullColour},
        {"the blue panel", panelBack, panelFore},
        {"a black plot", *wxBLACK, wxColour(200, 200, 200)},
        {"the light paper", wxColour(211, 240, 254), *wxBLACK},
    };
    struct State {
        const char* what;
        bool on, enabled;
    };
    const State states[] = {{"not checked", false, true}, {"checked", true, true},
                            {"not checked, disabled", false, false}, {"checked, disabled", true, false}};
    struct Shown {
        std::string what;
        wxWindow* ground;
        zwxCheckBox* box;
    };
    std::vector<Shown> shown;
    wxPanel* themed = nullptr;
    int y = 10;
    for (const Ground& g : grounds) {
        auto* ground = new wxPanel(panel, wxID_ANY, wxPoint(0, y), wxSize(600, 40));
        if (g.back.IsOk()) {
            ground->SetBackgroundColour(g.back);
            ground->SetForegroundColour(g.fore);
        } else {
            themed = ground;
        }
        int x = 10;
        for (const State& st : states) {
            auto* box = new zwxCheckBox(ground, wxID_ANY, "Limit");
            box->Move(x, 5);
            box->SetValue(st.on);
            box->Enable(st.enabled);
            x += box->GetSize().x + 40;
            shown.push_back(Shown{std::string(g.what) + ", " + st.what, ground, box});
        }
        y += 50;
    }
    auto boxOnScreen = [](const zwxCheckBox* b) {
        return wxRect(b->ClientToScreen(b->BoxRect().GetPosition()), b->BoxRect().GetSize());
    };
    // Painted as a dialog's panel in the theme of the time: a panel inside the program's own
    // shows the one under it.
    auto paintThemed = [themed] {
        themed->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        themed->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        themed->Refresh();
    };
    paintThemed();
    // What each box showed in the theme before: a box is measured once it shows another face,
    // the one the new theme gives it (the light theme's box reads on the blue panel already).
    std::vector<wxImage> before;
    for (const Shown& s : shown)
        before.push_back(WaitUntilShownOnScreen(boxOnScreen(s.box), [&](const wxImage& i) {
            return MostContrast(i, s.ground->GetBackgroundColour()) > 1.2;  // drawn
        }));
    for (const bool dark : {true, false}) {
        const char* what = dark ? "dark" : "light";
        SCOPED_TRACE(what);
        ASSERT_TRUE(SwitchDarkVariant(dark)) << "GTK told no window of the change";
        paintThemed();
        for (size_t n = 0; n < shown.size(); ++n) {
            const Shown& s = shown[n];
            SCOPED_TRACE(s.what);
            const wxColour ground = s.ground->GetBackgroundColour();
            auto contrast = [&](const wxImage& i) { return MostContrast(i, ground); };
            // Until the theme's fade has ended and it reads, or the time runs out.
            const wxImage face = WaitUntilShownOnScreen(boxOnScreen(s.box), [&](const wxImage& i) {
                return !SameImage(i, before[n]) && contrast(i) >= kControlContrast;
            });
            EXPECT_FALSE(SameImage(face, before[n])) << "the box shows the other theme's face still";
            EXPECT_GE(contrast(face), kControlContrast) << "the box does not read on " << ground.GetAsString().ToStdString();
            before[n] = face;
        }
        SaveTestPicture(wxBitmap(GrabServerScreen(wxRect(panel->GetScreenPosition(), wxSize(600, y)))),
                        std::string("check-grounds-") + what + ".png");
    }
}

TEST_F(DrawnCheckBoxWindowTest, AClickOrSpaceTurnsItAndTellsAsTheNativeOneTells) {
    auto* box = new zwxCheckBox(panel, 7, "Limit");
    box->Move(20, 20);
    std::vector<int> told;
    panel->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 7);
        told.push_back(e.GetInt());
    });
    Pump();
    box->SetValue(true);
    EXPECT_TRUE(told.empty()) << "the program's own change is no user's";
    wxUIActionSimulator sim;
    auto click = [&](const wxPoint& at) {
        sim.MouseMove(box->ClientToScreen(at));
        Pump();
        sim.MouseClick();
    };
    click(box->BoxRect().GetPosition() + box->BoxRect().GetSize() / 2);
    EXPECT_TRUE(PumpUntil([&] { return !box->GetValue(); }));
    EXPECT_TRUE(PumpUntil([&] { return box->HasFocus(); })) << "a click leaves the focus elsewhere";
    click(box->CaptionAt() + wxPoint(3, 3));  // the caption turns it too
    EXPECT_TRUE(PumpUntil([&] { return box->GetValue(); }));
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    space.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(space);
    EXPECT_FALSE(box->GetValue());
    box->Enable(false);
    box->GetEventHandler()->ProcessEvent(space);
    click(box->BoxRect().GetPosition() + box->BoxRect().GetSize() / 2);
    // The click was handled, by the disabled box.
    EXPECT_TRUE(PointerMovedOff(sim)) << "the pointer's move did not come";
    box->Enable(true);
    box->GetEventHandler()->ProcessEvent(space);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(told, (std::vector<int>{0, 1, 0, 1})) << "a disabled box took a key or a click";
}

TEST_F(DrawnCheckBoxWindowTest, ReadsAsACheckBoxByItsCaptionWithItsState) {
    auto* box = new zwxCheckBox(panel, wxID_ANY, "Limit");
    Pump();
    AtkObject* o = AccessibleOf(box);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(atk_object_get_role(o), ATK_ROLE_CHECK_BOX);
    EXPECT_EQ(AccessRoleOf(box), ATK_ROLE_CHECK_BOX);
    EXPECT_STREQ(atk_object_get_name(o), "Limit");
    auto checked = [&] {
        AtkStateSet* states = atk_object_ref_state_set(o);
        const bool on = atk_state_set_contains_state(states, ATK_STATE_CHECKED);
        g_object_unref(states);
        return on;
    };
    EXPECT_FALSE(checked());
    box->SetValue(true);
    EXPECT_TRUE(checked());
    box->SetLabel("Limiter");
    EXPECT_STREQ(atk_object_get_name(o), "Limiter");
}
