// A choice and a typed text as the controls report them to their handlers.
#pragma once
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace tqinput {

inline void Choose(wxComboBox* box, int item) {
    box->SetSelection(item);
    wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(item);
    box->GetEventHandler()->ProcessEvent(e);
}

// The text set and Enter pressed.
inline void Enter(wxTextCtrl* field, const wxString& text) {
    field->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
    e.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(e);
}

}  // namespace tqinput
