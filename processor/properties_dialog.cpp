// SPDX-License-Identifier: MIT
#include "processor/properties_dialog.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "app/device_window.h"
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "model/node/nodesinks.h"
#include "model/services.h"
#include "panels/core/ctrlparts.h"
#include "presets/ganging_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/core/layoutcore.h"
#include "processor/setup_panels.h"
#include "widgets/name_field.h"
#include "widgets/access.h"

namespace {

// Fills a device settings dialog from one traits row and writes the edits back to the node's data.
// The constructor builds the controls, loads their values, then sets visibility and editing by
// access level, in that order because the later steps work on controls made by the first. Routing,
// meter and group choices go to the node as soon as they are picked and the name on Enter or focus
// loss, while ganging waits in m_working for ApplyGanging. m_unapplied links the ganging handlers
// to the questions asked on a page change and on Close.
const TqPropertiesTraits kTq51Props{64, 10003, 10052, 10056, 0, {10058, 10059, 10063, 10064},
                                    10065, 10066, 10120, 10139, 10140, 10141, 10277, 10278, 0,
                                    "Output Meters pre or post mute "};
// An id of 0 leaves a control out: the row for type 64 has 0 for the input source and the group,
// so CreateControls skips both and their pointers stay null. This row fills all six output ids;
// the other gives four, and its two zero-filled entries are not read because the output loop stops
// at four.
const TqPropertiesTraits kTq53Props{65, 10241, 10242, 10243, 10244, {10245, 10246, 10247, 10248, 10249, 10250},
                                    10251, 10252, 10253, 10254, 10255, 10272, 10274, 10275, 10276,
                                    "output Meters pre or post mute "};

const char* const kCaption = "Edit Device Properies";
const char* const kLeavePage =
    "There are unprocessed changes in the Edit Ganging Interface, \n do you really want to change page?";
const char* const kClose =
    "There are unprocessed changes in the Edit Ganging Interface, \n do you really want to close the Dialog?";


// The panel is a child of the notebook but not yet one of its pages: the caller fills the column
// through GetSizer() and then calls AddPage itself.
wxPanel* Page(wxNotebook* book, int id, const wxSize& size) {
    auto* page = new wxPanel(book, id, wxDefaultPosition, size, wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(5);
    page->SetSizer(column);
    return page;
}

}  // namespace

// The node must have processor data, since the result of ProcessorData is dereferenced without a
// test. The builders registered at the end of the file check this before they construct a dialog.
TqPropertiesDialog::TqPropertiesDialog(wxWindow* parent, CDeviceNode& node, const TqPropertiesTraits& traits)
    : m_node(node), m_data(*tqcore::ProcessorData(node)), m_traits(traits) {
    // Stops command events of the controls at the dialog, so they don't travel on to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, traits.dialogId, "Setup Properties ", wxDefaultPosition, wxSize(400, 300), kStyle,
                     "dialog");
    CreateControls();
    // Needs the sizer that CreateControls sets. It replaces the 400 by 300 of Create with the size
    // the controls need and makes that the minimum.
    GetSizer()->SetSizeHints(this);
    Centre();
}

