// SPDX-License-Identifier: MIT
// The main frame's File, Help and Advanced-menu commands: device data files in and out, the
// preset text export, the print dialog and page setup, about and help, and the preset tools.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/printdlg.h>
#include <wx/stdpaths.h>
#include <wx/txtstrm.h>
#include "app/about_dialogs.h"
#include "app/device_tree.h"
#include "app/device_window.h"
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/print_options.h"
#include "app/settings.h"
#include "app/tool_commands.h"
#include "app/window_placement.h"
#include "model/families/devicedata.h"
#include "model/families/vorndata.h"
#include "model/files/atomicfile.h"
#include "model/files/datafile.h"
#include "model/services.h"

using zfilecmd::NewNodeList;

namespace {

const char* const kLoadTitle = "Load Data file dialog";
const char* const kSaveTitle = "Save Current data file";
const char* const kExportTitle = "Create an KTR serie preset data file.";
const char* const kDataWildcard = "*.zcf";
const char* const kOpenCaption = "Open Data File interface";
const char* const kWrongFileType =
    "Wrong file type! The file could be corrupted or created by a release not compatible.";

}  // namespace

// A menu item and its tool button have separate ids but share a handler. Tool clicks arrive as
// wxEVT_MENU as well, so one event type serves both.
void MainFrame::BindFileCommands() {
    using Handler = void (MainFrame::*)(wxCommandEvent&);
    static const struct { int id; Handler handler; } commands[] = {
        {ID_LOAD_DATA, &MainFrame::OnLoadData},
        {ID_TOOL_LOAD, &MainFrame::OnLoadData},
        {ID_SAVE_DATA, &MainFrame::OnSaveData},
        {ID_TOOL_SAVE, &MainFrame::OnSaveData},
        {ID_PRESET_EXPORT, &MainFrame::OnPresetExport},
        {ID_PRINT, &MainFrame::OnPrint},
        {ID_TOOL_PRINT, &MainFrame::OnPrint},
        {ID_PREVIEW, &MainFrame::OnPreview},
        {ID_PRINT_SETUP, &MainFrame::OnPrintSetup},
        {ID_ABOUT, &MainFrame::OnAbout},
        {ID_HELP, &MainFrame::OnHelp},
        {ID_TOOL_HELP, &MainFrame::OnHelp},
        {ID_PRESET_TOOL, &MainFrame::OnPresetTool},
        {ID_PRESET_CREATOR, &MainFrame::OnPresetCreator},
        {ID_CREATE_LIBRARY, &MainFrame::OnCreateLibrary},
        {ID_UPLOAD_LIBRARY, &MainFrame::OnUploadLibrary},
    };
    for (const auto& c : commands) Bind(wxEVT_MENU, c.handler, this, c.id);
}

// ---------------------------------------------------------------- loading data files

void MainFrame::OnLoadData(wxCommandEvent&) {
    const wxString path = AskFile(false, kLoadTitle, wxString(), kDataWildcard);
    if (path.empty()) return;
    // Remembered before the load, so even a file that is refused moves the folder where later
    // dialogs start.
    m_fileDirectory = wxFileName(path).GetPath();
    BusyScope busy;
    LoadDataFile(GetActiveDeviceNode(), path);
}

// With an active device the file goes into it and, if linking applies, into its linked devices,
// using slot 0. Without one, the file becomes a new virtual device, which is allowed only offline.
void MainFrame::LoadDataFile(CDeviceNode* active, const wxString& path) {
    CDeviceFileNode file;
    if (active) {
        int32_t magic = 0, type = 0;
        // The header is read before the prompt, so an unreadable file is never asked about. Its
        // type also decides below whether linking applies.
        if (!CDeviceFileNode::ReadHeader(path, magic, type)) return;
        if (RunDeviceDialog(BuildLoadPrompt(this)) != wxID_OK) return;
        // The list may change while the file loads: the linked devices are found again by id.
        const bool linked = m_state.settings && m_state.settings->groupLink == 1 && zfilecmd::IsDeviceListType(type);
        // The ids are gathered before the first load. The list stays empty unless groupLink is 1
        // and the file's type belongs to the device list, and then the loop below does nothing.
        const std::vector<int> others = linked ? zfilecmd::GroupLinkTargets(m_devices, *active) : std::vector<int>();
        // Each device is checked separately, so a locked one refuses the file without stopping the
        // others.
        LoadDataFileIntoNode(active, file, path, 0);
        for (int id : others)
            if (CDeviceNode* node = m_devices.FindNode(id)) LoadDataFileIntoNode(node, file, path, 0);
        return;
    }
    // Tested before the file is opened, so nothing has been created when this refuses.
    if (IsOnline()) {
        Services().Message("No device selected: can't load a data file into a new virtual device if the system is Online!",
                           "Create Device Node Interface", IServices::IconError);
        return;
    }
    CDeviceNode* created = nullptr;
    // The tree gets its item only after the load has succeeded, because a node that fails is
    // removed from its table again.
    if (LoadDataFileIntoNode(nullptr, file, path, -1, &created) && created && m_tree) {
        m_tree->AddDeviceItem(created);
        if (created->GetType() == DeviceNodeTable::kGroupControlType)
            created->UpdateTreeLabel(created->GetTitle("Controller"));
    }
}

