// SPDX-License-Identifier: MIT
// One radio button the program draws in GTK's own radio look, with or without a caption after
// it (zwxToggle). It acts as a native radio of a group: the group is the drawn radios of one
// parent from one made with wxRB_GROUP up to the next such; a click or Space selects it
// (wxEVT_RADIOBUTTON with its id, nothing when it was already selected), the arrows select the
// next or previous shown button of its group, and Tab stops once a group, at its selected
// button. Assistive technology reads a radio button.
#pragma once
#include <vector>

#include "widgets/zwxtoggle.h"

class zwxRadioButton : public zwxToggle {
public:
    // `style`: wxRB_GROUP for the first of a group.
    zwxRadioButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(), long style = 0);

    // Selected, the others of its group not; no event, as with a native radio.
    void SetValue(bool on);
    // The buttons of its group, in their order, itself among them.
    std::vector<zwxRadioButton*> Group() const;

    bool Show(bool show = true) override;
    // Where Tab stops in its group: the selected button, else the first that can take the focus.
    bool IsTabStop() const;

protected:
    void DoEnable(bool enable) override;

private:
    void Act() override;
    void TakeFocus() override;
    bool OnOtherKey(int code) override;
    void Step(int step);
    // GTK's focus chain holds every button: only the group's Tab stop (and one that has the
    // focus) may take it there.
    void SetTabStops() const;

    bool m_startsGroup;
};