void TqPropertiesDialog::CreateControls() {
    // The ganging panels get pointers to these copies, so they are filled before the panels exist.
    // The device's own ganging stays untouched until ApplyGanging.
    m_working[0] = m_data.inputGanging;
    m_working[1] = m_data.outputGanging;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_book = new wxNotebook(this, m_traits.notebookId);
    zwxaccess::Name(m_book, "Pages");  // its tab row, as the edit dialogs' reads
    top->Add(m_book, 1, wxEXPAND | wxALL, 5);

    auto selector = [](wxWindow* parent, int id, const std::vector<wxString>& items, int width, const wxString& caption) {
        auto* box = new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), SelectorItems(items),
                                   wxCB_READONLY);
        zwxaccess::Name(box, caption);
        box->SetSelection(0);
        // The given width is only a floor: with 200 asked and a best width of 230, the box gets
        // 230, so long items or a large font are not cut off.
        box->SetMinSize(wxSize(std::max(width, box->GetBestSize().x), -1));
        return box;
    };

    // Routing
    wxPanel* routing = Page(m_book, m_traits.routingPageId, wxSize(300, 400));
    wxSizer* rcol = routing->GetSizer();
    if (m_traits.inputSourceId) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, routing, _("Routing for Input Channels"));
        // The box's title is the only caption it has.
        m_inputSource = selector(box->GetStaticBox(), m_traits.inputSourceId, tqcore::InputSourceItems(), 200,
                                 box->GetStaticBox()->GetLabel());
        box->Add(m_inputSource, 0, wxALL, 5);
        rcol->Add(box, 0, wxEXPAND | wxALL, 5);
        m_inputSource->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            tqcore::SetInputSource(m_node, e.GetSelection());
            m_node.RefreshControlFrame();
        });
    }
    auto* outBox = new wxStaticBoxSizer(wxVERTICAL, routing, _("Routing for Output channels"));
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    // Has to agree with the ids in the traits row: type 65 gives six outputs, the other row four.
    const int outputs = m_traits.type == 65 ? 6 : 4;
    for (int m = 0; m < outputs; ++m) {
        const wxString caption = wxString::Format(_("Out %d routed from:"), m + 1);
        grid->Add(new wxStaticText(outBox->GetStaticBox(), wxID_STATIC, caption), 0, wxALIGN_CENTRE_VERTICAL);
        wxComboBox* box = selector(outBox->GetStaticBox(), m_traits.outputIds[m], tqcore::OutputSourceItems(), 100, caption);
        grid->Add(box);
        // Captures m by value, so each box keeps its own output index after the loop ends. The
        // choice is written at once and the control frame refreshed; there is no Apply step and
        // Close does not undo it.
        box->Bind(wxEVT_COMBOBOX, [this, m](wxCommandEvent& e) {
            tqcore::SetOutputRouting(m_node, m, e.GetSelection());
            m_node.RefreshControlFrame();
        });
        // Pushed in output order, so an index into m_outputs is also the index into
        // m_data.outputs. UpdateControls and ApplyAccessRights rely on this.
        m_outputs.push_back(box);
    }
    outBox->Add(grid, 0, wxALL, 5);
    rcol->Add(outBox, 0, wxEXPAND | wxALL, 5);
    rcol->AddSpacer(5);
    auto* meterBox = new wxStaticBoxSizer(wxHORIZONTAL, routing, _("Routing for output meters"));
    const wxString meterItems[] = {"Pre-Mute", "Post-Mute"};
    m_meter = new wxChoice(meterBox->GetStaticBox(), m_traits.meterId, wxDefaultPosition, wxDefaultSize, 2, meterItems);
    zwxaccess::Name(m_meter, m_traits.meterLabel);
    meterBox->Add(m_meter, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 5);
    meterBox->Add(new wxStaticText(meterBox->GetStaticBox(), wxID_STATIC, m_traits.meterLabel), 0,
                  wxALL | wxALIGN_CENTRE_VERTICAL, 5);
    rcol->Add(meterBox, 0, wxEXPAND | wxALL, 5);
    m_meter->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        tqcore::SetMeterPoint(m_node, e.GetSelection());
        m_node.RefreshControlFrame();
    });
    m_book->AddPage(routing, _("Routing"));

    // Ganging
    wxPanel* ganging = Page(m_book, m_traits.gangingPageId, wxDefaultSize);
    const char* titles[2] = {"Input Ganging", "Output Ganging"};
    const int gangIds[2] = {m_traits.inGangId, m_traits.outGangId};
    const int applyIds[2] = {m_traits.inApplyId, m_traits.outApplyId};
    // The input count comes from the device data, the output count from the model, as for the
    // routing selectors above.
    const int counts[2] = {int(m_data.inputCount), m_traits.type == 65 ? 6 : 4};
    for (int side = 0; side < 2; ++side) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, ganging, wxGetTranslation(titles[side]));
        // The panel edits m_working[side] through the pointer. That array is a member of the
        // dialog, so it stays in place as long as the panel, a child window, does.
        m_gang[side] = new EditGangingPanel(box->GetStaticBox(), gangIds[side], counts[side], &m_working[side], &m_node,
                                            m_data.GetAccessLevel(), wxDefaultPosition, wxSize(100, 100),
                                            wxBORDER_NONE);
        m_gang[side]->SetName("EditGangingPanel");
        m_apply[side] = new wxButton(box->GetStaticBox(), applyIds[side], _("Apply Changes"));
        // Enabled by the first change in the panel and disabled again by ApplyGanging, so the
        // button's state follows m_unapplied[side].
        m_apply[side]->Disable();
        box->Add(m_gang[side], 0, wxALL, 5);
        box->Add(m_apply[side], 0, wxALL, 5);
        ganging->GetSizer()->Add(box, 0, wxEXPAND | wxALL, 5);
        m_gang[side]->Bind(EVT_GANGING_CHANGED, [this, side](wxCommandEvent&) {
            m_unapplied[side] = true;
            m_apply[side]->Enable();
        });
        // Side 0 is input and side 1 output, in the arrays here as well as in ApplyGanging and the
        // bool accessors of the class.
        m_apply[side]->Bind(wxEVT_BUTTON, [this, side](wxCommandEvent&) { ApplyGanging(side == 1); });
    }
    m_book->AddPage(ganging, _("Ganging"));

    // General Properties
    wxPanel* general = Page(m_book, m_traits.generalPageId, wxSize(300, 400));
    general->GetSizer()->AddSpacer(50);
    auto* names = new wxFlexGridSizer(2, 5, 5);
    const wxFont labelFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Tahoma"));
    auto* nameLabel = new wxStaticText(general, wxID_STATIC, _("Device Name:"));
    nameLabel->SetFont(labelFont);
    names->Add(nameLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not
    // commit the name.
    m_name = new wxTextCtrl(general, m_traits.nameId, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    zwxaccess::Name(m_name, nameLabel->GetLabel());
    m_name->SetMaxLength(12);
    KeepDeviceCharacters(m_name);
    names->Add(m_name);
    // Only a row with a group id gets the label and the selector. Both pointers stay null
    // otherwise, which is why later code tests m_group first.
    if (m_traits.groupId) {
        m_groupLabel = new wxStaticText(general, wxID_STATIC, _("Device Group:"));
        m_groupLabel->SetFont(labelFont);
        names->Add(m_groupLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        m_group = new wxComboBox(general, m_traits.groupId, "0", wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                 wxCB_READONLY);
        zwxaccess::Name(m_group, m_groupLabel->GetLabel());
        names->Add(m_group);
        m_group->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            panelcore::ApplyGroup(m_node, m_data.config.param[CTqconfig::kGroup], e.GetSelection());
        });
    }
    general->GetSizer()->Add(names, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    general->GetSizer()->AddSpacer(50);
    m_book->AddPage(general, _("General Properties"));

    auto* close = new wxButton(this, wxID_CLOSE, _("&Close"));
    top->Add(close, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);

    m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) {
        CommitName();
        e.Skip();
    });
    m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // CommitName writes the field with ChangeValue, which clears the modified flag. A name
        // committed by Enter is therefore not applied a second time when the field loses focus,
        // and a field merely visited is not applied at all.
        if (m_name->IsModified()) CommitName();
        // The native text control needs to see the focus event too, or its caret and focus state
        // can go wrong.
        e.Skip();
    });
    close->Bind(wxEVT_BUTTON, &TqPropertiesDialog::OnCloseButton, this);
    // Escape presses Close (it asks first when changes are unapplied); wx looks for Cancel or OK only.
    SetEscapeId(wxID_CLOSE);
    m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &TqPropertiesDialog::OnPageChanging, this);
    UpdateControls();
    ApplyAccessRights();
}

