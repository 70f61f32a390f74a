// SPDX-License-Identifier: MIT
#include "widgets/zwxradiobutton.h"

#include <algorithm>
#include <wx/radiobut.h>

// Makes separate radio windows under one parent act as a group without any group object: Group
// works out the members at each call from the order of the parent's children. Changes of value,
// visibility, enabling and focus lead to SetTabStops, which leaves the group one Tab stop besides
// a button that has the focus. Clicks, Space and arrows end in Act, which selects through SetValue
// and then sends the event; SetValue alone sends none.
zwxRadioButton::zwxRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, long style)
    : zwxToggle(parent, id, label, Kind::Radio), m_startsGroup(style & wxRB_GROUP) {
    // A button given the focus off its group's Tab stop keeps it only while it has it.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Put off until the focus has moved, since SetTabStops spares a button that still has it.
        CallAfter([this] { SetTabStops(); });
        e.Skip();
    });
    SetTabStops();
}

std::vector<zwxRadioButton*> zwxRadioButton::Group() const {
    std::vector<zwxRadioButton*> group;
    for (wxWindow* w : GetParent()->GetChildren()) {
        auto* b = dynamic_cast<zwxRadioButton*>(w);
        if (!b) continue;
        // With A and C starting groups among A, B, C, D, button B gets A, B and button D gets C,
        // D.
        if (b->m_startsGroup) {
            // A group that started before this one ends here; this one's starts here.
            if (std::find(group.begin(), group.end(), this) != group.end()) break;
            group.clear();
        }
        group.push_back(b);
    }
    return group;
}

void zwxRadioButton::SetValue(bool on) {
    if (on)
        for (zwxRadioButton* b : Group())
            if (b != this) b->SetOn(false);
    SetOn(on);
    SetTabStops();
}

bool zwxRadioButton::IsTabStop() const {
    if (!AcceptsFocus()) return false;
    if (GetValue()) return true;
    const std::vector<zwxRadioButton*> group = Group();
    // A selected button that is hidden or disabled doesn't hold the stop.
    for (zwxRadioButton* b : group)
        if (b->GetValue() && b->AcceptsFocus()) return false;
    for (zwxRadioButton* b : group)
        if (b->AcceptsFocus()) return b == this;
    return false;
}

void zwxRadioButton::SetTabStops() const {
    for (zwxRadioButton* b : Group()) b->SetCanFocus(b->IsTabStop() || b->HasFocus());
}

void zwxRadioButton::TakeFocus() {
    // SetTabStops has barred buttons off the Tab stop from the focus, so this comes first.
    SetCanFocus(true);
    SetFocus();
}

bool zwxRadioButton::Show(bool show) {
    const bool changed = zwxToggle::Show(show);
    if (changed) SetTabStops();
    return changed;
}

void zwxRadioButton::DoEnable(bool enable) {
    zwxToggle::DoEnable(enable);
    SetTabStops();
}

void zwxRadioButton::Act() {
    if (GetValue()) return;
    SetValue(true);
    Tell(wxEVT_RADIOBUTTON);
}

void zwxRadioButton::Step(int step) {
    const std::vector<zwxRadioButton*> group = Group();
    const int n = int(group.size());
    const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
    // Tries each other button once, wrapping round.
    for (int i = 1; i < n; ++i) {
        zwxRadioButton* next = group[size_t(((at + step * i) % n + n) % n)];
        if (!next->AcceptsFocus()) continue;
        next->TakeFocus();
        next->Act();
        return;
    }
}

bool zwxRadioButton::OnOtherKey(int code) {
    switch (code) {
        case WXK_LEFT:
        case WXK_UP: Step(-1); return true;
        case WXK_RIGHT:
        case WXK_DOWN: Step(1); return true;
        default: return false;
    }
}
