// SPDX-License-Identifier: MIT
// Data files as a user saves them: GTK's own file chooser, a name typed into it.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "app/main_frame.h"
#include "model/files/datafile.h"
#include "model/node/devicenode.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 1;

const Match kChooser = OfClass<wxFileDialog>();

class Files : public Scenario {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left"}, kUnit)); }
};

// The unit's frame opened (which makes it the active device), Ctrl+S: the chooser offers a name;
// a name typed over it and Enter, the unit's data is in that file. The chooser is GTK's
// own dialog, outside wx's list of top-level windows: the rig finds it among the modal dialogs.
TEST_F(Files, SaveDataWritesTheFileUnderATypedName) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const wxString folder = OnUi([] { return Frame()->FileDialogFolder(); });
    const wxString path = wxFileName(folder, "stage-left.zcf").GetFullPath();
    ASSERT_FALSE(wxFileExists(path));
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) != nullptr; }, 10)) << "no file chooser\n" << DescribeWindows();
    Picture("chooser");
    // The name field has the focus with the offered name chosen: typing replaces it.
    Key('a', wxMOD_CONTROL);
    Type("stage-left.zcf");
    Picture("typed");
    Key(WXK_RETURN);
    EXPECT_TRUE(WaitUntil([] { return Find(kChooser) == nullptr; }, 10)) << "the chooser stays open";
    EXPECT_TRUE(WaitUntil([path] { return wxFileExists(path) && wxFileName::GetSize(path) > 0; }, 10))
        << "nothing saved as " << path;
    // A data file of the unit's own type.
    int32_t magic = 0, type = -1;
    EXPECT_TRUE(CDeviceFileNode::ReadHeader(path, magic, type));
    EXPECT_EQ(type, OnUi([] { return Frame()->Devices().FindNode(kUnit)->GetType(); }));
}

}  // namespace
