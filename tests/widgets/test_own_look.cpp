// Windows that draw their own look keep their font and colours for that drawing: the toolkit gives
// them no style sheet of their own (each one costs every later window's close a search through
// it), and what they show still follows a change of colour at once.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <functional>
#include <wx/stattext.h>

#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/graphicplot.h"
#include "widgets/own_look.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"
#include "widgets/zwxvaluefield.h"

namespace {
int g_styleSheets = 0;
}  // namespace

// Seen by every window the toolkit library styles: the program's own definition is the one bound,
// and it hands on to the toolkit's (an interposer: the next definition is the only way to it).
extern "C" void gtk_style_context_add_provider(GtkStyleContext* context, GtkStyleProvider* provider, guint priority) {
    using Real = decltype(&gtk_style_context_add_provider);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "gtk_style_context_add_provider"));
    ++g_styleSheets;
    real(context, provider, priority);
}

class OwnLookTest : public WidgetTest {};

TEST_F(OwnLookTest, AWindowThatDrawsItselfTakesFontAndColoursWithoutAStyleSheet) {
    struct Case {
        const char* what;
        std::function<wxWindow*(wxWindow*)> make;
        bool sheet;  // the toolkit's own way
    };
    const Case cases[] = {
        {"a native label (the toolkit's way)", [](wxWindow* p) { return new wxStaticText(p, wxID_ANY, "label"); }, true},
        {"a panel", [](wxWindow* p) { return new OwnLook<wxPanel>(p, wxID_ANY); }, false},
        {"a value field", [](wxWindow* p) { return new zwxValueField(p, wxID_ANY, "1.0"); }, false},
        {"a button", [](wxWindow* p) { return new zwxButton(p, wxID_ANY, wxPoint(0, 0), wxNullBitmap); }, false},
        {"a fader",
         [](wxWindow* p) {
             return new zwxFader(p, wxID_ANY, wxPoint(0, 0), wxSize(60, 200), 0, "fader",
                                 ZwxArt::FaderThumb(ZwxArt::Thumb::Locked), ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted),
                                 ZwxArt::FaderThumb(ZwxArt::Thumb::Normal));
         },
         false},
        {"a meter", [](wxWindow* p) { return new zwxOutVumBar16(p, wxID_ANY, nullptr, wxPoint(0, 0), wxSize(50, 200), 0, "dB"); }, false},
        {"a plot", [](wxWindow* p) { return new zwxGraphicPlot(p, wxID_ANY, wxPoint(0, 0), wxSize(200, 100)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = g_styleSheets;
        wxWindow* w = c.make(panel);
        w->SetFont(wxFontInfo(7).Bold());
        w->SetBackgroundColour(wxColour(10, 20, 30));
        w->SetForegroundColour(wxColour(200, 100, 0));
        Pump();
        EXPECT_EQ(g_styleSheets > before, c.sheet);
        EXPECT_EQ(w->GetBackgroundColour(), wxColour(10, 20, 30));
        EXPECT_EQ(w->GetForegroundColour(), wxColour(200, 100, 0));
        EXPECT_TRUE(w->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
        w->Destroy();
    }
}

TEST_F(OwnLookTest, ANewBackgroundColourIsShownAtOnce) {
    auto* own = new OwnLook<wxPanel>(panel, wxID_ANY, wxPoint(20, 20), wxSize(120, 80));
    own->SetBackgroundColour(wxColour(200, 30, 30));
    Pump();
    const wxRect area(own->GetScreenPosition() + wxPoint(60, 40), wxSize(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return Pixel(GrabServerScreen(area), 0, 0) == wxColour(200, 30, 30); }));
    own->SetBackgroundColour(wxColour(30, 200, 30));
    EXPECT_TRUE(PumpUntil([&] { return Pixel(GrabServerScreen(area), 0, 0) == wxColour(30, 200, 30); }))
        << "the panel still shows its old colour";
}
