// SPDX-License-Identifier: MIT
#include "widgets/zwxradiobutton.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/radiobut.h>

#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/focus_mark.h"
#include "widgets/theme_caches.h"
#include "widgets/zwxradio.h"

zwxRadioButton::zwxRadioButton(wxWindow* parent, wxWindowID id, long style) : m_startsGroup(style & wxRB_GROUP) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxRadioButton::OnPaint, this);
    m_click.Attach(this, [this] { Focus(); }, [this] { Choose(); });
    Bind(wxEVT_KEY_DOWN, &zwxRadioButton::OnKey, this);
    zwxfocus::RedrawOnFocus(*this);
    // A button given the focus off its group's Tab stop keeps it only while it has it.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        CallAfter([this] { SetTabStops(); });
        e.Skip();
    });
    // A new theme's radios may measure otherwise.
    zwxtheme::MeasureAgainOnChange(*this);
    zwxaccess::Describe(this, [this] {
        native::AccessState s;
        s.role = native::AccessRole::RadioButton;
        s.checkable = true;
        s.checked = m_on;
        return s;
    });
    SetInitialSize(GetBestSize());
    SetTabStops();
}

wxSize zwxRadioButton::DoGetBestSize() const {
    return zwxRadioGroup::IndicatorSize(GetParent(), GetFont());
}

std::vector<zwxRadioButton*> zwxRadioButton::Group() const {
    std::vector<zwxRadioButton*> group;
    for (wxWindow* w : GetParent()->GetChildren()) {
        auto* b = dynamic_cast<zwxRadioButton*>(w);
        if (!b) continue;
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
            if (b != this && b->m_on) {
                b->m_on = false;
                b->Refresh();
                native::AccessChanged(b);
            }
    if (on != m_on) {
        m_on = on;
        Refresh();
        native::AccessChanged(this);
    }
    SetTabStops();
}

bool zwxRadioButton::IsTabStop() const {
    if (!AcceptsFocus()) return false;
    if (m_on) return true;
    const std::vector<zwxRadioButton*> group = Group();
    for (zwxRadioButton* b : group)
        if (b->m_on && b->AcceptsFocus()) return false;
    for (zwxRadioButton* b : group)
        if (b->AcceptsFocus()) return b == this;
    return false;
}

void zwxRadioButton::SetTabStops() const {
    for (zwxRadioButton* b : Group()) b->SetCanFocus(b->IsTabStop() || b->HasFocus());
}

void zwxRadioButton::Focus() {
    SetCanFocus(true);
    SetFocus();
}

bool zwxRadioButton::Show(bool show) {
    const bool changed = OwnLook<wxWindow>::Show(show);
    if (changed) SetTabStops();
    return changed;
}

void zwxRadioButton::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_click.Drop();
    SetTabStops();
    Refresh();
}

void zwxRadioButton::Choose() {
    if (m_on) return;
    SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, GetId());
    e.SetEventObject(this);
    e.SetInt(1);
    ProcessWindowEvent(e);
}

void zwxRadioButton::Step(int step) {
    const std::vector<zwxRadioButton*> group = Group();
    const int n = int(group.size());
    const int at = int(std::find(group.begin(), group.end(), this) - group.begin());
    for (int i = 1; i < n; ++i) {
        zwxRadioButton* next = group[size_t(((at + step * i) % n + n) % n)];
        if (!next->AcceptsFocus()) continue;
        next->Focus();
        next->Choose();
        return;
    }
}

void zwxRadioButton::OnKey(wxKeyEvent& e) {
    if (!IsEnabled() || e.HasAnyModifiers()) {
        e.Skip();
        return;
    }
    switch (e.GetKeyCode()) {
        case WXK_SPACE: Choose(); break;
        case WXK_LEFT:
        case WXK_UP: Step(-1); break;
        case WXK_RIGHT:
        case WXK_DOWN: Step(1); break;
        default: e.Skip();
    }
}

void zwxRadioButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxColour under = GetParent()->GetBackgroundColour();
    dc.SetBackground(under);
    dc.Clear();
    // The colour a native radio would be given: its own, or the one its window passes on.
    const wxColour ink = UseForegroundColour() ? GetForegroundColour() : GetParent()->GetForegroundColour();
    zwxRadioGroup::DrawIndicator(this, dc, wxRect(GetClientSize()), m_on, m_click.Hover(), IsEnabled(), under, ink);
    zwxfocus::Mark(*this, dc);
}
