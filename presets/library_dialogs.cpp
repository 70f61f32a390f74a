// SPDX-License-Identifier: MIT
#include "presets/library_dialogs.h"
#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include "app/core/access.h"
#include "app/device_dialogs.h"
#include "app/main_frame.h"
#include "app/preset_dialogs.h"
#include "app/tool_commands.h"
#include "app/window_placement.h"
#include "model/files/datafile.h"
#include "model/files/savename.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"

using namespace libcore;

namespace {

// Provides three dialogs for preset files and libraries: one builds a library from a folder of
// presets, one uploads a library to a device, and one changes the name and protection stored in
// preset files. Each keeps its data beside a list control and refills the list after a change, so
// a selected row can be turned back into its data. File reading, sorting and the upload itself are
// done by library functions and an uploader; the dialogs choose, check and display. The upload
// runs in timed steps while the dialog stays responsive. RegisterLibraryDialogs connects all three
// to the tool commands.
constexpr int kBorder = 5;
const char* const kLibraryWildcard = "*.zlb";

wxString DocumentsFolder() { return wxStandardPaths::Get().GetDocumentsDir(); }

wxStaticBoxSizer* Group(wxWindow* parent, const wxString& label) {
    // Controls placed in this sizer are created as children of its static box, which the callers
    // get from GetStaticBox().
    return new wxStaticBoxSizer(wxVERTICAL, parent, label);
}

wxButton* AddButton(wxWindow* parent, wxSizer* sizer, int id, const wxString& label) {
    // The parent window owns the button and the sizer just places it. Clicks are bound by id in
    // the dialogs.
    auto* b = new wxButton(parent, id, label);
    sizer->Add(b, 0, wxALL, 2);
    return b;
}

// The preset file lists of the builder and of the preset tool.
wxListCtrl* PresetFileList(wxWindow* parent, int id, const wxSize& size, long extraStyle) {
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, size,
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | extraStyle);
    // The order of these headers is fixed by FillPresetFileList, which asks a row for its text by
    // column number and treats column 2, "Name", differently.
    int column = 0;
    for (const char* h : {"File", "Type", "Name", "Prot", "Full Path"})
        list->InsertColumn(column++, h, wxLIST_FORMAT_CENTRE);
    return list;
}

void FillPresetFileList(wxListCtrl* list, const std::vector<PresetFileRow>& rows) {
    list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        // InsertItem fills column 0 with the file name; the other four texts are set on the item
        // it returns.
        const long item = list->InsertItem(long(i), rows[i].file);
        for (int c = 1; c < 5; ++c) list->SetItem(item, c, rows[i].Column(c));
    }
    // Sized to the contents, "Name" to its header; no header is ever cut.
    for (int c = 0; c < 5; ++c) {
        // The width for the header is set first and read back, then the width for the contents,
        // and the larger one stays. A header of 60 px over contents of 45 px gives 60; contents of
        // 200 px give 200. An empty list keeps its header widths.
        list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
        const int header = list->GetColumnWidth(c);
        if (c == 2 || rows.empty()) continue;
        list->SetColumnWidth(c, wxLIST_AUTOSIZE);
        list->SetColumnWidth(c, std::max(header, list->GetColumnWidth(c)));
    }
}

// The library lists of the builder and of the upload: "Nr. ", name, protection.
void FillLibraryList(wxListCtrl* list, const LibData& lib) {
    list->DeleteAllItems();
    // Limited by the array's size as well as by count, so a count larger than the array cannot
    // lead past its end.
    for (int i = 0; i < lib.count && i < LibData::kEntries; ++i) {
        const LibPrstElement& e = lib.entries[i];
        // Entries with a negative index have no location and get no row. With the indexes 0, -1
        // and 2 the list shows two rows, "1" and "3": the number comes from the index, not from
        // the row.
        if (e.index < 0) continue;
        const long item = list->InsertItem(list->GetItemCount(), wxString::Format("%d", e.index + 1));
        list->SetItem(item, 1, e.name);
        list->SetItem(item, 2, ProtectionText(e.protection, ProtectionList::Library));
    }
    for (int c = 0; c < 3; ++c) list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
}

void Select(wxListCtrl* list, int row) {
    // An invalid row is ignored, so callers may pass -1 for no selection, or row 0 of a list that
    // turned out empty.
    if (row < 0 || row >= list->GetItemCount()) return;
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

// The row of the file at `path`; -1 when the list has none.
int RowOfPath(const std::vector<PresetFileRow>& rows, const wxString& path) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].path == path) return int(i);
    return -1;
}

// Gives -1 when nothing is selected; the callers test for a negative row.
int SelectedRow(const wxListCtrl* list) { return int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)); }

