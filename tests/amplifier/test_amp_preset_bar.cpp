// SPDX-License-Identifier: MIT
// The amplifiers' preset bar in their edit dialog, on units of types 70 and 71 built from their
// templates, with the recording send path: where the bar sits and what it shows, the kind choice,
// the recall and store dialogs by the amplifier rules, and pictures of both dialogs.
#include <gtest/gtest.h>
#include <cstring>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "presets/preset_panel.h"
#include "tests/amplifier/amp_edit_family.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxbutton.h"

namespace {

// Drives the preset bar and its recall and store dialogs on prepared amplifier units, and checks
// the bar's texts, the unit's data and the recorded writes together. Prepare gives each unit the
// same eight locations, so the expected lines follow from one table. A test opens the edit dialog
// through OpenBar, which clears what the opening itself recorded, then acts on the bar or a
// dialog. Answers to questions must be queued before the action that asks them.
struct AmpBarFamily : AmplifierEdit {
    // Four factory locations of kinds 10 to 13, then four user locations; "SHOW" (6) current.
    static void Prepare(CKabdspDeviceData& data) {
        // Runs first for the common state, including kind 3; the lines below add the presets.
        AmplifierEdit::Prepare(data);
        data.presets.factoryCount = 4;
        data.presets.userCount = 4;
        // Each name is padded with blanks to 12 characters, as SetNameBytes is given a pointer
        // without a length.
        const char* names[] = {"FACTORY     ", "DEFAULT     ", "FACT OPEN   ", "LIBRARY     ",
                               "STAGE       ", "SHOW        ", "LOCKED      ", "BAND        "};
        const int kinds[] = {10, 11, 12, 13, 3, 3, 9, 3};
        for (int n = 0; n < 8; ++n) {
            CSinglePrst* e = data.presets.Entry(n);
            e->SetNameBytes(reinterpret_cast<const uint8_t*>(names[n]));
            e->protection = 2;
            e->type = kinds[n];
        }
        // Locations count from 0 here and from 1 in the bar: 5 is "SHOW" in the table and shows as
        // " 6-".
        data.config.SetValue(CKabdspconfig::kPresetLocation, 5);
        data.SetPresetName("SHOW");
        data.SetPresetState(0);
    }
};

class AmpBarTest : public editfix::EditDialogTest<AmpBarFamily> {
protected:
    // Notices of a changed preset since the bar was opened.
    int changed = 0;

