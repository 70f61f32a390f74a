// SPDX-License-Identifier: MIT
// Radio buttons the program draws in the theme's radio look (wxRendererNative's): a whole group
// in one window, each button followed by its caption. A native radio costs a widget, an input window and two
// style sheets, which a page of plots has dozens of. The group acts as a native one: a click on
// a button selects it and tells the parent (wxEVT_RADIOBUTTON with the button's
// id; nothing when it was already selected), Space does too, the arrows select the next or
// previous button, and Tab stops once, at the selected button. Assistive technology reads one
// radio button per button, named by its caption.
#pragma once
#include <vector>
#include <wx/window.h>

#include "widgets/own_look.h"

class zwxRadioGroup : public OwnLook<wxWindow> {
public:
    struct Button {
        wxWindowID id;
        wxString caption;
    };
    // The room the sizer cells it stands for had: around each button and caption, after each
    // caption, and between neighbouring cells.
    struct Spacing {
        int around = 0;
        int afterCaption = 0;
        int gap = 0;
    };

    zwxRadioGroup(wxWindow* parent, std::vector<Button> buttons, const Spacing& spacing);

    int Count() const { return int(m_buttons.size()); }
    // The button of `id`, -1 for none of the group's.
    int IndexOf(wxWindowID id) const;
    wxWindowID IdOf(int button) const { return m_buttons[size_t(button)].id; }
    // The selected button, -1 while none is.
    int GetSelection() const { return m_selected; }
    bool IsChecked(wxWindowID id) const { return m_selected >= 0 && IndexOf(id) == m_selected; }
    // Selects the button of `id`, the others not; no event, as with a native radio.
    void Select(wxWindowID id);
    // The button that has the focus while the group has it.
    int FocusedButton() const { return m_focus; }
    // Where a button's indicator and its caption lie in the window.
    wxRect ButtonRect(int button) const { return m_buttons[size_t(button)].box; }
    wxRect CaptionRect(int button) const { return m_buttons[size_t(button)].text; }
    // The group below `parent` that holds the button of `id`, or null.
    static zwxRadioGroup* Holding(const wxWindow* parent, wxWindowID id);

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }

    // The theme's radio (wxRendererNative's) where a native radio in `button` shows its
    // indicator, over `under`; ringed in `ink` where it would not stand out from `under`.
    static void DrawIndicator(wxWindow* win, wxDC& dc, const wxRect& button, bool on, bool hover, bool enabled,
                              const wxColour& under, const wxColour& ink);
    // What a native radio with no label measures in `font`, made below `parent`.
    static wxSize IndicatorSize(wxWindow* parent, const wxFont& font);

protected:
    wxSize DoGetBestSize() const override { return m_size; }
    void DoEnable(bool enable) override;

private:
    struct Part {
        wxWindowID id;
        wxString caption;
        wxRect box, text;
    };
    void Place(const Spacing& spacing);
    int ButtonAt(const wxPoint& p) const;
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e);
    void SetSelection(int button);
    void Choose(int button);
    void MoveFocus(int button);
    void Step(int step);

    std::vector<Part> m_buttons;
    wxSize m_size;
    int m_selected = -1;
    int m_focus = 0;
    int m_hover = -1;
    int m_pressed = -1;
    int m_clicked = -1;  // the button a click gave the focus to, until the focus comes
    bool m_focused = false;
};
