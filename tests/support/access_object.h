// SPDX-License-Identifier: MIT
// The object a screen reader reads for a window, for the in-process tests of what it reads.
#pragma once
#include <gtk/gtk.h>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include "platform/native.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxknob.h"
#include "widgets/zwxlist.h"
#include "widgets/zwxradiobutton.h"
#include "widgets/zwxvaluefield.h"

// A drawn control's object stands in a child of its widget; any other window's is its widget's own.
inline AtkObject* AccessibleOf(wxWindow* window) { return static_cast<AtkObject*>(native::AccessibleOf(window)); }

// The role a control acts as; ATK_ROLE_INVALID for what takes no input.
inline AtkRole AccessRoleOf(wxWindow* w) {
    if (dynamic_cast<wxRadioButton*>(w) || dynamic_cast<zwxRadioButton*>(w)) return ATK_ROLE_RADIO_BUTTON;
    if (auto* f = dynamic_cast<zwxValueField*>(w)) return f->HasArrows() ? ATK_ROLE_SPIN_BUTTON : ATK_ROLE_ENTRY;
    // A key that opens a window (Store, Recall) is pushed, though it stays down while it is open.
    if (auto* b = dynamic_cast<zwxCheckButton*>(w)) return b->ReadsAsPushButton() ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_TOGGLE_BUTTON;
    if (dynamic_cast<zwxButton*>(w) || dynamic_cast<wxButton*>(w)) return ATK_ROLE_PUSH_BUTTON;
    if (dynamic_cast<zwxFader*>(w)) return ATK_ROLE_SLIDER;
    if (dynamic_cast<zwxKnob*>(w)) return ATK_ROLE_DIAL;
    if (dynamic_cast<wxChoice*>(w) || dynamic_cast<wxComboBox*>(w) || dynamic_cast<zwxList*>(w)) return ATK_ROLE_COMBO_BOX;
    if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<zwxCheckBox*>(w)) return ATK_ROLE_CHECK_BOX;
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {  // GTK's own field
        if (t->HasFlag(wxTE_PASSWORD)) return ATK_ROLE_PASSWORD_TEXT;
        // Several lines are read in the pane they scroll in, named with it.
        return t->IsMultiLine() ? ATK_ROLE_SCROLL_PANE : ATK_ROLE_TEXT;
    }
    if (dynamic_cast<wxSpinCtrl*>(w)) return ATK_ROLE_SPIN_BUTTON;
    if (dynamic_cast<wxListBox*>(w)) return ATK_ROLE_SCROLL_PANE;  // GTK's list, in the pane it scrolls in
    return ATK_ROLE_INVALID;
}

// The enabled controls shown below `w` that take input.
inline void AccessInputs(wxWindow* w, std::vector<wxWindow*>& found) {
    for (wxWindow* child : w->GetChildren()) {
        if (!child->IsShownOnScreen()) continue;
        if (AccessRoleOf(child) != ATK_ROLE_INVALID && child->IsEnabled())
            found.push_back(child);
        else
            AccessInputs(child, found);
    }
}

inline std::string AccessDescribe(wxWindow* w) {
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " in " +
           std::string(wxString(w->GetParent()->GetClassInfo()->GetClassName()).utf8_str()) + " id " +
           std::to_string(w->GetId()) + " at " + std::to_string(w->GetPosition().x) + "," +
           std::to_string(w->GetPosition().y);
}
