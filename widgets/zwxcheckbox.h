// SPDX-License-Identifier: MIT
// A check box the program draws in GTK's own look, its caption after it: a native one costs a
// widget, an input window and two style sheets, and the theme decodes its check mark's picture
// for each new look of one; the drawn one copies a picture drawn once per look and state.
// It acts as a native check box: a click on it or Space turns it (wxEVT_CHECKBOX with its id,
// the new state in the event's int), and assistive technology reads a check box by its caption
// (one without a caption by the name zwxaccess::Name gives it).
#pragma once
#include <wx/window.h>

#include "widgets/click_follow.h"
#include "widgets/own_look.h"

class zwxCheckBox : public OwnLook<wxWindow> {
public:
    zwxCheckBox(wxWindow* parent, wxWindowID id, const wxString& label);

    bool GetValue() const { return m_on; }
    bool IsChecked() const { return m_on; }
    // No event, as with a native check box.
    void SetValue(bool on);
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }

    // Where the box and the caption lie in the window.
    wxRect BoxRect() const;
    wxPoint CaptionAt() const;

protected:
    wxSize DoGetBestSize() const override;
    void DoEnable(bool enable) override;

private:
    void OnPaint(wxPaintEvent& e);
    void Toggle();

    wxString m_label;
    bool m_on = false;
    ClickFollow m_click;
};
