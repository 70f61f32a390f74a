// SPDX-License-Identifier: MIT
#include "presets/preset_converter_dialog.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "app/main_frame.h"
#include "app/tool_commands.h"
#include "app/window_placement.h"
#include "model/services.h"
#include "widgets/access.h"

// Puts up a dialog that turns a text list of presets into an output file, with the dialog's
// m_traits supplying both the text shown and the rules passed to the conversion. Create makes the
// window, then the controls, then binds the buttons and settles size and position. The Create
// button runs Convert, which reads both paths from the pickers and moves the gauge from a progress
// callback. Registration at the end ties one converter class to a tool command and keeps the other
// creatable by name.
wxIMPLEMENT_DYNAMIC_CLASS(KabPresetConverter, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(TqPresetConverter, wxDialog);

bool PresetConverterDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style) {
    // Its buttons' events stay here: the main frame has handlers of its own for 5100 and 5101.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style)) return false;
    CreateControls();
    Bind(wxEVT_BUTTON, &PresetConverterDialog::OnCreate, this, ID_CREATE);
    Bind(wxEVT_BUTTON, &PresetConverterDialog::OnClose, this, ID_CLOSE);
    // Sizing needs the finished sizer, so it follows CreateControls. The fitted size also becomes
    // the minimum, and centring comes last so that it works from the final size.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    CentreOnOwner(this);
    return true;
}

void PresetConverterDialog::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Each call appends its group to the top sizer at once, so the order of the calls is the order
    // of the groups on screen.
    const auto box = [&](const wxString& label) {
        auto* s = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, label), wxVERTICAL);
        top->Add(s, 0, wxGROW | wxALL, 5);
        return s;
    };
    box("Zendal Preset Converter")->Add(new wxStaticText(this, wxID_ANY, m_traits.description), 0, wxALL, 5);
    wxStaticBoxSizer* source = box("Source file");
    auto* sourceCaption = new wxStaticText(this, wxID_ANY, "Select the input file that contain the list of presets:");
    source->Add(sourceCaption, 0, wxALL, 5);
    m_source = new wxFilePickerCtrl(this, ID_SOURCE, "*.txt", "select the source file", "*.txt", wxDefaultPosition,
                                    wxDefaultSize, wxFLP_USE_TEXTCTRL | wxFLP_OPEN | wxFLP_FILE_MUST_EXIST);
    zwxaccess::Name(m_source, sourceCaption->GetLabel());
    // Its button and the destination's both show "Browse": read apart by the file each one chooses.
    zwxaccess::Name(m_source->GetPickerCtrl(), "Browse for the source file");
    source->Add(m_source, 0, wxGROW | wxALL, 5);
    wxStaticBoxSizer* destination = box("Destination file");
    auto* destinationCaption =
        new wxStaticText(this, wxID_ANY, "Insert the name of the file where the preset will be translated into.");
    destination->Add(destinationCaption, 0, wxALL, 5);
    m_destination = new wxFilePickerCtrl(this, ID_DESTINATION, "*.c", "select the output file.", "*.c",
                                         wxDefaultPosition, wxDefaultSize,
                                         wxFLP_USE_TEXTCTRL | wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT);
    zwxaccess::Name(m_destination, destinationCaption->GetLabel());
    zwxaccess::Name(m_destination->GetPickerCtrl(), "Browse for the destination file");
    destination->Add(m_destination, 0, wxGROW | wxALL, 5);
    m_progress = new wxGauge(this, ID_PROGRESS, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    m_progress->SetValue(1);
    top->Add(m_progress, 0, wxGROW | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    // AddButton gives a role only to standard ids, so these two have none until they are set
    // below. Both are already children of the dialog, which is how FindWindow reaches them.
    buttons->AddButton(new wxButton(this, ID_CREATE, "&Create!"));
    buttons->AddButton(new wxButton(this, ID_CLOSE, "&Close"));
    // Neither id is a standard one: placed as the affirmative and the cancel button.
    buttons->SetAffirmativeButton(static_cast<wxButton*>(FindWindow(ID_CREATE)));
    buttons->SetCancelButton(static_cast<wxButton*>(FindWindow(ID_CLOSE)));
    // Realize lays out the buttons from their roles, so it must come after both have been set.
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void PresetConverterDialog::Convert() {
    if (!m_source || !m_destination) return;
    const zconvert::ConvertResult r = zconvert::ConvertPresetList(
        m_source->GetPath(), m_destination->GetPath(), m_traits, [this](int line, int lines) {
            m_progress->SetRange(lines > 0 ? lines : 1);
            m_progress->SetValue(std::min(line, m_progress->GetRange()));
        });
    // NoList ends as quietly as Done; the other results bring up an error message naming the two
    // paths.
    if (r != zconvert::ConvertResult::Done && r != zconvert::ConvertResult::NoList)
        Services().Message(zconvert::ConvertProblemText(r, m_source->GetPath(), m_destination->GetPath()), GetTitle(),
                           IServices::IconError);
}

void PresetConverterDialog::OnCreate(wxCommandEvent&) { Convert(); }

// Not Close(): the close request would click this button again, as it is the escape button.
void PresetConverterDialog::OnClose(wxCommandEvent&) { EndDialog(wxID_CANCEL); }

void RegisterPresetConverters() {
    // Creation by class name needs the class information linked in; naming it here does.
    (void)wxCLASSINFO(KabPresetConverter);
    RegisterToolDialogBuilder(ToolDialog::PresetConverter, [](MainFrame& f, CDeviceNode*) -> wxDialog* {
        auto* dialog = new TqPresetConverter;
        // On success the caller receives the dialog. If Create fails, the object is deleted here
        // and the null return reports that there is no window.
        if (dialog->Create(&f)) return dialog;
        delete dialog;
        return nullptr;
    });
}
