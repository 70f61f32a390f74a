// SPDX-License-Identifier: MIT
// The main frame's File, Help and Advanced-menu commands against recording stand-ins: data
// files into the active device (and its linked group) or into a new virtual device, saving and
// the preset text export, the print dialog with its options and page counts, the page setup,
// about and help, and the preset tools opened through their registry.
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <gtk/gtk.h>
#include <wx/stdpaths.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/printdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include "app/core/build_info.h"
#include "app/about_dialogs.h"
#include "app/panel_env_wx.h"
#include "app/print_dialog.h"
#include "app/print_options.h"
#include "app/tool_commands.h"
#include "app/zendalapp.h"
#include "frame_fixture.h"
#include "maps/nodefactory_rows.h"
#include "model/families/devicedata.h"
#include "model/families/vorndata.h"
#include "model/files/datafile.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kframe;

namespace {

// Records the transfers a load sends, besides the calls the plain fake logs.
class SendLog : public nodefakes::FakeComm {
public:
    // One entry for each transfer, in the order sent, such as "config+preset 2" for device 2.
    // Tests compare the whole list, so an extra transfer or a changed order fails them.
    std::vector<std::string> sent;
    // Answers true, as a device that took the data would, so a load to several devices goes on to
    // the next one.
    bool DownloadData(int id, const uint8_t*, int, const uint8_t*, int) override {
        sent.push_back("config+preset " + std::to_string(id));
        return true;
    }
    bool DownloadCurrentPreset(int id, const uint8_t*, int) override {
        sent.push_back("preset " + std::to_string(id));
        return true;
    }
};

// Print pages whose count the test sets per device id and data selection.
struct PageTable {
    // One table for the whole program, kept between tests, so a test sets the ids it reads. An id
    // without an entry reads as 0 pages.
    static std::map<int, int>& Pages() {
        static std::map<int, int> pages;
        return pages;
    }
};
class FakePrint : public INodePrint {
public:
    explicit FakePrint(CDeviceNode& node) : m_node(node) {}
    // Inputs only or outputs only print one page less than all data.
    int GetPageCount() override {
        // Looked up at each call, so a test can change a device's pages while the dialog is open.
        const int all = PageTable::Pages()[m_node.GetId()];
        return GetPrintOptions().dataSelection == 2 ? all : all - 1;
    }

private:
    // Borrowed: the node has to outlive its print object.
    CDeviceNode& m_node;
};

// GTK's file list inside `w`, if any.
GtkTreeView* FileListIn(GtkWidget* w) {
    // Searches depth first and returns the first tree view it meets, or null when the widget and
    // its children hold none.
    if (GTK_IS_TREE_VIEW(w)) return GTK_TREE_VIEW(w);
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    // GTK hands over the list but not the widgets in it, so the list alone is freed. The loop
    // stops at the first find, which keeps a later sibling from overwriting it.
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    GtkTreeView* found = nullptr;
    for (GList* c = children; c && !found; c = c->next) found = FileListIn(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

// Until GTK's file dialog `d` lists its folder (or 10 s). One closed while it still
// reads the folder gets the folder's files after it is gone, and GTK complains of its
// freed list; a user never closes it that fast.
void WaitForItsFolder(wxDialog* d) {
    // Null when the dialog has no such list; the wait below is then skipped. A model set on the
    // list is the sign that the folder has been read.
    GtkTreeView* list = FileListIn(d->GetHandle());
    bool late = false;
    const auto end = [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    };
    // The timer also ends the wait itself: the loop blocks until some event comes, and without a
    // timer a quiet dialog could hold it for good.
    const guint limit = g_timeout_add_seconds(10, end, &late);
    while (list && !gtk_tree_view_get_model(list) && !late) g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has removed itself through G_SOURCE_REMOVE, and GLib complains when asked
    // to remove a source that is gone.
    if (!late) g_source_remove(limit);
    EXPECT_FALSE(late) << "the file dialog never listed its folder";
}

class FileCommandTest : public FrameTest {
protected:
    SendLog nodeComm;
    // Answers dialogs in the user's place through answer and lists them in shown. Tests clear
    // shown where they count the dialogs of a single command.
    ModalDriver modal;
    std::vector<std::pair<wxString, wxString>> asked;   // title, proposed file
    // What the file asker returns for each question until it is changed. An empty path stands for
    // a cancelled dialog.
    wxString answerPath;

    void SetUp() override {
        FrameTest::SetUp();
        // The frame's devices get the recording link before Build, so it is in place by the time a
        // test adds the first one.
        comm.nodeComm = &nodeComm;
        RegisterLoudspeakerNodeRows();
        // The builders are registered for the whole program and not for one frame, so they are
        // emptied on the way in as well as on the way out.
        ClearToolDialogBuilders();
        // A bare dialog stands in for the load prompt. Its title is what a test checks, and modal
        // decides whether it was accepted.
        RegisterLoadPromptBuilder([](wxWindow* parent) -> wxDialog* { return new wxDialog(parent, 10363, "Load Data"); });
        modal.answer = [](wxDialog*) { return int(wxID_OK); };
        Build();
        // Set after Build, when there is a frame to take it. The open-or-save flag and the last
        // argument are ignored; the title and the proposed name are kept for the tests.
        frame->SetFileAsker([this](bool, const wxString& title, const wxString& file, const wxString&) {
            asked.push_back({title, file});
            return answerPath;
        });
    }
    // These hooks outlive the fixture, and some tests register lambdas that capture their own
    // locals, so all are reset before the frame is taken down.
    void TearDown() override {
        ClearToolDialogBuilders();
        RegisterLoadPromptBuilder(nullptr);
        RegisterReportRunner(nullptr);
        SetHelpOpener(DesktopHelpOpener());
        FrameTest::TearDown();
    }
    // ProcessEvent returns after the handler has run, including the dialogs modal answers, so the
    // results can be checked on the next line.
    void Run(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(e);
    }
    // A data file of the type holding a preset of this name.
    std::string DataFile(int type, const wxString& preset, const std::string& name) {
        // Builds default data of the type and names its preset, then saves it through the
        // program's own file class. The name may contain a folder, as in "loaded/speaker.zcf",
        // which has to exist beforehand.
        std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(type, false));
        EXPECT_NE(data, nullptr);
        data->SetPresetName(preset);
        const std::string path = scratch + "/" + name;
        EXPECT_TRUE(CDeviceFileNode(type).Save(path, data.get()));
        return path;
    }
    // A file of the type with nothing behind its header.
    std::string HeaderOnly(int type, const std::string& name) {
        const std::string path = scratch + "/" + name;
        // Three 32-bit words, 12 bytes in all: the magic, the type and a zero. The type can be
        // read from such a file while its body is absent.
        const uint32_t words[3] = {CDeviceFileNode::kMagic, uint32_t(type), 0};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(words), sizeof words);
        return path;
    }
    // Adds a device through the frame as one found on the network. The group is set afterwards
    // because AddDeviceNode does not take one.
    CDeviceNode* Found(int id, int group, bool boot = false, int type = 0) {
        CDeviceNode* node = frame->AddDeviceNode(id, true, false, boot, type);
        node->SetGroup(group);
        return node;
    }
    // Whichever preset the device is on now carries this name.
    static void NameCurrentPreset(CDeviceNode* node, const wxString& name) {
        auto* vorn = dynamic_cast<CVornDeviceData*>(node->GetData());
        ASSERT_NE(vorn, nullptr);
        // Entry returns null past the last preset, which ends the loop. Naming them all spares the
        // caller from knowing which one is current.
        for (int i = 0; CSinglePrst* entry = vorn->presets.Entry(i); ++i) entry->SetName(name);
        ASSERT_EQ(node->GetCurrentPresetName(), name);
    }
    // Strips the blanks at both ends, so that padding around a stored name does not upset a
    // comparison.
    wxString PresetOf(CDeviceNode* node) { return node->GetData()->GetPresetName().Strip(wxString::both); }
    std::vector<wxString> Captions() const {
        std::vector<wxString> c;
        for (const auto& m : services.messages) c.push_back(m.caption);
        return c;
    }
};

// ---------------------------------------------------------------- loading into devices

TEST_F(FileCommandTest, ADataFileGoesIntoTheActiveDeviceAndItsLinkedGroup) {
    online = 1;
    const std::string path = DataFile(0, "From File", "hall.zcf");
    struct Case {
        const char* what;
        int link;
        int activeGroup;
        std::vector<std::string> sent;
    };
    // The active device is sent first and the linked ones follow in id order, so 2 comes before 1
    // and 6. In the last row device 3 is also in group 0 but gets nothing: group 0 means no group,
    // not a group to link.
    const Case cases[] = {
        {"link off", 0, 3, {"config+preset 2"}},
        // Device 4 is in boot mode, 5 in another group, 3 in no group.
        {"link on", 1, 3, {"config+preset 2", "config+preset 1", "config+preset 6"}},
        {"link on, active in group 0", 1, 0, {"config+preset 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty list, so ids 1 to 6 can be used again and the new window's
        // refresh count starts at 0.
        frame->ClearDeviceList();
        Found(1, 3);
        CDeviceNode* active = Found(2, c.activeGroup);
        Found(3, 0);
        Found(4, 3, true);
        Found(5, 5);
        Found(6, 3);
        // Opening its window is what makes a device the active one, and the load command goes to
        // that device.
        active->OpenControlFrame();
        ASSERT_EQ(frame->GetActiveDeviceNode(), active);
        ASSERT_TRUE(active->CanWriteData() && active->CanLoadPresets());
        settings.groupLink = uint8_t(c.link);
        nodeComm.sent.clear();
        modal.shown.clear();
        answerPath = path;
        Run(MainFrame::ID_LOAD_DATA);
        EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
        // One prompt covers the whole load, even in the row that sends to three devices.
        ASSERT_EQ(modal.shown.size(), 1u);
        EXPECT_EQ(modal.shown[0]->GetTitle(), "Load Data");
        EXPECT_EQ(nodeComm.sent, c.sent);
        EXPECT_EQ(PresetOf(active), "From File");
        EXPECT_EQ(dynamic_cast<TestDeviceFrame*>(active->GetControlFrame())->refreshes, 1);
        EXPECT_EQ(active->GetData()->IsVirtual(), false);
        // Device 4 shares the linked group but is in boot mode, so the file's preset must not
        // reach its data either.
        EXPECT_EQ(PresetOf(frame->Devices().FindNode(4)) == "From File", false);
        // Back at 0, so whatever raised the busy count during the load also lowered it.
        EXPECT_EQ(services.busy, 0);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].first, "Load Data file dialog");
}

TEST_F(FileCommandTest, ARefusedLoadSendsNothing) {
    online = 1;
    const std::string good = DataFile(0, "From File", "good.zcf");
    const std::string cut = scratch + "/cut.zcf";
    {
        std::ifstream in(good, std::ios::binary);
        // 60 bytes keep the 12-byte header and 48 bytes of the body: the type still reads as 0,
        // and the load has to notice that the rest is missing.
        std::vector<char> bytes(60);
        in.read(bytes.data(), 60);
        std::ofstream(cut, std::ios::binary).write(bytes.data(), 60);
    }
    // A complete file of type 70, refused because the device it is offered to has type 0.
    const std::string amplifier = DataFile(70, "Amp", "amp.zcf");
    struct Case {
        const char* what;
        std::string path;
        std::function<void(CDeviceNode&)> prepare;
        int prompt;
        const char* message;   // null: none
    };
    const Case cases[] = {
        {"locked", good, [](CDeviceNode& n) { n.SetEditable(false); }, wxID_OK, "Data File can't be load! Device Locked!"},
        {"body cut short", cut, [](CDeviceNode&) {}, wxID_OK, "Wrong file type! The file could be corrupted or created by a release not compatible."},
        {"other device type", amplifier, [](CDeviceNode&) {}, wxID_OK, nullptr},
        {"prompt cancelled", good, [](CDeviceNode&) {}, wxID_CANCEL, nullptr},
        {"boot mode", good, [](CDeviceNode& n) { n.SetBootMode(true); }, wxID_OK, "Data File can't be load! Device in Boot Mode!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->ClearDeviceList();
        CDeviceNode* node = Found(7, 0);
        node->OpenControlFrame();
        // Applied after the window is open, so the lock or boot mode meets a device that is
        // already active.
        c.prepare(*node);
        auto* test = dynamic_cast<TestDeviceFrame*>(node->GetControlFrame());
        ASSERT_NE(test, nullptr);
        services.messages.clear();
        nodeComm.sent.clear();
        // Captures the row by reference, and is set anew in each round before the command runs.
        modal.answer = [&](wxDialog*) { return c.prompt; };
        answerPath = c.path;
        Run(MainFrame::ID_LOAD_DATA);
        EXPECT_TRUE(nodeComm.sent.empty());
        // Only a load that went through refreshes the window.
        EXPECT_EQ(test->refreshes, std::string(c.what) == "boot mode" ? 1 : 0);
        if (c.message) {
            ASSERT_FALSE(services.messages.empty());
            EXPECT_EQ(services.messages[0].text, c.message);
        } else if (c.prompt == wxID_CANCEL) {
            EXPECT_TRUE(services.messages.empty());
        } else {
            // The wording is left open here; the row just asks for a single message, so the
            // refusal is neither silent nor told twice.
            EXPECT_EQ(services.messages.size(), 1u);   // the file's own refusal
        }
        // Boot mode is left out because that load does refresh the window once, although it warns
        // and sends nothing. In the other rows the device must not have taken the file's preset.
        if (std::string(c.what) != "boot mode") { EXPECT_NE(PresetOf(node), "From File"); }
    }
}

TEST_F(FileCommandTest, OfflineWithoutAWindowAFileMakesANewVirtualDevice) {
    const std::string speaker = DataFile(0, "Speaker", "speaker.zcf");
    const std::string controller = DataFile(260, "Ctl", "controller.zcf");
    // The two header-only files differ in their type: 43 is one the program knows but has no data
    // for, while 99 is unknown to it. Both have to end in the same refusal.
    const std::string noData = HeaderOnly(43, "t43.zcf");
    const std::string unknown = HeaderOnly(99, "t99.zcf");
    const std::string cut = HeaderOnly(0, "cut.zcf");
    // The counts are totals over the rows so far, since the list is not cleared between them: the
    // speaker gives 1 and 0, the controller 1 and 1, and the three bad files leave it at that.
    const struct {
        std::string path;
        int devices, controllers;
        const char* message;
    } cases[] = {
        {speaker, 1, 0, nullptr},
        {controller, 1, 1, nullptr},
        {noData, 1, 1, "Wrong file type!"},
        {unknown, 1, 1, "Wrong file type!"},
        {cut, 1, 1, "Wrong file type!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        services.messages.clear();
        answerPath = c.path;
        Run(MainFrame::ID_TOOL_LOAD);
        EXPECT_EQ(frame->Devices().GetSize(), size_t(c.devices));
        EXPECT_EQ(frame->GroupControls().GetSize(), size_t(c.controllers));
        if (c.message) {
            ASSERT_EQ(services.messages.size(), 1u);
            // Just the beginning is compared, so the message may go on with details of the file.
            EXPECT_TRUE(services.messages[0].text.StartsWith(c.message)) << services.messages[0].text;
        } else {
            EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
        }
    }
    EXPECT_TRUE(modal.shown.empty()) << "no prompt without a device";
    CDeviceNode* made = frame->Devices().GetNodeAt(0);
    EXPECT_TRUE(made->IsVirtual());
    EXPECT_EQ(PresetOf(made), "Speaker");
    EXPECT_EQ(made->GetData()->GetPresetState(), 1);
    TreeControl* tree = frame->GetTree();
    // A device made from a file has to be in the tree as well as in the list, under its own title.
    ASSERT_TRUE(wxTreeItemId(made->GetTreeItem()).IsOk());
    EXPECT_EQ(tree->GetItemText(wxTreeItemId(made->GetTreeItem())), made->GetTitle(wxString()));
    CDeviceNode* ctl = frame->GroupControls().GetNodeAt(0);
    ASSERT_TRUE(wxTreeItemId(ctl->GetTreeItem()).IsOk());
    EXPECT_EQ(ctl->GetType(), 260);

    // Online, a file has nowhere to go without a device window.
    online = 1;
    services.messages.clear();
    answerPath = speaker;
    Run(MainFrame::ID_LOAD_DATA);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              "No device selected: can't load a data file into a new virtual device if the system is Online!");
    EXPECT_EQ(services.messages[0].caption, "Create Device Node Interface");
    // The speaker file that made a device offline adds none here, so the count is still 1.
    EXPECT_EQ(frame->Devices().GetSize(), 1u);
}

// The dialogs open where the last loaded data file was; saving data or a desktop and loading a
// desktop leave that folder as it is.
TEST_F(FileCommandTest, OnlyLoadDataMovesTheFileDialogsFolder) {
    // Read before anything is loaded: the starting folder is the user's documents folder.
    const wxString documents = frame->FileDialogFolder();
    EXPECT_EQ(documents, wxStandardPaths::Get().GetDocumentsDir());
    for (const char* sub : {"/loaded", "/saved", "/desk"}) mkdir((scratch + sub).c_str(), 0755);
    const std::string speaker = DataFile(0, "Speaker", "loaded/speaker.zcf");
    // The save steps need an active device, so one is added and its window opened first.
    CDeviceNode* node = frame->Devices().AddNode(frame, true, 0);
    node->OpenControlFrame();
    // The steps build on each other, and folder is what is expected after each one. The desktop
    // saved in the second step is the one loaded in the fifth, and the empty answer at the end
    // shows that a cancelled load keeps the folder.
    const struct {
        int command;
        std::string answer;
        wxString folder;
    } steps[] = {
        {MainFrame::ID_SAVE_DATA, scratch + "/saved/a.zcf", documents},
        {MainFrame::ID_SAVE_DESKTOP, scratch + "/desk/a.dkt", documents},
        {MainFrame::ID_LOAD_DATA, speaker, wxString(scratch + "/loaded")},
        {MainFrame::ID_SAVE_DATA, scratch + "/saved/b.zcf", wxString(scratch + "/loaded")},
        {MainFrame::ID_LOAD_DESKTOP, scratch + "/desk/a.dkt", wxString(scratch + "/loaded")},
        {MainFrame::ID_LOAD_DATA, "", wxString(scratch + "/loaded")},  // cancelled
    };
    for (const auto& s : steps) {
        answerPath = s.answer;
        Run(s.command);
        EXPECT_EQ(frame->FileDialogFolder(), s.folder) << s.command << " " << s.answer;
    }
}

// The file and folder dialogs themselves, as GTK would show them: they open in the folder
// the last data file was loaded from, or in the one their own window keeps; never in the folder
// the program was started in.
TEST_F(FileCommandTest, FileDialogsOpenInTheFolderLastUsedNotTheProgramsOwn) {
    const std::string program = scratch + "/program", loaded = scratch + "/loaded", kept = scratch + "/kept";
    for (const std::string& d : {program, program + "/Resources", loaded, kept, scratch + "/home"})
        ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
    // Started from its own folder, as the program is; the running program's side of the panels'
    // file questions reads and writes its files there and in the home folder.
    struct Restore {
        // These initialisers run when restore is created, before the folder, HOME and the
        // application are changed, and the destructor puts them back even when an ASSERT leaves
        // the test early. Being declared before app and env, it is destroyed after them, which the
        // reset of the global application relies on.
        wxString folder = wxGetCwd();
        // getenv gives null when HOME is unset, and a std::string cannot be built from null.
        std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
        wxAppConsole* running = wxApp::GetInstance();
        wxWindow* top = wxTheApp->GetTopWindow();
        ~Restore() {
            // The application object's destruction clears the global one.
            wxApp::SetInstance(running);
            wxSetWorkingDirectory(folder);
            ::setenv("HOME", home.c_str(), 1);
            wxTheApp->SetTopWindow(top);
        }
    } restore;
    ASSERT_TRUE(wxSetWorkingDirectory(program));
    ::setenv("HOME", (scratch + "/home").c_str(), 1);
    auto app = std::make_unique<ZendalApp>();
    // Constructing an application object makes it the global one, so the running one is put back
    // at once: wxTheApp is used below and by the dialogs.
    wxApp::SetInstance(restore.running);
    WxPanelEnv env(*app);

    // This load sets the folder that the first four cases expect.
    answerPath = DataFile(0, "Speaker", "loaded/speaker.zcf");
    Run(MainFrame::ID_LOAD_DATA);
    ASSERT_EQ(frame->FileDialogFolder(), wxString(loaded));

    // Without an asker the frame opens its real file dialogs, which is what this test looks at.
    frame->SetFileAsker(nullptr);
    wxTheApp->SetTopWindow(frame);
    wxString openedIn;
    // Runs while the dialog is up: it notes the folder, waits until GTK has listed it, then
    // cancels, so no case reads or writes a file.
    modal.answer = [&openedIn](wxDialog* d) {
        if (auto* f = dynamic_cast<wxFileDialog*>(d)) {
            openedIn = f->GetDirectory();
            WaitForItsFolder(f);
        }
        return int(wxID_CANCEL);
    };
    // The first four cases name no folder and get that of the last load; the last one passes its
    // own, which wins.
    const struct {
        const char* what;
        std::function<void()> ask;
        std::string folder;
    } cases[] = {
        {"Load Desktop", [this] { Run(MainFrame::ID_LOAD_DESKTOP); }, loaded},
        {"Save Desktop", [this] { Run(MainFrame::ID_SAVE_DESKTOP); }, loaded},
        {"a block's load", [&env] { env.AskOpenFile("Load", "*.peq", wxString()); }, loaded},
        {"a block's store", [&env] { env.AskSaveFile("Store", "*.peq", wxString()); }, loaded},
        {"a window's own folder", [&env, kept] { env.AskOpenFile("Open file", "*", kept); }, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so one that opens no dialog fails instead of passing on the
        // previous folder.
        openedIn.clear();
        c.ask();
        EXPECT_EQ(openedIn.ToStdString(), c.folder);
    }
}

// ---------------------------------------------------------------- saving and exporting

TEST_F(FileCommandTest, SaveWritesTheActiveDeviceAndClearsModifiedOnlyOnSuccess) {
    // With no device active the command reports that and never asks for a file.
    Run(MainFrame::ID_SAVE_DATA);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Save Data file interface");
    EXPECT_TRUE(asked.empty());

    CDeviceNode* node = frame->Devices().AddNode(frame, true, 0);
    node->OpenControlFrame();
    // With an empty preset name the save proposes "myconfig.zcf", which is checked after the loop.
    NameCurrentPreset(node, "");
    // A name typed without the extension takes the Load dialog's.
    const struct {
        std::string typed, path;
        bool written;
    } cases[] = {{scratch + "/missing/dir/x.zcf", scratch + "/missing/dir/x.zcf", false},
                 {scratch + "/saved.zcf", scratch + "/saved.zcf", true},
                 {scratch + "/typed", scratch + "/typed.zcf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        services.messages.clear();
        // Set again for each row, because a successful save clears it. The row with the missing
        // folder has to leave it set.
        node->SetModified(true);
        answerPath = c.typed;
        Run(MainFrame::ID_TOOL_SAVE);
        EXPECT_EQ(node->IsModified(), !c.written);
        EXPECT_EQ(services.messages.empty(), c.written) << services.LastMessage();
        EXPECT_EQ(wxFileName::FileExists(c.path), c.written);
    }
    // The extension is added to the name before writing, so there must be no second file under the
    // name as typed.
    EXPECT_FALSE(wxFileName::FileExists(scratch + "/typed"));
    EXPECT_EQ(asked.back().first, "Save Current data file");
    EXPECT_EQ(asked.back().second, "myconfig.zcf");
    int32_t type = -1;
    wxString preset;
    int32_t presetType = 0;
    // Reads the header back from disk, which shows that the file is a data file of type 0 and not
    // merely present.
    EXPECT_TRUE(ReadDataFileInfo(scratch + "/saved.zcf", type, preset, presetType));
    EXPECT_EQ(type, 0);

    // Saved back under the preset's own name.
    NameCurrentPreset(node, "Stage L");
    // Cancelling is enough here, since just the proposed name is checked.
    answerPath.clear();
    Run(MainFrame::ID_SAVE_DATA);
    EXPECT_EQ(asked.back().second, "Stage L.zcf");
}

TEST_F(FileCommandTest, PresetTextExportOfLoudspeakersOnly) {
    // No device yet: the command warns instead of asking for a file.
    Run(MainFrame::ID_PRESET_EXPORT);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Select a device first!");
    EXPECT_EQ(services.messages[0].caption, "Zendal Warning");

    // Without data there is nothing to write: no dialog.
    for (int type : {43, 64}) {
        // Both have an open window, so they get past the "Select a device first!" warning and end
        // silently for want of data.
        frame->ClearDeviceList();
        frame->Devices().AddNode(frame, true, type)->OpenControlFrame();
        services.messages.clear();
        Run(MainFrame::ID_PRESET_EXPORT);
        EXPECT_TRUE(asked.empty()) << type;
        EXPECT_TRUE(services.messages.empty()) << type;
    }

    frame->ClearDeviceList();
    CDeviceNode* node = frame->Devices().AddNode(frame, true, 0);
    NameCurrentPreset(node, "Arena");
    node->OpenControlFrame();
    const std::string good = scratch + "/arena.txt";
    const std::string bad = scratch + "/no/such/dir.txt";
    // The second path lies in a folder that does not exist, so the export fails there and has to
    // say so.
    for (const std::string& path : {good, bad}) {
        services.messages.clear();
        answerPath = path;
        Run(MainFrame::ID_PRESET_EXPORT);
        EXPECT_EQ(services.messages.empty(), path == good) << services.LastMessage();
    }
    EXPECT_EQ(asked.back().first, "Create an KTR serie preset data file.");
    std::ifstream in(good);
    // The first file is read after both runs, so the failed export must have left it whole.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Arena"), std::string::npos) << text.substr(0, 200);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// ---------------------------------------------------------------- printing

TEST_F(FileCommandTest, PrintDialogCountsPagesAndWritesTheOptions) {
    NodeFactory::RegisterPrint(PrintKind::Vorn, [](CDeviceNode& node, CDeviceData*) -> INodePrint* {
        return new FakePrint(node);
    });
    // Device 3 has 2 pages, device 5 has 3 and device 9 has 4, so the sums below tell which
    // devices were counted.
    PageTable::Pages() = {{3, 2}, {5, 3}, {9, 4}};
    for (int id : {3, 5, 9}) Found(id, 0);
    PrintOptions& options = GetPrintOptions();
    // Built and driven without running it modally, so the test can look at its controls between
    // steps.
    DevicePrintDialog dialog(frame, 0, frame->Devices(), options);
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(DevicePrintDialog::ID_DEVICES));
    auto* all = dynamic_cast<wxCheckBox*>(dialog.FindWindow(DevicePrintDialog::ID_PRINT_ALL));
    auto* pages = dynamic_cast<wxStaticText*>(dialog.FindWindow(DevicePrintDialog::ID_PAGES));
    auto* data = dynamic_cast<wxRadioBox*>(dialog.FindWindow(DevicePrintDialog::ID_DATA));
    auto* graphic = dynamic_cast<wxCheckBox*>(dialog.FindWindow(DevicePrintDialog::ID_GRAPHIC));
    ASSERT_TRUE(list && all && pages && data && graphic);
    EXPECT_EQ(dialog.GetTitle(), "Print device");
    EXPECT_EQ(dialog.GetId(), 10009);
    EXPECT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(1), frame->Devices().FindNode(5)->GetTitle(wxString()));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_TRUE(graphic->GetValue());
    EXPECT_TRUE(options.printEnabled);
    // Inputs only at first: one page less than all data.
    EXPECT_EQ(pages->GetLabel(), "Pages to Print: 1");

    // Setting a control's value from code sends no event in wx, so each change is a pair: set the
    // value, then click to let the dialog react.
    auto click = [&](wxWindow* control, wxEventType type, int value) {
        wxCommandEvent e(type, control->GetId());
        e.SetEventObject(control);
        e.SetInt(value);
        control->GetEventHandler()->ProcessEvent(e);
    };
    data->SetSelection(2);
    click(data, wxEVT_RADIOBOX, 2);
    EXPECT_EQ(options.dataSelection, 2);
    // Device 3 with all data: its full 2 pages.
    EXPECT_EQ(pages->GetLabel(), "Pages to Print: 2");
    all->SetValue(true);
    click(all, wxEVT_CHECKBOX, 1);
    // 2 + 3 + 4 pages, for all three devices with all data.
    EXPECT_EQ(pages->GetLabel(), "Pages to Print: 9");
    EXPECT_EQ(options.pageCount, 9);
    EXPECT_TRUE(options.allDevices);
    EXPECT_FALSE(list->IsEnabled());
    frame->Show();
    dialog.Show();
    kframe::SaveShot(&dialog, "print_dialog.png");

    all->SetValue(false);
    click(all, wxEVT_CHECKBOX, 0);
    EXPECT_TRUE(list->IsEnabled());
    list->SetSelection(2);
    click(list, wxEVT_LISTBOX, 2);
    // The third line is device 9, with its 4 pages.
    EXPECT_EQ(pages->GetLabel(), "Pages to Print: 4");
    EXPECT_EQ(options.devicePosition, 2);

    // Discovery puts a device in front while the dialog runs: the line still means device 9.
    Found(1, 0);
    graphic->SetValue(false);
    click(graphic, wxEVT_CHECKBOX, 0);
    // The frame's list is now 1, 3, 5, 9, so device 9 has moved from position 2 to 3. The dialog
    // has to find it by the device and not by the line number.
    EXPECT_EQ(options.devicePosition, 3);
    EXPECT_FALSE(options.globalGraphic);
    // Cancel still leaves the last state written.
    data->SetSelection(1);
    // The selection was changed without a click, so the new values below can come from the cancel
    // alone.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    dialog.GetEventHandler()->ProcessEvent(cancel);
    EXPECT_EQ(options.dataSelection, 1);
    // Outputs only for device 9: 4 - 1 = 3 pages.
    EXPECT_EQ(options.pageCount, 3);

    // A device with nothing to print: OK says so, and the dialog stays for another choice.
    PageTable::Pages()[9] = 1;   // outputs only: none
    // The cancel closed the dialog, so it is shown again to see whether OK leaves it open.
    dialog.Show();
    click(data, wxEVT_RADIOBOX, 1);
    // 1 - 1 = 0 pages, the case in which OK must refuse.
    ASSERT_EQ(options.pageCount, 0);
    services.messages.clear();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.GetEventHandler()->ProcessEvent(ok);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.LastMessage(), frame->Devices().FindNode(9)->GetTitle(wxString()) + " has nothing to print.");
    EXPECT_EQ(services.messages.back().caption, "Print device");
    EXPECT_TRUE(dialog.IsShown());
    // With pages, OK ends the dialog and says nothing.
    data->SetSelection(2);
    click(data, wxEVT_RADIOBOX, 2);
    services.messages.clear();
    dialog.GetEventHandler()->ProcessEvent(ok);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(FileCommandTest, PrintAndPreviewRunTheReportOnlyAfterOkWithADevice) {
    std::vector<int> runs;
    // The mode is 2 for printing and 1 for a preview. It is not the dialog's own mode, which the
    // loop below checks as 0 for printing and 1 for a preview.
    RegisterReportRunner([&](wxWindow* parent, int mode) {
        EXPECT_EQ(parent, frame);
        runs.push_back(mode);
    });
    const struct {
        const char* what;
        bool device;
        int answer;
        int command;
        std::vector<int> runs;
    } cases[] = {
        {"no device", false, wxID_OK, MainFrame::ID_PRINT, {}},
        {"print", true, wxID_OK, MainFrame::ID_TOOL_PRINT, {2}},
        {"preview", true, wxID_OK, MainFrame::ID_PREVIEW, {1}},
        {"cancelled", true, wxID_CANCEL, MainFrame::ID_PRINT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame->ClearDeviceList();
        if (c.device) Found(4, 0);
        runs.clear();
        modal.shown.clear();
        modal.answer = [&](wxDialog* d) {
            EXPECT_NE(dynamic_cast<DevicePrintDialog*>(d), nullptr);
            EXPECT_EQ(dynamic_cast<DevicePrintDialog*>(d)->GetMode(), c.command == MainFrame::ID_PREVIEW ? 1 : 0);
            return c.answer;
        };
        Run(c.command);
        // The dialog opens even without a device; the report is what is held back.
        EXPECT_EQ(modal.shown.size(), 1u);
        EXPECT_EQ(runs, c.runs);
        // Follows whether there is a device and not how the dialog was answered: it is also true
        // in the cancelled row.
        EXPECT_EQ(GetPrintOptions().printEnabled, c.device);
    }
    // Without a registered report the dialog is all there is.
    RegisterReportRunner(nullptr);
    Run(MainFrame::ID_PRINT);
}

TEST_F(FileCommandTest, PrintSetupKeepsThePageSetupChosen) {
    PrintOptions& options = GetPrintOptions();
    // Drops any print data an earlier test left in the shared options, so the first setup has to
    // create it with the A4 default.
    options.Release();
    modal.answer = [](wxDialog*) { return int(wxID_OK); };
    Run(MainFrame::ID_PRINT_SETUP);
    ASSERT_EQ(modal.shown.size(), 1u);
    ASSERT_TRUE(options.HasPrintData());
    EXPECT_EQ(options.GetPrintData().GetPaperId(), wxPAPER_A4);
    // What the dialog held is stored back.
    options.GetPageSetupData().SetMarginTopLeft(wxPoint(17, 23));
    modal.answer = [](wxDialog* d) {
        auto* setup = dynamic_cast<wxPageSetupDialogBase*>(d);
        EXPECT_NE(setup, nullptr);
        if (setup) setup->GetPageSetupDialogData().SetMarginTopLeft(wxPoint(31, 7));
        return int(wxID_OK);
    };
    Run(MainFrame::ID_PRINT_SETUP);
    EXPECT_EQ(options.GetPageSetupData().GetMarginTopLeft(), wxPoint(31, 7));
}

// ---------------------------------------------------------------- about and help

TEST_F(FileCommandTest, AboutShowsProductAndReleaseAndGrowsItsPage) {
    AboutDialog* shown = nullptr;
    // The pointer is kept just to show that the type was right; it is compared with null and not
    // used after the command returns.
    modal.answer = [&](wxDialog* d) {
        shown = dynamic_cast<AboutDialog*>(d);
        return int(wxID_CANCEL);
    };
    Run(MainFrame::ID_ABOUT);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_NE(shown, nullptr);

    // A second dialog built directly, since the one the command ran has already been answered.
    AboutDialog about(frame);
    EXPECT_EQ(about.GetTitle(), "About");
    EXPECT_EQ(about.GetId(), 10300);
    const wxString text = about.GetHtml()->ToText();
    EXPECT_NE(text.Find("ZENDAL SUITE"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("Release 2.3.3"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(wxString("Build ") + ProgramBuild()), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(AboutDialog::MakerCredit()), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("Licence: MIT"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("The Zendal developers"), wxNOT_FOUND) << text;
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(about.FindWindow(AboutDialog::ID_LINK));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetURL(), AboutDialog::MakerUrl());
    EXPECT_NE(about.FindWindow(wxID_CANCEL), nullptr);
    frame->Show();
    about.Show();
    kframe::SaveShot(&about, "about_dialog.png");
    // Taken once the dialog is on screen. The page has to take up the whole growth of 120 by 90,
    // so nothing else in the dialog may stretch.
    const wxSize before = about.GetHtml()->GetSize();
    about.SetSize(about.GetSize() + wxSize(120, 90));
    about.Layout();
    EXPECT_EQ(about.GetHtml()->GetSize(), before + wxSize(120, 90));
}

TEST_F(FileCommandTest, HelpOpensTheManualOnlyAfterOpenManual) {
    std::vector<wxString> typesAsked, launched;
    bool known = false, starts = false;
    SetHelpOpener(HelpOpener{[&](const wxString& ext) {
                                 typesAsked.push_back(ext);
                                 return known;
                             },
                             [&](const wxString& path) {
                                 launched.push_back(path);
                                 return starts;
                             }});
    // The manual is looked for in the working folder's "Help".
    const wxString home = wxFileName::GetCwd();
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char tmpl[] = "/tmp/zendal-help-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const wxString folder = tmpl;
    // Leaves the temporary folder before deleting it, also when an ASSERT ends the test early.
    struct Back {
        wxString home, folder;
        ~Back() {
            wxSetWorkingDirectory(home);
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        }
    } back{home, folder};
    ASSERT_TRUE(wxSetWorkingDirectory(folder));
    // Built from the working folder as the system reports it, which can differ from the name given
    // when the path contains a link.
    const wxString manual = wxFileName::GetCwd() + "/Help/ZENDAL_manual rel23.pdf";
    // The checks come in a fixed order: the manual first, then a reader, then the start. With both
    // the manual and the reader missing, the missing manual is what gets reported.
    const struct {
        const char* what;
        bool present;
        int answer;
        bool known, starts;
        const char* caption;   // null: no message
        const char* says;
        size_t launched;
    } cases[] = {
        {"cancel", true, wxID_CANCEL, true, true, nullptr, nullptr, 0},
        {"not installed", false, wxID_OK, true, true, "Help File Problem", "The manual is not installed", 0},
        {"not installed, no reader either", false, wxID_OK, false, false, "Help File Problem",
         "The manual is not installed", 0},
        {"no PDF application", true, wxID_OK, false, true, "Help File Problem", "Please install a PDF reader", 0},
        {"cannot start", true, wxID_OK, true, false, "Run Help command", "Please install a PDF reader", 1},
        {"opened", true, wxID_OK, true, true, nullptr, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Help folder is made or removed for each row, so no row depends on what the one
        // before left behind.
        if (c.present) {
            wxFileName::Mkdir(folder + "/Help", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            std::ofstream(manual.fn_str().data()) << "%PDF-1.4\n";
        } else {
            wxFileName::Rmdir(folder + "/Help", wxPATH_RMDIR_RECURSIVE);
        }
        typesAsked.clear();
        launched.clear();
        services.messages.clear();
        known = c.known;
        starts = c.starts;
        modal.answer = [&](wxDialog* d) {
            EXPECT_NE(dynamic_cast<HelpLauncher*>(d), nullptr);
            return c.answer;
        };
        Run(MainFrame::ID_TOOL_HELP);
        // The desktop is asked for a reader just once, and not at all after a cancel or when the
        // manual is missing.
        EXPECT_EQ(typesAsked.size(), c.answer == wxID_OK && c.present ? 1u : 0u);
        ASSERT_EQ(launched.size(), c.launched);
        if (c.launched) { EXPECT_EQ(launched[0], manual); }
        if (c.caption) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].caption, c.caption);
            EXPECT_NE(services.messages[0].text.Find(c.says), wxNOT_FOUND) << services.messages[0].text;
            // Where it was looked for, so that it can be put there.
            if (!c.present) {
                EXPECT_NE(services.messages[0].text.Find(manual), wxNOT_FOUND) << services.messages[0].text;
            }
        } else {
            EXPECT_TRUE(services.messages.empty());
        }
    }
    EXPECT_EQ(typesAsked.empty() ? wxString() : wxString("pdf"), "pdf");

    HelpLauncher help(frame);
    EXPECT_EQ(help.GetTitle(), "Help");
    EXPECT_EQ(help.GetId(), 10200);
    EXPECT_EQ(help.FindWindow(wxID_OK)->GetLabel(), "&Open Manual");
    EXPECT_EQ(help.FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
    frame->Show();
    help.Show();
    kframe::SaveShot(&help, "help_dialog.png");
}

// ---------------------------------------------------------------- preset tools

TEST_F(FileCommandTest, PresetToolsOpenThroughTheirRegistry) {
    const int commands[] = {MainFrame::ID_PRESET_TOOL, MainFrame::ID_PRESET_CREATOR, MainFrame::ID_CREATE_LIBRARY};
    // With no builder registered the commands have to do nothing, without a dialog or a failure.
    for (int id : commands) Run(id);
    EXPECT_TRUE(modal.shown.empty()) << "nothing registered, nothing opens";

    // Records which tool was asked for and which device it was given, in order of opening.
    std::vector<std::pair<ToolDialog, CDeviceNode*>> built;
    wxDialog* last = nullptr;
    // One builder for each tool. The tool is captured by value, since the loop variable changes,
    // while built and last are shared by reference.
    for (ToolDialog tool : {ToolDialog::PresetTool, ToolDialog::PresetConverter, ToolDialog::CreateLibrary,
                            ToolDialog::UploadLibrary})
        RegisterToolDialogBuilder(tool, [&built, &last, tool](MainFrame& f, CDeviceNode* node) {
            built.push_back({tool, node});
            return last = new wxDialog(&f, wxID_ANY, "tool");
        });
    for (int id : commands) Run(id);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].first, ToolDialog::PresetTool);
    EXPECT_EQ(built[1].first, ToolDialog::PresetConverter);
    EXPECT_EQ(built[2].first, ToolDialog::CreateLibrary);
    EXPECT_EQ(modal.shown.size(), 3u);

    // Upload Library: the device picked in the tree, else the active device's; modeless, so
    // the show goes on while it uploads, and one at a time.
    built.clear();
    // No device exists yet, so the command warns and builds nothing.
    Run(MainFrame::ID_UPLOAD_LIBRARY);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(services.LastMessage(), "Select a device first!");
    CDeviceNode* node = frame->Devices().AddNode(frame, true, 0);
    frame->GetTree()->AddDeviceItem(node);
    CDeviceNode* other = frame->Devices().AddNode(frame, true, 0);
    frame->GetTree()->AddDeviceItem(other);
    node->OpenControlFrame();
    // One device is active and the other is picked in the tree, so the result shows which of the
    // two counts: the picked one.
    frame->GetTree()->SelectItem(wxTreeItemId(other->GetTreeItem()));
    Run(MainFrame::ID_UPLOAD_LIBRARY);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].second, other);
    // Still the three from the preset tools above, as the list was not cleared.
    EXPECT_EQ(modal.shown.size(), 3u) << "the upload window was run modally";
    ASSERT_TRUE(last && last->IsShown());
    // With nothing picked the command would turn to the active device, but the upload window is
    // still open and keeps a second one from being built.
    frame->GetTree()->UnselectAll();
    Run(MainFrame::ID_UPLOAD_LIBRARY);
    EXPECT_EQ(built.size(), 1u) << "a second upload window beside the open one";
    // The modeless window is deleted by hand. The command then has to notice that it is gone and
    // open a new one, this time for the active device.
    delete last;
    Run(MainFrame::ID_UPLOAD_LIBRARY);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].second, node);
    delete last;
}

}  // namespace
