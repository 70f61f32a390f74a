// SPDX-License-Identifier: MIT
// A drawn control that takes the focus shows it, as the theme marks its own controls, and the
// mark goes with the focus: an arrow key never changes a control the user cannot see focused.
#include <functional>
#include <wx/button.h>
#include <wx/uiaction.h>

#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxknob.h"
#include "widgets/zwxradiobutton.h"

class FocusMarkTest : public WidgetTest {};

TEST_F(FocusMarkTest, ADrawnControlShowsTheFocusAndLosesTheMarkWithIt) {
    struct Case {
        const char* what;
        std::function<wxWindow*(wxWindow*)> make;
    };
    const Case cases[] = {
        {"a fader",
         [](wxWindow* p) {
             return new zwxFader(p, wxID_ANY, wxPoint(0, 0), wxSize(60, 200), 0, "fader",
                                 ZwxArt::FaderThumb(ZwxArt::Thumb::Locked), ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted),
                                 ZwxArt::FaderThumb(ZwxArt::Thumb::Normal));
         }},
        {"a knob", [](wxWindow* p) { return new zwxKnob(p, wxID_ANY, wxPoint(0, 0), 100); }},
        {"a button",
         [](wxWindow* p) {
             auto* b = new zwxButton(p, wxID_ANY, wxPoint(0, 0), ZwxArt::ToggleButton(ZwxArt::WideButton()));
             b->SetButtonLabel("On");
             return b;
         }},
        {"a radio",
         [](wxWindow* p) {
             return new zwxRadioButton(p, wxID_ANY);
         }},
    };
    auto* elsewhere = new wxButton(panel, wxID_ANY, "elsewhere", wxPoint(300, 300));
    wxUIActionSimulator().MouseMove(wxPoint(590, 390));  // over none of them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* w = c.make(panel);
        w->Move(20 + 100 * int(&c - cases), 20);  // on ground no other case has drawn on
        elsewhere->SetFocus();
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return elsewhere->HasFocus(); }));
        auto shown = [w] { return GrabServerScreen(w->GetScreenRect()); };
        wxImage without;
        // Drawn and settled: two grabs alike.
        ASSERT_TRUE(PumpUntil([&] {
            const wxImage now = shown();
            const bool settled = without.IsOk() && SameImage(now, without) &&
                                 CountColour(now, panelBack) < now.GetWidth() * now.GetHeight();
            without = now;
            return settled;
        }));
        w->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return w->HasFocus(); }));
        // The mark runs along the control's edge, away from what it shows of its value.
        auto edge = [](const wxImage& img) { return img.GetSubImage(wxRect(0, 0, img.GetWidth(), 6)); };
        EXPECT_TRUE(PumpUntil([&] { return !SameImage(edge(shown()), edge(without)); })) << "no mark of the focus";
        elsewhere->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return SameImage(shown(), without); })) << "the mark stays without the focus";
        w->Destroy();
    }
}
