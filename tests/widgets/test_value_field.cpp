// SPDX-License-Identifier: MIT
#include <string>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "tests/support/access_object.h"
#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/access.h"
#include "widgets/zwxvaluefield.h"

namespace {

// The arrows alone, drawn as a field draws its own, held as the test says.
class ArrowsAlone : public wxWindow {
public:
    ArrowsAlone(wxWindow* parent, const wxPoint& at, const wxSize& size, const wxColour& paper)
        : wxWindow(parent, wxID_ANY, at, size, wxBORDER_NONE), m_paper(paper) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            zwxValueField::DrawArrows(dc, wxRect(GetClientSize()), m_paper, IsEnabled(), m_pressed);
        });
    }
    void Hold(int pressed) {
        m_pressed = pressed;
        Refresh();
    }

private:
    wxColour m_paper;
    int m_pressed = 0;
};

class ValueFieldTest : public WidgetTest {
protected:
    // What the handlers bound on a field hear, in order.
    struct Heard {
        std::vector<std::string> events;
        void Listen(zwxValueField* f) {
            const std::string name = std::to_string(f->GetId());
            f->Bind(wxEVT_SET_FOCUS, [this, name](wxFocusEvent& e) { e.Skip(); events.push_back("focus " + name); });
            f->Bind(wxEVT_KILL_FOCUS, [this, name](wxFocusEvent& e) { e.Skip(); events.push_back("left " + name); });
            f->Bind(wxEVT_TEXT, [this, name](wxCommandEvent& e) {
                events.push_back("text " + name + " " + e.GetString().ToStdString());
            });
            f->Bind(wxEVT_TEXT_ENTER, [this, name, f](wxCommandEvent&) {
                events.push_back("enter " + name + " " + f->GetValue().ToStdString());
            });
            // As the value fields step: Up is taken, other keys go on to the native field.
            f->Bind(wxEVT_KEY_DOWN, [this, name](wxKeyEvent& e) {
                if (e.GetKeyCode() == WXK_UP) events.push_back("up " + name);
                else e.Skip();
            });
        }
    };
    Heard heard;  // outlives the frame: its handlers still hear the frame's last focus changes
    static int Editors(wxWindow* w) {
        int n = dynamic_cast<wxTextCtrl*>(w) ? 1 : 0;
        for (wxWindow* c : w->GetChildren()) n += Editors(c);
        return n;
    }
    // A field of 80 x 22 with arrows 15 x 26 two pixels after its text, sized as a sizer sizes it.
    zwxValueField* WithArrows() {
        auto* f = new zwxValueField(panel, 10705, "1.0 dB", wxPoint(10, 10), wxDefaultSize, wxTE_RIGHT | wxSUNKEN_BORDER);
        f->SetTextMinSize(wxSize(80, 22));
        f->SetArrows(10706, wxSize(15, 26), 2);
        f->SetSize(f->GetMinSize());
        return f;
    }
    // The screen shows the field's arrows as it shows `model` (once painted).
    static bool ShowsAs(zwxValueField* f, wxWindow* model) {
        wxRect r = f->ArrowsRect();
        r.Offset(f->ClientToScreen(wxPoint(0, 0)));
        return PumpUntil([&] { return SameImage(GrabServerScreen(r), GrabServerScreen(model->GetScreenRect())); });
    }
    static wxWindow* FindById(wxWindow* w, int id) {
        if (w->GetId() == id) return w;
        for (wxWindow* c : w->GetChildren())
            if (wxWindow* f = FindById(c, id)) return f;
        return nullptr;
    }
};

// The field takes the room a native field of its font and style takes, so a page of them lays
// out as it did with native fields.
// A value whose change is on its way is drawn over stripes in its ink: the text's own pixels
// stay as they were, the paper around them is striped.
TEST_F(ValueFieldTest, AnUnconfirmedValueIsDrawnOverStripes) {
    const wxColour paper(226, 240, 255), ink(0, 0, 100);
    auto drawn = [&](bool unconfirmed) {
        wxBitmap bmp(80, 22, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(*wxNORMAL_FONT);
            zwxValueField::Draw(dc, wxRect(0, 0, 80, 22), "+0.0 dB", paper, ink, true, 2, wxALIGN_RIGHT, unconfirmed);
        }
        return bmp.ConvertToImage();
    };
    const wxImage settled = drawn(false), striped = drawn(true);
    int changed = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 80; ++x) changed += Pixel(settled, x, y) != Pixel(striped, x, y);
    EXPECT_GT(changed, 80 * 22 / 12);
    EXPECT_EQ(CountColour(striped, ink), CountColour(settled, ink));
    EXPECT_GT(CountColour(striped, ink), 5);

    zwxValueField field(panel, 10001, "+0.0 dB");
    EXPECT_FALSE(field.IsUnconfirmed());
    field.SetUnconfirmed(true);
    EXPECT_TRUE(field.IsUnconfirmed());
}

