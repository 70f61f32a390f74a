// SPDX-License-Identifier: MIT
#include "panels/row_table.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/ctrlsub.h>
#include <wx/dcbuffer.h>
#include "platform/native.h"
#include "widgets/access.h"
#include "widgets/zwxcheckbox.h"

namespace {

// `e` as it reaches `to`, whose origin is at `origin` in `e`'s window.
wxMouseEvent Moved(const wxMouseEvent& e, wxWindow* to, const wxPoint& origin) {
    wxMouseEvent copy(e);
    copy.SetPosition(e.GetPosition() - origin);
    copy.SetEventObject(to);
    return copy;
}

// `e` as GTK would have sent it to `to`, a child of the editor it came to.
void PassOn(wxMouseEvent& e, wxWindow* to) {
    wxMouseEvent copy = Moved(e, to, to->GetPosition());
    copy.SetId(to->GetId());
    to->GetEventHandler()->ProcessEvent(copy);
}

void SendCommand(wxWindow* to, wxEventType type, int value) {
    wxCommandEvent ev(type, to->GetId());
    ev.SetEventObject(to);
    ev.SetInt(value);
    to->ProcessWindowEvent(ev);
}

}  // namespace

RowTable::RowTable(wxWindow* parent, wxWindowID id, int rows, const wxSize& rowSize, Calls calls, int gap,
                   bool across)
    : m_calls(std::move(calls)), m_rowSize(rowSize), m_gap(gap), m_across(across), m_shown(size_t(rows), true) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxSize(1, 1), wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE);
    FitRows();
    Bind(wxEVT_PAINT, &RowTable::OnPaint, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION})
        Bind(type, &RowTable::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &RowTable::OnWheel, this);
    // GTK walks the focus into the table's children itself, not into the table: the walk's
    // direction then decides the row.
    SetCanFocus(false);
    native::TakeFocusWalk(this, [this](bool forward) { return Walk(forward); });
}

wxRect RowTable::RowRect(int row) const {
    int at = 0;
    for (int r = 0; r < row; ++r)
        if (m_shown[size_t(r)]) at += (m_across ? m_rowSize.x : m_rowSize.y) + m_gap;
    return wxRect(m_across ? wxPoint(at, 0) : wxPoint(0, at), m_rowSize);
}

int RowTable::RowAt(const wxPoint& at) const {
    for (int r = 0; r < RowCount(); ++r)
        if (m_shown[size_t(r)] && RowRect(r).Contains(at)) return r;
    return -1;
}

int RowTable::NextRow(int row, bool forward) const {
    for (int r = forward ? row + 1 : row - 1; r >= 0 && r < RowCount(); r += forward ? 1 : -1)
        if (m_shown[size_t(r)]) return r;
    return -1;
}

wxWindow* RowTable::EditRow(int row) {
    if (row < 0 || row >= RowCount() || !m_shown[size_t(row)]) return m_editor;
    if (!m_editor) {
        m_edited = row;
        m_editor = m_calls.make(this, row);
        // The wheel over the editor's controls is the table's, as over its drawn rows: a list or
        // a field under the pointer would take the turn as a change of its value.
        std::function<void(wxWindow*)> hand = [this, &hand](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                c->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) { GetEventHandler()->ProcessEvent(e); });
                hand(c);
            }
        };
        if (!m_calls.wheelAt) hand(m_editor);
        if (m_rowSize.x <= 0 || m_rowSize.y <= 0) {
            m_rowSize = m_editor->GetSize();
            FitRows();
        }
        ReadAgain();
    } else if (row != m_edited) {
        const int was = m_edited;
        m_edited = row;
        m_calls.show(row);
        RefreshRow(was);
        ReadAgain();
    }
    Place();
    return m_editor;
}

void RowTable::ShowRow(int row, bool shown) {
    if (m_shown[size_t(row)] == shown) return;
    m_shown[size_t(row)] = shown;
    if (m_editor && !shown && row == m_edited) {
        const int next = NextRow(row, true) >= 0 ? NextRow(row, true) : NextRow(row, false);
        if (next >= 0) EditRow(next);
    }
    FitRows();
}

