// A field's text handed over as the toolkit reports it: Enter after the text was typed, and the
// focus leaving it.
#pragma once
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
