// SPDX-License-Identifier: MIT
#include "widgets/zwxled.h"

#include <wx/dcbuffer.h>

#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/core/led_logic.h"

// Implements two picture-based indicator lamps that share their window creation, drawing and timer
// clean-up through the helpers below. Each Create loads the pictures first, sizes the window from
// one of them, then adds the timer, the paint handler and a description for screen readers.
// SetState stores the state, reports a change to assistive technology and asks for a redraw, and
// Render picks the picture from the stored state. In zwxLed a running timer also flips phase_,
// which makes the lamp blink.
wxIMPLEMENT_DYNAMIC_CLASS(zwxLed, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(zwxMultiLed, wxWindow);

namespace {

// Lamps take their size from the picture, 16 x 16 without one.
wxSize LampSize(const wxBitmap& image) { return image.IsOk() ? image.GetSize() : wxSize(16, 16); }

bool CreateLamp(wxWindow* lamp, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    lamp->SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!lamp->Create(parent, id, pos, size, wxBORDER_NONE, "panel")) return false;
    // The minimum size keeps a sizer from squeezing the lamp below its picture.
    lamp->SetMinSize(size);
    if (parent) {
        lamp->SetBackgroundColour(parent->GetBackgroundColour());
        lamp->SetForegroundColour(parent->GetForegroundColour());
    }
    return true;
}

// Lamps stop their blink timer before they go.
template <class Timer>
void EndTimer(Timer*& timer) {
    // The pointer is null when Create never ran or failed before making the timer. It is taken by
    // reference so that the lamp's own member is cleared too.
    if (!timer) return;
    timer->Stop();
    delete timer;
    timer = nullptr;
}

void DrawLamp(wxWindow* lamp, wxDC& dc, const wxBitmap& image) {
    wxWindow* parent = lamp->GetParent();
    // The parent's colour is read at every paint, so transparent parts of the picture follow a
    // later change of it.
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : lamp->GetBackgroundColour()));
    dc.Clear();
    if (image.IsOk()) dc.DrawBitmap(image, 0, 0, true);
}

}  // namespace

void BlinkTimer::Notify() { led_->FlipPhase(); }

zwxLed::zwxLed(wxWindow* parent, wxWindowID id, const wxPoint& pos, int colourType) {
    Create(parent, id, pos, colourType);
}

bool zwxLed::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, int colourType) {
    colourType_ = colourType;
    // Must come before CreateLamp, because the window takes its size from off_.
    SetLedType(colourType);
    if (!CreateLamp(this, parent, id, pos, LampSize(off_))) return false;
    timer_ = new BlinkTimer(this);
    Bind(wxEVT_PAINT, &zwxLed::OnPaint, this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::Indicator;
        static const char* const states[] = {"off", "on", "blinking"};
        // The state indexes the words directly, so values outside 0 to 2 fall back to "off". With
        // the meaning "Input A Signal" and state 2 the name is "Input A Signal blinking".
        s.name = meaning_ + (meaning_.empty() ? "" : " ") + states[state_ >= 0 && state_ <= 2 ? state_ : 0];
        return s;
    });
    return true;
}

void zwxLed::SetMeaning(const wxString& meaning) {
    meaning_ = meaning;
    native::AccessChanged(this);
}

// The timer holds a plain pointer to this lamp, so it must not outlive it.
zwxLed::~zwxLed() { EndTimer(timer_); }

void zwxLed::SetLedType(int colourType) {
    const zwxcore::LedPair looks = zwxcore::LedLooksOfType(colourType);
    off_ = ZwxArt::Led(looks.off);
    on_ = ZwxArt::Led(looks.on);
    Refresh();  // a new look shows at once, not at the next change of state
}

void zwxLed::SetState(int state) {
    // Told again at every update of its unit: a blinking lamp keeps its rhythm, a steady one is
    // not drawn again.
    if (state == state_) return;
    state_ = state;
    native::AccessChanged(this);
    // Before Create there is no timer, and the state is only stored.
    if (timer_) {
        if (timer_->IsRunning()) timer_->Stop();
        // Each tick flips the phase, so a full cycle of on and off lasts two periods, 500 ms. The
        // phase is not reset here, so blinking takes up from whichever phase was left.
        if (state == 2) timer_->Start(kBlinkPeriod, wxTIMER_CONTINUOUS);
    }
    Refresh();
}

// Combines state and phase only; whether the window is enabled is checked separately in Render.
bool zwxLed::ShowsOn() const { return zwxcore::LedShowsOn(state_, phase_); }

void zwxLed::FlipPhase() {
    phase_ = !phase_;
    Refresh();
}

// A lamp of a disabled window (an offline device's frame) is dark.
void zwxLed::Render(wxDC& dc) { DrawLamp(this, dc, ShowsOn() && IsEnabled() ? on_ : off_); }

void zwxLed::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void BlinkTimerML::Notify() {
    led_->phase_ = !led_->phase_;
    led_->Refresh();
}

zwxMultiLed::zwxMultiLed(wxWindow* parent, wxWindowID id, const wxPoint& pos) { Create(parent, id, pos); }

bool zwxMultiLed::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos) {
    // The index in images_ is the state itself, so this order must match the state words in the
    // description below.
    for (int i = 0; i < 5; ++i) images_[i] = ZwxArt::Led(zwxcore::MultiLedLook(i));
    if (!CreateLamp(this, parent, id, pos, LampSize(images_[0]))) return false;
    timer_ = new BlinkTimerML(this);
    Bind(wxEVT_PAINT, &zwxMultiLed::OnPaint, this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::Indicator;
        static const char* const states[] = {"off", "no signal", "signal", "warning", "alarm"};
        s.name = meaning_ + (meaning_.empty() ? "" : " ") + states[state_ >= 0 && state_ < 5 ? state_ : 0];
        return s;
    });
    return true;
}

void zwxMultiLed::SetMeaning(const wxString& meaning) {
    meaning_ = meaning;
    native::AccessChanged(this);
}

zwxMultiLed::~zwxMultiLed() { EndTimer(timer_); }

void zwxMultiLed::SetState(int index) {
    // Told again at every update of its unit: a reader hears only a change, with the new state.
    if (index != state_) {
        // The index is stored unchecked, and GetState returns it as given; Render and the
        // description each treat one outside 0 to 4 as 0.
        state_ = index;
        native::AccessChanged(this);
    }
    Refresh();
}

// A disabled lamp shows picture 0 without losing its state: state 4 draws images_[4] again once
// the window is enabled and repainted.
void zwxMultiLed::Render(wxDC& dc) { DrawLamp(this, dc, images_[IsEnabled() && state_ >= 0 && state_ < 5 ? state_ : 0]); }

void zwxMultiLed::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
