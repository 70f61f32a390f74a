#include <string>
#include <wx/textctrl.h>
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxvaluefield.h"

namespace {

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
    static wxWindow* FindById(wxWindow* w, int id) {
        if (w->GetId() == id) return w;
        for (wxWindow* c : w->GetChildren())
            if (wxWindow* f = FindById(c, id)) return f;
        return nullptr;
    }
};

// The field takes the room a native field of its font and style takes, so a page of them lays
// out as it did with native fields.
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
    // The toolkit tells the focus once the native field is on the screen.
    EXPECT_TRUE(PumpUntil([&] { return !heard.events.empty(); }));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"focus 10703"}));
}

}  // namespace
