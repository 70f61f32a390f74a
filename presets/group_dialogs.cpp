// SPDX-License-Identifier: MIT
#include "presets/group_dialogs.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include "app/window_placement.h"
#include "model/node/grouparray.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "platform/native.h"
#include "presets/core/grpctrl_core.h"
#include "widgets/name_field.h"
#include "widgets/access.h"

namespace {

// Builds five modal dialogs on a few shared helpers. Each constructor creates the window, then its
// controls, then calls Finish, because controls need a window and the final size comes from their
// sizer. InsertNamePanel and GrpRecallPreset hand back a value through a validator,
// GroupControllerChooser answers only with its return code, and the two group dialogs write
// straight into the caller's CGroupArray. GroupDialog opens GroupNewName for a rename and
// refreshes what shows the names afterwards.
constexpr int kStaticId = 5105;

// Every dialog here starts the same way: its controls' command events stop at the dialog.
bool CreateDialog(wxDialog* d, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                  const wxSize& size, long style) {
    d->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return d->wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
}

// SetSizeHints fits the dialog to its controls and makes that its minimum, so the size passed at
// creation does not last. Centring comes second because it needs the final size.
void Finish(wxDialog* d) {
    d->GetSizer()->SetSizeHints(d);
    CentreOnOwner(d);
}

// "OK" and "Cancel" side by side, centred.
wxSizer* OkCancelRow(wxWindow* parent, const wxString& ok = "OK", const wxString& cancel = "Cancel") {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, wxID_OK, ok), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(parent, wxID_CANCEL, cancel), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

}  // namespace

// ---------------------------------------------------------------- name entry

InsertNamePanel::InsertNamePanel(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style) {
    CreateDialog(this, parent, id, caption, pos, size, style);
    CreateControls();
    Finish(this);
}

