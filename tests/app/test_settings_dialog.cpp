// SPDX-License-Identifier: MIT
// The settings dialog on a main frame with recording stand-ins: every control writes its setting
// at once and Cancel keeps it; colours, the desktop picture and the graph page; the lock, level,
// password and advanced-mode flows of the "Secure Lock" page with their password dialogs and
// what reaches the devices; the preset protection and name dialogs; pictures of all of them.
#include <algorithm>
#include <memory>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/aui/auibar.h>
#include "app/access_dialogs.h"
#include "app/preset_dialogs.h"
#include "app/settings_dialog.h"
#include "frame_fixture.h"
#include "maps/nodefactory_rows.h"
#include "tests/model/files/scratchdir.h"
#include "tests/model/node/nodefakes.h"

using namespace kframe;

namespace {

// What a password field shows in place of the stored password. The dialogs that ask for an
// existing password open with it and return to it after a refusal; the one for a new password
// opens empty.
const wxString kPlaceholder = zaccess::PasswordPlaceholder();

// A missing id and a control of another class both give null and a failure that names the id. The
// failure does not stop the test, so a caller goes on with the null pointer.
template <typename T>
T* Find(wxWindow* in, int id) {
    T* w = wxDynamicCast(in->FindWindow(id), T);
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// A window just shown, given the time the display needs to map and paint it.
void Settle(wxWindow* w) {
    // Each round marks the window for repainting, paints it, handles waiting events and sleeps, so
    // a picture is taken after 400 ms at the earliest.
    for (int i = 0; i < 20; ++i) {
        w->Refresh();
        w->Update();
        Pump();
        wxMilliSleep(20);
    }
}

// Key by key, as the user types: a field refuses what goes beyond its limit.
void TypeInto(wxTextCtrl* field, const wxString& text) {
    // WriteText inserts at the caret and leaves what the field already holds, so a test that wants
    // the typed text alone empties the field first.
    field->SetFocus();
    for (wxUniChar c : text) field->WriteText(wxString(c));
}

// The dialog a password dialog's answer should fill: the entries typed in turn, each ending with
// Enter in its field; a null entry presses Cancel.
struct Typed {
    const char* entry;
    const char* newEntry = nullptr;   // "Change Password": the new one
};

// Drives the dialog without a user. The helpers below set a control and send its event to the
// dialog, whose handlers write into the fixture's settings and options. Dialogs opened on the way
// are answered by modal.answer, and messages, questions and device calls end up in services and
// nodeComm for the checks. ProcessEvent returns after the handler and the dialogs it ran, so a
// test can check the results on the next line.
class SettingsTest : public FrameTest {
protected:
    nodefakes::FakeComm nodeComm;
    ModalDriver modal;
    // Destroyed by Open when it makes another, and by TearDown. When a menu command runs the
    // dialog, the command destroys it, and this must be null again before the answer returns.
    SettingsDialog* dialog = nullptr;
    // The three lists can differ in length. A title is kept for each dialog answered, a shown
    // value for one with a known field, and an after value only if something was typed: after a
    // cancelled dialog titles has grown and fieldsAfter has not.
    std::vector<wxString> titles;       // of the password dialogs, in order
    std::vector<wxString> fieldsShown;  // what their field showed when they opened
    std::vector<wxString> fieldsAfter;  // what it showed when they ended

    void SetUp() override {
        FrameTest::SetUp();
        RegisterLoudspeakerNodeRows();
        comm.nodeComm = &nodeComm;
        options = COptions::BuiltInDefaults();
    }
    // The dialog was built on the frame, so it goes before the base class takes the frame down.
    void TearDown() override {
        if (dialog) dialog->Destroy();
        dialog = nullptr;
        FrameTest::TearDown();
    }

    // The frame is built here unless the test has done so, and an earlier dialog is replaced. A
    // dialog takes up settings and options as it is made, so a test sets them before calling this.
    SettingsDialog* Open(int page = SettingsDialog::kGeneralPage) {
        if (!frame) Build();
        if (dialog) dialog->Destroy();
        dialog = new SettingsDialog(*frame, page);
        return dialog;
    }

    // A command event from the control `id` carrying `value`, as the control sends it.
    void Fire(wxEventType type, int id, int value = 0) {
        // Changing a wx control from code sends no checkbox, list or picker event, so the helpers
        // below set the control first and then send one. The event goes straight to the dialog's
        // handler, which therefore also runs for a control that is disabled.
        wxCommandEvent e(type, id);
        e.SetEventObject(dialog->FindWindow(id));
        e.SetInt(value);
        dialog->GetEventHandler()->ProcessEvent(e);
    }
    void Click(int id, bool value) {
        Find<wxCheckBox>(dialog, id)->SetValue(value);
        Fire(wxEVT_CHECKBOX, id, value);
    }
    void Press(int id) { Fire(wxEVT_BUTTON, id); }
    void ChooseRadio(int id, int item) {
        Find<wxRadioBox>(dialog, id)->SetSelection(item);
        Fire(wxEVT_RADIOBOX, id, item);
    }
    void PickColour(int id, const wxColour& c) {
        auto* picker = Find<wxColourPickerCtrl>(dialog, id);
        picker->SetColour(c);
        wxColourPickerEvent e(picker, id, c);
        dialog->GetEventHandler()->ProcessEvent(e);
    }
    // The picker shows the new path before the handler runs, as after a real choice. A handler
    // that refuses the file therefore has to put the old path back, which the desktop picture test
    // checks.
    void PickFile(const wxString& path) {
        auto* picker = Find<wxFilePickerCtrl>(dialog, SettingsDialog::ID_DESKTOP_FILE);
        picker->SetPath(path);
        wxFileDirPickerEvent e(wxEVT_FILEPICKER_CHANGED, picker, SettingsDialog::ID_DESKTOP_FILE, path);
        dialog->GetEventHandler()->ProcessEvent(e);
    }
    void SelectElement(int i) {
        Find<wxListBox>(dialog, SettingsDialog::ID_ELEMENTS)->SetSelection(i);
        Fire(wxEVT_LISTBOX, SettingsDialog::ID_ELEMENTS, i);
    }

    // Answers the password dialogs with the entries in turn; the code dialog and the others alike.
    void AnswerPasswords(std::vector<Typed> entries) {
        // The queue is held by shared_ptr so that copies of the callback take from the same list.
        // One entry is used for each dialog that opens; a new call to AnswerPasswords replaces
        // what is left.
        auto queue = std::make_shared<std::vector<Typed>>(std::move(entries));
        modal.answer = [this, queue](wxDialog* d) {
            titles.push_back(d->GetTitle());
            // A dialog the test did not expect is cancelled instead of left waiting, and its title
            // is still recorded.
            if (queue->empty()) return wxID_CANCEL;
            const Typed t = queue->front();
            queue->erase(queue->begin());
            wxTextCtrl* field = nullptr;
            int enterId = 0;
            if (auto* p = dynamic_cast<NewUserPassword*>(d)) field = p->Field(), enterId = NewUserPassword::ID_FIELD;
            if (auto* p = dynamic_cast<UserPassword*>(d)) field = p->Field(), enterId = UserPassword::ID_FIELD;
            if (auto* p = dynamic_cast<AdvancedModePassword*>(d)) field = p->Field(), enterId = AdvancedModePassword::ID_FIELD;
            // This dialog has two fields. The old password is the one recorded, while Enter is
            // sent from the new field, since both must be filled before the check.
            auto* change = dynamic_cast<ChangeUserPassword*>(d);
            if (change) field = change->OldField(), enterId = ChangeUserPassword::ID_NEW;
            if (!field) return wxID_CANCEL;
            fieldsShown.push_back(field->GetValue());
            if (!t.entry) return wxID_CANCEL;
            field->SetValue(t.entry);
            if (change) change->NewField()->SetValue(t.newEntry ? t.newEntry : "");
            wxCommandEvent enter(wxEVT_TEXT_ENTER, enterId);
            enter.SetEventObject(change ? change->NewField() : field);
            (change ? change->NewField() : field)->GetEventHandler()->ProcessEvent(enter);
            fieldsAfter.push_back(field->GetValue());
            // Enter ends the dialog with wxID_OK when the entry is accepted. After a refusal the
            // return code is something else and the dialog is cancelled, like a user who gives up,
            // so a wrong entry is not repeated.
            return d->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
        };
    }

    // The device list and the tree are filled separately, so the node has to be added to both.
    CDeviceNode* Virtual(int type) {
        CDeviceNode* node = frame->Devices().AddNode(frame, true, type);
        frame->GetTree()->AddDeviceItem(node);
        return node;
    }
    wxString StatusField(int i) const { return frame->GetStatusBar()->GetStatusText(i); }
    // Counts over all messages since services.messages was last cleared, so a test that provokes a
    // second refusal expects 2.
    int Incorrect() const {
        int n = 0;
        for (const auto& m : services.messages)
            n += m.text == "Password Incorrect !" && m.caption == "Password Control" && m.icon == IServices::IconError;
        return n;
    }
    // rfind with position 0 matches at the start alone. The first pattern stops after the 2, so it
    // takes registers such as 28 and 29 of this device, and the second takes its password. The
    // calls are joined in the order sent, so a comparison covers the order too.
    std::string AccessSent(int id) const {
        std::string s;
        for (const auto& c : nodeComm.log.calls)
            if (c.rfind(nodefakes::Fmt("WriteRegister %d 0 1 2", id), 0) == 0 ||
                c.rfind(nodefakes::Fmt("SendPassword %d ", id), 0) == 0)
                s += c + ";";
        return s;
    }
};

// ---------------------------------------------------------------- "General" and the commands

TEST_F(SettingsTest, GeneralControlsWriteAtOnceAndCancelKeepsThem) {
    Build();
    frame->Show();
    // The menu command runs the dialog; the user changes everything on the first page and cancels.
    modal.answer = [&](wxDialog* d) {
        // The command makes this dialog itself. The helpers look controls up through the member,
        // so it is pointed at the running one.
        dialog = dynamic_cast<SettingsDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return wxID_CANCEL;
        EXPECT_EQ(dialog->GetBookCtrl()->GetSelection(), 0);
        EXPECT_EQ(dialog->GetTitle(), "Settings");
        EXPECT_EQ(dialog->GetId(), 10001);
        Click(SettingsDialog::ID_START_OFFLINE, false);
        Click(SettingsDialog::ID_GROUP_LINK, true);
        EXPECT_EQ(StatusField(4), "Group Link Status: Active ");
        auto* shape = Find<wxComboBox>(dialog, SettingsDialog::ID_SHAPE);
        EXPECT_EQ(shape->GetString(1), "Bw-oct. Fractional octave bandwidth");
        shape->SetSelection(1);
        Fire(wxEVT_COMBOBOX, SettingsDialog::ID_SHAPE, 1);
        Click(SettingsDialog::ID_BIG_ICONS, false);
        Fire(wxEVT_RADIOBUTTON, SettingsDialog::ID_ICONS, 1);
        Click(SettingsDialog::ID_COUNT_WARNING, false);
        dialog = nullptr;   // the command destroys it
        return wxID_CANCEL;
    };
    // Checked before the run, so that the 0 expected afterwards is known to be a change.
    ASSERT_EQ(settings.toolBarText, 1);
    wxCommandEvent run(wxEVT_MENU, MainFrame::ID_SETTINGS);
    frame->GetEventHandler()->ProcessEvent(run);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(settings.startOffline, 0);
    EXPECT_EQ(settings.groupLink, 1);
    EXPECT_EQ(settings.filterShapeMode, 1);
    EXPECT_EQ(settings.bigToolBar, 0);
    EXPECT_EQ(settings.toolBarText, 0);
    EXPECT_EQ(settings.deviceCountWarning, 0);
    // The menu command rebuilt the tool bar from the new settings.
    EXPECT_FALSE(frame->GetToolBarPtr()->HasFlag(wxAUI_TB_TEXT));

    // A new dialog shows what the last one left.
    modal.answer = nullptr;
    Open();
    EXPECT_FALSE(Find<wxCheckBox>(dialog, SettingsDialog::ID_START_OFFLINE)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(dialog, SettingsDialog::ID_GROUP_LINK)->GetValue());
    EXPECT_EQ(Find<wxComboBox>(dialog, SettingsDialog::ID_SHAPE)->GetSelection(), 1);
    EXPECT_FALSE(Find<wxCheckBox>(dialog, SettingsDialog::ID_BIG_ICONS)->GetValue());
    EXPECT_TRUE(Find<wxRadioButton>(dialog, SettingsDialog::ID_ICONS)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(dialog, SettingsDialog::ID_COUNT_WARNING)->GetValue());
}

TEST_F(SettingsTest, EachCommandOpensItsPage) {
    Build();
    const struct { int command; int page; } cases[] = {
        {MainFrame::ID_SETTINGS, 0},
        {MainFrame::ID_TOOL_SETTINGS, 0},
        {MainFrame::ID_ENABLE_LINK, 0},
        {MainFrame::ID_TOOL_SECURITY, 1},
    };
    for (const auto& c : cases) {
        // Stays -1 if no settings dialog opens, which matches no page in the table.
        int page = -1;
        modal.answer = [&](wxDialog* d) {
            if (auto* s = dynamic_cast<SettingsDialog*>(d)) page = s->GetBookCtrl()->GetSelection();
            return wxID_OK;
        };
        wxCommandEvent run(wxEVT_MENU, c.command);
        frame->GetEventHandler()->ProcessEvent(run);
        EXPECT_EQ(page, c.page) << c.command;
    }
}

// The dialog's changes are written as it closes, whichever command opened it: a file that cannot
// be written is said then, over the main window, not at exit.
TEST_F(SettingsTest, AChangeItsFileCannotKeepIsToldAsTheDialogCloses) {
    // The frame is made here and not by Build, because the state has to carry its write function
    // before the frame takes it.
    FrameState state = State("/nonexistent/vscpd");
    std::vector<wxString> unwritten;   // what each write of the frame's gives back, in turn
    int writes = 0;
    // Gives back the entries in turn, then empty strings. An empty string means there is nothing
    // to report; writes counts the calls that took an entry.
    state.writeChangedFiles = [&] { return writes < int(unwritten.size()) ? unwritten[size_t(writes++)] : wxString(); };
    frame = new MainFrame(state, std::make_unique<FakeFrameComm>(&comm));
    frame->Create(nullptr, 10000, "ZENDAL", wxDefaultPosition, wxSize(900, 700), wxDEFAULT_FRAME_STYLE);
    for (int command : {MainFrame::ID_SETTINGS, MainFrame::ID_TOOL_SETTINGS, MainFrame::ID_ENABLE_LINK,
                        MainFrame::ID_TOOL_SECURITY}) {
        SCOPED_TRACE(command);
        services.messages.clear();
        unwritten = {"/work/Zendalapp.set: Permission denied\n"};
        writes = 0;
        int writtenWhileOpen = -1;
        modal.answer = [&](wxDialog*) {
            // Read while the dialog is open: 0 here and 1 after the command show that the write
            // waits for the dialog to close.
            writtenWhileOpen = writes;
            return wxID_OK;
        };
        wxCommandEvent run(wxEVT_MENU, command);
        frame->GetEventHandler()->ProcessEvent(run);
        EXPECT_EQ(writtenWhileOpen, 0);
        EXPECT_EQ(writes, 1);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].caption, "Settings");
        EXPECT_EQ(services.messages[0].icon, IServices::IconError);
        EXPECT_TRUE(services.messages[0].text.StartsWith(
            "The settings could not be saved:\n/work/Zendalapp.set: Permission denied\n"))
            << services.messages[0].text;
        // Written, or told before: nothing to say.
        unwritten = {wxString()};
        writes = 0;
        // The messages are not cleared before this second run, so a count still at 1 means that an
        // empty result is not reported.
        frame->GetEventHandler()->ProcessEvent(run);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(services.messages.size(), 1u);
    }
}

