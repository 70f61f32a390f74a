// SPDX-License-Identifier: MIT
// The firmware update dialog as a user meets it, opened from a satellite's Setup page: a
// descriptor path typed into its field, "Update Device Firmware!" clicked, the transfer followed
// on the gauge through the simulator's boot loader and its outcome answered. The amplifier and
// processor dialogs are the same implementation; their Setup pages do not open it yet.
#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/properties_page.h"
#include "model/files/firmware.h"
#include "model/labels.h"
#include "panels/fwr_update_dialog.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/loudspeaker_rig.h"

using namespace rig;

namespace {

const panelcore::FwrTraits& kRow = VornFwrUpdateDialog::Row();

FwrUpdateDialog* Firmware() {
    return dynamic_cast<FwrUpdateDialog*>(Find([](wxWindow* w) { return dynamic_cast<FwrUpdateDialog*>(w) != nullptr; }));
}

Match InFirmware(int id) {
    return Inside([](wxWindow* w) { return dynamic_cast<FwrUpdateDialog*>(w) != nullptr; }, ById(id));
}

class LoudspeakerFirmware : public LoudspeakerScenario {
protected:
    void SetUp() override {
        LoudspeakerScenario::SetUp();
        folder = wxFileName::GetCwd() + "/firmware-" + std::to_string(getpid());
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        // Image 1 three blocks past the satellites' start offset, image 2 two blocks.
        Write("one.bin", 0x6000 + 3 * 512 - 100, 31);
        Write("two.bin", 900, 17);
        descriptor = folder + "/VORN-P01_r24.fwr";
        const std::string text = std::string(VendorField) + "\nVORN-P01\n24\n01\n07\n2026\none.bin\ntwo.bin\n";
        wxFile(descriptor, wxFile::write).Write(text.data(), text.size());
    }
    void TearDown() override {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        LoudspeakerScenario::TearDown();
    }
    void Write(const char* name, size_t bytes, int step) {
        std::vector<uint8_t> b(bytes);
        for (size_t i = 0; i < bytes; ++i) b[i] = uint8_t(i * size_t(step) + i / 512);
        wxFile(folder + "/" + name, wxFile::write).Write(b.data(), b.size());
    }

    // Setup page, its Update button, then the descriptor typed into the dialog's field.
    void OpenWithDescriptor() {
        ASSERT_NO_FATAL_FAILURE(OpenEdit());
        ASSERT_NO_FATAL_FAILURE(ClickTab("Setup"));
        ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_FIRMWARE))));
        ASSERT_TRUE(WaitUntil([] { return Firmware() && Firmware()->IsModal(); }, 10)) << "Update opened no dialog";
        const Match field = InFirmware(kRow.fileId);
        ASSERT_TRUE(Click(field));
        ASSERT_TRUE(TakesFocus(field));
        Key('A', wxMOD_CONTROL);
        Type(descriptor);
        Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([] { return Firmware()->DescriptorDevice()->GetLabel() == "VORN-P01"; }, 10))
            << "[" << OnUi([] { return Firmware()->FileField()->GetValue(); }) << "]";
        EXPECT_EQ(OnUi([] { return Firmware()->DescriptorDate()->GetLabel(); }), "01/07/2026");
        Picture("descriptor");
    }
    // Waits for the message box saying `text`, pictures it and clicks its OK.
    void Answer(const wxString& text, const std::string& picture) {
        const Match box = [](wxWindow* w) { return dynamic_cast<wxGenericMessageDialog*>(w) != nullptr; };
        const Match said = Inside(box, ByLabel(text));
        ASSERT_TRUE(WaitUntil([said] { return Find(said) != nullptr; }, 90)) << "no \"" << text << "\"\n"
                                                                             << DescribeWindows() << sim->Transcript();
        Picture(picture);
        ASSERT_TRUE(Click(Inside(box, ByLabel("OK"))));
        // The result ended the dialog's run; the page took it away.
        EXPECT_TRUE(WaitUntil([] { return Firmware() == nullptr; }, 10)) << "the firmware dialog stays";
        EXPECT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the edit dialog went too";
    }

    wxString folder, descriptor;
};