void RowTable::FitRows() {
    int count = 0;
    for (bool s : m_shown) count += s;
    const int along = count * (m_across ? m_rowSize.x : m_rowSize.y) + std::max(0, count - 1) * m_gap;
    const wxSize size = m_across ? wxSize(along, m_rowSize.y) : wxSize(m_rowSize.x, along);
    SetMinSize(wxSize(std::max(1, size.x), std::max(1, size.y)));
    SetSize(GetMinSize());
    Place();
    Refresh();
    ReadAgain();
}

void RowTable::Place() {
    if (!m_editor) return;
    const wxRect place = RowRect(m_edited);
    const bool moved = m_editor->GetRect() != place;
    m_editor->SetSize(place);
    m_editor->Show(m_shown[size_t(m_edited)]);
    // Where a click or a screen reader finds the editor now, not at GTK's next layout.
    if (moved) native::PlaceNow(m_editor, place);
}

void RowTable::RefreshRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    RefreshRect(RowRect(row));
    // What it draws may read otherwise: a reader that listens hears it.
    for (size_t n = 0; n < m_read.size(); ++n)
        if (m_read[n].first == row) native::AccessPartChanged(this, int(n));
}

void RowTable::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxRegion& update = GetUpdateRegion();
    for (int r = 0; r < RowCount(); ++r) {
        if (!m_shown[size_t(r)] || (m_editor && r == m_edited)) continue;
        const wxRect rect = RowRect(r);
        if (update.Contains(rect) == wxOutRegion) continue;
        dc.SetDeviceOrigin(rect.x, rect.y);
        m_calls.paint(dc, r);
    }
    dc.SetDeviceOrigin(0, 0);
}

void RowTable::OnMouse(wxMouseEvent& e) {
    // The press's moves and release come to the table, where the press went: they go on to the
    // control that took the press.
    if (!e.LeftDown() && !e.LeftDClick()) {
        Held held = m_held;
        if (e.LeftUp()) m_held = nullptr;
        if (!held || !m_editor) return;
        wxMouseEvent copy = Moved(e, m_editor, m_editor->GetPosition());
        held(copy);
        return;
    }
    const int row = RowAt(e.GetPosition());
    if (row < 0) return;
    wxWindow* editor = EditRow(row);
    if (!editor || !editor->IsEnabled()) return;
    wxMouseEvent copy = Moved(e, editor, editor->GetPosition());
    m_held = m_calls.start(copy);
}

RowTable::Held RowTable::Pass(wxMouseEvent& e, wxWindow* to) {
    PassOn(e, to);
    return [to](wxMouseEvent& rest) { PassOn(rest, to); };
}

RowTable::Held RowTable::Button(wxButton* button) {
    button->SetFocus();
    return [button](wxMouseEvent& rest) {
        if (rest.LeftUp() && button->GetRect().Contains(rest.GetPosition())) SendCommand(button, wxEVT_BUTTON, 0);
    };
}

