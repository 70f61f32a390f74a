// SPDX-License-Identifier: MIT
// The program's single top-level window: the device tree docked on the left, the desktop of
// device windows as its client, menus, tool bar and status bar. Owns the device lists and the
// links to the communication layer, switches between online and offline, and limits how many
// device windows may be open.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/weakref.h>
#include "app/core/device_commands.h"
#include "app/frame_state.h"
#include "comm/commmanager.h"
#include "comm/discovery_host.h"
#include "model/node/nodesinks.h"
#include "model/node/nodetable.h"

class CDeviceFileNode;
class DesktopArea;
class DeviceEditDialog;
class InfoTransientPopup;
class LineArrayWarningDialog;
class TreeControl;
class wxDialog;
class wxMenu;
class wxMenuBar;
class wxAuiToolBar;

// What going online and offline needs of the communication layer; the real one drives the
// controller record, tests record the calls.
class IFrameComm {
public:
    virtual ~IFrameComm() = default;
    virtual void Attach(DeviceNodeTable* devices, CommManagerHost* frame) = 0;
    // 0 when every controller started (CommControllers codes otherwise).
    virtual int StartControllers(DeviceNodeTable* devices, int treeWindowId, INodeHost* frame) = 0;
    virtual void StartScan() = 0;
    virtual void DeleteControllers() = 0;
    // Whether any controller exists (and would have to be given time to end).
    virtual bool HasControllers() const = 0;
    virtual void ShutdownDaemon() = 0;
    virtual INodeComm* NodeComm() = 0;
    // The log-in file the started daemon is to read; empty: the daemon's own default.
    virtual wxString DaemonConfigFile() const { return wxString(); }
    // Why the log-in file cannot be used (read anew); empty when it can.
    virtual wxString LoginProblem() { return wxString(); }
    // The port the daemon listens on, once it said so.
    virtual void SetDaemonPort(int port) { (void)port; }
    // Where the controllers log in, as "host:port"; empty when not known.
    virtual wxString DaemonAddress() const { return wxString(); }
};

// The controller record and communication manager on the local daemon's log-in file.
std::unique_ptr<IFrameComm> MakeDaemonFrameComm();

class MainFrame;
// The group dialogs belong to the group controller's windows, which register them at start;
// unregistered, their commands open nothing.
enum class GroupDialogKind { Settings, ControllerChooser };
using GroupDialogBuilder = std::function<wxDialog*(MainFrame& frame)>;
void RegisterGroupDialogBuilder(GroupDialogKind kind, GroupDialogBuilder builder);
void ClearGroupDialogBuilders();

class MainFrame : public wxFrame, public INodeHost, public CommManagerHost, public IDiscoveryHost {
public:
    enum {
        ID_LOAD_DATA = 5000,
        ID_SAVE_DATA = 5003,
        ID_LOAD_DESKTOP = 10006,
        ID_SAVE_DESKTOP = 10007,
        ID_SETTINGS = 5041,
        ID_PRINT = 5010,
        ID_PREVIEW = 5013,
        ID_PRINT_SETUP = 5011,
        ID_EXIT = 5006,
        ID_ONLINE = 10008,
        ID_OFFLINE = 10011,
        ID_RESCAN = 10012,
        ID_ADD_VIRTUAL = 10014,
        ID_REMOVE_VIRTUAL = 10015,
        ID_CLEAR_VIRTUAL = 10016,
        ID_OPEN_PANEL = 10017,
        ID_CLOSE_PANEL = 10023,
        ID_MANAGE_PANELS = 10024,
        ID_DEVICE_INFO = 10025,
        ID_IDENTIFY = 10593,
        ID_EDIT_PROPERTIES = 10028,
        ID_MODIFY_SETUP = 10029,
        ID_GROUP_SETTINGS = 10030,
        ID_OPEN_GROUP = 10032,
        ID_CLOSE_GROUP = 10033,
        ID_ENABLE_LINK = 10034,
        ID_ADD_GROUP_CONTROL = 10035,
        ID_REMOVE_GROUP_CONTROL = 10036,
        ID_ABOUT = 5014,
        ID_HELP = 5015,
        ID_PRESET_TOOL = 10037,
        ID_CREATE_LIBRARY = 10375,
        ID_UPLOAD_LIBRARY = 10376,
        ID_PRESET_CREATOR = 10038,
        ID_PRESET_EXPORT = 10436,
        ID_STATUS_BAR = 10040,
        ID_TOOL_BAR = 10041,
        ID_TOOL_LOAD = 10042,
        ID_TOOL_SAVE = 10043,
        ID_TOOL_PRINT = 10051,
        ID_TOOL_SETTINGS = 10152,
        ID_TOOL_ONLINE = 10223,
        ID_TOOL_OFFLINE = 10224,
        ID_TOOL_RESCAN = 10287,
        ID_TOOL_CONTROL = 10288,
        ID_TOOL_ADD = 10289,
        ID_TOOL_OPEN_GRP = 10290,
        ID_TOOL_CLOSE_GRP = 10342,
        ID_TOOL_LINK = 10343,
        ID_TOOL_SECURITY = 10344,
        ID_TOOL_HELP = 10370,
        ID_HOTKEY_RESET = 10900,   // Ctrl+Shift+R
        ID_HOTKEY_P = 10901,       // Ctrl+Shift+P
        ID_NEXT_WINDOW = 10902,    // Ctrl+F6
        ID_PREVIOUS_WINDOW = 10903,  // Ctrl+Shift+F6
    };
    static constexpr int kMaxNodes = 254;
    // The device tree pane: its best width and the least the user may drag it to.
    static constexpr int kTreeBestWidth = 230, kTreeMinWidth = 130, kTreeMinHeight = 300;
    // The width the pane opens at: the best width, or more where a device's label would not fit.
    int TreeOpeningWidth() const;