// ---------------------------------------------------------------- "Colours"

TEST_F(SettingsTest, ColourPickersWriteTheElementSelectedWhenTheyChanged) {
    Open(SettingsDialog::kColoursPage);
    auto* list = Find<wxListBox>(dialog, SettingsDialog::ID_ELEMENTS);
    // The list offers three of the ten elements, and its positions are used as indexes into
    // settings.colours.
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "Devices Tree Window");
    EXPECT_EQ(list->GetString(2), "Edit Panel");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(Find<wxColourPickerCtrl>(dialog, SettingsDialog::ID_BACKGROUND)->GetColour(), settings.colours[0].background);

    const wxColour red(200, 10, 10), blue(10, 10, 200);
    PickColour(SettingsDialog::ID_BACKGROUND, red);
    SelectElement(2);
    // The pickers follow the list; element 0 keeps its change.
    EXPECT_EQ(Find<wxColourPickerCtrl>(dialog, SettingsDialog::ID_BACKGROUND)->GetColour(), settings.colours[2].background);
    EXPECT_EQ(settings.colours[0].background, red);
    PickColour(SettingsDialog::ID_FOREGROUND, blue);
    EXPECT_EQ(settings.colours[2].foreground, blue);
    EXPECT_EQ(settings.colours[0].background, red);

    // Nothing is drawn until "Apply Color": then the tree takes element 0.
    EXPECT_NE(frame->GetTree()->GetBackgroundColour(), red);
    Press(SettingsDialog::ID_APPLY_COLOUR);
    EXPECT_EQ(frame->GetTree()->GetBackgroundColour(), red);

    // "Default Colors" resets every element, also those the list does not offer.
    settings.colours[7].background = blue;
    Press(SettingsDialog::ID_DEFAULT_COLOURS);
    const CSettings defaults = CSettings::FactoryDefaults();
    for (int i = 0; i < CSettings::kColourElements; ++i) {
        EXPECT_EQ(settings.colours[i].background, defaults.colours[i].background) << i;
        EXPECT_EQ(settings.colours[i].foreground, defaults.colours[i].foreground) << i;
    }
    // Element 2 is still selected in the list, so the pickers must turn to its defaults. The tree
    // takes element 0 at once: the reset needs no press of "Apply Color".
    EXPECT_EQ(Find<wxColourPickerCtrl>(dialog, SettingsDialog::ID_FOREGROUND)->GetColour(), defaults.colours[2].foreground);
    EXPECT_EQ(frame->GetTree()->GetBackgroundColour(), defaults.colours[0].background);
}