void RowTable::Toggle(zwxCheckBox* box) {
    box->SetFocus();
    box->SetValue(!box->GetValue());
    SendCommand(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
}

void RowTable::Open(wxComboCtrl* list) {
    list->SetFocus();
    list->Popup();
}

wxWindow* RowTable::Under(const wxPoint& at, std::initializer_list<wxWindow*> controls) {
    for (wxWindow* c : controls)
        if (c && c->IsShown() && c->IsEnabled() && c->GetRect().Contains(at)) return c;
    return nullptr;
}

void RowTable::ReadAgain() {
    if (!m_calls.read || !m_editor) return;
    if (!m_described) {
        m_described = true;
        native::DescribeForAccess(this, [] {
            native::AccessState s;
            s.role = native::AccessRole::Group;
            return s;
        });
    }
    // The edited row reads through the editor's own controls.
    m_read.clear();
    native::AccessState state;
    for (int r = 0; r < RowCount(); ++r) {
        if (!m_shown[size_t(r)] || r == m_edited) continue;
        for (wxWindow* c : m_editor->GetChildren())
            if (c->AcceptsFocusFromKeyboard() && m_calls.read(r, c, state)) m_read.emplace_back(r, c);
    }
    native::AccessParts parts;
    parts.count = int(m_read.size());
    parts.reachable = true;  // Tab or a click moves the editor there
    parts.describe = [this](int n) {
        native::AccessState s;
        if (size_t(n) >= m_read.size() || !m_calls.read(m_read[size_t(n)].first, m_read[size_t(n)].second, s)) {
            s = native::AccessState();
            s.role = native::AccessRole::Label;  // no longer drawn: nothing to reach
        }
        // A drawn list reads its entry among the editor's list's.
        if (s.role == native::AccessRole::List)
            if (auto* entries = dynamic_cast<const wxItemContainerImmutable*>(m_read[size_t(n)].second))
                zwxaccess::ReadEntry(s, *entries);
        return s;
    };
    parts.place = [this](int n) {
        if (size_t(n) >= m_read.size()) return wxRect();
        const auto [row, control] = m_read[size_t(n)];
        const wxRect r = control->GetRect();
        return wxRect(ClientToScreen(RowRect(row).GetPosition() + r.GetPosition()), r.GetSize());
    };
    native::DescribePartsForAccess(this, std::move(parts));
}

void RowTable::OnWheel(wxMouseEvent& e) {
    const int row = m_calls.wheelAt ? RowAt(e.GetPosition()) : -1;
    if (row < 0 || !m_calls.wheelAt(row, e.GetPosition() - RowRect(row).GetPosition())) {
        if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(e);
        return;
    }
    wxWindow* editor = EditRow(row);
    if (!editor || !editor->IsEnabled()) return;
    const wxPoint at = e.GetPosition() - editor->GetPosition();
    for (wxWindow* c : editor->GetChildren())
        if (c->IsShown() && c->IsEnabled() && c->GetRect().Contains(at)) {
            wxMouseEvent copy = Moved(e, c, editor->GetPosition() + c->GetPosition());
            c->GetEventHandler()->ProcessEvent(copy);
            return;
        }
}

bool RowTable::FocusEditor(bool first) {
    wxWindow* to = nullptr;
    for (wxWindow* c : m_editor->GetChildren())
        if (c->CanAcceptFocusFromKeyboard() && (!to || !first)) to = c;
    if (!to) return false;
    to->SetFocusFromKbd();
    return true;
}

bool RowTable::Walk(bool forward) {
    wxWindow* focus = FindFocus();
    if (!focus || !IsDescendant(focus)) {
        // From before the table Tab comes into its first row, from after it Shift+Tab into its last.
        const int row = forward ? NextRow(-1, true) : NextRow(RowCount(), false);
        if (row < 0 || !EditRow(row)) return false;
        return FocusEditor(forward);
    }
    // Past the editor's last (or first) control, the next (or the previous) row; at the table's
    // ends GTK goes on past it.
    wxWindow* control = focus;
    while (control && control->GetParent() != m_editor) control = control->GetParent();
    if (!control) return false;
    // A control after the focused one in the walk's direction that takes the focus: GTK goes there.
    std::vector<wxWindow*> children(m_editor->GetChildren().begin(), m_editor->GetChildren().end());
    if (!forward) std::reverse(children.begin(), children.end());
    for (auto c = std::find(children.begin(), children.end(), control) + 1; c < children.end(); ++c)
        if ((*c)->CanAcceptFocusFromKeyboard()) return false;
    const int next = NextRow(m_edited, forward);
    if (next < 0) return false;
    EditRow(next);
    return FocusEditor(forward);
}

void RowTable::SetFocus() {
    if (EditRow(EditedRow() >= 0 ? EditedRow() : NextRow(-1, true))) FocusEditor(true);
}