void InsertNamePanel::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The field starts empty; the validator copies m_name into it when the dialog is initialised
    // and back on OK. Cancel skips the copy back, which leaves m_name as it was set.
    m_field = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(160, -1), 0,
                             wxTextValidator(wxFILTER_NONE, &m_name));
    zwxaccess::Name(m_field, GetTitle());  // the only caption it has
    m_field->SetMaxLength(kMaxChars);
    KeepDeviceCharacters(m_field);
    top->Add(m_field, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(OkCancelRow(this, "&Done", "&Cancel"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// ---------------------------------------------------------------- group panel

GroupDialog::GroupDialog(wxWindow* parent, CGroupArray& names, DeviceNodeTable& devices,
                         std::function<void()> refreshTree, wxWindowID id, const wxString& caption)
    : m_names(names), m_devices(devices), m_refreshTree(std::move(refreshTree)) {
    CreateDialog(this, parent, id, caption, wxDefaultPosition, wxSize(400, 300),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    CreateControls();
    Finish(this);
}

void GroupDialog::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, "Group List");
    row->Add(listBox, 0, wxEXPAND | wxALL, 5);
    m_list = new wxListBox(listBox->GetStaticBox(), ID_LIST, wxDefaultPosition, wxSize(300, -1), 0, nullptr,
                           wxLB_EXTENDED | wxLB_HSCROLL);
    zwxaccess::Name(m_list, listBox->GetStaticBox()->GetLabel());
    listBox->Add(m_list, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStaticBoxSizer(wxVERTICAL, this, "Control Groups");
    row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    buttons->Add(column, 1, wxALIGN_CENTER_HORIZONTAL);
    // One row for each button: id, label and action. The table is local to this method, so the
    // handlers below each capture a copy of their action instead of a reference to the row.
    struct { int id; const char* label; std::function<void()> act; } rows[] = {
        {ID_OPEN, "Open Group", [this] { OpenSelectedGroups(); }},
        {ID_CLOSE, "Close Group", [this] { CloseSelectedGroups(); }},
        {ID_RENAME, "Rename Group", [this] { OnRename(); }},
        {ID_RESTORE, "Restore Default Group List", [this] { OnRestoreDefaults(); }},
    };
    for (auto& r : rows) {
        auto* b = new wxButton(buttons->GetStaticBox(), r.id, r.label, wxDefaultPosition, wxSize(180, -1));
        // The label may need more than 180 pixels in the current font; the larger of the two
        // widths becomes the minimum, so the sizer does not cut the text.
        b->SetMinSize(wxSize(std::max(180, b->GetBestSize().x), -1));
        column->Add(b, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        b->Bind(wxEVT_BUTTON, [act = r.act](wxCommandEvent& e) {
            act();
            e.Skip();
        });
        if (r.id == ID_OPEN) b->SetDefault();
    }
    top->Add(OkCancelRow(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    FillList(m_remembered);
}

void GroupDialog::FillList(int position) {
    m_list->Clear();
    // Entry 0 of the array is not listed, so list position p stands for group p + 1: the first
    // line is group 1. The loop stops at the array's count or at kEntries, whichever is smaller.
    for (int n = 1; n < std::min<int>(m_names.count, CGroupArray::kEntries); ++n) m_list->Append(m_names.GetLabel(n));
    // A position outside the list, or an empty list, leaves nothing selected.
    if (m_list->GetCount() > 0 && position >= 0 && position < int(m_list->GetCount())) m_list->SetSelection(position);
}

void GroupDialog::ForEachSelected(const std::function<void(int)>& act) {
    wxArrayInt sel;
    if (m_list->GetSelections(sel) == 0) return;
    for (int k : sel) {
        // While act runs, GetRememberedEntry gives the line being handled; after the loop it goes
        // back to the first selected one.
        m_remembered = k;
        act(k + 1);
    }
    m_remembered = sel[0];
}

void GroupDialog::OpenSelectedGroups() {
    ForEachSelected([this](int group) { m_devices.OpenGroupControlFrames(group); });
}

void GroupDialog::CloseSelectedGroups() {
    ForEachSelected([this](int group) { m_devices.CloseGroupControlFrames(group); });
}

// Only the first selected group is renamed, however many are marked.
void GroupDialog::OnRename() {
    wxArrayInt sel;
    if (m_list->GetSelections(sel) == 0) return;
    m_remembered = sel[0];
    m_list->SetSelection(m_remembered);
    // Declared outside the inner block so that the answer outlives the name dialog, which is
    // destroyed before the list, the open frames and the tree are refreshed.
    int answer;
    {
        GroupNewName dlg(this, m_names, m_remembered + 1);
        answer = dlg.ShowModal();
    }
    if (answer != wxID_OK) return;
    // The list is rebuilt from the names, which clears the selection; passing the remembered
    // position marks the renamed group again.
    FillList(m_remembered);
    m_devices.RefreshOpenFrames();
    // The callback may be empty, and calling an empty std::function throws, so it is tested first.
    if (m_refreshTree) m_refreshTree();
}

void GroupDialog::OnRestoreDefaults() {
    if (!Services().AskYesNo("Are you sure? Every group name will be restored to default name.",
                             "Restore default Group Name"))
        return;
    // Works on the whole array whatever is selected, and there is no way back from here, hence the
    // question above.
    m_names.SetDefaultNames();
    FillList(m_remembered);
    if (m_refreshTree) m_refreshTree();
}

// ---------------------------------------------------------------- new group name

GroupNewName::GroupNewName(wxWindow* parent, CGroupArray& names, int group, wxWindowID id, const wxString& caption)
    : m_names(names), m_group(group) {
    CreateDialog(this, parent, id, caption, wxDefaultPosition, wxSize(400, 300),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    CreateControls();
    Finish(this);
}

void GroupNewName::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The range is tested before changed is indexed, so a group number outside the table gives an
    // empty field instead of a read past the array.
    const bool named = m_group >= 1 && m_group < CGroupArray::kEntries && m_names.changed[m_group];
    m_field = new wxTextCtrl(this, ID_NAME, named ? m_names.GetName(m_group) : wxString(), wxDefaultPosition,
                             wxSize(200, -1), wxTE_RIGHT | wxTE_PROCESS_ENTER);
    zwxaccess::Name(m_field, GetTitle());  // the only caption it has
    m_field->SetMaxLength(12);
    KeepDeviceCharacters(m_field);
    top->Add(m_field, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(OkCancelRow(this), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // This handler does not skip the event, so the dialog's default OK handling does not run as
    // well and OnOk alone ends the dialog.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    // With wxTE_PROCESS_ENTER the Enter key goes to the field instead of pressing a default
    // button, so it needs its own way to OnOk.
    m_field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnOk(); });
}

void GroupNewName::Commit() {
    // Blanks alone count as a name.
    if (!m_field->GetValue().empty()) m_names.SetName(m_group, m_field->GetValue());
}

// EndModal is valid only while ShowModal runs. Code that wants the name stored without a running
// dialog calls Commit.
void GroupNewName::OnOk() {
    Commit();
    EndModal(wxID_OK);
}

// ---------------------------------------------------------------- controller chooser

GroupControllerChooser::GroupControllerChooser(wxWindow* parent, wxWindowID id, const wxString& caption) {
    CreateDialog(this, parent, id, caption, wxDefaultPosition, wxSize(400, 300),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // A question to answer at once, as a message box asks it.
    native::RoleForAccess(this, native::AccessRole::Alert);
    CreateControls();
    Finish(this);
}

void GroupControllerChooser::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Group Controller");
    top->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    box->Add(new wxStaticText(box->GetStaticBox(), kStaticId, "Would you like to add a Group Control Panel?"), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(box->GetStaticBox(), wxID_OK, "&Add"));
    buttons->AddButton(new wxButton(box->GetStaticBox(), wxID_CANCEL, "&Cancel"));
    // Realize puts the added buttons in the platform's usual order; until it is called they are
    // not laid out in the sizer.
    buttons->Realize();
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// ---------------------------------------------------------------- recall preset

GrpRecallPreset::GrpRecallPreset(wxWindow* parent, int number, wxWindowID id, const wxString& caption) {
    CreateDialog(this, parent, id, caption, wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    CreateControls();
    // Has to follow CreateControls so that the field exists and takes the clamped number along
    // with m_number.
    SetPresetNumber(number);
    Finish(this);
}

void GrpRecallPreset::SetPresetNumber(int number) {
    // Clamps to the allowed presets: with bounds 1 and 80, 0 gives 1 and 95 gives 80. The null
    // test below lets the number be set before there is a field.
    m_number = std::min(std::max(number, grpcore::kFirstPresetNumber), grpcore::kLastPresetNumber);
    if (m_field) m_field->SetValue(m_number);
}

void GrpRecallPreset::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* presetBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Preset");
    top->Add(presetBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* caption = new wxStaticText(presetBox->GetStaticBox(), kStaticId, "Select the preset to recall:");
    presetBox->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_field = new wxSpinCtrl(presetBox->GetStaticBox(), ID_NUMBER, wxString(), wxDefaultPosition, wxSize(50, -1),
                             wxSP_ARROW_KEYS, grpcore::kFirstPresetNumber, grpcore::kLastPresetNumber, 1);
    zwxaccess::Name(m_field, caption->GetLabel());
    // Never narrower than GTK needs for "80" and its arrows.
    m_field->SetMinSize(wxSize(std::max(50, m_field->GetBestSize().x), -1));
    presetBox->Add(m_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* warnBox = new wxStaticBoxSizer(wxVERTICAL, this, "WARNING");
    top->Add(warnBox, 0, wxEXPAND | wxALL, 5);
    auto* warning = new wxStaticText(warnBox->GetStaticBox(), kStaticId,
                                     "After a preset recall, INPUT LEVEL and MUTE parameters in each device can be "
                                     "different, you can manually align them to the Group Controller's settings with "
                                     "the \"SYNC\" button.");
    // Breaks the text at 200 pixels; on one long line it would set the width of the whole dialog.
    // It must happen before Finish measures the controls.
    warning->Wrap(200);
    warnBox->Add(warning, 0, wxEXPAND | wxALL, 2);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "&Recall"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Ties the field to m_number: the number is shown when the dialog is initialised and read back
    // on OK, so Cancel leaves the starting number in place.
    m_field->SetValidator(wxGenericValidator(&m_number));
}
