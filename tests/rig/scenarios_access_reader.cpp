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
#include "amplifier/properties_dialog.h"
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "platform/native.h"
#include "processor/core/ctrlview.h"
#include "panels/ase_panels.h"
#include "processor/edit_dialog.h"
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
    Picture("edit");
    const std::string title = OnUi([] { return TitleOf(AmpDialog()); });
    const wxString name = "In 1 Delay Unit";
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

    // A list a table draws in a row reads its entry among its editor's (the first row's list);
    // both by the input the page's channel choice shows.
    rig::ClickTab([] { return AmpDialog()->GetNotebook(); }, "In EQ");
    const std::vector<Object> eq = ReadWindow(title);
    const Object* drawn = Named(eq, "Input 1 EQ 2 Type");
    ASSERT_NE(drawn, nullptr) << "nothing reads Input 1 EQ 2 Type";
    ASSERT_TRUE(drawn->Valued()) << Describe(*drawn);
    const double entry = std::stod(drawn->value);
    EXPECT_EQ(std::stod(drawn->minimum), 0) << Describe(*drawn);
    EXPECT_EQ(std::stod(drawn->maximum), OnUi([] { return ShownList("Input 1 EQ 1 Type") ? int(ShownList("Input 1 EQ 1 Type")->GetCount()) - 1 : -1; }))
        << Describe(*drawn);
    EXPECT_EQ(drawn->valueText, OnUi([entry] {
        zwxList* editor = ShownList("Input 1 EQ 1 Type");
        return editor && entry >= 0 && entry < editor->GetCount() ? std::string(editor->GetString(unsigned(entry)).utf8_str()) : std::string();
    })) << Describe(*drawn);
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !AmpDialog(); }, 20)) << "the edit dialog stays";
}

// Below `within` (all when null), the objects a user reaches, shown, that share a name.
std::vector<std::string> NamesNotApart(const std::vector<Object>& objects, const Object* within = nullptr) {
    std::map<std::string, std::vector<std::string>> seen;
    for (const Object& o : objects)
        if (Reached(o) && (!within || within->Holds(o))) seen[o.name].push_back(Describe(o));
    std::vector<std::string> shared;
    for (const auto& [name, all] : seen)
        if (all.size() > 1) shared.push_back(name + " (" + std::to_string(all.size()) + "): " + all[0]);
    return shared;
}

// Like controls read apart by which channel and side they serve: the frame's eight mutes, the
// Setup page's name fields; Store and Recall read as the push buttons they act as.
TEST_F(Reader, Wm62ReadsItsLikeControlsApart) {
    ASSERT_NO_FATAL_FAILURE(OpenAmpEdit());
    Picture("edit");
    const std::string main = OnUi([] { return TitleOf(Frame()); });
    const std::string frameTitle = OnUi([] {
        auto* child = dynamic_cast<DesktopChild*>(ControlFrameOf(kAmp));
        return child ? std::string(child->GetTitle().utf8_str()) : std::string();
    });
    const std::vector<Object> desktop = ReadWindow(main);
    const Object* frame = nullptr;
    for (const Object& o : desktop)
        if (o.role == "internal frame" && o.name == frameTitle) frame = &o;
    ASSERT_NE(frame, nullptr) << "no frame reads " << frameTitle;
    EXPECT_EQ(NamesNotApart(desktop, frame), std::vector<std::string>{});
    for (int channel = 1; channel <= 4; ++channel)
        for (const char* side : {"Input", "Output"}) {
            const std::string name = std::string(side) + " " + std::to_string(channel) + " Mute";
            const Object* mute = Named(desktop, name);
            EXPECT_TRUE(mute && frame->Holds(*mute)) << "nothing in the frame reads " << name;
        }

    rig::ClickTab([] { return AmpDialog()->GetNotebook(); }, "Setup");
    const std::string title = OnUi([] { return TitleOf(AmpDialog()); });
    const std::vector<Object> setup = ReadWindow(title);
    EXPECT_EQ(NamesNotApart(setup), std::vector<std::string>{});
    for (int channel = 1; channel <= 4; ++channel)
        for (const char* side : {"Input", "Output"}) {
            const std::string name = std::string(side) + " Channel Name Ch " + std::to_string(channel);
            const Object* field = Named(setup, name);
            EXPECT_TRUE(field && field->role == "text") << "no field reads " << name;
        }
    // The captions shown stay as they were.
    EXPECT_TRUE(OnUi([] { return Find(Inside(OfClass<AmpEditDialog>(), ByLabel("Input Channel Name"))) != nullptr; }));
    for (const char* name : {"Store", "Recall"}) {
        const Object* button = Named(setup, name);
        ASSERT_NE(button, nullptr) << "nothing reads " << name;
        EXPECT_EQ(button->role, "push button") << Describe(*button);
        EXPECT_FALSE(button->Has("checkable")) << Describe(*button);
    }
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !AmpDialog(); }, 20)) << "the edit dialog stays";

    // Setup Properties: each pair's mode and ganging boxes read by the pair's box.
    const Match properties = OfClass<AmplifierPropertiesDialog>();
    ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->setupId))));
    ASSERT_TRUE(WaitUntil([properties] { return Find(properties) && Find(properties)->IsShownOnScreen(); }, 20))
        << "no Setup Properties";
    const std::vector<Object> pairs = ReadWindow(OnUi([properties] { return TitleOf(Find(properties)); }), "properties");
    EXPECT_EQ(NamesNotApart(pairs), std::vector<std::string>{});
    for (const char* pair : {"Channel 1-2 ", "Channel 3-4 "})
        for (const char* control : {"Mode", "Input Ganging", "Output Ganging"})
            EXPECT_NE(Named(pairs, std::string(pair) + control), nullptr) << "nothing reads " << pair << control;
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([properties] { return Find(properties) == nullptr; }, 20)) << "Setup Properties stays";
}

