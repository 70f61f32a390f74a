// SPDX-License-Identifier: MIT
#include "widgets/name_field.h"

#include <algorithm>
#include <memory>
#include <wx/textctrl.h>
#include <wx/weakref.h>
#include "model/latin1.h"
#include "model/services.h"

namespace {

void Refuse(const wxString& refused) {
    Services().Message(zlatin1::RefusalText("The unit", refused), "Name", IServices::IconError);
}

}  // namespace

void KeepDeviceCharacters(wxTextCtrl* field) {
    // The name as it stood before the text that brought what the device cannot hold.
    auto held = std::make_shared<wxString>(field->GetValue());
    field->Bind(wxEVT_SET_FOCUS, [field, held](wxFocusEvent& e) {
        e.Skip();
        if (zlatin1::Unholdable(field->GetValue()).empty()) *held = field->GetValue();
    });
    field->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        const wxChar c = e.GetUnicodeKey();
        if (c != WXK_NONE && !zlatin1::Holds(c)) {
            Refuse(wxString(c));
            return;
        }
        e.Skip();
    });
    // Pasted or composed text comes without a key: refused as a whole, once GTK has
    // finished setting the text.
    field->Bind(wxEVT_TEXT, [field, held](wxCommandEvent& e) {
        e.Skip();
        if (zlatin1::Unholdable(field->GetValue()).empty()) {
            *held = field->GetValue();
            return;
        }
        wxWeakRef<wxTextCtrl> alive(field);
        field->CallAfter([alive, held] {
            if (!alive) return;
            const wxString refused = zlatin1::Unholdable(alive->GetValue());
            if (refused.empty()) return;
            const long at = std::min(alive->GetInsertionPoint(), long(held->length()));
            const bool modified = alive->IsModified();
            alive->ChangeValue(*held);
            if (modified) alive->MarkDirty();
            alive->SetInsertionPoint(std::max(0L, at));
            Refuse(refused);
        });
    });
}
