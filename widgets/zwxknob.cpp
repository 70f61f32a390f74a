// SPDX-License-Identifier: MIT
#include "widgets/zwxknob.h"

#include <wx/dcbuffer.h>

#include "widgets/access.h"
#include "widgets/focus_mark.h"
#include "widgets/art.h"

// Draws a rotary knob from two pictures and turns mouse, wheel and key input into value changes.
// The value, its maximum, the drag and the pointer angle live in logic_, which the input handlers,
// painting and the accessibility description share. User input ends in ChangeAndSend, which stores
// the value through SetValue and then sends zwxEVT_KNOB, while a plain SetValue from the program
// sends no event. Create must run before the knob is used, since it loads the pictures and binds
// the handlers.
wxIMPLEMENT_DYNAMIC_CLASS(GKnobEvent, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(zwxKnob, wxPanel);
wxDEFINE_EVENT(zwxEVT_KNOB, GKnobEvent);

zwxKnob::zwxKnob(wxWindow* parent, wxWindowID id, const wxPoint& pos, float maximum, long style,
                 const wxBitmap& background, const wxBitmap& pointer) {
    Create(parent, id, pos, maximum, style, background, pointer);
}

bool zwxKnob::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, float maximum, long style,
                     const wxBitmap& background, const wxBitmap& pointer) {
    background_ = background.IsOk() ? background : ZwxArt::KnobBackground();
    pointer_ = pointer.IsOk() ? pointer : ZwxArt::KnobPointer();
    pointerImage_ = pointer_.ConvertToImage();
    // Pictures without transparency get an alpha channel here, so Turned is given one in every
    // case.
    if (!pointerImage_.HasAlpha()) pointerImage_.InitAlpha();
    const wxSize size = background_.GetSize();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style | wxBORDER_NONE | wxWANTS_CHARS, "knob")) return false;
    SetMinSize(size);
    logic_.SetMaximum(maximum);
    hit_ = wxRect(wxPoint(0, 0), size);
    Bind(wxEVT_PAINT, &zwxKnob::OnPaint, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW,
                      wxEVT_MOUSEWHEEL, wxEVT_RIGHT_UP})
        Bind(type, &zwxKnob::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &zwxKnob::OnKey, this);
    zwxfocus::RedrawOnFocus(*this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::Dial;
        s.value = logic_.Value();
        s.maximum = logic_.Maximum();
        s.valueText = wxString::Format("%g", s.value);
        return s;
    });
    // The capture is already gone when this event arrives, so only the logic's drag is ended and
    // ReleaseMouse is not called.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { logic_.EndDrag(); });
    return true;
}

zwxKnob::~zwxKnob() {
    // wxWidgets requires that a window gives up the capture before it is destroyed.
    if (HasCapture()) ReleaseMouse();
}

void zwxKnob::SetValue(float value) {
    if (!logic_.SetValue(value)) return;
    Refresh();
    native::AccessChanged(this);
}

void zwxKnob::SetMaximum(float maximum) {
    logic_.SetMaximum(maximum);
    Refresh();
}

// Sends the event even when SetValue changed nothing, and carries the value read back from the
// logic. At a maximum of 10, a wheel step up asks for 11 and the event reports 10.
void zwxKnob::ChangeAndSend(float value) {
    SetValue(value);
    GKnobEvent ev(zwxEVT_KNOB, GetId());
    ev.SetEventObject(this);
    ev.SetValue(logic_.Value());
    GetEventHandler()->ProcessEvent(ev);
}

void zwxKnob::EndDrag() {
    logic_.EndDrag();
    if (HasCapture()) ReleaseMouse();
}

void zwxKnob::OnMouse(wxMouseEvent& ev) {
    const wxEventType t = ev.GetEventType();
    if (t == wxEVT_LEFT_DOWN) {
        // The hit rectangle limits only where a press may start a drag; the wheel and a double
        // click work over the whole control.
        if (!hit_.Contains(ev.GetPosition())) return;
        SetFocus();
        logic_.BeginDrag(ev.GetY());
        if (!HasFlag(kNoCapture) && !HasCapture()) CaptureMouse();
    } else if (t == wxEVT_MOTION) {
        if (logic_.Dragging() && ev.ButtonIsDown(wxMOUSE_BTN_ANY)) {
            logic_.DragTo(ev.GetY());
            // DragTo has already moved the logic, so SetValue may find no change and return before
            // its own redraw.
            Refresh();
            ChangeAndSend(logic_.Value());
        }
    } else if (t == wxEVT_LEFT_UP) {
        EndDrag();
    } else if (t == wxEVT_LEAVE_WINDOW) {
        // Without capture a release outside the window would not be seen here, so leaving has to
        // end the drag.
        if (HasFlag(kNoCapture) && logic_.Dragging()) EndDrag();
    } else if (t == wxEVT_LEFT_DCLICK) {
        ChangeAndSend(logic_.Maximum() / 2);
    } else if (t == wxEVT_MOUSEWHEEL) {
        if (ev.GetWheelRotation() > 0) ChangeAndSend(logic_.Value() + 1);
        else if (ev.GetWheelRotation() < 0) ChangeAndSend(logic_.Value() - 1);
    } else if (t == wxEVT_RIGHT_UP) {
        if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(ev);
    }
}

void zwxKnob::OnKey(wxKeyEvent& ev) {
    switch (ev.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: ChangeAndSend(logic_.Value() + 1); break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: ChangeAndSend(logic_.Value() - 1); break;
    default: ev.Skip();
    }
}

void zwxKnob::Render(wxDC& dc) {
    wxWindow* parent = GetParent();
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    dc.DrawBitmap(background_, 0, 0, true);
    // The pointer turns about its own centre, placed over the face's centre.
    const int x = (background_.GetWidth() - pointerImage_.GetWidth()) / 2;
    // The offsets come from the unturned pointer, so centring relies on Turned keeping the
    // picture's size. A face 60 high and a pointer 40 high give 10.
    const int y = (background_.GetHeight() - pointerImage_.GetHeight()) / 2;
    dc.DrawBitmap(wxBitmap(ZwxArt::Turned(pointerImage_, logic_.Angle())), x, y, true);
}

void zwxKnob::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
    // Marked after Render, which clears the whole surface and would wipe an earlier mark.
    zwxfocus::Mark(*this, dc);
}