    // The dialog open on `node`; the bar's changes counted as they reach the dialog.
    KabPresetPanel* OpenBar(CDeviceNode* node) {
        if (!Open(node)) return nullptr;
        dialog->Bind(EVT_KAB_PRESET_CHANGED, [this](wxCommandEvent& e) {
            ++changed;
            // Lets the dialog's own handling of the event go on after the count.
            e.Skip();
        });
        // Cleared after opening, so a test sees just the writes and changes it causes itself.
        writes().clear();
        changed = 0;
        return dynamic_cast<KabPresetPanel*>(dialog->GetPresetBar());
    }
    // A unit the user made offline, from the template of `type`.
    CDeviceNode* VirtualUnit(int type) {
        // The list owns the node; the pointer returned stays good when the list grows, since the
        // node itself does not move.
        nodes.push_back(std::make_unique<CDeviceNode>(&host, true, type, 7));
        CDeviceNode* node = nodes.back().get();
        CKabdspDeviceData& data = Data(node);
        data.SetAccessLevel(3);
        AmpBarFamily::Prepare(data);
        // Has to follow Prepare, which sets the unit to not virtual.
        data.isVirtual = 1;
        return node;
    }
    // Calls the handler directly in place of a click. The result is null when no dialog was
    // opened, so callers check it.
    static RecallPresetDialog* OpenRecall(PresetPanel* bar) {
        wxCommandEvent e;
        bar->OnRecall(e);
        return bar->OpenRecallDialog();
    }
    static StorePresetDialog* OpenStore(PresetPanel* bar) {
        wxCommandEvent e;
        bar->OnStore(e);
        return bar->OpenStoreDialog();
    }
    // A row of the recall list need not equal its location, so the row is looked up.
    // ChooseLocation needs no such step, as the store list is indexed by location.
    static void Choose(wxListBox* list, const std::vector<presetcore::Row>& rows, int location) {
        list->SetSelection(presetcore::RowOfLocation(rows, location));
    }
    static void ChooseLocation(StorePresetDialog* dlg, int location) { dlg->List()->SetSelection(location); }
};

TEST_F(AmpBarTest, BarUnderTheNotebookShowsTheUnitWithRightsByAccessAndIsOffInBootMode) {
    for (int type : {70, 71}) {
        SCOPED_TRACE(type);
        KabPresetPanel* bar = OpenBar(Unit(type));
        ASSERT_NE(bar, nullptr);
        const wxRect book = dialog->GetNotebook()->GetRect();
        EXPECT_EQ(bar->GetParent(), dialog->GetNotebook()->GetParent());
        EXPECT_GE(bar->GetPosition().y, book.GetBottom());
        EXPECT_GE(bar->GetSize().x, book.width);
        EXPECT_EQ(bar->ConnectionLine()->GetLabel(), "Connection Status: ONLINE");
        EXPECT_EQ(bar->LinkLine()->GetLabel(), "Link Not Active,  Not Assigned Group");
        // Location 5 shows as 6, kind 3 as "U", and the blank after it is where a star marks
        // modified data.
        EXPECT_EQ(bar->PresetLine()->GetLabel(), " 6-U -SHOW");
        EXPECT_FALSE(bar->KindChoice()->IsShown());
        EXPECT_TRUE(bar->StoreButton()->IsButtonEnabled());
        EXPECT_TRUE(bar->RecallButton()->IsButtonEnabled());
        // The node's report of modified data and a refresh of everything reach the bar.
        Data(nodes.back().get()).SetPresetState(1);
        dialog->RefreshPresetPanel();
        EXPECT_EQ(bar->PresetLine()->GetLabel(), " 6-U*-SHOW");
        // Only the location moves. The line then reads 8 but still "SHOW", not "BAND": the name
        // comes from the unit's preset name, not from the list entry.
        Data(nodes.back().get()).config.SetValue(CKabdspconfig::kPresetLocation, 7);
        dialog->UpdateParameter(256, 256, 256, 256);
        EXPECT_EQ(bar->PresetLine()->GetLabel(), " 8-U*-SHOW");
    }
    // Access level 1 without the advanced mode: recall only.
    CDeviceNode* reader = Unit(70, 8);
    Data(reader).SetAccessLevel(1);
    KabPresetPanel* bar = OpenBar(reader);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->RecallButton()->IsButtonEnabled());
    EXPECT_FALSE(bar->StoreButton()->IsButtonEnabled());

    // The dialog still opens in boot mode, but the whole bar is off, not just single buttons.
    ASSERT_NE(OpenBar(Unit(71, 9, true)), nullptr);
    EXPECT_FALSE(dialog->GetPresetBar()->IsEnabled());
}

