// SPDX-License-Identifier: MIT
// A rotary knob drawn from a face and a pointer that turns with the value.
#pragma once
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/panel.h>

#include "widgets/core/knob_logic.h"
#include "widgets/own_look.h"

class GKnobEvent : public wxCommandEvent {
public:
    GKnobEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    GKnobEvent(const GKnobEvent& o) : wxCommandEvent(o), value_(o.value_) {}
    wxEvent* Clone() const override { return new GKnobEvent(*this); }

    float GetValue() const { return value_; }
    void SetValue(float v) { value_ = v; }

private:
    float value_ = 0.0f;
    wxDECLARE_DYNAMIC_CLASS(GKnobEvent);
};

wxDECLARE_EVENT(zwxEVT_KNOB, GKnobEvent);

class zwxKnob : public OwnLook<wxPanel> {
public:
    // Style bit: no mouse capture, and leaving the window ends a drag.
    static constexpr long kNoCapture = 0x1;

    zwxKnob() = default;
    ~zwxKnob() override;
    // Invalid pictures are replaced by the program's own face and pointer; the hit rectangle is the
    // whole control until set.
    zwxKnob(wxWindow* parent, wxWindowID id, const wxPoint& pos, float maximum, long style = 0,
            const wxBitmap& background = wxNullBitmap, const wxBitmap& pointer = wxNullBitmap);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, float maximum, long style = 0,
                const wxBitmap& background = wxNullBitmap, const wxBitmap& pointer = wxNullBitmap);

    // Clamps to 0 .. maximum and redraws.
    virtual void SetValue(float value);
    float GetValue() const { return logic_.Value(); }
    void SetMaximum(float maximum);
    float GetMaximum() const { return logic_.Maximum(); }
    void SetHitRect(const wxRect& rect) { hit_ = rect; }
    bool IsDragging() const { return logic_.Dragging(); }
    const zwxcore::KnobLogic& Logic() const { return logic_; }
    void Render(wxDC& dc);

private:
    void ChangeAndSend(float value);
    void EndDrag();
    void OnPaint(wxPaintEvent& ev);
    void OnMouse(wxMouseEvent& ev);
    void OnKey(wxKeyEvent& ev);

    zwxcore::KnobLogic logic_;
    wxRect hit_;
    wxBitmap background_, pointer_;
    wxImage pointerImage_;

    wxDECLARE_DYNAMIC_CLASS(zwxKnob);
};