TEST_F(SettingsTest, DesktopPictureOnlyWhileTheBoxIsOn) {
    // Another test in the same program may have added the handler already. wxImage takes ownership
    // of the one given to it, so it is not deleted here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string picture = scratch + "/stage.png";
    wxImage img(40, 30);
    img.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 30);
    ASSERT_TRUE(img.SaveFile(picture, wxBITMAP_TYPE_PNG));
    const std::string broken = scratch + "/broken.png";
    FILE* f = std::fopen(broken.c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);

    Open(SettingsDialog::kColoursPage);
    auto* picker = Find<wxFilePickerCtrl>(dialog, SettingsDialog::ID_DESKTOP_FILE);
    EXPECT_FALSE(picker->IsEnabled());
    // Box off: a chosen file is ignored.
    PickFile(picture);
    EXPECT_TRUE(settings.desktopPicturePath.empty());
    EXPECT_EQ(picker->GetPath(), "");
    EXPECT_FALSE(frame->GetDesktop()->HasUserPicture());

    Click(SettingsDialog::ID_DESKTOP_BITMAP, true);
    EXPECT_EQ(settings.desktopPicture, 1);
    EXPECT_TRUE(picker->IsEnabled());
    PickFile(picture);
    EXPECT_EQ(settings.desktopPicturePath, picture);
    EXPECT_TRUE(frame->GetDesktop()->HasUserPicture());
    {
        LogCapture log;
        // The name ends in .png but the content is plain text, so loading fails after the picker
        // has taken the path. Setting, picker and background all have to stay with or return to
        // the earlier picture, and one message is logged.
        PickFile(broken);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], "Couldn't load image from '" + broken + "'.");
    }
    EXPECT_EQ(settings.desktopPicturePath, picture);
    EXPECT_EQ(picker->GetPath(), picture);
    EXPECT_TRUE(frame->GetDesktop()->HasUserPicture());

    // Off empties the path and the picker and falls back to the built-in background.
    Click(SettingsDialog::ID_DESKTOP_BITMAP, false);
    EXPECT_EQ(settings.desktopPicture, 0);
    EXPECT_TRUE(settings.desktopPicturePath.empty());
    EXPECT_EQ(picker->GetPath(), "");
    EXPECT_FALSE(picker->IsEnabled());
    EXPECT_FALSE(frame->GetDesktop()->HasUserPicture());
}