void StartDialog(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& title, long style) {
    // Keeps command events of the dialog's controls from travelling on to the parent window, where
    // the same ids could mean something else.
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog->Create(parent, id, title, wxDefaultPosition, wxSize(400, 300), style, "dialog");
}

void FinishDialog(wxDialog* dialog, wxSizer* top) {
    dialog->SetSizer(top);
    // Fits the dialog to its contents and makes that its smallest size, which replaces the 400 x
    // 300 it was created with. Centring comes after, as it needs the final size.
    top->SetSizeHints(dialog);
    CentreOnOwner(dialog);
}

// A new name for a preset; false when cancelled.
bool AskName(wxWindow* parent, wxString& name) {
    PresetNewName dlg(parent, PresetNewName::kWindowId, "Change Preset Name");
    // The dialog starts with the caller's name. The reference is written to only on OK, so a
    // cancelled dialog leaves it as it was.
    dlg.name = name;
    if (dlg.ShowModal() != wxID_OK) return false;
    name = dlg.name;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- LibraryCreate

LibraryCreate::LibraryCreate(wxWindow* parent, wxWindowID id, const wxString& title) : m_lib(new LibData) {
    StartDialog(this, parent, id, title, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The controls come first: SetType writes to the type label and FillLibrary to the list.
    CreateControls();
    SetType(DeviceTypeTable::FirstEnabledType());
    FillLibrary(-1);
}

void LibraryCreate::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    auto* presets = Group(this, "Presets");
    wxWindow* pb = presets->GetStaticBox();
    presets->Add(new wxStaticText(pb, wxID_STATIC, "Open the folder where the presets are stored. "), 0, wxALL, kBorder);
    m_folderText = new wxStaticText(pb, wxID_STATIC, wxString());
    presets->Add(m_folderText, 0, wxEXPAND | wxALL, kBorder);
    AddButton(pb, presets, ID_BROWSE_DIR, "Browse Dir");
    presets->Add(new wxStaticText(pb, wxID_STATIC, "Select a file from the preset list and add to the library list."),
                 0, wxALL, kBorder);
    m_files = PresetFileList(pb, ID_FILE_LIST, FromDIP(wxSize(420, 300)), wxLC_SINGLE_SEL);
    zwxaccess::DescribeRows(m_files, presets->GetStaticBox()->GetLabel());
    presets->Add(m_files, 1, wxEXPAND | wxALL, kBorder);
    AddButton(pb, presets, ID_ADD, "Add >>");
    row->Add(presets, 1, wxEXPAND | wxALL, kBorder);

    auto* library = Group(this, "Library");
    wxWindow* lb = library->GetStaticBox();
    library->Add(new wxStaticText(lb, wxID_STATIC,
                                  "Open and manage a Preset Library List or create a new one.\n"
                                  "Factory presets MUST be contiguous starting from location nr.1.\n"
                                  "A .zlb library file and a folder containing all the presets will be created. "),
                 0, wxALL, kBorder);
    m_libName = new wxStaticText(lb, wxID_STATIC, wxString());
    // Hidden while the library has no file; opening or making one shows it.
    m_libName->Hide();
    library->Add(m_libName, 0, wxEXPAND | wxALL, kBorder);
    m_typeText = new wxStaticText(lb, wxID_STATIC, "Library Type: ");
    library->Add(m_typeText, 0, wxEXPAND | wxALL, kBorder);
    auto* libButtons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(lb, libButtons, ID_NEW_LIBRARY, "New Library");
    AddButton(lb, libButtons, wxID_OPEN, "&Open Library");
    library->Add(libButtons, 0, wxALL, 0);
    m_list = new wxListCtrl(lb, ID_LIBRARY_LIST, wxDefaultPosition, FromDIP(wxSize(420, 240)),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->InsertColumn(0, "Nr. ", wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(2, "Protection", wxLIST_FORMAT_LEFT, 100);
    zwxaccess::DescribeRows(m_list, lb->GetLabel());
    library->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
    // Three columns with gaps of 2 px, so the six buttons form two rows in the order they are
    // added.
    auto* edits = new wxGridSizer(3, 2, 2);
    AddButton(lb, edits, ID_MOVE_UP, "Move Up");
    AddButton(lb, edits, ID_MOVE_DOWN, "Move Down");
    AddButton(lb, edits, ID_REMOVE, "<< Remove");
    AddButton(lb, edits, ID_EDIT_NAME, "Edit Name");
    AddButton(lb, edits, ID_EDIT_PROTECTION, "Edit Protection");
    AddButton(lb, edits, ID_MAKE, "Make Library");
    library->Add(edits, 0, wxALL, kBorder);
    m_result = new wxStaticText(lb, wxID_STATIC, wxString());
    library->Add(m_result, 0, wxEXPAND | wxALL, kBorder);
    row->Add(library, 1, wxEXPAND | wxALL, kBorder);

    top->Add(row, 1, wxEXPAND);
    // No handler is bound for this button: with the id wxID_CANCEL wx itself closes the dialog, on
    // a click as well as on Escape.
    top->Add(new wxButton(this, wxID_CANCEL, "&Close"), 0, wxALIGN_RIGHT | wxALL, kBorder);
    FinishDialog(this, top);

    Bind(wxEVT_BUTTON, &LibraryCreate::OnBrowseDir, this, ID_BROWSE_DIR);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnAdd, this, ID_ADD);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnRemove, this, ID_REMOVE);
    // Both directions share one handler, which tells them apart by the event's id.
    Bind(wxEVT_BUTTON, &LibraryCreate::OnMove, this, ID_MOVE_UP);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnMove, this, ID_MOVE_DOWN);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnEditName, this, ID_EDIT_NAME);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnEditProtection, this, ID_EDIT_PROTECTION);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnNewLibrary, this, ID_NEW_LIBRARY);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnOpenLibrary, this, wxID_OPEN);
    Bind(wxEVT_BUTTON, &LibraryCreate::OnMake, this, ID_MAKE);
}

