// SPDX-License-Identifier: MIT
#include "widgets/zwxbutton.h"

#include <wx/dcbuffer.h>

#include "widgets/access.h"
#include "widgets/focus_mark.h"
#include "widgets/fonts.h"
#include "widgets/text_extents.h"

// Keeps the button's state in a ButtonLogic and does the window's part around it. Mouse, key and
// focus handlers turn each event into a call on the logic and hand the effects it returns to
// Apply, which takes the focus, sends the click and asks for a redraw. Painting runs from OnPaint
// through Render to DrawLook, which picks picture, ink and label place from a logic object; Draw
// feeds it a made-up one. Setters called from code change the look without sending a click.
wxIMPLEMENT_DYNAMIC_CLASS(zwxButton, wxWindow);

// Makes no window yet, as wx's dynamic creation expects: Create has to follow before the button is
// used.
zwxButton::zwxButton() : logic_(false) {}

zwxButton::zwxButton(bool toggle) : logic_(toggle) {}

zwxButton::zwxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
                     const wxBitmap& highlighted, const wxBitmap& pressed, const wxBitmap& disabled)
    : logic_(false) {
    Create(parent, id, pos, normal, highlighted, pressed, disabled);
}

bool zwxButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
                       const wxBitmap& highlighted, const wxBitmap& pressed, const wxBitmap& disabled) {
    images_[0] = normal;
    images_[1] = highlighted;
    images_[2] = pressed;
    images_[3] = disabled;
    images_[4] = pressed.IsOk() ? ZwxArt::Dimmed(pressed) : disabled;
    // The size is read back from the logic, so that without a normal picture the logic's own
    // default becomes the window's size.
    if (normal.IsOk()) logic_.SetSize(normal.GetWidth(), normal.GetHeight());
    const wxSize size(logic_.Width(), logic_.Height());
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS lets Tab and Return reach OnKey instead of being taken for dialog navigation.
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS, "panel")) return false;
    SetMinSize(size);
    font_ = ZwxFont(8);
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    Bind(wxEVT_PAINT, &zwxButton::OnPaint, this);
    Bind(wxEVT_SIZE, &zwxButton::OnSize, this);
    // Double clicks are bound too: the second press of a fast pair arrives as one, and would
    // otherwise be lost.
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK,
                      wxEVT_MIDDLE_DCLICK, wxEVT_LEFT_UP, wxEVT_MIDDLE_UP, wxEVT_RIGHT_UP, wxEVT_ENTER_WINDOW,
                      wxEVT_LEAVE_WINDOW})
        Bind(type, &zwxButton::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &zwxButton::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &zwxButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &zwxButton::OnFocus, this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.checkable = logic_.IsToggle() && !readAsPush_;
        s.role = s.checkable ? native::AccessRole::ToggleButton : native::AccessRole::PushButton;
        s.name = label_;  // a button without a label is named where it is made
        s.checked = s.checkable && logic_.Value();
        return s;
    });
    return true;
}

void zwxButton::SetButtonLabel(const wxString& label) {
    // A frame gives its buttons their labels again at every update of its unit.
    if (label == label_) return;
    label_ = label;
    Refresh();
}

void zwxButton::SetButtonFont(const wxFont& font) {
    font_ = font;
    Refresh();
}

void zwxButton::SetColours(const wxColour& normal, const wxColour& pressed) {
    normalInk_ = normal;
    pressedInk_ = pressed;
    Refresh();
}

void zwxButton::Press() {
    if (logic_.Press()) Refresh();
}

void zwxButton::Release() {
    if (logic_.Release()) Refresh();
}

void zwxButton::SetValue(bool on) { on ? Press() : Release(); }

void zwxButton::SetUnconfirmed(bool unconfirmed) {
    if (unconfirmed == unconfirmed_) return;
    unconfirmed_ = unconfirmed;
    Refresh();
}

bool zwxButton::DisableButton() {
    wxWindow::Enable(false);
    logic_.SetEnabled(false);
    Refresh();
    return true;
}

bool zwxButton::Enable(bool enable) {
    logic_.SetEnabled(enable);
    Refresh();
    wxWindow::Enable(enable);
    return true;
}

void zwxButton::Apply(const zwxcore::ButtonEffects& e) {
    if (e.takeFocus) SetFocus();
    if (e.send) {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        // The parent, not the button, is the event's object, so a handler tells the buttons apart
        // by id.
        click.SetEventObject(GetParent());
        click.SetInt(e.sentValue);
        // Handled before this call returns, and the lines below still use the button: a handler
        // must not destroy it.
        if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(click);
    }
    if (e.redraw) Refresh();
    // Reported after the handler has run, when a value it may have set is in place.
    if (e.send && logic_.IsToggle()) native::AccessChanged(this);
}

