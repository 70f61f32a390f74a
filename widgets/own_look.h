// SPDX-License-Identifier: MIT
// A window whose look the program draws (its background painted from its colour, its texts
// and faces from its font and colours) keeps font and colours for that drawing alone.
// wx would also give each such window a style sheet of its own, parsed at every change,
// and a style cascade whose removal searches those of every other window in the process: a
// dialog of some hundred windows then takes a time growing with the square of their number to
// close. Native controls keep wx's way: their looks come from GTK.
#pragma once
#include <utility>
#include <wx/window.h>

template <class Base>
class OwnLook : public Base {
public:
    using Base::Base;

    bool SetFont(const wxFont& font) override { return Changed(wxWindowBase::SetFont(font)); }
    bool SetBackgroundColour(const wxColour& colour) override {
        return Changed(wxWindowBase::SetBackgroundColour(colour));
    }
    bool SetForegroundColour(const wxColour& colour) override {
        return Changed(wxWindowBase::SetForegroundColour(colour));
    }

private:
    // GTK redrew a window whose style changed; the program's drawing must follow too.
    bool Changed(bool changed) {
        if (changed) this->Refresh();
        return changed;
    }
};

// A window that only shows (a lamp, a meter, column titles, a display panel): no Tab stop, as
// nothing there takes a key.
template <class Base>
class ShownOnlyLook : public OwnLook<Base> {
public:
    template <class... Args>
    explicit ShownOnlyLook(Args&&... args) : OwnLook<Base>(std::forward<Args>(args)...) {
        // wxGTK makes every window it draws in focusable, and a reader would take one that
        // takes no key for a place to land on; cleared once GTK's widget exists.
        if (this->GetHandle()) this->SetCanFocus(false);
        else this->Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& e) {
            e.Skip();
            if (e.GetWindow() == this) this->SetCanFocus(false);
        });
    }

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    void SetCanFocus(bool) override { OwnLook<Base>::SetCanFocus(false); }
};
using ShownOnly = ShownOnlyLook<wxWindow>;