void LibraryCreate::SetType(int type) {
    m_type = type;
    // The limits belong to the type, so they change with it here. OnAdd and OnMake use them, and
    // setting m_type alone would leave them checking against the old type.
    m_limits = LimitsOf(type);
    m_typeText->SetLabel("Library Type: " + DeviceTypeTable::GetName(type));
}

int LibraryCreate::Selected(wxListCtrl* list) const { return SelectedRow(list); }

void LibraryCreate::FillFiles() {
    // m_rows and the list are filled together and in the same order, because OnAdd takes the
    // selected row as an index into m_rows.
    m_rows = PresetFileRows(m_presetFolder, ProtectionList::BuilderFiles);
    FillPresetFileList(m_files, m_rows);
    Select(m_files, 0);
    m_folderText->SetLabel(m_presetFolder);
}

void LibraryCreate::FillLibrary(int select) {
    // The list is rebuilt from m_lib after each change, which drops the selection; `select` is the
    // row to choose again, or -1 for none.
    FillLibraryList(m_list, *m_lib);
    Select(m_list, select);
}

void LibraryCreate::OnBrowseDir(wxCommandEvent&) {
    // Starts in the folder used last in this dialog, or in the documents folder the first time. An
    // empty answer means cancelled and leaves folder and list alone.
    const wxString folder =
        PanelEnv().AskFolder("Open a presets directory", m_presetFolder.empty() ? DocumentsFolder() : m_presetFolder);
    if (folder.empty()) return;
    m_presetFolder = folder;
    FillFiles();
    // The folder's text has a new length, so the controls are arranged again.
    Layout();
}

void LibraryCreate::OnAdd(wxCommandEvent&) {
    const int row = Selected(m_files);
    // Stops without a message when no file is chosen or the library already holds the most entries
    // its type allows. With a limit of 40, the 40th preset is still added and the 41st is not.
    if (row < 0 || row >= int(m_rows.size()) || m_lib->count >= m_limits.most) return;
    const wxString path = m_rows[size_t(row)].path;
    int32_t type = -1, kind = 0;
    wxString name;
    // Type, name and protection are read from the file again and not taken from the list, so the
    // entry matches the file as it is now. An unreadable file adds nothing.
    if (!ReadDataFileInfo(path, type, name, kind)) return;
    // A library holds presets of one device type, so a preset of another type is turned away
    // before it reaches m_lib.
    if (type != m_type) {
        Services().Message("Wrong Device Type!", "Device preset control", IServices::IconError);
        return;
    }
    // The new entry is the last one, so its row is count - 1. That also scrolls the list to it.
    if (m_lib->AddEntry(kind, path, name)) FillLibrary(m_lib->count - 1);
}

void LibraryCreate::OnRemove(wxCommandEvent&) {
    const int row = Selected(m_list);
    if (row < 0 || !m_lib->RemoveEntry(row)) return;
    // The entry that moved up into the gap becomes selected. Removing the last of 5 (row 4) leaves
    // 4, and min(4, 3) selects row 3. Removing the only entry gives -1, so nothing is selected.
    FillLibrary(std::min(row, m_lib->count - 1));
}

void LibraryCreate::OnMove(wxCommandEvent& event) {
    const int row = Selected(m_list);
    const bool down = event.GetId() == ID_MOVE_DOWN;
    if (row < 0 || !m_lib->MoveEntry(row, down)) return;
    // The selection follows the moved entry, so repeated clicks carry it on: from row 2, Move Down
    // selects row 3. If MoveEntry refuses, the list stays as it is.
    FillLibrary(down ? row + 1 : row - 1);
}