// Loads the fields from the device data. The setters used here send no change events, so loading
// does not run the handlers that write to the node.
void TqPropertiesDialog::UpdateControls() {
    for (size_t m = 0; m < m_outputs.size(); ++m)
        m_outputs[m]->SetSelection(tqcore::SourceSelection(m_data.outputs[m].routing.source.value, 3));
    m_meter->SetSelection(tqcore::MeterPointSelection(m_data));
    m_name->ChangeValue(m_data.config.name.GetName());
    if (m_inputSource)
        m_inputSource->SetSelection(tqcore::SourceSelection(m_data.config.param[CTqconfig::kInputRouting].value, 2));
    if (m_group) {
        // Emptied first because the list is built anew from the node's groups; appending alone
        // would double the entries on a second call.
        m_group->Clear();
        for (const wxString& item : panelcore::FillGroupChoice(panelcore::NodeGroups(m_node))) m_group->Append(item);
        m_group->SetSelection(panelcore::GroupSelection(m_data.config.param[CTqconfig::kGroup].value));
    }
}

// Shows and enables each control from the options, the access level and the access settings of its
// own data item. The shared shown and editable are overwritten by each GetControlAccess call, so
// each result has to be used before the next call.
void TqPropertiesDialog::ApplyAccessRights() {
    const COptions& options = panelcore::NodeOptions(m_node);
    const int32_t level = m_data.GetAccessLevel();
    for (size_t m = 0; m < m_outputs.size(); ++m)
        ShowSelector(m_outputs[m], tqcore::OutputRoutingAccess(options, level, m_data, int(m)));
    if (m_inputSource)
        ShowSelector(m_inputSource, tqcore::InputSourceAccess(options, level, m_data, tqcore::RoutingHost::Dialog));
    ShowSelector(m_meter, tqcore::MeterPointAccess(options, level, m_data));
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, level, &m_data.inputGanging.global);
    ShowSelector(m_gang[0], {shown, editable});
    GetControlAccess(shown, editable, options, level, &m_data.outputGanging.global);
    ShowSelector(m_gang[1], {shown, editable});
    // Still the result for output ganging. At factory level or above the output panel's
    // restriction is lifted; below it, the panel gets outputGanging2 as its reference. A panel
    // that can't be edited needs neither.
    if (shown && editable) {
        if (IsFactoryLevelOrAbove(options)) m_gang[1]->SetRestricted(false);
        else m_gang[1]->SetReferenceGanging(&m_data.outputGanging2);
    }
    // Name and group can't be edited in boot mode, whatever the access level allows; they stay
    // visible if the level shows them.
    const bool boot = m_node.IsBootMode();
    GetControlAccess(shown, editable, options, level, &m_data.config.name.global);
    ShowSelector(m_name, {shown, editable && !boot});
    if (m_group) {
        GetControlAccess(shown, editable, options, level, &m_data.config.param[CTqconfig::kGroup].global);
        m_groupLabel->Show(shown);
        ShowSelector(m_group, {shown, editable && !boot});
    }
}