void zwxButton::Render(wxDC& dc) {
    // Asked anew at each paint, so a parent that changes its colour after Create is followed.
    const wxColour back = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    // A key of a disabled window (an offline device's frame) looks disabled as well.
    zwxcore::ButtonLogic shown = logic_;
    // Only the copy is disabled; logic_ keeps its own state for when the parent is enabled again.
    if (!IsEnabled()) shown.SetEnabled(false);
    DrawLook(dc, wxPoint(0, 0), shown, unconfirmed_);
}

void zwxButton::Draw(wxDC& dc, const wxPoint& at, bool on, bool enabled) const {
    zwxcore::ButtonLogic shown(logic_.IsToggle());
    // The label is placed within this size; hover and focus are left out, as a fresh logic has
    // seen neither.
    shown.SetSize(logic_.Width(), logic_.Height());
    shown.SetValue(on);
    shown.SetEnabled(enabled);
    DrawLook(dc, at, shown, false);
}

void zwxButton::DrawLook(wxDC& dc, const wxPoint& at, const zwxcore::ButtonLogic& shown, bool unconfirmed) const {
    const int index = shown.ImageIndex();
    // Index 4 is pressed while disabled, and falls back to the disabled picture. When the chosen
    // picture is invalid, a disabled button gets its normal one greyed, and an enabled button gets
    // none.
    const wxBitmap& image = images_[index == 4 && !images_[4].IsOk() ? 3 : index];
    if (image.IsOk())
        dc.DrawBitmap(image, at.x, at.y, true);
    else if (!shown.Enabled() && images_[0].IsOk())
        dc.DrawBitmap(images_[0].ConvertToDisabled(), at.x, at.y, true);
    wxColour ink;
    switch (shown.Ink()) {
    case zwxcore::LabelInk::Normal: ink = normalInk_; break;
    case zwxcore::LabelInk::Pressed: ink = pressedInk_; break;
    case zwxcore::LabelInk::DisabledGrey: ink = wxColour(130, 130, 130); break;
    case zwxcore::LabelInk::DisabledBlack: ink = *wxBLACK; break;
    }
    // Two units stay free on each side: a 46 x 20 button at (0, 0) is hatched over 42 x 16 from
    // (2, 2).
    if (unconfirmed && shown.Enabled())
        ZwxArt::DrawUnconfirmed(dc, wxRect(at.x + 2, at.y + 2, shown.Width() - 4, shown.Height() - 4), ink);
    if (label_.empty()) return;
    dc.SetFont(font_);
    const wxSize extent = zwxtext::Extent(dc, label_);
    int x = 0, y = 0;
    shown.LabelOrigin(extent.x, extent.y, x, y);
    dc.SetTextForeground(ink);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(label_, at.x + x, at.y + y);
}

void zwxButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
    zwxfocus::Mark(*this, dc);
}

void zwxButton::OnSize(wxSizeEvent& ev) {
    Refresh();
    ev.Skip();
}

void zwxButton::OnMouse(wxMouseEvent& ev) {
    const wxEventType t = ev.GetEventType();
    // No mouse event is skipped, so wx does not focus the button by itself; that is left to
    // takeFocus in Apply.
    if (t == wxEVT_ENTER_WINDOW) Apply(logic_.Enter());
    else if (t == wxEVT_LEAVE_WINDOW) Apply(logic_.Leave());
    else if (ev.ButtonDown() || ev.ButtonDClick()) Apply(logic_.MouseDown());
    else if (ev.ButtonUp()) Apply(logic_.MouseUp(ev.GetX(), ev.GetY()));
}

void zwxButton::OnKey(wxKeyEvent& ev) {
    const int key = ev.GetKeyCode();
    if (key == WXK_TAB) {
        // Only Shift alone goes back; Tab with any other set of modifiers goes forward.
        Navigate(ev.GetModifiers() == wxMOD_SHIFT ? wxNavigationKeyEvent::IsBackward
                                                  : wxNavigationKeyEvent::IsForward);
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE)
        Apply(logic_.Activate());
    else
        ev.Skip();   // the window's accelerators (Ctrl+E, ...) and everything else go on
}

void zwxButton::OnFocus(wxFocusEvent& ev) {
    ev.Skip();
    Apply(ev.GetEventType() == wxEVT_SET_FOCUS ? logic_.FocusGained() : logic_.FocusLost());
    Refresh();  // the focus mark
}

zwxCheckButton::zwxCheckButton() : zwxButton(true) {}

zwxCheckButton::zwxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
                               const wxBitmap& highlighted, const wxBitmap& pressed, const wxBitmap& disabled)
    : zwxButton(true) {
    Create(parent, id, pos, normal, highlighted, pressed, disabled);
}
