// SPDX-License-Identifier: MIT
// Data and desktop files as a user saves them: GTK's own file chooser, a name typed into it.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include "app/desktop_file.h"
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

// A text GTK's chooser shows in one of its lists of files, and the screen centre of its row.
struct Listed {
    wxString text;
    wxPoint at;
};

// What the chooser `dialog` lists (main thread only).
std::vector<Listed> ListedFiles(wxWindow* dialog) {
    std::vector<Listed> listed;
    std::function<void(GtkWidget*)> walk = [&listed, &walk](GtkWidget* w) {
        if (GTK_IS_TREE_VIEW(w) && gtk_widget_get_mapped(w)) {
            GtkTreeView* view = GTK_TREE_VIEW(w);
            GtkTreeModel* model = gtk_tree_view_get_model(view);
            int originX = 0, originY = 0;
            gdk_window_get_origin(gtk_tree_view_get_bin_window(view), &originX, &originY);
            GtkTreeIter row;
            for (gboolean more = model && gtk_tree_model_get_iter_first(model, &row); more;
                 more = gtk_tree_model_iter_next(model, &row)) {
                GtkTreePath* path = gtk_tree_model_get_path(model, &row);
                for (guint c = 0; c < gtk_tree_view_get_n_columns(view); ++c) {
                    GtkTreeViewColumn* column = gtk_tree_view_get_column(view, int(c));
                    if (!gtk_tree_view_column_get_visible(column)) continue;
                    GdkRectangle cell;
                    gtk_tree_view_get_cell_area(view, path, column, &cell);
                    const wxPoint at(originX + cell.x + cell.width / 2, originY + cell.y + cell.height / 2);
                    gtk_tree_view_column_cell_set_cell_data(column, model, &row, FALSE, FALSE);
                    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
                    for (GList* cell = cells; cell; cell = cell->next) {
                        if (!GTK_IS_CELL_RENDERER_TEXT(cell->data)) continue;
                        gchar* text = nullptr;
                        g_object_get(cell->data, "text", &text, nullptr);
                        if (text) listed.push_back({wxString::FromUTF8(text), at});
                        g_free(text);
                    }
                    g_list_free(cells);
                }
                gtk_tree_path_free(path);
            }
        }
        if (GTK_IS_CONTAINER(w))
            gtk_container_forall(
                GTK_CONTAINER(w), [](GtkWidget* child, gpointer data) { (*static_cast<decltype(walk)*>(data))(child); },
                &walk);
    };
    if (dialog && dialog->GetHandle()) walk(dialog->GetHandle());
    return listed;
}

// Menu command `id` opens the chooser; `name` typed over what it offers, Return.
void ChooseByKeys(int id, const wxString& name) {
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(id));
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) != nullptr; }, kPlaced)) << "no file chooser\n" << DescribeWindows();
    ASSERT_TRUE(WaitUntil([] {
        wxWindow* d = Find(kChooser);
        return d && gtk_window_is_active(GTK_WINDOW(d->GetHandle()));
    }, kPlaced)) << "the chooser takes no keys";
    Key('a', wxMOD_CONTROL);
    Type(name);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) == nullptr; }, kPlaced)) << "the chooser stays open";
}

// Whether the desktop file at `path` keeps the unit's frame as open; -1 when it is no desktop.
int FrameOpenIn(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    zdesktop::Desktop saved;
    if (!zdesktop::Parse(bytes, saved)) return -1;
    const auto it = std::find_if(saved.devices.begin(), saved.devices.end(),
                                 [](const zdesktop::NodeRecord& r) { return r.id == kUnit; });
    return it != saved.devices.end() && it->frameWasOpen ? 1 : 0;
}

// File > Save Desktop, "show1" typed: the file is show1.dkt. Saved again under "show1", the user
// is asked about show1.dkt, and No keeps it as it was. File > Load Desktop lists show1.dkt, and
// loading it opens the unit's frame again.
TEST_F(Files, ADesktopSavedUnderANameWithoutItsExtensionIsListedByLoadDesktop) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const wxString folder = OnUi([] { return Frame()->FileDialogFolder(); });
    const wxString path = wxFileName(folder, "show1.dkt").GetFullPath();
    const wxString bare = wxFileName(folder, "show1").GetFullPath();
    ASSERT_FALSE(wxFileExists(path));
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(MainFrame::ID_SAVE_DESKTOP, "show1"));
    ASSERT_TRUE(WaitUntil([path] { return wxFileExists(path) && wxFileName::GetSize(path) > 0; }, kPlaced))
        << "no " << path << (wxFileExists(bare) ? "; saved as " + bare : wxString());
    EXPECT_FALSE(wxFileExists(bare));
    EXPECT_EQ(FrameOpenIn(path), 1);

    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_CLOSE_PANEL));
    ASSERT_TRUE(WaitUntil([] { return ControlFrameOf(kUnit) == nullptr; }, kPlaced)) << "the frame stays open";
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(MainFrame::ID_SAVE_DESKTOP, "show1"));
    const Match no = ByLabel("No");
    ASSERT_TRUE(WaitUntil([no] {
        wxWindow* n = Find(no);
        auto* top = n ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(n)) : nullptr;
        return top && top->IsActive() && Find(ByLabel("show1.dkt already exists. Replace it?"));
    }, kPlaced)) << "not asked about show1.dkt\n" << DescribeWindows();
    Picture("replace-question");
    ASSERT_TRUE(Click(no));
    ASSERT_TRUE(WaitUntil([no] { return Find(no) == nullptr; }, kPlaced)) << "the question stays";
    EXPECT_EQ(FrameOpenIn(path), 1) << "show1.dkt was replaced all the same";

    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_LOAD_DESKTOP));
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) != nullptr; }, kPlaced)) << "no file chooser";
    std::vector<Listed> listed;
    const auto show1 = [&listed] {
        return std::find_if(listed.begin(), listed.end(), [](const Listed& l) { return l.text == "show1.dkt"; });
    };
    ASSERT_TRUE(WaitUntil([&] {
        listed = ListedFiles(Find(kChooser));
        return show1() != listed.end();
    }, kPlaced)) << "Load Desktop does not list show1.dkt; it lists " << [&listed] {
        wxString all;
        for (const Listed& l : listed) all += " [" + l.text + "]";
        return all;
    }();
    Picture("load-lists");
    // Taken from the list as a user takes it: a double click on its row.
    DoubleClick(show1()->at);
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) == nullptr; }, kPlaced)) << "the chooser stays open";
    EXPECT_TRUE(WaitUntil([] { wxWindow* w = ControlFrameOf(kUnit); return w && w->IsShownOnScreen(); }, kPlaced))
        << "the desktop opened no frame";
}

}  // namespace
