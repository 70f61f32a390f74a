// SPDX-License-Identifier: MIT
// What a screen reader reads, in process, of a text read whole, of wx's drawn report list, and
// what a lamp tells of its changes.
#include <atk/atk.h>
#include <wx/listctrl.h>
#include "tests/support/access_object.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/access.h"
#include "widgets/zwxled.h"

namespace {

using AccessReadingTest = WidgetTest;

// Takes over a string the caller must free, as ATK's text getters return: it is copied first, then
// released with g_free. Null gives an empty string, and g_free accepts null too.
std::string Taken(gchar* text) {
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

// Checks one text through ATK's text interface: whole, as a range, and by the unit around an
// offset. Offsets count characters and an end is exclusive, so 9 to 15 is "Update" without its
// line break.
TEST_F(AccessReadingTest, ATextReadsWholeAndByCharacterWordAndLine) {
    auto* help = new wxPanel(panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 80));
    const wxString words = wxString::FromUTF8("Firmware Update\n- Don't switch off;\nWait for the end, 2 °C");
    // The lambda holds its own copy of the text, so it does not depend on this function's locals
    // when it is called.
    zwxaccess::Describe(help, [words] {
        native::AccessState s;
        s.role = native::AccessRole::Text;
        s.name = "Firmware Update";
        s.text = words;
        return s;
    });
    Pump();
    AtkObject* object = AccessibleOf(help);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(ATK_IS_TEXT(object));
    AtkText* text = ATK_TEXT(object);
    EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_TEXT);
    EXPECT_EQ(Taken(atk_text_get_text(text, 0, -1)), std::string(words.utf8_str()));
    // The degree sign is one character but two bytes in UTF-8, so a byte count would give 59 here
    // instead of 58.
    EXPECT_EQ(atk_text_get_character_count(text), int(words.length()));  // characters, not bytes
    EXPECT_EQ(Taken(atk_text_get_text(text, 9, 15)), "Update");
    const struct {
        int offset;
        AtkTextGranularity granularity;
        const char* read;
        int start, end;
    } cases[] = {
        {0, ATK_TEXT_GRANULARITY_CHAR, "F", 0, 1},
        {3, ATK_TEXT_GRANULARITY_WORD, "Firmware ", 0, 9},
        {12, ATK_TEXT_GRANULARITY_WORD, "Update\n", 9, 16},
        {12, ATK_TEXT_GRANULARITY_LINE, "Firmware Update\n", 0, 16},
        {20, ATK_TEXT_GRANULARITY_LINE, "- Don't switch off;\n", 16, 36},
        {40, ATK_TEXT_GRANULARITY_LINE, "Wait for the end, 2 °C", 36, int(words.length())},
        {int(words.length()) + 5, ATK_TEXT_GRANULARITY_CHAR, "", int(words.length()), int(words.length())},
    };
    // A word or line includes the blank or line break that ends it: offset 12 lies in "Update\n",
    // 9 to 16, and the next line starts at 16. The last case asks 5 past the end and expects an
    // empty string with both bounds at the length.
    for (const auto& c : cases) {
        // No case expects -1, so a bound the call leaves unset fails the comparison.
        int start = -1, end = -1;
        EXPECT_EQ(Taken(atk_text_get_string_at_offset(text, c.offset, c.granularity, &start, &end)), c.read) << c.offset;
        EXPECT_EQ(start, c.start) << c.offset;
        EXPECT_EQ(end, c.end) << c.offset;
    }
    // The state set comes with a reference of its own, which is given back below.
    AtkStateSet* states = atk_object_ref_state_set(object);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_READ_ONLY));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_EDITABLE));
    g_object_unref(states);
}

// The rows window of a wx report list (its largest child).
wxWindow* RowsOf(wxListCtrl* list) {
    wxWindow* rows = nullptr;
    // Only heights are compared, and the first child wins a tie. A list without children gives
    // null.
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y) rows = child;
    return rows;
}