TEST_F(LoudspeakerFirmware, UpdateRunsThroughTheBootLoader) {
    ASSERT_NO_FATAL_FAILURE(OpenWithDescriptor());
    sim->Watch();
    ASSERT_TRUE(Click(InFirmware(kRow.updateId)));
    ASSERT_TRUE(WaitUntil([] { return Firmware() && Firmware()->GetState() == 1 && Firmware()->Gauge()->GetValue() > 0; }, 30))
        << "no block reached the gauge\n" << sim->Transcript();
    EXPECT_FALSE(OnUi([] { return Firmware()->FindWindow(wxID_CANCEL)->IsEnabled(); })) << "Close during a transfer";
    Picture("transfer");
    ASSERT_NO_FATAL_FAILURE(Answer("Remote Firmware updated!", "updated"));

    zfw::FirmwareBuffer sent(zfw::TraitsOfType(0));
    ASSERT_TRUE(sent.LoadImages(descriptor, "one.bin", "two.bin"));
    const std::string expected = ProgrammedReport(kUnit, sent.Image1(), sent.length1, sent.Image2(), sent.length2, 0x6000);
    EXPECT_NE(sim->Ask("programmed 1", expected), "") << expected << "\n" << sim->Transcript();
}

TEST_F(LoudspeakerFirmware, ARefusingBootLoaderEndsInAnError) {
    ASSERT_NO_FATAL_FAILURE(OpenWithDescriptor());
    sim->Ask("bootnak 1 on", "");   // says nothing; the reply to the next command shows it was taken
    ASSERT_NE(sim->Ask("programmed 1", "programmed:"), "");
    ASSERT_TRUE(Click(InFirmware(kRow.updateId)));
    ASSERT_NO_FATAL_FAILURE(Answer("Remote Firmware updated ERROR!", "error"));
}

// A screen reader reads the dialog's warnings whole, as its text, by their heading.
using ReaderLoudspeakerFirmware = LoudspeakerFirmware;
TEST_F(ReaderLoudspeakerFirmware, ReadsItsWarningsWhole) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(ClickTab("Setup"));
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(Vorngeneralpropertiespanel::ID_FIRMWARE))));
    ASSERT_TRUE(WaitUntil([] { return Firmware() && Firmware()->IsModal(); }, 10)) << "Update opened no dialog";
    struct Shown {
        std::string title, text;
    };
    const Shown shown = OnUi([] {
        Shown s{std::string(Firmware()->GetTitle().utf8_str()), {}};
        if (auto* help = dynamic_cast<wxHtmlWindow*>(Find(Inside([](wxWindow* w) { return w == Firmware(); }, OfClass<wxHtmlWindow>()))))
            s.text = std::string(help->ToText().utf8_str());
        return s;
    });
    ASSERT_NE(shown.text.find("WARNING"), std::string::npos) << "no warnings shown: " << shown.text;
    std::string expected = shown.text;
    std::replace(expected.begin(), expected.end(), '\n', ' ');
    std::replace(expected.begin(), expected.end(), '\t', ' ');
    const std::vector<Object> objects = ReadWindow(shown.title);
    ExpectNamedAndValued(objects);
    const Object* text = nullptr;
    for (const Object& o : objects)
        if (o.role == "text" && !o.Has("editable") && o.text == expected) text = &o;
    ASSERT_NE(text, nullptr) << "nothing reads the warnings whole";
    std::string heading = shown.text.substr(0, shown.text.find('\n'));
    heading.erase(heading.find_last_not_of(' ') + 1);
    EXPECT_EQ(text->name, heading) << Describe(*text);
    ASSERT_TRUE(Click(InFirmware(wxID_CANCEL)));
    EXPECT_TRUE(WaitUntil([] { return Firmware() == nullptr; }, 10)) << "the firmware dialog stays";
}

}  // namespace
