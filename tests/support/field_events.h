// SPDX-License-Identifier: MIT
// What a field or a list hands over as wx reports it: Enter after the text was typed,
// the focus leaving a field, an item picked.
#pragma once
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include "widgets/zwxvaluefield.h"

// The text of a value field that draws itself, or of a native field; empty for anything else.
inline wxString FieldText(wxWindow* w) {
    if (auto* f = dynamic_cast<zwxValueField*>(w)) return f->GetValue();
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->GetValue();
    return wxString();
}
// Typed over, as SetValue does it (wxEVT_TEXT follows).
inline void SetFieldText(wxWindow* w, const wxString& text) {
    if (auto* f = dynamic_cast<zwxValueField*>(w)) f->SetValue(text);
    else if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->SetValue(text);
}

// A native field or one that draws itself.
template <class TextField>
void TypeAndEnter(TextField* field, const wxString& text) {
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

// The value field below `parent` whose arrows send spin events with `spinId`; null when none.
inline zwxValueField* ArrowsField(const wxWindow* parent, wxWindowID spinId) {
    for (wxWindow* w : parent->GetChildren()) {
        if (auto* f = dynamic_cast<zwxValueField*>(w); f && f->HasArrows() && f->ArrowsId() == spinId) return f;
        if (zwxValueField* f = ArrowsField(w, spinId)) return f;
    }
    return nullptr;
}
// A click on the upper (`up`) or lower arrow of that field: the spin event the arrows send.
inline void StepArrows(wxWindow* parent, wxWindowID spinId, bool up) {
    if (zwxValueField* f = ArrowsField(parent, spinId)) f->Step(up);
    else ADD_FAILURE() << "no arrows " << spinId;
}

// An item picked in a drop-down list.
template <class List>
inline void ChooseItem(List* box, int item) {
    box->SetSelection(item);
    wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(item);
    box->GetEventHandler()->ProcessEvent(e);
}
