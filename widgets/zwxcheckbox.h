// SPDX-License-Identifier: MIT
// A check box the program draws in GTK's own look, its caption after it (zwxToggle). It acts as a
// native check box: a click on it or Space turns it (wxEVT_CHECKBOX with its id, the new state
// in the event's int), and assistive technology reads a check box.
#pragma once
#include "widgets/zwxtoggle.h"

class zwxCheckBox : public zwxToggle {
public:
    zwxCheckBox(wxWindow* parent, wxWindowID id, const wxString& label)
        : zwxToggle(parent, id, label, Kind::CheckBox) {}

    bool IsChecked() const { return GetValue(); }
    // No event, as with a native check box.
    void SetValue(bool on) { SetOn(on); }

private:
    void Act() override {
        SetOn(!GetValue());
        Tell(wxEVT_CHECKBOX);
    }
};
