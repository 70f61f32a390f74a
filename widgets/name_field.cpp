#include "widgets/name_field.h"

#include <algorithm>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "model/latin1.h"

void KeepDeviceCharacters(wxTextCtrl* field) {
    field->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        const wxChar c = e.GetUnicodeKey();
        if (c != WXK_NONE && !zlatin1::Holds(c)) {
            wxBell();
            return;
        }
        e.Skip();
    });
    // Pasted or composed text comes without a key: what the device cannot hold goes at once.
    field->Bind(wxEVT_TEXT, [field](wxCommandEvent& e) {
        e.Skip();
        const wxString value = field->GetValue();
        const wxString kept = zlatin1::Holdable(value);
        if (kept == value) return;
        const long at = field->GetInsertionPoint() - long(value.length() - kept.length());
        const bool modified = field->IsModified();
        field->ChangeValue(kept);
        if (modified) field->MarkDirty();
        field->SetInsertionPoint(std::max(0L, std::min(at, long(kept.length()))));
        e.SetString(kept);
        wxBell();
    });
}
