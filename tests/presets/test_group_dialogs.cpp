// SPDX-License-Identifier: MIT
// The group dialogs: the list of groups, opening and closing groups' windows together, renaming,
// restoring the defaults, the name entry, the controller question and the recall number.
#include "tests/support/cut_texts.h"
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include "model/node/grouparray.h"
#include "presets/group_dialogs.h"
#include "tests/presets/presets_fixture.h"

using namespace presettest;

namespace {

// One character at a time, as typed.
void TypeInto(wxTextCtrl* field, const wxString& text) {
    // The field's length limit meets the characters singly, so the first twelve stay and later
    // ones are dropped.
    for (wxUniChar c : text) field->WriteText(wxString(c));
}

// The dialogs work on names and on the fixture's devices, and report tree refreshes through a
// counter. They are locals of the tests, so they are gone before the data and the parent frame.
// While the fixture lives, the answers hook replies to modal dialogs, so none waits for a user.
struct GroupDialogTest : GroupFixture {
    CGroupArray names;
    int treeRefreshes = 0;
    DialogAnswers answers;

    std::unique_ptr<GroupDialog> Open() {
        return std::make_unique<GroupDialog>(top, names, devices, [this] { ++treeRefreshes; });
    }
    static std::vector<int> Selected(GroupDialog& d) {
        wxArrayInt sel;
        d.GetList()->GetSelections(sel);
        return std::vector<int>(sel.begin(), sel.end());
    }
    static void Select(GroupDialog& d, std::initializer_list<int> positions) {
        // The list opens with its first entry selected and SetSelection adds to a selection, so
        // without this group 1 would stay in.
        d.GetList()->DeselectAll();
        for (int p : positions) d.GetList()->SetSelection(p);
    }
};

TEST_F(GroupDialogTest, ListsTheGroupsWithTheirNames) {
    names.SetName(3, "Stage");
    auto d = Open();
    ASSERT_EQ(d->GetList()->GetCount(), 32u);
    EXPECT_EQ(d->GetList()->GetString(0), "Group 1");
    // Positions count from 0 and groups from 1: position 2 shows group 3.
    EXPECT_EQ(d->GetList()->GetString(2), "Group 3: Stage");
    EXPECT_EQ(d->GetList()->GetString(31), "Group 32");
    EXPECT_EQ(Selected(*d), std::vector<int>{0});
    EXPECT_EQ(d->GetName(), "dialog");
    EXPECT_EQ(d->GetId(), GroupDialog::ID_DIALOG);
    names.SetName(12, "Front Fills");
    d->FillList(2);
    SaveShot(d.get(), "group_dialog.png");
}

TEST_F(GroupDialogTest, OpensAndClosesTheSelectedGroupsInListOrder) {
    // Groups 2 and 5 have two devices each, with ids mixed across the groups; device 3 sits in a
    // group that is not selected.
    for (auto [id, group] : {std::pair{1, 5}, {2, 2}, {3, 3}, {4, 2}, {7, 5}}) AddDevice(id, group);
    auto d = Open();
    Select(*d, {1, 4});  // groups 2 and 5
    d->OpenSelectedGroups();
    // The order goes by group first and by device within it: 2 and 4 from group 2, then 1 and 7
    // from group 5. Plain id order would be 1, 2, 4, 7.
    EXPECT_EQ(host.builtFor, (std::vector<int>{2, 4, 1, 7}));
    EXPECT_EQ(d->GetRememberedEntry(), 1);
    d->CloseSelectedGroups();
    for (int id : {1, 2, 4, 7}) EXPECT_FALSE(devices.FindNode(id)->GetFrameOpenFlag()) << id;
    // A later rename of the same selection names group 2.
    answers.answer = [](wxDialog* dlg) {
        auto* n = dynamic_cast<GroupNewName*>(dlg);
        n->GetField()->ChangeValue("Stage");
        n->Commit();
        return int(wxID_OK);
    };
    d->OnRename();
    // With two groups selected, the rename goes to the first one; group 5 keeps its default name.
    EXPECT_EQ(names.GetLabel(2), "Group 2: Stage");
    EXPECT_EQ(names.GetName(5), "Group 5");
}

TEST_F(GroupDialogTest, NothingSelectedDoesNothing) {
    // Group 1 gets a device, so an empty list of built frames shows that nothing was opened and
    // not that there was nothing to open.
    AddDevice(1, 1);
    auto d = Open();
    d->GetList()->DeselectAll();
    d->OpenSelectedGroups();
    d->CloseSelectedGroups();
    d->OnRename();
    EXPECT_TRUE(host.builtFor.empty());
    // No title recorded means that the rename stopped before asking for a name.
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(treeRefreshes, 0);
}

TEST_F(GroupDialogTest, RenameStoresANameAndRefreshesEverything) {
    CDeviceNode* member = AddDevice(1, 4);
    member->CreateControlFrame();
    // Creating the member's frame may log calls of its own; clearing here leaves the refreshes
    // caused by renaming.
    host.log.calls.clear();
    auto d = Open();
    Select(*d, {3});
    // The rows build on each other, as the dialog and the names live through the loop: the refresh
    // count adds up, and a cancelled row repeats the label before it.
    struct { const char* typed; int answer; const char* label; bool changed; int refreshes; } cases[] = {
        {"Drums", wxID_OK, "Group 4: Drums", true, 1},
        {"", wxID_OK, "Group 4: Drums", true, 2},    // empty: unchanged, yet refreshed
        {"  ", wxID_OK, "Group 4:   ", true, 3},     // blanks are a name
        {"Bass", wxID_CANCEL, "Group 4:   ", true, 3},
    };
    for (auto c : cases) {
        answers.answer = [&c](wxDialog* dlg) {
            auto* n = dynamic_cast<GroupNewName*>(dlg);
            EXPECT_EQ(n->GetTitle(), "Group New Name");
            n->GetField()->ChangeValue(c.typed);
            // The hook answers in place of the dialog's own loop, so no OK button runs and the
            // name has to be committed by hand.
            if (c.answer == wxID_OK) n->Commit();
            return c.answer;
        };
        d->OnRename();
        EXPECT_EQ(names.GetLabel(4), c.label) << c.typed;
        EXPECT_EQ(names.changed[4] != 0, c.changed) << c.typed;
        EXPECT_EQ(treeRefreshes, c.refreshes) << c.typed;
        EXPECT_EQ(d->GetList()->GetString(3), c.label) << c.typed;
        // The renamed group must still be selected after the refresh, so that the next pass
        // renames group 4 again.
        EXPECT_EQ(Selected(*d), std::vector<int>{3});
    }
    // Three accepted renames with one open member window give three refreshes; the cancelled one
    // adds none.
    EXPECT_EQ(host.log.CountOf("frame RefreshPanel"), 3);
}

TEST_F(GroupDialogTest, RenameFieldStartsWithAGivenNameAndTakesTwelveCharacters) {
    names.SetName(6, "Delay Tower");
    GroupNewName named(top, names, 6);
    EXPECT_EQ(named.GetField()->GetValue(), "Delay Tower");
    GroupNewName fresh(top, names, 7);
    // A group that still has its default name starts with an empty field instead of the text Group
    // 7.
    EXPECT_EQ(fresh.GetField()->GetValue(), "");
    TypeInto(fresh.GetField(), "ABCDEFGHIJKLM");
    EXPECT_EQ(fresh.GetField()->GetValue(), "ABCDEFGHIJKL");
    SaveShot(&named, "group_new_name.png");
}

TEST_F(GroupDialogTest, RestoreAsksFirst) {
    names.SetName(3, "Stage");
    auto d = Open();
    // The first round declines: the question is asked once, and neither the names nor the tree are
    // touched.
    services.answers = {false};
    d->OnRestoreDefaults();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], "Are you sure? Every group name will be restored to default name.");
    EXPECT_EQ(names.GetLabel(3), "Group 3: Stage");
    EXPECT_EQ(treeRefreshes, 0);
    services.answers = {true};
    d->OnRestoreDefaults();
    EXPECT_EQ(names.GetLabel(3), "Group 3");
    // Restoring also clears the changed flags, so no group counts as renamed any more.
    for (uint8_t f : names.changed) EXPECT_EQ(f, 0);
    EXPECT_EQ(d->GetList()->GetString(2), "Group 3");
    EXPECT_EQ(treeRefreshes, 1);
}

