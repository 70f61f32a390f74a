// SPDX-License-Identifier: MIT
// What a screen reader reads of the native controls of the program's dialogs: every input on
// every page has a name and the role it acts as, given where the dialog makes it, and the name is
// the caption the user reads beside it (a few of each dialog checked).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_frame.h"
#include "app/access_dialogs.h"
#include "app/core/device_commands.h"
#include "app/device_dialogs.h"
#include "app/preset_dialogs.h"
#include "app/print_dialog.h"
#include "app/print_options.h"
#include "app/settings_dialog.h"
#include "loudspeaker/ctrl_frame.h"
#include "loudspeaker/properties_dialog.h"
#include "model/families/vorndata.h"
#include "model/node/grouparray.h"
#include "panels/fwr_update_dialog.h"
#include "presets/ganging_panel.h"
#include "presets/group_dialogs.h"
#include "presets/library_dialogs.h"
#include "presets/preset_converter_dialog.h"
#include "presets/preset_panel.h"
#include "processor/ctrl_frame.h"
#include "processor/properties_dialog.h"
#include "tests/app/family_fixture.h"
#include "tests/support/access_object.h"

namespace {

using Named = std::vector<std::pair<wxWindow*, std::string>>;

// One row of the test's table. The loop calls open when the row's turn comes, shows the dialog,
// collects its inputs from all pages and checks each for a name and a role; only then does it call
// captions, which looks up controls in that living dialog and pairs them with exact texts. An
// empty list from captions is fine: the general checks still apply. The loop also destroys the
// dialog, so open only has to return it.
struct DialogCase {
    const char* what;
    std::function<wxDialog*()> open;
    // A few of its controls and the caption each is read by.
    std::function<Named(wxDialog*)> captions;
};

class DialogNamesTest : public kframe::FamilyWindowTest {
protected:
    CGroupArray groups;
    PrintOptions printOptions;
    // Made only when a preset dialog is first asked for, then shared by the store and recall rows.
    wxFrame* holder = nullptr;