// The TQ530's In page: its two inputs' and two compressors' controls and curves read apart, by
// the title each shows; the tab row by its name.
TEST_F(Reader, Tq530InPageReadsItsCompressorsApart) {
    constexpr int kTq = 6;
    auto dialog = [] { return dynamic_cast<ProcessorEditDialog*>(Find(OfClass<ProcessorEditDialog>())); };
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kTq) + ":65,name=Main Hall"}, kTq));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kTq));
    ASSERT_TRUE(Click(Inside(ControlFrame(kTq), ById(tqcore::TraitsOf(FrameKind::Tq53)->editId))));
    ASSERT_TRUE(WaitUntil([&] { return dialog() && dialog()->IsModal(); }, 20)) << "no edit dialog";
    rig::ClickTab([&] { return dialog()->GetNotebook(); }, "In");
    Picture("in");
    const std::vector<Object> objects = ReadWindow(OnUi([&] { return TitleOf(dialog()); }));
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(NamesNotApart(objects), std::vector<std::string>{});
    const char* const controls[] = {"Thresh", "Atk", "Rel", "Ratio", "Knee", "Gain", "On", "Limit"};
    for (const char* control : controls)
        EXPECT_EQ(Named(objects, control), nullptr) << "a compressor's " << control << " reads as the other's";
    for (const char* block : {"Compressor A", "Compressor B"}) {
        const std::string curve = std::string(block) + " Curve";
        const auto read = std::find_if(objects.begin(), objects.end(),
                                       [&](const Object& o) { return o.name == curve && o.Has("showing") && o.role != "redundant object"; });
        EXPECT_TRUE(read != objects.end() && read->role == "chart") << "nothing reads " << curve;
        for (const char* control : controls)
            EXPECT_NE(Named(objects, std::string(block) + " " + control), nullptr) << "nothing reads " << block << " " << control;
    }
    const auto tabs = std::find_if(objects.begin(), objects.end(), [](const Object& o) { return o.role == "page tab list"; });
    EXPECT_TRUE(tabs != objects.end() && !tabs->name.empty()) << "the tab row reads no name";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !dialog(); }, 20)) << "the edit dialog stays";
}

