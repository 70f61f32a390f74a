// SPDX-License-Identifier: MIT
#include "app/device_dialogs.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "app/device_window.h"
#include "app/main_frame.h"
#include "model/node/devicetypes.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "widgets/access.h"

// Builds three dialogs in code and ties their controls to the main frame's device list. Each
// Create makes the window, then its controls, and last fits and centres it; a default-constructed
// dialog has no controls until Create has run. In the device table, FillList makes rows from the
// nodes and ShowRows puts them into the list control; the Open and Close buttons go from selected
// rows to ids and from ids to nodes, then refill the table. Sorting reorders the rows already held
// without reading the devices again.
wxIMPLEMENT_DYNAMIC_CLASS(DeviceTypeSet, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(DeviceTypeSet2, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(DeviceNodeChoose, wxDialog);

namespace {

// The captions of both selectors in DeviceTypeSet carry this id, so the id alone does not tell
// them apart.
constexpr int kLabelId = 5105;

// The selector holds names only: the handlers turn the chosen text back into a type code with
// FindTypeByName, so a name unknown there could be chosen without effect.
wxArrayString ModelChoices() {
    wxArrayString names;
    for (const wxString& n : zcmd::AddableModelNames()) names.Add(n);
    return names;
}

// The selector of the models under its caption, its first entry chosen.
wxComboBox* ModelSelector(wxWindow* parent, int id, wxSizer* column) {
    const wxString caption = "Device Type Selection";
    column->Add(new wxStaticText(parent, kLabelId, caption), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    const wxArrayString names = ModelChoices();
    auto* box = new wxComboBox(parent, id, names.IsEmpty() ? wxString() : names[0], wxDefaultPosition, wxDefaultSize,
                               names, wxCB_READONLY);
    // Selecting from code sends no wxEVT_COMBOBOX, so showing the first model does not count as
    // the user's choice.
    if (!names.IsEmpty()) box->SetSelection(0);
    zwxaccess::Name(box, caption);
    column->Add(box, 0, wxEXPAND | wxALL, 5);
    return box;
}

// How every dialog here starts and ends its build.
bool StartBuild(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style) {
    // Command events the dialog leaves unhandled stop here instead of climbing to the parent
    // window.
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return dialog->wxDialog::Create(parent, id, title, pos, size, style, "dialog");
}

void FinishBuild(wxDialog* dialog) {
    // SetSizeHints fits the dialog to its contents and makes that its smallest size, so the size
    // passed to Create does not last. Centring comes after it, because it needs the final size.
    if (dialog->GetSizer()) dialog->GetSizer()->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}

bool FrameShown(const CDeviceNode& node) { return HasOpenDeviceFrame(node); }

}  // namespace

// ---------------------------------------------------------------- DeviceTypeSet

DeviceTypeSet::DeviceTypeSet(MainFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style) {
    // The result is dropped: if the window cannot be made, m_device and m_model stay null.
    Create(parent, id, title, pos, size, style);
}

bool DeviceTypeSet::Create(MainFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style) {
    m_frame = parent;
    if (!StartBuild(this, parent, id, title, pos, size, style)) return false;
    CreateControls();
    FinishBuild(this);
    return true;
}

void DeviceTypeSet::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* deviceLabel = new wxStaticText(this, kLabelId, "Device");
    column->Add(deviceLabel, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    const wxString virtualDevice = "VIRTUAL DEV.";
    m_device = new wxComboBox(this, kDeviceSelectorId, virtualDevice, wxDefaultPosition, wxDefaultSize, 1,
                              &virtualDevice, wxCB_READONLY);
    zwxaccess::Name(m_device, deviceLabel->GetLabel());
    m_device->SetSelection(0);
    column->Add(m_device, 0, wxEXPAND | wxALL, 5);
    // Only virtual devices can be added here.
    deviceLabel->Hide();
    // Hidden but not removed: OnAdd still reads its selection, which stays at entry 0, the virtual
    // device.
    m_device->Hide();
    m_model = ModelSelector(this, kModelSelectorId, column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(this, wxID_OK, "Add");
    add->SetDefault();
    row->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(20, 5);
    row->Add(new wxButton(this, wxID_CANCEL, "Done"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    // "Add" keeps the dialog open: its handler does not pass the click on.
    Bind(wxEVT_BUTTON, &DeviceTypeSet::OnAdd, this, wxID_OK);
}

void DeviceTypeSet::OnAdd(wxCommandEvent&) {
    const bool isVirtual = m_device->GetSelection() == 0;
    if (!isVirtual || !m_frame) return;
    // Asked at every click, since the dialog stays open and the list may fill up between two
    // additions.
    if (!m_frame->Devices().CanAdd()) {
        Services().Message("Too many Devices!", "Create Device Node Interface", IServices::IconError);
        return;
    }
    // A negative result means the name has no type, and nothing is added; 0 counts as a type.
    const int type = DeviceTypeTable::FindTypeByName(m_model->GetValue());
    if (type >= 0) m_frame->AddVirtualDevice(type);
}

// ---------------------------------------------------------------- DeviceTypeSet2

DeviceTypeSet2::DeviceTypeSet2(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style);
}

bool DeviceTypeSet2::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style) {
    if (!StartBuild(this, parent, id, title, pos, size, style)) return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_model = ModelSelector(this, kModelSelectorId, column);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "&OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
    // Realize puts the added buttons in the platform's order, so it has to follow the last
    // AddButton.
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    // m_type follows this event alone. Confirming without touching the selector leaves the
    // caller's value in place, even where the selector shows another model.
    m_model->Bind(wxEVT_COMBOBOX, &DeviceTypeSet2::OnTypeSelected, this);
    FinishBuild(this);
    return true;
}

void DeviceTypeSet2::OnTypeSelected(wxCommandEvent&) {
    const int type = DeviceTypeTable::FindTypeByName(m_model->GetValue());
    if (type >= 0) m_type = type;
}

// ---------------------------------------------------------------- DeviceNodeChoose

DeviceNodeChoose::DeviceNodeChoose(MainFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style);
}

bool DeviceNodeChoose::Create(MainFrame* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style) {
    m_frame = parent;
    if (!StartBuild(this, parent, id, title, pos, size, style)) return false;
    CreateControls();
    // Needs the list control from CreateControls, and comes before FinishBuild because ShowRows
    // may raise the list's smallest width, which the fit then takes into account.
    FillList();
    FinishBuild(this);
    return true;
}

void DeviceNodeChoose::CreateControls() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* devices = new wxStaticBoxSizer(wxVERTICAL, this, "Device List");
    m_list = new wxListCtrl(devices->GetStaticBox(), kListId, wxDefaultPosition, FromDIP(wxSize(320, 170)),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    m_list->SetMinSize(FromDIP(wxSize(320, 170)));
    // The columns stand in the order of NodeRow's cells: ShowRows writes cell c into column c.
    // This one keeps its 60 pixels, as the width loops there start at 1.
    m_list->AppendColumn(" ID   ", wxLIST_FORMAT_CENTRE, 60);
    m_list->AppendColumn("Type", wxLIST_FORMAT_LEFT);
    m_list->AppendColumn("State", wxLIST_FORMAT_CENTRE);
    m_list->AppendColumn("Name", wxLIST_FORMAT_CENTRE);
    m_list->AppendColumn("Group", wxLIST_FORMAT_CENTRE);
    devices->Add(m_list, 1, wxEXPAND | wxALL, 5);
    row->Add(devices, 1, wxEXPAND | wxALL, 5);

    auto* panels = new wxStaticBoxSizer(wxVERTICAL, this, "Control Panels");
    wxWindow* box = panels->GetStaticBox();
    panels->Add(5, 5);
    const struct { int id; const char* label; } buttons[] = {
        {kOpenId, "Open Panel"}, {kCloseId, "Close Panel"}, {kOpenAllId, "Open All Panels"}, {kCloseAllId, "Close All Panels"}};
    for (const auto& b : buttons) {
        auto* button = new wxButton(box, b.id, b.label);
        // 90 pixels, or more where the label needs it.
        button->SetMinSize(wxSize(std::max(FromDIP(90), button->GetBestSize().x), -1));
        panels->Add(button, 0, wxEXPAND | wxALL, 5);
    }
    panels->Add(5, 5);
    // Needs no handler here: wxDialog itself closes on wxID_CANCEL.
    panels->Add(new wxButton(box, wxID_CANCEL, "Cancel"), 0, wxEXPAND | wxALL, 5);
    row->Add(panels, 0, wxEXPAND | wxALL, 5);
    SetSizer(row);

    // The buttons are children of the static box; their clicks climb through it to the dialog,
    // where these handlers wait.
    Bind(wxEVT_BUTTON, &DeviceNodeChoose::OnOpenPanel, this, kOpenId);
    Bind(wxEVT_BUTTON, &DeviceNodeChoose::OnClosePanel, this, kCloseId);
    Bind(wxEVT_BUTTON, &DeviceNodeChoose::OnOpenAllPanels, this, kOpenAllId);
    Bind(wxEVT_BUTTON, &DeviceNodeChoose::OnCloseAllPanels, this, kCloseAllId);
    m_list->Bind(wxEVT_LIST_COL_CLICK, &DeviceNodeChoose::OnColumnClick, this);
}

void DeviceNodeChoose::FillList() {
    m_rows.clear();
    if (m_frame) m_rows = zcmd::MakeNodeRows(m_frame->Devices(), m_frame->Groups(), &FrameShown);
    ShowRows();
}

void DeviceNodeChoose::ShowRows() {
    // Hidden while it is emptied and refilled, so that the rows are not painted one by one.
    // Deleting the items also drops the selection.
    m_list->Hide();
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const zcmd::NodeRow& r = m_rows[i];
        const long item = m_list->InsertItem(long(i), r.cells[0]);
        for (int c = 1; c < zcmd::NodeRow::kColumns; ++c) m_list->SetItem(item, c, r.cells[c]);
        // The id travels with the item, so SelectedIds finds the right device whatever order the
        // rows were sorted into.
        m_list->SetItemData(item, r.id);
    }
    m_list->Show();
    m_list->SetTextColour(wxColour(0, 0, 255));
    // The id column keeps its width; the others fit their texts, never narrower than the heading.
    for (int c = 1; c < zcmd::NodeRow::kColumns; ++c) {
        m_list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
        const int heading = m_list->GetColumnWidth(c);
        // Column 2 (State) stays at its heading's width, and so do all the others when there are
        // no rows to measure. Otherwise the wider one wins: heading 60 and texts 45 give 60, texts
        // 90 give 90.
        if (c == 2 || m_rows.empty()) continue;
        m_list->SetColumnWidth(c, wxLIST_AUTOSIZE);
        if (m_list->GetColumnWidth(c) < heading) m_list->SetColumnWidth(c, heading);
    }
    // Every column shows whole: the table grows with its texts, never below its first size.
    int total = 0;
    for (int c = 0; c < zcmd::NodeRow::kColumns; ++c) total += m_list->GetColumnWidth(c);
    // Room for a vertical scroll bar and 8 pixels to spare. With columns adding up to 390 and a
    // bar of 16, the total is 414; over a smallest width of 320 it becomes the new one and the
    // dialog is fitted again. Shorter texts later do not shrink it.
    total += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) + 8;
    if (total > m_list->GetMinSize().x) {
        m_list->SetMinSize(wxSize(total, m_list->GetMinSize().y));
        if (GetSizer()) GetSizer()->SetSizeHints(this);
    }
}

std::vector<int> DeviceNodeChoose::SelectedIds() const {
    std::vector<int> ids;
    // The search starts before the first row with -1 and goes on from the last hit until -1 comes
    // back; nothing selected gives an empty vector.
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ids.push_back(int(m_list->GetItemData(item)));
    return ids;
}

void DeviceNodeChoose::OnOpenPanel(wxCommandEvent&) {
    for (int id : SelectedIds()) {
        // A device that left the list while the dialog was open is skipped.
        CDeviceNode* node = m_frame->Devices().FindNode(id);
        if (node && !HasOpenDeviceFrame(*node)) node->OpenControlFrame();
    }
    // The State cells are made when the rows are, so the table is refilled to show what has just
    // opened.
    FillList();
}

void DeviceNodeChoose::OnClosePanel(wxCommandEvent&) {
    for (int id : SelectedIds()) {
        CDeviceNode* node = m_frame->Devices().FindNode(id);
        if (!node) continue;
        // Checked per device: with three rows selected and two already closed, one window closes
        // and the message comes twice.
        if (HasOpenDeviceFrame(*node))
            node->CloseControlFrame();
        else
            Services().Message("Device Control Interface already Closed !", "Open Device Control Interface",
                               IServices::IconError);
    }
    FillList();
}

void DeviceNodeChoose::OnOpenAllPanels(wxCommandEvent&) {
    Services().BeginBusy();
    m_frame->Devices().OpenAllControlFrames();
    // Refilled before the busy state ends, so that the new states are in the table when the user
    // can go on.
    FillList();
    Services().EndBusy();
}

void DeviceNodeChoose::OnCloseAllPanels(wxCommandEvent&) {
    Services().BeginBusy();
    m_frame->Devices().CloseAllControlFrames();
    FillList();
    Services().EndBusy();
}

void DeviceNodeChoose::OnColumnClick(wxListEvent& event) {
    m_sort.Click(event.GetColumn());
    // Sorts the held rows by the column and direction that Click left in m_sort; FillList later
    // brings back list order.
    zcmd::SortRows(m_rows, m_sort.column, m_sort.ascending);
    ShowRows();
}