    void RegisterWindows() override {
        RegisterProcessorNodeRows();
        RegisterAmplifierNodeRows();
        RegisterProcessorWindows();
        RegisterAmplifierWindows();
        RegisterLoudspeakerWindows();
    }
    // The holder's preset bar works on a node and its data, so it goes before the base class takes
    // its things down. Destroy on a frame only schedules the deletion; the pump lets it happen.
    void TearDown() override {
        if (holder) holder->Destroy();
        kframe::Pump();
        kframe::FamilyWindowTest::TearDown();
    }
    // Connected, unlocked, every function open to the user.
    CDeviceNode* Unit(int id, int type) {
        // Each call adds another device to the same frame, which is why the table's rows use
        // different ids.
        CDeviceNode* node = frame->AddDeviceNode(id, true, false, false, type);
        node->GetData()->SetAccessLevel(3);
        node->GetData()->SetLocked(false);
        return node;
    }
    wxDialog* Properties(int id, int type) {
        CDeviceNode* node = Unit(id, type);
        // The dialog kind is worked out from the device type, so one helper serves the amplifier,
        // processor and loudspeaker rows alike.
        return BuildPropertiesDialog(zcmd::DialogKindOf(zcmd::DeviceDialog::Properties, type), frame, *node);
    }
    // A loudspeaker's preset bar, whose Store and Recall open their dialogs.
    PresetPanel* PresetBar() {
        // The rows call this several times in a row and must get the same bar each time: a second
        // bar would know nothing of the dialog the first one opened.
        if (!holder) {
            CDeviceNode* node = Unit(30, 3);
            holder = new wxFrame(frame, wxID_ANY, "presets", wxPoint(0, 0), wxSize(600, 200));
            new VornPresetPanel(holder, wxID_ANY, *node, *node->GetData());
            holder->Show();
        }
        // The bar is the first window put into the holder, so it is the front child.
        return dynamic_cast<PresetPanel*>(holder->GetChildren().front());
    }
};

wxWindow* Find(wxDialog* d, int id) {
    wxWindow* w = d->FindWindow(id);
    // A missing control is reported here with its id, but the function still returns null, because
    // a check that ends the test cannot be used in a function with a return value.
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Every input shown on any page of `dialog`, once each.
std::vector<wxWindow*> InputsOnEveryPage(wxDialog* dialog) {
    // The dialog itself is the first entry, so that inputs are also found in dialogs without a
    // book.
    std::vector<wxWindow*> books{dialog};
    std::function<void(wxWindow*)> findBooks = [&](wxWindow* w) {
        for (wxWindow* child : w->GetChildren()) {
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
                for (size_t p = 0; p < book->GetPageCount(); ++p) books.push_back(book->GetPage(p));
            // The search goes on inside a book as well, since its pages are its children and can
            // hold further books.
            findBooks(child);
        }
    };
    findBooks(dialog);
    std::vector<wxWindow*> inputs;
    std::set<wxWindow*> seen;
    for (wxWindow* page : books) {
        // A page's inputs count as shown only while it is the selected one, so each page is
        // brought to the front through the book that owns it.
        if (page != dialog)
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) book->SetSelection(size_t(book->FindPage(page)));
        // The page change has to be worked through before the inputs are gathered.
        kframe::Pump();
        std::vector<wxWindow*> found;
        // The search covers the whole dialog each time, so controls beside the book turn up again
        // for every page.
        AccessInputs(dialog, found);
        for (wxWindow* w : found)
            if (seen.insert(w).second) inputs.push_back(w);
    }
    return inputs;
}

std::string NameOf(wxWindow* w) {
    const gchar* name = atk_object_get_name(AccessibleOf(w));
    // The name can be a null pointer, from which no std::string may be built. An unset name and an
    // empty one both become "", which the test counts as unnamed.
    return name ? name : "";
}

// Native controls with no label of their own are named where their dialog makes them: by the
// caption beside them, a box's title where that is all they have, the window's title in a dialog
// with nothing else to read.
TEST_F(DialogNamesTest, EveryInputOfEveryDialogReadsTheCaptionShownWithIt) {
    // The lambdas hold references to the fixture and do nothing until the loop runs them, so the
    // dialogs are not all open at once.
    const DialogCase cases[] = {
        {"settings", [&] { return static_cast<wxDialog*>(new SettingsDialog(*frame)); },
         [](wxDialog* d) {
             // A picker is a window around an inner control, and it is the inner one that carries
             // the name. That is why the colour row asks for GetPickerCtrl, and the folder and
             // file rows further down for GetTextCtrl.
             return Named{{Find(d, SettingsDialog::ID_GRAPH_INPUT), "Input EQs."},
                          {Find(d, SettingsDialog::ID_SHAPE), "EQ Filter \"Shape\" parameter"},
                          {Find(d, SettingsDialog::ID_ELEMENTS), "Colour settings"},
                          {dynamic_cast<wxPickerBase*>(Find(d, SettingsDialog::ID_BACKGROUND))->GetPickerCtrl(),
                           "Background Color"}};
         }},
        {"KAB 7710 properties", [&] { return Properties(5, 70); },
         [](wxDialog* d) {
             // The control ids come from the table for this frame kind. Index 0 is the pair of
             // channels 1-2 and index 1, used for the next model, is 3-4.
             const kabcore::DialogIds& ids = kabcore::TraitsOf(FrameKind::Kab7710)->dialog;
             return Named{{Find(d, ids.mode[0]), "Channel 1-2 Mode"}, {Find(d, ids.inGang[0]), "Channel 1-2 Input Ganging"},
                          {Find(d, ids.name), "Device Name"},
                          {Find(d, ids.group), "Device Group"}};
         }},
        {"KAB 7730 properties", [&] { return Properties(6, 71); },
         [](wxDialog* d) {
             const kabcore::DialogIds& ids = kabcore::TraitsOf(FrameKind::Kab7730)->dialog;
             return Named{{Find(d, ids.mode[1]), "Channel 3-4 Mode"}, {Find(d, ids.outGang[1]), "Channel 3-4 Output Ganging"}};
         }},
        {"TQ510 properties", [&] { return Properties(7, 64); },
         [](wxDialog* d) {
             auto* p = dynamic_cast<TqPropertiesDialog*>(d);
             // The selector index counts from zero: 3 is Out 4, and 5 in the next row is Out 6.
             return Named{{p->OutputSelector(3), "Out 4 routed from"}, {p->NameField(), "Device Name"}};
         }},
        {"TQ530 properties", [&] { return Properties(8, 65); },
         [](wxDialog* d) {
             auto* p = dynamic_cast<TqPropertiesDialog*>(d);
             wxWindow* firstBox = nullptr;
             // The boxes have no accessor here, so the first check box among the panel's children
             // is taken; it must be the one for InA with InA. A box created ahead of it would
             // break the caption check below.
             for (wxWindow* w : p->GangingPanel(false)->GetChildren())
                 if (!firstBox && dynamic_cast<wxCheckBox*>(w)) firstBox = w;
             return Named{{p->InputSourceSelector(), "Routing for Input Channels"},
                          {p->OutputSelector(5), "Out 6 routed from"},
                          {firstBox, "Channel InA ganged with InA"},
                          {p->GroupSelector(), "Device Group"}};
         }},
        {"VORN properties", [&] { return Properties(9, 1); },
         [](wxDialog* d) {
             return Named{{Find(d, VornModifyDevicePropertiesDialog::ID_NAME), "Device Name"},
                          {Find(d, VornModifyDevicePropertiesDialog::ID_GROUP), "Device Group"}};
         }},
        {"MERIX properties", [&] { return Properties(10, 32); }, [](wxDialog*) { return Named{}; }},
        {"print", [&] { return static_cast<wxDialog*>(new DevicePrintDialog(frame, 0, frame->Devices(), printOptions)); },
         [](wxDialog* d) {
             return Named{{Find(d, DevicePrintDialog::ID_DEVICES), "Select Device(s)"}, {Find(d, DevicePrintDialog::ID_DATA), "Data Print"}};
         }},
        {"group list", [&] { return static_cast<wxDialog*>(new GroupDialog(frame, groups, frame->Devices(), [] {})); },
         [](wxDialog*) { return Named{}; }},
        {"group name", [&] { return static_cast<wxDialog*>(new GroupNewName(frame, groups, 1)); },
         [](wxDialog* d) { return Named{{Find(d, GroupNewName::ID_NAME), "Group New Name"}}; }},
        {"insert name", [&] { return static_cast<wxDialog*>(new InsertNamePanel(frame)); },
         [](wxDialog*) { return Named{}; }},
        {"group preset", [&] { return static_cast<wxDialog*>(new GrpRecallPreset(frame)); },
         [](wxDialog* d) {
             return Named{{dynamic_cast<GrpRecallPreset*>(d)->GetNumberField(), "Select the preset to recall"}};
         }},
        {"new password", [&] { return static_cast<wxDialog*>(new NewUserPassword(frame, options, false)); },
         [](wxDialog*) { return Named{}; }},
        {"change password", [&] { return static_cast<wxDialog*>(new ChangeUserPassword(frame, options, false)); },
         [](wxDialog* d) {
             return Named{{Find(d, ChangeUserPassword::ID_NEW), "New User Password"}};
         }},
        {"device type", [&] { return static_cast<wxDialog*>(new DeviceTypeSet2(frame, wxID_ANY, "Device Type")); },
         [](wxDialog*) { return Named{}; }},
        {"preset name", [&] { return static_cast<wxDialog*>(new PresetNewName(frame)); },
         [](wxDialog*) { return Named{}; }},
        {"store preset",
         [&] {
             // The dialog is opened as a press on the bar's button would do it and then fetched
             // from the bar. This works only because OnStore returns while the dialog is still
             // open.
             wxCommandEvent press;
             PresetBar()->OnStore(press);
             return static_cast<wxDialog*>(PresetBar()->OpenStoreDialog());
         },
         [](wxDialog* d) {
             return Named{{dynamic_cast<StorePresetDialog*>(d)->NameField(), "New Preset Name (max. 12 char.)"}};
         }},
        {"recall preset",
         [&] {
             wxCommandEvent press;
             // As with Store, the handler must return with the dialog open for the next call to
             // find it.
             PresetBar()->OnRecall(press);
             return static_cast<wxDialog*>(PresetBar()->OpenRecallDialog());
         },
         [](wxDialog*) { return Named{}; }},
        {"preset tool", [&] { return static_cast<wxDialog*>(new AdvancedPresetTool(frame)); },
         [](wxDialog* d) {
             return Named{{dynamic_cast<wxPickerBase*>(Find(d, AdvancedPresetTool::ID_FOLDER))->GetTextCtrl(),
                           "Select the folder where the preset files are stored"}};
         }},
        {"preset converter",
         [&] {
             auto* converter = new TqPresetConverter;
             // This dialog is made in two steps: until Create has run, there is no window to show
             // or search.
             converter->Create(frame);
             return static_cast<wxDialog*>(converter);
         },
         [](wxDialog* d) {
             auto* c = dynamic_cast<PresetConverterDialog*>(d);
             return Named{{c->Source()->GetTextCtrl(), "Select the input file that contain the list of presets"},
                          {c->Destination()->GetTextCtrl(),
                           "Insert the name of the file where the preset will be translated into."}};
         }},
        {"firmware", [&] { return static_cast<wxDialog*>(new VornFwrUpdateDialog(frame, *Unit(31, 1))); },
         [](wxDialog*) { return Named{}; }},
    };
    for (const DialogCase& c : cases) {
        // Adds the row's name to each failure message below, since the same checks run for all the
        // dialogs.
        SCOPED_TRACE(c.what);
        wxDialog* dialog = c.open();
        // A failed ASSERT leaves the whole test, so the remaining dialogs are not checked; the
        // EXPECT lines report and carry on.
        ASSERT_NE(dialog, nullptr);
        dialog->Move(0, 0);
        // The inputs are gathered by what is shown, so the dialog must be on screen first.
        dialog->Show();
        const std::vector<wxWindow*> inputs = InputsOnEveryPage(dialog);
        // With no inputs found, the loop below would check nothing and pass; this makes that a
        // failure.
        EXPECT_FALSE(inputs.empty());
        for (wxWindow* w : inputs) {
            AtkObject* object = AccessibleOf(w);
            // The name and role are read through this object next, so going on with a null one
            // makes no sense.
            ASSERT_NE(object, nullptr) << AccessDescribe(w);
            EXPECT_NE(NameOf(w), "") << AccessDescribe(w) << " has no name";
            EXPECT_EQ(atk_object_get_role(object), AccessRoleOf(w)) << AccessDescribe(w);
        }
        for (const auto& [control, caption] : c.captions(dialog)) {
            ASSERT_NE(control, nullptr) << caption;
            // The text must match exactly, punctuation included, as in "Input EQs." with its full
            // stop.
            EXPECT_EQ(NameOf(control), caption) << AccessDescribe(control);
        }
        dialog->Destroy();
        // A dialog is deleted only once events are processed, so the pump clears it away before
        // the next one opens on the same frame.
        kframe::Pump();
    }
}

}  // namespace