    // `comm` null: the real controller record on the local daemon.
    MainFrame(const FrameState& state, std::unique_ptr<IFrameComm> comm = nullptr);
    ~MainFrame() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Lets the application object build this frame as its main window.
    static void InstallInApplication();

    // ---- operations other windows call
    void OpenProgress(int maximum, const wxString& title, const wxString& message);
    void PulseProgress(const wxString& message) override;
    void CloseProgress() override;
    bool IsProgressOpen() const { return m_progressOpen; }
    bool CanOpenWindows(int cost) const override;
    void TakeWindowBudget(int cost) override;
    void ReleaseWindowBudget(int cost) override;
    int GetWindowBudget() const { return m_budget; }
    CDeviceNode* AddDeviceNode(int id, bool connected, bool isVirtual, bool bootMode, int type) override;
    void RemoveDeviceNode(int id);
    void ClearDeviceList();
    void RenameTreeItem(int id, const wxString& text) override;
    void TellDeviceState(int id, const wxString& text) override;
    // Field 0 of the status line, heard by a screen reader wherever the keys are.
    void ShowInStatusLine(const wxString& text);
    void RefreshDeviceTree();
    void CloseEditDialog(int id, bool force) override;
    void CloseModifyDialog(int id) override;
    void ShowEditCloseWarning() override;
    void ShowMultiDeviceWarning() override;
    void ScanEnded() override;
    void ForgetEmptyScan();
    void CloseMultiDeviceWarning();
    void ShowFirmwareWarning() override;

    // ---- device and group operations
    // A virtual device of the type, with its tree item; null (and told) when the list is full.
    CDeviceNode* AddVirtualDevice(int type);
    void ShowDeviceInfo(CDeviceNode& node);
    InfoTransientPopup* GetInfoPopup() const { return m_infoPopup; }
    void OpenGroup(int group);
    void CloseGroup(int group);
    void EditDeviceProperties();
    void ModifyDeviceSetup(CDeviceNode& node);
    void ModifySetupOfActiveDevice();
    void ShowMemoryReset(CDeviceNode& node);
    void AddGroupControl();
    // The receiving node lost the daemon: told once per time online.
    void ConnectionLost() override;
    void UpdateMenus(bool online);
    void EnableAllMenus(bool enable);
    void UpdateToolBarState();
    void EnableToolBar(bool enable);
    void RefreshStatusBar();
    // `layout`: the frame lays its panes out at once (not while it is being built, which lays
    // them out itself when they are all there).
    void RecreateToolBar(bool layout = true);
    void ApplyColours();
    void LoadBackground();