TEST_F(AmpBarTest, KindItemsOnlyAtLevel3AndFOWritesKind12) {
    // Level 2 is the last one without the kind choice; level 3 below shows it.
    Options(true, 2);
    ASSERT_NE(OpenBar(Unit(70)), nullptr);
    EXPECT_FALSE(dynamic_cast<KabPresetPanel*>(dialog->GetPresetBar())->KindChoice()->IsShown());

    Options(true, 3);
    CDeviceNode* node = Unit(71);
    KabPresetPanel* bar = OpenBar(node);
    ASSERT_NE(bar, nullptr);
    zwxComboBox* kind = bar->KindChoice();
    ASSERT_TRUE(kind->IsShown());
    EXPECT_EQ(kind->GetValue(), "U ");
    struct Case {
        int kind;
        const char* shown;  // "": no selection
    } cases[] = {{9, "P "}, {10, "F "}, {11, "D "}, {12, "FO"}, {13, ""}, {3, "U "}, {13, ""}};
    // Kind 13 comes twice, after "FO" and after "U ", so an earlier selection must be cleared both
    // times rather than merely left unset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Data(node).SetPresetType(c.kind);
        dialog->UpdateParameter(256, 256, 256, 256);
        if (*c.shown) { EXPECT_EQ(kind->GetValue(), c.shown); }
        else EXPECT_EQ(kind->GetSelection(), wxNOT_FOUND);
    }
    // Following the unit's kind must not look like a choice by the user, so nothing was sent.
    EXPECT_TRUE(writes().empty());

    // SetSelection raises no event in wxWidgets, so the pick is sent by hand below.
    kind->SetSelection(0);  // "FO"
    wxCommandEvent pick(wxEVT_COMBOBOX, PresetPanel::ID_KIND);
    pick.SetEventObject(kind);
    kind->GetEventHandler()->ProcessEvent(pick);
    const CBaseData& p = Data(node).presetType;
    EXPECT_EQ(p.vscp.page, 2);
    EXPECT_EQ(p.vscp.reg, 13);
    // Node 6, page 2, register 13, value 12: "FO" stands for kind 12.
    EXPECT_EQ(writes(), std::vector<std::string>{nodefakes::Fmt("WriteParameter 6 2 13 12 %d 1", int(p.vscp.size))});
    EXPECT_EQ(Data(node).GetPresetType(), 12);
    // The new kind turns the letter to "F" and sets the star, while location and name stay.
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 6-F*-SHOW");
    EXPECT_EQ(kind->GetValue(), "FO");
    EXPECT_EQ(changed, 1);
}

TEST_F(AmpBarTest, VirtualAmplifierListsTheFactoryKindsAndAConfirmedRecallChangesNothing) {
    host.options.lockLevel = 3;
    CDeviceNode* node = VirtualUnit(70);
    KabPresetPanel* bar = OpenBar(node);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ConnectionLine()->GetLabel(), "Virtual device");
    EXPECT_FALSE(bar->RecallButton()->IsButtonEnabled());
    EXPECT_FALSE(bar->StoreButton()->IsButtonEnabled());

    // Built directly, because the bar's Recall button is off for a virtual unit.
    auto* dlg = new KabRecallPresetDialog(bar, wxID_ANY);
    // Of the eight locations those of kinds 10, 11 and 12 are listed; the fourth factory location,
    // of kind 13, and the user locations are left out.
    ASSERT_EQ(dlg->List()->GetCount(), 3u);
    EXPECT_EQ(dlg->List()->GetString(0), "Preset  1-F-FACTORY");
    EXPECT_EQ(dlg->List()->GetString(1), "Preset  2-D-DEFAULT");
    EXPECT_EQ(dlg->List()->GetString(2), "Preset  3-F-FACT OPEN");
    dlg->List()->SetSelection(1);
    // The question is answered with yes, so what stays unchanged below is not due to a refusal.
    services.answers = {true};
    dlg->RecallSelected(false);
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(Data(node).config.Value(CKabdspconfig::kPresetLocation), 5);
    EXPECT_EQ(Data(node).GetPresetType(), 3);
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 6-U -SHOW");
    dlg->Destroy();
}

