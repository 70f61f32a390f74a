// SPDX-License-Identifier: MIT
// What a screen reader hears where the program draws its own controls or shows wx's generic
// ones: a list's chosen entry and its change, the rows of the preset file lists, the firmware
// dialog's text, the print preview's bar, and names that tell a window's like controls apart.
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "platform/native.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/rig.h"
#include "widgets/zwxlist.h"

using namespace rig;

namespace {

constexpr int kAmp = 5;

AmpEditDialog* AmpDialog() { return dynamic_cast<AmpEditDialog*>(Find(OfClass<AmpEditDialog>())); }

std::string TitleOf(wxWindow* w) { return w ? std::string(w->GetLabel().utf8_str()) : std::string(); }

class Reader : public ReaderScenario {
protected:
    // A WM6.2 online, its frame open, its edit dialog running.
    void OpenAmpEdit() {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Balcony"}, kAmp));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
        ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
        ASSERT_TRUE(WaitUntil([] { return AmpDialog() && AmpDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
};

// The shown list of the edit dialog read by `name`; main thread only.
zwxList* ShownList(const wxString& name) {
    return dynamic_cast<zwxList*>(Find([name](wxWindow* w) {
        return dynamic_cast<zwxList*>(w) && w->IsShownOnScreen() && native::AccessNameOf(w) == name;
    }));
}

// A list reads its chosen entry as its value (its place among the entries, and its text), and
// tells a reader when the user chooses another.
TEST_F(Reader, AListReadsItsChosenEntryAndTellsAChange) {
    ASSERT_NO_FATAL_FAILURE(OpenAmpEdit());
    const std::string title = OnUi([] { return TitleOf(AmpDialog()); });
    const wxString name = "In Delay Unit";
    struct Chosen {
        int entry = -1, entries = 0;
        std::string text;
    };
    auto chosen = [name] {
        Chosen c;
        if (zwxList* l = ShownList(name)) c = {l->GetSelection(), int(l->GetCount()), std::string(l->GetStringSelection().utf8_str())};
        return c;
    };
    const Chosen before = OnUi(chosen);
    ASSERT_GT(before.entries, 1) << "no list reads " << name;
    ASSERT_GE(before.entry, 0);
    const std::vector<Object> objects = ReadWindow(title);
    const Object* list = Named(objects, name.ToStdString());
    ASSERT_NE(list, nullptr) << "nothing reads " << name;
    EXPECT_EQ(list->role, "combo box") << Describe(*list);
    EXPECT_EQ(list->valueText, before.text) << Describe(*list);
    ASSERT_TRUE(list->Valued()) << Describe(*list);
    EXPECT_EQ(std::stod(list->value), before.entry) << Describe(*list);
    EXPECT_EQ(std::stod(list->minimum), 0) << Describe(*list);
    EXPECT_EQ(std::stod(list->maximum), before.entries - 1) << Describe(*list);

    // Another entry chosen by the keys on the focused list: told with its text.
    Listener told(name.ToStdString());
    ASSERT_TRUE(told.Ready());
    const Match field = [name](wxWindow* w) { return w == ShownList(name); };
    ASSERT_TRUE(Click(field));
    if (OnUi([name] { return ShownList(name)->IsPopupShown(); })) Key(WXK_ESCAPE);
    ASSERT_TRUE(TakesFocus(field));
    Key(before.entry + 1 < before.entries ? WXK_DOWN : WXK_UP);
    ASSERT_TRUE(WaitUntil([&] { return chosen().entry != before.entry; }, 10)) << "the arrow chose no other entry";
    const Chosen after = OnUi(chosen);
    const std::string heard = told.Heard();
    EXPECT_NE(heard.find("\t" + name.ToStdString() + "\t" + after.text), std::string::npos)
        << "the change to '" << after.text << "' is told as '" << heard << "'";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !AmpDialog(); }, 20)) << "the edit dialog stays";
}

}  // namespace
