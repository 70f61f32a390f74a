// SPDX-License-Identifier: MIT
// One radio button the program draws in GTK's own radio look, without a caption: for a group
// whose buttons stand apart in their panel's layout (a caption or other controls between them),
// where one window for the whole group (zwxRadioGroup) cannot lie. A native radio costs a
// widget, an input window and two style sheets, and the theme decodes its bullet picture for each
// new look of one; the drawn one copies a picture drawn once per look.
// It acts as a native radio of a group: the group is the drawn radios of one parent from one made
// with wxRB_GROUP up to the next such; a click or Space selects it (wxEVT_RADIOBUTTON with its
// id, nothing when it was already selected), the arrows select the next or previous shown button
// of its group, and Tab stops once a group, at its selected button. Assistive technology reads a
// radio button, named as zwxaccess::Name names it.
#pragma once
#include <vector>
#include <wx/window.h>

#include "widgets/click_follow.h"
#include "widgets/own_look.h"

class zwxRadioButton : public OwnLook<wxWindow> {
public:
    // `style`: wxRB_GROUP for the first of a group.
    zwxRadioButton(wxWindow* parent, wxWindowID id, long style = 0);

    bool GetValue() const { return m_on; }
    // Selected, the others of its group not; no event, as with a native radio.
    void SetValue(bool on);
    // The buttons of its group, in their order, itself among them.
    std::vector<zwxRadioButton*> Group() const;

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
    bool Show(bool show = true) override;
    // Where Tab stops in its group: the selected button, else the first that can take the focus.
    bool IsTabStop() const;

protected:
    wxSize DoGetBestSize() const override;
    void DoEnable(bool enable) override;

private:
    void OnPaint(wxPaintEvent& e);
    void OnKey(wxKeyEvent& e);
    void Choose();
    void Step(int step);
    // GTK's focus chain holds every button: only the group's Tab stop (and one that has the
    // focus) may take it there.
    void SetTabStops() const;
    void Focus();

    bool m_startsGroup;
    bool m_on = false;
    ClickFollow m_click;
};
