// SPDX-License-Identifier: MIT
#include "app/main_frame.h"
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <wx/stopwatch.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include "app/core/access.h"
#include "app/daemon_process.h"
#include "app/desktop_area.h"
#include "app/device_tree.h"
#include "app/device_window.h"
#include "app/panel_env_wx.h"
#include "app/settings.h"
#include "app/toolbar_art.h"
#include "app/wx_services.h"
#include "app/zendalapp.h"
#include "comm/daemonauth.h"
#include "maps/nodefactory_rows.h"
#include "model/files/options.h"
#include "model/node/devicetypes.h"
#include "model/services.h"
#include "model/zlog.h"
#include <wx/dialog.h>
#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/covered_paint.h"

wxIMPLEMENT_CLASS(MainFrame, wxFrame);

namespace {

// The panes' look: black frames and captions, the tool bar's row in the face colour. Set here at
// once, the buttons' pictures made once for them: each SetColour makes them all again.
class FrameDockArt : public wxAuiDefaultDockArt {
public:
    FrameDockArt() {
        m_sashBrush.SetColour(*wxBLACK);
        m_activeCaptionColour = *wxBLACK;
        m_activeCaptionGradientColour = *wxLIGHT_GREY;
        m_activeCaptionTextColour = *wxWHITE;
        m_inactiveCaptionColour = *wxBLACK;
        m_inactiveCaptionGradientColour = *wxLIGHT_GREY;
        m_inactiveCaptionTextColour = *wxWHITE;
        m_borderPen.SetColour(*wxBLACK);
        m_backgroundBrush.SetColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
        // The caption in the face the tree and the tool bar use: wx's smaller face of its own was
        // one more font to load and shape before the frame could first show.
        m_captionFont = *wxNORMAL_FONT;
        InitBitmaps();
    }
};

const char* const kDeviceNodeCaption = "Device Node";
const char* const kScanTitle = "Network Scan";
const char* const kConnectionTitle = "Connection";
// The first & marks the mnemonic (Alt+N); the doubled one shows as "&" ("Next R&D").
const char* const kNextRdMenu = "&Next R&&D";
// How long a just started daemon may take to say that it listens.
constexpr int kDaemonStartMs = 5000;
const char* const kNoDeviceFound = "Network Scan: no device found";

// What the user is told when the daemon ended as it started, from what it said last.
wxString DaemonExitText(const wxString& message) {
    wxString text = message.Contains("in use")
                        ? "The VSCP daemon could not start: its port is held by another program (another Zendal "
                          "online, or another VSCP daemon)."
                        : "The VSCP daemon ended as it started.";
    if (!message.empty()) text << "\n\nvscpd: " << message << "\n";
    return text;
}

// Picture indexes of the tool table.
enum {
    kPicLoad = 0, kPicSave, kPicPrint, kPicSettings, kPicOnlineLit, kPicOnlineDim, kPicOfflineLit,
    kPicOfflineDim, kPicRescan, kPicControl, kPicAddDisabled, kPicAdd, kPicOpenGrp, kPicCloseGrp,
    kPicLinkOff, kPicLinkOn, kPicSecurityOff, kPicSecurityOn, kPicHelp
};

// The real communication layer: the controller record on the daemon's log-in file.
class DaemonFrameComm : public IFrameComm {
public:
    DaemonFrameComm() : m_loginPath(DefaultDaemonLoginPath()) {}

    void Attach(DeviceNodeTable* devices, CommManagerHost* frame) override {
        // The daemon started on going online reads this file: it must exist before.
        LoadLogin();
        m_manager.Attach(devices, &m_controllers, frame);
        m_controllers.SetDiscoveryHost(dynamic_cast<IDiscoveryHost*>(frame));
    }
    int StartControllers(DeviceNodeTable* devices, int treeWindowId, INodeHost* frame) override {
        LoadLogin();
        return m_controllers.StartControllers(devices, treeWindowId, frame);
    }
    void StartScan() override { m_controllers.StartScan(); }
    void DeleteControllers() override { m_controllers.DeleteControllers(); }
    bool HasControllers() const override {
        return m_controllers.m_pTree || m_controllers.m_pDump || m_controllers.m_pRdWr;
    }
    void ShutdownDaemon() override {
        LoadLogin();
        ::ShutdownDaemon(m_controllers.Endpoint());
    }
    INodeComm* NodeComm() override { return &m_manager; }
    wxString DaemonConfigFile() const override { return m_loginPath; }
    wxString LoginProblem() override {
        LoadLogin();
        return m_loginError;
    }
    void SetDaemonPort(int port) override {
        DaemonEndpoint endpoint = m_controllers.Endpoint();
        endpoint.port = uint16_t(port);
        m_controllers.SetEndpoint(endpoint);
    }
    wxString DaemonAddress() const override {
        const DaemonEndpoint& endpoint = m_controllers.Endpoint();
        return wxString::Format("%s:%u", endpoint.host, unsigned(endpoint.port));
    }

private:
    void LoadLogin() {
        m_loginError.clear();
        if (m_loginPath.empty()) return;
        DaemonEndpoint endpoint = m_controllers.Endpoint();
        if (LoadOrCreateDaemonLogin(m_loginPath, endpoint.login, m_loginError))
            m_controllers.SetEndpoint(endpoint);
        else
            LogError("daemon log-in file: " + m_loginError, 1);
    }

    wxString m_loginPath;
    wxString m_loginError;
    CommControllers m_controllers;
    AppComMng m_manager;
};

}  // namespace

std::unique_ptr<IFrameComm> MakeDaemonFrameComm() { return std::make_unique<DaemonFrameComm>(); }

// ---------------------------------------------------------------- construction

MainFrame::MainFrame(const FrameState& state, std::unique_ptr<IFrameComm> comm)
    : m_state(state), m_comm(comm ? std::move(comm) : MakeDaemonFrameComm()) {
    m_devices.SetMaximum(kMaxNodes);
    m_groupControls.SetMaximum(kMaxNodes);
}