TEST_F(AccessReadingTest, AReportListReadsItsRowsAsShownAndThosePutInLater) {
    auto* list = new wxListCtrl(panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 150), wxLC_REPORT | wxLC_SINGLE_SEL);
    list->InsertColumn(0, "Nr.");
    list->InsertColumn(1, "Name");
    list->InsertColumn(2, "Protection");
    // Inserting at the current count appends, and the index returned is the one the other two
    // columns are filled at.
    auto row = [list](const char* nr, const char* name, const char* protection) {
        const long item = list->InsertItem(list->GetItemCount(), nr);
        list->SetItem(item, 1, name);
        list->SetItem(item, 2, protection);
    };
    // The trailing blanks and the empty cell of the next row are deliberate: the names read below
    // have neither the padding nor a comma for the empty cell.
    row("1", "SHOW 1      ", "Full Edit");
    row("2", "SHOW 2", "");
    zwxaccess::DescribeRows(list, "Preset List");
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Pump();
    AtkObject* object = AccessibleOf(RowsOf(list));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_LIST);
    EXPECT_STREQ(atk_object_get_name(object), "Preset List");
    // Reads the children afresh at each call, as pairs of name and selected. The name is copied
    // into the pair before the child's reference is dropped, as the string belongs to the child.
    auto rows = [object] {
        std::vector<std::pair<std::string, bool>> read;
        for (int i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
            AtkObject* child = atk_object_ref_accessible_child(object, i);
            AtkStateSet* states = atk_object_ref_state_set(child);
            EXPECT_EQ(atk_object_get_role(child), ATK_ROLE_LIST_ITEM);
            read.emplace_back(atk_object_get_name(child), atk_state_set_contains_state(states, ATK_STATE_SELECTED));
            g_object_unref(states);
            g_object_unref(child);
        }
        return read;
    };
    using Rows = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(rows(), (Rows{{"1, SHOW 1, Full Edit", false}, {"2, SHOW 2", true}}));
    row("3", "TOUR", "Read Only");
    // Deleting the first row moves the selected one from index 1 to 0; the selection must move
    // with it, and the row added after the description must be read too.
    list->DeleteItem(0);
    Pump();
    EXPECT_EQ(rows(), (Rows{{"2, SHOW 2", true}, {"3, TOUR, Read Only", false}}));
}

// A lamp is told its state at every update of its unit: a reader hears a change once, with the
// state it changed to, and nothing at a redraw or an update that changes nothing.
TEST_F(AccessReadingTest, ALampTellsEachChangeOfItsStateOnceWithTheNewState) {
    // One entry drives either lamp class through `set`, so the same steps run for both.
    struct Lamp {
        const char* kind;
        wxWindow* window;
        std::function<void(int)> set;
        int from, to;
        const char* toldTo;
    };
    auto* led = new zwxLed(panel, wxID_ANY, wxPoint(10, 10), 1);
    led->SetMeaning("Input A Signal");
    auto* multi = new zwxMultiLed(panel, wxID_ANY, wxPoint(40, 10));
    multi->SetMeaning("Sign/Lim 1");
    const Lamp lamps[] = {
        {"one colour", led, [led](int s) { led->SetState(s); }, 0, 1, "Input A Signal on"},
        {"five looks", multi, [multi](int s) { multi->SetState(s); }, 1, 2, "Sign/Lim 1 signal"},
    };
    for (const Lamp& l : lamps) {
        // The starting state is set and pumped before the handler is connected, so that first
        // change is not counted.
        l.set(l.from);
        Pump();
        AtkObject* object = AccessibleOf(l.window);
        ASSERT_NE(object, nullptr) << l.kind;
        // The names told, each as it read when told.
        std::vector<std::string> told;
        // The signal's detail limits the handler to name changes. The unary plus turns the lambda
        // into a plain function pointer, which G_CALLBACK needs; `told` is therefore passed as
        // user data instead of captured.
        const gulong handler = g_signal_connect(object, "property-change::accessible-name",
                                                G_CALLBACK(+[](AtkObject* o, gpointer, gpointer names) {
                                                    static_cast<std::vector<std::string>*>(names)->emplace_back(
                                                        atk_object_get_name(o));
                                                }),
                                                &told);
        for (int update = 0; update < 3; ++update) {
            l.set(l.from);
            l.window->Refresh();
            Pump();
        }
        EXPECT_EQ(told, std::vector<std::string>{}) << l.kind << ": told with no change";
        // The second call repeats the new state, so exactly one name may be told.
        l.set(l.to);
        l.set(l.to);
        Pump();
        EXPECT_EQ(told, std::vector<std::string>{l.toldTo}) << l.kind;
        // The lamp outlives this pass of the loop but `told` does not: a handler left connected
        // would write to a destroyed vector.
        g_signal_handler_disconnect(object, handler);
    }
}

}  // namespace