// ---------------------------------------------------------------- "Drawing Graphs"

TEST_F(SettingsTest, GraphPageWritesItsSettingsAndShowsTheGlobalGroupByAdvancedLevel) {
    // Whether the box is shown follows the level, and enabling it needs the flag as well: level 0
    // with flag 1 shows nothing, level 2 with flag 0 shows it greyed, and level 3 with flag 1
    // makes it usable.
    const struct { int level, flag; bool shown, enabled; } levels[] = {
        {0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {2, 0, true, false}, {3, 1, true, true},
    };
    for (const auto& c : levels) {
        options.advancedLevel = c.level;
        options.advanced = uint8_t(c.flag);
        Open(SettingsDialog::kGraphsPage);
        auto* input = Find<wxCheckBox>(dialog, SettingsDialog::ID_GRAPH_INPUT);
        EXPECT_EQ(input->IsShown(), c.shown) << c.level << " " << c.flag;
        EXPECT_EQ(input->IsEnabled(), c.enabled) << c.level << " " << c.flag;
    }

    ChooseRadio(SettingsDialog::ID_MAGNITUDE, 1);
    ChooseRadio(SettingsDialog::ID_PHASE, 2);
    EXPECT_EQ(settings.magnitudeRange, 1);
    EXPECT_EQ(settings.phasePlot, 2);
    const struct { int id; uint8_t CSettings::*flag; } flags[] = {
        {SettingsDialog::ID_GRAPH_INPUT, &CSettings::graphInputEqs},
        {SettingsDialog::ID_GRAPH_OUTPUT, &CSettings::graphOutputEqs},
        {SettingsDialog::ID_GRAPH_GAINS, &CSettings::graphOutputGains},
        {SettingsDialog::ID_FREQUENCY_DRAG, &CSettings::frequencyDrag},
        {SettingsDialog::ID_GAIN_DRAG, &CSettings::gainDrag},
    };
    for (const auto& f : flags) {
        // The settings start at 1, so the 0 after the click is a change made by the handler. The
        // member pointer lets one loop check five different fields.
        ASSERT_EQ(settings.*f.flag, 1) << f.id;
        Click(f.id, false);
        EXPECT_EQ(settings.*f.flag, 0) << f.id;
        EXPECT_FALSE(Find<wxCheckBox>(dialog, f.id)->GetValue()) << f.id;
    }

    // The second number is the index in settings.plotColours that the picker stands for; the
    // defaults below are in the same order.
    const struct { int id, plot; } colours[] = {
        {SettingsDialog::ID_GRID_COLOUR, 1}, {SettingsDialog::ID_MAGNITUDE_COLOUR, 8}, {SettingsDialog::ID_PHASE_COLOUR, 9}};
    const wxColour odd(1, 2, 3);
    for (const auto& c : colours) {
        PickColour(c.id, odd);
        EXPECT_EQ(settings.plotColours[c.plot], odd) << c.plot;
    }
    settings.plotColours[0] = odd;   // not one of the three: stays
    Press(SettingsDialog::ID_DEFAULT_GRAPH_COLOURS);
    const wxColour defaults[] = {wxColour(48, 112, 108), wxColour(118, 252, 245), wxColour(192, 192, 192)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.plotColours[colours[i].plot], defaults[i]) << i;
        EXPECT_EQ(Find<wxColourPickerCtrl>(dialog, colours[i].id)->GetColour(), defaults[i]) << i;
    }
    EXPECT_EQ(settings.plotColours[0], odd);
}