void MainFrame::InstallInApplication() {
    ZendalApp::SetMainFrameFactory([](wxWindowID id, const wxString& title, const wxSize& size, long style) {
        static WxServices services;
        SetServices(&services);
        static WxPanelEnv panelEnv(wxGetApp());
        SetPanelEnv(&panelEnv);
        RegisterLoudspeakerNodeRows();
        ZendalApp& app = wxGetApp();
        FrameState state;
        state.online = &app.onlineFlag;
        state.options = &app.options;
        state.settings = &app.settings;
        state.daemonPid = &app.daemonPid;
        state.vendorId = app.vendorId;
        state.writeChangedFiles = [&app] {
            app.WriteChangedFiles();
            return app.UntoldWriteFailures();
        };
        wxString configured;
        if (wxGetEnv("ZENDAL_VSCPD", &configured)) state.daemonPath = configured;
        // Lets tests run the program beside a Zendal that is online on the usual port.
        long port = -1;
        if (wxGetEnv("ZENDAL_VSCPD_PORT", &configured) && configured.ToLong(&port) && port >= 0 && port < 65536)
            state.daemonPort = int(port);
        auto* frame = new MainFrame(state);
        if (!frame->Create(nullptr, id, title, wxDefaultPosition, size, style)) {
            delete frame;
            return static_cast<wxFrame*>(nullptr);
        }
        return static_cast<wxFrame*>(frame);
    });
}

bool MainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style) {
    if (!wxFrame::Create(parent, id, title, pos, size, style, "frame")) return false;
    native::ShowWithoutWaitingForFrame(this);
    // An arrow stays in the control frame (and the block) it is pressed in.
    native::KeepFocusFromArrows(this);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_MENU, &MainFrame::OnExit, this, ID_EXIT);
    Bind(wxEVT_MENU, &MainFrame::OnOnline, this, ID_ONLINE);
    Bind(wxEVT_MENU, &MainFrame::OnOnline, this, ID_TOOL_ONLINE);
    Bind(wxEVT_MENU, &MainFrame::OnOffline, this, ID_OFFLINE);
    Bind(wxEVT_MENU, &MainFrame::OnOffline, this, ID_TOOL_OFFLINE);
    Bind(wxEVT_MENU, &MainFrame::OnRescan, this, ID_RESCAN);
    Bind(wxEVT_MENU, &MainFrame::OnRescan, this, ID_TOOL_RESCAN);
    Bind(wxEVT_MENU, &MainFrame::OnResetHotKey, this, ID_HOTKEY_RESET);
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, ID_HOTKEY_P);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (m_desktop) m_desktop->ActivateNext(true); }, ID_NEXT_WINDOW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (m_desktop) m_desktop->ActivateNext(false); }, ID_PREVIOUS_WINDOW);
    Bind(wxEVT_MENU, &MainFrame::SaveDesktop, this, ID_SAVE_DESKTOP);
    Bind(wxEVT_MENU, &MainFrame::LoadDesktop, this, ID_LOAD_DESKTOP);
    BindDeviceCommands();
    BindFileCommands();
    BindSettingsCommands();
    CreateControls();
    SetIcon(ToolbarArt::FrameIcon());
    // The maximised style keeps its 900 x 700 restored size.
    SetSize(size);
    Centre();
    if (style & wxMAXIMIZE) Maximize(true);
    m_created = true;
    return true;
}

void MainFrame::CreateControls() {
    CreateMenuBar();
    m_aui.SetManagedWindow(this);
    // The manager draws the panes' frames, captions and sashes: a paint under the panes (each
    // change inside one) shows none of it.
    m_aui.Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
        if (!UnderChildren(*this, GetUpdateRegion())) e.Skip();
    });
    // GTK sends the frame a size event of the size it has whenever a native control below changes
    // its look (each device window opened on the desktop does), and the manager answers every one
    // by laying out all panes and painting the whole frame there and then, after waiting for the
    // X server to finish all it was sent: the panes are laid out again only for a new size.
    m_aui.Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        const wxSize now = GetClientSize();
        if (now == m_panesLaidOutFor) return;
        m_panesLaidOutFor = now;
        e.Skip();
    });
    CreateDeviceTree();
    m_desktop = new DesktopArea(this, wxID_ANY);
    m_desktop->SetFocusWhenEmpty(m_tree);
    zwxaccess::Name(m_desktop, "Desktop");
    m_aui.AddPane(m_desktop, wxAuiPaneInfo().Name("Desktop").CenterPane().PaneBorder(false));
    RecreateToolBar(false);
    CreateStatusBarFields();
    if (m_state.settings) m_tree->ApplyColours();

    // The tool bar's row is one colour beside its last tool.
    m_aui.SetArtProvider(new FrameDockArt);
    // A theme switched while the program runs: wx's pane manager takes its own colours from the
    // new theme, the tool bar keeps those of the old one. Both are given the new theme's once
    // wx has passed the change on.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        e.Skip();
        if (m_themePending) return;
        m_themePending = true;
        CallAfter([this] {
            m_themePending = false;
            m_aui.SetArtProvider(new FrameDockArt);
            if (m_toolBar) {
                m_toolBar->SetArtProvider(new wxAuiDefaultToolBarArt);
                m_toolBar->Refresh();
            }
            m_aui.Update();
            Refresh();
        });
    });
    // The manager sizes a new dock at most a third of the frame's width at that moment, which
    // cuts the tree's labels; its best width as the least for the first layout, the user's
    // least afterwards.
    wxAuiPaneInfo& tree = m_aui.GetPane(m_tree);
    tree.MinSize(tree.best_size.x, kTreeMinHeight);
    m_aui.Update();
    tree.MinSize(kTreeMinWidth, kTreeMinHeight);
    m_aui.Update();

    m_fileDirectory = wxStandardPaths::Get().GetDocumentsDir();
    ApplyColours();
    LoadBackground();
    m_comm->Attach(&m_devices, this);
    if (IsOnline() && !wxEventLoopBase::GetActive()) {
        // Built before the event loop runs: a progress dialog opened now would make a loop of its
        // own and fail when the real one takes over, so the scan starts as soon as the loop runs.
        CallAfter([this] {
            GoOnline();
            AfterModeCommand();
        });
    } else if (IsOnline()) {
        GoOnline();
    } else {
        GoOffline();
    }
    UpdateMenus(IsOnline());
    UpdateToolBarState();
    RefreshStatusBar();

    // The memory reset (Ctrl+Shift+R), Ctrl+Shift+P and the walk through the device windows
    // (Ctrl+F6, Ctrl+Shift+F6) answer wherever the focus is in the main frame.
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL | wxACCEL_SHIFT, 'R', ID_HOTKEY_RESET);
    keys[1].Set(wxACCEL_CTRL | wxACCEL_SHIFT, 'P', ID_HOTKEY_P);
    keys[2].Set(wxACCEL_CTRL, WXK_F6, ID_NEXT_WINDOW);
    keys[3].Set(wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F6, ID_PREVIOUS_WINDOW);
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

