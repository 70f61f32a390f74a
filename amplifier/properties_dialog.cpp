// SPDX-License-Identifier: MIT
#include "amplifier/properties_dialog.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/families/kabdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "model/services.h"
#include "widgets/fonts.h"
#include "widgets/name_field.h"
#include "widgets/access.h"

namespace {

// Edits an amplifier's stored pair modes, ganging, name and group on two notebook pages.
// Construction creates the controls, fills them from the node's data and then applies the access
// rights. Mode and ganging choices ask the question below, pass a confirmed value to kabcore, and
// reload from the stored data whatever the answer. Name and group go to kabcore without a
// question. The traits supply the window ids and the number of channel pairs, so one class serves
// both models.
const char* const kQuestion = "This option will change many datas on channels.\n\nDo you CONFIRM to proceed?";


// Shows no selection for an entry outside the list, since wx asserts on an index out of range.
// With three items, 2 is selected, while 3 and -1 both clear the choice.
void Select(wxComboBox* box, int entry) {
    box->SetSelection(entry >= 0 && entry < int(box->GetCount()) ? entry : wxNOT_FOUND);
}

}  // namespace

AmplifierPropertiesDialog::AmplifierPropertiesDialog(wxWindow* parent, CDeviceNode& node,
                                                     const kabcore::PanelTraits& traits, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_traits(traits) {
    // Command events from the controls stop at this dialog instead of climbing on to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, traits.dialog.dialog, caption, pos, size, style, "dialog");
    CreateControls();
    // Fits the dialog to its contents and makes that the least size, so the size passed in does
    // not last. It has to follow CreateControls, which sets the sizer and has already hidden what
    // the access rights hide. Centring comes after, once the final size is known.
    GetSizer()->SetSizeHints(this);
    Centre();
}

// Runs once, from the constructor. The handlers are bound and the first refresh made only after
// every control exists, because RefreshControls and ApplyAccess use the control pointers without
// checking them.
void AmplifierPropertiesDialog::CreateControls() {
    const kabcore::DialogIds& ids = m_traits.dialog;
    auto* column = new wxBoxSizer(wxVERTICAL);
    // No fixed sizes: a fixed size would be the least, and cut the wider page.
    m_book = new wxNotebook(this, ids.notebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    zwxaccess::Name(m_book, "Pages");  // its tab row, as the edit dialogs' reads
    m_config = new wxPanel(m_book, ids.configPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(5, 5);
    // The order matters: the index of an item is the mode number that OnModeSelected hands to
    // ApplyPairMode, and ModeSelection must give an index into this same list.
    const wxString items[] = {kabcore::kModeItems[0], kabcore::kModeItems[1], kabcore::kModeItems[2]};
    for (int p = 0; p < m_traits.pairs; ++p) {
        auto* box = new wxStaticBox(m_config, wxID_ANY, p == 0 ? "Channel 1-2" : "Channel 3-4", wxDefaultPosition,
                                    wxDefaultSize, 0, "groupBox");
        auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
        auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
        auto* modeLabel = new wxStaticText(m_config, wxID_STATIC, "Mode:", wxDefaultPosition, wxDefaultSize, 0, "staticText");
        modeRow->Add(modeLabel, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
        // As wide as GTK needs for the longest mode: 100 px cut "STEREO".
        m_mode[p] = new wxComboBox(m_config, ids.mode[p], wxString(), wxDefaultPosition, wxDefaultSize, 3, items,
                                   wxCB_READONLY, wxDefaultValidator, "comboBox");
        // Each pair's controls read by the pair's box ("Channel 1-2 Mode"): the boxes show alike.
        const wxString pair = box->GetLabel() + " ";
        zwxaccess::Name(m_mode[p], pair + modeLabel->GetLabel());
        // A starting choice only; RefreshControls replaces it with the stored mode when the node
        // has data. Setting it in code sends no event, so no question appears.
        m_mode[p]->SetSelection(0);
        modeRow->Add(m_mode[p], 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
        boxSizer->Add(modeRow, 0, wxALIGN_CENTRE_HORIZONTAL);
        auto* gangRow = new wxBoxSizer(wxHORIZONTAL);
        m_inGang[p] = new wxCheckBox(m_config, ids.inGang[p], p == 0 ? "Input Ganging " : "Input Ganging",
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        m_outGang[p] = new wxCheckBox(m_config, ids.outGang[p], "Output Ganging", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "check");
        // Strip drops the trailing blank of the first pair's label, so the spoken name becomes
        // "Channel 1-2 Input Ganging".
        for (wxCheckBox* gang : {m_inGang[p], m_outGang[p]}) zwxaccess::Name(gang, pair + wxString(gang->GetLabel()).Strip());
        // A bridged pair hides its ganging boxes but keeps their room: leaving BRIDGE shows them
        // whole without the page having to grow inside a dialog already sized.
        gangRow->Add(m_inGang[p], 0, wxALIGN_CENTRE_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
        gangRow->Add(m_outGang[p], 0, wxALIGN_CENTRE_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
        boxSizer->Add(gangRow, 0, wxALIGN_CENTRE_HORIZONTAL);
        pageSizer->Add(boxSizer, 0, wxEXPAND | wxALL, 5);
        // The pair index is captured by value, because the loop variable is gone when the event
        // arrives. The last argument of OnGangClicked is the side: 0 for input, 1 for output.
        m_mode[p]->Bind(wxEVT_COMBOBOX, [this, p](wxCommandEvent& e) { e.Skip(); OnModeSelected(p); });
        m_inGang[p]->Bind(wxEVT_CHECKBOX, [this, p](wxCommandEvent& e) { e.Skip(); OnGangClicked(p, 0); });
        m_outGang[p]->Bind(wxEVT_CHECKBOX, [this, p](wxCommandEvent& e) { e.Skip(); OnGangClicked(p, 1); });
    }
    m_config->SetSizer(pageSizer);
    m_book->AddPage(m_config, "Configuration");

    auto* general = new wxPanel(m_book, ids.generalPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* generalSizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    const wxFont font = ZwxFont(10, "Tahoma");
    auto* nameLabel = new wxStaticText(general, wxID_STATIC, "Device Name:", wxDefaultPosition, wxDefaultSize, 0,
                                       "staticText");
    nameLabel->SetFont(font);
    grid->Add(nameLabel, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    m_name = new wxTextCtrl(general, ids.name, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxTE_PROCESS_ENTER | wxBORDER_SUNKEN, wxDefaultValidator, "text");
    zwxaccess::Name(m_name, nameLabel->GetLabel());
    // Limits what the user can type to 12 characters; KeepDeviceCharacters then deals with which
    // characters are accepted.
    m_name->SetMaxLength(12);
    KeepDeviceCharacters(m_name);
    grid->Add(m_name, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    m_groupLabel = new wxStaticText(general, wxID_STATIC, "Device Group:", wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    m_groupLabel->SetFont(font);
    grid->Add(m_groupLabel, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    m_group = new wxComboBox(general, ids.group, "0", wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_READONLY,
                             wxDefaultValidator, "comboBox");
    zwxaccess::Name(m_group, m_groupLabel->GetLabel());
    grid->Add(m_group, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    generalSizer->Add(grid, 0, wxALL, 5);
    general->SetSizer(generalSizer);
    m_book->AddPage(general, "General Properties");

    column->Add(m_book, 1, wxEXPAND | wxALL, 5);
    column->Add(new wxButton(this, wxID_CLOSE, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "button"),
                0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    SetSizer(column);

    m_name->Bind(wxEVT_TEXT_ENTER, &AmplifierPropertiesDialog::OnNameEnter, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &AmplifierPropertiesDialog::OnNameFocusLost, this);
    m_group->Bind(wxEVT_COMBOBOX, &AmplifierPropertiesDialog::OnGroupSelected, this);
    Bind(wxEVT_BUTTON, &AmplifierPropertiesDialog::OnCloseButton, this, wxID_CLOSE);
    // Escape presses Close (it asks first when changes are unapplied); wx looks for Cancel or OK only.
    SetEscapeId(wxID_CLOSE);
    // Values first, then rights; both run before the constructor measures the dialog, so its size
    // suits what is really shown.
    RefreshControls();
    ApplyAccess();
}

// Loads the controls from the stored data and writes nothing back. Without amplifier data it
// returns early and leaves the controls as they were. The calls used here send no command events,
// so a refresh cannot set off the handlers and their question.
void AmplifierPropertiesDialog::RefreshControls() {
    const CKabdspDeviceData* data = kabcore::AmplifierData(m_node);
    if (!data) return;
    for (int p = 0; p < m_traits.pairs; ++p) {
        // A stored mode without an item shows no selection; nothing is written until the user chooses.
        Select(m_mode[p], kabcore::ModeSelection(data->GetPairMode(p)));
        m_inGang[p]->SetValue(data->GetPairGang(p, 0) != 0);
        m_outGang[p]->SetValue(data->GetPairGang(p, 1) != 0);
    }
    // ChangeValue also clears the modified flag, so a name merely loaded is not applied when the
    // field loses focus.
    m_name->ChangeValue(data->config.GetDeviceName());
    // The list is emptied first because this runs again after each mode or ganging choice, and the
    // groups would otherwise pile up. The selection comes last, as Select checks it against the
    // filled list.
    m_group->Clear();
    for (const wxString& item : panelcore::FillGroupChoice(panelcore::NodeGroups(m_node))) m_group->Append(item);
    Select(m_group, panelcore::GroupSelection(data->GetGroup()));
}

// Shows and enables the controls by the rights worked out for this node and its options. It sets
// both states outright each time, so it can be run again after a change and bring controls back as
// well as take them away.
void AmplifierPropertiesDialog::ApplyAccess() {
    const kabcore::DialogAccess a = kabcore::DialogAccessOf(m_node, m_traits, panelcore::NodeOptions(m_node));
    for (int p = 0; p < m_traits.pairs; ++p) {
        const kabcore::PairAccess& pa = a.pairs[p];
        m_mode[p]->Show(pa.mode.shown);
        m_mode[p]->Enable(pa.mode.enabled);
        m_inGang[p]->Enable(pa.inGang.enabled);
        // Two conditions must hold: the right to see the box, and a pair whose ganging is not
        // hidden. A box hidden here still has its value kept up to date by RefreshControls.
        m_inGang[p]->Show(pa.inGang.shown && !pa.gangsHidden);
        m_outGang[p]->Enable(pa.outGang.enabled);
        m_outGang[p]->Show(pa.outGang.shown && !pa.gangsHidden);
    }
    // Showing or hiding a control does not move its neighbours, so each page is laid out again
    // after its changes.
    m_config->Layout();
    m_name->Show(a.name.shown);
    m_name->Enable(a.name.enabled);
    m_groupLabel->Show(a.group.shown);
    m_group->Show(a.group.shown);
    m_group->Enable(a.group.enabled);
    m_name->GetParent()->Layout();
}

// Brings the dialog back to what is stored, which also undoes a choice the user declined. The
// rights are worked out again because a new mode can change which ganging boxes are shown. The
// control frame is refreshed last.
void AmplifierPropertiesDialog::ShowStored() {
    RefreshControls();
    ApplyAccess();
    m_node.RefreshControlFrame();
}

void AmplifierPropertiesDialog::OnModeSelected(int pair) {
    const int mode = m_mode[pair]->GetSelection();
    // The tests run left to right: with nothing selected there is no question, and without a yes
    // nothing is applied.
    if (mode >= 0 && Services().AskYesNo(kQuestion, "Exit Zendal")) kabcore::ApplyPairMode(m_node, pair, mode);
    ShowStored();
}

void AmplifierPropertiesDialog::OnGangClicked(int pair, int side) {
    wxCheckBox* box = side == 0 ? m_inGang[pair] : m_outGang[pair];
    // The box has already flipped when its event arrives, so this is the value wanted, not the
    // stored one. After a "no", ShowStored puts the old tick back.
    const int value = box->GetValue() ? 1 : 0;
    if (Services().AskYesNo(kQuestion, "Exit Zendal")) kabcore::ApplyPairGang(m_node, pair, side, value);
    ShowStored();
}

// Shows the text kabcore returns, which may differ from what was typed. Writing it with
// ChangeValue clears the modified flag, so pressing Enter and then leaving the field applies the
// name once, not twice.
void AmplifierPropertiesDialog::ApplyName() { m_name->ChangeValue(kabcore::ApplyName(m_node, m_name->GetValue())); }

void AmplifierPropertiesDialog::OnNameEnter(wxCommandEvent& event) {
    event.Skip();
    ApplyName();
}

// Skipping the event lets the text control do its own focus handling, which wx requires. Only a
// name edited since the last load or apply is sent on.
void AmplifierPropertiesDialog::OnNameFocusLost(wxFocusEvent& event) {
    event.Skip();
    if (m_name->IsModified()) ApplyName();
}

void AmplifierPropertiesDialog::OnGroupSelected(wxCommandEvent& event) {
    event.Skip();
    // Passes the list index, not the item's text, so it relies on the order FillGroupChoice gave
    // the list.
    kabcore::ApplyGroup(m_node, m_group->GetSelection());
}

void AmplifierPropertiesDialog::OnCloseButton(wxCommandEvent&) {
    // A modal dialog has to leave its own event loop through EndModal; shown modelessly, it goes
    // through the ordinary close event. Escape arrives here too, through the escape id.
    if (IsModal()) EndModal(wxID_CANCEL);
    else Close();
}

// Both subclasses only choose the traits row. TraitsOf must have one for the frame kind, as its
// result is dereferenced before the base constructor starts.
Kab7710ModifyDevicePropertiesDialog::Kab7710ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node)
    : AmplifierPropertiesDialog(parent, node, *kabcore::TraitsOf(FrameKind::Kab7710)) {}
Kab7730ModifyDevicePropertiesDialog::Kab7730ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node)
    : AmplifierPropertiesDialog(parent, node, *kabcore::TraitsOf(FrameKind::Kab7730)) {}