// A recalled location of kind 13 is current with the letter "U"; the kind choice has no item
// for it and shows none.
TEST_F(AmpBarTest, RecallOfAKind13LocationShowsUAndNoKindItem) {
    Options(true, 3);
    host.options.lockLevel = 3;
    CDeviceNode* node = Unit(71);
    KabPresetPanel* bar = OpenBar(node);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->KindChoice()->GetValue(), "U ");
    RecallPresetDialog* dlg = OpenRecall(bar);
    ASSERT_NE(dlg, nullptr);
    // A connected unit lists all eight locations, where the virtual one lists three.
    ASSERT_EQ(dlg->List()->GetCount(), 8u);
    EXPECT_EQ(dlg->List()->GetSelection(), 5);
    EXPECT_EQ(dlg->List()->GetString(3), "Preset  4-U-LIBRARY");
    Choose(dlg->List(), dlg->Rows(), 3);
    services.answers = {true};
    dlg->RecallSelected(true);
    ASSERT_EQ(writes().size(), 1u);
    // Node 6 and location 3, which the list shows as 4. The size is taken from the data instead of
    // being written out.
    EXPECT_EQ(writes()[0], nodefakes::Fmt("RecallPreset 6 3 %d 1", Data(node).GetPresetDataSize()));
    EXPECT_EQ(Data(node).config.Value(CKabdspconfig::kPresetLocation), 3);
    // The unit was of kind 3 before; 13 is the kind of the recalled location.
    EXPECT_EQ(Data(node).GetPresetType(), 13);
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 4-U -LIBRARY");
    EXPECT_EQ(bar->KindChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(changed, 1);
    // A successful recall closes the dialog and lets the button come up again.
    EXPECT_EQ(bar->OpenRecallDialog(), nullptr);
    EXPECT_FALSE(bar->RecallButton()->GetValue());
}

TEST_F(AmpBarTest, StoreIntoAFactoryKindIsRefusedWithTheWarningAndNothingSent) {
    CDeviceNode* node = Unit(70);
    KabPresetPanel* bar = OpenBar(node);
    ASSERT_NE(bar, nullptr);
    dialog->Show();   // the Store dialog opens over a shown window, as in the program
    StorePresetDialog* dlg = OpenStore(bar);
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->Warning()->IsShown());
    // All four factory locations go through the same open dialog, as a refusal does not close it.
    for (int location : {0, 1, 2, 3}) {
        SCOPED_TRACE(location);
        // Emptied each round, so the size check below counts this round's question alone.
        services.threeWay.clear();
        ChooseLocation(dlg, location);
        dlg->NameField()->SetValue("ABC");
        services.answers = {true};
        // Locations 0 and 2 are answered no, 1 and 3 yes; the outcome must be the same for both.
        services.threeWayAnswers = {location % 2 ? IServices::AnswerYes : IServices::AnswerNo};
        dlg->StoreSelected();
        EXPECT_TRUE(dlg->Warning()->IsShown());
        EXPECT_TRUE(services.messages.empty());
        ASSERT_EQ(services.threeWay.size(), 1u);
        EXPECT_EQ(services.threeWay[0].caption, "Store Warning");
        EXPECT_EQ(services.threeWay[0].text,
                  "Unexpected error storing the current preset, \n check the connected device status!");
        EXPECT_EQ(services.threeWay[0].icon, IServices::IconInfo);
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(bar->OpenStoreDialog(), dlg);
    }
    // Chosen by the user, another refused location keeps the warning; a user location ends it.
    for (const auto& [location, shown] : {std::pair{1, true}, std::pair{4, false}}) {
        ChooseLocation(dlg, location);
        // The warning follows the list's event, which SetSelection does not raise, so the event is
        // made here.
        wxCommandEvent chosen(wxEVT_LISTBOX, dlg->List()->GetId());
        chosen.SetEventObject(dlg->List());
        chosen.SetInt(location);
        dlg->List()->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dlg->Warning()->IsShown(), shown) << location;
    }
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(Data(node).config.Value(CKabdspconfig::kPresetLocation), 5);
    // The refused stores also left the list entry alone: location 0 keeps kind 10.
    EXPECT_EQ(Data(node).presets.Entry(0)->type, 10);
    EXPECT_EQ(changed, 0);
}

