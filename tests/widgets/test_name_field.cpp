// SPDX-License-Identifier: MIT
#include <wx/textctrl.h>
#include "tests/support/fake_services.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/name_field.h"

using NameFieldTest = WidgetTest;

// Text that reaches the field without a key (pasted, composed, set): a name the device's 8-bit
// strings can hold stays; one they cannot is refused whole, the field keeps the name it had and
// the user is told which characters it cannot hold.
TEST_F(NameFieldTest, RefusesPastedTextTheDeviceCannotHold) {
    FakeServices services;
    auto* field = new wxTextCtrl(panel, wxID_ANY, "Stage");
    KeepDeviceCharacters(field);
    const struct {
        const char* utf8;
        const char* kept;
        const char* refused;   // named in the message; empty: none shown
    } cases[] = {
        {"Caf\xC3\xA9 \xC3\x9C\xC3\xBF", "Caf\xC3\xA9 \xC3\x9C\xC3\xBF", ""},  // Latin-1 letters stay
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA-Stage", "Caf\xC3\xA9 \xC3\x9C\xC3\xBF", "\xC5\x81\xC5\xBA"},  // "Łódź-Stage"
        {"WEDGE MIX", "WEDGE MIX", ""},
        {"Mic\xE2\x82\xAC\xF0\x9F\x8E\xA4\xE2\x82\xAC", "WEDGE MIX", "\xE2\x82\xAC\xF0\x9F\x8E\xA4"},  // euro, microphone
    };
    for (const auto& c : cases) {
        services.messages.clear();
        field->SetValue(wxString::FromUTF8(c.utf8));
        const wxString kept = wxString::FromUTF8(c.kept);
        EXPECT_TRUE(PumpUntil([&] { return field->GetValue() == kept && (!*c.refused || !services.messages.empty()); }))
            << c.utf8 << " left " << field->GetValue();
        if (!*c.refused) {
            EXPECT_TRUE(services.messages.empty()) << c.utf8;
            continue;
        }
        ASSERT_EQ(services.messages.size(), 1u) << c.utf8;
        EXPECT_EQ(services.messages[0].text,
                  "The unit cannot hold these characters of its name: " + wxString::FromUTF8(c.refused) +
                      "\nPlease choose a name without them.");
    }
}

// A typed character the device cannot hold is refused with the message; others go on to the field.
TEST_F(NameFieldTest, RefusesATypedCharacterTheDeviceCannotHold) {
    FakeServices services;
    auto* field = new wxTextCtrl(panel, wxID_ANY);
    KeepDeviceCharacters(field);
    const struct {
        wxChar key;
        bool refused;
    } cases[] = {{L'A', false}, {wxChar(0xE9), false}, {wxChar(0x20AC), true}, {wxChar(0x1F3A4), true}};
    for (const auto& c : cases) {
        services.messages.clear();
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c.key;
        key.m_keyCode = c.key < 0x80 ? int(c.key) : WXK_NONE;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(key.GetSkipped(), !c.refused) << int(c.key);
        ASSERT_EQ(services.messages.size(), c.refused ? 1u : 0u) << int(c.key);
        if (c.refused) {
            EXPECT_NE(services.messages[0].text.find(wxString(c.key)), wxString::npos);
        }
    }
}
