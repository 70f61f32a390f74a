// SPDX-License-Identifier: MIT
// The device-properties block of a Setup page as a user meets it. The processors' and
// amplifiers' Setup pages are still to come, so the block is tried where a user reaches it
// today: the loudspeaker's Setup page, the same block with the loudspeakers' row.
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include "loudspeaker/properties_page.h"
#include "panels/environment_panel.h"
#include "tests/rig/loudspeaker_rig.h"

using namespace rig;

namespace {

class SetupProperties : public LoudspeakerScenario {
protected:
    // Clicks into the field `id` of the edit dialog, replaces its text by typing and ends with
    // Enter; false when the field is not shown.
    bool TypeInto(int id, const wxString& text) {
        const Match field = Inside(IsEditDialog(), ById(id));
        if (!Click(field)) return false;
        Key('A', wxMOD_CONTROL);
        Type(text);
        Key(WXK_RETURN);
        return true;
    }
    Vorngeneralpropertiespanel* Block() {
        return dynamic_cast<Vorngeneralpropertiespanel*>(
            Find(Inside(IsEditDialog(), OfClass<Vorngeneralpropertiespanel>())));
    }
    std::string List() { return sim->Ask("list", "memory resets"); }
};

// Name typed, temperature typed, a group chosen from the list, Check clicked: each reaches the
// unit, and the block shows what the unit now holds.
TEST_F(SetupProperties, NameTemperatureGroupAndCheckReachTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(ClickTab("Setup"));
    Picture("setup");

    ASSERT_TRUE(TypeInto(Vorngeneralpropertiespanel::ID_NAME, "Fill  Left")) << DescribeWindows();
    EXPECT_TRUE(WaitUntil([this] { return List().find("name \"Fill  Left") != std::string::npos; }, 10))
        << List();
    EXPECT_EQ(OnUi([this] { return Block()->NameField()->GetValue(); }), "Fill  Left");

    const int temperatureId = EnvironmentRowOf(panelcore::EnvFamily::kLoudspeaker).temperatureId;
    ASSERT_TRUE(TypeInto(temperatureId, "25")) << DescribeWindows();
    EXPECT_TRUE(WaitUntil([this] { return sim->Get(kUnit, 1, 41) == 55; }, 10)) << sim->Transcript();
    EXPECT_TRUE(WaitUntil([this] { return sim->Get(kUnit, 0x0102, 5) == 55; }, 10)) << "input 1's delay";
    EXPECT_EQ(OnUi([this] { return Block()->Environment()->TemperatureField()->GetValue(); }),
              wxString::FromUTF8("25°C"));

    // The list opened by a click, the next entry taken by the keys.
    const int before = OnUi([this] { return Block()->GroupChoice()->GetSelection(); });
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_GROUP))));
    Picture("group-list");
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    int chosen = before;
    EXPECT_TRUE(WaitUntil([&] { return (chosen = Block()->GroupChoice()->GetSelection()) != before; }, 10));
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(kUnit, 1, 26) == chosen; }, 10)) << chosen;
    EXPECT_NE(List().find("group " + std::to_string(chosen)), std::string::npos) << List();

    sim->Watch();
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_IDENTIFY))));
    EXPECT_NE(sim->WaitReport("node 1: identify"), "") << "Check did not reach the unit";
    Picture("after");
}

}  // namespace