void MainFrame::CreateMenuBar() {
    m_menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(ID_LOAD_DATA, "&Load Data from File \tCTRL+L", "Loads a data file into the selected device");
    file->Append(ID_SAVE_DATA, "&Save Data to File \tCTRL+S", "Saves the selected device's data to a file");
    file->AppendSeparator();
    file->Append(ID_LOAD_DESKTOP, "Load Desktop", "Opens the device windows of a saved desktop file");
    file->Append(ID_SAVE_DESKTOP, "Save Desktop", "Saves the open device windows and their places to a desktop file");
    file->AppendSeparator();
    file->Append(ID_SETTINGS, "Settin&gs... \tCTRL+G", "Changes the connection, user lock, colours and plot settings");
    file->AppendSeparator();
    file->Append(ID_PRINT, "&Print \tCTRL+P", "Prints a report of the devices' settings");
    file->Append(ID_PREVIEW, "Preview", "Shows the printed report on screen first");
    file->Append(ID_PRINT_SETUP, "Print Setup", "Chooses the paper and the printer");
    file->AppendSeparator();
    file->Append(ID_EXIT, "Exit \tALT+F4", "Saves the settings and ends the program");
    m_menuBar->Append(file, "&File");

    auto* connection = new wxMenu;
    connection->AppendRadioItem(ID_ONLINE, "&Online \tCTRL+O", "Starts the daemon and finds the devices on the bus");
    connection->AppendRadioItem(ID_OFFLINE, "Offli&ne \tCTRL+N", "Ends the connection and the daemon");
    connection->AppendSeparator();
    connection->Append(ID_RESCAN, "&Rescan \tCTRL+R", "Scans the bus for devices again");
    connection->Check(ID_ONLINE, true);
    m_menuBar->Append(connection, "&Connection");

    auto* device = new wxMenu;
    device->Append(ID_ADD_VIRTUAL, "Add Virtual Device", "Adds an offline device of a chosen type");
    device->Append(ID_REMOVE_VIRTUAL, "Remove Virtual Device", "Removes the selected virtual device");
    device->Append(ID_CLEAR_VIRTUAL, "Clear All Virtual Devices", "Removes every virtual device");
    device->AppendSeparator();
    device->Append(ID_OPEN_PANEL, "Open Control Panel", "Opens the selected device's control panel");
    device->Append(ID_CLOSE_PANEL, "Close Control Panel", "Closes the selected device's control panel");
    device->Append(ID_MANAGE_PANELS, "Manage Device &Control Panels \tCTRL+C", "Chooses which control panels are open");
    device->Append(ID_DEVICE_INFO, "Device Info", "Shows the details of the selected device");
    device->Append(ID_IDENTIFY, "Identify Device \tCTRL+I", "Makes the selected device show itself");
    device->AppendSeparator();
    device->Append(ID_EDIT_PROPERTIES, "Edit Device Properties \tCTRL+E", "Opens the selected device's edit window");
    device->Append(ID_MODIFY_SETUP, "Modify Device Setup \tCTRL+M", "Opens the selected device's routing, ganging, name and group");
    device->Enable(ID_ADD_VIRTUAL, false);
    device->Enable(ID_CLEAR_VIRTUAL, false);
    m_menuBar->Append(device, "&Device");

    auto* groups = new wxMenu;
    groups->Append(ID_GROUP_SETTINGS, "Group Settings", "Names the groups");
    groups->Append(ID_OPEN_GROUP, "Open Group", "Opens the control panels of a group's devices");
    groups->Append(ID_CLOSE_GROUP, "Close Group", "Closes the control panels of a group's devices");
    groups->Append(ID_ENABLE_LINK, "Enable Lin&k  \tCTRL+K", "Sends a change on one device to every device of its group");
    groups->Append(ID_ADD_GROUP_CONTROL, "Add Group Control", "Adds a group controller with a window of its own");
    groups->Append(ID_REMOVE_GROUP_CONTROL, "Remove Group Control", "Removes the selected group controller");
    m_menuBar->Append(groups, "&Groups");

    auto* help = new wxMenu;
    help->Append(ID_ABOUT, "&About...", "Shows the version, build and licence");
    help->Append(ID_HELP, "Help \tF1", "Opens the user's manual");
    m_menuBar->Append(help, "&Help");

    PlaceMenu(BuildAdvancedMenu(true), "&Advanced");
    PlaceMenu(BuildNextRdMenu(), kNextRdMenu);
    SetMenuBar(m_menuBar);
}

wxMenu* MainFrame::BuildAdvancedMenu(bool libraryCommands) const {
    auto* menu = new wxMenu;
    menu->Append(ID_PRESET_TOOL, "Preset Tool", "Manages the presets stored in the selected device");
    if (libraryCommands) {
        menu->Append(ID_CREATE_LIBRARY, "Create Library", "Makes a preset library from preset files");
        menu->Append(ID_UPLOAD_LIBRARY, "Upload Library", "Uploads a preset library into the selected device");
    }
    return menu;
}

wxMenu* MainFrame::BuildNextRdMenu() const {
    auto* menu = new wxMenu;
    menu->Append(ID_PRESET_CREATOR, "TQ Preset Creator", "Creates presets for the TQ processors' firmware");
    menu->Append(ID_PRESET_EXPORT, "KTR Get Data", "Exports the selected device's preset data as C source");
    return menu;
}

void MainFrame::PlaceMenu(wxMenu* menu, const wxString& title) {
    // The menus that come and go with the advanced mode keep one order, and Help stays last.
    static const wxString kLater[] = {"Advanced", kNextRdMenu, "&Help"};
    size_t rank = 0;
    while (rank < WXSIZEOF(kLater) && wxStripMenuCodes(kLater[rank]) != wxStripMenuCodes(title)) ++rank;
    for (size_t later = rank + 1; later < WXSIZEOF(kLater); ++later) {
        const int pos = m_menuBar->FindMenu(kLater[later]);
        if (pos != wxNOT_FOUND) {
            m_menuBar->Insert(size_t(pos), menu, title);
            return;
        }
    }
    m_menuBar->Append(menu, title);
}

