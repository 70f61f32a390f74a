// SPDX-License-Identifier: MIT
#include "presets/reset_dialogs.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "app/device_window.h"
#include "app/window_placement.h"

// Pairs with wxDECLARE_CLASS in the header: it defines the run-time class record the declaration
// promises. The plain form, unlike the DYNAMIC one, needs no default constructor.
wxIMPLEMENT_CLASS(VornResetPanel, wxDialog);
wxIMPLEMENT_CLASS(LoadDataFromFile, wxDialog);

namespace {

// The dialog takes its sizer's least size, never smaller than asked, and stands centred. The
// asked size goes through the sizer: a size set beside it before the first show has the window
// manager put the dialog in the screen's corner.
void Finish(wxDialog* dialog, const wxSize& size) {
    wxSizer* sizer = dialog->GetSizer();
    sizer->SetMinSize(size);
    // Fits the dialog to its contents and makes that size the lower limit, so the resize border
    // can only enlarge it. Children and sizer must be complete by now.
    sizer->SetSizeHints(dialog);
    CentreOnOwner(dialog);
}

}  // namespace

VornResetPanel::VornResetPanel(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style) {
    // The button handlers skip their events; this style stops them at the dialog instead of
    // letting them climb to the parent window. The window itself only comes into being with
    // Create.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Device Reset!");
    auto* text = new wxStaticText(box->GetStaticBox(), wxID_ANY,
                                  "Press the RESET button,  switch-off and then switch-on to reset the connected "
                                  "device.\nAfter the reset all settings will be restored to their default "
                                  "values.\n\nWARNING:\nAfter the reset, every USER PRESET stored in the internal "
                                  "memory locations will be erased! \n\nPress RESET button to send the reset "
                                  "message or Cancel to exit.");
    // Wrapping changes the text's best size, so it has to come before Finish measures the sizer.
    text->Wrap(350);
    box->Add(text, 1, wxEXPAND | wxALL, 6);
    column->Add(box, 1, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* reset = new wxButton(this, ID_RESET, "RESET");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    // Cancel is both the default button and the first focus, so a stray Enter doesn't answer with
    // RESET.
    cancel->SetDefault();
    row->Add(reset, 0, wxALL, 5);
    row->Add(cancel, 0, wxALL, 5);
    column->Add(row, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(column);
    Bind(wxEVT_BUTTON, &VornResetPanel::OnReset, this, ID_RESET);
    Bind(wxEVT_BUTTON, &VornResetPanel::OnCancel, this, wxID_CANCEL);
    Finish(this, size);
    cancel->SetFocus();
}

// Only records the answer; the reset message is left to the caller. EndModal is valid only during
// a modal run, hence the return code for a modeless dialog.
void VornResetPanel::OnReset(wxCommandEvent& event) {
    event.Skip();
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
}

void VornResetPanel::OnCancel(wxCommandEvent& event) {
    event.Skip();
    if (IsModal()) EndModal(wxID_CANCEL);
    else SetReturnCode(wxID_CANCEL);
}

// Binds no handlers: wxDialog itself ends a modal run on the standard ids wxID_OK and wxID_CANCEL.
LoadDataFromFile::LoadDataFromFile(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Load from data file");
    auto* text = new wxStaticText(box->GetStaticBox(), wxID_ANY, " Load data from file to the device's current preset?");
    // At the default width of 200 the text breaks at 160 pixels; the other 40 go to the borders of
    // 8 and 6 on both sides and the box frame.
    text->Wrap(size.x - 40);
    box->Add(text, 1, wxEXPAND | wxALL, 6);
    column->Add(box, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "&OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
    // Puts the buttons in the platform's order, so it must follow the last AddButton.
    buttons->Realize();
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);
    Finish(this, size);
}

// All four kinds share one builder, which ignores the node it is given. Each call makes a new
// dialog.
void RegisterPresetDialogs() {
    for (FrameKind kind : {FrameKind::VornSat, FrameKind::VornSub, FrameKind::MerixSat, FrameKind::MerixSub})
        RegisterResetDialogBuilder(kind, [](wxWindow* parent, CDeviceNode&) -> wxDialog* {
            return new VornResetPanel(parent, VornResetPanel::kWindowId);
        });
    RegisterLoadPromptBuilder([](wxWindow* parent) -> wxDialog* { return new LoadDataFromFile(parent, 10363); });
}