// ---------------------------------------------------------------- "Secure Lock"

TEST_F(SettingsTest, LockSetLevelsPasswordChangeAndRemovalReachTheDevices) {
    Build();
    CDeviceNode* a = Virtual(0);
    CDeviceNode* b = Virtual(1);
    ASSERT_TRUE(a->GetData() && a->GetData()->SupportsLock());
    Open(SettingsDialog::kSecurePage);
    auto* level = Find<wxRadioBox>(dialog, SettingsDialog::ID_LOCK_LEVEL);
    auto* html = Find<wxHtmlWindow>(dialog, SettingsDialog::ID_LEVEL_TEXT);
    EXPECT_FALSE(level->IsEnabled());
    // Without a lock the box is greyed and rests on item 2. The same is expected after the
    // removal, although lockLevel is 3 then.
    EXPECT_EQ(level->GetSelection(), 2);

    // Cancelled: the box shows the lock off again.
    AnswerPasswords({{nullptr}});
    Click(SettingsDialog::ID_LOCK, true);
    EXPECT_EQ(options.lock, 0);
    EXPECT_FALSE(Find<wxCheckBox>(dialog, SettingsDialog::ID_LOCK)->GetValue());

    // Set: a new password, typed into an empty field.
    AnswerPasswords({{"stage"}});
    Click(SettingsDialog::ID_LOCK, true);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1], "Enter New Password");
    EXPECT_EQ(fieldsShown[1], "");
    EXPECT_EQ(options.lock, 1);
    EXPECT_EQ(options.lockLevel, 2);
    // Passwords are stored at a fixed width of 12, filled with blanks: here five letters and seven
    // blanks.
    EXPECT_EQ(options.GetPassword(0), "stage       ");
    EXPECT_TRUE(level->IsEnabled());
    EXPECT_TRUE(html->IsEnabled());
    EXPECT_EQ(StatusField(3), "Lock Level: Partial Lock Mode ");
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_SECURITY), 17);
    // Offline: no warning, and the virtual devices hold the new state.
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    for (CDeviceNode* n : {a, b}) {
        EXPECT_TRUE(n->GetData()->IsLocked());
        EXPECT_EQ(n->GetData()->GetAccessLevel(), 2);
        EXPECT_TRUE(n->IsEditable());
    }

    // A level change: a wrong password is refused and the placeholder comes back; Cancel then
    // restores the level and its text.
    AnswerPasswords({{"stag"}});
    // The box already stands on item 0 when the event is sent, so a refusal has to move it back to
    // 2 and bring back the text of that level. "stag" shows that the start of the password is not
    // enough.
    ChooseRadio(SettingsDialog::ID_LOCK_LEVEL, 0);
    EXPECT_EQ(Incorrect(), 1);
    EXPECT_EQ(fieldsShown.back(), kPlaceholder);
    EXPECT_EQ(fieldsAfter.back(), kPlaceholder);
    EXPECT_EQ(options.lockLevel, 2);
    EXPECT_EQ(level->GetSelection(), 2);
    EXPECT_NE(html->ToText().Find("partial Lock"), wxNOT_FOUND);

    AnswerPasswords({{"stage"}});
    ChooseRadio(SettingsDialog::ID_LOCK_LEVEL, 0);
    EXPECT_EQ(options.lockLevel, 0);
    EXPECT_EQ(level->GetSelection(), 0);
    EXPECT_NE(html->ToText().Find("total Lock"), wxNOT_FOUND);
    EXPECT_EQ(StatusField(3), "Lock Level: Total Lock Mode ");
    EXPECT_EQ(a->GetData()->GetAccessLevel(), 0);

    // Change Password: a wrong old one empties the new field and puts the placeholder back.
    AnswerPasswords({{"wrong", "next"}});
    Press(SettingsDialog::ID_CHANGE_PASSWORD);
    EXPECT_EQ(Incorrect(), 2);
    EXPECT_EQ(titles.back(), "Change User Password");
    EXPECT_EQ(fieldsAfter.back(), kPlaceholder);
    EXPECT_EQ(options.GetPassword(0), "stage       ");
    AnswerPasswords({{"stage", "next"}});
    Press(SettingsDialog::ID_CHANGE_PASSWORD);
    EXPECT_EQ(options.GetPassword(0), "next        ");
    EXPECT_EQ(options.lockLevel, 0);
    EXPECT_EQ(options.lock, 1);

    // A device locked with another password is not editable: only the removal reaches it.
    b->GetData()->SetPasswordBytes(reinterpret_cast<const uint8_t*>("otherpasswrd"));
    // The twelve characters given above fill the stored width with no blanks. The assertion that
    // follows makes sure the device really counts as foreign before the removal is tried.
    frame->Devices().UpdateAccessAll(1);
    ASSERT_FALSE(b->IsEditable());
    // Drops the calls of the earlier steps, so that AccessSent below sees the removal alone.
    nodeComm.log.calls.clear();

    // Remove: the field opens with the placeholder, the old password removes the lock.
    AnswerPasswords({{"next"}});
    Click(SettingsDialog::ID_LOCK, false);
    EXPECT_EQ(titles.back(), "Enter Password");
    EXPECT_EQ(fieldsShown.back(), kPlaceholder);
    EXPECT_EQ(options.lock, 0);
    EXPECT_EQ(options.lockLevel, 3);
    EXPECT_EQ(options.GetPassword(0), "            ");
    EXPECT_FALSE(level->IsEnabled());
    EXPECT_EQ(level->GetSelection(), 2);
    EXPECT_FALSE(html->IsEnabled());
    EXPECT_NE(html->ToText().Find("full edit"), wxNOT_FOUND);
    EXPECT_EQ(html->GetBackgroundColour(), wxColour(230, 230, 230));
    EXPECT_EQ(StatusField(3), "Lock Level: Lock Not Enabled ");
    for (CDeviceNode* n : {a, b}) {
        const int id = n->GetId();
        // The same three calls are expected for both devices, including the one with the other
        // password: 0 and 3, which match the new lock and lockLevel, then a password of twelve
        // blanks.
        EXPECT_EQ(AccessSent(id), nodefakes::Fmt("WriteRegister %d 0 1 28 0 1;WriteRegister %d 0 1 29 3 1;"
                                                 "SendPassword %d '            ';",
                                                 id, id, id))
            << id;
        EXPECT_FALSE(n->GetData()->IsLocked());
        EXPECT_TRUE(n->IsEditable());
    }
}

