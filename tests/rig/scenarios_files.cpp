// SPDX-License-Identifier: MIT
// Data and desktop files as a user saves them: GTK's own file chooser, a name typed into it.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include "app/desktop_file.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "model/files/datafile.h"
#include "model/files/options.h"
#include "model/files/vendors.h"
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

// File > Load Desktop by keys, until its chooser lists `name`; `listed` is what it lists then.
void LoadDesktopUntilItLists(const wxString& name, std::vector<Listed>& listed) {
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_LOAD_DESKTOP));
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) != nullptr; }, kPlaced)) << "no file chooser";
    ASSERT_TRUE(WaitUntil([&] {
        listed = ListedFiles(Find(kChooser));
        return std::any_of(listed.begin(), listed.end(), [&name](const Listed& l) { return l.text == name; });
    }, kPlaced)) << "Load Desktop does not list " << name << "; it lists " << [&listed] {
        wxString all;
        for (const Listed& l : listed) all += " [" + l.text + "]";
        return all;
    }();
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

    std::vector<Listed> listed;
    ASSERT_NO_FATAL_FAILURE(LoadDesktopUntilItLists("show1.dkt", listed));
    const auto show1 = std::find_if(listed.begin(), listed.end(), [](const Listed& l) { return l.text == "show1.dkt"; });
    Picture("load-lists");
    // Taken from the list as a user takes it: a double click on its row.
    DoubleClick(show1->at);
    ASSERT_TRUE(WaitUntil([] { return Find(kChooser) == nullptr; }, kPlaced)) << "the chooser stays open";
    EXPECT_TRUE(WaitUntil([] { wxWindow* w = ControlFrameOf(kUnit); return w && w->IsShownOnScreen(); }, kPlaced))
        << "the desktop opened no frame";
}

// File > Save Desktop, "gig 14.06" typed where a file of that bare name is (an earlier build
// wrote it): no question about that file, and the desktop is gig 14.06.dkt, which Load Desktop
// lists.
TEST_F(Files, ADesktopNameWithADotTakesTheExtensionAndIsListedByLoadDesktop) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const wxString folder = OnUi([] { return Frame()->FileDialogFolder(); });
    const wxString path = wxFileName(folder, "gig 14.06.dkt").GetFullPath();
    const wxString bare = wxFileName(folder, "gig 14.06").GetFullPath();
    ASSERT_FALSE(wxFileExists(path));
    const std::string earlier = "an earlier build's desktop";
    std::ofstream(bare.ToStdString(), std::ios::binary) << earlier;
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(MainFrame::ID_SAVE_DESKTOP, "gig 14.06"));
    ASSERT_TRUE(WaitUntil([path] { return wxFileExists(path) && wxFileName::GetSize(path) > 0; }, kPlaced))
        << "no " << path << "\n" << DescribeWindows();
    EXPECT_EQ(FrameOpenIn(path), 1);
    std::ifstream in(bare.ToStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), earlier)
        << "the bare name was written over";
    EXPECT_FALSE(OnUi([] { return Find(OfClass<wxGenericMessageDialog>()) != nullptr; })) << "a question was asked";

    std::vector<Listed> listed;
    ASSERT_NO_FATAL_FAILURE(LoadDesktopUntilItLists("gig 14.06.dkt", listed));
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [](const Listed& l) { return l.text == "gig 14.06"; }));
    Picture("load-lists");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Find(kChooser) == nullptr; }, kPlaced)) << "the chooser stays open";
}

// ---------------------------------------------------------------- damaged files at the start

const char* const kDamagedOptions = "FilesAtStart.ADamagedOptionsFileIsKeptAsideAndNoLockFromItReachesAUnit";
const char* const kCutSettings = "FilesAtStart.ACutSettingsFileIsKeptAsideAndTheResetTold";

// The options file as the program ships it (the build's codes and level), its lock flag and its
// advanced flag then set to values no program writes.
std::vector<uint8_t> DamagedOptions() {
    COptions shipped = COptions::BuiltInDefaults();
    shipped.advancedLevel = BuiltInAdvancedLevel();
    for (int n = 1; n <= 3; ++n) shipped.SetPassword(n, CVendors::BuiltIn().GetCode(n));
    wxMemoryOutputStream out;
    shipped.Save(out);
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    bytes[0] = 2;    // lock flag
    bytes[53] = 2;   // advanced flag
    return bytes;
}

// The rig's settings with two groups named by the user, cut to 600 of their 790 bytes: the group
// names whole, the colours and the plot look gone.
std::vector<uint8_t> CutSettings() {
    CSettings mine = CSettings::FactoryDefaults();
    mine.startOffline = 0;
    mine.deviceCountWarning = 0;
    mine.groups.SetName(1, "Stage L");
    mine.groups.SetName(2, "Stage R");
    wxMemoryOutputStream out;
    mine.Save(out);
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    bytes.resize(600);
    return bytes;
}