// Given a node, it loads a preset into it and, online, sends it on. Given null, it creates a node
// of the file's type in the matching table and loads the whole file. Only the first branch uses
// slot, and only the second sets created. False means that the load was refused.
bool MainFrame::LoadDataFileIntoNode(CDeviceNode* node, CDeviceFileNode& file, const wxString& path, int slot,
                                     CDeviceNode** created) {
    // Cleared first, so that every failing return leaves the caller with null.
    if (created) *created = nullptr;
    if (node) {
        // The lock is tested before the file is touched, so a locked device's data stays
        // unchanged.
        if (!node->CanWriteData() || !node->CanLoadPresets()) {
            Services().Message("Data File can't be load! Device Locked!", kOpenCaption, IServices::IconError);
            return false;
        }
        CDeviceData* data = node->GetData();
        if (!file.CheckFile(path, data, IsOnline() ? 1 : 0)) return false;
        // A refused file leaves the device as it was: nothing is sent.
        if (!file.LoadPreset(path, data, slot)) return false;
        // The flag is taken from the node after the load, so that data and node agree.
        data->SetVirtual(node->IsVirtual());
        if (zfilecmd::TakesAccessAfterLoad(node->GetType())) node->UpdateAccess(1);
        // Offline, the load ends with the data in memory. In boot mode nothing is sent, yet the
        // data has been loaded, so the function goes on and returns true.
        if (IsOnline()) {
            if (node->IsBootMode())
                Services().Message("Data File can't be load! Device in Boot Mode!", kOpenCaption, IServices::IconError);
            else if (zfilecmd::SendsPresetOnly(file.type))
                node->SendPreset();
            else
                node->SendConfigAndPreset();
        }
    } else {
        // Has to come before file.type is used: LoadDataFile passes a fresh file object here, and
        // nothing else has filled in its type.
        if (!file.CheckFile(path, nullptr, 0)) return false;
        const NewNodeList list = zfilecmd::NewNodeListOf(file.type);
        if (list == NewNodeList::None) {
            Services().Message(kWrongFileType, "Load Data file Interface", IServices::IconError);
            return false;
        }
        // A reference, so that a failed load removes the node from the same table it was added to.
        DeviceNodeTable& table = list == NewNodeList::Devices ? m_devices : m_groupControls;
        // A full table and a failed AddNode both give null and share the message below.
        node = table.CanAdd() ? table.AddNode(this, true, file.type) : nullptr;
        if (!node) {
            Services().Message("Too many Devices!", "Create Device Node Interface", IServices::IconError);
            return false;
        }
        // Without the whole file the new device would only show defaults: it goes again.
        if (!node->GetData() || !file.Load(path, node->GetData())) {
            table.RemoveNode(node->GetId());
            return false;
        }
        node->GetData()->SetVirtual(true);
        // Group controllers skip this step; only nodes of the device list have their access
        // updated.
        if (list == NewNodeList::Devices) node->UpdateAccess(1);
        node->SetPresetState(1);
        // Set only once the load has succeeded. The node stays in its table, and the caller merely
        // gets a pointer to it.
        if (created) *created = node;
    }
    // Both branches meet here, so an updated node and a new one get the same refresh.
    node->RefreshRegister(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    return true;
}

// ---------------------------------------------------------------- saving and exporting

void MainFrame::OnSaveData(wxCommandEvent&) { SaveDataFile(); }

// Saves the active device's data under a name suggested from its current preset. The modified mark
// is cleared only when the write succeeds, so a cancelled dialog leaves it alone.
void MainFrame::SaveDataFile() {
    CDeviceNode* node = GetActiveDeviceNode();
    if (!node) {
        Services().Message("No Device selected: choose a device already open in Control Window",
                           "Save Data file interface", IServices::IconError);
        return;
    }
    // Types without device data have nothing to save.
    if (!node->GetData()) return;
    const wxString path =
        AskFile(true, kSaveTitle, zfilecmd::DefaultDataFileName(node->GetCurrentPresetName()), kDataWildcard);
    if (path.empty()) return;
    // Saving gives the file object the node's type, whereas loading starts without one and takes
    // it from the file.
    CDeviceFileNode file(node->GetType());
    BusyScope busy;
    // A failed write is reported by the file and leaves the device modified.
    if (file.Save(path, node->GetData())) node->SetModified(false);
}

// Without a device it tells the user, but a device whose type has no text export is passed over
// silently.
void MainFrame::OnPresetExport(wxCommandEvent&) {
    CDeviceNode* node = GetActiveDeviceNode();
    if (!node) {
        Services().Message("Select a device first!", "Zendal Warning", IServices::IconError);
        return;
    }
    if (zfilecmd::ExportsPresetText(node->GetType())) ExportPresetText(*node);
}

// Builds the whole text in memory and writes it in one atomic step, so that a failure while
// writing leaves no half-written export under the chosen name.
void MainFrame::ExportPresetText(CDeviceNode& node) {
    auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
    // Null both for a node without data and for data of another class.
    if (!data) return;
    // Passes the documents folder explicitly, so the folder of the last loaded data file is not
    // used here.
    const wxString path = AskFile(true, kExportTitle, wxString(), "*.txt", wxStandardPaths::Get().GetDocumentsDir());
    if (path.empty()) return;
    BusyScope busy;
    wxMemoryOutputStream buffer;
    {
        // Lines end in the platform's own way. The inner block ends the text stream before the
        // buffer's size is taken, so no text is still held back in it.
        wxTextOutputStream text(buffer, wxEOL_NATIVE);
        data->WritePresetSource(text, data->GetCurrentPresetName());
        text.Flush();
    }
    std::vector<char> bytes(buffer.GetSize());
    // An empty buffer has nothing to copy, but the file is still written, with zero bytes.
    if (!bytes.empty()) buffer.CopyTo(bytes.data(), bytes.size());
    if (!zfile::WriteAtomically(path, bytes.data(), bytes.size(), 0644))
        Services().Message("The preset text file could not be written: " + zfile::WriteFailure(path), kExportTitle, IServices::IconError);
}

// ---------------------------------------------------------------- printing

void MainFrame::OnPrint(wxCommandEvent&) { PrintDevices(0); }

void MainFrame::OnPreview(wxCommandEvent&) { PrintDevices(1); }

// Mode 0 prints and mode 1 previews. The dialog works on the shared options, which are read again
// after it closes. The runner uses other numbers: 2 for printing and 1 for a preview.
void MainFrame::PrintDevices(int mode) {
    PrintOptions& options = GetPrintOptions();
    if (RunDeviceDialog(new DevicePrintDialog(this, mode, m_devices, options)) != wxID_OK) return;
    // Confirming the dialog is not enough: with printing switched off in the options, no report
    // runs.
    if (!options.printEnabled) return;
    // With no runner set, the command ends quietly.
    if (const ReportRunner& run = GetReportRunner()) run(this, mode == 0 ? 2 : 1);
}

void MainFrame::OnPrintSetup(wxCommandEvent&) { RunPageSetup(); }

// The dialog works on its own copy of the page setup data, so its values reach the shared options,
// which PrintDevices also uses, only through the two setters below.
void MainFrame::RunPageSetup() {
    PrintOptions& options = GetPrintOptions();
    wxPageSetupDialog dialog(this, &options.GetPageSetupData());
    dialog.ShowModal();
    options.SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
    options.SetPageSetupData(dialog.GetPageSetupDialogData());
}

// ---------------------------------------------------------------- about and help

void MainFrame::OnAbout(wxCommandEvent&) { ShowAbout(); }

void MainFrame::ShowAbout() { RunDeviceDialog(new AboutDialog(this)); }

void MainFrame::OnHelp(wxCommandEvent&) { ShowHelp(); }

// The manual opens only if the launcher is confirmed.
void MainFrame::ShowHelp() {
    if (RunDeviceDialog(new HelpLauncher(this)) != wxID_OK) return;
    OpenManual(ManualPath());
}

// ---------------------------------------------------------------- preset tools

void MainFrame::OnPresetTool(wxCommandEvent&) { RunDeviceDialog(BuildToolDialog(ToolDialog::PresetTool, *this, nullptr)); }

// Passes no node, since this tool is not tied to a device; of these tools only the library upload
// is given one.
void MainFrame::OnPresetCreator(wxCommandEvent&) {
    RunDeviceDialog(BuildToolDialog(ToolDialog::PresetConverter, *this, nullptr));
}

void MainFrame::OnCreateLibrary(wxCommandEvent&) {
    RunDeviceDialog(BuildToolDialog(ToolDialog::CreateLibrary, *this, nullptr));
    // Handles events the dialog left queued before this command returns, instead of on a later
    // turn of the event loop.
    wxTheApp->ProcessPendingEvents();
}

// Unlike the other tools, this dialog is not modal, so the command can be chosen again while it is
// open. The target is settled first: with no device the user gets the message even if an upload
// dialog is already open.
void MainFrame::OnUploadLibrary(wxCommandEvent&) {
    // The device picked in the tree (double-clicking it to open its frame picks it), else the
    // active frame's; a group controller takes no library.
    const zcmd::Target target = zcmd::ChooseTarget(TreeSelection(), zcmd::kDeviceItems, GetActiveDeviceNode(),
                                                   zcmd::ActiveRule::NotController);
    CDeviceNode* node = target.node;
    if (!node) {
        Services().Message("Select a device first!", "Zendal Warning", IServices::IconError);
        return;
    }
    // One at a time (it names its unit): an open one is brought to the front.
    if (wxDialog* open = m_libraryUpload.get()) {
        // The open dialog keeps the device it was built for, even if another one is selected now.
        open->Raise();
        return;
    }
    wxDialog* dialog = BuildToolDialog(ToolDialog::UploadLibrary, *this, node);
    if (!dialog) return;
    // Stored so that the next call finds this dialog instead of building a second one.
    m_libraryUpload = dialog;
    CentreOnOwner(dialog);
    dialog->Show();
}