TEST_F(ValueFieldTest, MeasuresAsANativeFieldOfItsFontAndStyle) {
    const wxFont bold(wxFontInfo(8).Bold());
    for (long style : {long(wxTE_RIGHT), long(wxTE_RIGHT | wxSUNKEN_BORDER), long(wxTE_READONLY | wxNO_BORDER)}) {
        auto* native = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
        native->SetFont(bold);
        auto* field = new zwxValueField(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
        field->SetFont(bold);
        EXPECT_EQ(field->GetBestSize(), native->GetBestSize()) << style;
        EXPECT_EQ(field->GetSizeFromTextSize(57), native->GetSizeFromTextSize(57)) << style;
        native->Destroy();
        field->Destroy();
    }
}

// Focus makes one native field in the field, under its id: typing, Enter and the keys it leaves
// reach the field's handlers once each; the focus moving on tells the field it was left, puts
// the native field away and keeps what was typed. One native field exists at a time.
TEST_F(ValueFieldTest, FocusMakesOneNativeFieldThatSpeaksForIt) {
    auto* a = new zwxValueField(panel, 10701, "1.0 dB", wxPoint(10, 10), wxSize(80, 24), wxTE_RIGHT | wxTE_PROCESS_ENTER);
    auto* b = new zwxValueField(panel, 10702, "2.0 dB", wxPoint(10, 50), wxSize(80, 24), wxTE_RIGHT | wxTE_PROCESS_ENTER);
    heard.Listen(a);
    heard.Listen(b);
    Pump();
    EXPECT_EQ(Editors(panel), 0) << "drawn until used";
    EXPECT_EQ(FindById(panel, 10701), a);

    a->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return a->Editor() && wxWindow::FindFocus() == a->Editor(); }));
    EXPECT_EQ(FindById(panel, 10701), a->Editor()) << "the native field holds the id";
    EXPECT_EQ(a->Editor()->GetValue(), "1.0 dB");
    a->Editor()->SetValue("-3");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10701);
    enter.SetEventObject(a->Editor());
    a->Editor()->GetEventHandler()->ProcessEvent(enter);
    wxKeyEvent up(wxEVT_KEY_DOWN);
    up.m_keyCode = WXK_UP;
    up.SetEventObject(a->Editor());
    a->Editor()->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(up.GetSkipped()) << "a key the field takes goes no further";
    wxKeyEvent letter(wxEVT_KEY_DOWN);
    letter.m_keyCode = 'X';
    letter.SetEventObject(a->Editor());
    a->Editor()->GetEventHandler()->ProcessEvent(letter);
    EXPECT_TRUE(letter.GetSkipped()) << "a key the field leaves goes on to the native field";

    b->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return b->Editor() && wxWindow::FindFocus() == b->Editor() && !a->Editor(); }));
    EXPECT_EQ(a->GetValue(), "-3");
    EXPECT_EQ(FindById(panel, 10701), a) << "the id is back";
    EXPECT_EQ(Editors(panel), 1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"focus 10701", "text 10701 -3", "enter 10701 -3", "up 10701",
                                                      "left 10701", "focus 10702"}));

    // A value set while the user is in the field shows there, without a text event.
    b->ChangeValue("+6.0 dB");
    EXPECT_EQ(b->Editor()->GetValue(), "+6.0 dB");
    EXPECT_EQ(heard.events.back(), "focus 10702");
}

