// A radio button the program draws in the toolkit's own radio look. A native one costs a widget,
// an input window and two style sheets, which a page of plots has dozens of, and each of them
// lengthens every later window's close. It acts as the native one: a click selects it and tells
// its parent (nothing when it was already selected), Space does too, the arrows select the
// group's next or previous button, and Tab stops at the group's selected button. A group is the
// run of sibling radios from one made with wxRB_GROUP.
#pragma once
#include <vector>
#include <wx/radiobut.h>
#include <wx/window.h>

#include "widgets/own_look.h"

class zwxRadio : public OwnLook<wxWindow> {
public:
    zwxRadio(wxWindow* parent, wxWindowID id, long style = 0);

    bool GetValue() const { return m_value; }
    // Selected, the group's others are not; no event, as with a native radio.
    void SetValue(bool on);
    std::vector<zwxRadio*> Group() const;

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
    bool AcceptsFocusFromKeyboard() const override;

    // The toolkit's radio drawn into `dc` with its border box at `at`; what a native radio
    // shows in that state, given the colour `ink` (none: the theme's).
    static void DrawIndicator(wxWindow* win, wxDC& dc, const wxPoint& at, bool on, bool hover, bool pressed,
                              bool enabled, bool backdrop, const wxColour& ink);

protected:
    wxSize DoGetBestSize() const override;
    void DoEnable(bool enable) override;

private:
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e);
    void Choose();
    void Step(int step);

    bool m_value = false;
    bool m_groupStart = false;
    bool m_hover = false;
    bool m_pressed = false;
};