void LibraryCreate::OnEditName(wxCommandEvent&) {
    const int row = Selected(m_list);
    if (row < 0 || row >= m_lib->count) return;
    // A copy is edited, so the entry changes only after OK. The preset file itself is not touched
    // here.
    wxString name = m_lib->entries[row].name;
    if (!AskName(this, name)) return;
    m_lib->entries[row].name = name;
    FillLibrary(row);
}

void LibraryCreate::OnEditProtection(wxCommandEvent&) {
    const int row = Selected(m_list);
    if (row < 0 || row >= m_lib->count) return;
    PresetChangeOEMProtection dlg(this, PresetChangeOEMProtection::kWindowId, "Change Preset Protection Level",
                                  wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The stored protection and the dialog's choice are different numberings: FactoryChoiceOf
    // converts on the way in, FactoryTypeOf on the way out.
    dlg.choice = zaccess::FactoryChoiceOf(m_lib->entries[row].protection);
    if (dlg.ShowModal() != wxID_OK) return;
    m_lib->entries[row].protection = zaccess::FactoryTypeOf(dlg.choice);
    FillLibrary(row);
}

void LibraryCreate::OnNewLibrary(wxCommandEvent&) {
    DeviceTypeSet2 dlg(this, ID_LIBRARY_TYPE, "Library Type");
    // Both the dialog's value and its selector are set to the current type, so pressing OK at once
    // keeps it.
    dlg.m_type = m_type;
    dlg.GetModelSelector()->SetStringSelection(DeviceTypeTable::GetName(m_type));
    if (dlg.ShowModal() != wxID_OK) return;
    // From here the current list is dropped. Everything that could cancel lies above, so a
    // cancelled dialog keeps the old library.
    m_libraryFile.clear();
    m_lib->Clear();
    SetType(dlg.m_type);
    m_libName->SetLabel(wxString());
    m_libName->Hide();
    FillLibrary(-1);
    Layout();
}

void LibraryCreate::OnOpenLibrary(wxCommandEvent&) {
    const wxString path = PanelEnv().AskOpenFile("Load Library file dialog", kLibraryWildcard, DocumentsFolder());
    if (path.empty()) return;
    // The busy state covers just the reading and ends before any message is shown, on success and
    // on failure alike.
    Services().BeginBusy();
    const bool ok = ReadLibraryFile(path, *m_lib);
    Services().EndBusy();
    if (!ok) {
        Services().Message("Cannot open this library!", "Preset library", IServices::IconError);
        return;
    }
    m_libraryFile = path;
    // The type comes from the library that was read and replaces the one chosen before. Presets
    // added later are checked against it.
    SetType(m_lib->deviceType);
    m_libName->SetLabel(wxFileName(path).GetFullName());
    m_libName->Show();
    FillLibrary(-1);
    Layout();
}

void LibraryCreate::OnMake(wxCommandEvent&) {
    if (m_lib->count <= 0) return;
    const wxString path = zfile::SavePathFor(
        PanelEnv().AskSaveFile("Save Library file dialog", kLibraryWildcard, DocumentsFolder()), kLibraryWildcard,
        "Save Library file dialog");
    // Empty when no file was chosen or SavePathFor gave no path; nothing is written then.
    if (path.empty()) return;
    // The library is made into a separate object and copied over m_lib only on success, so a
    // failed attempt leaves the list as edited and it can be tried again.
    auto made = std::make_unique<LibData>();
    // Milliseconds since the start of 1970, as a plain 64-bit integer: the first GetValue gives
    // wxLongLong, the second the number in it.
    const int64_t now = wxDateTime::Now().GetValue().GetValue();
    if (!MakeLibrary(*m_lib, m_type, m_limits, path, now, *made)) {
        m_result->SetLabel("Errors on library creation process!");
        return;
    }
    *m_lib = *made;
    m_libraryFile = path;
    m_libName->SetLabel(wxFileName(path).GetFullName());
    m_libName->Show();
    // The selected row is read before FillLibrary empties the list, so the same row is selected
    // again afterwards.
    FillLibrary(Selected(m_list));
    m_result->SetLabel("Library completed!");
    Layout();
}

// ---------------------------------------------------------------- LibraryDownload

LibraryDownload::LibraryDownload(wxWindow* parent, CDeviceNode& node, wxWindowID id, const wxString& title)
    : m_node(&node), m_alive(node.AliveToken()), m_lib(new LibData) {
    // The node is kept by pointer together with its alive token, since the node may go while this
    // dialog is open. OnDownload looks at the token before it uses the node.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, title, wxDefaultPosition, wxSize(300, 500), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    CreateControls();
}

void LibraryDownload::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The unit the upload writes to, as the tree names it: whatever is picked elsewhere meanwhile.
    const wxString unitName = m_node->GetDeviceName();
    m_unit = new wxStaticText(this, wxID_STATIC,
                              wxString::Format("Upload to: ID%d  ", m_node->GetId()) +
                                  (unitName.empty() ? wxString() : unitName + "  ") + "(" + m_node->GetTypeName() + ")");
    m_unit->SetFont(m_unit->GetFont().Bold());
    top->Add(m_unit, 0, wxALL, kBorder);
    auto* select = Group(this, "Select Library");
    wxWindow* sb = select->GetStaticBox();
    // A long path gives way at its start: the file's name stays in view, the whole path is its tip.
    m_path = new wxStaticText(sb, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    // The label starts empty and may not resize itself, so without a minimum it would add no width
    // to the dialog.
    m_path->SetMinSize(wxSize(FromDIP(280), -1));
    select->Add(m_path, 0, wxEXPAND | wxALL, kBorder);
    m_browse = AddButton(sb, select, ID_BROWSE, "Browse Lib");
    top->Add(select, 0, wxEXPAND | wxALL, kBorder);

    auto* info = Group(this, "Library Info");
    wxWindow* ib = info->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    // Adds one caption and one empty text to the two-column grid and returns the text, which
    // ShowLibrary fills later.
    auto line = [&](const char* label) {
        grid->Add(new wxStaticText(ib, wxID_STATIC, label));
        auto* t = new wxStaticText(ib, wxID_STATIC, wxString());
        grid->Add(t, 1, wxEXPAND);
        return t;
    };
    m_name = line("Library Name:");
    m_type = line("Device Type:");
    m_date = line("Date:");
    grid->AddGrowableCol(1);
    info->Add(grid, 0, wxEXPAND | wxALL, kBorder);
    auto* listCaption = new wxStaticText(ib, wxID_STATIC, "Preset List");
    info->Add(listCaption, 0, wxLEFT | wxTOP, kBorder);
    m_list = new wxListCtrl(ib, ID_LIST, wxDefaultPosition, FromDIP(wxSize(280, 220)), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->InsertColumn(0, "Nr. ", wxLIST_FORMAT_LEFT);
    m_list->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT);
    m_list->InsertColumn(2, "Protection", wxLIST_FORMAT_LEFT);
    // What became of each preset in the last upload.
    m_list->InsertColumn(3, "Result", wxLIST_FORMAT_LEFT);
    zwxaccess::DescribeRows(m_list, listCaption->GetLabel());
    // Filling the still empty list gives the first three columns their header widths.
    // FitResultColumn adds up all column widths and therefore has to come after.
    FillLibraryList(m_list, *m_lib);
    FitResultColumn();
    info->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
    m_status = new wxStaticText(ib, wxID_STATIC, wxString());
    info->Add(m_status, 0, wxEXPAND | wxALL, kBorder);
    m_gauge = new wxGauge(ib, ID_GAUGE, 1, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    info->Add(m_gauge, 0, wxEXPAND | wxALL, kBorder);
    top->Add(info, 1, wxEXPAND | wxALL, kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_download = AddButton(this, buttons, ID_DOWNLOAD, "Download");
    buttons->AddStretchSpacer();
    m_close = AddButton(this, buttons, wxID_CLOSE, "&Close");
    top->Add(buttons, 0, wxEXPAND | wxALL, kBorder);
    FinishDialog(this, top);
    // Stays disabled until OnBrowse has read a library successfully.
    m_download->Disable();

    Bind(wxEVT_BUTTON, &LibraryDownload::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_BUTTON, &LibraryDownload::OnDownload, this, ID_DOWNLOAD);
    Bind(wxEVT_BUTTON, &LibraryDownload::OnCloseButton, this, wxID_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, &LibraryDownload::OnClose, this);
    // Escape presses Close (while it can be pressed).
    SetEscapeId(wxID_CLOSE);
    // The owner is set first because this gives the timer its id, which the Bind below needs.
    m_stepTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &LibraryDownload::OnStepTimer, this, m_stepTimer.GetId());
}

void LibraryDownload::FitResultColumn() {
    // As wide as its longest text from the start, so an upload's results never cut nor shift it.
    int widest = m_list->GetTextExtent("Result").x;
    for (auto r : {libcore::EntryResult::Written, libcore::EntryResult::Failed, libcore::EntryResult::NotSent})
        widest = std::max(widest, m_list->GetTextExtent(libcore::EntryResultText(r)).x);
    // At normal resolution a longest text of 70 px makes the column 86 px wide. If all columns
    // then add up to 280, the list asks for at least 304, leaving room for its border and a scroll
    // bar. A larger minimum it already has is kept.
    m_list->SetColumnWidth(3, widest + FromDIP(16));
    int total = 0;
    for (int c = 0; c < m_list->GetColumnCount(); ++c) total += m_list->GetColumnWidth(c);
    const wxSize least = m_list->GetMinSize();
    m_list->SetMinSize(wxSize(std::max(least.x, total + FromDIP(24)), least.y));
}

void LibraryDownload::ShowLibrary() {
    m_path->SetLabel(m_libraryFile);
    m_path->SetToolTip(m_libraryFile);
    m_name->SetLabel(wxFileName(m_libraryFile).GetName());
    m_type->SetLabel(DeviceTypeTable::GetName(m_lib->deviceType));
    m_date->SetLabel(LibraryTimeText(m_lib->time));
    // Sizes the first three columns to the new contents, so the total has to be worked out again
    // by FitResultColumn.
    FillLibraryList(m_list, *m_lib);
    FitResultColumn();
    // Clears what an earlier upload reported; it belongs to the library shown before.
    m_status->SetLabel(wxString());
    Layout();
}

void LibraryDownload::OnBrowse(wxCommandEvent&) {
    const wxString path = PanelEnv().AskOpenFile("Load Library file dialog", kLibraryWildcard, wxString());
    if (path.empty()) return;
    // Stored before the file is read, as both outcomes show the path: ShowLibrary with the
    // details, ShowNoLibrary without them.
    m_libraryFile = path;
    m_accepted = ReadLibraryFile(path, *m_lib);
    if (m_accepted) {
        ShowLibrary();
    } else {
        ShowNoLibrary();
        Services().Message("Cannot open this library!", "Preset library", IServices::IconError);
    }
    // A file that cannot be read also disables a button that an earlier library had enabled.
    m_download->Enable(m_accepted);
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

void LibraryDownload::ShowNoLibrary() {
    // A failed read may have left something in m_lib. Emptying it keeps list and data in
    // agreement.
    m_lib->Clear();
    m_path->SetLabel(m_libraryFile);
    for (wxStaticText* t : {m_name, m_type, m_date, m_status}) t->SetLabel(wxString());
    FillLibraryList(m_list, *m_lib);
    m_gauge->SetValue(0);
    Layout();
}

void LibraryDownload::OnDownload(wxCommandEvent&) {
    // Three conditions for a start: no upload is running, a library was read, and the device still
    // exists.
    if (m_uploader.State() != UploadState::Idle || !m_accepted || !*m_alive) return;
    // The uploader works with m_lib while the event loop runs on, so Browse must not replace the
    // library and Close must not take the dialog away. Ended enables the three buttons again.
    for (wxButton* b : {m_download, m_close, m_browse}) b->Disable();
    // Results of the previous run are wiped, so a text in this column always belongs to the
    // current one.
    for (long row = 0; row < m_list->GetItemCount(); ++row) m_list->SetItem(row, 3, wxString());
    // Returns at once: the presets go out one after the other while the program runs on.
    m_uploader.Start(*m_node, *m_lib, m_libraryFile, *this);
}

void LibraryDownload::After(int ms, std::function<void()> step) {
    // There is room for one waiting step: a second call before the timer fires replaces the first.
    // The delay is at least 1 ms, so a request for 0 still goes through the event loop and does
    // not run at once.
    m_step = std::move(step);
    m_stepTimer.StartOnce(std::max(1, ms));
}

void LibraryDownload::OnStepTimer(wxTimerEvent&) {
    // The step is taken out of m_step before it runs, because it may call After and store the next
    // one there. Clearing m_step after the call would erase that next step and the upload would
    // stop.
    std::function<void()> step = std::move(m_step);
    // A moved-from function object may still hold something, so it is emptied explicitly.
    m_step = nullptr;
    if (step) step();
}

void LibraryDownload::Ended(bool) {
    // The outcome is not looked at: after a failure or an abort the buttons have to work again
    // just as after a success.
    for (wxButton* b : {m_download, m_close, m_browse}) b->Enable();
}

void LibraryDownload::OnCloseButton(wxCommandEvent&) {
    // Goes through Close(), so the button and the window's close box end in the same handler,
    // OnClose.
    if (m_uploader.State() == UploadState::Idle) Close();
}

void LibraryDownload::OnClose(wxCloseEvent& event) {
    // During an upload the window refuses to close and asks the uploader to stop, since its steps
    // still report to this dialog. The user closes again once it has ended. A close that cannot be
    // vetoed goes straight on to the end of the handler.
    if (m_uploader.State() != UploadState::Idle && event.CanVeto()) {
        event.Veto();
        // In other busy states the abort is requested as well, but without this text, which speaks
        // of a preset being sent.
        if (m_uploader.State() == UploadState::Uploading)
            Status("The upload ends after the current preset.");
        m_uploader.RequestAbort();
        return;
    }
    // Shown modally, its caller destroys it once the run has ended; else it goes now.
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Destroy();
}

void LibraryDownload::Status(const wxString& text) {
    m_status->SetLabel(text);
    // Draws the text at once and does not wait for the next paint event, so it is visible even if
    // work follows directly.
    m_status->Update();
}

void LibraryDownload::Gauge(int range, int value) {
    // The range is kept at 1 or more and the value no higher than the range: (0, 0) becomes range
    // 1 and value 0, and (5, 7) shows a full gauge of 5.
    m_gauge->SetRange(std::max(1, range));
    m_gauge->SetValue(std::min(value, std::max(1, range)));
}

void LibraryDownload::Entry(int position, libcore::EntryResult result) {
    // Rows are the entries that have a location, in order.
    long row = 0;
    // Turns a position in the library into a row by counting the located entries before it. With
    // the indexes 0, -1 and 2, position 2 has one such entry before it and lands in row 1.
    for (int i = 0; i < position && i < LibData::kEntries; ++i)
        if (m_lib->entries[i].index >= 0) ++row;
    // An entry outside the array, without a location, or beyond the list's rows has no place to
    // show its result and is passed over.
    if (position < 0 || position >= LibData::kEntries || m_lib->entries[position].index < 0 || row >= m_list->GetItemCount())
        return;
    m_list->SetItem(row, 3, libcore::EntryResultText(result));
}

void LibraryDownload::Summary(const wxString& text) {
    // Added below the last status and not in its place, so the closing message stays readable. The
    // text is wrapped to the list's width, and the layout then makes room for the extra lines.
    m_status->SetLabel(m_status->GetLabel() + "\n" + text);
    m_status->Wrap(m_list->GetSize().x);
    Layout();
}

// ---------------------------------------------------------------- AdvancedPresetTool

AdvancedPresetTool::AdvancedPresetTool(wxWindow* parent, wxWindowID id, const wxString& title, long style) {
    // The window is created first, as the controls need it as their parent.
    StartDialog(this, parent, id, title, style);
    CreateControls();
}

void AdvancedPresetTool::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* note = Group(this, "Note:");
    note->Add(new wxStaticText(note->GetStaticBox(), wxID_STATIC,
                               "Advanced tool to setup \"Name\" and \"Protection\" informations on preset files.\n"
                               "You can work only on preset files *.zcf prevoiusly saved."),
              0, wxALL, kBorder);
    top->Add(note, 0, wxEXPAND | wxALL, kBorder);

    auto* folder = Group(this, "Preset Folder");
    auto* folderCaption =
        new wxStaticText(folder->GetStaticBox(), wxID_STATIC, "Select the folder where the preset files are stored:");
    folder->Add(folderCaption, 0, wxALL, kBorder);
    // Accepts existing folders only and has a text field, so a path can be typed as well as
    // chosen.
    m_picker = new wxDirPickerCtrl(folder->GetStaticBox(), ID_FOLDER, wxString(),
                                   "Select the folder where the preset files *.cfg are stored.", wxDefaultPosition,
                                   wxDefaultSize, wxDIRP_DIR_MUST_EXIST | wxDIRP_USE_TEXTCTRL);
    zwxaccess::Name(m_picker, folderCaption->GetLabel());
    // Its chooser opens in the documents folder until a folder is chosen, as the library tools do.
    m_picker->SetInitialDirectory(DocumentsFolder());
    folder->Add(m_picker, 0, wxEXPAND | wxALL, kBorder);
    top->Add(folder, 0, wxEXPAND | wxALL, kBorder);

    auto* manager = Group(this, "Preset Tool Manager");
    m_list = PresetFileList(manager->GetStaticBox(), ID_LIST, wxSize(FromDIP(450), FromDIP(220)), wxLC_SINGLE_SEL);
    zwxaccess::DescribeRows(m_list, manager->GetStaticBox()->GetLabel());
    manager->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(manager->GetStaticBox(), buttons, ID_CHANGE_NAME, "Change Name");
    AddButton(manager->GetStaticBox(), buttons, ID_CHANGE_PROTECTION, "Change Protection");
    manager->Add(buttons, 0, wxALL, kBorder);
    top->Add(manager, 1, wxEXPAND | wxALL, kBorder);
    FinishDialog(this, top);

    // A folder picked in the control takes the same way as one set by code: both go through
    // ChooseFolder.
    Bind(wxEVT_DIRPICKER_CHANGED, [this](wxFileDirPickerEvent&) { ChooseFolder(m_picker->GetPath()); }, ID_FOLDER);
    Bind(wxEVT_LIST_COL_CLICK, &AdvancedPresetTool::OnColumn, this, ID_LIST);
    Bind(wxEVT_BUTTON, &AdvancedPresetTool::OnChangeName, this, ID_CHANGE_NAME);
    Bind(wxEVT_BUTTON, &AdvancedPresetTool::OnChangeProtection, this, ID_CHANGE_PROTECTION);
    // It has no Close or Cancel for wx to press: Escape closes it as its close box does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Only a plain Escape closes. Other keys, and Escape with a modifier, are skipped on;
        // without that the dialog's controls would not get them.
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) Close();
        else e.Skip();
    });
}

