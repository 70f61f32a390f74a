// What a field or a list hands over as the toolkit reports it: Enter after the text was typed,
// the focus leaving a field, an item picked.
#pragma once
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/textctrl.h>

inline void TypeAndEnter(wxTextCtrl* field, const wxString& text) {
    field->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
    e.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(e);
}

inline void LeaveField(wxWindow* field) {
    wxFocusEvent e(wxEVT_KILL_FOCUS, field->GetId());
    e.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(e);
}

// An item picked in a drop-down list.
inline void ChooseItem(wxComboBox* box, int item) {
    box->SetSelection(item);
    wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(item);
    box->GetEventHandler()->ProcessEvent(e);
}