TEST_F(SettingsTest, OnlineTheLockChangesWarnThatDevicesWillBeChanged) {
    online = 1;
    Open(SettingsDialog::kSecurePage);
    // The steps build on one another and cannot be reordered: the first sets "pw", the second
    // changes it to "pw2", and the third removes the lock with "pw2".
    const struct { std::vector<Typed> typed; int id; const char* warning; } steps[] = {
        {{{"pw"}}, SettingsDialog::ID_LOCK, "This password will be stored in each connected device not Locked"},
        {{{"pw", "pw2"}}, SettingsDialog::ID_CHANGE_PASSWORD, "Password will be changed in each not locked connected device."},
        {{{"pw2"}}, SettingsDialog::ID_LOCK, "Password in each not locked connected device will be removed"},
    };
    for (const auto& s : steps) {
        services.messages.clear();
        AnswerPasswords(s.typed);
        // The lock box is clicked to the opposite of the present state: on in the first step, when
        // options.lock is 0, and off in the third, when it is 1.
        if (s.id == SettingsDialog::ID_LOCK)
            Click(s.id, options.lock == 0);
        else
            Press(s.id);
        ASSERT_EQ(services.messages.size(), 1u) << s.warning;
        EXPECT_EQ(services.messages[0].text, s.warning);
        EXPECT_EQ(services.messages[0].caption, "Password Control");
        EXPECT_EQ(services.messages[0].icon, IServices::IconWarning);
    }
    EXPECT_EQ(options.lock, 0);
}

