// SPDX-License-Identifier: MIT
// The preset converters as dialogs: made by their class names, converting with the dialog
// left open, closing on its second button, and telling of a list it cannot read.
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include "presets/preset_converter_dialog.h"
#include "tests/presets/presets_fixture.h"
#include "tests/support/fake_services.h"

namespace {

// The fixture makes the dialog the way the tests need it checked: by class name through wxWidgets'
// run-time class table, then in two steps with Create. Each test has its own scratch folder, and
// the fake services collect the message boxes in services.messages, so a failure can be checked
// without anyone clicking a box away.
class ConverterDialog : public ::testing::Test {
protected:
    FakeServices services;
    wxFrame* parent = nullptr;
    PresetConverterDialog* dialog = nullptr;
    std::string dir;

    void SetUp() override {
        char tmpl[] = "/tmp/zendal-converter-dialog-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(300, 200));
        wxObject* made = wxCreateDynamicObject("KabPresetConverter");
        // wxCreateDynamicObject gives null for a name that is not registered, and dynamic_cast
        // gives null for null as well as for a wrong class, so the one assertion below covers
        // both.
        dialog = dynamic_cast<PresetConverterDialog*>(made);
        ASSERT_NE(dialog, nullptr) << "no converter by that class name";
        ASSERT_TRUE(dialog->Create(parent));
    }
    void TearDown() override {
        // Destroy on a top-level window only queues it for deletion. ProcessPendingEvents then
        // deletes it, while the fixture's services still exist.
        if (dialog) dialog->Destroy();
        parent->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    // The click goes straight to the button's handler and is handled before Press returns, so a
    // test can check the results on the next line. A missing button ends Press but not the calling
    // test, because ASSERT returns only from the function it stands in.
    void Press(int id) {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(ConverterDialog, ConvertsAndStaysThenCloses) {
    EXPECT_EQ(dialog->FindWindow(PresetConverterDialog::ID_CREATE)->GetLabel(), "&Create!");
    EXPECT_EQ(dialog->FindWindow(PresetConverterDialog::ID_CLOSE)->GetLabel(), "&Close");
    EXPECT_NE(dialog->FindWindow(PresetConverterDialog::ID_SOURCE), nullptr);
    EXPECT_NE(dialog->FindWindow(PresetConverterDialog::ID_DESTINATION), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Advanced Preset Converter");
    presettest::SaveShot(dialog, "kab-preset-converter.png");
    dialog->Show();
    // Two lines, one naming a file that is not in the folder and one with empty fields. The
    // temporary stream closes at the end of the statement, so the list is on disk before the
    // dialog reads it.
    std::ofstream(dir + "/list.txt") << "missing.zcf;One;L\n;\n";
    dialog->Source()->SetPath(dir + "/list.txt");
    dialog->Destination()->SetPath(dir + "/out.c");
    Press(PresetConverterDialog::ID_CREATE);
    EXPECT_TRUE(wxFileExists(dir + "/out.c"));
    EXPECT_TRUE(dialog->IsShown()) << "the dialog stays after a conversion";
    // The range is the two lines of the list, and the bar reaches its end although neither line
    // led to a preset file.
    EXPECT_EQ(dialog->Progress()->GetRange(), 2);
    EXPECT_EQ(dialog->Progress()->GetValue(), 2);
    EXPECT_TRUE(services.messages.empty());

    // A list that cannot be read: said in a box, nothing written.
    wxRemoveFile(dir + "/out.c");
    // This file was never made. The output of the first conversion is removed beforehand, so
    // finding out.c later would mean that this press wrote it.
    dialog->Source()->SetPath(dir + "/none.txt");
    Press(PresetConverterDialog::ID_CREATE);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].icon, IServices::IconError);
    EXPECT_FALSE(wxFileExists(dir + "/out.c"));

    // A list that cannot be decoded, or that names no file: a box naming it, nothing written.
    const struct {
        const char* what;
        // A std::string with an explicit length, because the UTF-16 bytes contain zeros that would
        // end a C string early: 2 bytes of byte order mark, 12 for six characters and 2 for the
        // surrogate make 16.
        std::string bytes;
    } lists[] = {
        {"UTF-16 with an unpaired surrogate", std::string("\xFF\xFE" "a\0;\0b\0;\0c\0\n\0\x00\xD8" "d\0", 16)},
        {"empty", ""},
        {"blank lines", "\r\n\n\n"},
    };
    for (const auto& l : lists) {
        // Emptied each round, so that the count of one below belongs to this list alone.
        services.messages.clear();
        // The blank in the name shows that the message carries the whole path.
        const std::string list = dir + "/bad list.txt";
        // Binary mode keeps the line ends and the zeros as they are given.
        std::ofstream(list, std::ios::binary) << l.bytes;
        dialog->Source()->SetPath(list);
        Press(PresetConverterDialog::ID_CREATE);
        ASSERT_EQ(services.messages.size(), 1u) << l.what;
        EXPECT_EQ(services.messages[0].icon, IServices::IconError) << l.what;
        EXPECT_NE(services.messages[0].text.find(list), wxString::npos) << l.what << ": " << services.messages[0].text;
        EXPECT_FALSE(wxFileExists(dir + "/out.c")) << l.what;
    }
    // Keeps one message as the known count, so the same count after the next press proves that no
    // box was added.
    services.messages.resize(1);

    // An empty source does nothing at all.
    dialog->Source()->SetPath("");
    Press(PresetConverterDialog::ID_CREATE);
    EXPECT_EQ(services.messages.size(), 1u);

    // Closing has to hide the dialog and not delete it: IsShown is still asked after the pending
    // events have run, and TearDown destroys it.
    Press(PresetConverterDialog::ID_CLOSE);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(dialog->IsShown());
}

// The processors' converter: the same dialog over the processors' row, also made by class name.
TEST(TqConverterDialog, MadeByClassNameWithTheProcessorsTextAndIds) {
    FakeServices services;
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(300, 200));
    auto* dialog = dynamic_cast<PresetConverterDialog*>(wxCreateDynamicObject("TqPresetConverter"));
    ASSERT_NE(dialog, nullptr) << "no converter by that class name";
    ASSERT_TRUE(dialog->Create(parent));
    // Create was given nothing but the parent, so the id comes from the converter class itself.
    EXPECT_EQ(dialog->GetId(), 10364);
    EXPECT_EQ(dialog->GetTitle(), "Advanced Preset Converter");
    for (int id : {PresetConverterDialog::ID_SOURCE, PresetConverterDialog::ID_DESTINATION,
                   PresetConverterDialog::ID_PROGRESS, PresetConverterDialog::ID_CREATE,
                   PresetConverterDialog::ID_CLOSE})
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    // The description is looked for among the labels of the direct children, and only its opening
    // words are compared.
    bool described = false;
    for (wxWindow* child : dialog->GetChildren())
        described |= child->GetLabel().StartsWith("This tool convert the TQ serie presets files");
    EXPECT_TRUE(described);
    presettest::SaveShot(dialog, "tq-preset-converter.png");
    dialog->Destroy();
    parent->Destroy();
    wxTheApp->ProcessPendingEvents();
}

}  // namespace