void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadFile(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the program found at its start (the filler of the options' characters differs at each save).
std::vector<uint8_t> foundAtStart;
const bool kDamagedOptionsAtStart = BeforeStart(kDamagedOptions, [] {
    foundAtStart = DamagedOptions();
    WriteFile(COptions::kFileName, foundAtStart);
});
const bool kCutSettingsAtStart = BeforeStart(kCutSettings, [] {
    foundAtStart = CutSettings();
    WriteFile(CSettings::kFileName, foundAtStart);
});

// A scenario whose program found damaged files at its start: run alone, as ctest runs it.
class FilesAtStart : public Scenario {
protected:
    void SetUp() override {
        if (!StartedWithItsFiles()) GTEST_SKIP() << "run it alone: its files are written before the program starts";
    }
    // Waits for the message box whose text starts with `start`, with the main window behind it;
    // its text.
    wxString Told(const wxString& start) {
        const Match box = [start](wxWindow* w) {
            auto* d = dynamic_cast<wxGenericMessageDialog*>(w);
            return d && d->GetMessage().StartsWith(start);
        };
        // Seen as soon as it shows: the splash, which stays on top, is gone by then.
        bool splashOver = false;
        const bool shown = WaitUntil([box, &splashOver] {
            if (!Find(box)) return false;
            splashOver = Find(OfClass<wxSplashScreen>()) == nullptr;
            return true;
        }, kPlaced);
        EXPECT_TRUE(shown) << "nothing told\n" << DescribeWindows();
        if (!shown) return wxString();
        EXPECT_TRUE(splashOver) << "the splash stands over the box";
        EXPECT_TRUE(OnUi([] { return Frame()->IsShownOnScreen(); }));
        const wxString text = OnUi([box] { return static_cast<wxGenericMessageDialog*>(Find(box))->GetMessage(); });
        Picture("told");
        EXPECT_TRUE(Click(Inside(box, ByLabel("OK"))));
        EXPECT_TRUE(WaitUntil([box] { return Find(box) == nullptr; }, kPlaced)) << "the box stays";
        return text;
    }
    static wxString InFolder(const wxString& name) { return wxFileName(wxGetCwd(), name).GetFullPath(); }
};

// Its lock and advanced flags out of range: the program opens in the user mode with the vendor's
// codes, keeps the file beside the new one and says so; a unit then found keeps its lock register
// and its level, and no lock from the file is written to it.
TEST_F(FilesAtStart, ADamagedOptionsFileIsKeptAsideAndNoLockFromItReachesAUnit) {
    const wxString kept = InFolder("Zendalapp.opt.damaged");
    const wxString text = Told("Zendalapp.opt could not be used.");
    EXPECT_TRUE(text.Contains("lock off, user mode")) << text;
    EXPECT_TRUE(text.Contains("kept as " + kept + ".")) << text;
    EXPECT_EQ(ReadFile(kept), foundAtStart);
    EXPECT_EQ(OnUi([] { return Frame()->GetStatusBar()->GetStatusText(2); }), "Edit Mode: User Mode ");
    EXPECT_EQ(OnUi([] { return Frame()->GetStatusBar()->GetStatusText(3); }), "Lock Level: Lock Not Enabled ");
    COptions written;
    ASSERT_TRUE(written.LoadFile(COptions::kFileName));
    EXPECT_EQ(written.lock, 0);
    EXPECT_EQ(written.advanced, 0);
    EXPECT_EQ(written.GetPassword(1), CVendors::BuiltIn().GetCode(1));

    // The units at full edit, unlocked.
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left,access=3", "11:WM6.2,name=Amp Main,access=3"}, 11));
    for (int node : {1, 11}) {
        // The program has sent what options without a lock send (the level last), in whichever
        // order the units came.
        const std::string level = "node " + std::to_string(node) + ": write page 1 register 29";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (sim->Transcript().find(level) == std::string::npos && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        EXPECT_NE(sim->Transcript().find(level), std::string::npos) << node << "\n" << sim->Transcript();
        EXPECT_EQ(sim->Get(node, 1, 28), 0) << node;
        EXPECT_EQ(sim->Get(node, 1, 29), 3) << node;
    }
    EXPECT_EQ(sim->Transcript().find("register 28: 01"), std::string::npos) << sim->Transcript();
}

// Cut short: the program starts with the factory settings (offline, as they have it), the old
// file beside the new one, and says so.
TEST_F(FilesAtStart, ACutSettingsFileIsKeptAsideAndTheResetTold) {
    const wxString kept = InFolder("Zendalapp.set.damaged");
    const wxString text = Told("Zendalapp.set could not be used.");
    EXPECT_TRUE(text.Contains("The settings were reset to the factory defaults.")) << text;
    EXPECT_TRUE(text.Contains("kept as " + kept + ".")) << text;
    EXPECT_EQ(ReadFile(kept), foundAtStart);
    EXPECT_EQ(OnUi([] { return Frame()->State().settings->GetGroupName(1); }), "Group 1");
    EXPECT_EQ(OnUi([] { return Frame()->GetStatusBar()->GetStatusText(1); }), "Connection: Offline ");
    CSettings written;
    ASSERT_TRUE(written.LoadFile(CSettings::kFileName));
    EXPECT_EQ(ReadFile(InFolder(CSettings::kFileName)).size(), 790u);
    EXPECT_EQ(written.startOffline, 1);
}

}  // namespace