    // ---- desktop files: the handlers ask for the file, then save or load it
    void SaveDesktop(wxCommandEvent& event);
    void LoadDesktop(wxCommandEvent& event);
    // False when nothing was written (reported).
    bool SaveDesktopFile(const wxString& path);
    // False when the file is not a whole desktop file (reported; nothing changes).
    bool LoadDesktopFile(const wxString& path);
    // Asks for a file to save (true) or open; empty when cancelled. Tests answer in its place;
    // a name to save typed without an extension takes the filter's, in either case.
    using FileAsker = std::function<wxString(bool save, const wxString& title, const wxString& defaultFile,
                                             const wxString& wildcard)>;
    void SetFileAsker(FileAsker asker) { m_askFile = std::move(asker); }
    // Where the data and desktop file dialogs open: the documents folder from start-up, moved
    // only by Load Data.
    wxString FileDialogFolder() const;

    // ---- data files, printing, help and tools
    // Into the device of the active window (`active`, with its group when linked) or, offline
    // without one, into a new virtual device.
    void LoadDataFile(CDeviceNode* active, const wxString& path);
    // Into `node`, or without one into a new virtual device (set into `created`). False when the
    // file was refused; nothing is sent then.
    bool LoadDataFileIntoNode(CDeviceNode* node, CDeviceFileNode& file, const wxString& path, int slot,
                              CDeviceNode** created = nullptr);
    void SaveDataFile();
    void ExportPresetText(CDeviceNode& node);
    void ShowHelp();
    void ShowAbout();
    // Runs the print dialog (mode 0 print, 1 preview) and then the report, when one is registered.
    void PrintDevices(int mode);
    void RunPageSetup();

    // ---- going online and offline
    void GoOnline();
    void GoOffline();
    void Rescan();
    long RestartDaemon();
    long StopDaemon();
    void StartCommunication();
    void StopCommunication();
    bool FindDaemonProcess(long& pid) const;

    // ---- what other windows read
    DeviceNodeTable& Devices() { return m_devices; }
    DeviceNodeTable& GroupControls() { return m_groupControls; }
    TreeControl* GetTree() const { return m_tree; }
    DesktopArea* GetDesktop() const { return m_desktop; }
    wxAuiToolBar* GetToolBarPtr() const { return m_toolBar; }
    const FrameState& State() const { return m_state; }
    DeviceEditDialog* m_editDialog = nullptr;       // set for the whole modal run of an edit dialog
    // The end of an edit dialog whose unit went offline, done in an idle turn of its own loop:
    // ended inside a wait that serves events, the dialog would hide and its modal run go on.
    void OnEditEndDue(wxIdleEvent& event);
    bool m_editEndDue = false;
    wxDialog* m_propertiesDialog = nullptr;         // likewise for the device properties dialog
    // A unit's dialog closed by the program (its unit went): the keys go to the unit's tree item,
    // not to the window the dialog came from, whose controls are dark now.
    bool m_dialogClosedForUnit = false;
    void FocusUnitAfterDialog(int id);
    // A window that had the keys went (the scan's box, a warning): where they rest on nothing,
    // or on a window going, they go into the modal dialog that runs, else to the tree.
    void KeysBackAfterWindowGone();
    // The library upload window: modeless, so the show goes on while its presets go out.
    wxWeakRef<wxDialog> m_libraryUpload;
    wxString m_fileDirectory;                       // where the data and desktop file dialogs open
    // The node of the active device window; null when none is open.
    CDeviceNode* GetActiveDeviceNode() const;

    int GetToolPicture(int toolId) const;   // picture index last given to a stateful tool

    // ---- INodeHost
    INodeComm* Comm() override;
    bool IsOnline() const override { return m_state.IsOnline(); }
    const COptions& Options() const override;
    int CurrentVendorId() const override { return m_state.vendorId; }
    NodeGraphSettings GraphSettings() const override;
    const CGroupArray& Groups() const override;
    INodeFrame* BuildControlFrame(CDeviceNode& node, const FrameLayout& layout, const wxString& title) override;
    INodeEditDialog* OpenEditDialog() const override;

    // ---- CommManagerHost
    bool IsGroupLinkOn() const override;