// A character typed as the focus arrives, before the native field is made, makes it at once and
// replaces the shown value there, as typing into a field just tabbed into does.
TEST_F(ValueFieldTest, ACharacterTypedBeforeTheNativeFieldIsMadeIsKept) {
    auto* field = new zwxValueField(panel, 10704, "1.0 dB", wxPoint(10, 10), wxSize(80, 24), wxTE_RIGHT);
    Pump();
    wxKeyEvent six(wxEVT_CHAR);
    six.m_keyCode = '6';
    six.m_uniChar = '6';
    six.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(six);
    ASSERT_NE(field->Editor(), nullptr);
    EXPECT_EQ(field->Editor()->GetValue(), "6");
    EXPECT_EQ(Editors(panel), 1);
    Pump();
    EXPECT_EQ(field->Editor()->GetValue(), "6") << "the pending opening makes no second field";
    EXPECT_EQ(Editors(panel), 1);
}

// A click makes the native field where it lands and gives it the focus; a greyed field takes none.
TEST_F(ValueFieldTest, AClickOpensItUnlessGreyed) {
    auto* field = new zwxValueField(panel, 10703, "100 Hz", wxPoint(10, 10), wxSize(80, 24), wxTE_RIGHT);
    heard.Listen(field);
    Pump();
    field->Disable();
    wxMouseEvent greyed = Mouse(wxEVT_LEFT_DOWN, 40, 12, true);
    field->ProcessWindowEvent(greyed);
    Pump();
    EXPECT_EQ(field->Editor(), nullptr);
    field->Enable();
    wxMouseEvent click = Mouse(wxEVT_LEFT_DOWN, 40, 12, true);
    field->ProcessWindowEvent(click);
    ASSERT_TRUE(PumpUntil([&] { return field->Editor() && wxWindow::FindFocus() == field->Editor(); }));
    EXPECT_EQ(field->Editor()->GetRect(), wxRect(field->GetClientSize()));
    // GTK tells the focus once the native field is on the screen.
    EXPECT_TRUE(PumpUntil([&] { return !heard.events.empty(); }));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"focus 10703"}));
}

// A field holding its arrows is as wide as its text, the gap and the arrows, as high as the higher
// of them, each centred; the arrows show the state the mouse leaves them in, held and greyed too.
TEST_F(ValueFieldTest, ArrowsAtItsRightEndShowWhatIsHeld) {
    zwxValueField* f = WithArrows();
    auto* model = new ArrowsAlone(panel, wxPoint(200, 10), wxSize(15, 26), f->GetBackgroundColour());
    EXPECT_EQ(f->GetMinSize(), wxSize(97, 26));
    EXPECT_EQ(f->TextRect(), wxRect(0, 2, 80, 22));
    EXPECT_EQ(f->ArrowsRect(), wxRect(82, 0, 15, 26));
    Pump();
    auto modelShows = [model] { return GrabServerScreen(model->GetScreenRect()); };
    const wxColour ink(0, 0, 100);  // the arrows' own on a light field
    ASSERT_TRUE(PumpUntil([&] { return CountColour(modelShows(), ink) > 0; })) << "the model is drawn";
    ASSERT_TRUE(ShowsAs(f, model));
    const wxImage idle = modelShows();
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 89, 20, true);
    f->ProcessWindowEvent(down);
    model->Hold(-1);
    ASSERT_TRUE(PumpUntil([&] { return !SameImage(modelShows(), idle); }));
    EXPECT_TRUE(ShowsAs(f, model)) << "the lower arrow held";
    wxMouseEvent up = Mouse(wxEVT_LEFT_UP, 89, 20);
    f->ProcessWindowEvent(up);
    model->Hold(0);
    ASSERT_TRUE(PumpUntil([&] { return SameImage(modelShows(), idle); }));
    EXPECT_TRUE(ShowsAs(f, model)) << "let go";
    wxMouseEvent upper = Mouse(wxEVT_LEFT_DOWN, 89, 5, true);
    f->ProcessWindowEvent(upper);
    wxRect arrows = f->ArrowsRect();
    arrows.Offset(f->ClientToScreen(wxPoint(0, 0)));
    ASSERT_TRUE(PumpUntil([&] { return !SameImage(GrabServerScreen(arrows), idle); })) << "the upper arrow held";
    model->Hold(+1);
    EXPECT_TRUE(ShowsAs(f, model)) << "the upper arrow held";
    wxMouseEvent off = Mouse(wxEVT_MOTION, 40, 12, true);
    f->ProcessWindowEvent(off);
    model->Hold(0);
    EXPECT_TRUE(ShowsAs(f, model)) << "dragged off the arrows, none is held";
    f->Disable();
    model->Disable();
    ASSERT_TRUE(PumpUntil([&] { return CountColour(modelShows(), ink) == 0; }));
    EXPECT_TRUE(ShowsAs(f, model)) << "greyed";
}