void MainFrame::RemoveMenu(const wxString& title) {
    const int pos = m_menuBar->FindMenu(title);
    if (pos == wxNOT_FOUND) return;
    delete m_menuBar->Remove(size_t(pos));
}

int MainFrame::TreeOpeningWidth() const {
    if (!m_tree) return kTreeBestWidth;
    // 230 px cut a label such as "ID12:WM5.1-Amp Monitors": room for the longest model name and
    // a twelve-letter device name in a group, beside its picture and the scroll bar.
    wxString model;
    for (int t = 0; t < DeviceTypeTable::kSlots; ++t)
        if (DeviceTypeTable::IsEnabled(t) && DeviceTypeTable::GetName(t).length() > model.length())
            model = DeviceTypeTable::GetName(t);
    const int label = m_tree->GetTextExtent("ID255:" + model + "-" + wxString('N', 12)).x;
    constexpr int kPictureAndGaps = 16 + 12, kLevels = 2;
    const int need = label + kPictureAndGaps + kLevels * int(m_tree->GetIndent()) +
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_tree);
    return std::max(int(kTreeBestWidth), need);
}

void MainFrame::CreateDeviceTree() {
    m_tree = new TreeControl(this, &m_state, TreeControl::kWindowId);
    m_aui.AddPane(m_tree, wxAuiPaneInfo()
                              .Name("TreeControl")
                              .Caption("Devices Tree View")
                              .Left()
                              .BestSize(TreeOpeningWidth(), 800)
                              .MinSize(kTreeMinWidth, kTreeMinHeight)
                              .FloatingSize(150, 600)
                              .Resizable(true)
                              .CaptionVisible(true)
                              .PaneBorder(false)
                              .CloseButton(false)
                              .Floatable(false)
                              .Movable(false)
                              .LeftDockable(true)
                              .RightDockable(false)
                              .TopDockable(false)
                              .BottomDockable(false));
}

void MainFrame::CreateStatusBarFields() {
    wxStatusBar* bar = CreateStatusBar(5, wxSTB_SIZEGRIP | wxBORDER_SIMPLE, ID_STATUS_BAR, "statusBar");
    bar->SetStatusText(wxString(), 0);
    bar->SetStatusText("Connection:", 1);
    bar->SetStatusText("Edit Mode:", 2);
    bar->SetStatusText("Lock Mode:", 3);
    bar->SetStatusText("Group Link Status:", 4);
    // Each field wide enough for its longest text; the help texts take the rest.
    const char* longest[] = {"Connection: Not Connected ", "Edit Mode: Advanced Mode ", "Lock Level: Advanced Lock Mode ",
                             "Group Link Status: Not Active "};
    int widths[5] = {-1, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) widths[i + 1] = bar->GetTextExtent(longest[i]).x + 24;
    bar->SetStatusWidths(5, widths);
    // Read as a status bar of its fields' texts.
    zwxaccess::Describe(bar, [] {
        native::AccessState s;
        s.role = native::AccessRole::StatusBar;
        s.name = "Status";
        return s;
    });
    native::AccessParts fields;
    fields.count = bar->GetFieldsCount();
    fields.describe = [bar](int i) {
        native::AccessState s;
        s.role = native::AccessRole::Label;
        s.name = bar->GetStatusText(i).Strip(wxString::both);
        return s;
    };
    fields.place = [bar](int i) {
        wxRect r;
        bar->GetFieldRect(i, r);
        r.SetPosition(bar->ClientToScreen(r.GetPosition()));
        return r;
    };
    native::DescribePartsForAccess(bar, std::move(fields));
}

// ---------------------------------------------------------------- tool bar

wxBitmap MainFrame::ToolBitmap(int picture) const {
    const int big = m_state.settings ? m_state.settings->bigToolBar : 0;
    if (big != 0 && big != 1) {
        // Pictures are loaded for the two known sizes only.
        wxImage blank(16, 16);
        blank.InitAlpha();
        std::fill(blank.GetAlpha(), blank.GetAlpha() + 16 * 16, 0);
        return wxBitmap(blank);
    }
    return ToolbarArt::ToolPicture(picture, m_toolSize);
}

// The tool bar is one of the frame's panes, drawn by the pane manager: each tool is as wide as
// its own label (the native bar gives every tool the widest label's width and hides what does
// not fit), so every tool shows at the frame's restored width.
void MainFrame::RecreateToolBar(bool layout) {
    long style = wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND | wxBORDER_NONE;
    if (m_toolBar) {
        style = m_toolBar->GetWindowStyle();
        m_aui.DetachPane(m_toolBar);
        // The old bar may still be inside its own mouse handling further up the stack.
        m_toolBar->Hide();
        wxTheApp->ScheduleForDestruction(m_toolBar);
        m_toolBar = nullptr;
    }
    if (m_state.settings && m_state.settings->toolBarText == 1)
        style |= wxAUI_TB_TEXT;
    else
        style &= ~long(wxAUI_TB_TEXT);
    m_toolBar = new wxAuiToolBar(this, ID_TOOL_BAR, wxDefaultPosition, wxDefaultSize, style);
    m_toolBar->SetName("toolbar");
    // Its tools take clicks only (the menus hold every command, with their keys): a focus there
    // would show nowhere and answer no key.
    m_toolBar->SetCanFocus(false);
    // A tool's command runs once the bar's click handling has returned: what it opens or
    // rebuilds (the settings dialog makes the bar again) cannot pull the bar from under it.
    m_toolBar->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        wxCommandEvent command(wxEVT_MENU, event.GetId());
        command.SetInt(event.GetInt());
        command.SetEventObject(this);
        CallAfter([this, command]() mutable { ProcessWindowEvent(command); });
    });
    m_toolSize = (m_state.settings && m_state.settings->bigToolBar == 1) ? 32 : 16;
    PopulateToolBar();
    m_aui.AddPane(m_toolBar, wxAuiPaneInfo()
                                 .Name("toolbar")
                                 .ToolbarPane()
                                 .Top()
                                 .Gripper(false)
                                 .Floatable(false)
                                 .Movable(false)
                                 .Dockable(false)
                                 .PaneBorder(false)
                                 .Resizable(false));
    if (layout) m_aui.Update();
}