// The TQ510's SPLM page: an entry's lists read as the lists they are, each its chosen entry, and
// tell a reader of another day chosen by the keys; the manager's switch reads what it switches.
TEST_F(Reader, SplmEntryReadsItsListsAndTellsADayChosen) {
    constexpr int kTq = 6;
    auto dialog = [] { return dynamic_cast<ProcessorEditDialog*>(Find(OfClass<ProcessorEditDialog>())); };
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kTq) + ":64,name=Foyer"}, kTq));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kTq));
    ASSERT_TRUE(Click(Inside(ControlFrame(kTq), ById(tqcore::TraitsOf(FrameKind::Tq51)->editId))));
    ASSERT_TRUE(WaitUntil([&] { return dialog() && dialog()->IsModal(); }, 20)) << "no edit dialog";
    rig::ClickTab([&] { return dialog()->GetNotebook(); }, "SPLM");
    Picture("splm");
    const std::string title = OnUi([&] { return TitleOf(dialog()); });
    const std::vector<Object> objects = ReadWindow(title);
    ASSERT_FALSE(objects.empty());
    const Object* manager = Named(objects, "SPL Manager");
    EXPECT_TRUE(manager && manager->role == "toggle button") << "no toggle reads SPL Manager";
    EXPECT_EQ(Named(objects, "ON"), nullptr) << "the switch reads by its face";

    // The first program's first entry, as its list shows it; main thread only.
    struct Shown {
        int entry = -1, entries = 0;
        std::string text;
    };
    // Its controls are the table's editor's, over the first row.
    wxWindow* const row = OnUi([] {
        auto* ase = dynamic_cast<AsePanel*>(Find(OfClass<AsePanel>()));
        RowTable* table = ase ? ase->Editor(0)->Table() : nullptr;
        return table && table->EditedRow() == 0 ? table->Editor() : nullptr;
    });
    ASSERT_NE(row, nullptr) << "the first program's table edits no first row";
    const auto list = [row](int id) -> Match {
        return [row, id](wxWindow* w) { return w->GetParent() == row && w->GetId() == id && w->IsShownOnScreen(); };
    };
    const auto shown = [list](int id) {
        Shown s;
        if (auto* l = dynamic_cast<wxOwnerDrawnComboBox*>(Find(list(id))))
            s = {l->GetSelection(), int(l->GetCount()), std::string(l->GetValue().utf8_str())};
        return s;
    };
    const struct {
        int id;
        const char* name;
    } lists[] = {{SingleScenePanel::ID_DAY, "SPLM Program 1 Entry 1 day"},
                 {SingleScenePanel::ID_CHANNEL, "SPLM Program 1 Entry 1 channel"},
                 {SingleScenePanel::ID_PARAMETER, "SPLM Program 1 Entry 1 param"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        const Shown s = OnUi([&] { return shown(l.id); });
        ASSERT_GT(s.entries, 0) << "no list shows " << l.name;
        const Object* read = Named(objects, l.name);
        ASSERT_NE(read, nullptr) << "nothing reads " << l.name;
        EXPECT_EQ(read->role, "combo box") << Describe(*read);
        ASSERT_TRUE(read->Valued()) << Describe(*read);
        EXPECT_EQ(read->valueText, s.text) << Describe(*read);
        EXPECT_EQ(std::stod(read->value), s.entry) << Describe(*read);
        EXPECT_EQ(std::stod(read->maximum), s.entries - 1) << Describe(*read);
    }

    // Another day chosen by the arrow on the focused list: told with its text.
    const Shown before = OnUi([&] { return shown(SingleScenePanel::ID_DAY); });
    Listener told(lists[0].name);
    ASSERT_TRUE(told.Ready());
    const Match day = list(SingleScenePanel::ID_DAY);
    // The keys come to the list from the hour field beside it (a click on the list would open
    // it): the field, or its editor, which holds the keys while it is there.
    const Match hour = [row](wxWindow* w) {
        const bool field = w->GetId() == SingleScenePanel::ID_HOUR;
        for (wxWindow* p = w->GetParent(); p && field; p = p->GetParent())
            if (p == row) return true;
        return false;
    };
    ASSERT_TRUE(Click(hour));
    ASSERT_TRUE(TakesFocus(hour));
    Key(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(TakesFocus(day));
    Key(before.entry + 1 < before.entries ? WXK_DOWN : WXK_UP);
    ASSERT_TRUE(WaitUntil([&] { return shown(SingleScenePanel::ID_DAY).entry != before.entry; }, kPlaced))
        << "the arrow chose no other day";
    const Shown after = OnUi([&] { return shown(SingleScenePanel::ID_DAY); });
    const std::string heard = told.Heard();
    EXPECT_NE(heard.find("\t" + std::string(lists[0].name) + "\t" + after.text), std::string::npos)
        << "the change from '" << before.text << "' to '" << after.text << "' is told as '" << heard << "'";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !dialog(); }, 20)) << "the edit dialog stays";
}

}  // namespace
