// SPDX-License-Identifier: MIT
// What the drawn check box and radio button share: a control in GTK's own look of one, its
// caption after its indicator as GTK lays a native one out, measured from a native one of the
// same font once per look. A native one costs a widget, an input window and two style sheets, and
// the theme decodes its indicator's picture for each new look of one; the drawn one copies a
// picture drawn once per look and state.
// A click released over it or Space acts (what that does is the kind's own), the focus and the
// pointer are shown as the theme shows them, and assistive technology reads it in the kind's role
// by its caption (one without a caption by the name zwxaccess::Name gives it), checked when on.
#pragma once
#include <wx/window.h>

#include "widgets/click_follow.h"
#include "widgets/own_look.h"

class zwxToggle : public OwnLook<wxWindow> {
public:
    enum class Kind { CheckBox, Radio };

    bool GetValue() const { return m_on; }
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }

    // Where the indicator and the caption lie in the window.
    wxRect BoxRect() const;
    wxPoint CaptionAt() const;

protected:
    zwxToggle(wxWindow* parent, wxWindowID id, const wxString& label, Kind kind);

    // Its state changed, with no event; false when it was so already.
    bool SetOn(bool on);
    // The kind's event, with the state in its int.
    void Tell(wxEventType type);
    // What a click released over it or Space does.
    virtual void Act() = 0;
    // A press on it takes the keyboard.
    virtual void TakeFocus() { SetFocus(); }
    // A key other than Space, on an enabled control; false: not the control's.
    virtual bool OnOtherKey(int) { return false; }

    wxSize DoGetBestSize() const override;
    void DoEnable(bool enable) override;

private:
    // Its least size measured again (a new caption or theme), and drawn again.
    void Measure();
    void OnPaint(wxPaintEvent& e);

    Kind m_kind;
    wxString m_label;
    bool m_on = false;
    ClickFollow m_click;
};