void MainFrame::PopulateToolBar() {
    m_toolPictures.clear();
    struct Tool { int id; const char* label; const char* shortHelp; const char* longHelp; int picture; };
    static const Tool tools[] = {
        {ID_TOOL_LOAD, "Load", "Load Data from File", "Load Data from File", kPicLoad},
        {ID_TOOL_SAVE, "Save", "Save Data to File", "Save Data to File", kPicSave},
        {ID_TOOL_PRINT, "Print", "Print", "Print", kPicPrint},
        {ID_TOOL_SETTINGS, "Settings", "Settings & Properties", "Settings & Properties", kPicSettings},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_ONLINE, "Online", "Go Online", "Enable Connection", kPicOnlineLit},
        {ID_TOOL_OFFLINE, "Offline", "Go Offline", "Disable Connection", kPicOfflineLit},
        {ID_TOOL_RESCAN, "Rescan", "Rescan Connected Devices", "Rescan Connected Devices", kPicRescan},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_CONTROL, "Control", "Device Control Panel", "Device Control Panel", kPicControl},
        {ID_TOOL_ADD, "Add", "Add Virtual Devices", "Add Virtual Devices", kPicAdd},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_OPEN_GRP, "Open GRP", "Open a Group of Devices", "Open a Group of Devices", kPicOpenGrp},
        {ID_TOOL_CLOSE_GRP, "Close GRP", "Close a Group of Devices", "Close a Group of Devices", kPicCloseGrp},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_LINK, "Link", "Enable/Disable Group Link", "Enable/Disable Group Link", kPicLinkOff},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_SECURITY, "Security", "Manage Security Levels", "Manage Security Levels", kPicSecurityOff},
        {0, nullptr, nullptr, nullptr, 0},
        {ID_TOOL_HELP, "Help", "Help", "Help", kPicHelp},
    };
    for (const Tool& t : tools) {
        if (t.id == 0) {
            m_toolBar->AddSeparator();
            continue;
        }
        // The pane manager greys a tool's own picture when it has no disabled one.
        const wxBitmap disabled = t.id == ID_TOOL_ADD ? ToolBitmap(kPicAddDisabled) : wxBitmap();
        m_toolBar->AddTool(t.id, t.label, ToolBitmap(t.picture), disabled, wxITEM_NORMAL, t.shortHelp, t.longHelp,
                           nullptr);
        m_toolPictures[t.id] = t.picture;
    }
    m_toolBar->Realize();
    // Read as a tool bar of buttons, each by its tooltip.
    wxAuiToolBar* bar = m_toolBar;
    zwxaccess::Describe(bar, [] {
        native::AccessState s;
        s.role = native::AccessRole::ToolBar;
        s.name = "Tools";
        return s;
    });
    auto buttons = std::make_shared<std::vector<int>>();
    for (const Tool& t : tools)
        if (t.id != 0) buttons->push_back(t.id);
    native::AccessParts parts;
    parts.count = int(buttons->size());
    parts.describe = [bar, buttons](int i) {
        native::AccessState s;
        s.role = native::AccessRole::PushButton;
        if (wxAuiToolBarItem* tool = bar->FindTool((*buttons)[size_t(i)])) s.name = tool->GetShortHelp();
        return s;
    };
    parts.place = [bar, buttons](int i) {
        wxRect r = bar->GetToolRect((*buttons)[size_t(i)]);
        r.SetPosition(bar->ClientToScreen(r.GetPosition()));
        return r;
    };
    native::DescribePartsForAccess(bar, std::move(parts));
}

void MainFrame::SetToolPicture(int toolId, int picture) {
    if (!m_toolBar) return;
    m_toolPictures[toolId] = picture;
    m_toolBar->SetToolBitmap(toolId, ToolBitmap(picture));
}

int MainFrame::GetToolPicture(int toolId) const {
    auto it = m_toolPictures.find(toolId);
    return it == m_toolPictures.end() ? -1 : it->second;
}

void MainFrame::UpdateToolBarState() {
    if (!m_toolBar) return;
    const bool online = IsOnline();
    SetToolPicture(ID_TOOL_ONLINE, online ? kPicOnlineLit : kPicOnlineDim);
    SetToolPicture(ID_TOOL_OFFLINE, online ? kPicOfflineDim : kPicOfflineLit);
    m_toolBar->EnableTool(ID_TOOL_RESCAN, online);
    m_toolBar->EnableTool(ID_TOOL_ADD, !online);
    const bool locked = m_state.options && m_state.options->lock;
    SetToolPicture(ID_TOOL_SECURITY, locked ? kPicSecurityOn : kPicSecurityOff);
    const bool link = m_state.settings && m_state.settings->groupLink;
    SetToolPicture(ID_TOOL_LINK, link ? kPicLinkOn : kPicLinkOff);
    m_toolBar->EnableTool(ID_TOOL_SETTINGS, true);
    // Pictures of one size and states: nothing to lay out again (the tools were laid out as they
    // were added), only to draw.
    m_toolBar->Refresh();
    Refresh();
}

void MainFrame::EnableToolBar(bool enable) {
    if (!m_toolBar) return;
    m_toolBar->Enable(enable);
    if (enable) UpdateToolBarState();
}

// ---------------------------------------------------------------- menus and status

void MainFrame::UpdateMenus(bool online) {
    if (!m_menuBar) return;
    m_menuBar->Check(online ? ID_ONLINE : ID_OFFLINE, true);
    m_menuBar->Enable(ID_ADD_VIRTUAL, !online);
    m_menuBar->Enable(ID_REMOVE_VIRTUAL, !online);
    m_menuBar->Enable(ID_CLEAR_VIRTUAL, !online);
    m_menuBar->Enable(ID_RESCAN, online);

    const bool advanced = m_state.options && m_state.options->advanced;
    const int level = m_state.options ? m_state.options->advancedLevel : 0;
    if (advanced && level >= 2) {
        RemoveMenu("Advanced");
        // The library commands stay reachable in the rebuilt menu.
        PlaceMenu(BuildAdvancedMenu(true), "&Advanced");
    }
    if (advanced && level >= 3) {
        if (m_menuBar->FindMenu(kNextRdMenu) == wxNOT_FOUND) PlaceMenu(BuildNextRdMenu(), kNextRdMenu);
    } else {
        RemoveMenu(kNextRdMenu);
    }
    if (!advanced || level < 2) RemoveMenu("Advanced");
}

void MainFrame::EnableAllMenus(bool enable) {
    if (!m_menuBar) return;
    for (size_t i = 0; i < m_menuBar->GetMenuCount(); ++i) m_menuBar->EnableTop(i, enable);
    if (enable) UpdateMenus(IsOnline());
}