TEST_F(SettingsTest, PasswordFieldsStopAtTwelveCharactersAndAreMasked) {
    // Used without being shown: the field can be typed into and CheckAndStore called directly. Of
    // the thirteen letters the last is refused, and the twelve stored leave no room for blanks.
    NewUserPassword set(nullptr, options, false);
    wxTextCtrl* field = set.Field();
    EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
    TypeInto(field, "abcdefghijklm");
    EXPECT_EQ(field->GetValue(), "abcdefghijkl");
    ASSERT_TRUE(set.CheckAndStore());
    EXPECT_EQ(options.GetPassword(0), "abcdefghijkl");
}

TEST_F(SettingsTest, AdvancedModeNeedsTheCodeAndAYes) {
    // The code is looked up by level: level 2 goes with password 2 here, and level 1 with password
    // 1 in the online test. Index 0 holds the lock password.
    options.advancedLevel = 2;
    options.SetPassword(2, "factory");    // typed with its five blanks
    Build();
    Virtual(0);
    Virtual(2);
    Open(SettingsDialog::kSecurePage);
    auto* box = Find<wxCheckBox>(dialog, SettingsDialog::ID_ADVANCED);
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(box->GetValue());

    // A code without its blanks is refused, then the right one is asked the question: No keeps.
    services.threeWayAnswers = {IServices::AnswerNo};
    AnswerPasswords({{"factory"}});
    Click(SettingsDialog::ID_ADVANCED, true);
    EXPECT_EQ(Incorrect(), 1);
    EXPECT_EQ(fieldsAfter.back(), kPlaceholder);
    // The refused code does not reach the question, so the prepared No is still there for the next
    // attempt.
    EXPECT_TRUE(services.threeWay.empty());
    EXPECT_EQ(options.advanced, 0);
    EXPECT_FALSE(box->GetValue());

    AnswerPasswords({{"factory     "}});
    Click(SettingsDialog::ID_ADVANCED, true);
    ASSERT_EQ(services.threeWay.size(), 1u);
    EXPECT_EQ(services.threeWay[0].text, zaccess::kAdvancedQuestion);
    EXPECT_EQ(services.threeWay[0].caption, "Advanced Mode");
    EXPECT_EQ(services.threeWay[0].icon, IServices::IconError);
    EXPECT_EQ(options.advanced, 0);
    EXPECT_EQ(frame->Devices().GetCount(), 2);

    // Yes offline: the virtual devices go, the flag and its banner come.
    services.threeWayAnswers = {IServices::AnswerYes};
    AnswerPasswords({{"factory     "}});
    Click(SettingsDialog::ID_ADVANCED, true);
    EXPECT_EQ(options.advanced, 1);
    EXPECT_EQ(frame->Devices().GetCount(), 0);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(StatusField(2), "Edit Mode: Advanced Mode ");
    EXPECT_NE(frame->GetMenuBar()->FindMenu("Advanced"), wxNOT_FOUND);
    // The box on the graphs page of the same open dialog follows at once, without the dialog being
    // opened again.
    EXPECT_TRUE(Find<wxCheckBox>(dialog, SettingsDialog::ID_GRAPH_INPUT)->IsEnabled());

    // Off: no code, the question again; Cancel keeps it on.
    modal.shown.clear();
    services.threeWayAnswers = {IServices::AnswerCancel};
    Click(SettingsDialog::ID_ADVANCED, false);
    // The list was emptied before the click, so an entry would mean that a code was asked for.
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_EQ(options.advanced, 1);
    EXPECT_TRUE(box->GetValue());
}

TEST_F(SettingsTest, AdvancedModeOnlineRescansOnlyOnYes) {
    options.advancedLevel = 1;
    options.SetPassword(1, "supervisor12");
    online = 1;
    Open(SettingsDialog::kSecurePage);
    // Taken as a base, since opening may already have started something; the No is then measured
    // as no further start and nothing deleted.
    const int starts = comm.start;
    services.threeWayAnswers = {IServices::AnswerNo};
    AnswerPasswords({{"supervisor12"}});
    Click(SettingsDialog::ID_ADVANCED, true);
    EXPECT_EQ(options.advanced, 0);
    EXPECT_EQ(comm.deleted, 0);
    EXPECT_EQ(comm.start, starts);

    services.threeWayAnswers = {IServices::AnswerYes};
    AnswerPasswords({{"supervisor12"}});
    Click(SettingsDialog::ID_ADVANCED, true);
    EXPECT_EQ(options.advanced, 1);
    // A new scan: offline (the controllers end), then online again (a scan starts).
    EXPECT_GT(comm.deleted, 0);
    EXPECT_NE(std::find(services.progress.begin(), services.progress.end(), "Start Network scan..."), services.progress.end());
}

