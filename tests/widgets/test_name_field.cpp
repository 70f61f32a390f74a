#include <wx/textctrl.h>
#include "tests/widgets/widget_fixture.h"
#include "widgets/name_field.h"

using NameFieldTest = WidgetTest;

// Text that reaches the field without a key (pasted, composed, set): only what a device's 8-bit
// names hold stays, the rest is dropped where it stood, nothing turned into another character.
TEST_F(NameFieldTest, KeepsOnlyWhatTheDeviceCanHold) {
    auto* field = new wxTextCtrl(panel, wxID_ANY);
    KeepDeviceCharacters(field);
    const struct {
        const char* utf8;
        const char* kept;
    } cases[] = {
        {"Mic\xE2\x82\xAC\xF0\x9F\x8E\xA4\xCE\xA9", "Mic"},          // euro sign, microphone, omega
        {"Caf\xC3\xA9 \xC3\x9C\xC3\xBF", "Caf\xC3\xA9 \xC3\x9C\xC3\xBF"},  // Latin-1 letters stay
        {"A\xE2\x80\x94" "B", "AB"},                                   // a dash between two letters
        {"WEDGE MIX", "WEDGE MIX"},
    };
    for (const auto& c : cases) {
        field->SetValue(wxString::FromUTF8(c.utf8));
        const wxString kept = wxString::FromUTF8(c.kept);
        EXPECT_TRUE(PumpUntil([&] { return field->GetValue() == kept; })) << c.utf8;
    }
}

// A typed character the device cannot hold is refused; others go on to the field.
TEST_F(NameFieldTest, RefusesATypedCharacterTheDeviceCannotHold) {
    auto* field = new wxTextCtrl(panel, wxID_ANY);
    KeepDeviceCharacters(field);
    const struct {
        wxChar key;
        bool refused;
    } cases[] = {{L'A', false}, {wxChar(0xE9), false}, {wxChar(0x20AC), true}, {wxChar(0x1F3A4), true}};
    for (const auto& c : cases) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c.key;
        key.m_keyCode = c.key < 0x80 ? int(c.key) : WXK_NONE;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(key.GetSkipped(), !c.refused) << int(c.key);
    }
}