void MainFrame::RefreshStatusBar() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar) return;
    wxString connection = " Offline ";
    if (IsOnline()) {
        switch (m_link) {
            case Link::Online: connection = " Online "; break;
            case Link::NotConnected: connection = " Not Connected "; break;
            case Link::Lost: connection = " Lost "; break;
        }
    }
    bar->SetStatusText("Connection:" + connection, 1);
    const bool advanced = m_state.options && m_state.options->advanced;
    bar->SetStatusText(wxString("Edit Mode:") + (advanced ? " Advanced Mode " : " User Mode "), 2);
    const wxString lock = m_state.options ? zaccess::LockStatusText(*m_state.options) : " Lock Not Enabled ";
    bar->SetStatusText("Lock Level:" + lock, 3);
    const bool link = m_state.settings && m_state.settings->groupLink;
    bar->SetStatusText(wxString("Group Link Status:") + (link ? " Active " : " Not Active "), 4);
    for (int i = 1; i < 5; ++i) native::AccessPartChanged(bar, i);
    Refresh();
}

void MainFrame::ApplyColours() {
    m_devices.ApplyColoursToOpenFrames();
    m_groupControls.ApplyColoursToOpenFrames();
    if (m_tree) m_tree->ApplyColours();
    Refresh();
}

// The desktop picture and its settings are built with the desktop background; until then the
// desktop keeps its plain colour.

// ---------------------------------------------------------------- progress, budget, nodes

void MainFrame::OpenProgress(int maximum, const wxString& title, const wxString& message) {
    if (m_progressOpen) return;
    m_progressOpen = true;
    Services().ProgressBegin(title, message, maximum);
}

void MainFrame::PulseProgress(const wxString& message) {
    if (!m_progressOpen) return;
    Services().ProgressUpdate(-1, message);
}

void MainFrame::CloseProgress() {
    if (!m_progressOpen) return;
    m_progressOpen = false;
    Services().ProgressEnd();
    KeysBackAfterWindowGone();
}

// The window that had the focus went: back in the frame it rests on nothing (or on the tool bar,
// which takes no keys), and keys reach nothing that shows. The tree takes it, as after a dialog.
void MainFrame::KeysBackAfterWindowGone() {
    wxWindow* focus = FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    const bool onBar = m_toolBar && focus && (focus == m_toolBar || m_toolBar->IsDescendant(focus));
    if (focus && !onBar && !(top && (top->IsBeingDeleted() || !top->IsShown()))) return;
    // Over a modal dialog (Settings, whose advanced mode re-scans) the keys go back into it.
    wxDialog* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShown() && !d->IsBeingDeleted()) modal = d;
    if (modal) modal->SetFocus();
    else if (m_tree) m_tree->SetFocus();
}

bool MainFrame::CanOpenWindows(int cost) const { return cost + m_budget < 255; }

void MainFrame::TakeWindowBudget(int cost) { m_budget += cost; }

void MainFrame::ReleaseWindowBudget(int cost) {
    m_budget -= cost;
    if (m_budget < 0) m_budget = 0;
}

CDeviceNode* MainFrame::AddDeviceNode(int id, bool connected, bool isVirtual, bool bootMode, int type) {
    if (!m_devices.CanAdd()) {
        Services().Message("Too many Devices!", kDeviceNodeCaption, IServices::IconError);
        return nullptr;
    }
    CDeviceNode* node = m_devices.InsertNode(this, id, connected, isVirtual, bootMode, type);
    if (!node) {
        Services().Message("Device Node Error!", kDeviceNodeCaption, IServices::IconError);
        return nullptr;
    }
    if (m_tree) m_tree->AddDeviceItem(node);
    // A unit that answers after the scan ended makes its "no device" untrue.
    ForgetEmptyScan();
    return node;
}

void MainFrame::RemoveDeviceNode(int id) {
    DeviceNodeTable& table = id < DeviceNodeTable::kFirstGroupControlId ? m_devices : m_groupControls;
    CDeviceNode* node = table.FindNode(id);
    if (!node) return;
    if (m_tree) {
        wxTreeItemId item(node->GetTreeItem());
        if (!item.IsOk()) item = m_tree->FindNodeItem(node);
        m_tree->DeleteDeviceItem(item);
    }
    table.RemoveNode(id);
}

void MainFrame::ClearDeviceList() {
    // A frame that only scheduled its destruction is destroyed with its node.
    m_devices.CloseAllControlFrames();
    if (m_tree) m_tree->Clear();
    m_devices.DeleteAll();
}

void MainFrame::RenameTreeItem(int id, const wxString& text) {
    CDeviceNode* node = m_devices.FindNode(id);
    if (!node) node = m_groupControls.FindNode(id);
    if (!node || !m_tree) return;
    wxTreeItemId item(node->GetTreeItem());
    if (!item.IsOk()) item = m_tree->FindNodeItem(node);
    if (item.IsOk()) m_tree->RelabelItem(item, text);
}

void MainFrame::TellDeviceState(int id, const wxString& text) {
    LogInfo(text, unsigned(id));
    ShowInStatusLine(text);
}

void MainFrame::ShowInStatusLine(const wxString& text) {
    wxStatusBar* bar = GetStatusBar();
    if (!bar) return;
    bar->SetStatusText(text, 0);
    native::AccessPartChanged(bar, 0);
    // Heard wherever the keys are: nothing the user is on changes with it.
    native::AnnounceForAccess(bar, text);
}

void MainFrame::RefreshDeviceTree() {
    if (m_tree) m_tree->RelabelAll();
}

void MainFrame::CloseEditDialog(int id, bool force) {
    if (!m_editDialog) return;
    CDeviceNode* owner = m_editDialog->GetDeviceNode();
    if (id != CDeviceNode::kAny && (!owner || owner->GetId() != id)) return;
    m_dialogClosedForUnit = true;
    if (force) {
        // The node is going: the dialog must not outlive it.
        m_editDialog->Close(false);
        return;
    }
    m_editDialog->Enable(false);
    if (!m_editEndDue) {
        SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        Bind(wxEVT_IDLE, &MainFrame::OnEditEndDue, this);
    }
    m_editEndDue = true;
    wxWakeUpIdle();
}