// ---------------------------------------------------------------- preset dialogs

TEST_F(SettingsTest, PresetProtectionOpensWithTheCallersChoice) {
    const struct { int type; int shown; } cases[] = {{3, 0}, {9, 1}, {5, 1}};
    for (const auto& c : cases) {
        PresetChangeProtection dlg(nullptr);
        EXPECT_EQ(dlg.GetTitle(), "Change Preset Protection Level");
        EXPECT_EQ(dlg.Levels()->GetString(0), "Full Edit");   // its mnemonic taken out
        // The choice is set before InitDialog, which copies it into the radio box; ShowModal would
        // do that step itself. Type 5 becomes choice 1 and returns as 9, so the caller's exact
        // number is not kept through the dialog.
        dlg.choice = zaccess::ProtectionChoiceOf(c.type);
        dlg.InitDialog();
        EXPECT_EQ(dlg.Levels()->GetSelection(), c.shown) << c.type;
        // OK unchanged: a protected type comes back as 9, full edit as 3.
        ASSERT_TRUE(dlg.Validate() && dlg.TransferDataFromWindow());
        EXPECT_EQ(zaccess::PresetTypeOf(dlg.choice), c.type == 3 ? 3 : 9) << c.type;
    }
    // Cancel leaves the member as the caller set it.
    PresetChangeProtection dlg(nullptr);
    dlg.choice = 1;
    dlg.InitDialog();
    // The radio box now says 0 while the member still says 1. The cancel event ends the dialog
    // without the copy back, so the member keeps 1.
    dlg.Levels()->SetSelection(0);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dlg.GetEventHandler()->ProcessEvent(cancel);
    EXPECT_EQ(dlg.choice, 1);
}

TEST_F(SettingsTest, PresetNameTakesTwelveCharactersAndMayBeEmpty) {
    PresetNewName dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Change Preset Name");
    dlg.name = "Concert";
    dlg.InitDialog();
    EXPECT_EQ(dlg.Field()->GetValue(), "Concert");
    // The old name has to go first, or its seven letters would leave room for just five of the new
    // one. ChangeValue does this without sending a text event.
    dlg.Field()->ChangeValue(wxString());
    TypeInto(dlg.Field(), "Front of house");
    EXPECT_EQ(dlg.Field()->GetValue(), "Front of hou");
    ASSERT_TRUE(dlg.Validate() && dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.name, "Front of hou");
    dlg.Field()->ChangeValue(wxString());
    ASSERT_TRUE(dlg.Validate() && dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.name, "");
}

// ---------------------------------------------------------------- pictures

// One window per test: each runs on a display of its own, where no earlier window stays in view.
class SettingsPicture : public SettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SettingsPicture, OfThePagesAndThePasswordDialogs) {
    // Advanced mode and the lock are switched on before the dialog is made, so that the controls
    // depending on them appear enabled in the pictures.
    options.advancedLevel = 2;
    options.advanced = 1;
    options.lock = 1;
    options.lockLevel = 1;
    options.SetPassword(0, "stage");
    const char* names[] = {"settings_general.png", "settings_secure_lock.png", "settings_colours.png",
                           "settings_graphs.png", "password_lock.png", "password_change.png",
                           "password_advanced.png"};
    // 0 to 3 are the pages of the settings dialog, in page order, and 4 to 6 the three password
    // dialogs. The file names above are indexed by the same number.
    const int which = GetParam();
    wxDialog* shown = nullptr;
    // Holds a password dialog and deletes it when the test body ends, before TearDown removes the
    // frame. The settings dialog stays with the fixture.
    std::unique_ptr<wxDialog> own;
    if (which < 4) {
        shown = Open(which);
    } else {
        Build();
        if (which == 4) own = std::make_unique<NewUserPassword>(frame, options, false);
        if (which == 5) own = std::make_unique<ChangeUserPassword>(frame, options, false);
        if (which == 6) own = std::make_unique<AdvancedModePassword>(frame, options);
        shown = own.get();
    }
    wxToolTip::Enable(false);   // the pointer of the virtual display may rest on a control
    shown->Show();
    Settle(shown);
    const wxImage shot = SaveShot(shown, names[which]);
    EXPECT_GE(shot.GetWidth(), which < 4 ? 400 : 150);
    // The title bar holds its whole title beside the window manager's buttons.
    const wxFont bold = shown->GetFont().Bold();
    // The title is measured in bold, and 100 pixels are left for the buttons. A title 180 pixels
    // wide would need a window at least 280 wide.
    int titleWidth = 0, titleHeight = 0;
    shown->GetTextExtent(shown->GetLabel(), &titleWidth, &titleHeight, nullptr, nullptr, &bold);
    EXPECT_GE(shown->GetSize().x, titleWidth + 100) << shown->GetLabel();
    shown->Hide();
    // The switch holds for the whole program, so it is put back on for other tests.
    wxToolTip::Enable(true);
}

// The end of Range is not included: the values are 0 to 6, one for each file name. A further
// picture needs a name, a branch and a larger end.
INSTANTIATE_TEST_SUITE_P(Each, SettingsPicture, ::testing::Range(0, 7));

}  // namespace