TEST_F(AmpBarTest, StoreIntoAUserLocationTakesTheKindByTheStoreRules) {
    // The unit's kind before the store and the kind it has after: 10 becomes 9, 11 and 12 become
    // 3, while 3 and 9 stay.
    struct Case {
        int kind, stored;
    } cases[] = {{10, 9}, {11, 3}, {12, 3}, {3, 3}, {9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new unit for each case starts again at location 5 with the name "SHOW", whatever the
        // case before stored.
        CDeviceNode* node = Unit(71);
        Data(node).SetPresetType(c.kind);
        KabPresetPanel* bar = OpenBar(node);
        ASSERT_NE(bar, nullptr);
        StorePresetDialog* dlg = OpenStore(bar);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->List()->GetCount(), 8u);
        EXPECT_EQ(dlg->List()->GetSelection(), 5);
        EXPECT_EQ(dlg->NameField()->GetValue(), "SHOW");
        // Location 6 was prepared with kind 9, so the case 3 to 3 shows that the stored kind comes
        // from the unit and not from the entry overwritten.
        ChooseLocation(dlg, 6);
        dlg->NameField()->SetValue("ABC");
        services.answers = {true};
        dlg->StoreSelected();
        // The three letters are filled up with nine blanks to the 12 characters of a name.
        EXPECT_EQ(writes(), std::vector<std::string>{"StorePreset 6 6 'ABC         ' 1"});
        EXPECT_EQ(Data(node).GetPresetType(), c.stored);
        EXPECT_EQ(Data(node).presets.Entry(6)->type, c.stored);
        // Compares exactly 12 bytes, without relying on an ending zero.
        EXPECT_EQ(std::memcmp(Data(node).presets.Entry(6)->name, "ABC         ", 12), 0);
        EXPECT_EQ(Data(node).config.Value(CKabdspconfig::kPresetLocation), 6);
        // Just the number is compared, as the letter after it depends on the stored kind.
        EXPECT_EQ(bar->PresetLine()->GetLabel().Left(3), " 7-");
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(bar->OpenStoreDialog(), nullptr);
        // Lets pending events of the closed dialog run before the next case opens another.
        Pump();
    }
}

// Each dialog as it opens over the amplifier's edit dialog, the first window shown since.
class AmpBarPicture : public AmpBarTest {
protected:
    PresetPanel* ShownBar() {
        host.options.lockLevel = 3;
        KabPresetPanel* bar = OpenBar(Unit(71));
        if (!bar) return nullptr;
        dialog->Move(0, 0);
        dialog->Show();
        // The picture is taken from the screen, so other windows must not lie over the dialog.
        HideOtherTopWindows(dialog);
        return bar;
    }
    static void Save(wxDialog* d, const char* name) {
        // Waits for the painting, since a grab before it would show unfinished content. A failure
        // here leaves Save alone; the calling test goes on and still dismisses its dialog.
        ASSERT_TRUE(PumpUntilPainted({d}));
        EXPECT_TRUE(SaveTestPicture(GrabScreen(wxRect(d->GetScreenPosition(), d->GetSize())), name));
    }
};

TEST_F(AmpBarPicture, RecallDialog) {
    PresetPanel* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    RecallPresetDialog* recall = OpenRecall(bar);
    ASSERT_NE(recall, nullptr);
    Save(recall, "kab_recall_preset_dialog.png");
    // Closed by the test, as nothing was chosen; Pump then handles what the closing left pending.
    recall->Dismiss();
    Pump();
}

// The store list takes the dialog's height beyond the other rows.
TEST_F(AmpBarPicture, StoreDialog) {
    PresetPanel* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    StorePresetDialog* store = OpenStore(bar);
    ASSERT_NE(store, nullptr);
    // Lower bounds rather than exact sizes, as fonts and themes change the layout.
    EXPECT_GE(store->GetSize().x, 320);
    EXPECT_GE(store->GetSize().y, 300);
    Save(store, "kab_store_preset_dialog.png");
    const wxRect list = store->List()->GetRect();
    EXPECT_GT(list.height, 70);
    EXPECT_GT(list.GetBottom(), store->GetClientSize().y / 2);
    store->Dismiss();
    Pump();
}

}  // namespace