void MainFrame::OnEditEndDue(wxIdleEvent& event) {
    event.Skip();
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (active && active->IsYielding()) return;
    m_editEndDue = false;
    Unbind(wxEVT_IDLE, &MainFrame::OnEditEndDue, this);
    SetExtraStyle(GetExtraStyle() & ~wxWS_EX_PROCESS_IDLE);
    if (m_editDialog) m_editDialog->EndEdit();
}

void MainFrame::CloseModifyDialog(int) {
    if (!m_propertiesDialog) return;
    m_dialogClosedForUnit = true;
    m_propertiesDialog->Close(false);
}

void MainFrame::FocusUnitAfterDialog(int id) {
    if (!std::exchange(m_dialogClosedForUnit, false) || !m_tree) return;
    CDeviceNode* node = m_devices.FindNode(id);
    wxTreeItemId item(node ? node->GetTreeItem() : nullptr);
    if (node && !item.IsOk()) item = m_tree->FindNodeItem(node);
    if (item.IsOk()) m_tree->SelectItem(item);
    m_tree->SetFocus();
}

CDeviceNode* MainFrame::GetActiveDeviceNode() const {
    if (!m_desktop) return nullptr;
    auto* frame = dynamic_cast<DeviceChildFrame*>(m_desktop->GetActiveChild());
    return frame ? frame->GetDeviceNode() : nullptr;
}

// ---------------------------------------------------------------- online and offline

void MainFrame::GoOnline() {
    EnableAllMenus(false);
    EnableToolBar(false);
    CloseMultiDeviceWarning();
    Services().BeginBusy();
    ClearDeviceList();
    Services().EndBusy();
    m_link = Link::Online;
    OpenProgress(20, kScanTitle, "Start Network scan...");
    // The daemon reads the same log-in file: with a broken one it would end at once.
    const wxString loginProblem = m_comm->LoginProblem();
    const long pid = loginProblem.empty() ? RestartDaemon() : 0;
    if (pid == 0) {
        wxString why = m_startProblem;
        // A file that is there can be mended or deleted; one that could not be made needs a
        // folder it can be made in.
        if (!loginProblem.empty() && wxFileName::Exists(m_comm->DaemonConfigFile()))
            why = "The log-in file of the VSCP daemon cannot be used:\n" + loginProblem +
                  "\n\nCorrect it, or delete it to have a new one made.";
        else if (!loginProblem.empty())
            why = "The log-in file of the VSCP daemon could not be made:\n" + loginProblem +
                  "\n\nMake its folder writable, or set XDG_CONFIG_HOME to a folder that is.";
        else if (why.empty())
            why = "The VSCP daemon could not be started:\n" + DaemonProcess::ResolveDaemonPath(m_state.daemonPath) +
                  "\nis missing or not executable.";
        NotConnected(why + "\nNo devices will be found.");
    } else {
        // The daemon has said it listens (or its start watch ran out): the log-ins that
        // start the communication try again while it is not ready yet.
        PulseProgress("Network Scan: searching for \n connected devices.");
        StartCommunication();
    }
    EnableAllMenus(true);
    EnableToolBar(true);
}

void MainFrame::GoOffline() {
    CloseProgress();
    EnableAllMenus(false);
    EnableToolBar(false);
    CloseMultiDeviceWarning();
    // A frame not yet on screen (the program starting offline) has no pointer to show busy: the
    // busy cursor would cost the theme's cursor looked up before the frame is shown.
    const bool shown = IsShownOnScreen();
    if (shown) Services().BeginBusy();
    ClearDeviceList();
    // Each step ends when what it stops has ended: the controllers' workers are joined, the
    // daemon is collected once killed.
    StopCommunication();
    StopDaemon();
    if (shown) Services().EndBusy();
    EnableAllMenus(true);
    EnableToolBar(true);
}

void MainFrame::Rescan() {
    if (!IsOnline()) return;
    GoOffline();
    Refresh();
    Update();
    GoOnline();
}

bool MainFrame::FindDaemonProcess(long& pid) const {
    // Only the daemon this program started: another copy's daemon of the same folder serves that copy.
    const long own = m_state.daemonPid ? *m_state.daemonPid : 0;
    if (!DaemonProcess::IsOwnDaemon(own, m_comm->DaemonConfigFile()))
        return false;
    pid = own;
    return true;
}

long MainFrame::RestartDaemon() {
    // A daemon that was killed is collected before a new one starts, not left defunct.
    if (m_state.daemonPid && DaemonProcess::CollectIfEnded(*m_state.daemonPid)) *m_state.daemonPid = 0;
    long found = 0;
    if (FindDaemonProcess(found)) {
        m_comm->ShutdownDaemon();
        PulseProgress(wxString());
        DaemonProcess::KillDaemon(found);
    }
    PulseProgress(wxString());
    m_startProblem.clear();
    // The daemon's output goes beside its log-in file: it says which port it took, or why it ended.
    const wxString config = m_comm->DaemonConfigFile();
    const wxString output = config.empty() ? wxString() : wxFileName(config).GetPathWithSep() + "vscpd.log";
    wxString outputProblem;
    // A folder the log cannot be written in keeps the output in memory, read all the same.
    const int outputFd = output.empty() ? -1 : DaemonProcess::OpenOutput(output, outputProblem);
    if (!outputProblem.empty() && !m_outputProblemTold) {
        m_outputProblemTold = true;
        LogError("The VSCP daemon's log " + output + " cannot be written (" + outputProblem + ").", 1);
        // Short enough for the status line's own field at the screen's width.
        ShowInStatusLine("vscpd.log cannot be written: " + outputProblem);
    }
    long pid = DaemonProcess::StartDaemon(DaemonProcess::ResolveDaemonPath(m_state.daemonPath), config,
                                          m_state.daemonPort, outputFd);
    bool portSaid = false;
    if (pid != 0 && outputFd >= 0) {
        const DaemonProcess::StartReport report = DaemonProcess::WatchStart(pid, outputFd, kDaemonStartMs);
        if (report.state == DaemonProcess::StartReport::Listening) {
            m_comm->SetDaemonPort(report.port);
            portSaid = true;
        } else if (report.state == DaemonProcess::StartReport::Exited) {
            pid = 0;
            m_startProblem = DaemonExitText(report.message);
        }
    }
    if (outputFd >= 0) close(outputFd);
    // A daemon that does not say its port took the one it was told.
    if (pid != 0 && m_state.daemonPort > 0 && !portSaid) m_comm->SetDaemonPort(m_state.daemonPort);
    if (m_state.daemonPid) *m_state.daemonPid = int32_t(pid);
    return pid;
}