TEST_F(GroupDialogTest, NameEntryTakesTwelveCharactersAndCancelKeepsTheName) {
    InsertNamePanel dlg(top);
    EXPECT_EQ(dlg.GetTitle(), "Insert Name");
    EXPECT_EQ(dlg.GetId(), InsertNamePanel::ID_DIALOG);
    // Ten letters and two blanks make the full twelve characters, and the blanks must survive the
    // way into the field and back.
    dlg.SetEnteredName("Controller  ");
    answers.answer = [](wxDialog* d) {
        auto* p = dynamic_cast<InsertNamePanel*>(d);
        EXPECT_EQ(p->GetField()->GetValue(), "Controller  ");
        // The field is already at its limit, so it is emptied before typing; of the fourteen
        // characters typed, twelve remain.
        p->GetField()->ChangeValue("");
        TypeInto(p->GetField(), "Front of House");
        EXPECT_EQ(p->GetField()->GetValue(), "Front of Hou");
        return int(wxID_CANCEL);
    };
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    // The typed text stayed in the field: cancelling does not carry it into the entered name.
    EXPECT_EQ(dlg.GetEnteredName(), "Controller  ");
    SaveShot(&dlg, "insert_name.png");
}

TEST_F(GroupDialogTest, ControllerQuestionAndRecallNumber) {
    GroupControllerChooser ask(top);
    EXPECT_EQ(ask.GetTitle(), "Group Controller");
    EXPECT_NE(ask.FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(ask.FindWindow(wxID_OK)->GetLabel(), "&Add");
    SaveShot(&ask, "group_controller_chooser.png");

    // The start number is held within 1 to 80: 0 and -3 become 1, and 81 becomes 80.
    struct { int start, shown; } cases[] = {{1, 1}, {5, 5}, {80, 80}, {0, 1}, {81, 80}, {-3, 1}};
    for (auto c : cases) {
        GrpRecallPreset dlg(top, c.start);
        // The dialog is not shown here, so the initialisation that showing would trigger is called
        // directly.
        dlg.InitDialog();
        EXPECT_EQ(dlg.GetNumberField()->GetValue(), c.shown) << c.start;
        EXPECT_EQ(dlg.GetPresetNumber(), c.shown) << c.start;
    }
    GrpRecallPreset dlg(top, 12);
    dlg.GetNumberField()->SetValue(33);
    // The number typed into the field reaches GetPresetNumber through this transfer, which the OK
    // button would normally start.
    ASSERT_TRUE(dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.GetPresetNumber(), 33);
    EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetLabel(), "&Recall");
}

TEST_F(GroupDialogTest, RecallDialogPicture) {
    GrpRecallPreset dlg(top, 5);
    // Shown without a modal loop, so the hook does not answer it and it stays open to be measured.
    dlg.Show();
    Pump();
    // Checked before the picture is saved, because SaveShot hides a dialog when it is done.
    ExpectWhole(&dlg, "recall_preset.png");
    EXPECT_EQ(dlg.GetNumberField()->GetValue(), 5) << "the picture shows the preset it was opened with";
    SaveShot(&dlg, "recall_preset.png");
}

}  // namespace
