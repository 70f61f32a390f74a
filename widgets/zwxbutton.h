// SPDX-License-Identifier: MIT
// Owner-drawn push and toggle buttons drawn from up to four pictures with a centred label.
#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include "widgets/art.h"
#include "widgets/core/button_logic.h"
#include "widgets/own_look.h"

class zwxButton : public OwnLook<wxWindow> {
public:
    zwxButton();
    // Pictures: normal, highlighted, pressed, disabled; an invalid one is absent. The first one
    // gives the size (46 x 20 without it). Pressed while disabled, the pressed picture is dimmed.
    zwxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
              const wxBitmap& highlighted = wxNullBitmap, const wxBitmap& pressed = wxNullBitmap,
              const wxBitmap& disabled = wxNullBitmap);
    zwxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const ZwxArt::ButtonLooks& looks)
        : zwxButton(parent, id, pos, looks.normal, looks.highlighted, looks.pressed, looks.disabled) {}
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
                const wxBitmap& highlighted = wxNullBitmap, const wxBitmap& pressed = wxNullBitmap,
                const wxBitmap& disabled = wxNullBitmap);

    void SetButtonLabel(const wxString& label);
    void SetButtonFont(const wxFont& font);
    void SetColours(const wxColour& normal, const wxColour& pressed);
    bool GetValue() const { return logic_.Value(); }
    void Press();
    void Release();
    void SetValue(bool on);
    // A key that stays down while the window it opened is open acts as a push button, and is
    // read as one.
    void ReadAsPushButton() { readAsPush_ = true; }
    bool ReadsAsPushButton() const { return readAsPush_ || !logic_.IsToggle(); }
    // A key whose change the unit has not confirmed yet shows what was chosen under a hatch;
    // a disabled key (its unit gone) shows no hatch.
    void SetUnconfirmed(bool unconfirmed);
    bool IsUnconfirmed() const { return unconfirmed_; }
    bool DisableButton();
    bool Enable(bool enable = true) override;

    int GetState() const { return logic_.State(); }
    bool IsButtonEnabled() const { return logic_.Enabled(); }
    const wxString& GetButtonLabel() const { return label_; }
    // Draws the button as it looks now (the paint handler draws through this).
    void Render(wxDC& dc);
    // The button drawn at `at` of `dc` as it shows when set to `on`, untouched, and enabled or not.
    void Draw(wxDC& dc, const wxPoint& at, bool on, bool enabled) const;

protected:
    explicit zwxButton(bool toggle);
    void Apply(const zwxcore::ButtonEffects& e);

private:
    void DrawLook(wxDC& dc, const wxPoint& at, const zwxcore::ButtonLogic& shown, bool unconfirmed) const;
    void OnPaint(wxPaintEvent& ev);
    void OnMouse(wxMouseEvent& ev);
    void OnKey(wxKeyEvent& ev);
    void OnFocus(wxFocusEvent& ev);
    void OnSize(wxSizeEvent& ev);

    zwxcore::ButtonLogic logic_;
    wxBitmap images_[5];   // normal, highlighted, pressed, disabled, pressed while disabled
    wxString label_;
    wxFont font_;
    wxColour normalInk_ = *wxBLACK;
    wxColour pressedInk_ = *wxBLACK;
    bool unconfirmed_ = false;
    bool readAsPush_ = false;

    wxDECLARE_DYNAMIC_CLASS(zwxButton);
};

// Toggles its value on each click and keeps the pressed look while set; the click carries the
// new value.
class zwxCheckButton : public zwxButton {
public:
    zwxCheckButton();
    zwxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxBitmap& normal,
                   const wxBitmap& highlighted = wxNullBitmap, const wxBitmap& pressed = wxNullBitmap,
                   const wxBitmap& disabled = wxNullBitmap);
    zwxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const ZwxArt::ButtonLooks& looks)
        : zwxCheckButton(parent, id, pos, looks.normal, looks.highlighted, looks.pressed, looks.disabled) {}
};