long MainFrame::StopDaemon() {
    const long pid = m_state.daemonPid ? *m_state.daemonPid : 0;
    if (pid == 0) return 0;
    // Only the daemon this program started is told to end; a recorded id now used by
    // another process is forgotten.
    long own = 0;
    if (FindDaemonProcess(own)) {
        m_comm->ShutdownDaemon();
        DaemonProcess::KillDaemon(own);
    }
    // One that ended by itself is a defunct child until it is collected.
    DaemonProcess::CollectIfEnded(pid);
    *m_state.daemonPid = 0;
    return pid;
}

void MainFrame::StartCommunication() {
    const int rc = m_comm->StartControllers(&m_devices, TreeControl::kWindowId, this);
    if (rc == CommControllers::kAllStarted) {
        ForgetEmptyScan();   // a word of the last scan is not this one's
        m_comm->StartScan();
        return;
    }
    wxString why;
    switch (rc) {
        case CommControllers::kNoDaemon: why = "The VSCP daemon does not answer: no devices will be found."; break;
        case CommControllers::kLoginRefused:
            why = "The VSCP daemon refused the log-in with the user and password of\n" + m_comm->DaemonConfigFile() +
                  "\nNo devices will be found.";
            break;
        default: why = wxString::Format("The communication with the VSCP daemon could not be started (%d).", rc);
    }
    NotConnected(why);
}

void MainFrame::ForgetEmptyScan() {
    if (wxStatusBar* bar = GetStatusBar(); bar && bar->GetStatusText(0).StartsWith(kNoDeviceFound)) {
        bar->SetStatusText(wxString(), 0);
        native::AccessPartChanged(bar, 0);
    }
}

void MainFrame::ScanEnded() {
    if (!IsOnline() || m_devices.GetCount() > 0) return;
    // Online with an empty tree says nothing by itself: a simulator on another port, units
    // switched off, another vendor's units.
    const wxString address = m_comm->DaemonAddress();
    wxString text = kNoDeviceFound;
    if (!address.empty()) text += " on " + address;
    LogInfo(text, 1);
    ShowInStatusLine(text + ".");
}

void MainFrame::NotConnected(const wxString& why) {
    m_link = Link::NotConnected;
    wxString line = why;
    line.Replace("\n", " ");
    LogError(line, 1);
    // Nothing else would close the modal scan dialog.
    CloseProgress();
    Services().Message(why, kScanTitle, IServices::IconError);
}

void MainFrame::ConnectionLost() {
    if (!IsOnline() || m_link != Link::Online) return;
    m_link = Link::Lost;
    if (m_state.daemonPid && DaemonProcess::CollectIfEnded(*m_state.daemonPid)) *m_state.daemonPid = 0;
    CloseProgress();
    RefreshStatusBar();
    Services().Message("The connection to the VSCP daemon was lost: the devices can no longer be reached.\n"
                       "Choose Connection > Rescan to start the daemon again and reconnect.",
                       kConnectionTitle, IServices::IconError);
}

void MainFrame::StopCommunication() { m_comm->DeleteControllers(); }

void MainFrame::AfterModeCommand() {
    UpdateMenus(IsOnline());
    RefreshStatusBar();
    UpdateToolBarState();
}

void MainFrame::OnOnline(wxCommandEvent&) {
    if (!IsOnline()) {
        *m_state.online = 1;
        GoOnline();
    }
    AfterModeCommand();
}

void MainFrame::OnOffline(wxCommandEvent&) {
    if (IsOnline()) {
        *m_state.online = 0;
        GoOffline();
    }
    AfterModeCommand();
}

void MainFrame::OnRescan(wxCommandEvent&) {
    Rescan();
    AfterModeCommand();
}

void MainFrame::OnExit(wxCommandEvent&) { Destroy(); }

void MainFrame::OnClose(wxCloseEvent& event) {
    if (m_devices.GetCount() > 0 && event.CanVeto()) {
        const bool yes = Services().AskYesNo(
            "Before closing Zendal application, remember to check that all the connected devices are left in a "
            "CORRECT WORKING CONDITION \n(no unit in MUTE status or with LOW LEVEL settings).\n\nDo you CONFIRM to "
            "EXIT Zendal application?",
            "Exit Zendal");
        if (!yes) {
            event.Veto();
            return;
        }
    }
    Destroy();
}

MainFrame::~MainFrame() {
    // The scan's progress window is one of this frame's children: it goes with the frame, and
    // the services must not end it again afterwards.
    CloseProgress();
    const bool online = IsOnline();
    if (online) m_comm->DeleteControllers();
    m_aui.UnInit();
    // An upload still running ends with its window, before its node could tell it anything.
    delete m_libraryUpload.get();
    m_devices.DeleteAll();
    m_groupControls.DeleteAll();
    // The tool bar goes with the frame's other children.
    m_toolBar = nullptr;
    if (online) StopDaemon();
    CloseMultiDeviceWarning();
    SetAcceleratorTable(wxNullAcceleratorTable);
}

// ---------------------------------------------------------------- node host

INodeComm* MainFrame::Comm() { return m_comm->NodeComm(); }

const COptions& MainFrame::Options() const {
    static const COptions none;
    return m_state.options ? *m_state.options : none;
}

NodeGraphSettings MainFrame::GraphSettings() const {
    NodeGraphSettings g;
    if (const CSettings* s = m_state.settings) {
        g.magnitudeRange = s->magnitudeRange;
        g.phasePlot = s->phasePlot;
        g.inputEqs = s->graphInputEqs;
        g.outputEqs = s->graphOutputEqs;
        g.outputGains = s->graphOutputGains;
    }
    return g;
}

const CGroupArray& MainFrame::Groups() const {
    static const CGroupArray none;
    return m_state.settings ? m_state.settings->groups : none;
}

bool MainFrame::IsGroupLinkOn() const { return m_state.settings && m_state.settings->groupLink; }

INodeFrame* MainFrame::BuildControlFrame(CDeviceNode& node, const FrameLayout& layout, const wxString& title) {
    if (!m_desktop) return nullptr;
    return BuildDeviceFrame(m_desktop, node, layout, title);
}

INodeEditDialog* MainFrame::OpenEditDialog() const { return m_editDialog; }

