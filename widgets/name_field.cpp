#include "widgets/name_field.h"

#include <algorithm>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>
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
    // Pasted or composed text comes without a key: what the device cannot hold goes at once,
    // once the toolkit has finished setting the text.
    field->Bind(wxEVT_TEXT, [field](wxCommandEvent& e) {
        e.Skip();
        if (zlatin1::Holdable(field->GetValue()) == field->GetValue()) return;
        wxWeakRef<wxTextCtrl> alive(field);
        field->CallAfter([alive] {
            if (!alive) return;
            const wxString value = alive->GetValue();
            const wxString kept = zlatin1::Holdable(value);
            if (kept == value) return;
            const long at = alive->GetInsertionPoint() - long(value.length() - kept.length());
            const bool modified = alive->IsModified();
            alive->ChangeValue(kept);
            if (modified) alive->MarkDirty();
            alive->SetInsertionPoint(std::max(0L, std::min(at, long(kept.length()))));
            wxBell();
        });
    });
}
