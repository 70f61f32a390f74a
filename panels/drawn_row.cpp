// SPDX-License-Identifier: MIT
#include "panels/drawn_row.h"

#include <algorithm>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/window.h>
#include "platform/native.h"
#include "widgets/zwxcheckbox.h"

namespace {

// `e` as the toolkit would have sent it to `to`, a child of the row it came to.
void Pass(wxMouseEvent& e, wxWindow* to) {
    wxMouseEvent copy(e);
    copy.SetPosition(e.GetPosition() - to->GetPosition());
    copy.SetEventObject(to);
    copy.SetId(to->GetId());
    to->GetEventHandler()->ProcessEvent(copy);
}

void SendCommand(wxWindow* to, wxEventType type, int value) {
    wxCommandEvent ev(type, to->GetId());
    ev.SetEventObject(to);
    ev.SetInt(value);
    to->ProcessWindowEvent(ev);
}

// Controls made while the toolkit moves the focus into their row are not given their place by
// it (it holds the row's layout as done): they are given the places the row laid out.
void PlaceMadeControls(wxWindow* row) {
    for (wxWindow* c : row->GetChildren())
        if (c->GetHandle() && c->IsShown()) native::GiveRoom(c, c->GetRect());
    row->Refresh();
}

}  // namespace

DrawnRow::DrawnRow(wxWindow* row, const wxWindow* model, Calls calls) : m_row(row), m_calls(std::move(calls)) {
    row->SetMinSize(model->GetSize());
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION})
        row->Bind(type, &DrawnRow::OnMouse, this);
    if (m_calls.wheelAt) row->Bind(wxEVT_MOUSEWHEEL, &DrawnRow::OnWheel, this);
    // Tab into the row (GTK gives the focus to the row itself): its controls made, the first of
    // them takes the focus, or the last on Shift+Tab. GTK's focus walk tells its direction as it
    // reaches the row, just before the row takes the focus.
    native::TakeFocusWalk(row, [this](bool forward) {
        if (!m_calls.built()) {
            m_walk = forward ? Walk::Forward : Walk::Backward;
            m_row->CallAfter([this] { m_walk = Walk::None; });
        }
        return false;
    });
    row->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        OnFocus();
    });
}

DrawnRow::~DrawnRow() = default;

void DrawnRow::OnFocus() {
    if (m_calls.built()) return;
    // The focus given by the program (not by Tab) goes to the first control.
    const bool fromAfter = m_walk == Walk::Backward;
    m_walk = Walk::None;
    m_calls.build();
    PlaceMadeControls(m_row);
    wxWindow* row = m_row;
    row->CallAfter([row, fromAfter] {
        if (wxWindow::FindFocus() != row) return;
        std::vector<wxWindow*> order(row->GetChildren().begin(), row->GetChildren().end());
        if (fromAfter) std::reverse(order.begin(), order.end());
        for (wxWindow* c : order)
            if (c->CanAcceptFocusFromKeyboard()) {
                c->SetFocusFromKbd();
                return;
            }
    });
}

wxWindow* DrawnRow::Under(const wxPoint& at, std::initializer_list<wxWindow*> controls) {
    for (wxWindow* c : controls)
        if (c && c->IsShown() && c->IsEnabled() && c->GetRect().Contains(at)) return c;
    return nullptr;
}

DrawnRow::Held DrawnRow::Pass(wxMouseEvent& e, wxWindow* to) {
    ::Pass(e, to);
    return [to](wxMouseEvent& rest) { ::Pass(rest, to); };
}

DrawnRow::Held DrawnRow::Button(wxButton* button) {
    button->SetFocus();
    return [button](wxMouseEvent& rest) {
        if (rest.LeftUp() && button->GetRect().Contains(rest.GetPosition())) SendCommand(button, wxEVT_BUTTON, 0);
    };
}

void DrawnRow::Toggle(wxCheckBox* box) {
    box->SetFocus();
    box->SetValue(!box->GetValue());
    SendCommand(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
}

void DrawnRow::Toggle(zwxCheckBox* box) {
    box->SetFocus();
    box->SetValue(!box->GetValue());
    SendCommand(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
}

void DrawnRow::Open(wxComboCtrl* list) {
    list->SetFocus();
    list->Popup();
}

void DrawnRow::OnMouse(wxMouseEvent& e) {
    // A press on the row itself where it has a control goes to that control: the press that
    // makes the row, or one that comes before GTK has placed the controls just made.
    const bool press = e.LeftDown() || e.LeftDClick();
    if (m_calls.built() && !press) {
        // Its release and moves still come here: GTK sends them where the press went.
        Held held = m_held;
        if (e.LeftUp()) m_held = nullptr;
        if (held) held(e);
        return;
    }
    if (!press) return;
    m_calls.build();
    m_held = m_calls.start(e);
}

void DrawnRow::OnWheel(wxMouseEvent& e) {
    if (m_calls.built() || !m_calls.wheelAt(e.GetPosition())) {
        e.Skip();
        return;
    }
    m_calls.build();
    // The controls that take a turn (arrows, lists) take the mouse themselves.
    wxWindow* target = nullptr;
    for (wxWindow* c : m_row->GetChildren())
        if (c->IsShown() && c->GetRect().Contains(e.GetPosition())) target = c;
    if (target && target->IsEnabled()) ::Pass(e, target);
}
