// SPDX-License-Identifier: MIT
// What a screen reader reads of a TQ530 edit dialog's pages, through GTK's accessibility
// interface: every control a user can click or tab to has a name and the role it acts as.
#include <gtk/gtk.h>

#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "tests/processor/tq_page_fixture.h"
#include "tests/support/access_object.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxknob.h"
#include "widgets/zwxlist.h"
#include "widgets/zwxradiobutton.h"
#include "widgets/zwxvaluefield.h"

using tqcore::EditPage;

class TqAccessTest : public TqPageTest {};

// Walks the pages by number and compares each input's accessible name and role with what its
// window class calls for. A page that can't be selected for this model or level is passed over,
// not failed.
TEST_F(TqAccessTest, EveryInputOfAPageHasANameAndItsRole) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    dialog->Move(0, 0);
    dialog->Show();
    for (int p = 0; p < tqcore::kEditPageKinds; ++p) {
        const EditPage page = EditPage(p);
        SCOPED_TRACE(p);
        if (!dialog->SelectPage(page)) continue;  // a page this model or level does not have
        Pump();
        std::vector<wxWindow*> inputs;
        AccessInputs(dialog->GetPage(page), inputs);
        // The checks below run once per input and would pass on an empty list. These four pages
        // must therefore yield more than three inputs each, which shows that AccessInputs found
        // the controls.
        if (page == EditPage::In || page == EditPage::Out || page == EditPage::PeqA || page == EditPage::Setup) {
            EXPECT_GT(inputs.size(), 3u) << "a page with next to no inputs";
        }
        for (wxWindow* w : inputs) {
            AtkObject* object = AccessibleOf(w);
            ASSERT_NE(object, nullptr) << AccessDescribe(w);
            // ATK keeps ownership of the name, so it isn't freed. Both null and the empty string
            // count as having no name.
            const gchar* name = atk_object_get_name(object);
            EXPECT_TRUE(name && *name) << AccessDescribe(w) << " has no name";
            EXPECT_EQ(atk_object_get_role(object), AccessRoleOf(w)) << AccessDescribe(w);
        }
    }
}

TEST_F(TqAccessTest, DrawnControlsTellTheirStateAndValue) {
    CDeviceNode* node = Unit(65);
    ASSERT_NE(Open(node), nullptr);
    dialog->Show();
    ASSERT_TRUE(dialog->SelectPage(EditPage::Out));
    Pump();
    std::vector<wxWindow*> inputs;
    AccessInputs(dialog->GetPage(EditPage::Out), inputs);
    int radios = 0, faders = 0;
    for (wxWindow* w : inputs) {
        AtkObject* object = AccessibleOf(w);
        if (auto* radio = dynamic_cast<zwxRadioButton*>(w)) {
            ++radios;
            // Reads the state afresh at each call, so it can be asked again after a change. The
            // state set comes with a reference of its own, which is given back once the checked
            // flag has been read.
            auto checked = [](zwxRadioButton* r) {
                AtkObject* o = AccessibleOf(r);
                AtkStateSet* states = atk_object_ref_state_set(o);
                EXPECT_EQ(atk_object_get_role(o), ATK_ROLE_RADIO_BUTTON) << AccessDescribe(r);
                const gchar* name = atk_object_get_name(o);
                EXPECT_TRUE(name && *name) << AccessDescribe(r) << " has no name";
                EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_CHECKABLE)) << AccessDescribe(r);
                const bool on = atk_state_set_contains_state(states, ATK_STATE_CHECKED);
                g_object_unref(states);
                return on;
            };
            EXPECT_EQ(checked(radio), radio->GetValue()) << AccessDescribe(w);
            // The state read is the one shown now, the group's other buttons' too.
            const std::vector<zwxRadioButton*> group = radio->Group();
            ASSERT_GT(group.size(), 1u) << AccessDescribe(w);
            // Picks a neighbour in the group: button 1 if this one is first, otherwise button 0.
            // That needs a group of at least two, hence the assertion above.
            zwxRadioButton* other = group[radio == group[0] ? 1 : 0];
            const bool was = radio->GetValue();
            // Switching the neighbour on has to clear this button as well, and both are read
            // through the accessible object and not from the widget. If this button was the one
            // on, it is switched back on afterwards.
            other->SetValue(true);
            EXPECT_TRUE(checked(other)) << AccessDescribe(other);
            EXPECT_FALSE(checked(radio)) << AccessDescribe(w);
            if (was) radio->SetValue(true);
        } else if (auto* fader = dynamic_cast<zwxFader*>(w)) {
            ++faders;
            ASSERT_TRUE(ATK_IS_VALUE(object)) << AccessDescribe(w);
            // Read in the dB the strip shows, not in the fader's steps, at each end of its range.
            gchar* text = nullptr;
            // The text is allocated for the caller and freed below; null is passed for the value
            // because just the text is wanted here. The range read next is also the caller's and
            // is freed at the end of the branch.
            atk_value_get_value_and_text(ATK_VALUE(object), nullptr, &text);
            EXPECT_TRUE(text && wxString::FromUTF8(text).EndsWith("dB")) << AccessDescribe(w) << " reads " << (text ? text : "");
            g_free(text);
            AtkRange* range = atk_value_get_range(ATK_VALUE(object));
            ASSERT_NE(range, nullptr);
            // Moves the fader by its own steps but returns the value the accessible object
            // reports. At the lowest and the highest step that value must meet the limits of the
            // reported range, so value and range have to use the same unit.
            auto readAt = [&](float step) {
                fader->SetValue(step);
                gdouble value = 0;
                atk_value_get_value_and_text(ATK_VALUE(object), &value, nullptr);
                return value;
            };
            EXPECT_DOUBLE_EQ(readAt(fader->GetMin()), atk_range_get_lower_limit(range)) << AccessDescribe(w);
            EXPECT_DOUBLE_EQ(readAt(fader->GetMax()), atk_range_get_upper_limit(range)) << AccessDescribe(w);
            // Tells dB from steps: a fader's range in steps starts at 0, while its level in dB
            // goes below 0 and ends at no more than 20.
            EXPECT_LT(atk_range_get_lower_limit(range), 0) << AccessDescribe(w) << ": a step, not a level";
            EXPECT_LE(atk_range_get_upper_limit(range), 20) << AccessDescribe(w) << ": a step, not a level";
            atk_range_free(range);
        }
    }
    // Both branches hang on a dynamic_cast, so a page without either class would pass unchecked;
    // the count rules that out.
    EXPECT_GT(radios + faders, 0) << "the page has neither drawn radios nor faders";
}
