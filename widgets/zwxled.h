// SPDX-License-Identifier: MIT
// Indicator lamps: one colour off, on or blinking; and a lamp of five fixed looks.
#pragma once
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>
#include "widgets/own_look.h"

class zwxLed;
class zwxMultiLed;

class BlinkTimer : public wxTimer {
public:
    explicit BlinkTimer(zwxLed* led) : led_(led) {}
    void Notify() override;

private:
    zwxLed* led_;
};

class zwxLed : public ShownOnly {
public:
    static constexpr int kBlinkPeriod = 250;

    zwxLed() = default;
    // Colour type 1 green, 2 yellow, 3 red, any other grey.
    zwxLed(wxWindow* parent, wxWindowID id, const wxPoint& pos, int colourType);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, int colourType);
    ~zwxLed() override;

    // 0 off, 1 on, 2 blinking.
    void SetState(int state);
    // Takes the pictures of another colour type; shown from the next redraw on.
    void SetLedType(int colourType);
    // What the lamp means ("Input A Signal"): a screen reader reads it with on, off or blinking.
    void SetMeaning(const wxString& meaning);
    const wxString& GetMeaning() const { return meaning_; }

    int GetState() const { return state_; }
    int GetColourType() const { return colourType_; }
    bool GetBlinkPhase() const { return phase_; }
    bool IsBlinking() const { return timer_ && timer_->IsRunning(); }
    bool ShowsOn() const;
    void Render(wxDC& dc);

private:
    friend class BlinkTimer;
    void FlipPhase();
    void OnPaint(wxPaintEvent& ev);

    wxBitmap off_, on_;
    int state_ = 0;
    int colourType_ = 0;
    wxString meaning_;
    bool phase_ = false;
    BlinkTimer* timer_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxLed);
};

// Flips a multi-LED's phase; nothing in the program starts it, so a multi-LED never blinks.
class BlinkTimerML : public wxTimer {
public:
    explicit BlinkTimerML(zwxMultiLed* led) : led_(led) {}
    void Notify() override;

private:
    zwxMultiLed* led_;
};

class zwxMultiLed : public ShownOnly {
public:
    zwxMultiLed() = default;
    zwxMultiLed(wxWindow* parent, wxWindowID id, const wxPoint& pos);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos);
    ~zwxMultiLed() override;

    // 0 grey, 1 dark green, 2 bright green, 3 yellow, 4 red.
    void SetState(int index);
    int GetState() const { return state_; }
    // What the lamp means ("Sign/Lim 1"): a screen reader reads it with its state: off, no
    // signal, signal, warning or alarm.
    void SetMeaning(const wxString& meaning);
    const wxString& GetMeaning() const { return meaning_; }
    void Render(wxDC& dc);

private:
    friend class BlinkTimerML;
    void OnPaint(wxPaintEvent& ev);

    wxBitmap images_[5];
    int state_ = 0;
    wxString meaning_;
    bool phase_ = false;
    BlinkTimerML* timer_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(zwxMultiLed);
};