void AdvancedPresetTool::ChooseFolder(const wxString& folder) {
    m_folder = folder;
    // The picker is set only when it shows something else, which is not the case when the call
    // comes from the picker itself.
    if (m_picker->GetPath() != folder) m_picker->SetPath(folder);
    Refill(0);
}

void AdvancedPresetTool::Refill(int select) {
    // Reads the folder again, so changes just written to a file show up. Sorting comes before
    // filling: m_rows must have the order of the list, as rows are looked up by number.
    m_rows = PresetFileRows(m_folder, ProtectionList::PresetTool);
    // A negative column means that no header was clicked yet, and the files stay in the order in
    // which they were read.
    if (m_sort.column >= 0) SortRows(m_rows, m_sort);
    FillPresetFileList(m_list, m_rows);
    Select(m_list, select);
}

int AdvancedPresetTool::Selected() const {
    const int row = SelectedRow(m_list);
    // Rows beyond m_rows count as no selection. A missing selection is -1 already and passes
    // through unchanged.
    return row < int(m_rows.size()) ? row : -1;
}

void AdvancedPresetTool::OnColumn(wxListEvent& event) {
    // The click updates the sort state, which Refill uses again later, so the chosen order
    // outlasts a rename. The rows are sorted in memory here and the folder is not read again.
    m_sort.Click(event.GetColumn());
    SortRows(m_rows, m_sort);
    FillPresetFileList(m_list, m_rows);
}

