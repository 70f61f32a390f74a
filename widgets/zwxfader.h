// SPDX-License-Identifier: MIT
// The vertical level fader: a track with ticks and a scale, and a thumb drawn from pictures.
#pragma once
#include <memory>
#include <vector>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "widgets/core/fader_logic.h"
#include "widgets/own_look.h"

class zwxFader : public OwnLook<wxWindow> {
public:
    static constexpr int kGatePeriod = 50;

    zwxFader();
    ~zwxFader() override;
    // Style: wx's slider bits with the fader's meanings (ticks 0x10, labels 0x20, texts
    // 0x40, texts left 0x80, thumb pictures 0x100, plain track 0x200, outline 0x400). Thumb
    // pictures: locked, highlighted, normal; an invalid one is absent.
    zwxFader(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name, const wxBitmap& locked = wxNullBitmap, const wxBitmap& highlighted = wxNullBitmap,
             const wxBitmap& normal = wxNullBitmap, bool throttled = false);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name, const wxBitmap& locked = wxNullBitmap,
                const wxBitmap& highlighted = wxNullBitmap, const wxBitmap& normal = wxNullBitmap,
                bool throttled = false);

    virtual float GetValue() const { return logic_->Value(); }
    virtual void SetValue(float value);
    virtual bool SetValueNotify(float value);
    virtual void SetLocked(bool locked) { logic_->SetLocked(locked); }
    virtual void SetRange(float a, float b);
    virtual float GetMin() const { return logic_->Min(); }
    virtual float GetMax() const { return logic_->Max(); }
    virtual void SetStep(int step) { logic_->SetStep(step); }
    virtual void SetPageStep(int step) { logic_->SetPageStep(step); }
    virtual int GetStep() const { return logic_->Step(); }
    virtual bool HitThumb(const wxPoint& p) const { return logic_->HitThumb(p.x, p.y); }
    virtual bool Contains(const wxPoint& p) const;
    virtual void SetActive(bool active);

    void SetScaleLabels(const std::vector<wxString>& labels);
    void SetDivisions(int n);
    bool IsLocked() const { return logic_->Locked(); }
    bool IsActive() const { return logic_->Active(); }
    bool IsDragTimerRunning() const { return timer_.IsRunning(); }
    const zwxcore::FaderLogic& Logic() const { return *logic_; }
    void Render(wxDC& dc);
    // What the fader's paint draws: as Render, the track and scale copied from the picture
    // that faders of this look share.
    void RenderShown(wxDC& dc);

    // What the input handlers do, reachable for a test without a real pointer.
    void HandleMouse(wxMouseEvent& ev);
    void HandleChar(wxKeyEvent& ev);
    void FlipDragGate() { logic_->GateTick(); }

protected:
    // Where the fader lies in the window: all of it, unless the window draws more around it.
    virtual wxRect FaderRect() const { return wxRect(GetClientSize()); }
    virtual void OnPaint(wxPaintEvent& ev);
    // What assistive technology reads as the fader's name where it was not named where made.
    virtual wxString AccessName() const;

private:
    void Relayout();
    void RenderTrack(wxDC& dc);
    void RenderThumb(wxDC& dc);
    void Apply(const zwxcore::FaderEffects& e);
    void Send();
    void OnWheel(wxMouseEvent& ev);
    void OnFocus(wxFocusEvent& ev);
    void OnTimer(wxTimerEvent& ev);

    std::unique_ptr<zwxcore::FaderLogic> logic_;
    wxBitmap thumbs_[3];  // locked, highlighted, normal
    wxTimer timer_;

    wxDECLARE_DYNAMIC_CLASS(zwxFader);
};
