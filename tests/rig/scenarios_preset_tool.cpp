// SPDX-License-Identifier: MIT
// The Advanced Preset Tool as a user meets it: with its list sorted by name, Change Name keeps
// the renamed file chosen wherever its new name puts it; the name dialog opens ready for typing.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include "app/main_frame.h"
#include "app/preset_dialogs.h"
#include "model/families/devicedata.h"
#include "model/files/datafile.h"
#include "model/files/options.h"
#include "model/node/nodefactory.h"
#include "presets/library_dialogs.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

AdvancedPresetTool* Tool() {
    return dynamic_cast<AdvancedPresetTool*>(
        Find([](wxWindow* w) { return dynamic_cast<AdvancedPresetTool*>(w) != nullptr; }));
}
PresetNewName* NameDialog() {
    return dynamic_cast<PresetNewName*>(Find([](wxWindow* w) { return dynamic_cast<PresetNewName*>(w) != nullptr; }));
}

// The path of the file on the list's chosen row; empty without one. Main thread only.
wxString ChosenPath() {
    wxListCtrl* list = Tool()->List();
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? wxString() : list->GetItemText(row, 4);
}

class PresetTool : public Scenario {
protected:
    void SetUp() override {
        // The program online with its network scanned, as a user finds it.
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left"}, 1));
        folder = std::filesystem::temp_directory_path() / ("rig-presets-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // File names in one order, preset names in another.
        const struct {
            const char* file;
            const char* name;
        } files[] = {{"a.zcf", "CHARLIE"}, {"b.zcf", "ALPHA"}, {"c.zcf", "BRAVO"}};
        for (const auto& f : files) {
            const wxString path = (folder / f.file).string();
            const bool written = OnUi([path, name = f.name] {
                std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(1, false));
                return data && CDeviceFileNode(1).Save(path, data.get()) && RewriteDataFileInfo(path, name, 0);
            });
            ASSERT_TRUE(written) << path;
        }
    }
    void TearDown() override {
        Scenario::TearDown();
        std::error_code e;
        std::filesystem::remove_all(folder, e);
    }
    // Advanced > Preset Tool, by the keys, with the advanced mode opened at level 2.
    void OpenTool() {
        OpenAdvancedMode(2);
        ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 1));
        ASSERT_TRUE(WaitUntil([] { return Tool() && Tool()->IsShownOnScreen(); }, 10)) << DescribeWindows();
        const wxString where = folder.string();
        OnUi([where] {
            Tool()->ChooseFolder(where);
            return 0;
        });
        ASSERT_TRUE(WaitUntil([] { return Tool()->List()->GetItemCount() == 3; }, 5));
    }
    // Clicks the header of column `column` of the tool's list.
    void ClickHeader(int column) {
        const wxPoint at = OnUi([column] {
            wxListCtrl* list = Tool()->List();
            // The header: the list's child along its top, lower than the rows' window.
            for (wxWindow* child : list->GetChildren()) {
                if (child->GetPosition().y != 0 || child->GetSize().y * 3 > list->GetSize().y) continue;
                int x = 0;
                for (int c = 0; c < column; ++c) x += list->GetColumnWidth(c);
                return child->ClientToScreen(wxPoint(x + list->GetColumnWidth(column) / 2, child->GetSize().y / 2));
            }
            return wxDefaultPosition;
        });
        ASSERT_NE(at, wxDefaultPosition) << "no list header";
        Click(at);
    }
    // Clicks the list's row `row`.
    void ClickRow(int row) {
        const wxPoint at = OnUi([row] {
            wxListCtrl* list = Tool()->List();
            wxRect r;
            if (!list->GetItemRect(row, r)) return wxDefaultPosition;
            // The rectangle is the list's own, its header counted.
            return list->ClientToScreen(wxPoint(r.x + list->GetColumnWidth(0) / 2, r.y + r.height / 2));
        });
        ASSERT_NE(at, wxDefaultPosition) << "no row " << row;
        Click(at);
    }
    std::filesystem::path folder;
};

// Sorted by name, ALPHA (file b) chosen and renamed DELTA: b stays chosen, now the last row. The
// name dialog opened with the focus in its field and the old name chosen, so typing replaces it
// and Enter keeps the new one.
TEST_F(PresetTool, ARenamedFileStaysChosenInTheSortedList) {
    ASSERT_NO_FATAL_FAILURE(OpenTool());
    ASSERT_NO_FATAL_FAILURE(ClickHeader(2));
    ASSERT_TRUE(WaitUntil([] { return Tool()->List()->GetItemText(0, 2).Strip(wxString::trailing) == "ALPHA"; }, 5)) << "the list is not sorted";
    ASSERT_NO_FATAL_FAILURE(ClickRow(0));
    const wxString renamed = (folder / "b.zcf").string();
    ASSERT_TRUE(WaitUntil([renamed] { return ChosenPath() == renamed; }, 5)) << "the row took no click";
    Picture("sorted");

    ASSERT_TRUE(Click(Inside([](wxWindow* w) { return w == Tool(); }, ById(AdvancedPresetTool::ID_CHANGE_NAME))));
    ASSERT_TRUE(WaitUntil([] { return NameDialog() && NameDialog()->IsShownOnScreen(); }, 10)) << "no name dialog";
    EXPECT_TRUE(WaitUntil([] { return NameDialog() && wxWindow::FindFocus() == NameDialog()->Field(); }, 5))
        << "the focus is not in the name field";
    Picture("name-dialog");
    Type("DELTA");
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return NameDialog() == nullptr; }, 10)) << "Enter left the name dialog open";

    int32_t type = -1, kind = -1;
    wxString name;
    ASSERT_TRUE(ReadDataFileInfo(renamed, type, name, kind));
    EXPECT_EQ(name.Strip(wxString::trailing), "DELTA");
    EXPECT_TRUE(WaitUntil([] { return Tool()->List()->GetItemText(2, 2).Strip(wxString::trailing) == "DELTA"; }, 5));
    EXPECT_EQ(OnUi([] { return ChosenPath(); }), renamed) << "another file is chosen after the rename";
    Picture("renamed");
}

// A screen reader reads the file list row by row as shown, the chosen row selected, and again in
// the order a click on a header sorts it.
using ReaderPresetTool = PresetTool;
TEST_F(ReaderPresetTool, ReadsEveryFileRowAsShown) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    ASSERT_NO_FATAL_FAILURE(OpenTool());
    ASSERT_NO_FATAL_FAILURE(ClickRow(1));
    const wxString chosen = OnUi([] { return Tool()->List()->GetItemText(1, 4); });
    ASSERT_TRUE(WaitUntil([chosen] { return ChosenPath() == chosen; }, 5)) << "the row took no click";
    const std::string title = OnUi([] { return std::string(Tool()->GetTitle().utf8_str()); });
    const std::string name = "Preset Tool Manager";
    RowsRead read = ReadRows(ReadWindow(title), name);
    ASSERT_TRUE(read.found) << "no list reads " << name;
    EXPECT_EQ(read.rows, OnUi([] { return ShownRows(Tool()->List()); }));
    EXPECT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.selected, std::vector<int>{1});

    ASSERT_NO_FATAL_FAILURE(ClickHeader(2));
    ASSERT_TRUE(WaitUntil([] { return Tool()->List()->GetItemText(0, 2).Strip(wxString::trailing) == "ALPHA"; }, 5)) << "the list is not sorted";
    read = ReadRows(ReadWindow(title), name);
    EXPECT_EQ(read.rows, OnUi([] { return ShownRows(Tool()->List()); })) << "the sorted rows";
}

}  // namespace
