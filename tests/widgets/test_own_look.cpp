// SPDX-License-Identifier: MIT
// Windows that draw their own look keep their font and colours for that drawing: wx gives
// them no style sheet of their own (each one costs every later window's close a search through
// it), and what they show still follows a change of colour at once.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <functional>
#include <set>
#include <vector>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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
std::vector<GtkStyleContext*> g_styled;  // the context each sheet went to, in order

void CollectContexts(GtkWidget* widget, std::set<GtkStyleContext*>& out) {
    out.insert(gtk_widget_get_style_context(widget));
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) { CollectContexts(child, *static_cast<std::set<GtkStyleContext*>*>(data)); },
            &out);
}

// Sheets given since `from` to the window's own native widgets: another window's late styling
// is not the case's.
int SheetsOf(wxWindow* w, size_t from) {
    std::set<GtkStyleContext*> mine;
    CollectContexts(w->GetHandle(), mine);
    int n = 0;
    for (size_t i = from; i < g_styled.size(); ++i) n += mine.count(g_styled[i]) ? 1 : 0;
    return n;
}
}  // namespace

// Seen by every window GTK styles: the program's own definition is the one bound,
// and it hands on to GTK's (an interposer: the next definition is the only way to it).
extern "C" void gtk_style_context_add_provider(GtkStyleContext* context, GtkStyleProvider* provider, guint priority) {
    using Real = decltype(&gtk_style_context_add_provider);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "gtk_style_context_add_provider"));
    g_styled.push_back(context);
    real(context, provider, priority);
}

class OwnLookTest : public WidgetTest {};

TEST_F(OwnLookTest, AWindowThatDrawsItselfTakesFontAndColoursWithoutAStyleSheet) {
    struct Case {
        const char* what;
        std::function<wxWindow*(wxWindow*)> make;
        bool sheet;  // wx's own way
    };
    const Case cases[] = {
        {"a native label (wx's way)", [](wxWindow* p) { return new wxStaticText(p, wxID_ANY, "label"); }, true},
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
    // The focus is kept here: a value field given it opens its native field, wx's way.
    auto* focusHolder = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(300, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focusHolder->SetFocus();
        Pump();
        const size_t before = g_styled.size();
        wxWindow* w = c.make(panel);
        w->SetFont(wxFontInfo(7).Bold());
        w->SetBackgroundColour(wxColour(10, 20, 30));
        w->SetForegroundColour(wxColour(200, 100, 0));
        Pump();
        EXPECT_EQ(SheetsOf(w, before) > 0, c.sheet);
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
