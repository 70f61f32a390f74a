// SPDX-License-Identifier: MIT
// A narrow pair of up and down arrows: a click on the upper half steps up, on the lower half down,
// as spin-button events with the control's id. GTK's own spin button is far wider on this
// desktop than a row of timed entries can spare. A value field holds its arrows itself
// (zwxValueField::SetArrows) and draws them with Draw.
#pragma once
#include <wx/window.h>
#include "widgets/own_look.h"

class wxColour;
class wxDC;

class zwxSpinArrows : public OwnLook<wxWindow> {
public:
    zwxSpinArrows() = default;
    // With wxSP_ARROW_KEYS in `style` the Up and Down keys step as the arrows do.
    zwxSpinArrows(wxWindow* parent, wxWindowID id, const wxSize& size = wxSize(15, 19), long style = 0);

    // The field the arrows step: a click on them gives it the focus, so Enter and the keys that
    // follow go to the value just stepped, not to whatever had the focus before.
    void SetField(wxWindow* field) { m_field = field; }

    // The arrows' look in `r` of `dc` beside a field of colour `paper`, in shades of it with an
    // ink that reads on it in any theme; `pressed` +1 upper arrow held, -1 lower, 0 none. A row
    // that draws itself until it is used shows its arrows so.
    static void Draw(wxDC& dc, const wxRect& r, const wxColour& paper, bool enabled, int pressed = 0);

protected:
    wxSize DoGetBestSize() const override { return m_size; }

private:
    void OnPaint(wxPaintEvent& ev);
    void OnMouse(wxMouseEvent& ev);
    void OnKey(wxKeyEvent& ev);
    void Send(bool up);

    wxSize m_size{15, 19};
    wxWindow* m_field = nullptr;
    int m_pressed = 0;  // +1 upper arrow held, -1 lower, 0 none

    wxDECLARE_DYNAMIC_CLASS(zwxSpinArrows);
};