void TqPropertiesDialog::CommitName() {
    // Shows what ApplyName returns rather than the typed text, so the field matches the result of
    // the call.
    m_name->ChangeValue(panelcore::ApplyName(m_node, m_data.config.name, m_name->GetValue()));
}

// Ends the pending edit of one side either way. Yes stores the working copy, applies it to the
// channels, refreshes the control frame and sends it. No throws the edit away: the working copy is
// reloaded from the stored ganging and the panel redrawn.
void TqPropertiesDialog::ApplyGanging(bool output) {
    const int side = output ? 1 : 0;
    CGanging& stored = output ? m_data.outputGanging : m_data.inputGanging;
    if (Services().AskYesNo("When you Gang up two channels you will copy the first one on the second one, do you "
                            "really want to continue?",
                            "Apply Ganging", IServices::IconWarning)) {
        // Comes first because the calls below take no ganging argument and work from the device's
        // own data.
        stored.Assign(m_working[side]);
        if (output) m_data.ApplyOutputGanging();
        else m_data.ApplyInputGanging();
        m_node.RefreshControlFrame();
        if (output) m_node.SendOutputGanging();
        else m_node.SendInputGanging();
    } else {
        m_working[side].Assign(stored);
        m_gang[side]->UpdatePanel();
    }
    // Cleared after No as well, since working copy and stored ganging now agree and there is
    // nothing left to ask about.
    m_unapplied[side] = false;
    m_apply[side]->Disable();
    Refresh();
}

void TqPropertiesDialog::OnPageChanging(wxBookCtrlEvent& e) {
    const int old = e.GetOldSelection();
    // The old selection is negative when no page was selected before, and GetPageText must not be
    // called with that. One unapplied side is enough to ask.
    if (old < 0 || m_book->GetPageText(size_t(old)) != "Ganging" || !(m_unapplied[0] || m_unapplied[1])) return;
    // Veto keeps the current page open. Answering Yes leaves the edits pending, so Close still
    // asks about them.
    if (!Services().AskYesNo(kLeavePage, kCaption, IServices::IconWarning)) e.Veto();
}

void TqPropertiesDialog::OnCloseButton(wxCommandEvent&) {
    if ((m_unapplied[0] || m_unapplied[1]) && !Services().AskYesNo(kClose, kCaption, IServices::IconWarning)) return;
    // The result is wxID_CANCEL even after changes, because edits are written while the dialog is
    // open; the caller can't read from it whether something changed.
    EndModal(wxID_CANCEL);
}

TQ51ModifyDevicePropertiesDialog::TQ51ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node)
    : TqPropertiesDialog(parent, node, kTq51Props) {}
TQ53ModifyDevicePropertiesDialog::TQ53ModifyDevicePropertiesDialog(wxWindow* parent, CDeviceNode& node)
    : TqPropertiesDialog(parent, node, kTq53Props) {}

void RegisterProcessorPropertiesDialogs() {
    // Registers one builder per model. The kind is captured by value because the builder runs
    // after this loop has ended.
    for (FrameKind kind : {FrameKind::Tq51, FrameKind::Tq53})
        RegisterPropertiesDialogBuilder(kind, [kind](wxWindow* parent, CDeviceNode& node) -> wxDialog* {
            // A null result means no dialog for a node without processor data, and it protects the
            // dereference in the constructor.
            if (!tqcore::ProcessorData(node)) return nullptr;
            if (kind == FrameKind::Tq53) return new TQ53ModifyDevicePropertiesDialog(parent, node);
            return new TQ51ModifyDevicePropertiesDialog(parent, node);
        });
}
