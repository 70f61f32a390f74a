// SPDX-License-Identifier: MIT
#include "loudspeaker/properties_dialog.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/core/ctrlview.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "widgets/fonts.h"
#include "widgets/name_field.h"
#include "widgets/access.h"

// Builds a one-page notebook dialog that edits the name and group of a single device node and can
// make that node identify itself. The constructor creates the window, then the controls, then
// fills them and applies the access rules; this order matters because the later steps use the
// pointers that CreateControls sets. User events go through small handlers to ApplyName and
// ApplyGroup, which pass the value and the node to lscore. The node pointer is used without a null
// check and must outlive the dialog.
wxIMPLEMENT_CLASS(VornModifyDevicePropertiesDialog, wxDialog);

namespace {

const COptions& OptionsOf(const CDeviceNode* node) {
    // Stands in for a node without a host. It is static because the function returns a reference,
    // which would dangle if it referred to a local.
    static const COptions none;
    return node->GetHost() ? node->GetHost()->Options() : none;
}

const CGroupArray& GroupsOf(const CDeviceNode* node) {
    static const CGroupArray defaults;
    return node->GetHost() ? node->GetHost()->Groups() : defaults;
}

}  // namespace

VornModifyDevicePropertiesDialog::VornModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode* node, wxWindowID id,
                                                                   const wxString& title, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : m_node(node) {
    // Stops command events of these controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    // SetSizeHints has just fitted the window to its contents and made that the minimum, so the
    // requested size is put back here, raised per axis where it is too small. For example, 400 x
    // 300 with a minimum of 320 x 340 gives 400 x 340; a default size of -1 gives the minimum.
    SetSize(wxSize(std::max(size.x, GetMinSize().x), std::max(size.y, GetMinSize().y)));
    // Comes last because centring depends on the final size. It also overrides the position passed
    // in.
    Centre();
}

void VornModifyDevicePropertiesDialog::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* book = new wxNotebook(this, ID_NOTEBOOK);
    zwxaccess::Name(book, "Pages");  // its tab row, as the edit dialogs' reads
    m_page = new wxPanel(book, ID_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* pageColumn = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(8, 10);
    const wxFont font = ZwxFont(10, "Tahoma");
    auto* nameLabel = new wxStaticText(m_page, wxID_ANY, "Device Name:");
    nameLabel->SetFont(font);
    grid->Add(nameLabel, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER and OnNameEnter would
    // not run.
    m_name = new wxTextCtrl(m_page, ID_NAME, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    zwxaccess::Name(m_name, nameLabel->GetLabel());
    // Limits what the user can type; text set from code is not cut by it.
    m_name->SetMaxLength(12);
    KeepDeviceCharacters(m_name);
    grid->Add(m_name, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    m_groupLabel = new wxStaticText(m_page, wxID_ANY, "Device Group:");
    m_groupLabel->SetFont(font);
    grid->Add(m_groupLabel, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_group = new wxComboBox(m_page, ID_GROUP, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                             wxCB_READONLY);
    zwxaccess::Name(m_group, m_groupLabel->GetLabel());
    grid->Add(m_group, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    pageColumn->Add(grid, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 12);
    auto* identify = new wxButton(m_page, ID_IDENTIFY, "Identify");
    pageColumn->Add(identify, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    pageColumn->Add(5, 5);
    m_page->SetSizer(pageColumn);
    book->AddPage(m_page, "General Properties");
    column->Add(book, 1, wxEXPAND | wxALL, 5);
    column->Add(new wxButton(this, wxID_CLOSE, "&Close"), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(column);

    m_name->Bind(wxEVT_TEXT_ENTER, &VornModifyDevicePropertiesDialog::OnNameEnter, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &VornModifyDevicePropertiesDialog::OnNameFocusLost, this);
    m_group->Bind(wxEVT_COMBOBOX, &VornModifyDevicePropertiesDialog::OnGroupSelected, this);
    identify->Bind(wxEVT_BUTTON, &VornModifyDevicePropertiesDialog::OnIdentify, this);
    Bind(wxEVT_BUTTON, &VornModifyDevicePropertiesDialog::OnCloseButton, this, wxID_CLOSE);
    // Escape presses Close (it asks first when changes are unapplied); wx looks for Cancel or OK only.
    SetEscapeId(wxID_CLOSE);
    UpdateControls();
    ApplyAccess();
}

void VornModifyDevicePropertiesDialog::UpdateControls() {
    const CVornDeviceData* data = lscore::SpeakerData(*m_node);
    // Without loudspeaker data the controls keep what they show.
    if (!data) return;
    // ChangeValue sends no text event and clears the modified flag, so a refresh is not mistaken
    // for a user's edit when the field loses focus.
    m_name->ChangeValue(data->config.GetDeviceName());
    m_group->Clear();
    for (const wxString& item : lscore::FillGroupChoice(GroupsOf(m_node))) m_group->Append(item);
    const int entry = lscore::GroupSelection(data->config.Value(CVornconfig::kGroup));
    // A group beyond the list shows as no selection: with 5 items, entry 4 is selected and entry 5
    // gives wxNOT_FOUND. The cast keeps the comparison signed, so an entry of -1 also ends up as
    // no selection.
    m_group->SetSelection(entry < int(m_group->GetCount()) ? entry : wxNOT_FOUND);
}

void VornModifyDevicePropertiesDialog::ApplyAccess() {
    const lscore::PropertiesAccess a = lscore::PropertiesAccessOf(*m_node, OptionsOf(m_node));
    m_name->Show(a.name.shown);
    m_name->Enable(a.name.enabled);
    m_groupLabel->Show(a.group.shown);
    m_group->Show(a.group.shown);
    m_group->Enable(a.group.enabled);
    // Hidden controls give up their grid space only when the sizer runs again.
    m_page->Layout();
}

void VornModifyDevicePropertiesDialog::ApplyName() {
    // The field takes over whatever text lscore::ApplyName returns. This also clears the modified
    // flag, so leaving the field after Enter does not apply the same name twice.
    m_name->ChangeValue(lscore::ApplyName(*m_node, m_name->GetValue()));
}

// Passes the list index, not the label; the index is -1 when nothing is selected.
void VornModifyDevicePropertiesDialog::ApplyGroup() { lscore::ApplyGroup(*m_node, m_group->GetSelection()); }

void VornModifyDevicePropertiesDialog::OnNameEnter(wxCommandEvent&) { ApplyName(); }

void VornModifyDevicePropertiesDialog::OnNameFocusLost(wxFocusEvent& event) {
    if (m_name->IsModified()) ApplyName();
    // The text control needs the focus event for its own handling, so it must be passed on.
    event.Skip();
}

void VornModifyDevicePropertiesDialog::OnGroupSelected(wxCommandEvent&) { ApplyGroup(); }

void VornModifyDevicePropertiesDialog::OnIdentify(wxCommandEvent&) { m_node->Identify(); }

void VornModifyDevicePropertiesDialog::OnCloseButton(wxCommandEvent&) {
    // A modal loop has to be ended by EndModal. The cancel result does not mean that changes were
    // dropped, as they were applied when made.
    if (IsModal()) EndModal(wxID_CANCEL);
    else Close();
}