// A press on the upper or lower arrow (or a double click, a wheel turn over them) steps once, as
// a spin event with the arrows' id that reaches the parent, and gives the field the focus; the
// native field made then covers the text only, so the arrows go on stepping. A press on the
// text opens the field and steps nothing; greyed arrows step nothing.
TEST_F(ValueFieldTest, APressOnTheArrowsStepsWithTheirIdAndGivesTheFieldTheFocus) {
    struct Case {
        const char* what;
        wxEventType type;
        wxPoint at;
        int wheel;
        std::vector<wxEventType> steps;
    };
    const Case cases[] = {
        {"upper arrow", wxEVT_LEFT_DOWN, {89, 5}, 0, {wxEVT_SPIN_UP}},
        {"lower arrow", wxEVT_LEFT_DOWN, {89, 20}, 0, {wxEVT_SPIN_DOWN}},
        {"double click", wxEVT_LEFT_DCLICK, {89, 5}, 0, {wxEVT_SPIN_UP}},
        {"wheel down over the arrows", wxEVT_MOUSEWHEEL, {89, 5}, -120, {wxEVT_SPIN_DOWN}},
        {"wheel over the text", wxEVT_MOUSEWHEEL, {40, 12}, 120, {}},
        {"the gap", wxEVT_LEFT_DOWN, {81, 5}, 0, {}},
        {"the text", wxEVT_LEFT_DOWN, {40, 12}, 0, {}},
    };
    std::vector<wxEventType> got;
    auto hear = [&](wxSpinEvent& e) {
        EXPECT_EQ(e.GetId(), 10706);
        got.push_back(e.GetEventType());
    };
    panel->Bind(wxEVT_SPIN_UP, hear);
    panel->Bind(wxEVT_SPIN_DOWN, hear);
    // Where the focus is before each press.
    auto* elsewhere = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(10, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zwxValueField* f = WithArrows();
        heard.Listen(f);
        elsewhere->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == elsewhere; }));
        got.clear();
        wxMouseEvent e = Mouse(c.type, c.at.x, c.at.y, c.type != wxEVT_MOUSEWHEEL);
        e.m_wheelRotation = c.wheel;
        e.m_wheelDelta = 120;
        f->ProcessWindowEvent(e);
        EXPECT_EQ(got, c.steps);
        if (c.type == wxEVT_MOUSEWHEEL) {
            f->Destroy();
            continue;
        }
        ASSERT_TRUE(PumpUntil([&] { return f->Editor() && wxWindow::FindFocus() == f->Editor(); }));
        EXPECT_EQ(f->Editor()->GetRect(), f->TextRect());
        wxMouseEvent again = Mouse(wxEVT_LEFT_DOWN, 89, 5, true);
        f->ProcessWindowEvent(again);
        EXPECT_EQ(got.size(), c.steps.size() + 1) << "the arrows step while the user types";
        EXPECT_EQ(wxWindow::FindFocus(), f->Editor());
        f->Destroy();
        Pump();
    }
    zwxValueField* greyed = WithArrows();
    greyed->Disable();
    got.clear();
    wxMouseEvent press = Mouse(wxEVT_LEFT_DOWN, 89, 5, true);
    greyed->ProcessWindowEvent(press);
    EXPECT_TRUE(got.empty());
}

// The native field made while the user types in a drawn one reads by the drawn field's name, not
// by a caption that happens to stand near it (a column's band number).
TEST_F(ValueFieldTest, TheNativeFieldReadsByItsFieldsName) {
    new wxStaticText(panel, wxID_ANY, "9", wxPoint(10, 14));
    auto* field = new zwxValueField(panel, 10705, "1.0 dB", wxPoint(40, 10), wxSize(80, 24), wxTE_RIGHT);
    zwxaccess::Name(field, "EQ 9 Gain:");
    Pump();
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return field->Editor() && wxWindow::FindFocus() == field->Editor(); }));
    // Named as it is made.
    EXPECT_TRUE(PumpUntil([&] {
        const gchar* name = atk_object_get_name(AccessibleOf(field->Editor()));
        return name && std::string(name) == "EQ 9 Gain";
    }));
}

}  // namespace