    // ---- command handlers (public so window tests can drive them)
    void OnOnline(wxCommandEvent& event);
    void OnOffline(wxCommandEvent& event);
    void OnRescan(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnResetHotKey(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnAddVirtual(wxCommandEvent& event);
    void OnRemoveVirtual(wxCommandEvent& event);
    void OnClearVirtual(wxCommandEvent& event);
    void OnOpenPanel(wxCommandEvent& event);
    void OnClosePanel(wxCommandEvent& event);
    void OnManagePanels(wxCommandEvent& event);
    void OnControlTool(wxCommandEvent& event);
    void OnDeviceInfo(wxCommandEvent& event);
    void OnIdentify(wxCommandEvent& event);
    void OnEditProperties(wxCommandEvent& event);
    void OnModifySetup(wxCommandEvent& event);
    void OnSetupRequest(wxCommandEvent& event);
    void OnGroupSettings(wxCommandEvent& event);
    void OnOpenGroup(wxCommandEvent& event);
    void OnCloseGroup(wxCommandEvent& event);
    void OnOpenGroupTool(wxCommandEvent& event);
    void OnCloseGroupTool(wxCommandEvent& event);
    void OnLinkTool(wxCommandEvent& event);
    void OnAddGroupControl(wxCommandEvent& event);
    void OnRemoveGroupControl(wxCommandEvent& event);
    void OnLoadData(wxCommandEvent& event);
    void OnSaveData(wxCommandEvent& event);
    void OnPresetExport(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnPresetTool(wxCommandEvent& event);
    void OnPresetCreator(wxCommandEvent& event);
    void OnCreateLibrary(wxCommandEvent& event);
    void OnUploadLibrary(wxCommandEvent& event);
    // Settings (menu and tool), Enable Link and the Security tool: the settings dialog.
    void OnSettings(wxCommandEvent& event);

private:
    void BindDeviceCommands();
    void BindFileCommands();
    void BindSettingsCommands();
    // The tree's selection as the target rule reads it.
    zcmd::TreePick TreeSelection() const;
    // The target of a command by the three-step rule; warns when there is none and `warn` is set.
    zcmd::Target CommandTarget(unsigned kinds, zcmd::ActiveRule rule = zcmd::ActiveRule::Any, bool warn = true);
    // Activates the previous device window, closes the active one and removes its node.
    void RemoveActiveNode(CDeviceNode& node);
    void RunGroupDialog(GroupDialogKind kind);
    int RunDeviceDialog(wxDialog* dialog);
    void CreateControls();
    void CreateMenuBar();
    void CreateDeviceTree();
    void CreateStatusBarFields();
    void PopulateToolBar();
    wxBitmap ToolBitmap(int picture) const;
    // `folder` empty: the data files' folder, which the choice then moves to; otherwise this
    // folder, left as the next default.
    wxString AskFile(bool save, const wxString& title, const wxString& defaultFile, const wxString& wildcard,
                     const wxString& folder = wxString());
    void SetToolPicture(int toolId, int picture);
    void AfterModeCommand();
    // Online without a connection: says why, closes the scan dialog.
    void NotConnected(const wxString& why);
    wxMenu* BuildAdvancedMenu(bool libraryCommands) const;
    wxMenu* BuildNextRdMenu() const;
    // Inserted where its title stands in the bar's order (Help last).
    void PlaceMenu(wxMenu* menu, const wxString& title);
    void RemoveMenu(const wxString& title);

    FrameState m_state;
    std::unique_ptr<IFrameComm> m_comm;
    wxAuiManager m_aui;
    bool m_themePending = false;
    wxMenuBar* m_menuBar = nullptr;
    wxAuiToolBar* m_toolBar = nullptr;
    TreeControl* m_tree = nullptr;
    DesktopArea* m_desktop = nullptr;
    DeviceNodeTable m_devices;
    DeviceNodeTable m_groupControls;
    int32_t m_budget = 0;
    bool m_progressOpen = false;
    bool m_created = false;
    wxSize m_panesLaidOutFor;
    int m_toolSize = 16;
    std::map<int, int> m_toolPictures;
    // What the status bar says while online.
    enum class Link { Online, NotConnected, Lost };
    Link m_link = Link::Online;
    wxString m_startProblem;   // why the daemon just started ended at once
    bool m_outputProblemTold = false;   // the daemon's log could not be written: said once a run
    InfoTransientPopup* m_infoPopup = nullptr;
    LineArrayWarningDialog* m_multiDeviceWarning = nullptr;
    FileAsker m_askFile;

    wxDECLARE_CLASS(MainFrame);
};