bool AdvancedPresetTool::SelectedFile(SelectedPreset& p) const {
    // Collects what a change needs: row, path and the name and protection kind as the file holds
    // them now. False when nothing is selected or the file cannot be read, and the two handlers
    // then stop.
    p.row = Selected();
    if (p.row < 0) return false;
    p.path = m_rows[size_t(p.row)].path;
    int32_t type = -1;
    return ReadDataFileInfo(p.path, type, p.name, p.kind);
}

void AdvancedPresetTool::OnChangeName(wxCommandEvent&) {
    SelectedPreset p;
    if (!SelectedFile(p) || !AskName(this, p.name)) return;
    // Name and kind are written together, so the unchanged kind read by SelectedFile is passed
    // back with the new name.
    RewriteDataFileInfo(p.path, p.name, p.kind);
    // A new name can move the file to another row of a sorted list: the file stays chosen.
    Refill(-1);
    // The file is found again by its path, which the rename does not change, since the name is
    // stored inside the file. If it is no longer listed, RowOfPath gives -1 and nothing is
    // selected.
    Select(m_list, RowOfPath(m_rows, p.path));
}

void AdvancedPresetTool::OnChangeProtection(wxCommandEvent&) {
    SelectedPreset p;
    if (!SelectedFile(p)) return;
    PresetChangeProtection dlg(this);
    // The kind from the file is turned into the dialog's choice and, after OK, back into a kind.
    // The name goes back unchanged.
    dlg.choice = zaccess::ProtectionChoiceOf(p.kind);
    if (dlg.ShowModal() != wxID_OK) return;
    RewriteDataFileInfo(p.path, p.name, zaccess::PresetTypeOf(dlg.choice));
    // A list sorted by protection can change its order as well, so the row is again looked up by
    // path and not reused.
    Refill(-1);
    Select(m_list, RowOfPath(m_rows, p.path));
}

// ---------------------------------------------------------------- registration

wxDialog* NewLibraryDownload(wxWindow* parent, CDeviceNode* node) {
    // A device without data (types 43 and 56) has no presets to take a library.
    return node && node->GetData() ? new LibraryDownload(parent, *node) : nullptr;
}

// Has to run before the tool commands can open these dialogs. The first two builders ignore the
// node they are given; the upload is the one that needs a device.
void RegisterLibraryDialogs() {
    RegisterToolDialogBuilder(ToolDialog::PresetTool, [](MainFrame& f, CDeviceNode*) -> wxDialog* {
        return new AdvancedPresetTool(&f, AdvancedPresetTool::kWindowId, "Advanced Preset Tool",
                                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP);
    });
    RegisterToolDialogBuilder(ToolDialog::CreateLibrary,
                              [](MainFrame& f, CDeviceNode*) -> wxDialog* { return new LibraryCreate(&f); });
    // May give null, without a node or for a node without data, so whoever calls this builder has
    // to expect that no dialog comes back.
    RegisterToolDialogBuilder(ToolDialog::UploadLibrary,
                              [](MainFrame& f, CDeviceNode* node) { return NewLibraryDownload(&f, node); });
}
